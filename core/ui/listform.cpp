/*
 * Shows rows as a report or as icons, beside a preview pane, with columns the user can sort, move
 * and hide. The model keeps no data: it reads Items, listColumns_ and RowIcons from the form, and
 * derived forms supply captions, texts and drawing. Clicks, keys and actions end in the form's
 * handlers, which change that state and notify the views through the model. While the form itself
 * makes changes, columnsBuilding_ mutes the header's move signal and changeDetached_ the selection
 * signal. InitializeListForm has to run before the columns can be filled, and the first show sees
 * to that.
 */
#include "core/ui/listform.h"

#include "core/ui/qtcanvas.h"
#include "core/ui/subclass.h"
#include "localisation/ui/stdcontrols.h"
#include "localisation/ui/uifont.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QCursor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QSplitter>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <exception>

// ---- The rows as an item model --------------------------------------------------

class TListFormModel : public QAbstractTableModel {
public:
    explicit TListFormModel(TdkCustomListForm* form) : QAbstractTableModel(form), form_(form) {}

    // The table is flat: a valid parent is a row, and rows have no children. Without the zero the
    // tree view would find the whole list again under each row.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(form_->Items.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(form_->listColumns_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        const int row = index.row();
        // Items is read by plain subscript below, so a row past its end has to be turned away
        // here.
        if (!index.isValid() || row >= rowCount()) {
            return QVariant();
        }
        TListFormItem* item = form_->Items[static_cast<std::size_t>(row)].get();
        switch (role) {
        case Qt::DisplayRole:
            return form_->CellText(row, index.column());
        case Qt::DecorationRole:
            // RowIcons is filled in the order the rows were built and is not sorted along with
            // Items. Looking it up by the item's own Index, not by its row, keeps each picture
            // with its item after a sort.
            if (index.column() == 0 && item->Index >= 0 &&
                static_cast<std::size_t>(item->Index) < form_->RowIcons.size()) {
                return form_->RowIcons[static_cast<std::size_t>(item->Index)];
            }
            return QVariant();
        case Qt::CheckStateRole:
            // A view draws a check box wherever this role gives a value, so the other columns
            // return an empty one.
            if (index.column() == 0) {
                return item->Checked ? Qt::Checked : Qt::Unchecked;
            }
            return QVariant();
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(AlignmentOf(index.column()));
        default:
            return QVariant();
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) {
            return QVariant();
        }
        // A section number is a logical column of the model; listColumns_ turns it into the column
        // id that the derived forms know.
        const int id = form_->listColumns_[static_cast<std::size_t>(section)];
        switch (role) {
        case Qt::DisplayRole:
            return QString::fromStdString(form_->GetColumnCaption(id));
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(AlignmentOf(section));
        case Qt::UserRole:
            return id;
        default:
            return QVariant();
        }
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        // Without ItemIsUserCheckable the views do not switch the check on their own.
        // ListViewClick and the Space key do it, so a click cannot switch it twice.
        return index.isValid() ? (Qt::ItemIsEnabled | Qt::ItemIsSelectable) : Qt::NoItemFlags;
    }

    // Items may only be exchanged between these two calls; the views drop the indexes they hold
    // when the reset ends.
    void BeginReset() { beginResetModel(); }
    void EndReset() { endResetModel(); }
    void BeginLayout() { emit layoutAboutToBeChanged(); }
    void EndLayout() { emit layoutChanged(); }
    void InsertColumnAt(int column) {
        beginInsertColumns(QModelIndex(), column, column);
        // The id is not known here, so -1 holds its place. The caller writes the real id and then
        // calls EndInsertColumn, which makes the views ask for the new column's caption and texts.
        form_->listColumns_.insert(form_->listColumns_.begin() + column, -1);
    }
    void EndInsertColumn() { endInsertColumns(); }
    void RemoveColumnAt(int column) {
        beginRemoveColumns(QModelIndex(), column, column);
        form_->listColumns_.erase(form_->listColumns_.begin() + column);
        endRemoveColumns();
    }
    void CellsChanged() {
        // With no rows or no columns the last index would be built from -1 and be invalid, so
        // nothing is announced.
        if (rowCount() > 0 && columnCount() > 0) {
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        }
    }

private:
    Qt::Alignment AlignmentOf(int section) const {
        const int id = form_->listColumns_[static_cast<std::size_t>(section)];
        switch (form_->GetColumnAlignment(id)) {
        case TdkCustomListForm::taRightJustify:
            return Qt::AlignRight | Qt::AlignVCenter;
        case TdkCustomListForm::taCenter:
            return Qt::AlignCenter;
        default:
            return Qt::AlignLeft | Qt::AlignVCenter;
        }
    }

    TdkCustomListForm* form_;
};

// ---- The report view: tells a click on a row's check picture from others -----

class TListFormView : public QTreeView {
public:
    TListFormView(TdkCustomListForm* form, QWidget* parent) : QTreeView(parent), form_(form) {}

    // Asks the style for the place of the check box, using the same kind of option the view paints
    // with. The point must be in viewport coordinates, as visualRect is.
    bool OnCheckIndicator(const QModelIndex& index, const QPoint& at) {
        if (!index.isValid() || index.column() != 0) {
            return false;
        }
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.rect = visualRect(index);
        // The style only sets aside room for a check box when this feature is present;
        // initViewItemOption does not set it because it knows nothing of the index.
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        option.index = index;
        const QRect check =
            style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this);
        return check.contains(at);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The base class goes first, so a selection that changes on release is settled before the
        // form's handler runs.
        QTreeView::mouseReleaseEvent(event);
        if (event->button() != Qt::LeftButton) {
            return;
        }
        const QPoint at = event->position().toPoint();
        const QModelIndex index = indexAt(at);
        // A release below the last row or beside the columns hits no index and is not reported as
        // a click.
        if (index.isValid()) {
            form_->ListViewClick(index.row(), index.column(), OnCheckIndicator(index, at));
        }
    }

