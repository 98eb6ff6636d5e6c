#pragma once
// The background CAD data dialog "CADデータ": the document's background sets
// listed by name, added through the CAD-data import, copied, renamed,
// deleted, placed, coloured, previewed from the CAD view's angles and written
// out as DXF. It edits a working copy (objectdialogs/backgroundsets.h) and
// touches the document's list only around the import, when the last set is
// deleted and at OK; the caller restores its backup after Cancel.

#include "core/color.h"
#include "core/ui/colorpanel.h"
#include "objectdialogs/backgroundsets.h"

#include <QDialog>

#include <array>
#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TCanvas;
class TColorPanel;
class TColorSetting;
class Tkage;
class TPreviewBox;
struct TRect;

class TZuzi_Haikei_frm : public QDialog {
public:
    static constexpr int kResultOk = 1;
    static constexpr int kResultCancel = 2;

    TZuzi_Haikei_frm(QWidget* owner, const TColorSetting* colors, Tkage& document);
    ~TZuzi_Haikei_frm() override;

    QComboBox* Haikei_cmb;
    QPushButton* Haikei_Add_btn;
    QPushButton* Haikei_Cpy_btn;
    QPushButton* Haikei_Chg_btn;
    QPushButton* Haikei_Del_btn;
    QLineEdit* Haikei_Muki_edt;
    QCheckBox* CheckBoxBaseIsCenter;
    QCheckBox* CheckBoxNamePrint;
    QGroupBox* RadioGroupColor;
    std::array<QRadioButton*, 3> ColorModes{};
    TColorPanel* Haikei_wall_scolor_pnl;
    TColorPanel* Haikei_wall_kcolor_pnl;
    QPushButton* Haikei_zuzi_color_autoset_btn;
    QPushButton* Dflt_col_btn;
    TPreviewBox* Haikei_Img_pb;
    QPushButton* Haikei_Img_btn;
    QPushButton* Haikei_Haiti_btn;
    QPushButton* ButtonOutputDXF;
    QPushButton* ButtonOutputDXFAll;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    // The field's edit (the turn's is Haikei_Muki_edt).
    QLineEdit* Field(ObjectDialogs::TBackgroundField field) const;

    ObjectDialogs::TBackgroundSetEditor& Editor() { return editor_; }

    // The CAD-data import on the document (may append sets); Add is disabled
    // while none is given.
    std::function<void(QWidget* owner, Tkage& document)> RunImport;
    // The save dialog: the chosen path, or empty when cancelled.
    std::function<std::string(const std::string& proposed)> ChooseDxfPath;
    // The colour dialog: the chosen colour, or none when cancelled.
    TColorChooser ChooseColor;
    // The name dialog for Copy and Change: the entered name, or none.
    std::function<bool(const std::string& proposed, std::string& entered)> AskName;

    void Haikei_cmbChange(int index);
    void Haikei_Add_btnClick();
    void Haikei_Cpy_btnClick();
    void Haikei_Chg_btnClick();
    void Haikei_Del_btnClick();
    void Haikei_Img_btnClick();
    void ButtonOutputDXFClick(bool all);
    void OKBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    // The model's state into the controls.
    void Refresh();
    void FillNames();
    bool CheckBottom(bool withMessage);
    // A refused name says why; true when accepted.
    bool CheckName(const std::string& name, bool chosenCounts);
    void PickColor(bool shaded);
    void DrawPreview(TCanvas& canvas, const TRect& rect);

    Tkage& document_;
    const TColorSetting* colors_;
    ObjectDialogs::TBackgroundSetEditor editor_;
    std::array<QLineEdit*, ObjectDialogs::kBackgroundFieldCount> fields_{};
    bool refreshing_ = false;
};
