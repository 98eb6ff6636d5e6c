/*
 * Measures texts and adapts the geometry of grids, labels, buttons and edits that are placed by
 * position rather than by a layout. The grid functions build on each other: fixed rows go through
 * FitGridRow to FitGridCell, where FittedExtent applies the limits, and FitGridClientSize then
 * sums up the resulting column widths and row heights, so it belongs after them.
 * FitControlsToTexts goes through a whole form and only enlarges, keeping the edge or centre to
 * which a text is aligned. The remaining functions measure or move single controls, with right
 * edges counted as x plus width.
 */
#include "localisation/ui/layouthelpers.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableWidget>

#include <algorithm>

namespace {

// The rule shared by widths and heights: grow to the text up to the maximum,
// shrink to the text down to the minimum; a limit of 0 or less is off.
int FittedExtent(int current, int text, int minimum, int maximum) {
    // With a current extent of 50 and a text of 80, a maximum of 70 gives 70 and a maximum of 0
    // leaves 50. With 100 and a text of 30, a minimum of 40 gives 40 and a minimum of 0 leaves
    // 100. An extent equal to its text takes the second path.
    if (current < text) {
        return maximum > 0 ? std::min(text, maximum) : current;
    }
    return minimum > 0 ? std::max(text, minimum) : current;
}

} // namespace

void FitGridCell(QTableWidget* grid, int col, int row, int minWidth, int maxWidth, int minHeight,
                 int maxHeight, const QString& extra) {
    // Indexes outside the grid are ignored, which lets callers pass rows without checking them.
    if (!grid || col < 0 || row < 0 || col >= grid->columnCount() || row >= grid->rowCount()) {
        return;
    }
    const QTableWidgetItem* item = grid->item(row, col);
    // The extra text is only measured, as padding in the cell's font; the cell's own text does not
    // change. A cell without an item is measured by the extra text alone.
    const QString text = (item ? item->text() : QString()) + extra;
    const QFontMetrics metrics(item ? item->font() : grid->font());
    const int textWidth = metrics.horizontalAdvance(text);
    const int textHeight = metrics.height();
    const int width = FittedExtent(grid->columnWidth(col), textWidth, minWidth, maxWidth);
    // Setting the size only when it differs avoids needless resize signals from the header.
    if (width != grid->columnWidth(col)) {
        grid->setColumnWidth(col, width);
    }
    const int height = FittedExtent(grid->rowHeight(row), textHeight, minHeight, maxHeight);
    if (height != grid->rowHeight(row)) {
        grid->setRowHeight(row, height);
    }
}

void FitGridRow(QTableWidget* grid, int row, int minWidth, int maxWidth, int minHeight,
                int maxHeight, const QString& extra) {
    if (!grid) {
        return;
    }
    for (int c = 0; c < grid->columnCount(); ++c) {
        FitGridCell(grid, c, row, minWidth, maxWidth, minHeight, maxHeight, extra);
    }
}

void FitGridFixedRows(QTableWidget* grid, int minWidth, int maxWidth, int minHeight, int maxHeight,
                      const QString& extra) {
    if (!grid) {
        return;
    }
    // A missing property converts to 0 and nothing is fitted. A value above the row count does no
    // harm, because FitGridCell drops those rows.
    const int fixedRows = grid->property("FixedRows").toInt();
    for (int r = 0; r < fixedRows; ++r) {
        FitGridRow(grid, r, minWidth, maxWidth, minHeight, maxHeight, extra);
    }
}

// A column's width in a table widget includes its grid line.
void FitGridClientSize(QTableWidget* grid, int cols, int rows) {
    if (!grid) {
        return;
    }
    const int frame = 2 * grid->frameWidth();
    // A count of 0 or less leaves that dimension as it is. Three columns of 50 with a frame width
    // of 1 and a hidden vertical header give 2 + 150 = 152.
    if (cols > 0) {
        int width = frame;
        // isHidden reports an explicit hide, whereas isVisible would be false for every header
        // until the form is shown. The size hint is used for the same reason: the header may not
        // have its final size yet.
        if (!grid->verticalHeader()->isHidden()) {
            width += grid->verticalHeader()->sizeHint().width();
        }
        for (int c = 0; c < std::min(cols, grid->columnCount()); ++c) {
            width += grid->columnWidth(c);
        }
        // A scroll bar that is always shown takes its room beside the columns.
        if (grid->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn) {
            width += grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
        }
        grid->resize(width, grid->height());
    }
    if (rows > 0) {
        int height = frame;
        if (!grid->horizontalHeader()->isHidden()) {
            height += grid->horizontalHeader()->sizeHint().height();
        }
        for (int r = 0; r < std::min(rows, grid->rowCount()); ++r) {
            height += grid->rowHeight(r);
        }
        // The horizontal bar lies below the rows, so it adds to the height, as the vertical one
        // adds to the width.
        if (grid->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn) {
            height += grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
        }
        grid->resize(grid->width(), height);
    }
}

