// The series/parallel dialogs, offscreen.
#include "electrical/ui/stringdetailfrm.h"
#include "electrical/ui/stringgridfrm.h"

#include "core/ui/stringgrid.h"
#include "platform/locale.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabBar>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace electrical_ui_stringgrid_ui_test_file {

namespace {

// Switches the locale for one scope. The old code is kept in an own string before the switch and
// put back by the destructor, also when a failed ASSERT leaves the test early.
class Locale {
public:
    explicit Locale(const char* code) : saved_(Platform::ActiveLocale()) {
        Platform::SetActiveLocale(code);
    }
    ~Locale() { Platform::SetActiveLocale(saved_); }

private:
    std::string saved_;
};

void GrabTo(QWidget& w, const char* name) {
    if (const char* dir = std::getenv("VSM_GRAB_DIR")) {
        w.grab().save(QString::fromUtf8(dir) + "/" + name + ".png");
    }
}

// Pending layout and paint events are handled here, so sizes and scroll bars are settled before a
// test reads them.
void Shown(QWidget& w) {
    w.show();
    QApplication::processEvents();
}

// Commits a cell as the user does: text in the cell, then another cell.
void Enter(TStringCountGridDialog& d, int col, int row, const std::string& text) {
    // setCurrentCell takes row then column, SetCells column then row. The last call goes to row 2
    // from row 1 and to row 1 from any other, so the current cell always changes and the entry is
    // committed; the grid needs two data rows for that.
    d.StringGrid1->setCurrentCell(row, col);
    d.StringGrid1->SetCells(col, row, text);
    d.StringGrid1->setCurrentCell(row == 1 ? 2 : 1, col);
}

} // namespace

// One string on each of four inverters, at most 10 modules per string. Of the pasted values only 5
// is usable: "abc" is no number, -3 is negative and 12 exceeds the maximum. The bad ones become 0
// instead of keeping the former 1.
TEST(StringCountDialogs, PasteChecksEveryCellWithZero) {
    TStringCounts table(4, std::vector<int>{1});
    TIV_string_kosei_frm d(nullptr, 1, 10, 4, 0, table);
    Shown(d);
    d.StringGrid1->setCurrentCell(1, 1);
    QApplication::clipboard()->setText("5,abc,-3,12");
    d.PasteItemClick();
    for (int c = 1; c <= 4; ++c) {
        EXPECT_EQ(d.StringGrid1->Cells(c, 1), c == 1 ? "5" : "0") << c;
    }
    // The outer list runs over inverters, so grid column c belongs to list c - 1 and the pasted
    // row ends up spread over four lists.
    EXPECT_EQ(d.Table().Counts(), (TStringCounts{{5}, {0}, {0}, {0}}));
    EXPECT_EQ(d.StringGrid2->Cells(1, 2), "5");
    EXPECT_EQ(d.StringGrid2->Cells(2, 0), "0");
    // The total is 5 against a target of 4, so one too many.
    EXPECT_EQ(d.Caution_lbl->text(), "1 枚分超過しています");
    EXPECT_EQ(d.Mdl_count_edt->text(), "5");
}

TEST(StringCountDialogs, CautionAgainstTheTarget) {
    struct Case {
        int modules, dummies;
        const char* caution;
    };
    // The target is modules minus dummies, compared with the 20 in the table: 22 - 1 = 21 leaves
    // one short, 20 - 1 = 19 is one over.
    const Case cases[] = {
        {20, 0, ""}, {22, 1, "1 枚分不足しています"}, {20, 1, "1 枚分超過しています"}};
    for (const Case& c : cases) {
        TStringCounts table{{10, 10}};
        TIV_string_kosei_frm d(nullptr, 2, 10, c.modules, c.dummies, table);
        Shown(d);
        EXPECT_EQ(d.Caution_lbl->text().toStdString(), c.caution) << c.modules;
    }
}

TEST(StringCountDialogs, ClearingACellDiffersBetweenTheDialogs) {
    TStringCounts a{{7, 7}};
    TIV_string_kosei_frm wizard(nullptr, 2, 10, 14, 0, a);
    Shown(wizard);
    // Column 1, row 2 is Entry(0, 1): both grid indices start at 1 because of the headings.
    // Clearing counts as 0 in this dialog, while the detail dialog below restores the former 7.
    Enter(wizard, 1, 2, "");
    EXPECT_EQ(wizard.StringGrid1->Cells(1, 2), "0");
    EXPECT_EQ(wizard.Table().Entry(0, 1), 0);
    Enter(wizard, 1, 1, "11"); // above the maximum: back to 7
    EXPECT_EQ(wizard.StringGrid1->Cells(1, 1), "7");

    TStringCounts b{{7, 7}};
    TFormStringDetail detail(nullptr, 2, 10, 14, 0, b, {}, nullptr);
    Shown(detail);
    Enter(detail, 1, 2, "");
    EXPECT_EQ(detail.StringGrid1->Cells(1, 2), "7");
    EXPECT_EQ(detail.Table().Entry(0, 1), 7);
    // An accepted text is rewritten as a plain number, so the leading zero disappears from the
    // cell.
    Enter(detail, 1, 2, "08");
    EXPECT_EQ(detail.StringGrid1->Cells(1, 2), "8");
    EXPECT_EQ(detail.Table().Entry(0, 1), 8);
}