private:
    TdkCustomListForm* form_;
};

// ---- The preview pane -----------------------------------------------------------

class TListFormPaintBox : public QWidget {
public:
    TListFormPaintBox(TdkCustomListForm* form, QWidget* parent) : QWidget(parent), form_(form) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Drawing happens only inside a paint event; the form's handlers ask for one through
        // PaintBoxPaint instead of drawing themselves.
        form_->PaintPreview(painter);
    }

private:
    TdkCustomListForm* form_;
};

namespace {

QAction* ListFormAction(QObject* owner, const char* name, const char* text) {
    auto* action = new QAction(QString::fromUtf8(text), owner);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// A menu item bound to an action: it triggers the action and follows its
// enabled and checked state.
QAction* ListFormMenuItem(QMenu* menu, const char* name, QAction* action) {
    QAction* item = menu->addAction(action->text());
    item->setObjectName(QString::fromLatin1(name));
    item->setCheckable(action->isCheckable());
    item->setShortcut(action->shortcut());
    // The shortcut is copied so that the menu shows it. Narrowed to the widget, it does not
    // compete with the action's own window-wide shortcut, which Qt would report as ambiguous, and
    // then neither would fire.
    item->setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(item, &QAction::triggered, action, [action] { action->trigger(); });
    // setEnabled and setChecked do not emit triggered, so following the action here cannot trigger
    // it again. On an item that is not checkable, setChecked has no effect.
    QObject::connect(action, &QAction::changed, item, [item, action] {
        item->setEnabled(action->isEnabled());
        item->setChecked(action->isChecked());
    });
    // The changed signal only tells of later changes, so the present state is copied once by hand.
    item->setEnabled(action->isEnabled());
    return item;
}

// The width that shows a column's caption whole.
int ListFormHeaderWidth(QHeaderView* header, int logical) {
    QStyleOptionHeader option;
    option.initFrom(header);
    option.section = logical;
    option.text = header->model()->headerData(logical, Qt::Horizontal).toString();
    option.fontMetrics = header->fontMetrics();
    // Room for the sort mark, which any column may get.
    option.sortIndicator = QStyleOptionHeader::SortDown;
    const QSize size =
        header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header);
    // At least 16 pixels plus a margin of 8: a caption measured at 60 gives 68, and one measured
    // at 10 gives 24.
    return std::max(size.width(), 16) + 8;
}

TPanel* ListFormPanel(QWidget* parent, const char* name) {
    auto* panel = new TPanel(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->SetCaption(QString());
    return panel;
}

} // namespace

// ---- TdkCustomListForm ----------------------------------------------------------

TdkCustomListForm::TdkCustomListForm(QWidget* owner) : QMainWindow(owner, Qt::Window) {
    setObjectName(QStringLiteral("dkCustomListForm"));
    resize(559, 270);

    SplitterH = new QSplitter(Qt::Vertical, this);
    SplitterH->setObjectName(QStringLiteral("SplitterH"));
    SplitterH->setHandleWidth(2);
    SplitterH->setChildrenCollapsible(false);
    setCentralWidget(SplitterH);

    PanelUpper = ListFormPanel(SplitterH, "PanelUpper");
    PanelLower = ListFormPanel(SplitterH, "PanelLower");
    SplitterH->addWidget(PanelUpper);
    SplitterH->addWidget(PanelLower);
    // The upper panel takes up the growth when the window is enlarged, while the lower one keeps
    // its height. The starting heights are 229 and 41.
    SplitterH->setStretchFactor(0, 1);
    SplitterH->setStretchFactor(1, 0);
    PanelLower->setMinimumHeight(8);
    SplitterH->setSizes({270 - 41, 41});

    PanelOperation = ListFormPanel(PanelLower, "PanelOperation");
    auto* lowerLayout = new QVBoxLayout(PanelLower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addWidget(PanelOperation);

    SplitterV = new QSplitter(Qt::Horizontal, PanelUpper);
    SplitterV->setObjectName(QStringLiteral("SplitterV"));
    SplitterV->setHandleWidth(2);
    SplitterV->setChildrenCollapsible(false);
    auto* upperLayout = new QVBoxLayout(PanelUpper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    upperLayout->addWidget(SplitterV);

    PanelListView = ListFormPanel(SplitterV, "PanelListView");
    PanelPreView = ListFormPanel(SplitterV, "PanelPreView");
    SplitterV->addWidget(PanelListView);
    SplitterV->addWidget(PanelPreView);
    SplitterV->setStretchFactor(0, 1);
    SplitterV->setStretchFactor(1, 0);
    // The list starts with 341 of the 559 pixels and the preview with 218; as above, only the list
    // grows with the window.
    SplitterV->setSizes({559 - 218, 218});

    model_ = new TListFormModel(this);

    ListView = new TListFormView(this, PanelListView);
    ListView->setObjectName(QStringLiteral("ListView"));
    // Setting the model also creates the view's selection model, which is shared with the icon
    // view and connected further down. Another setModel later would replace it and leave both of
    // those on the old one.
    ListView->setModel(model_);
    ListView->setRootIsDecorated(false);
    ListView->setItemsExpandable(false);
    ListView->setUniformRowHeights(true);
    ListView->setAllColumnsShowFocus(true);
    ListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView->setAlternatingRowColors(true);
    ListView->setIconSize(ImageListSmallSize);
    ListView->header()->setSectionsMovable(true);
    ListView->header()->setSectionsClickable(true);
    ListView->header()->setSortIndicatorShown(false);
    ListView->header()->setStretchLastSection(false);
    ListView->header()->setContextMenuPolicy(Qt::CustomContextMenu);

    ListViewIcon = new QListView(PanelListView);
    ListViewIcon->setObjectName(QStringLiteral("ListViewIcon"));
    ListViewIcon->setModel(model_);
    // Both views work on one selection model, so the form can read and change the selection
    // through ListView whichever view is visible. The model has to be set first, as Qt refuses a
    // selection model that belongs to a different model.
    ListViewIcon->setSelectionModel(ListView->selectionModel());
    ListViewIcon->setSelectionMode(QAbstractItemView::SingleSelection);
    ListViewIcon->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListViewIcon->setResizeMode(QListView::Adjust);
    ListViewIcon->setMovement(QListView::Static);
    ListViewIcon->hide();

    auto* listLayout = new QVBoxLayout(PanelListView);
    listLayout->setContentsMargins(3, 3, 3, 3);
    listLayout->addWidget(ListView);
    listLayout->addWidget(ListViewIcon);

    PaintBox = new TListFormPaintBox(this, PanelPreView);
    PaintBox->setObjectName(QStringLiteral("PaintBox"));
    auto* previewLayout = new QVBoxLayout(PanelPreView);
    previewLayout->setContentsMargins(3, 3, 3, 3);
    previewLayout->addWidget(PaintBox);

    // Odd rows of the report view on their own colour.
    QPalette palette = ListView->palette();
    // The view paints every second row with AlternateBase, because alternating row colours were
    // switched on above.
    palette.setColor(QPalette::AlternateBase, ToQColor(OddRowColor));
    ListView->setPalette(palette);

    ActionEditDeleteItem = ListFormAction(this, "ActionEditDeleteItem", "削除(&D)");
    ActionEditSelectAll = ListFormAction(this, "ActionEditSelectAll", "全選択(&A)");
    ActionEditInvertSelection =
        ListFormAction(this, "ActionEditInvertSelection", "選択の切り替え(&I)");
    ActionEditUnselect = ListFormAction(this, "ActionEditUnselect", "選択解除(&U)");
    ActionViewIcon = ListFormAction(this, "ActionViewIcon", "アイコン(&N)");
    ActionViewSmallIcon = ListFormAction(this, "ActionViewSmallIcon", "小アイコン(&N)");
    ActionViewList = ListFormAction(this, "ActionViewList", "一覧(&L)");
    ActionViewReport = ListFormAction(this, "ActionViewReport", "詳細(&D)");
    ActionViewRefresh = ListFormAction(this, "ActionViewRefresh", "最新の情報に更新(&R)");
    ActionViewRefresh->setShortcut(QKeySequence(Qt::Key_F5));
    ActionViewRefresh->setShortcutContext(Qt::WindowShortcut);
    // A shortcut only works for an action that belongs to a widget. The menu holds separate items,
    // not this action, so the form has to take it on itself for F5 to work.
    addAction(ActionViewRefresh);
    ActionFrontMode = ListFormAction(this, "ActionFrontMode", "常に前面に表示(&F)");
    ActionFrontMode->setCheckable(true);

    connect(ActionEditDeleteItem, &QAction::triggered, this, [this] { DeleteSelectedItems(); });
    connect(ActionEditSelectAll, &QAction::triggered, this, [this] { SelectAll(); });
    connect(ActionEditInvertSelection, &QAction::triggered, this, [this] { InvertSelection(); });
    connect(ActionEditUnselect, &QAction::triggered, this, [this] { Unselect(); });
    connect(ActionViewIcon, &QAction::triggered, this, [this] { SetViewStyle(vsIcon); });
    connect(ActionViewSmallIcon, &QAction::triggered, this, [this] { SetViewStyle(vsSmallIcon); });
    connect(ActionViewList, &QAction::triggered, this, [this] { SetViewStyle(vsList); });
    connect(ActionViewReport, &QAction::triggered, this, [this] { SetViewStyle(vsReport); });
    connect(ActionViewRefresh, &QAction::triggered, this, [this] {
        RefreshItems();
        PaintBoxPaint();
    });

    MenuEdit = menuBar()->addMenu(QStringLiteral("編集(&E)"));
    MenuEdit->setObjectName(QStringLiteral("MenuEdit"));
    MenuDelete = ListFormMenuItem(MenuEdit, "MenuDelete", ActionEditDeleteItem);
    MenuSelectAll = ListFormMenuItem(MenuEdit, "MenuSelectAll", ActionEditSelectAll);
    MenuInvertSelection =
        ListFormMenuItem(MenuEdit, "MenuInvertSelection", ActionEditInvertSelection);
    MenuDeselection = ListFormMenuItem(MenuEdit, "MenuDeselection", ActionEditUnselect);
    MenuView = menuBar()->addMenu(QStringLiteral("表示(&V)"));
    MenuView->setObjectName(QStringLiteral("MenuView"));
    MenuViewIcon = ListFormMenuItem(MenuView, "MenuViewIcon", ActionViewIcon);
    MenuViewSmallIcon = ListFormMenuItem(MenuView, "MenuViewSmallIcon", ActionViewSmallIcon);
    MenuViewList = ListFormMenuItem(MenuView, "MenuViewList", ActionViewList);
    MenuViewReport = ListFormMenuItem(MenuView, "MenuViewReport", ActionViewReport);
    MenuViewSeparator1 = MenuView->addSeparator();
    MenuViewSeparator1->setObjectName(QStringLiteral("MenuViewSeparator1"));
    MenuViewRefresh = ListFormMenuItem(MenuView, "MenuViewRefresh", ActionViewRefresh);
    MenuWindow = menuBar()->addMenu(QStringLiteral("ウィンドウ(&W)"));
    MenuWindow->setObjectName(QStringLiteral("MenuWindow"));
    MenuItemFrontMode = ListFormMenuItem(MenuWindow, "MenuItemFrontMode", ActionFrontMode);
    // The menu item checks itself on the click; the action follows it.
    disconnect(MenuItemFrontMode, &QAction::triggered, nullptr, nullptr);
    // SetFrontMode passes the item's new state to the action, whose changed signal then sets the
    // item to the state it already has. The setChecked calls on the way do not emit triggered, so
    // the chain ends there.
    connect(MenuItemFrontMode, &QAction::triggered, this,
            [this] { SetFrontMode(MenuItemFrontMode->isChecked()); });
    connect(ActionFrontMode, &QAction::triggered, this,
            [this] { SetFrontMode(ActionFrontMode->isChecked()); });

    PopupMenuColumn = new QMenu(this);
    PopupMenuColumn->setObjectName(QStringLiteral("PopupMenuColumn"));

    QHeaderView* header = ListView->header();
    connect(header, &QHeaderView::sectionClicked, this,
            [this](int logical) { ListViewColumnClick(logical); });
    connect(header, &QHeaderView::sectionMoved, this, [this] {
        // AddColumn moves sections as well. Reading the order back at that point would overwrite
        // ColumnOrder while BuildColumns or UpdateColumns is still walking through it.
        if (!columnsBuilding_) {
            ListViewColumnDragged();
        }
    });
    connect(header, &QHeaderView::customContextMenuRequested, this,
            [this] { ListViewColumnRightClick(); });
    // This catches selection changes made by the user and by RestoreSelection. ChangeSelection
    // sets the flag and reports once by itself.
    connect(ListView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!changeDetached_) {
            ListViewChange();
        }
    });
    // A click in the icon view counts as a click on the first column and never as one on the check
    // box, so it leads to ItemClicked.
    connect(ListViewIcon, &QListView::clicked, this,
            [this](const QModelIndex& index) { ListViewClick(index.row(), 0, false); });

    // The keys of both views: Delete, Ctrl+A and Space act when released; the
    // views' own reactions to them (and their search by typed letters) are off.
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(ListView),
                                    static_cast<QAbstractItemView*>(ListViewIcon)}) {
        auto* keys = new TSubClass(this);
        keys->OnMessageBefore = [this](TSubClass*, QEvent* message, bool& handled) {
            if (message->type() == QEvent::KeyPress) {
                auto* key = static_cast<QKeyEvent*>(message);
                const QString text = key->text();
                // Letters and digits have one printable character as text and are swallowed. Arrow
                // and paging keys have no text and still reach the view. Ctrl+A gives no printable
                // character, so it needs its own test.
                handled = key->matches(QKeySequence::SelectAll) || key->key() == Qt::Key_Space ||
                          (text.size() == 1 && text.at(0).isPrint());
            } else if (message->type() == QEvent::KeyRelease) {
                auto* key = static_cast<QKeyEvent*>(message);
                // A key held down can send repeated releases. Skipping them makes a long press of
                // Space switch the checks once and not over and over.
                if (!key->isAutoRepeat()) {
                    handled = ListViewKeyUp(key->key(), key->modifiers());
                }
            }
        };
        keys->SetTarget(view);
    }

    // No rows have been built yet. A SortColumn of -1 means unsorted: the rows stay in the order
    // BuildItems gives them until a header is clicked.
    NeedsRefresh = true;
    SortColumn = -1;
    SortDescending = false;
    // The window is not active yet, so the actions start disabled; changeEvent enables them on
    // activation.
    UpdateActions();
    ApplyUiFont(this);
}

