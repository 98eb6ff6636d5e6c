#pragma once
// The inverter database editor: the makers of the user's inverters.inv and,
// per maker, a grid of its inverters in 43 columns; the outside publisher's
// table shown read-only. The rules live in TInverterGridEditor; OK commits
// the shown maker and writes the user's table, Cancel forgets every change.

#include "equipment/invertergrid.h"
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
class TRadioGroup;
class TStringGrid;

class TInverter_DataBase_frm : public QDialog {
    Q_OBJECT
public:
    TInverter_DataBase_frm(QWidget* owner, const TCurrency& currency, bool photonInUse,
                           const TEquipmentFolders& folders = DefaultEquipmentFolders());
    ~TInverter_DataBase_frm() override;

    TInverterGridEditor& Editor() { return *editor_; }

    // The name dialog; tests replace it.
    std::function<bool(const std::string& caption, std::string& name)> AskName;

    void FormShow();
    void RadioGroup_DBClick();
    void CombMakerChange();
    void BtnAddMakerClick();
    void BtnModifyMakerClick();
    void BtnDeleteMakerClick();
    void BtnOKClick();
    void CutItemClick();
    void CopyItemClick();
    void PasteItemClick();
    void InsertItemClick();
    void DeleteItemClick();
    void InvDataGridExit();
    void ComboBoxInputTypeExit();
    // Every column as wide as its widest text (fixed rows too) + 12 pixels.
    void FitColumns(bool narrow);

    TRadioGroup* RadioGroup_DB = nullptr;
    QGroupBox* GrpBoxMaker = nullptr;
    QLabel* LblMaker = nullptr;
    QComboBox* CombMaker = nullptr;
    QPushButton* BtnAddMaker = nullptr;
    QPushButton* BtnModifyMaker = nullptr;
    QPushButton* BtnDeleteMaker = nullptr;
    TStringGrid* InvDataGrid = nullptr;
    QComboBox* ComboBoxInputType = nullptr;
    QPushButton* BtnImport = nullptr;
    QPushButton* BtnExport = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;
    QMenu* PopupMenu = nullptr;
    QAction* CutItem = nullptr;
    QAction* CopyItem = nullptr;
    QAction* PasteItem = nullptr;
    QAction* InsertItem = nullptr;
    QAction* DeleteItem = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void Sync();
    void CurrentCellChanged(int row, int col, int previousRow, int previousCol);
    void PlaceInputTypeBox(int col, int row);
    bool IsInputTypeColumn(int col) const;

    TEquipmentFolders folders_;
    std::unique_ptr<TGridEditorCells> cells_;
    std::unique_ptr<TInverterGridEditor> editor_;
    bool syncing_ = false;
    bool shown_ = false;
};
