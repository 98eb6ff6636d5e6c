// The shade pattern window as the user meets it.
#include "iv/ui/tests/ivdialogfixture.h"
#include "iv/ui/zuzipatternfrm.h"

#include "core/colorsetting.h"
#include "core/ui/qtcanvas.h"
#include "geometry/plate.h"
#include "iv/ui/ivpaintbox.h"
#include "model/setubi.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabBar>

namespace iv_ui_zuzipattern_ui_test_file {

using namespace IvDialogTest;
using TestDriver::Activate;

namespace {

// The member order matters: doc is declared before form, so form is destroyed first and never
// outlives the document and calculator it was built on.
struct TPattern {
    explicit TPattern(int strings = 2, int series = 5, int cells = -1)
        : doc(strings, series, cells) {
        form = std::make_unique<TIV_Zuzi_Pattern_frm>(nullptr, doc.document, doc.iv);
        Activate(form.get());
    }
    // Sends a real left press to the paint box at the centre of the given box, so the tests run
    // through PaintBoxMouseDown and its hit test instead of changing the data themselves.
    void Click(int string, int module) {
        TestDriver::Press(form->PaintBox,
                          QPoint(ShadePattern::BoxX(string), ShadePattern::BoxY(module)),
                          Qt::LeftButton, Qt::LeftButton);
    }
    // A pixel of the box near its upper left corner, clear of the label.
    QColor Fill(int string, int module) {
        // grab() renders the widget anew, so the image shows the current data even when no
        // update() came before it.
        const QImage image = form->PaintBox->grab().toImage();
        return image.pixel(ShadePattern::BoxX(string) - 7, ShadePattern::BoxY(module) - 7);
    }
    // Inverter 0 is fixed here; a test with several inverters has to reach the others through
    // doc.iv.Syst.
    Tivmodule& At(int string, int module) { return doc.iv.Syst.At(0, string, module); }
    TWiredDocument doc;
    std::unique_ptr<TIV_Zuzi_Pattern_frm> form;
    const TColorSetting scheme;
};

} // namespace

TEST(TIV_Zuzi_Pattern_frm, LayoutOfTwoStringsOfFive) {
    TPattern p;
    EXPECT_EQ(p.form->windowTitle(), QString::fromUtf8("影パターン"));
    EXPECT_EQ(p.form->PaintBox->size(), QSize(90, 150));
    EXPECT_GE(p.form->width(), 171);
    EXPECT_GE(p.form->height(), 240);
    EXPECT_FALSE(p.form->ComboBox_Inv->isVisible());
    EXPECT_EQ(p.form->IV_Zuzi_Nodo_edt->text(), "100");
}

TEST(TIV_Zuzi_Pattern_frm, ClicksToggleAndColourByRate) {
    TPattern p;
    // The unshaded colour is checked first, so the later comparison with PanelShade proves a
    // change and not just a starting state.
    EXPECT_EQ(p.Fill(1, 2), ToQColor(p.scheme.Panel));
    p.Click(1, 2);
    EXPECT_TRUE(p.At(1, 2).Shaded);
    EXPECT_EQ(p.At(1, 2).ShadeRate, 1.0);
    EXPECT_EQ(p.Fill(1, 2), ToQColor(p.scheme.PanelShade));
    p.Click(1, 2);
    EXPECT_FALSE(p.At(1, 2).Shaded);
    EXPECT_EQ(p.At(1, 2).ShadeRate, 0.0);
    EXPECT_EQ(p.Fill(1, 2), ToQColor(p.scheme.Panel));
    // Half shaded: halfway between the two colours.
    p.At(0, 3).Shaded = true;
    p.At(0, 3).ShadeRate = 0.5;
    // The module was written directly, with no click and no update(), so this relies on Fill
    // painting afresh. Rate 0.5 has to reach RateColor unchanged.
    EXPECT_EQ(p.Fill(0, 3),
              ToQColor(ShadePattern::RateColor(p.scheme.Panel, p.scheme.PanelShade, 0.5)));
    p.At(0, 0).Shaded = true;
    p.At(0, 0).ShadeRate = 1.0;
    // The density goes into the label alone; the fill colour depends on ShadeRate, so 60 changes
    // the text on the shaded boxes but not their colour.
    p.doc.iv.ShadeDensity = 60;
    p.form->PaintBox->update();
    Grab(*p.form, "iv_zuzi_pattern_frm.png");
}

TEST(TIV_Zuzi_Pattern_frm, EmptyPositionClickChangesNothing) {
    // Of the 2 x 5 = 10 positions, 8 are filled: five in string 0 and modules 0 to 2 of string 1.
    // Position (1, 4) is therefore empty.
    TPattern p(2, 5, 8); // string 1 holds 3 cells
    const TivSyst before = p.doc.iv.Syst;
    p.Click(1, 4);
    EXPECT_FALSE(p.At(1, 4).Shaded);
    EXPECT_EQ(p.At(1, 4).ArrayIndex, -1);
    // An empty position is drawn with a clear brush, so the button-coloured background shows
    // inside its frame.
    EXPECT_EQ(p.Fill(1, 4), p.form->palette().color(QPalette::Button));
}

TEST(TIV_Zuzi_Pattern_frm, DensityEditChecksAndReverts) {
    IvTest::TRecordingSink sink;
    TPattern p;
    // Moving the focus to OKBtn is what commits the text: the exit handler parses 60 and stores
    // it. The button itself is not clicked.
    TypeAndLeave(p.form->IV_Zuzi_Nodo_edt, "60", p.form->OKBtn);
    EXPECT_EQ(p.doc.iv.ShadeDensity, 60);
    p.form->IV_Zuzi_Nodo_edt->setFocus();
    p.form->IV_Zuzi_Nodo_edt->setText("150");
    EXPECT_TRUE(IsYellow(p.form->IV_Zuzi_Nodo_edt));
    // Until now 150 stands only in the edit. Losing the focus runs the exit handler, which finds
    // the text invalid and writes the stored 60 back.
    p.form->Btn_IV_Zuzi_Clear->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(p.form->IV_Zuzi_Nodo_edt->text(), "60");
    EXPECT_EQ(p.doc.iv.ShadeDensity, 60);
    // OK while the edit still holds 150 (Enter on the default button).
    p.form->IV_Zuzi_Nodo_edt->setFocus();
    p.form->IV_Zuzi_Nodo_edt->setText("150");
    // The handler is called directly, so the focus stays in the edit and the exit handler has not
    // put 60 back yet. The check in OKBtnClick therefore really sees 150.
    p.form->OKBtnClick();
    ASSERT_EQ(sink.texts.size(), 1u);
    EXPECT_EQ(sink.texts[0], "入力データが不正です");
    EXPECT_TRUE(p.form->isVisible());
    EXPECT_EQ(p.doc.iv.ShadeDensity, 60);
    // The edit is not left here either, so the 30 can reach ShadeDensity only through the parse in
    // OKBtnClick.
    p.form->IV_Zuzi_Nodo_edt->setText("30");
    p.form->OKBtnClick();
    EXPECT_EQ(p.form->result(), QDialog::Accepted);
    EXPECT_EQ(p.doc.iv.ShadeDensity, 30);
}

TEST(TIV_Zuzi_Pattern_frm, CancelAndCloseBoxRestore) {
    // Both ways out have to end in the form's reject(): the Cancel button is connected to it, and
    // QDialog calls it when a visible dialog is closed.
    for (const bool closeBox : {false, true}) {
        TPattern p;
        // Toggle, clear, toggle and a density change leave the live data far from its start, so a
        // restore that undid just the last step would not pass for the density.
        p.Click(0, 0);
        p.form->Btn_IV_Zuzi_Clear->click();
        p.Click(1, 1);
        TypeAndLeave(p.form->IV_Zuzi_Nodo_edt, "20", p.form->OKBtn);
        if (closeBox) {
            p.form->close();
        } else {
            p.form->CancelBtn->click();
        }
        EXPECT_FALSE(p.At(1, 1).Shaded) << closeBox;
        EXPECT_EQ(p.doc.iv.ShadeDensity, 100) << closeBox;
    }
}

TEST(TIV_Zuzi_Pattern_frm, ImportFromTheScene) {
    TPattern p(1, 4);
    Tpanel* array = const_cast<Tpanel*>(p.doc.document.GetPanel(0));
    array->MakePlates(0, nullptr);
    // With the hook set, the button does not calculate the sun position. The module shade judges
    // night by the document's sun, so it is raised above the horizon here.
    p.doc.document.GetSun().SetAltitude(0.5);
    // Module 0 in shadow, given as the scene's piece.
    Tplate piece(4);
    piece.SetPointCount(4);
    piece.SetPoint(0, {-0.5, 0.5, 0.0});
    piece.SetPoint(1, {0.7, 0.5, 0.0});
    piece.SetPoint(2, {0.7, -1.62, 0.0});
    piece.SetPoint(3, {-0.5, -1.62, 0.0});
    piece.kind = Tplate::kKindModule;
    piece.inShadow = true;
    // Owner, objectIndex and serial are those of the array's first plate; they tie the piece to
    // module 0.
    piece.owner = array;
    piece.objectIndex = array->Plates[0].objectIndex;
    piece.serial = array->Plates[0].serial;
    // The hook holds piece by reference, so piece has to stay alive until the click below has been
    // handled.
    p.form->ScenePieces = [&piece] { return std::vector<const Tplate*>{&piece}; };
    p.doc.document.ShadeMode = 0;
    // Module 3 is shaded beforehand to show that an import replaces the old pattern instead of
    // adding to it.
    p.At(0, 3).Shaded = true;
    p.form->Btn_IV_Zuzi_pattern->click();
    EXPECT_TRUE(p.At(0, 0).Shaded);
    EXPECT_EQ(p.At(0, 0).ShadeRate, 1.0);
    EXPECT_FALSE(p.At(0, 3).Shaded);
    EXPECT_EQ(p.Fill(0, 0), ToQColor(p.scheme.PanelShade));
}

TEST(TIV_Zuzi_Pattern_frm, ImportWithoutAHookCalculatesTheDocumentsScene) {
    TPattern p(1, 4);
    // With no hook the form calculates the sun from the site and the time, so both have to be set
    // before the click.
    Tsetubi site = p.doc.document.GetSetubi();
    site.siteLatitude = 35.0;
    site.siteLongitude = 135.0;
    p.doc.document.SetSetubi(site);
    // Noon in May: nothing casts a shadow on the lone array.
    p.doc.document.SetTime(Ttime(2026, 5, 10, 12, 0, 0));
    p.At(0, 1).Shaded = true;
    p.form->Btn_IV_Zuzi_pattern->click();
    for (int j = 0; j < 4; ++j) {
        EXPECT_FALSE(p.At(0, j).Shaded) << j;
    }
    // At night every module is shaded.
    p.doc.document.SetTime(Ttime(2026, 5, 10, 23, 0, 0));
    p.form->Btn_IV_Zuzi_pattern->click();
    for (int j = 0; j < 4; ++j) {
        EXPECT_TRUE(p.At(0, j).Shaded) << j;
        EXPECT_EQ(p.At(0, j).ShadeRate, 1.0) << j;
    }
}

TEST(TIV_Zuzi_Pattern_frm, TabsPerInverter) {
    TWiredDocument doc(2, 3);
    // The calculator is sized to three inverters before the form exists, because the constructor
    // fills the tabs once. TPattern builds its form at once and cannot be used here.
    IvTest::SizeCalculator(doc.iv, doc.document, 3, 2, 3);
    TIV_Zuzi_Pattern_frm form(nullptr, doc.document, doc.iv);
    Activate(&form);
    EXPECT_TRUE(form.ComboBox_Inv->isVisible());
    EXPECT_EQ(form.TabControl1->count(), 3);
    EXPECT_EQ(form.ComboBox_Inv->itemText(2), "PCS3");
    // QComboBox emits activated just for a choice by the user, not for setCurrentIndex(), so the
    // test calls the handler itself.
    form.ComboBox_InvChange(2);
    EXPECT_EQ(form.TabControl1->currentIndex(), 2);
    Grab(form, "iv_zuzi_pattern_frm_inverters.png");
}

}  // namespace iv_ui_zuzipattern_ui_test_file