TdkCustomListForm::~TdkCustomListForm() {
    // No selection notices while the views go.
    changeDetached_ = true;
    // The views and the model are children that Qt deletes only after this class's own members are
    // gone. Detached now, the views can no longer ask the model for rows from Items or
    // listColumns_.
    ListView->setModel(nullptr);
    ListViewIcon->setModel(nullptr);
}

void TdkCustomListForm::InitializeListForm() {
    // These steps cannot be in the constructor: virtual calls made there reach this class's
    // defaults, and GetColumnCount would give 0. The flag lets showEvent call this on each show
    // without resetting the user's columns.
    if (initialized_) {
        return;
    }
    initialized_ = true;
    // BuildColumns creates its columns from ColumnOrder, so the order has to be set first.
    ColumnOrder = DefaultColumnOrder(GetColumnCount());
    BuildColumns();
    SetFrontMode(true);
}

QHeaderView* TdkCustomListForm::Header() const {
    return ListView->header();
}

// ---- Rows -----------------------------------------------------------------------

void TdkCustomListForm::RefreshItems() {
    // Cleared at the start, so that a text that fails while the views are filled again can set it
    // anew and ask for another refresh.
    NeedsRefresh = false;
    // The reset drops the selection, so it is saved while Items still holds the old rows.
    const std::vector<int> saved = SaveSelection();
    model_->BeginReset();
    Items.clear();
    BuildItems();
    model_->EndReset();
    // The pictures are stored by position and have to be made before SortItems changes the
    // positions. The selection comes last, since it is put back on the positions after sorting.
    RebuildImages();
    SortItems();
    RestoreSelection(saved);
}

