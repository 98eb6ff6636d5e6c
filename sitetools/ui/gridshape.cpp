/*
 * Turns a three-column string grid into a point table and tells one observer of each edit or move
 * of the current cell. Typed text passes through the cell delegate into CellCommitted, while
 * paste, insert and delete run inside RunFramed, which settles an open editor, takes a snapshot
 * and normalises the result against it. The work on the texts themselves is left to the shape-grid
 * functions, which reach the grid through the cell adapter. The grid is not owned: the constructor
 * hangs its hooks on it and the destructor takes them off, so the grid must outlive this object.
 */
#include "sitetools/ui/gridshape.h"

#include "core/message.h"
#include "core/textutil.h"
#include "core/ui/editregulation.h"
#include "core/ui/stringgrid.h"
#include "core/unitconverter.h"
#include "localisation/transstring.h"
#include "localisation/ui/uifont.h"
#include "sitetools/shapegrid.h"
#include "sitetools/ui/framemouseinputshape.h"

#include <QLineEdit>
#include <QStyledItemDelegate>

namespace Cad::SettingView {

namespace {
namespace gridshape_detail {

// The grid's cell editor: signed length keys only, and each commit passed on
// with the text the cell held before.
class TShapeCellDelegate : public QStyledItemDelegate {
public:
    TShapeCellDelegate(TStringGrid* grid, TGridShape* shape)
        : QStyledItemDelegate(grid), grid_(grid), shape_(shape) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The units are asked at each key press, not once when the editor opens, so the filter
            // follows the converter's current setting.
            FilterEditKeys(line, [](char key) {
                const auto& units = GlobalUnitConverter();
                return units.IsMetric() ? units.IsSignedNumberKey(key)
                                        : units.IsSignedLengthKey(key);
            });
        }
        return editor;
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        // Read before the base class writes the new text, because normalising may have to put this
        // text back.
        const std::string before = grid_->Cells(index.column(), index.row());
        QStyledItemDelegate::setModelData(editor, model, index);
        shape_->CellCommitted(index.column(), index.row(), before);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = grid_->CellAlignment(index.column(), index.row());
    }

private:
    TStringGrid* grid_;
    TGridShape* shape_;
};

// Item views parent their cell editors to the viewport. A closed editor can linger there hidden
// until the event loop deletes it, so only a visible one counts as open.
QLineEdit* OpenCellEditor(TStringGrid* grid) {
    for (QLineEdit* editor : grid->viewport()->findChildren<QLineEdit*>()) {
        if (editor->isVisible()) {
            return editor;
        }
    }
    return nullptr;
}

} // namespace gridshape_detail
} // namespace

using namespace gridshape_detail;

TGridShape::TGridShape(TStringGrid* grid, int rows)
    : grid_(grid), cells_(std::make_unique<TTableCells>(grid)) {
    ApplyUiFont(grid_);
    grid_->SetColCount(3);
    // Row 0 holds the headers, so 20 points need 21 grid rows and lie in rows 1 to 20.
    grid_->SetRowCount(rows + 1);
    grid_->SetFixedCols(1);
    grid_->SetFixedRows(1);
    SetupShapeGrid(*cells_);
    grid_->setItemDelegate(new TShapeCellDelegate(grid_, this));
    grid_->OnGetCellAlignment = [](int col, int row) -> Qt::Alignment {
        return (row == 0 || col == 0 ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignVCenter;
    };
    grid_->OnKeyDown = [this](int key, Qt::KeyboardModifiers modifiers) {
        if (key == Qt::Key_V && (modifiers & Qt::ControlModifier) && CurrentIsDataCell()) {
            Paste();
        }
    };
    // The connection's context is the grid, not this object, so it does not end by itself when
    // this object goes; the destructor has to cut it.
    QObject::connect(grid_, &QTableWidget::currentCellChanged, grid_,
                     [this](int, int, int, int) { Notify(); });
}

TGridShape::~TGridShape() {
    // Both this hook and the connection below hold a raw pointer to this object and must not fire
    // after it is gone.
    grid_->OnKeyDown = nullptr;
    grid_->OnGetCellAlignment = nullptr;
    QObject::disconnect(grid_, &QTableWidget::currentCellChanged, grid_, nullptr);
    // The grid keeps a plain delegate once this object is gone.
    QAbstractItemDelegate* delegate = grid_->itemDelegate();
    // The view does not own its delegate, so the old one is deleted by hand, and only after the
    // replacement is in place.
    grid_->setItemDelegate(new QStyledItemDelegate(grid_));
    delete delegate;
}

void TGridShape::SetUnitHeaders() {
    SetShapeGridHeaders(*cells_);
}

int TGridShape::SetPoints(const std::vector<TPoint2>& points) {
    const int cut = ShowShapePoints(*cells_, points);
    Notify();
    return cut;
}

TCheckResult TGridShape::Check() const {
    return CheckShapeGrid(*cells_);
}

void TGridShape::Notify() {
    if (observer_) {
        observer_->GridChanged(*grid_);
    }
}

void TGridShape::CellCommitted(int col, int row, const std::string& before) {
    NormaliseShapeCellAt(*cells_, col, row, before);
    Notify();
}

bool TGridShape::CurrentIsDataCell() const {
    return grid_->Col() >= 1 && grid_->Row() >= 1;
}

// An action returns false when it left the cells alone; normalising and the notification are then
// skipped, but an editor that was open still comes back.
template <class TAction> void TGridShape::RunFramed(TAction action) {
    if (!CurrentIsDataCell()) {
        return;
    }
    // An open cell editor commits first (and is normalised on the way).
    QLineEdit* editor = OpenCellEditor(grid_);
    if (editor) {
        // Called by name because commitData and closeEditor are protected slots of the view. The
        // commit runs through the delegate into CellCommitted, so the observer hears of the typed
        // text before it hears of the action.
        QMetaObject::invokeMethod(grid_, "commitData", Q_ARG(QWidget*, editor));
        QMetaObject::invokeMethod(
            grid_, "closeEditor", Q_ARG(QWidget*, editor),
            Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    }
    // Taken after the commit, so the action is normalised against the text just typed and not
    // against what stood there before.
    const TGridValues before(*cells_);
    if (action()) {
        NormaliseShapeGrid(*cells_, before);
        Notify();
    }
    if (editor) {
        grid_->editItem(grid_->currentItem());
    }
}

void TGridShape::Paste() {
    RunFramed([this] {
        PasteGridFromClipboard(grid_);
        return true;
    });
}

void TGridShape::InsertRow() {
    RunFramed([this] {
        // The question comes up only when the insertion would push text out of the table. An
        // answer other than Yes cancels it with the cells unchanged.
        if (ShapeInsertDropsText(*cells_) &&
            Message::TConfirmDialog().Show(UnescapeNewlines(Translation::Texts().Message.Check)) !=
                Message::mrYes) {
            return false;
        }
        InsertShapeRow(*cells_, grid_->Row());
        return true;
    });
}

void TGridShape::DeleteRow() {
    RunFramed([this] {
        DeleteGridRow(grid_, grid_->Row());
        return true;
    });
}

} // namespace Cad::SettingView
