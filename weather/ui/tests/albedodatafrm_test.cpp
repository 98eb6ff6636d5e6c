/*
 * Checks the albedo table window: its fixed texts and sizes, the alignment of its cells, and its
 * place beside the settings dialog. The placement is tested on plain rectangles, so those results
 * do not depend on the real screen.
 */
#include "weather/ui/albedodatafrm.h"

#include "core/ui/stringgrid.h"

#include <QApplication>
#include <QDir>
#include <QLabel>

#include <gtest/gtest.h>

#include <cstdlib>

namespace weather_ui_albedodatafrm_test_file {

TEST(AlbedoDataFrm, ReadOnlyTableBesideItsDialog) {
    QDialog settings;
    settings.setGeometry(100, 100, 400, 500);
    TAlbedo_data_frm form(&settings);
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("地面反射係数(Albedo)"));
    EXPECT_EQ(form.Label1->text(), QString::fromUtf8("代表値一覧 (デフォルト 0.20)"));
    EXPECT_FALSE(form.isModal());
    TStringGrid* grid = form.Albedo_grid;
    ASSERT_EQ(grid->RowCount(), 13);
    ASSERT_EQ(grid->ColCount(), 2);
    EXPECT_FALSE(grid->isEnabled());
    EXPECT_EQ(grid->Cells(0, 1), "乾いたアスファルト??");
    EXPECT_EQ(grid->Cells(1, 7), "0.25 - 0.29 ");
    // 13 rows of 21 pixels and 4 more give 277.
    EXPECT_EQ(grid->height(), 21 * 13 + 4);
    EXPECT_EQ(form.height(), grid->height() + 37);
    EXPECT_EQ(grid->CellAlignment(0, 3), Qt::AlignVCenter | Qt::AlignHCenter);
    EXPECT_EQ(grid->CellAlignment(1, 3), Qt::AlignVCenter | Qt::AlignRight);
    EXPECT_TRUE(grid->selectedItems().isEmpty());

    // Beside the dialog, flipped to its left at the screen edge; bottoms aligned.
    const QRect work(0, 0, 1000, 800);
    // The left edge is 100 + 400 = 500, and the top of 600 - 320 = 280 puts both bottoms at 600.
    EXPECT_EQ(AlbedoWindowPosition(QRect(100, 100, 400, 500), QSize(250, 320), work),
              QPoint(500, 280));
    // On the right the window would end at 900 + 250 = 1150, past 1000, so it moves to 700 - 250 =
    // 450.
    EXPECT_EQ(AlbedoWindowPosition(QRect(700, 100, 200, 500), QSize(250, 320), work),
              QPoint(450, 280));
    EXPECT_EQ(AlbedoWindowPosition(QRect(750, 100, 0, 500), QSize(250, 320), work),
              QPoint(750, 280)); // ends exactly at the edge: no flip

    form.ShowBeside(&settings);
    EXPECT_TRUE(form.isVisible());
    form.close();
    EXPECT_FALSE(form.isVisible()); // hidden, not destroyed
    form.ShowBeside(&settings);
    EXPECT_TRUE(form.isVisible());
    if (const char* folder = std::getenv("VSM_UI_GRAB_DIR")) {
        form.grab().save(QDir(folder).filePath("albedo_data_frm.png"));
    }
}

}  // namespace weather_ui_albedodatafrm_test_file