void TdkCustomListForm::QueueRefresh() {
    // A single paint asks for many texts, and each may call this; one waiting timer is enough for
    // all of them.
    if (refreshQueued_) {
        return;
    }
    // The views ask for texts while they paint: the rows are rebuilt right
    // after, not under the painting view.
    refreshQueued_ = true;
    // With the form as context the call is dropped if the form is destroyed first. An ordinary
    // refresh may also have run in the meantime, so NeedsRefresh is looked at again.
    QTimer::singleShot(0, this, [this] {
        refreshQueued_ = false;
        if (NeedsRefresh) {
            RefreshItems();
        }
    });
}

QString TdkCustomListForm::CellText(int row, int modelColumn) {
    // Rows that are out of date are still shown this time; the refresh follows once control is
    // back in the event loop.
    if (NeedsRefresh) {
        QueueRefresh();
    }
    if (listColumns_.empty() || row < 0 || static_cast<std::size_t>(row) >= Items.size() ||
        modelColumn < 0 || static_cast<std::size_t>(modelColumn) >= listColumns_.size()) {
        return QString();
    }
    try {
        return QString::fromStdString(
            GetItemText(listColumns_[static_cast<std::size_t>(modelColumn)],
                        Items[static_cast<std::size_t>(row)].get()));
    } catch (const std::exception&) {
        // A row whose text cannot be read is shown empty and the whole list is rebuilt later. The
        // exception must stop here, because the caller is Qt's painting code, which does not
        // expect one.
        NeedsRefresh = true;
        QueueRefresh();
        return QString();
    }
}

