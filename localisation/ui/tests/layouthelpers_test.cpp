// Grid fitting, button copies and the user-interface font.

#include "core/programstate.h"
#include "localisation/ui/layouthelpers.h"
#include "localisation/ui/uifont.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace localisation_ui_layouthelpers_test_file {

namespace {

// A grid of 3 x 2 cells, all 60 x 20, with one fixed row.
class GridFit : public ::testing::Test {
protected:
    GridFit() {
        grid.setColumnCount(3);
        grid.setRowCount(2);
        grid.setProperty("FixedRows", 1);
        grid.verticalHeader()->setMinimumSectionSize(1);
        grid.horizontalHeader()->setMinimumSectionSize(1);
        for (int c = 0; c < 3; ++c) {
            grid.setColumnWidth(c, 60);
        }
        for (int r = 0; r < 2; ++r) {
            grid.setRowHeight(r, 20);
        }
    }
    int TextWidth(const QString& text) const {
        return QFontMetrics(grid.font()).horizontalAdvance(text);
    }
    int TextHeight() const { return QFontMetrics(grid.font()).height(); }

    QTableWidget grid;
};

TEST_F(GridFit, WidthRules) {
    const QString wide = QString(40, QLatin1Char('W'));
    ASSERT_GT(TextWidth(wide), 120);
    grid.setItem(0, 0, new QTableWidgetItem(wide));
    FitGridCell(&grid, 0, 0, 0, -1, 0, 0);
    EXPECT_EQ(grid.columnWidth(0), 60); // no maximum: unchanged
    FitGridCell(&grid, 0, 0, 0, 50, 0, 0);
    EXPECT_EQ(grid.columnWidth(0), 50); // wider text, maximum 50
    FitGridCell(&grid, 0, 0, 0, 1000, 0, 0);
    EXPECT_EQ(grid.columnWidth(0), TextWidth(wide));

    grid.setItem(0, 1, new QTableWidgetItem("i"));
    FitGridCell(&grid, 1, 0, 0, 1000, 0, 0);
    EXPECT_EQ(grid.columnWidth(1), 60); // narrower text, no minimum
    FitGridCell(&grid, 1, 0, 30, 1000, 0, 0);
    EXPECT_EQ(grid.columnWidth(1), 30); // shrinks, never below the minimum
    FitGridCell(&grid, 1, 0, 1, 1000, 0, 0, "-extra-");
    EXPECT_EQ(grid.columnWidth(1), TextWidth("i-extra-"));
}

TEST_F(GridFit, HeightRulesAndCellsOutsideTheGrid) {
    grid.setItem(1, 0, new QTableWidgetItem("x"));
    ASSERT_LT(TextHeight(), 20);
    FitGridCell(&grid, 0, 1, 0, 0, 0, 100);
    EXPECT_EQ(grid.rowHeight(1), 20); // taller than the text, no minimum
    FitGridCell(&grid, 0, 1, 0, 0, 5, 0);
    EXPECT_EQ(grid.rowHeight(1), TextHeight()); // shrinks to the text
    grid.setRowHeight(1, 4);
    FitGridCell(&grid, 0, 1, 0, 0, 0, 0);
    EXPECT_EQ(grid.rowHeight(1), 4); // lower than the text, no maximum
    FitGridCell(&grid, 0, 1, 0, 0, 0, TextHeight() - 2);
    EXPECT_EQ(grid.rowHeight(1), TextHeight() - 2);
    for (auto [c, r] : {std::pair{-1, 0}, {3, 0}, {0, 2}, {0, -1}}) {
        FitGridCell(&grid, c, r, 1, 1, 1, 1);
    }
    EXPECT_EQ(grid.columnWidth(0), 60);
}

TEST_F(GridFit, FixedRowsAndClientSize) {
    grid.setItem(0, 2, new QTableWidgetItem(QString(30, QLatin1Char('M'))));
    grid.setItem(1, 2, new QTableWidgetItem(QString(60, QLatin1Char('M'))));
    FitGridFixedRows(&grid, 0, 1000, 0, 0);
    EXPECT_EQ(grid.columnWidth(2), TextWidth(QString(30, QLatin1Char('M')))); // row 1 is not fixed

    grid.verticalHeader()->hide();
    grid.horizontalHeader()->hide();
    grid.setColumnWidth(0, 50);
    grid.setColumnWidth(1, 70);
    FitGridClientSize(&grid, 2, 1);
    EXPECT_EQ(grid.width(), 120 + 2 * grid.frameWidth());
    EXPECT_EQ(grid.height(), 20 + 2 * grid.frameWidth());
    const QSize before = grid.size();
    FitGridClientSize(&grid, 0, 0); // both off
    EXPECT_EQ(grid.size(), before);
    FitGridClientSize(&grid, 10, 0); // as far as the grid has columns
    EXPECT_EQ(grid.width(), 50 + 70 + grid.columnWidth(2) + 2 * grid.frameWidth());
}

TEST(FitControlsToTexts, LabelsLowerThanTheirLinesGrowToThemByTheirAlignment) {
    QWidget form;
    form.resize(400, 300);
    QLabel centred(QStringLiteral("Scale"), &form);
    centred.setGeometry(10, 40, 80, 6); // vertically centred by default
    QLabel top(QStringLiteral("Two\nlines"), &form);
    top.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    top.setGeometry(10, 80, 80, 10);
    QLabel bottom(QStringLiteral("Unit"), &form);
    bottom.setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    bottom.setGeometry(10, 120, 80, 4);
    QLabel wrapped(QStringLiteral("A notice that takes several lines in a narrow box"), &form);
    wrapped.setWordWrap(true);
    wrapped.setGeometry(10, 160, 60, 10);
    QLabel tall(QStringLiteral("Room enough"), &form);
    tall.setGeometry(10, 200, 120, 40);
    const QFontMetrics metrics(form.font());
    const int line = metrics.height();

    const int lines = wrapped.heightForWidth(60);
    FitControlsToTexts(&form);

    EXPECT_EQ(centred.height(), line);
    EXPECT_EQ(centred.y(), 40 - (line - 6) / 2);
    EXPECT_EQ(top.height(), line + metrics.lineSpacing());
    EXPECT_EQ(top.y(), 80);
    EXPECT_EQ(bottom.height(), line);
    EXPECT_EQ(bottom.geometry().bottom(), 123);
    // A wrapped label (vertically centred by default) grows to the lines its
    // text wraps to in its width, about its middle.
    EXPECT_GE(lines, 3 * line);
    EXPECT_EQ(wrapped.geometry(), QRect(10, 165 - lines / 2, 60, lines));
    // A label with room to spare keeps its place and size.
    EXPECT_EQ(tall.geometry(), QRect(10, 200, 120, 40));
}

// An edit whose caret tells whether it scrolled its text.
class TProbeEdit : public QLineEdit {
public:
    using QLineEdit::cursorRect;
};

// Where the caret stands at the end of the text in a fresh edit of the width.
int CaretAtEnd(const QString& text, int width) {
    TProbeEdit edit;
    edit.setText(text);
    edit.resize(width, 22);
    edit.setCursorPosition(static_cast<int>(text.size()));
    edit.grab(); // the edit scrolls its text as it paints
    return edit.cursorRect().center().x();
}

// Whole: the edit need not scroll its text to show the caret after it.
TEST(EditTextWidth, TheEditShowsTheTextWholeAtThatWidthAndNotBelow) {
    QLineEdit edit;
    edit.resize(40, 22);
    const QString text = QStringLiteral("https://www.example.com/a/rather/long/address/");
    const int width = EditTextWidth(&edit, text);
    const int unscrolled = CaretAtEnd(text, 900);
    EXPECT_EQ(CaretAtEnd(text, width), unscrolled);
    EXPECT_NE(CaretAtEnd(text, width - 1), unscrolled);
    // The width does not depend on the edit's own.
    edit.resize(300, 22);
    EXPECT_EQ(EditTextWidth(&edit, text), width);
}

TEST(CopyButtonControl, CopiesPlacementTextAndState) {
    QCheckBox source("January");
    source.setGeometry(10, 20, 80, 18);
    source.setChecked(true);
    source.setEnabled(false);
    QCheckBox copy;
    CopyButtonControl(&copy, &source);
    EXPECT_EQ(copy.geometry(), QRect(10, 20, 80, 18));
    EXPECT_EQ(copy.text(), "January");
    EXPECT_TRUE(copy.isChecked());
    EXPECT_FALSE(copy.isEnabled());
}

TEST(UiFont, LocaleFacesAndTheirLinuxSubstitutes) {
    SetUiFontForLocale("JPN");
    QLabel label;
    ApplyUiFont(&label);
    EXPECT_EQ(label.font().families().value(0), "IPAPGothic");
    EXPECT_TRUE(label.font().families().contains("ＭＳ Ｐゴシック"));
    EXPECT_EQ(label.font().pixelSize(), 12);
    // The set-up script installs the IPA fonts.
    EXPECT_EQ(QFontInfo(label.font()).family(), "IPAPGothic");

    SetUiFontForLocale("USA");
    ApplyUiFont(&label);
    EXPECT_EQ(label.font().families().value(0), "Liberation Sans");
    EXPECT_TRUE(label.font().families().contains("DejaVu Sans"));
    EXPECT_EQ(label.font().pixelSize(), 12);

    // Faces without a substitute are tried as they are.
    EXPECT_EQ(UiFontFamilies("Courier New").value(0), "Courier New");
    ResetProgramState();
}

} // namespace

}  // namespace localisation_ui_layouthelpers_test_file
