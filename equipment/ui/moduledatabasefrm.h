#pragma once
// The module database editor: the makers of the user's module database and,
// per maker, a grid of its modules with their data sheet values; the outside
// publisher's data shown read-only; .MD0 import (also by dropping files),
// export and the module list as CSV or workbook. The rules live in
// TModuleGridEditor over the editor's copy of the database; OK writes it to
// the user's MODULE.MDL, Cancel forgets it.

#include "equipment/modulegrid.h"
#include "equipment/ui/editorgridcells.h"

#include <QDialog>

#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class TRadioGroup;
class TStringGrid;

class TPV_Module_DataBase_frm : public QDialog {
    Q_OBJECT
public:
    // photon may be null; the switch to it is offered only with photonInUse.
    // remembered: the folders of the file dialogs, kept by the caller.
    TPV_Module_DataBase_frm(QWidget* owner, const TCurrency& currency, const Tpv* photon,
                            bool photonInUse, TModuleEditorFolders& remembered,
                            const TEquipmentFolders& folders = DefaultEquipmentFolders());
    ~TPV_Module_DataBase_frm() override;

    TModuleGridEditor& Editor() { return *editor_; }

    // Asked by the commands; tests replace them. Empty answers cancel.
    std::function<bool(const std::string& caption, std::string& name)> AskName;
    std::function<std::string(const std::string& folder)> AskImportFile;
    std::function<std::string(const std::string& title)> AskExportFolder;
    // The chosen file and whether the workbook type was chosen.
    std::function<std::string(const std::string& folder, bool& workbook)> AskListFile;
    std::function<int()> AskExportChoice;

    void RadioGroup_DBClick();
    void CombMakerChange();
    void BtnAddMakerClick();
    void BtnModifyMakerClick();
    void BtnDeleteMakerClick();
    void BtnImportClick();
    void BtnExportClick();
    void CSV_BtnClick();
    void BtnOKClick();
    void CutItemClick();
    void CopyItemClick();
    void PasteItemClick();
    void InsertItemClick();
    void DeleteItemClick();
    void DropFiles(const QStringList& paths);
    // The grid lost the focus: the current cell is committed.
    void ModulesGridExit();
    void Shubetu_CBExit();

    TRadioGroup* RadioGroup_DB = nullptr;
    QComboBox* CombMaker = nullptr;
    QPushButton* BtnAddMaker = nullptr;
    QPushButton* BtnModifyMaker = nullptr;
    QPushButton* BtnDeleteMaker = nullptr;
    QPushButton* BtnImport = nullptr;
    QPushButton* BtnExport = nullptr;
    TStringGrid* ModulesGrid = nullptr;
    QComboBox* Shubetu_CB = nullptr; // the event filter sees its creation
    QMenu* PopupMenu = nullptr;
    QAction* CutItem = nullptr;
    QAction* CopyItem = nullptr;
    QAction* PasteItem = nullptr;
    QAction* InsertItem = nullptr;
    QAction* DeleteItem = nullptr;
    QGroupBox* CSV_GB = nullptr;
    QPushButton* CSV_Btn = nullptr;
    QRadioButton* All_RB = nullptr;
    QRadioButton* Maker_RB = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;
    QLabel* NoteLbl = nullptr;
    QLabel* Appdx_lbl = nullptr;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void FitColumns();
    // The window after a command of the rules: the maker list, the enabled
    // controls and the grid's current cell.
    void Sync();
    void CurrentCellChanged(int row, int col, int previousRow, int previousCol);
    void PlaceCellTypeBox(int col, int row);
    bool CellEditable(int col) const;

    TEquipmentFolders folders_;
    TModuleEditorFolders& remembered_;
    bool photonSwitch_;
    std::unique_ptr<TGridEditorCells> cells_;
    std::unique_ptr<TModuleGridEditor> editor_;
    std::string shubetuBefore_;
    bool syncing_ = false;
};