void TdkCustomListForm::SortItems() {
    if (SortColumn < 0) {
        return;
    }
    // No persistent indexes are moved along, so the selection stays on row numbers and not on
    // items. That is why callers save it before sorting and restore it afterwards.
    model_->BeginLayout();
    SortListFormItems(Items, SortColumn, SortDescending);
    model_->EndLayout();
    ListView->viewport()->update();
    ListViewIcon->viewport()->update();
}

std::vector<int> TdkCustomListForm::SelectedPositions() const {
    std::vector<int> positions;
    const QItemSelectionModel* selection = ListView->selectionModel();
    for (int row = 0; row < model_->rowCount(); ++row) {
        // True only when the whole row is selected, which is why the form's own selections run
        // from the first column to the last. The result is in ascending order.
        if (selection->isRowSelected(row, QModelIndex())) {
            positions.push_back(row);
        }
    }
    return positions;
}

bool TdkCustomListForm::IsSelected(int position) const {
    return ListView->selectionModel()->isRowSelected(position, QModelIndex());
}

void TdkCustomListForm::SelectPosition(int position, bool selected) {
    const int columns = model_->columnCount();
    // With no columns the index for the last one would be built from -1, so there is nothing to
    // select.
    if (position < 0 || position >= model_->rowCount() || columns == 0) {
        return;
    }
    const QItemSelection range(model_->index(position, 0), model_->index(position, columns - 1));
    ListView->selectionModel()->select(range, selected ? QItemSelectionModel::Select
                                                       : QItemSelectionModel::Deselect);
}

std::vector<int> TdkCustomListForm::SaveSelection() const {
    // Positions change with a sort or a rebuild, so the selection is kept by index and turned back
    // into positions by RestoreSelection.
    return IndexesAt(Items, SelectedPositions());
}

