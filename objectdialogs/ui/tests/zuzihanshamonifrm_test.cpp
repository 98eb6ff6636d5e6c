#include "objectdialogs/ui/zuzihanshamonifrm.h"

#include "core/colorsetting.h"
#include "core/tests/recordingsink.h"
#include "core/ui/previewbox.h"
#include "core/ui/stringgrid.h"
#include "core/ui/tests/modalanswers.h"
#include "core/ui/tests/uigrab.h"
#include "core/ui/tests/widgetdriver.h"
#include "core/unitconverter.h"
#include "document/kage.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "objectdialogs/checkareas.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace objectdialogs_ui_zuzihanshamonifrm_test_file {

namespace {

Thansha_moni WallArea(const std::string& name) {
    Tplate wall;
    wall.SetPoints({{0, 0, 0}, {0, 0, 3}, {8, 0, 3}, {8, 0, 0}});
    Thansha_moni area;
    EXPECT_TRUE(area.SetFromFace(wall, 0.0));
    area.Name = name;
    area.CheckOutline = {{1, 1}, {1, 2}, {3, 2}, {3, 1}};
    return area;
}

// An area with colours of its own: 0x111111 sunlit, 0x222222 shaded.
Thansha_moni OwnColourArea() {
    Thansha_moni area = WallArea("A");
    area.ColorMain = 0x111111;
    area.ColorMainShade = 0x222222;
    area.IsOwnColor = true;
    return area;
}

class CheckAreaDialog : public ::testing::Test {
protected:
    void SetUp() override { GlobalUnitConverter().SetMetric(); }
    void TearDown() override { ResetGlobalUnitConverter(); }

    // Shows the dialog, runs the script once it is up and closes it with
    // Cancel unless the script closed it.
    int Run(TCheckAreas& areas, const std::function<void(TZuzi_Hansha_moni_frm&)>& script) {
        TZuzi_Hansha_moni_frm form(nullptr, &colors_, areas, doc_);
        TestDriver::TModalAnswers answers({[&](QWidget*) {
            script(form);
            if (form.isVisible()) {
                form.CancelBtn->click();
            }
        }});
        return form.ShowModal();
    }