TEST(StringCountDialogs, LiveTotalsWhileTyping) {
    TStringCounts table{{7, 7}};
    TIV_string_kosei_frm d(nullptr, 2, 10, 14, 0, table);
    Shown(d);
    // Totals follow the raw text before any range check: 25 is above the maximum of 10 but still
    // gives 25 + 7 = 32. A text that is no number, such as "2x", leaves the last total standing.
    d.StringGrid1SetEditText(1, 1, "25");
    EXPECT_EQ(d.StringGrid2->Cells(1, 2), "32");
    EXPECT_EQ(d.Table().Entry(0, 0), 7); // the entry itself is unchanged
    d.StringGrid1SetEditText(1, 1, "2x");
    EXPECT_EQ(d.StringGrid2->Cells(1, 2), "32");
}

TEST(StringCountDialogs, OkReplacesTheTableCancelDoesNot) {
    TStringCounts table{{1, 2}, {3, 4}};
    {
        TIV_string_kosei_frm d(nullptr, 2, 5, 10, 0, table);
        Shown(d);
        // Reset fills each string with the maximum of 5, but only in the dialog's working table;
        // the caller's table changes on OK alone.
        d.Reset_btnClick();
        EXPECT_EQ(d.StringGrid1->Cells(2, 2), "5");
        d.reject();
    }
    EXPECT_EQ(table, (TStringCounts{{1, 2}, {3, 4}}));
    TFormStringDetail d(nullptr, 2, 5, 10, 0, table, {"A"}, nullptr);
    Shown(d);
    d.Reset_btnClick();
    d.OK_btnClick();
    EXPECT_EQ(table, (TStringCounts{{5, 5}, {5, 5}}));
}

TEST(StringCountDialogs, ManyInvertersAndStringsScroll) {
    // Pins the edition, because the dialog's width depends on it and the column count below
    // depends on the width.
    Locale japanese("JPN");
    TStringCounts table(25, std::vector<int>(30, 4));
    TIV_string_kosei_frm d(nullptr, 30, 10, 3000, 0, table);
    Shown(d);
    const int colWidth = d.StringGrid1->columnWidth(1);
    const int rowHeight = d.StringGrid1->rowHeight(1);
    // Integer division counts whole columns only, after the heading column is taken off; the rows
    // below do the same with the heading row. With 20 visible, 25 inverters and 30 strings both
    // need scrolling.
    const int visibleCols =
        (d.StringGrid1->viewport()->width() - d.StringGrid1->columnWidth(0)) / colWidth;
    const int visibleRows = (d.StringGrid1->viewport()->height() - rowHeight) / rowHeight;
    EXPECT_EQ(visibleCols, 20);
    EXPECT_EQ(visibleRows, 20);
    EXPECT_TRUE(d.StringGrid1->verticalScrollBar()->isVisible());
    EXPECT_TRUE(d.StringGrid2->horizontalScrollBar()->isVisible());
    // Moving the totals grid must carry the entry grid along, or totals would stand under the
    // wrong inverters.
    d.StringGrid2->horizontalScrollBar()->setValue(3);
    EXPECT_EQ(d.StringGrid1->horizontalScrollBar()->value(), 3);
    GrabTo(d, "stringkosei_many");
}

TEST(StringCountDialogs, WiderOutsideTheJapaneseEdition) {
    TStringCounts table{{4, 4}};
    int widths[2] = {};
    const char* codes[2] = {"JPN", "USA"};
    for (int i = 0; i < 2; ++i) {
        // Declared before the dialog, so the dialog is built and destroyed while this locale is
        // active.
        Locale locale(codes[i]);
        TIV_string_kosei_frm d(nullptr, 2, 10, 8, 0, table);
        widths[i] = d.width();
    }
    EXPECT_EQ(widths[1], widths[0] + 50);
}

TEST(StringDetailForm, TabsModelsAndDiagram) {
    TStringCounts table{{3, 0}, {4, 4}, {1, 1}};
    // Three inverters but two model names, one of them empty: an empty and an absent name must
    // both show as "---".
    TFormStringDetail d(nullptr, 2, 4, 10, 0, table, {"PCS-A", ""}, nullptr);
    Shown(d);
    EXPECT_EQ(d.TabControl->count(), 3);
    EXPECT_EQ(d.TabControl->tabText(2), "PCS3");
    EXPECT_EQ(d.LabelPcsModel->text(), "PCS-A");
    d.TabControl->setCurrentIndex(1);
    EXPECT_EQ(d.LabelPcsModel->text(), "---");
    d.TabControl->setCurrentIndex(2);
    EXPECT_EQ(d.LabelPcsModel->text(), "---");
    d.TabControl->setCurrentIndex(0);
    EXPECT_EQ(d.LabelModuleCount->text(), "10");
    EXPECT_EQ(d.LabelSumModule->text(), "13");
    // Two strings of 20 pixels plus margins of 50 make 90. The wide case below follows the same
    // sum: 40 * 20 + 50 = 850.
    EXPECT_EQ(d.PaintBox->width(), 2 * 20 + 20 + 30);
    EXPECT_EQ(d.StringGrid1->Cells(0, 0), "ストリングNo.");
    GrabTo(d, "stringdetail");

    TStringCounts many(12, std::vector<int>(40, 2));
    TFormStringDetail wide(nullptr, 40, 4, 960, 0, many, {}, nullptr);
    Shown(wide);
    EXPECT_EQ(wide.PaintBox->width(), 850);
    EXPECT_TRUE(wide.StringGrid2->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(wide.StringGrid1->verticalScrollBar()->isVisible());
}

}  // namespace electrical_ui_stringgrid_ui_test_file