void TdkCustomListForm::RestoreSelection(const std::vector<int>& saved) {
    const int columns = model_->columnCount();
    if (columns == 0) {
        return;
    }
    // One flag for each present position: if the saved row now stands at position 3, selected[3]
    // is true and row 3 is added to the selection.
    const std::vector<bool> selected = SelectionByIndex(Items, saved);
    QItemSelection selection;
    for (std::size_t p = 0; p < selected.size(); ++p) {
        if (selected[p]) {
            const int row = static_cast<int>(p);
            selection.select(model_->index(row, 0), model_->index(row, columns - 1));
        }
    }
    // Replacing the old selection in one call gives at most one selectionChanged, where a call for
    // each row would notify again and again.
    ListView->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void TdkCustomListForm::RebuildImages() {
    // Filled with empty icons first, so that RowIcons has one entry for each row even before its
    // picture is drawn.
    RowIcons.assign(Items.size(), QIcon());
    for (std::size_t i = 0; i < Items.size(); ++i) {
        QIcon icon;
        // One icon carries both sizes: the report and the small styles take the small picture, and
        // the large icon style the large one.
        for (const QSize& size : {ImageListSmallSize, ImageListLargeSize}) {
            QImage image(size, QImage::Format_ARGB32_Premultiplied);
            // A new QImage holds undefined pixels, and DrawItem need not cover the whole area.
            image.fill(Qt::transparent);
            {
                // The inner block ends the painter before the image is converted; the canvas and
                // its backend go before the painter they draw on.
                QPainter painter(&image);
                TQtCanvasBackend backend(&painter);
                TCanvas canvas(&backend);
                DrawItem(&canvas, TRect(0, 0, size.width(), size.height()), static_cast<int>(i));
            }
            icon.addPixmap(QPixmap::fromImage(image));
        }
        RowIcons[i] = icon;
    }
}

// ---- Columns --------------------------------------------------------------------

void TdkCustomListForm::AddColumn(int position) {
    if (position < 0 || static_cast<std::size_t>(position) >= ColumnOrder.size()) {
        return;
    }
    const int id = ColumnOrder[static_cast<std::size_t>(position)];
    // BuildColumns and UpdateColumns have already set the flag when they call this. Restoring the
    // former value, not false, keeps the header's signal muted for the rest of their loop.
    const bool building = columnsBuilding_;
    columnsBuilding_ = true;
    // A new column is always the last one in the model; only the header decides where it is seen.
    const int logical = model_->columnCount();
    model_->InsertColumnAt(logical);
    listColumns_[static_cast<std::size_t>(logical)] = id;
    model_->EndInsertColumn();
    QHeaderView* header = Header();
    // With columns 0 and 1 present and the order 0, 3, 1, id 3 becomes logical column 2 and moves
    // to place 1. The minimum keeps the target valid while fewer columns exist than the order
    // names.
    header->moveSection(header->visualIndex(logical), std::min(position, logical));
    columnsBuilding_ = building;
}

void TdkCustomListForm::SizeColumnsToHeader() {
    for (int logical = 0; logical < Header()->count(); ++logical) {
        SizeColumnToHeader(logical);
    }
}

void TdkCustomListForm::SizeColumnToHeader(int logical) {
    // The caption whole, and no narrower than the texts shown (the first
    // column also holds the check and the picture).
    QHeaderView* header = Header();
    // QTreeView declares sizeHintForColumn protected, while the base class has it public, hence
    // the cast. The call is virtual and still reaches the tree view's version.
    header->resizeSection(
        logical, std::max(ListFormHeaderWidth(header, logical),
                          static_cast<QAbstractItemView*>(ListView)->sizeHintForColumn(logical)));
}

void TdkCustomListForm::BuildColumns() {
    columnsBuilding_ = true;
    // Taken from the end, so no remaining column changes its number during the loop.
    while (model_->columnCount() > 0) {
        model_->RemoveColumnAt(model_->columnCount() - 1);
    }
    for (std::size_t i = 0; i < ColumnOrder.size(); ++i) {
        AddColumn(static_cast<int>(i));
    }
    // The widths depend on the captions, so this waits until all columns carry their real ids.
    SizeColumnsToHeader();
    columnsBuilding_ = false;
    BuildColumnMenu();
    ListView->viewport()->update();
}

void TdkCustomListForm::UpdateColumns() {
    columnsBuilding_ = true;
    // Only columns missing from ColumnOrder go, so the others keep the widths the user gave them.
    // Counting down keeps the numbers still to be visited valid after a removal.
    for (int logical = model_->columnCount() - 1; logical >= 0; --logical) {
        if (!HasColumn(ColumnOrder, listColumns_[static_cast<std::size_t>(logical)])) {
            model_->RemoveColumnAt(logical);
        }
    }
    for (std::size_t i = 0; i < ColumnOrder.size(); ++i) {
        if (std::find(listColumns_.begin(), listColumns_.end(), ColumnOrder[i]) ==
            listColumns_.end()) {
            AddColumn(static_cast<int>(i));
            // AddColumn appends in the model, so the new column is the last logical one wherever
            // the header shows it.
            SizeColumnToHeader(model_->columnCount() - 1);
        }
    }
    columnsBuilding_ = false;
    UpdateColumnMenu();
    ListView->viewport()->update();
}

void TdkCustomListForm::ReadColumnOrder() {
    QHeaderView* header = Header();
    std::vector<int> order;
    // Walks the header from left to right. If listColumns_ is 0, 1, 2 and the third column was
    // dragged to the front, ColumnOrder becomes 2, 0, 1.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        // A column dragged down to no width counts as switched off: it leaves the order, and the
        // next UpdateColumns removes it.
        if (header->sectionSize(logical) > 0 && !header->isSectionHidden(logical)) {
            order.push_back(listColumns_[static_cast<std::size_t>(logical)]);
        }
    }
    ColumnOrder = order;
}

void TdkCustomListForm::ClearColumnMenu() {
    const QList<QAction*> actions = PopupMenuColumn->actions();
    PopupMenuColumn->clear();
    for (QAction* a : actions) {
        if (a->parent() == PopupMenuColumn) {
            delete a;
        }
    }
}

void TdkCustomListForm::BuildColumnMenu() {
    ClearColumnMenu();
    const int count = GetColumnCount();
    // The menu lists every column id, shown or not, so that a hidden column can be switched on
    // again. The id travels in the item's data.
    for (int id = 0; id < count; ++id) {
        auto* item = new QAction(QString::fromStdString(GetColumnCaption(id)), PopupMenuColumn);
        item->setCheckable(true);
        item->setChecked(HasColumn(ColumnOrder, id));
        item->setData(id);
        connect(item, &QAction::triggered, this, [this, item] { ColumnMenuItemClick(item); });
        PopupMenuColumn->addAction(item);
    }
}

void TdkCustomListForm::UpdateColumnMenu() {
    for (QAction* item : PopupMenuColumn->actions()) {
        // setChecked does not emit triggered, so bringing the ticks up to date does not come back
        // to ColumnMenuItemClick.
        item->setChecked(HasColumn(ColumnOrder, item->data().toInt()));
    }
}

void TdkCustomListForm::ColumnMenuItemClick(QObject* sender) {
    auto* item = qobject_cast<QAction*>(sender);
    if (!item) {
        return;
    }
    // A checkable action has already changed its tick when triggered arrives, so isChecked is the
    // state the user wants. ColumnOrder has to change first, as UpdateColumns brings the view into
    // line with it.
    SwitchColumn(ColumnOrder, item->data().toInt(), item->isChecked());
    UpdateColumns();
}

// ---- Selection ------------------------------------------------------------------

