#pragma once
// The dialog "CADデータの読込": the 3D faces of a DXF drawing become background
// data sets of the project, grouped by layer, colour, all in one or one per
// face, scaled by the metres per drawing unit, shifted by the offsets and
// turned. OK closes the dialog only after a load; an entry or a file that
// fails says why and leaves the dialog open with everything entered. The sets
// are appended to the document's list directly, without undo: the opener
// keeps or drops them. The rules are Haikei::TLoadCADData's.

#include "model/haikeiimport.h"

#include <QDialog>

#include <functional>
#include <string>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Tkage;
class TLabeledEdit;
class TRadioGroup;

class TLoadCADDataForm : public QDialog {
    Q_OBJECT
public:
    TLoadCADDataForm(QWidget* owner, Tkage* document);

    QLineEdit* EditFilePath;
    QPushButton* ButtonBrowse;
    TRadioGroup* RadioGroup;
    QGroupBox* GroupBoxUnit;
    QComboBox* ComboBoxUnit;
    QLabel* LabelEqual;
    QLineEdit* EditEquivalent;
    QLabel* LabelUnit;
    QGroupBox* GroupBoxBias;
    TLabeledEdit* LabeledEditBiasX;
    TLabeledEdit* LabeledEditBiasY;
    TLabeledEdit* LabeledEditBiasZ;
    QGroupBox* GroupBoxMuki;
    TLabeledEdit* LabeledEditMuki;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    // The file dialog: the chosen file's full name, empty when cancelled.
    // Tests answer in its place.
    std::function<std::string()> ChooseFile;

    void ButtonBrowseClick();
    void ComboBoxUnitChange();
    void LabeledEditChange(QLineEdit* edit);
    void ButtonOkClick();

    unsigned ValidateInput();
    unsigned LoadFile();
    const Haikei::TLoadCADData& Load() const { return load_; }

private:
    // A message in the plain box with one OK button.
    static void ShowText(const std::string& text);

    Tkage* document_;
    Haikei::TLoadCADData load_;
};
