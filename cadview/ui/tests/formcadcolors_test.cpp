// The CAD colours dialog over a colour scheme.

#include "cadview/cadcolorscheme.h"
#include "cadview/ui/formcadcolors.h"
#include "core/colorsetting.h"
#include "localisation/ui/stdcontrols.h"
#include "platform/locale.h"

#include <QColorDialog>
#include <QDir>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace cadview_ui_formcadcolors_test_file {

namespace {

// The active locale is shared by the whole process. It is saved before a case and put back after
// it, so a case can switch it without affecting the next one.
class CadColorsForm : public ::testing::Test {
protected:
    void SetUp() override { saved_ = Platform::ActiveLocale(); }
    void TearDown() override { Platform::SetActiveLocale(saved_); }
    std::string saved_;
};

// Comparing the bytes covers the whole record, so a changed field is noticed even when no visible
// row shows it, and no list of fields has to be kept here.
bool SameScheme(const TColorSetting& a, const TColorSetting& b) {
    return std::memcmp(&a, &b, sizeof(TColorSetting)) == 0;
}

TEST_F(CadColorsForm, RowsCarryTheirNamesAndHiddenRowsStayHidden) {
    // The locale is set before the form is built, because captions and column widths are checked
    // against the locale of that moment.
    Platform::SetActiveLocale("JPN");
    TColorSetting scheme;
    TColor_Select_CAD_frm form(nullptr, &scheme);
    EXPECT_EQ(form.windowTitle(), "CAD色設定");
    const auto& rows = Cad::Colors::CadColorRows();
    for (int i = 0; i < Cad::Colors::kCadColorRows; ++i) {
        auto* button = form.findChild<QPushButton*>(rows[static_cast<std::size_t>(i)].Button);
        ASSERT_NE(button, nullptr) << i;
        EXPECT_EQ(button->text().toStdString(), rows[static_cast<std::size_t>(i)].Caption);
        ASSERT_NE(form.findChild<QLineEdit*>(rows[static_cast<std::size_t>(i)].Swatch), nullptr);
    }
    // In Qt the children of a window that is not shown report isVisible() as false, so without
    // this the hidden rows could not be told from the others.
    form.show();
    for (int i = 0; i < Cad::Colors::kCadColorRows; ++i) {
        EXPECT_EQ(form.RowButtons[static_cast<std::size_t>(i)]->isVisible(),
                  !Cad::Colors::IsHiddenRow(i))
            << i;
        // A swatch is a disabled line edit that only shows its colour, through the Base role of
        // its palette.
        EXPECT_FALSE(form.Swatches[static_cast<std::size_t>(i)]->isEnabled());
    }
    EXPECT_EQ(form.Swatches[2]->palette().color(QPalette::Base), QColor(255, 128, 255));
    EXPECT_EQ(form.RowButtons[0]->width(), 160);
    if (const char* folder = std::getenv("VSM_UI_GRAB_DIR")) {
        form.grab().save(QDir(folder).filePath("formcadcolors_jpn.png"));
    }
}

TEST_F(CadColorsForm, OtherLocalesWidenTheColumns) {
    TColorSetting scheme;
    Platform::SetActiveLocale("JPN");
    TColor_Select_CAD_frm japanese(nullptr, &scheme);
    // Both forms live at the same time. The Japanese one must keep the geometry it was built with
    // after this switch, or the differences below would all be zero.
    Platform::SetActiveLocale("USA");
    TColor_Select_CAD_frm english(nullptr, &scheme);
    EXPECT_EQ(english.RowButtons[0]->x(), japanese.RowButtons[0]->x());
    // Each of the two columns has buttons 60 wider, and the shifts add up from left to right. The
    // first column's buttons stay put and its swatches move by 60; row 20, in the second column,
    // starts 60 further right and is itself 60 wider, so its swatch and the button panel move by
    // 120.
    EXPECT_EQ(english.RowButtons[0]->width(), japanese.RowButtons[0]->width() + 60);
    EXPECT_EQ(english.Swatches[0]->x(), japanese.Swatches[0]->x() + 60);
    EXPECT_EQ(english.RowButtons[20]->x(), japanese.RowButtons[20]->x() + 60);
    EXPECT_EQ(english.RowButtons[20]->width(), japanese.RowButtons[20]->width() + 60);
    EXPECT_EQ(english.Swatches[20]->x(), japanese.Swatches[20]->x() + 120);
    EXPECT_EQ(english.PanelButtons->x(), japanese.PanelButtons->x() + 120);
    if (const char* folder = std::getenv("VSM_UI_GRAB_DIR")) {
        english.show();
        english.grab().save(QDir(folder).filePath("formcadcolors_usa.png"));
    }
}

TEST_F(CadColorsForm, StandardAndOkWriteTheShades) {
    TColorSetting scheme;
    // A value unlike the standard shade (0, 64, 0), so that it is clear at which click the field
    // gets written.
    scheme.TreeLeafShade = 0x010203;
    TColor_Select_CAD_frm form(nullptr, &scheme);
    form.show();
    // This changes only what the form holds; the scheme is written by OK.
    form.BtnDefault->click();
    EXPECT_EQ(scheme.TreeLeafShade, 0x010203u); // nothing before OK
    form.BtnOK->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(scheme.PanelShade, ColorRGB(191, 64, 191));
    // The frame lies 32 below the shade in each channel: 191, 64, 191 against 159, 32, 159.
    EXPECT_EQ(scheme.PanelFrame, ColorRGB(159, 32, 159));
    EXPECT_EQ(scheme.BuildRoofShade, ColorRGB(191, 191, 191));
    EXPECT_EQ(scheme.TreeLeafShade, ColorRGB(0, 64, 0));
    EXPECT_EQ(scheme.TreeTrunkShade, ColorRGB(64, 0, 0));
    EXPECT_EQ(scheme.FreeShade, ColorRGB(0, 191, 0));
    EXPECT_EQ(scheme.ReflectAreaShade, ColorRGB(128, 128, 128));
}

TEST_F(CadColorsForm, OkWithoutChangesLeavesTheSchemeIdenticalHiddenRowsIncluded) {
    TColorSetting scheme;
    // Three distinct values mark fields that an unwanted write would alter. ReflectAreaShade
    // differs from the (128, 128, 128) that the standard colours bring, so working the shade out
    // again on a plain OK would show.
    scheme.CadData = 0x112233;
    scheme.ReflectAreaShade = 0x445566;
    scheme.GraphBack = 0x778899;
    const TColorSetting before = scheme;
    TColor_Select_CAD_frm form(nullptr, &scheme);
    form.show();
    form.BtnOK->click();
    EXPECT_TRUE(SameScheme(scheme, before));
}

TEST_F(CadColorsForm, ARowTakesTheColourDialogsChoiceAndCancelWritesNothing) {
    TColorSetting scheme;
    const TColorSetting before = scheme;
    TColor_Select_CAD_frm form(nullptr, &scheme);
    form.show();
    QColor preset;
    bool accept = false;
    // Stands in for running the modal dialog, which would wait for a user. The return value tells
    // whether the choice was accepted; accept is captured by reference, so the same hook serves
    // first a cancelled and then an accepted choice.
    form.RunColorDialog = [&](QColorDialog* dialog) {
        preset = dialog->currentColor();
        dialog->setCurrentColor(QColor(10, 20, 30));
        return accept;
    };
    form.RowButtons[27]->click(); // the sun
    EXPECT_EQ(preset, QColor(255, 125, 0));
    EXPECT_EQ(form.SwatchColor(27), scheme.Sun); // a cancelled colour dialog
    accept = true;
    form.RowButtons[27]->click();
    EXPECT_EQ(form.SwatchColor(27), ColorRGB(10, 20, 30));
    EXPECT_EQ(form.Swatches[27]->palette().color(QPalette::Base), QColor(10, 20, 30));
    // The accepted colour is by now in the swatch, but cancelling the form must keep it out of the
    // scheme.
    form.BtnCancel->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_TRUE(SameScheme(scheme, before));
}

} // namespace

}  // namespace cadview_ui_formcadcolors_test_file
