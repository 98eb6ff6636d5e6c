// A report table drawn through the Qt canvas into an image: the grid and the
// summary rows come out inside the area. With VSM_UI_GRAB_DIR set the image is
// saved there for a look.

#include "core/ui/qtcanvas.h"
#include "reports/chohyo.h"
#include "reports/tests/reporttesthelp.h"
#include "reports/ui/qtreporttable.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace reports_ui_qtreporttable_test_file {

namespace {

// A month of days: irradiation, energy and the air temperature.
void MakeMonthReport(Tchohyo& report) {
    std::vector<std::string> days, irradiation, energy, temperature;
    for (int d = 1; d <= 30; ++d) {
        days.push_back("6/" + std::to_string(d));
        irradiation.push_back(std::to_string(2.0 + (d * 37 % 50) / 10.0));
        energy.push_back(d == 17 ? "---" : std::to_string(8.0 + (d * 53 % 90) / 10.0));
        temperature.push_back(std::to_string(18.0 + (d * 7 % 11) - 4.0));
    }
    report.items.resize(12);
    report.items[0].SetValues(days);
    report.items[0].SetText(true);
    report.items[2].SetValues(irradiation);
    report.items[7].SetValues(energy);
    report.items[11].SetValues(temperature);
    report.columns = {Column(0, 0, 0, "Day", ""), Column(2, 2, 6, "Irradiation", "kWh/m2"),
                      Column(7, 1, 7, "AC energy", "kWh"), Column(11, 1, 2, "Air temp.", "C")};
    report.columnCount = 4;
    report.rowCount = 30;
}

bool IsDark(QRgb pixel) {
    return qGray(pixel) < 96;
}

TEST(QtReportTable, AFittedTableOnAnImage) {
    QImage image(900, 700, QImage::Format_RGB32);
    image.fill(QColor(0xE0, 0xE8, 0xF0));
    const TRect area{30, 20, 870, 680};
    Tchohyo report;
    MakeMonthReport(report);
    {
        QPainter painter(&image);
        DrawReportTable(painter, report, area);
    }
    if (const char* folder = std::getenv("VSM_UI_GRAB_DIR")) {
        image.save(QDir(folder).filePath("report_table.png"));
    }

    // Outside the area nothing changed; inside it is white with dark rules and text.
    for (int x = 0; x < image.width(); x += 7) {
        EXPECT_EQ(image.pixel(x, 5), QColor(0xE0, 0xE8, 0xF0).rgb());
        EXPECT_EQ(image.pixel(x, 695), QColor(0xE0, 0xE8, 0xF0).rgb());
    }
    const TPrintedChohyo& table = report.printedTable;
    ASSERT_EQ(table.RowCount, 36);
    int widths = 0;
    for (int w : table.ColWidths) {
        widths += w;
    }
    // The table is as tall as the area (30 data rows make it height-bound)
    // and centred across it.
    int darkRows = 0;
    int firstDark = -1, lastDark = -1;
    for (int y = area.top; y < area.bottom; ++y) {
        int dark = 0;
        for (int x = area.left; x < area.right; ++x) {
            dark += IsDark(image.pixel(x, y)) ? 1 : 0;
        }
        if (dark > widths / 2) {
            ++darkRows; // a horizontal rule across the table
            if (firstDark < 0) {
                firstDark = y;
            }
            lastDark = y;
        }
    }
    // Rules above and below the two heading rows and every summary row: 2 + 5.
    EXPECT_GE(darkRows, 7);
    EXPECT_LE(firstDark, area.top + 1);
    EXPECT_GE(lastDark, area.bottom - 40);
    int leftmost = image.width(), rightmost = -1;
    for (int x = area.left; x < area.right; ++x) {
        if (IsDark(image.pixel(x, (firstDark + lastDark) / 2))) {
            leftmost = std::min(leftmost, x);
            rightmost = std::max(rightmost, x);
        }
    }
    const int margin = leftmost - area.left;
    EXPECT_GT(margin, 0);
    EXPECT_NEAR(area.right - rightmost, margin, 3);
}

} // namespace

} // namespace reports_ui_qtreporttable_test_file