void TdkCustomListForm::ChangeSelection(const std::function<void()>& change) {
    // However many signals the change sends, SelectionChanged and the preview hear of it once,
    // after it is complete. They are also told when nothing changed.
    changeDetached_ = true;
    change();
    changeDetached_ = false;
    ListViewChange();
}

void TdkCustomListForm::SelectAll() {
    ChangeSelection([this] {
        const int rows = model_->rowCount();
        const int columns = model_->columnCount();
        if (rows > 0 && columns > 0) {
            ListView->selectionModel()->select(
                QItemSelection(model_->index(0, 0), model_->index(rows - 1, columns - 1)),
                QItemSelectionModel::ClearAndSelect);
        }
    });
}

void TdkCustomListForm::Unselect() {
    ChangeSelection([this] { ListView->selectionModel()->clearSelection(); });
}

void TdkCustomListForm::InvertSelection() {
    ChangeSelection([this] {
        // The positions are read before the selection is replaced: with four rows and 1 and 2
        // selected, rows 0 and 3 are selected next.
        const std::vector<int> inverted =
            InvertedPositions(model_->rowCount(), SelectedPositions());
        const int columns = model_->columnCount();
        QItemSelection selection;
        for (int row : inverted) {
            selection.select(model_->index(row, 0), model_->index(row, columns - 1));
        }
        if (columns > 0) {
            ListView->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
        }
    });
}

void TdkCustomListForm::SetMultiSelect(bool multiple) {
    // The mode limits what the user can pick with mouse and keys; SelectAll and the other calls
    // through the selection model are not bound by it.
    const auto mode =
        multiple ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection;
    ListView->setSelectionMode(mode);
    ListViewIcon->setSelectionMode(mode);
}

// ---- Handlers -------------------------------------------------------------------

void TdkCustomListForm::ListViewChange() {
    SelectionChanged();
    PaintBoxPaint();
}

void TdkCustomListForm::ListViewClick(int row, int column, bool onCheck) {
    if (row < 0 || static_cast<std::size_t>(row) >= Items.size()) {
        return;
    }
    // A click on the check box only switches the check and is not passed on to ItemClicked.
    if (onCheck) {
        Items[static_cast<std::size_t>(row)]->Checked =
            !Items[static_cast<std::size_t>(row)]->Checked;
        // The model cannot notice a change made directly in Items, so the views must be told to
        // paint the check again.
        model_->CellsChanged();
        return;
    }
    ItemClicked(row, column);
}

void TdkCustomListForm::ListViewColumnClick(int column) {
    if (column < 0 || static_cast<std::size_t>(column) >= listColumns_.size()) {
        return;
    }
    // The sort is remembered by column id, so it still means the same column after columns were
    // moved, removed or added. A second click on that column turns the direction round, and
    // another column starts ascending.
    const int tag = listColumns_[static_cast<std::size_t>(column)];
    if (tag == SortColumn) {
        SortDescending = !SortDescending;
    } else {
        SortColumn = tag;
        SortDescending = false;
    }
    const std::vector<int> saved = SaveSelection();
    SortItems();
    RestoreSelection(saved);
    Header()->setSortIndicatorShown(true);
    // The header wants the logical section here, not the column id.
    Header()->setSortIndicator(column, SortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void TdkCustomListForm::ListViewColumnDragged() {
    ReadColumnOrder();
    ListView->viewport()->update();
}

void TdkCustomListForm::ListViewColumnRightClick() {
    // Opened at the mouse and without waiting: popup returns at once, and the choice arrives later
    // through ColumnMenuItemClick.
    PopupMenuColumn->popup(QCursor::pos());
}

// True tells the key hook that the release was dealt with, so it can be marked as handled; other
// keys give false and go on to the view.
bool TdkCustomListForm::ListViewKeyUp(int key, Qt::KeyboardModifiers modifiers) {
    if (key == Qt::Key_Delete) {
        DeleteSelectedItems();
        PaintBoxPaint();
        return true;
    }
    if (key == Qt::Key_A && (modifiers & Qt::ControlModifier)) {
        SelectAll();
        return true;
    }
    if (key == Qt::Key_Space) {
        for (int position : SelectedPositions()) {
            if (static_cast<std::size_t>(position) < Items.size()) {
                // Each selected row is switched on its own: one checked and one unchecked row
                // change places and do not end up alike.
                Items[static_cast<std::size_t>(position)]->Checked =
                    !Items[static_cast<std::size_t>(position)]->Checked;
            }
        }
        model_->CellsChanged();
        return true;
    }
    return false;
}

void TdkCustomListForm::PaintBoxPaint() {
    // Only asks for a repaint; several calls before the next paint event end in a single drawing.
    PaintBox->update();
}

void TdkCustomListForm::PaintPreview(QPainter& painter) {
    painter.fillRect(PaintBox->rect(), PaintBox->palette().color(QPalette::Window));
    const std::vector<int> selected = SelectedPositions();
    if (!selected.empty()) {
        TQtCanvasBackend backend(&painter);
        TCanvas canvas(&backend);
        // Of several selected rows the topmost one is drawn. The number is its place in Items as
        // sorted now, so DrawItem has to look the row up in Items.
        DrawItem(&canvas, TRect(0, 0, PaintBox->width(), PaintBox->height()), selected.front());
    }
}

void TdkCustomListForm::FormShow() {
    // The columns come first so that the rows are built for the right set, and the widths last
    // because they also depend on the texts shown.
    UpdateColumns();
    RefreshItems();
    SizeColumnsToHeader();
}

void TdkCustomListForm::FormActivate() {
    RefreshItems();
}

void TdkCustomListForm::FormDeactivate() {
    // Nothing is rebuilt while another window is in use. The next text asked for by a paint, or
    // the next activation, brings the rows up to date.
    NeedsRefresh = true;
}

void TdkCustomListForm::showEvent(QShowEvent* event) {
    // Has to come before FormShow, which would otherwise find ColumnOrder empty and show no
    // columns.
    InitializeListForm();
    QMainWindow::showEvent(event);
    FormShow();
    // SetFrontMode may have been called before the native window existed, when it could only store
    // the wish; here it is carried out.
    ApplyFrontMode();
}

void TdkCustomListForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
        UpdateActions();
        // The same event reports both gaining and losing activation, so the window is asked which
        // one it was.
        if (isActiveWindow()) {
            FormActivate();
        } else {
            FormDeactivate();
        }
    }
}

