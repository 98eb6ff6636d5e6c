/*
 * Paints the cells of the load and price dialog's two grids through item delegates that leave the
 * stored texts untouched. The load grid's delegate asks the presenter on each paint whether the
 * second band is in use, so a repaint is enough to show a change; the sum grid's delegate goes by
 * the row alone. Of the two functions at the end, one only makes its delegate, while the other
 * also installs it.
 */
#include "economics/ui/ecofukadencells.h"

#include "core/numformat.h"
#include "core/ui/stringgrid.h"
#include "economics/loadprice.h"
#include "yield/ui/filteredcells.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace {
namespace ecofukadencells_detail {

using P = TLoadPricePresenter;

class TLoadCellDelegate : public TFilteredCellDelegate {
public:
    // The presenter is held by reference, so it must outlive the last paint.
    TLoadCellDelegate(TStringGrid* grid, const P& presenter)
        : TFilteredCellDelegate(grid, FilterDecimalKey), presenter_(presenter) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const int col = index.column();
        const int row = index.row();
        const QColor face = option.palette.color(QPalette::Button);
        // Only the month rows of column 2 are blanked: its header rows and its total are still
        // painted.
        if (col == 2 && row >= P::kFirstMonthRow && row < P::kTotalRow &&
            !presenter_.SecondBandInUse()) {
            painter->fillRect(option.rect, face);
            return;
        }
        if (row == P::kTotalRow && col >= 1) {
            painter->fillRect(option.rect, face);
            painter->setPen(option.palette.color(QPalette::ButtonText));
            painter->drawText(option.rect.adjusted(2, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter,
                              index.data().toString());
            // Drawn last, as the fill would cover the line.
            painter->setPen(Qt::black);
            painter->drawLine(option.rect.topLeft(), option.rect.topRight());
            return;
        }
        TFilteredCellDelegate::paint(painter, option, index);
    }

private:
    const P& presenter_;
};

class TSumCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        // The base paint fills its own copy of the option again, so this alignment holds only for
        // items without a TextAlignmentRole of their own. Rows 0 and 1 are the centred headers.
        opt.displayAlignment =
            Qt::AlignVCenter | (index.row() < 2 ? Qt::AlignHCenter : Qt::AlignRight);
        QStyledItemDelegate::paint(painter, opt, index);
        if (index.row() == P::kTotalRow) {
            painter->setPen(Qt::black);
            painter->drawLine(option.rect.topLeft(), option.rect.topRight());
        }
    }
};

} // namespace ecofukadencells_detail
} // namespace

TFilteredCellDelegate* MakeLoadCellDelegate(TStringGrid* grid,
                                            const TLoadPricePresenter& presenter) {
    return new ecofukadencells_detail::TLoadCellDelegate(grid, presenter);
}

QStyledItemDelegate* InstallSumCellDelegate(TStringGrid* grid) {
    // setItemDelegate takes no ownership; the grid deletes the delegate as its parent.
    auto* delegate = new ecofukadencells_detail::TSumCellDelegate(grid);
    grid->setItemDelegate(delegate);
    return delegate;
}
