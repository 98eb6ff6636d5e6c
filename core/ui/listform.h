#pragma once
// The base of the tool windows that list objects of the document: one row per
// object with configurable columns, click-to-sort, icon and report views, a
// picture of the selected object in a preview pane and the edit commands
// (delete, select all, invert, deselect). The base knows nothing about the
// objects: a derived form fills Items in BuildItems and answers the virtual
// operations for column captions, cell texts, pictures, clicks and deletion.
//
// The list is virtual: its views ask for the texts of the rows they show when
// they show them. Rows are rebuilt whenever the window is activated or shown;
// sort order, visible columns, the selection (kept by each row's Index) and
// the view style survive every rebuild.
//
// Two-phase construction: the derived form's constructor calls
// InitializeListForm() once its own members are ready, because the columns are
// built from its GetColumnCount and GetColumnCaption (showing the form runs it
// otherwise).

#include "core/canvas.h"
#include "core/color.h"
#include "core/listformmodel.h"

#include <QIcon>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <string>
#include <vector>

class QAction;
class QHeaderView;
class QListView;
class QMenu;
class QSplitter;
class TListFormModel;
class TListFormPaintBox;
class QTreeView;
class TPanel;

class TdkCustomListForm : public QMainWindow {
    Q_OBJECT
public:
    using TListFormItem = ::TListFormItem;
    enum TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };
    enum TAlignment { taLeftJustify, taRightJustify, taCenter };

    explicit TdkCustomListForm(QWidget* owner = nullptr);
    ~TdkCustomListForm() override;

    // ---- Components ----
    QSplitter* SplitterH;
    TPanel* PanelUpper;
    QSplitter* SplitterV;
    TPanel* PanelListView;
    QTreeView* ListView;     // the report view
    QListView* ListViewIcon; // the icon, small-icon and list views
    TPanel* PanelPreView;
    QWidget* PaintBox;
    TPanel* PanelLower;
    TPanel* PanelOperation;
    QMenu* PopupMenuColumn;

    QAction* ActionEditDeleteItem;
    QAction* ActionEditSelectAll;
    QAction* ActionEditInvertSelection;
    QAction* ActionEditUnselect;
    QAction* ActionViewIcon;
    QAction* ActionViewSmallIcon;
    QAction* ActionViewList;
    QAction* ActionViewReport;
    QAction* ActionViewRefresh;
    QAction* ActionFrontMode;

    QMenu* MenuEdit;
    QAction* MenuDelete;
    QAction* MenuSelectAll;
    QAction* MenuInvertSelection;
    QAction* MenuDeselection;
    QMenu* MenuView;
    QAction* MenuViewIcon;
    QAction* MenuViewSmallIcon;
    QAction* MenuViewList;
    QAction* MenuViewReport;
    QAction* MenuViewSeparator1;
    QAction* MenuViewRefresh;
    QMenu* MenuWindow;
    QAction* MenuItemFrontMode;

    // ---- State ----
    bool NeedsRefresh = true;
    int SortColumn = -1;
    bool SortDescending = false;
    TColor OddRowColor = 0x00FFF0E6;
    // The rows, in display order.
    TListFormItems Items;
    // The visible column ids, in display order.
    std::vector<int> ColumnOrder;
    // Pictures of the rows by Index (16 x 16 and 160 x 160 pixels).
    std::vector<QIcon> RowIcons;
    QSize ImageListSmallSize{16, 16};
    QSize ImageListLargeSize{160, 160};

    void RefreshItems();
    void SetFrontMode(bool on);
    bool GetFrontMode() const { return frontMode_; }
    void SetMultiSelect(bool multiple);
    TViewStyle ViewStyle() const { return viewStyle_; }
    void SetViewStyle(TViewStyle style);

    void SortItems();
    std::vector<int> SaveSelection() const;
    void RestoreSelection(const std::vector<int>& saved);
    void RebuildImages();
    void BuildColumns();
    void UpdateColumns();
    void AddColumn(int position);
    void ReadColumnOrder();
    void BuildColumnMenu();
    void ClearColumnMenu();
    void UpdateColumnMenu();
    void ColumnMenuItemClick(QObject* sender);
    // The column ids of the list's columns, in the order they were created.
    const std::vector<int>& ListColumns() const { return listColumns_; }

    // The positions of the selected rows, ascending.
    std::vector<int> SelectedPositions() const;
    bool IsSelected(int position) const;
    void SelectPosition(int position, bool selected);

    // ---- Handlers ----
    void ListViewChange();
    void ListViewClick(int row, int column, bool onCheck);
    void ListViewColumnClick(int column);
    void ListViewColumnDragged();
    void ListViewColumnRightClick();
    // Returns true when the key was taken.
    bool ListViewKeyUp(int key, Qt::KeyboardModifiers modifiers);
    void PaintBoxPaint();
    void FormShow();
    void FormActivate();
    void FormDeactivate();

    // ---- For the derived forms ----
    virtual void BuildItems() = 0;
    virtual void InvertSelection();
    virtual void SelectAll();
    virtual void Unselect();
    virtual int GetColumnCount();
    virtual std::string GetColumnCaption(int column);
    virtual std::string GetItemText(int column, TListFormItem* item);
    virtual TAlignment GetColumnAlignment(int column);
    virtual void DrawItem(TCanvas* canvas, TRect rect, int position);
    virtual int QueryItem(int value);
    virtual int QueryItemDefault(int value);
    virtual void SelectionChanged();
    virtual bool ItemClicked(int row, int subItem);
    virtual void DeleteSelectedItems();
    virtual void CycleViewStyle();

    // The text of a cell of the list (model column), as the view shows it.
    QString CellText(int row, int modelColumn);
    // The preview's drawing, in its paint event.
    void PaintPreview(QPainter& painter);

protected:
    // The second construction phase; runs once.
    void InitializeListForm();

    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class TListFormModel;
    void ApplyFrontMode();
    void QueueRefresh();
    void UpdateActions();
    void SizeColumnsToHeader();
    void SizeColumnToHeader(int logical);
    void ChangeSelection(const std::function<void()>& change);
    QHeaderView* Header() const;

    TListFormModel* model_;
    std::vector<int> listColumns_;
    bool frontMode_ = false;
    bool initialized_ = false;
    bool changeDetached_ = false;
    bool refreshQueued_ = false;
    bool columnsBuilding_ = false;
    TViewStyle viewStyle_ = vsReport;
};