void CopyButtonControl(QAbstractButton* destination, const QAbstractButton* source) {
    if (!destination || !source) {
        return;
    }
    destination->setGeometry(source->geometry());
    destination->setText(source->text());
    destination->setEnabled(source->isEnabled());
    // Must precede setChecked, which has no effect on a button that is not checkable.
    destination->setCheckable(source->isCheckable());
    destination->setChecked(source->isChecked());
}

namespace {

// The width the label's text needs: its longest line, its frame and margins.
int LabelTextWidth(const QLabel* label) {
    QString text = label->text();
    // Markup can't be measured line by line as plain characters, so Qt's own size hint serves for
    // rich text.
    if (label->textFormat() == Qt::RichText ||
        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        return label->sizeHint().width();
    }
    // The doubled ampersand is parked as character 1 while the single mnemonic marks are removed,
    // then restored as one: "Save && &Exit" is measured as "Save & Exit". Removing the marks first
    // would lose the visible ampersand as well.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove('&');
    text.replace(QChar(1), QChar('&'));
    int widest = 0;
    for (const QString& line : text.split('\n')) {
        widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
    }
    // The indent is negative when unset and then counts as 0. A text of 60 with frame 1, margin 2
    // and no indent needs 66.
    return widest + 2 * (label->frameWidth() + label->margin() + std::max(0, label->indent()));
}

// The height the label's text needs: its lines in the label's width when it
// wraps them, else its lines, with the frame and margins.
int LabelTextHeight(const QLabel* label) {
    // The result depends on the label's present width, so that width must be final before this is
    // called.
    if (label->wordWrap()) {
        return label->heightForWidth(label->width());
    }
    QString text = label->text();
    if (label->textFormat() == Qt::RichText ||
        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        return label->sizeHint().height();
    }
    const QFontMetrics metrics = label->fontMetrics();
    const int lines = static_cast<int>(text.count('\n')) + 1;
    // Line spacing counts between lines only: with a height of 16 and a spacing of 18, three lines
    // take 16 + 36 = 52 before frame and margins.
    return metrics.height() + (lines - 1) * metrics.lineSpacing() +
           2 * (label->frameWidth() + label->margin() + std::max(0, label->indent()));
}

// A label lower than its text grows to it, keeping the edge or the centre its
// text is aligned to.
void FitLabelHeight(QLabel* label) {
    const QRect g = label->geometry();
    const int needs = LabelTextHeight(label);
    if (needs <= g.height()) {
        return;
    }
    const int more = needs - g.height();
    const Qt::Alignment alignment = label->alignment();
    // A label at y 40 and 13 high that needs 17 grows by 4: bottom-aligned it moves to 36, centred
    // to 38, top-aligned it stays at 40. The result is kept from going above the parent's top
    // edge.
    const int top = (alignment & Qt::AlignBottom)    ? g.y() - more
                    : (alignment & Qt::AlignVCenter) ? g.y() - more / 2
                                                     : g.y();
    label->setGeometry(g.x(), std::max(0, top), g.width(), needs);
}

// A layout sets the geometry of its widgets itself and would undo a size set by hand, so
// FitControlsToTexts skips them.
bool InLayout(const QWidget* w) {
    const QWidget* parent = w->parentWidget();
    return parent && parent->layout() && parent->layout()->indexOf(const_cast<QWidget*>(w)) >= 0;
}

} // namespace

