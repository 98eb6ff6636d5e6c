#include "objectdialogs/ui/zuzihanshamonifrm.h"

#include "core/colorsetting.h"
#include "core/tests/recordingsink.h"
#include "core/ui/stringgrid.h"
#include "core/ui/tests/uigrab.h"
#include "core/unitconverter.h"
#include "document/kage.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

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

class CheckAreaDialog : public ::testing::Test {
protected:
    void SetUp() override { GlobalUnitConverter().SetMetric(); }
    void TearDown() override { ResetGlobalUnitConverter(); }

    // Shows the dialog, runs the script once it is up and closes it with
    // Cancel unless the script closed it.
    int Run(TCheckAreas& areas, const std::function<void(TZuzi_Hansha_moni_frm&)>& script) {
        TZuzi_Hansha_moni_frm form(nullptr, &colors_, areas, doc_);
        QTimer::singleShot(0, &form, [&] {
            script(form);
            if (form.isVisible()) {
                form.CancelBtn->click();
            }
        });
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

TEST_F(CheckAreaDialog, ABadPolygonKeepsTheDialogOpenWithTheRowsNamed) {
    TCheckAreas areas{WallArea("A")};
    const int result = Run(areas, [&](TZuzi_Hansha_moni_frm& form) {
        // Point 3 on point 1.
        form.StringGrid1->SetCells(1, 3, "1");
        form.StringGrid1->SetCells(2, 3, "1");
        form.StringGrid1->SetCells(1, 4, "");
        form.OKBtn->click();
        EXPECT_TRUE(form.isVisible());
        const std::string expected = Localisation::FormatText(
            Translation::Texts().Coordinate.SameCoordinate, 3, 1);
        ASSERT_FALSE(sink_.Shown().empty());
        EXPECT_EQ(sink_.Shown().back().text, expected);
    });
    EXPECT_EQ(result, 2);
}

TEST_F(CheckAreaDialog, AddStoresAndAsksForAFaceButNotBeyond100Areas) {
    TCheckAreas areas{WallArea("A")};
    EXPECT_EQ(Run(areas, [](TZuzi_Hansha_moni_frm& form) { form.H_moni_Add_btn->click(); }),
              82);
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

} // namespace

} // namespace objectdialogs_ui_zuzihanshamonifrm_test_file