void TdkCustomListForm::UpdateActions() {
    const bool active = isActiveWindow();
    for (QAction* action : {ActionEditDeleteItem, ActionEditSelectAll, ActionEditInvertSelection,
                            ActionEditUnselect, ActionViewIcon, ActionViewSmallIcon, ActionViewList,
                            ActionViewReport, ActionViewRefresh, ActionFrontMode}) {
        // A disabled action ignores its shortcut too, and the menu items follow through the
        // changed signal.
        action->setEnabled(active);
    }
}

// ---- View style and front mode --------------------------------------------------

void TdkCustomListForm::SetViewStyle(TViewStyle style) {
    viewStyle_ = style;
    // The report has a view of its own; the other three styles share ListViewIcon, set up
    // differently for each.
    if (style == vsReport) {
        ListViewIcon->hide();
        ListView->show();
        return;
    }
    switch (style) {
    case vsIcon:
        ListViewIcon->setViewMode(QListView::IconMode);
        ListViewIcon->setIconSize(ImageListLargeSize);
        ListViewIcon->setFlow(QListView::LeftToRight);
        break;
    case vsSmallIcon:
        ListViewIcon->setViewMode(QListView::IconMode);
        ListViewIcon->setIconSize(ImageListSmallSize);
        ListViewIcon->setFlow(QListView::LeftToRight);
        break;
    default:
        ListViewIcon->setViewMode(QListView::ListMode);
        ListViewIcon->setIconSize(ImageListSmallSize);
        // Items run down and, with the wrapping set below, continue in a next column.
        ListViewIcon->setFlow(QListView::TopToBottom);
        break;
    }
    // A change of view mode brings defaults for properties not set explicitly. Setting these
    // afterwards keeps items wrapped, fixed in place and laid out again on resizing in all three
    // styles.
    ListViewIcon->setWrapping(true);
    ListViewIcon->setMovement(QListView::Static);
    ListViewIcon->setResizeMode(QListView::Adjust);
    ListView->hide();
    ListViewIcon->show();
}

void TdkCustomListForm::CycleViewStyle() {
    // The round is icon, list, report, small icon and back to icon, so four calls end at the style
    // they started from.
    switch (viewStyle_) {
    case vsIcon:
        SetViewStyle(vsList);
        break;
    case vsList:
        SetViewStyle(vsReport);
        break;
    case vsReport:
        SetViewStyle(vsSmallIcon);
        break;
    case vsSmallIcon:
        SetViewStyle(vsIcon);
        break;
    }
}

void TdkCustomListForm::SetFrontMode(bool on) {
    frontMode_ = on;
    // This also updates the menu item through the action's changed signal, and it does not trigger
    // the action again.
    ActionFrontMode->setChecked(on);
    ApplyFrontMode();
}

void TdkCustomListForm::ApplyFrontMode() {
    QWidget* owner = parentWidget();
    QWindow* window = windowHandle();
    // Without an owner there is nothing to stay in front of, and without a native window nothing
    // to set it on. frontMode_ is kept, so showEvent can apply it later.
    if (!owner || !window) {
        return;
    }
    // Window systems keep a transient window above its parent; a null parent ends that. The owner
    // may be a widget inside a window, so its top-level window is used.
    window->setTransientParent(frontMode_ ? owner->window()->windowHandle() : nullptr);
}

// ---- Defaults of the derived forms' operations ----------------------------------

int TdkCustomListForm::GetColumnCount() {
    // No columns: a form that does not override this shows an empty list, since CellText gives no
    // text without columns.
    return 0;
}

std::string TdkCustomListForm::GetColumnCaption(int) {
    return std::string();
}

std::string TdkCustomListForm::GetItemText(int, TListFormItem*) {
    return std::string();
}

TdkCustomListForm::TAlignment TdkCustomListForm::GetColumnAlignment(int) {
    return taLeftJustify;
}

void TdkCustomListForm::DrawItem(TCanvas* canvas, TRect rect, int) {
    // Derived forms draw a row here, both for its icons and for the preview, so the drawing has to
    // fit whatever rectangle it is given. The last argument is the row's position in Items.
    canvas->Brush.Style = bsClear;
    canvas->FillRect(rect);
}

int TdkCustomListForm::QueryItem(int value) {
    // An override of QueryItem can still call QueryItemDefault for the values it does not handle
    // itself; the answer is then 0.
    return QueryItemDefault(value);
}

int TdkCustomListForm::QueryItemDefault(int) {
    return 0;
}

// Called before the preview is repainted, so an override can prepare what DrawItem will need.
void TdkCustomListForm::SelectionChanged() {}

bool TdkCustomListForm::ItemClicked(int, int) {
    // ListViewClick does not use the result, so returning true or false makes no difference there.
    return false;
}

// Reached from the menu action and from the release of the Delete key. By default no row is
// removed.
void TdkCustomListForm::DeleteSelectedItems() {}
