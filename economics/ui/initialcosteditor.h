#pragma once
// The initial-cost page of the costs dialog (初期コスト) and its editor. The
// page holds the controls: the item grid, the totals grid and the buttons.
// The editor binds them to the rules of economics/initialcosttable.h: the
// grid shows the table's rows through TInitialCostGridModel, a delegate edits
// the cells (the name box over an item's name, the in-place editor elsewhere,
// each committing by its column's rules), an event filter takes Enter, F2,
// Escape and Tab and the number keys of the money columns, and the six
// columns keep their widths summing to 441 pixels.

#include "economics/initialcosttable.h"
#include "economics/expenseitems.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QObject>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class IEquipmentExtractor;
class QKeyEvent;
class QPushButton;
class QTableView;
class TEcono;
class TInitialCostGridModel;
class TStringGrid;
namespace Common::Print {
class TPrinter;
}
namespace Report {
struct TFacilityInformation;
}

namespace Economy::InitialCost {

// The controls of the page, under their component names.
class TInitialCostPage : public QWidget {
    Q_OBJECT
public:
    explicit TInitialCostPage(QWidget* parent = nullptr);

    // The grids for item columns of the width total, the buttons beside
    // them and the page's least size to hold them.
    void SetColumnsWidth(int width);

    QTableView* SGrdInitCost;
    TStringGrid* SGrdInitSumCost;
    QPushButton* ButtonEquipment;
    QPushButton* ButtonInsertSubtotal;
    QPushButton* ButtonInsertRow;
    QPushButton* ButtonRemoveRow;
    QPushButton* ButtonMoveUp;
    QPushButton* ButtonMoveDown;
    QPushButton* BtnItemList;
    QPushButton* ButtonTotalSetting;
    QPushButton* ButtonReadCsv;
    QPushButton* ButtonWriteCsv;
    QPushButton* ButtonQuotation;
};

class TInitialCostEditor;

// Edits the item grid's cells: the name box (ComboBoxInitCostGrid) over the
// name of an item row, the in-place editor elsewhere; draws heading and
// subtotal rows in their colours.
class TInitialCostDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TInitialCostDelegate(TInitialCostEditor& editor);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // An open cell editor's text committed and the editor closed.
    void CommitOpenEditor();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TInitialCostEditor& editor_;
    mutable QPointer<QWidget> open_;
};

class TInitialCostEditor : public QObject {
    Q_OBJECT
public:
    // Width total of the six item columns, and their first widths. Texts
    // that need more (the item names, in the grid and in the name box) take
    // what the other columns have beyond their own texts, then widen the
    // grid, the page and the dialog.
    static constexpr int kWidthTotal = 441;
    static constexpr std::array<double, 6> kInitialWidths = {110, 70, 70, 40, 40, 111};

    // dialog: the owner of the page's dialogs and messages. The record, the
    // facility record, the extractor, the printer and the economics model
    // stay the caller's; a null facility record or printer is allowed.
    TInitialCostEditor(QWidget* dialog, TInitialCostPage* page, TSystemCost* cost,
                       const Report::TFacilityInformation* facility,
                       const IEquipmentExtractor* extractor, Common::Print::TPrinter* printer,
                       TEcono* econo);
    ~TInitialCostEditor() override;

    // Lays out both grids and loads the items (the dialog's show).
    void Initialize();
    // The grid into the record (the dialog's OK).
    void StoreItems();
    void UpdateTotalRows();
    void UpdateSubtotals();
    void UpdateTotals();
    // Column 5 fills the width total, less the scroll bar when one is shown.
    void FitLastColumn(bool verticalScrollBar);

    // The buttons.
    void ButtonEquipmentClick();
    void ButtonInsertSubtotalClick();
    void ButtonInsertRowClick();
    void ButtonMoveUpClick();
    void ButtonMoveDownClick();
    void ButtonRemoveRowClick();
    void BtnItemListClick();
    void ButtonTotalSettingClick();
    void ButtonReadCsvClick();
    void ButtonWriteCsvClick();
    void ButtonQuotationClick();
    // The export and import of the CSV buttons on a chosen file.
    bool WriteCsv(const std::string& path);
    bool ReadCsv(const std::string& path);

    // Enter and the other keys of the grid and the name box; true when the
    // key is used up.
    bool HandleEnterKey();
    bool HandleKey(int key);
    // The name box's text into its row (the box loses the focus).
    void ComboBoxInitCostGridExit();

    TInitialCostTable& Table() { return *table_; }
    TInitialCostPage* Page() const { return page_; }
    // The top row of the grid's selection (1 ..).
    int SelectedRow() const;
    void SelectCell(int column, int row);
    // The name box while it stands over the selected name cell.
    QComboBox* NameBox() const { return nameBox_; }
    const std::vector<TExpenseItem>& ExpenseItems() const { return expenses_; }
    const std::array<double, 6>& RememberedWidths() const { return widths_; }
    // The width total of the item columns as laid out.
    int WidthTotal() const { return widthTotal_; }

    // The file chosen for the CSV buttons (save: the export), empty when
    // cancelled; without a handler the file dialogs ask.
    std::function<std::string(bool save)> AskCsvPath;
    // The quotation editor kept its edits: the record's quotation goes into
    // the project at once.
    std::function<void(const std::vector<char>& quotation)> OnQuotationStored;

private:
    friend class TInitialCostDelegate;

    int EditMode(int column, int row) const;
    bool NameBoxHasFocus() const;
    void NameBoxCreated(QComboBox* box, int row);
    void NameBoxDestroyed(QComboBox* box);
    void SyncNameBox();
    void FillNameBoxItems(QComboBox* box) const;
    void SectionResized(int column);
    // The width each column needs for its heading and its cells' texts; the
    // names' column also for the name box over them and the names it offers.
    std::array<int, 6> ColumnNeeds() const;
    void ShowTotals();
    void LayOutTotalRows();
    bool FilterTypedKey(QKeyEvent& key) const;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QWidget* dialog_;
    TInitialCostPage* page_;
    TSystemCost* cost_;
    const Report::TFacilityInformation* facility_;
    const IEquipmentExtractor* extractor_;
    Common::Print::TPrinter* printer_;
    const TCurrency* currency_;
    std::unique_ptr<TInitialCostTable> table_;
    TInitialCostGridModel* model_ = nullptr;
    TInitialCostDelegate* delegate_ = nullptr;
    std::vector<TExpenseItem> expenses_;
    std::array<double, 6> widths_ = kInitialWidths;
    QPointer<QComboBox> nameBox_;
    int nameBoxRow_ = 0;
    QPersistentModelIndex nameBoxIndex_;
    bool resizing_ = false;
    int widthTotal_ = kWidthTotal;
};

} // namespace Economy::InitialCost