    Tkage doc_;
    TColorSetting colors_;
    TRecordingSink sink_;
};

TEST_F(CheckAreaDialog, AnEmptyListClosesAtOnceWithCancel) {
    TCheckAreas areas;
    bool ran = false;
    EXPECT_EQ(Run(areas, [&](TZuzi_Hansha_moni_frm&) { ran = true; }), 2);
    EXPECT_FALSE(ran);
}

TEST_F(CheckAreaDialog, OpensOnTheDocumentsAreaAndOkKeepsTheEditedPolygon) {
    TCheckAreas areas{WallArea("A"), WallArea("B")};
    doc_.SetCheckAreaIndex(7); // out of range: the first area
    const int result = Run(areas, [&](TZuzi_Hansha_moni_frm& form) {
        EXPECT_EQ(form.CurrentIndex(), 0);
        EXPECT_EQ(form.H_moni_cmb->count(), 2);
        form.SelectArea(1);
        EXPECT_EQ(doc_.GetCheckAreaIndex(), 1);
        EXPECT_EQ(form.StringGrid1->Cells(1, 3), "3.00");
        // 500 taken, 500.01 refused back to the stored value.
        form.StringGrid1->SetCells(1, 3, "500");
        EXPECT_EQ(form.StringGrid1->Cells(1, 3), "500.00");
        form.StringGrid1->SetCells(1, 3, "500.01");
        EXPECT_EQ(form.StringGrid1->Cells(1, 3), "500.00");
        UiGrab::Save(form.grab(), "zuzi_hansha_moni_frm.png");
        form.OKBtn->click();
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(doc_.GetCheckAreaIndex(), 1);
    EXPECT_EQ(areas[1].CheckOutline[2].x, 500.0);
    EXPECT_EQ(areas[0].CheckOutline[2].x, 3.0);
}

TEST_F(CheckAreaDialog, TheColourPanelsTakeTheChosenColourAndKeepTheirsOnCancel) {
    TCheckAreas areas{OwnColourArea()};
    std::vector<TColor> offered;
    const int result = Run(areas, [&](TZuzi_Hansha_moni_frm& form) {
        form.ChooseColor = [&](TColor current) -> std::optional<TColor> {
            offered.push_back(current);
            if (offered.size() == 1) {
                return TColor(0x0000FF);
            }
            return std::nullopt; // cancelled
        };
        QTest::mouseClick(form.H_moni_wall_scolor_pnl, Qt::LeftButton);
        QTest::mouseClick(form.H_moni_wall_kcolor_pnl, Qt::LeftButton);
        form.OKBtn->click();
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(offered, (std::vector<TColor>{0x111111, 0x222222}));
    EXPECT_EQ(areas[0].ColorMain, 0x0000FFu);
    EXPECT_EQ(areas[0].ColorMainShade, 0x222222u);
}

TEST_F(CheckAreaDialog, TheColourPanelsAreTabStopsThatSpaceAndAClickChoose) {
    TCheckAreas areas{OwnColourArea()};
    std::vector<TColor> offered;
    const int result = Run(areas, [&](TZuzi_Hansha_moni_frm& form) {
        TestDriver::Activate(&form);
        EXPECT_EQ(TestDriver::TabStops(&form),
                  (std::vector<std::string>{
                      "H_moni_cmb", "H_moni_Add_btn", "H_moni_Chg_btn", "H_moni_Cpy_btn",
                      "H_moni_Del_btn", "StringGrid1", "H_moni_iti_x_edt", "H_moni_iti_y_edt",
                      "H_moni_b_edt", "H_moni_Img_btn", "H_moni_meisyo_chk", "H_moni_color_chk",
                      "H_moni_wall_scolor_pnl", "H_moni_wall_kcolor_pnl",
                      "H_moni_zuzi_color_autoset_btn", "Dflt_col_btn", "OKBtn", "CancelBtn",
                      "H_moni_Mouse_btn", "H_moni_Bairitu_edt"}));
        TColor next = 0x100000;
        form.ChooseColor = [&](TColor current) -> std::optional<TColor> {
            offered.push_back(current);
            return next += 0x010000;
        };
        // Tab from the own-colour box reaches the sunlit panel, then the
        // shaded one; Space on a panel chooses, as a click does.
        form.H_moni_color_chk->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form.H_moni_color_chk, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), form.H_moni_wall_scolor_pnl);
        QTest::keyClick(form.H_moni_wall_scolor_pnl, Qt::Key_Space);
        QTest::keyClick(form.H_moni_wall_scolor_pnl, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), form.H_moni_wall_kcolor_pnl);
        QTest::keyClick(form.H_moni_wall_kcolor_pnl, Qt::Key_Space);
        QTest::mouseClick(form.H_moni_wall_scolor_pnl, Qt::LeftButton);
        form.OKBtn->click();
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(offered, (std::vector<TColor>{0x111111, 0x222222, 0x110000}));
    EXPECT_EQ(areas[0].ColorMain, 0x130000u);
    EXPECT_EQ(areas[0].ColorMainShade, 0x120000u);
}

TEST_F(CheckAreaDialog, ABadPolygonKeepsTheDialogOpenWithTheRowsNamed) {
    TCheckAreas areas{WallArea("A")};
    const int result = Run(areas, [&](TZuzi_Hansha_moni_frm& form) {
        // Point 3 on point 1.
        form.StringGrid1->SetCells(1, 3, "1");
        form.StringGrid1->SetCells(2, 3, "1");
        form.StringGrid1->SetCells(1, 4, "");
        form.OKBtn->click();
        EXPECT_TRUE(form.isVisible());
        const std::string expected =
            Localisation::FormatText(Translation::Texts().Coordinate.SameCoordinate, 3, 1);
        ASSERT_FALSE(sink_.Shown().empty());
        EXPECT_EQ(sink_.Shown().back().text, expected);
    });
    EXPECT_EQ(result, 2);
}

TEST_F(CheckAreaDialog, AddStoresAndAsksForAFaceButNotBeyond100Areas) {
    TCheckAreas areas{WallArea("A")};
    EXPECT_EQ(Run(areas, [](TZuzi_Hansha_moni_frm& form) { form.H_moni_Add_btn->click(); }), 82);
    TCheckAreas full;
    for (int i = 0; i < 100; ++i) {
        full.push_back(WallArea("A" + std::to_string(i)));
    }
    EXPECT_EQ(Run(full,
                  [&](TZuzi_Hansha_moni_frm& form) {
                      form.H_moni_Add_btn->click();
                      form.H_moni_Cpy_btn->click();
                      EXPECT_TRUE(form.isVisible());
                  }),
              2);
    EXPECT_EQ(full.size(), 100u);
    const auto shown = sink_.Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].text, Translation::Texts().CAD.NoMore);
}

TEST_F(CheckAreaDialog, DeletingTheOnlyAreaEndsWithOk) {
    TCheckAreas areas{WallArea("A")};
    sink_.Answer(Message::mrOk);
    EXPECT_EQ(Run(areas, [](TZuzi_Hansha_moni_frm& form) { form.H_moni_Del_btn->click(); }), 1);
    EXPECT_TRUE(areas.empty());
    EXPECT_EQ(doc_.GetCheckAreaIndex(), 0);
}

// The mouse panel: the frame spans 1.5 times the face's larger side from the
// face's lower left corner, as its labels read; clicks draw the polygon into
// the grid and the area, a click at the first point closes it, a right click
// on a lone point clears it.
TEST_F(CheckAreaDialog, TheMouseFrameDrawsThePolygonFromTheLowerLeftCorner) {
    TCheckAreas areas{WallArea("A")};
    const int result = Run(areas, [&](TZuzi_Hansha_moni_frm& form) {
        EXPECT_FALSE(form.Panel2->isVisible());
        EXPECT_EQ(form.width(), 453);
        form.H_moni_Mouse_btn->click();
        EXPECT_TRUE(form.Panel2->isVisible());
        EXPECT_EQ(form.width(), 916);
        EXPECT_EQ(form.H_moni_Mouse_btn->text().toStdString(),
                  Translation::Texts().Common.MouseInputClose);
        // The wall is 8 m wide and 3 m high.
        EXPECT_DOUBLE_EQ(form.FrameSize(), 12.0);
        EXPECT_EQ(form.H_moni_Bairitu_edt->text(), QStringLiteral("12.0"));
        EXPECT_EQ(form.H_moni_lbl_x->text(), QStringLiteral("12.0[m]"));
        EXPECT_EQ(form.H_moni_lbl_y->text(), QStringLiteral("12.0[m]"));
        EXPECT_EQ(form.H_moni_lbl_xi->text(), QStringLiteral("0.0[m]"));
        // The plane's origin is the frame's lower left corner, its far
        // corner the upper right.
        QWidget* box = form.H_moni_Mouse_pb;
        const TPoint origin = form.FramePixel(TPoint2(0, 0));
        EXPECT_EQ(origin.x, 0);
        EXPECT_GE(origin.y, box->height() - 2);
        const TPoint far = form.FramePixel(TPoint2(12, 12));
        EXPECT_GE(far.x, box->width() - 2);
        EXPECT_LE(far.y, 1);
        // The grid's polygon is loaded: four points.
        EXPECT_EQ(form.DrawnPoints().size(), 4u);

        const auto click = [&](double x, double y, Qt::MouseButton button = Qt::LeftButton) {
            const TPoint p = form.FramePixel(TPoint2(x, y));
            TestDriver::Press(box, QPoint(p.x, p.y), button, button);
            TestDriver::Release(box, QPoint(p.x, p.y), button, Qt::NoButton);
        };
        click(2, 1);
        EXPECT_TRUE(form.IsDrawing());
        EXPECT_EQ(form.DrawnPoints().size(), 1u);
        EXPECT_EQ(form.StringGrid1->Cells(1, 2), "");
        // A right click on the lone point clears it.
        click(2, 1, Qt::RightButton);
        EXPECT_TRUE(form.DrawnPoints().empty());
        click(2, 1);
        click(2, 2.5);
        click(6, 2.5);
        const TPoint last = form.FramePixel(TPoint2(6, 2.5));
        TestDriver::Move(box, QPoint(last.x + 10, last.y), Qt::NoButton);
        EXPECT_EQ(form.H_moni_Site_xd_lbl->text().right(4), QStringLiteral("0.40"));
        click(6, 1);
        // Within 6 pixels of the first point: closed, nothing added.
        const TPoint first = form.FramePixel(TPoint2(2, 1));
        TestDriver::Press(box, QPoint(first.x + 4, first.y - 3), Qt::LeftButton, Qt::LeftButton);
        EXPECT_FALSE(form.IsDrawing());
        EXPECT_EQ(form.DrawnPoints().size(), 4u);
        const std::vector<std::pair<double, double>> expected = {
            {2, 1}, {2, 2.5}, {6, 2.5}, {6, 1}};
        ASSERT_EQ(areas[0].CheckOutline.size(), 4u);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(areas[0].CheckOutline[i].x, expected[i].first, 0.05);
            EXPECT_NEAR(areas[0].CheckOutline[i].y, expected[i].second, 0.05);
            EXPECT_FALSE(form.StringGrid1->Cells(1, static_cast<int>(i) + 1).empty());
        }
        EXPECT_EQ(form.StringGrid1->Cells(1, 5), "");
        UiGrab::Save(form.grab(), "zuzi_hansha_moni_frm_mouse.png");
        form.OKBtn->click();
    });
    EXPECT_EQ(result, 1);
}

// The picture shows the face as the CAD view turns it: the 8 x 3 m wall in
// the plane y = 0 seen from azimuth 30 and elevation 30 degrees is the
// parallelogram whose view points are (cos a x, cos b z - sin b sin a x), its
// wider side two thirds of the box, centred, y up.
TEST_F(CheckAreaDialog, ThePictureShowsTheFaceFromTheCadViewsAngles) {
    doc_.SetViewAzimuth(30.0);
    doc_.SetViewElevation(30.0);
    colors_.CadBack = 0x808080;
    TCheckAreas areas{WallArea("A")};
    Run(areas, [&](TZuzi_Hansha_moni_frm& form) {
        const QWidget* box = form.H_moni_Img_pb;
        const double w = box->width();
        const double h = box->height();
        const double a = std::numbers::pi / 6.0;
        const double b = std::numbers::pi / 6.0;
        const auto view = [&](double x, double z) {
            return TPoint2(std::cos(a) * x, std::cos(b) * z - std::sin(b) * std::sin(a) * x);
        };
        // The projected box: x 0..8 cos a, y from view(8, 0) to view(0, 3).
        const double minX = 0.0, maxX = view(8, 0).x;
        const double minY = view(8, 0).y, maxY = view(0, 3).y;
        const double scale = w * 2.0 / 3.0 / std::max(maxX - minX, maxY - minY);
        const auto pixel = [&](double x, double z) {
            const TPoint2 v = view(x, z);
            return TPoint2(w / 2 + (v.x - (minX + maxX) / 2) * scale,
                           h / 2 - (v.y - (minY + maxY) / 2) * scale);
        };
        areas[0].MakeCheckPlates(0, &colors_);
        const ObjectDialogs::TCheckAreaPicture picture =
            ObjectDialogs::ProjectCheckAreaPicture(areas[0], 30.0, 30.0, w, h);
        ASSERT_GE(picture.Face.size(), 4u);
        for (const TPoint2& p : picture.Face) {
            double nearest = 1e9;
            for (const TPoint2& c : {pixel(0, 0), pixel(0, 3), pixel(8, 3), pixel(8, 0)}) {
                nearest = std::min(nearest, std::hypot(p.x - c.x, p.y - c.y));
            }
            EXPECT_LT(nearest, 1e-6) << p.x << ", " << p.y;
        }
        ASSERT_EQ(picture.Areas.size(), 1u);
        for (const TPoint2& p : picture.Areas[0]) {
            double nearest = 1e9;
            for (const TPoint2& c : {pixel(1, 1), pixel(1, 2), pixel(3, 2), pixel(3, 1)}) {
                nearest = std::min(nearest, std::hypot(p.x - c.x, p.y - c.y));
            }
            EXPECT_LT(nearest, 0.01) << "the area lies 0.4 mm in front of the face";
        }
        // On the box: inside the parallelogram above the front view's
        // rectangle the face is drawn; beside its lowered far edge, inside
        // where the front view drew the face, is background.
        const QImage image = form.H_moni_Img_pb->grab().toImage();
        const QColor back(0x80, 0x80, 0x80);
        const TPoint2 high = pixel(0.3, 2.8);
        const TPoint2 low = pixel(7.7, 2.9);
        EXPECT_EQ(image.pixelColor(static_cast<int>(high.x), static_cast<int>(high.y)),
                  QColor(Qt::white));
        EXPECT_EQ(image.pixelColor(static_cast<int>(low.x), static_cast<int>(low.y - 12)), back);
        const auto* caption = form.findChild<QLabel*>("Label_viewpoint");
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->text(), QStringLiteral("※CAD上の視点"));
        UiGrab::Save(image, "zuzi_hansha_moni_frm_picture.png");
    });
}

