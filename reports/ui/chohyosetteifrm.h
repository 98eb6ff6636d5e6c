#pragma once
// The report settings dialogs: the column-settings editor of a report shown
// as a string grid with the channel and counting-type selectors over its
// cells, the inverter choice, the default and standard layouts, settings
// files, and OK. The rules live in TColumnSettingsEditor; this form shows the
// editor's grid and hands the user's edits to it. The power report's dialog
// and the economy report's (six fixed rows, no inverter choice, no Option
// button, no row insertion) are this one form on their report's policy.

#include "reports/columnsettings.h"

#include <QDialog>

#include <functional>
#include <string>

class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QAction;
class QPushButton;
class QShowEvent;
class TEconoChohyo;
class TPowerChohyo;
class TStringGrid;

class Tfrm_Chohyosettei : public QDialog {
    Q_OBJECT
public:
    // edited is changed only by OK; standard may be null (the standard report
    // is edited). workingFolder (may be null) is the settings files' folder,
    // set from the file chosen.
    Tfrm_Chohyosettei(QWidget* owner, TPowerChohyo* edited, const TPowerChohyo* standard,
                      int selectedInverter, int inverterCount,
                      std::string* workingFolder = nullptr);

    // Also called directly by the unshown uses.
    void FormShow();
    void Standard_BtnClick();
    void Default_BtnClick();
    void OK_BtnClick();
    void Export_BtnClick();
    void Import_BtnClick();
    void Option_BtnClick();
    void InsertItemClick();
    void DeleteItemClick();
    void CommitCell(int column, int row) { model_.CommitCell(column, row); }

    TColumnSettingsEditor& Model() { return model_; }
    // The grid shown again from the editor.
    void ShowGrid();

    // The file dialogs (folder, filter) -> path, empty when cancelled;
    // replaceable for tests.
    std::function<std::string(const std::string& folder, const QString& filter)> AskExportPath;
    std::function<std::string(const std::string& folder, const QString& filter)> AskImportPath;

    QGroupBox* GroupBoxSelectInverter;
    QLabel* LabelSelectInverter;
    QComboBox* ComboBoxInvChoices;
    QGroupBox* GroupBoxItemSetting;
    TStringGrid* SGrid;
    QPushButton* Default_Btn;
    QPushButton* Standard_Btn;
    QPushButton* Import_Btn;
    QPushButton* Export_Btn;
    QPushButton* Option_Btn;
    QPushButton* OK_Btn;
    QPushButton* Cancel_Btn;
    QMenu* PopupMenu;
    QAction* InsertItem;
    QAction* DeleteItem;

protected:
    // formName is the form's object name, translationName its language-file section.
    Tfrm_Chohyosettei(QWidget* owner, TColumnSettingsPolicy policy, Tchohyo* edited,
                      const Tchohyo* standard, int selectedInverter, int inverterCount,
                      std::string* workingFolder, const char* formName,
                      const char* translationName);
    void showEvent(QShowEvent* event) override;

private:
    void SetTexts();
    void FitColumns();
    void ShowInverterChoices();
    void ShowRow(int row);
    void MarkTypedNames(int row, bool typed);
    void CellEdited(int column, int row);
    void CurrentCellMoved(int column, int row);
    QString FileFilter() const;

    TColumnSettingsEditor model_;
    std::string* workingFolder_;
    bool syncing_ = false;
    bool shownOnce_ = false;

    friend class TChohyoSetteiSelector;
};

// The economy report settings dialog: the six economy channels as columns,
// in six fixed rows, written back by OK; .ecs settings files.
class TFrm_EcoChohyosettei : public Tfrm_Chohyosettei {
    Q_OBJECT
public:
    // standard may be null (the standard report is edited); neither is owned.
    TFrm_EcoChohyosettei(QWidget* owner, const TEconoChohyo* standard, TEconoChohyo* edited,
                         std::string* workingFolder = nullptr);
};
