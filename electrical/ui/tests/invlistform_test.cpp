// The inverter detail list as the user meets it.
#include "electrical/ui/invlistform.h"

#include "core/ui/stringgrid.h"
#include "core/ui/tests/widgetdriver.h"
#include "electrical/ui/invform.h"

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QScrollArea>

#include <gtest/gtest.h>

#include <cstdlib>

namespace electrical_ui_invlistform_test_file {

namespace {

void Grab(QWidget& w, const char* name) {
    const QImage image = w.grab().toImage();
    EXPECT_FALSE(image.isNull());
    if (const char* folder = std::getenv("VSM_UI_GRAB_DIR")) {
        image.save(QDir(folder).filePath(name));
    }
}

// Each record differs in model and power, M1 with 4.0, M2 with 5.0 and so on, so a copied record
// can be traced to its source.
std::vector<Tinv> Records(int n) {
    std::vector<Tinv> r(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        r[static_cast<std::size_t>(i)].Maker = "Maker";
        r[static_cast<std::size_t>(i)].Model = "M" + std::to_string(i + 1);
        r[static_cast<std::size_t>(i)].NominalAcPower = 4.0 + i;
    }
    return r;
}

// Folders that are not meant to exist, so the tests work on the given records alone and load no
// inverter table.
TEquipmentFolders NoTables() {
    return {"/nonexistent-user", "/nonexistent-program"};
}

} // namespace

TEST(InverterDetailList, SizesByInverterCount) {
    auto two = Records(2), five = Records(5), twelve = Records(12);
    TIV_inv_Kousei_frm a(nullptr, &two, false, NoTables());
    TIV_inv_Kousei_frm b(nullptr, &five, false, NoTables());
    TIV_inv_Kousei_frm c(nullptr, &twelve, false, NoTables());
    // A grid column takes its width plus one pixel for the line beside it.
    const int pitch = TIV_inv_Kousei_frm::kColumnWidth + 1;
    EXPECT_EQ(b.width() - a.width(), 3 * pitch);
    // The window stops growing at eight columns: from 2 to 12 inverters it gains only 6 pitches,
    // and the grid scrolls instead.
    EXPECT_EQ(c.width() - a.width(), 6 * pitch);
    EXPECT_EQ(c.Grid()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(a.Grid()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Twelve inverters and the heading column, so inverter i, counted from 0, is in column i + 1.
    EXPECT_EQ(c.Grid()->ColCount(), 13);
    EXPECT_EQ(c.Grid()->Cells(12, 0), "PCS12");
}

TEST(InverterDetailList, CheckBoxAreas) {
    // Expected layout for a given number of boxes. The panel fits its boxes while there are few
    // and stays at 672 from then on; the scroll bar appears only when the rows no longer fit.
    struct Case {
        int n, panelWidth, rows;
        bool scrolls;
    } cases[] = {{7, 6 * 65 + 14 + 65 + 2, 1, false}, {25, 672, 3, false}, {45, 672, 5, true}};
    for (const Case& k : cases) {
        auto records = Records(k.n);
        TIV_inv_Kousei_frm form(nullptr, &records, false, NoTables());
        EXPECT_EQ(form.Panel()->width(), k.panelWidth) << k.n;
        // The last box shows how many rows there are: with 25 boxes it is in the third, at y = 2 x
        // 24 + 12 = 60.
        EXPECT_EQ(form.CheckBox(k.n - 1)->y(), (k.rows - 1) * 24 + 12) << k.n;
        EXPECT_EQ(form.ScrollBox()->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn, k.scrolls)
            << k.n;
        if (!k.scrolls) {
            EXPECT_EQ(form.ScrollBox()->height(), form.Panel()->height()) << k.n;
        } else {
            // 21 wider than the panel, which leaves room for the vertical scroll bar.
            EXPECT_EQ(form.ScrollBox()->width(), 693);
        }
    }
}

TEST(InverterDetailList, CellsAndCopyToChecked) {
    auto records = Records(4);
    records[0].NominalAcPower = -1.0;
    records[2].NominalAcPower = 0.0;
    TIV_inv_Kousei_frm form(nullptr, &records, false, NoTables());
    TestDriver::Activate(&form);
    // A negative power means not given and is shown as dashes, while 0 is a real value and is
    // shown as 0.00.
    EXPECT_EQ(form.Grid()->Cells(1, 6), "---");
    EXPECT_EQ(form.Grid()->Cells(3, 6), "0.00");
    EXPECT_EQ(form.Grid()->Cells(0, 6), "定格容量(kW)");
    EXPECT_FALSE(form.SetButton()->isEnabled());

    bool confirm = false;
    int edited = -1;
    form.EditRecord = [&](Tinv& r) {
        // The distance from the first record gives the index. This only works because the form
        // hands over the element of its own list and not a copy.
        edited = static_cast<int>(&r - &form.Inverters()[0]);
        r.Model = "Edited";
        r.MaxAcPower = 9.0;
        return confirm;
    };
    // Two boxes are checked: the first is the record to be edited, the other receives the copy.
    form.CheckBox(1)->click();
    form.CheckBox(3)->click();
    EXPECT_TRUE(form.SetButton()->isEnabled());
    form.SetButton()->click(); // cancelled: nothing copied
    EXPECT_EQ(edited, 1);
    EXPECT_EQ(form.Inverters()[3].Model, "M4");
    confirm = true;
    form.SetButton()->click();
    EXPECT_EQ(form.Inverters()[3].Model, "Edited");
    EXPECT_EQ(form.Inverters()[3].MaxAcPower, 9.0);
    // The hook never touches this field, so equal powers (5.0, where record 3 had 7.0) prove that
    // the whole record is copied and not just the edited fields.
    EXPECT_EQ(form.Inverters()[3].NominalAcPower, form.Inverters()[1].NominalAcPower);
    EXPECT_EQ(form.Inverters()[2].Model, "M3");
    EXPECT_EQ(form.Inverters()[0].Model, "M1");
    EXPECT_EQ(form.Grid()->Cells(4, 2), "Edited");
    // Edits stay in the form's own list up to this point; OK_btn is what writes them back.
    EXPECT_EQ(records[3].Model, "M4"); // the caller's records wait for OK
    Grab(form, "invlist.png");
    form.findChild<QPushButton*>("OK_btn")->click();
    EXPECT_EQ(records[3].Model, "Edited");
}

TEST(InverterDetailList, CancelKeepsCallerRecords) {
    auto records = Records(3);
    TIV_inv_Kousei_frm form(nullptr, &records, false, NoTables());
    TestDriver::Activate(&form);
    form.CheckBox(0)->click();
    form.CheckBox(2)->click();
    // The real settings dialog, confirmed by hand entry.
    TestDriver::TModalDriver driver(
        [](QWidget* modal) { modal->findChild<QPushButton*>("OKBtn")->click(); });
    // The click does not return until the modal dialog has closed, so the driver has to be in
    // place before it.
    form.SetButton()->click();
    EXPECT_TRUE(driver.Done());
    // Hand entry clears the model on OK, and the cleared record is copied on to PCS3 along with
    // the 4.0 of PCS1.
    EXPECT_EQ(form.Inverters()[2].Model, "");
    EXPECT_EQ(form.Inverters()[2].NominalAcPower, 4.0);
    form.findChild<QPushButton*>("Cancel_btn")->click();
    // Cancelling the list drops even edits that were confirmed in the inner dialog.
    EXPECT_EQ(records[2].Model, "M3");
}

TEST(InverterDetailList, DraggedRectangleChecks) {
    auto records = Records(12);
    TIV_inv_Kousei_frm form(nullptr, &records, false, NoTables());
    TestDriver::Activate(&form);
    // PCS1 is checked beforehand to show that the rectangle sets the boxes it covers and does not
    // toggle them.
    form.CheckBox(0)->setChecked(true);
    QWidget* image = form.Image();
    // From below right of PCS3 to above left of PCS1, over the first three boxes.
    const QPoint start(14 + 2 * 65 + 30, 12 + 14);
    // The start is at x = 14 + 130 + 30 = 174, inside the third box's column; the fourth begins at
    // 209 and must stay unchecked.
    TestDriver::Press(image, start, Qt::LeftButton, Qt::LeftButton);
    TestDriver::Move(image, QPoint(40, 20), Qt::LeftButton);
    EXPECT_TRUE(form.Dragging());
    Grab(form, "invlist_band.png");
    // The band is stretched in two moves, and only the final corner counts: at (5, 5) it lies
    // above and left of the first box at (14, 12).
    TestDriver::Move(image, QPoint(5, 5), Qt::LeftButton);
    TestDriver::Release(image, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(form.Dragging());
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(form.CheckBox(i)->isChecked(), i < 3) << i;
    }
    // Boxes checked by dragging must enable the button just as clicks do.
    EXPECT_TRUE(form.SetButton()->isEnabled());
}

}  // namespace electrical_ui_invlistform_test_file