void FitControlsToTexts(QWidget* root) {
    if (!root) {
        return;
    }
    // The search is recursive. Skipping a child window leaves out only the window itself; the
    // controls inside it are in the same list and are still fitted.
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (w->isWindow() || InLayout(w)) {
            continue;
        }
        int needs = 0;
        Qt::Alignment alignment = Qt::AlignLeft;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->text().isEmpty()) {
                continue;
            }
            // A wrapping label keeps its width and takes its longer text in height, so it never
            // reaches the widening below.
            if (label->wordWrap()) {
                FitLabelHeight(label);
                continue;
            }
            needs = LabelTextWidth(label);
            alignment = label->alignment();
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            if (static_cast<QAbstractButton*>(w)->text().isEmpty()) {
                continue;
            }
            // The size hint includes the indicator and its spacing, which the text width alone
            // would miss. The alignment stays left, so these boxes grow to the right.
            needs = w->sizeHint().width();
        } else {
            continue;
        }
        const QRect g = w->geometry();
        if (needs > g.width()) {
            const int more = needs - g.width();
            // A right-aligned label at x 100 and 50 wide that needs 70 moves to 80, so its right
            // edge stays at 150; a centred one moves to 90. Near the parent's left edge the
            // position stops at 0 and the rest of the growth goes to the right.
            const int left = (alignment & Qt::AlignRight)     ? g.x() - more
                             : (alignment & Qt::AlignHCenter) ? g.x() - more / 2
                                                              : g.x();
            w->setGeometry(std::max(0, left), g.y(), needs, g.height());
        }
        if (auto* label = qobject_cast<QLabel*>(w)) {
            // Comes after the widening because it reads the geometry afresh and sets it with the
            // new position and width.
            FitLabelHeight(label);
        }
    }
}

// Expects non-null widgets in order from left to right. It only pushes to the right, and since the
// previous widget is measured after its own move, one push carries on along the row.
void FlowRow(std::initializer_list<QWidget*> row, int gap) {
    const QWidget* previous = nullptr;
    for (QWidget* w : row) {
        if (previous) {
            // QRect::right() is x + width - 1, hence the 1. After a widget at 10 that is 50 wide,
            // a gap of 8 puts the next one at 68 or beyond: one at 60 moves, one at 90 stays.
            w->move(std::max(w->x(), previous->geometry().right() + 1 + gap), w->y());
        }
        previous = w;
    }
}

// Gives the first free x to the right of the direct children, or 0 if none count. Hidden children
// count too, since visibility is not asked.
int ChildrenRight(const QWidget* parent, std::initializer_list<const QWidget*> except) {
    int right = 0;
    for (const QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->isWindow() || std::find(except.begin(), except.end(), w) != except.end()) {
            continue;
        }
        right = std::max(right, w->geometry().right() + 1);
    }
    return right;
}

int ButtonTextWidth(const QAbstractButton* button) {
    QString text = button->text();
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove('&');
    text.replace(QChar(1), QChar('&'));
    // A text of 40 with an icon 16 wide gives 40 + 12 + 20 = 72, and 52 without the icon.
    return button->fontMetrics().horizontalAdvance(text) + 12 +
           (button->icon().isNull() ? 0 : button->iconSize().width() + 4);
}

void WidenButtonToText(QAbstractButton* button, bool keepRight) {
    const QRect g = button->geometry();
    const int needs = ButtonTextWidth(button);
    if (needs <= g.width()) {
        return;
    }
    // With keepRight, a button at x 100 and 60 wide that needs 80 moves to 80 and still ends at
    // 160. The left edge stops at 0, and in that case the right edge moves after all.
    button->setGeometry(keepRight ? std::max(0, g.right() + 1 - needs) : g.x(), g.y(), needs,
                        g.height());
}

// Returns the width the whole edit needs to show the given text, which need not be the text it
// holds.
int EditTextWidth(const QLineEdit* edit, const QString& text) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    // Set before the style is asked for the contents rectangle, so that a frameless edit is not
    // charged for a frame.
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    const QMargins margins = edit->textMargins();
    const QRect room = edit->style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                           .marginsRemoved(margins);
    // The edit keeps two pixels clear each side of its text, and room for
    // the caret after its last character.
    return edit->fontMetrics().horizontalAdvance(text) + 4 + 1 + (edit->width() - room.width());
}
