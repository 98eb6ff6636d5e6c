/*
 * Sets up the Qt side of a vertex grid: its columns, its pop-up menu, the key filter of its cell
 * editor and a paste with cell editing off. The menu, its actions and the delegate are made with a
 * Qt parent, so callers hold plain pointers and delete nothing. The menu is built first and then
 * tied to a grid by PopUpOverGrid.
 */
#include "objectdialogs/ui/outlinegridcontrols.h"

#include "core/ui/editregulation.h"
#include "core/ui/stringgrid.h"
#include "core/unitconverter.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace {
namespace outlinegridcontrols_detail {

class TLengthCellDelegate : public QStyledItemDelegate {
public:
    TLengthCellDelegate(QObject* parent, bool signedLength)
        : QStyledItemDelegate(parent), signed_(signedLength) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // An editor of another kind is returned without a key filter.
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            const bool withSign = signed_;
            // The unit is looked up at each key, so an open editor follows a change of unit. The
            // sign choice is captured by value, so the filter does not reach back into the
            // delegate.
            FilterEditKeys(line, [withSign](char key) {
                const auto& units = GlobalUnitConverter();
                if (withSign) {
                    return units.IsMetric() ? units.IsSignedNumberKey(key)
                                            : units.IsSignedLengthKey(key);
                }
                return units.IsMetric() ? units.IsNumberKey(key) : units.IsLengthKey(key);
            });
        }
        return editor;
    }

private:
    bool signed_;
};

} // namespace outlinegridcontrols_detail
} // namespace

namespace ObjectDialogs {

TOutlineGridMenu MakeOutlineGridMenu(QWidget* owner, const char* menuName,
                                     std::function<void()> paste, std::function<void()> insert,
                                     std::function<void()> remove) {
    TOutlineGridMenu m;
    m.Menu = new QMenu(owner);
    m.Menu->setObjectName(QString::fromUtf8(menuName));
    // Adding an action to a menu does not hand over ownership, hence the owner as parent. The
    // reference to m is used only until this function returns.
    const auto action = [owner, &m](const char* name, const char* text) {
        auto* a = new QAction(QString::fromUtf8(text), owner);
        a->setObjectName(QString::fromUtf8(name));
        m.Menu->addAction(a);
        return a;
    };
    m.Cut = action("CutItem", "切り取り(&T)");
    m.Copy = action("CopyItem", "コピー(&C)");
    m.Paste = action("PasteItem", "貼り付け(&P)");
    m.Insert = action("InsertItem", "1行挿入(&I)");
    m.Delete = action("DeleteItem", "1行削除(&D)");
    for (QAction* unused : {m.Cut, m.Copy}) {
        unused->setEnabled(false);
        unused->setVisible(false);
    }
    // The owner is the context of the connections, so they end with it. The handlers must not be
    // empty, since calling an empty std::function throws.
    QObject::connect(m.Paste, &QAction::triggered, owner, std::move(paste));
    QObject::connect(m.Insert, &QAction::triggered, owner, std::move(insert));
    QObject::connect(m.Delete, &QAction::triggered, owner, std::move(remove));
    return m;
}

void SetUpCoordinateGrid(TStringGrid* grid, int valueWidth) {
    grid->setColumnWidth(0, 36);
    grid->setColumnWidth(1, valueWidth);
    grid->setColumnWidth(2, valueWidth);
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    grid->OnGetCellAlignment = [](int col, int row) -> Qt::Alignment {
        return col == 0 || row == 0 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter;
    };
}

void PopUpOverGrid(QTableWidget* grid, QMenu* menu) {
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The requested position is in viewport coordinates, as for every scroll area in Qt, so it is
    // mapped from the viewport and not from the grid. The menu as context ends the connection when
    // it is destroyed.
    QObject::connect(
        grid, &QWidget::customContextMenuRequested, menu,
        [grid, menu](const QPoint& at) { menu->popup(grid->viewport()->mapToGlobal(at)); });
}

// The triggers are saved before the body turns them off. Nested guards work too: the inner one
// saves and restores "no triggers", the outer one brings back the real ones. The grid must outlive
// the guard.
TNoCellEditing::TNoCellEditing(QTableWidget* grid) : grid_(grid), triggers_(grid->editTriggers()) {
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

TNoCellEditing::~TNoCellEditing() {
    grid_->setEditTriggers(triggers_);
}

QStyledItemDelegate* MakeLengthCellDelegate(QTableWidget* grid, bool signedLength) {
    auto* delegate = new outlinegridcontrols_detail::TLengthCellDelegate(grid, signedLength);
    // A view does not take ownership of its delegate; the grid given as parent does.
    grid->setItemDelegate(delegate);
    return delegate;
}

void PasteOutlineCells(QTableWidget* grid) {
    // The guard needs a name: an unnamed temporary would end at the semicolon, before the paste.
    const TNoCellEditing off(grid);
    PasteGridFromClipboard(grid);
}

// Climbs from the widget through its parents, so an editor in the grid's viewport is found two
// steps up. A null widget gives false.
bool IsInsideGrid(const QWidget* widget, const QWidget* grid) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w == grid) {
            return true;
        }
    }
    return false;
}

} // namespace ObjectDialogs