// Frame sizes outside 0.1 to 1000 m change nothing and the box shows the size
// again on leaving; the boxes and the grid take only the keys of numbers.
TEST_F(CheckAreaDialog, FrameSizesOutOfRangeChangeNothingAndLettersAreNotTyped) {
    TCheckAreas areas{WallArea("A")};
    Run(areas, [&](TZuzi_Hansha_moni_frm& form) {
        form.H_moni_Mouse_btn->click();
        TestDriver::Activate(&form);
        for (const char* typed : {"0.05", "2000"}) {
            form.H_moni_Bairitu_edt->setFocus();
            form.H_moni_Bairitu_edt->clear();
            TestDriver::Type(QString::fromLatin1(typed));
            form.H_moni_Bairitu_edtExit();
            EXPECT_EQ(form.H_moni_Bairitu_edt->text(), QStringLiteral("12.00")) << typed;
            EXPECT_EQ(form.H_moni_lbl_x->text(), QStringLiteral("12.0[m]")) << typed;
            EXPECT_DOUBLE_EQ(form.FrameSize(), 12.0);
        }
        // 24 rescales while typed and is the size once the box is left.
        form.H_moni_Bairitu_edt->setFocus();
        form.H_moni_Bairitu_edt->clear();
        TestDriver::Type(QStringLiteral("24"));
        EXPECT_EQ(form.H_moni_lbl_x->text(), QStringLiteral("24.0[m]"));
        EXPECT_DOUBLE_EQ(form.FrameSize(), 12.0);
        form.H_moni_Bairitu_edtExit();
        EXPECT_DOUBLE_EQ(form.FrameSize(), 24.0);
        EXPECT_NEAR(form.FramePixel(TPoint2(24, 0)).x, form.FramePixel(TPoint2(12, 0)).x * 2, 1);
        // Letters do not reach the size box or a grid cell.
        form.H_moni_Bairitu_edt->setFocus();
        form.H_moni_Bairitu_edt->clear();
        TestDriver::Type(QStringLiteral("1a-2,5"));
        EXPECT_EQ(form.H_moni_Bairitu_edt->text(), QStringLiteral("1-2,5"));
        TestDriver::TypeIntoCell(form.StringGrid1, 1, 6, QStringLiteral("x4.5y"));
        EXPECT_EQ(form.StringGrid1->Cells(1, 6), "4.50");
    });
}

} // namespace

} // namespace objectdialogs_ui_zuzihanshamonifrm_test_file
