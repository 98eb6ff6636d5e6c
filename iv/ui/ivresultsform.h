#pragma once
// The I-V results window: one tab per inverter with the five values of its
// I-V curve and a grid of the curve's points with a positive load
// resistance, and a button that saves the shown inverter's curve as CSV or as
// a workbook. It reads the calculator and changes nothing in the project;
// the save button updates the remembered output folder.

#include "core/ui/filefilters.h"
#include "iv/ivanswer.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTabBar;
class TIV;
class Tkage;
class TStringGrid;

class TIV_Cal_Kekka_frm : public QDialog {
    Q_OBJECT
public:
    // lastOutputFolder: the program's remembered output folder (the main
    // window's ExportFolder), read as the save dialog's folder and set from
    // the chosen file.
    TIV_Cal_Kekka_frm(QWidget* owner, const Tkage* document, const TIV* iv,
                      std::string* lastOutputFolder);

    // The save dialog: (folder, filter text) -> the chosen path and the
    // filter index (1 CSV, 2 workbook); an empty path when cancelled.
    using TSaveChoice = TExportChoice;
    std::function<TSaveChoice(const std::string& folder, const std::string& filter)> AskSavePath;

    void LoadAnswers();
    void RefreshResults();
    void TabControl1Change(int index);
    void ComboBox_InvChange(int index);
    void BtnCSVOutClick();

    QTabBar* Tabs() const { return tabs_; }
    QComboBox* InverterCombo() const { return combo_; }
    TStringGrid* Grid() const { return grid_; }
    QPushButton* SaveButton() const { return saveBtn_; }
    // The value texts: Voc, Isc, Vpm, Ipm, Pmax.
    QString ValueText(int k) const;
    const std::vector<TivAns>& Answers() const { return answers_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowResults(int index);
    void ClearResults();
    void UpdateCsvButton();

    const Tkage* document_;
    const TIV* iv_;
    std::string* lastOutputFolder_;
    std::vector<TivAns> answers_;
    bool sizeFixed_ = false;

    QTabBar* tabs_ = nullptr;
    QComboBox* combo_ = nullptr;
    TStringGrid* grid_ = nullptr;
    QLabel* values_[5] = {};
    QPushButton* okBtn_ = nullptr;
    QPushButton* saveBtn_ = nullptr;
};
