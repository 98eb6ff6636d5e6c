// The booster settings dialog as the user meets it.
#include "electrical/ui/boosterform.h"

#include "core/ui/stringgrid.h"
#include "core/ui/tests/widgetdriver.h"
#include "document/kage.h"
#include "electrical/tests/wiringtestutil.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTabBar>

#include <gtest/gtest.h>

#include <cstdlib>

namespace electrical_ui_boosterform_test_file {

namespace {

// The widget is rendered on every run, so a paint failure that yields no image is noticed even
// when no folder is set. The picture is saved only if the environment variable names a folder.
void Grab(QWidget& w, const char* name) {
    const QImage image = w.grab().toImage();
    EXPECT_FALSE(image.isNull());
    if (const char* folder = std::getenv("VSM_UI_GRAB_DIR")) {
        image.save(QDir(folder).filePath(name));
    }
}

// Makes one inverter record per input type, with models numbered from 1: Records({0, 1, 0}) gives
// PCS-1, PCS-2 and PCS-3, the second one with input type 1.
std::vector<Tinv> Records(std::vector<int> inputTypes) {
    std::vector<Tinv> r(inputTypes.size());
    for (std::size_t i = 0; i < r.size(); ++i) {
        r[i].InputType = inputTypes[i];
        r[i].Model = "PCS-" + std::to_string(i + 1);
    }
    return r;
}

// Three inverters of 8 strings by 12 modules; the first two strings of
// inverter 0 wired from two arrays.
struct TFixture {
    std::vector<Tpanel> arrays{wiring_test::MakeArray(12, 1, "South"),
                               wiring_test::MakeArray(6, 1, "West")};
    TwiringControl wiring;
    std::vector<std::vector<int>> lengths, wired;
    TFixture() {
        // The size comes first, then the arrays are loaded, then they are wired. The wired counts
        // below are written by hand to match: the 12 South modules fill the first string, and the
        // 6 West modules half of the second.
        wiring.SetSize(3, 12, 8);
        wiring.LoadFromPanels(arrays.data(), static_cast<int>(arrays.size()));
        wiring.AutoWireAll();
        lengths.assign(3, std::vector<int>(8, 12));
        wired.assign(3, std::vector<int>(8, 0));
        wired[0][0] = 12;
        wired[0][1] = 6;
    }
};

const std::string kBooster = "PCSごとにMPPT(昇圧器使用)";

} // namespace

// Covers the detailed form from its first display to OK: the texts per mode, the check cells that
// enable the combo box, the second tab and the lists written back.
TEST(TFormBooster, DetailedRowsAndOk) {
    TFixture f;
    std::vector<TMpptBooster> modes{PcsMppt, StringMppt, PcsMpptBooster};
    std::vector<double> values{0.95, 0.97, 0.97};
    TFormBooster form(nullptr, Records({0, 1, 0}), true, f.lengths, nullptr, f.wiring, &modes,
                      &values, 0.97, f.wired);
    TestDriver::Activate(&form);
    TStringGrid* grid = form.Grid();
    EXPECT_EQ(grid->Cells(0, 1), "PCS1");
    EXPECT_EQ(grid->Cells(TFormBooster::ColMppt, 1), "PCSごとにMPPT(昇圧器なし)");
    EXPECT_EQ(grid->Cells(TFormBooster::ColValue, 1), "---");
    EXPECT_EQ(grid->Cells(TFormBooster::ColMppt, 2), "ストリングごとにMPPT");
    EXPECT_EQ(grid->Cells(TFormBooster::ColInputType, 2), "マルチストリング方式");
    EXPECT_EQ(grid->Cells(TFormBooster::ColValue, 3), "0.970");
    EXPECT_EQ(grid->Cells(TFormBooster::ColModel, 1), "PCS-1");
    EXPECT_FALSE(form.ModeCombo()->isEnabled());
    EXPECT_EQ(form.PaintBox()->size(), QSize(210, 290));
    EXPECT_EQ(form.ArrayGrid()->Cells(0, 1), "South(South-model)");
    EXPECT_EQ(form.ArrayGrid()->Cells(0, 2), "West(West-model)");
    EXPECT_EQ(form.VoltageGrid()->Cells(1, 1), "12");
    // One header row and the 8 strings of the inverter.
    EXPECT_EQ(form.VoltageGrid()->RowCount(), 9);
    // Clicks on the check cells: the multi-string row takes no check.
    const auto click = [&](int row) {
        // The press goes to the pixel centre of the cell, so the grid's own hit testing takes
        // part. Qt's item() takes row before column, the reverse of Cells().
        const QPoint at = grid->visualItemRect(grid->item(row, TFormBooster::ColCheck)).center();
        TestDriver::Press(grid->viewport(), at, Qt::LeftButton, Qt::LeftButton);
        TestDriver::Release(grid->viewport(), at, Qt::LeftButton, Qt::NoButton);
    };
    // Grid rows count the header, so grid row 2 is table row 1, the multi-string inverter.
    click(2);
    EXPECT_FALSE(form.Table().Row(1).Checked);
    EXPECT_FALSE(form.ModeCombo()->isEnabled());
    click(1);
    EXPECT_TRUE(form.Table().Row(0).Checked);
    EXPECT_TRUE(form.ModeCombo()->isEnabled());
    click(1);
    EXPECT_FALSE(form.ModeCombo()->isEnabled());
    // Escape must leave the form open; the rest of the test still works with it.
    TestDriver::Key(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    form.SetHoverArrayRow(1);
    Grab(form, "booster.png");
    form.Tabs()->setCurrentIndex(1);
    EXPECT_EQ(form.ArrayGrid()->RowCount(), 1); // no strings wired there
    form.findChild<QPushButton*>("ButtonOk")->click();
    EXPECT_EQ(modes, (std::vector<TMpptBooster>{PcsMppt, StringMppt, PcsMpptBooster}));
    // The first inverter came in with 0.95 but has no booster, so OK writes the default of 0.97
    // passed to the form.
    EXPECT_EQ(values, (std::vector<double>{0.97, 0.97, 0.97}));
}

TEST(TFormBooster, ModeComboOnCheckedRows) {
    TFixture f;
    std::vector<TMpptBooster> modes{PcsMpptBooster, PcsMpptBooster, PcsMpptBooster};
    std::vector<double> values{0.5, 0.6, 0.7};
    TFormBooster form(nullptr, Records({0, 0, 0}), false, f.lengths, nullptr, f.wiring, &modes,
                      &values, 0.97, f.wired);
    TestDriver::Activate(&form);
    form.GridClick(TFormBooster::ColCheck, 1);
    form.GridClick(TFormBooster::ColCheck, 3);
    EXPECT_TRUE(form.ModeCombo()->isEnabled());
    QComboBox* combo = form.ModeCombo();
    // setCurrentIndex does not emit activated, which Qt reserves for a choice by the user. The
    // test sets the index and then emits the signal itself to act as that user.
    combo->setCurrentIndex(2);
    emit combo->activated(2);
    EXPECT_EQ(form.Grid()->Cells(TFormBooster::ColMppt, 1), "モジュールごとにMPPT");
    EXPECT_EQ(form.Grid()->Cells(TFormBooster::ColValue, 1), "---");
    EXPECT_EQ(form.Grid()->Cells(TFormBooster::ColValue, 3), "---");
    // Row 2 was not checked, so it keeps its mode and its factor while rows 1 and 3 change.
    EXPECT_EQ(form.Grid()->Cells(TFormBooster::ColValue, 2), "0.600");
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    // Returning to the booster mode brings the default factor, not the 0.5 the row started with.
    EXPECT_EQ(form.Grid()->Cells(TFormBooster::ColValue, 1), "0.970");
    Grab(form, "booster_modes.png");
    form.findChild<QPushButton*>("ButtonCancel")->click();
    EXPECT_EQ(values, (std::vector<double>{0.5, 0.6, 0.7})); // Cancel keeps the lists
}

// Checks which factors the value column accepts, both typed and pasted, and that OK hands back
// only the accepted ones.
TEST(TFormBooster, TypedAndPastedFactors) {
    TFixture f;
    std::vector<TMpptBooster> modes{PcsMpptBooster, PcsMpptBooster, PcsMppt};
    std::vector<double> values{0.95, 0.96, 0.97};
    TFormBooster form(nullptr, Records({0, 0, 0}), false, f.lengths, nullptr, f.wiring, &modes,
                      &values, 0.97, f.wired);
    TestDriver::Activate(&form);
    TStringGrid* grid = form.Grid();
    const int col = TFormBooster::ColValue;
    grid->setCurrentCell(1, col);
    grid->SetCells(col, 1, "1.2");
    // Moving to another cell commits the typed text. 1.2 is refused and the old 0.950 returns,
    // while 1 is accepted below and shown as 1.000, so the upper limit itself is allowed.
    grid->setCurrentCell(2, col);
    EXPECT_EQ(grid->Cells(col, 1), "0.950");
    grid->setCurrentCell(1, col);
    grid->SetCells(col, 1, "1");
    grid->setCurrentCell(2, col);
    EXPECT_EQ(grid->Cells(col, 1), "1.000");

    grid->setCurrentCell(1, col);
    // Each pasted line goes to the next row, starting at the current cell. The text abc leaves
    // 0.960 in place, the extra fields x and y do not reach the check cell, and 0.7 is dropped
    // because the third row has no booster and shows dashes.
    QApplication::clipboard()->setText("0.9\nabc,x,y\n0.7");
    form.Paste();
    EXPECT_EQ(grid->Cells(col, 1), "0.900");
    EXPECT_EQ(grid->Cells(col, 2), "0.960");
    EXPECT_EQ(grid->Cells(col, 3), "---");
    EXPECT_EQ(grid->Cells(TFormBooster::ColCheck, 2), "");
    form.findChild<QPushButton*>("ButtonOk")->click();
    EXPECT_EQ(values, (std::vector<double>{0.9, 0.96, 0.97}));
}

TEST(TFormBooster, VoltagesReadTheArrayOfEachPlace) {
    // The first array has no usable module and is left out of the wiring
    // model, so the model's first panel is the document's second array.
    std::vector<Tpanel> arrays{wiring_test::MakeArray(4, 1, "Unused"),
                               wiring_test::MakeArray(10, 1, "Roof")};
    arrays[0].Module.Valid = false;
    // A value unlike the other array's makes a mix-up visible: reading the document by the model's
    // panel index would give 10 * 99.0 = 990.00 instead of 10 * 37.4 = 374.00.
    arrays[0].Module.Voc = 99.0;
    arrays[1].Module.Voc = 37.4;
    Tkage doc;
    for (const Tpanel& a : arrays)
        doc.AddObject(&a);
    // This count and the one below establish the mismatch the test depends on: two arrays in the
    // document, one panel in the wiring model. If either fails, the test stops, since the later
    // checks would prove nothing.
    ASSERT_EQ(doc.GetPanelCount(), 2u);
    TwiringControl wiring;
    wiring.SetSize(2, 10, 1);
    wiring.LoadFromPanels(arrays.data(), static_cast<int>(arrays.size()));
    ASSERT_EQ(wiring.GetPanelCount(), 1);
    wiring.AutoWireAll();
    const std::vector<std::vector<int>> lengths{{10}, {10}}, wired{{10}, {0}};
    // Both lists start empty although there are two inverters, so the form is also built here
    // without stored modes or factors.
    std::vector<TMpptBooster> modes;
    std::vector<double> values;
    TFormBooster form(nullptr, Records({0, 0}), false, lengths, &doc, wiring, &modes, &values, 0.97,
                      wired);
    // The form was not activated before these checks, so the grids must already be filled by the
    // constructor.
    EXPECT_EQ(form.VoltageGrid()->Cells(1, 1), "10");
    EXPECT_EQ(form.VoltageGrid()->Cells(2, 1), "374.00");
    EXPECT_EQ(form.ArrayGrid()->Cells(0, 1), "Roof(Roof-model)");
    Grab(form, "booster_voltage.png");
}

}  // namespace electrical_ui_boosterform_test_file
