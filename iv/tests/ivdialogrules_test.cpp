// The rules behind the I-V dialogs: graph ranges and picks, the shade
// pattern, the parameter edits and the irradiance table.
#include "geometry/plate.h"
#include "iv/irradiancetable.h"
#include "iv/ivgraphoptions.h"
#include "iv/ivparameters.h"
#include "iv/shadepattern.h"
#include "iv/tests/ivdocument.h"
#include "model/setubi.h"
#include "model/sun.h"
#include "model/tests/panel_testutil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace iv_ivdialogrules_test_file {

using namespace IvGraphOptions;
using namespace IvTest;

namespace {

// Commits the edit's text and re-checks the ranges as the dialog's exit does.
std::array<std::string, kRangeEdits> Leave(TIV& iv, TRangeEdit edit, const std::string& text) {
    // All six texts are taken before the commit, so the other edits show the stored ranges.
    // CheckRanges may then raise a maximum in the texts themselves, and only a passed check is
    // stored; the caller gets the texts as they stand after that.
    std::array<std::string, kRangeEdits> texts = RangeTexts(iv);
    texts[edit] = CommitRangeText(iv, edit, text);
    if (CheckRanges(texts)) {
        StoreRanges(iv, texts);
    }
    return texts;
}

} // namespace

TEST(IvGraphRangesTest, DefaultsShowAsZeroAndTen) {
    const TIV iv;
    const auto texts = RangeTexts(iv);
    for (int i = 0; i < kRangeEdits; ++i) {
        EXPECT_EQ(texts[static_cast<std::size_t>(i)], i % 2 == 0 ? "0" : "10") << i;
    }
}

TEST(IvGraphRangesTest, MinimumAboveMaximumRaisesTheMaximum) {
    TIV iv;
    iv.VoltMax = 3.0;
    const auto texts = Leave(iv, MinVolt, "5");
    EXPECT_EQ(iv.VoltMin, 5.0);
    EXPECT_EQ(texts[MaxVolt], "5.1");
    EXPECT_DOUBLE_EQ(iv.VoltMax, 5.1);
    // A maximum below the current minimum is raised as well.
    Leave(iv, MaxAmp, "0.1");
    // The minimum is set past the edits, so that the next leave finds a maximum of 1 under a
    // minimum of 2 and raises it to 2 + 0.1.
    iv.CurrentMin = 2.0;
    const auto amps = Leave(iv, MaxAmp, "1");
    EXPECT_EQ(amps[MaxAmp], "2.1");
}

TEST(IvGraphRangesTest, EntriesOutsideTheLimitsRevert) {
    // 1000000 passes as a maximum voltage and 1000000.5 does not, and 0.05 is too small for a
    // maximum. Exponents such as 1e2 count as numbers, but trailing letters as in 12x do not.
    const struct {
        TRangeEdit edit;
        std::string text;
        bool accepted;
    } cases[] = {
        {MaxVolt, "1000000.5", false}, {MaxVolt, "1000000", true},   {MinVolt, "999999.9", true},
        {MinVolt, "-0.1", false},      {MinPower, "50000000", true}, {MaxPower, "50000000", false},
        {MaxPower, "10000000", true},  {MaxAmp, "0.05", false},      {MinAmp, "1e2", true},
        {MinAmp, "abc", false},        {MinAmp, "", false},          {MaxPower, "12x", false},
    };
    // While typing an empty text counts as 0, which the minimum takes; leaving
    // the edit empty keeps the stored value.
    for (const auto& c : cases) {
        TIV iv;
        iv.PowerMin = 0.0;
        const double before = RangeValue(iv, c.edit);
        EXPECT_EQ(RangeTextValid(c.edit, c.text), c.accepted || c.text.empty()) << c.text;
        const std::string shown = CommitRangeText(iv, c.edit, c.text);
        if (c.accepted) {
            EXPECT_EQ(RangeValue(iv, c.edit), std::stod(c.text)) << c.text;
        } else {
            EXPECT_EQ(RangeValue(iv, c.edit), before) << c.text;
            EXPECT_EQ(shown, FormatGeneral(before)) << c.text;
        }
    }
}

TEST(IvGraphRangesTest, UnparsableTextFailsTheCheck) {
    // Index 3 is the maximum current. A text that is no number makes the whole check fail, and it
    // is left as typed instead of being repaired.
    std::array<std::string, kRangeEdits> texts{"0", "10", "0", "x", "0", "10"};
    EXPECT_FALSE(CheckRanges(texts));
    EXPECT_EQ(texts[MaxAmp], "x");
}

// Ranges finer than the edits' one decimal (typed so, or read from a file)
// survive the dialog opened and OK pressed, with or without the focus in an
// edit: the rounded texts it was given take nothing. A text typed over them
// still does.
TEST(IvGraphRangesTest, TheShownTextsLeaveFinerRangesAsTheyAre) {
    const std::array<double, kRangeEdits> fine{1.25, 612.345, 0.04, 9.87, 12.5, 4321.06};
    const auto setFine = [&fine](TIV& iv) {
        for (int i = 0; i < kRangeEdits; ++i) {
            RangeValue(iv, static_cast<TRangeEdit>(i)) = fine[static_cast<std::size_t>(i)];
        }
    };
    const auto expectFine = [&fine](const TIV& iv, int typed) {
        for (int i = 0; i < kRangeEdits; ++i) {
            if (i != typed) {
                EXPECT_EQ(RangeValue(iv, static_cast<TRangeEdit>(i)),
                          fine[static_cast<std::size_t>(i)])
                    << i;
            }
        }
    };
    // -1 stands for OK pressed with no edit in focus. In the other rounds the edit commits the
    // text it was given, as it does on losing the focus.
    for (int focused = -1; focused < kRangeEdits; ++focused) {
        SCOPED_TRACE(focused);
        TIV iv;
        setFine(iv);
        std::array<std::string, kRangeEdits> texts = RangeTexts(iv);
        ASSERT_EQ(texts[MaxVolt], "612.3");
        if (focused >= 0) {
            const auto edit = static_cast<TRangeEdit>(focused);
            // The text 612.3 goes back in over a stored 612.345. It equals what the edit showed,
            // so it must not count as an entry, or the finer digits would be lost.
            texts[static_cast<std::size_t>(focused)] =
                CommitRangeText(iv, edit, texts[static_cast<std::size_t>(focused)]);
        }
        ASSERT_TRUE(CheckRanges(texts));
        StoreRanges(iv, texts);
        expectFine(iv, -1);
    }
    for (int typed = 0; typed < kRangeEdits; ++typed) {
        SCOPED_TRACE(typed);
        TIV iv;
        setFine(iv);
        const auto edit = static_cast<TRangeEdit>(typed);
        // A step of 0.2 is more than rounding to one decimal can hide: 0.04 shows as 0.0 and 0.24
        // as 0.2. The new text thus differs from the shown one, and no minimum passes its maximum.
        const double value = fine[static_cast<std::size_t>(typed)] + 0.2;
        std::array<std::string, kRangeEdits> texts = RangeTexts(iv);
        texts[static_cast<std::size_t>(typed)] = CommitRangeText(iv, edit, FormatRange(value));
        ASSERT_TRUE(CheckRanges(texts));
        StoreRanges(iv, texts);
        EXPECT_EQ(RangeValue(iv, edit), std::stod(FormatRange(value)));
        expectFine(iv, typed);
    }
}

TEST(IvGraphRangesTest, ControlStates) {
    // The flags of edits stand for voltage, current and power in pairs. Voltage is open with
    // either curve shown, current needs the I-V curve and power the P-V curve; with the automatic
    // range the edits and the button are all off.
    const struct {
        bool iv, pv, automatic, adjust;
        std::array<bool, kRangeEdits> edits;
    } cases[] = {
        {true, true, true, false, {}},
        {true, true, false, true, {true, true, true, true, true, true}},
        {false, true, false, true, {true, true, false, false, true, true}},
        {true, false, false, true, {true, true, true, true, false, false}},
        {false, false, false, true, {}},
    };
    for (const auto& c : cases) {
        const TRangeControls s = RangeControlStates(c.iv, c.pv, c.automatic);
        EXPECT_EQ(s.AdjustButton, c.adjust);
        EXPECT_EQ(s.Edits, c.edits) << c.iv << c.pv << c.automatic;
    }
}

TEST(IvGraphRangesTest, BackupRestoresEverythingItTook) {
    TIV iv;
    iv.PickCount = 1;
    iv.PickString[0] = 2;
    // Taken after the first pick was set, so Restore has to bring back that pick as well as the
    // defaults of the fields changed below.
    const TGraphBackup backup(iv);
    iv.VoltMax = 99.0;
    iv.AutoRange = !iv.AutoRange;
    iv.ShowPv = false;
    iv.ShowPickCurves = 1;
    iv.PickCount = 3;
    iv.PickString[0] = 0;
    backup.Restore(iv);
    const TIV fresh;
    EXPECT_EQ(iv.VoltMax, fresh.VoltMax);
    EXPECT_EQ(iv.AutoRange, fresh.AutoRange);
    EXPECT_TRUE(iv.ShowPv);
    EXPECT_EQ(iv.ShowPickCurves, 0);
    EXPECT_EQ(iv.PickCount, 1);
    EXPECT_EQ(iv.PickString[0], 2);
}

TEST(IvPickTest, RemovingAPickShiftsTheLaterOnes) {
    TIV iv;
    EXPECT_TRUE(TogglePick(iv, 0, 0, 0)); // A
    EXPECT_TRUE(TogglePick(iv, 0, 1, 0)); // B
    EXPECT_TRUE(TogglePick(iv, 0, 2, 3)); // C
    EXPECT_TRUE(TogglePick(iv, 0, 0, 0)); // A again: removed
    // B moves from place 1 to 0 and C from 2 to 1; FindPick gives that place, or -1 for a position
    // not picked.
    EXPECT_EQ(iv.PickCount, 2);
    EXPECT_EQ(FindPick(iv, 0, 1, 0), 0);
    EXPECT_EQ(FindPick(iv, 0, 2, 3), 1);
    EXPECT_EQ(FindPick(iv, 0, 0, 0), -1);
    // At most four; a fifth is ignored.
    TogglePick(iv, 1, 0, 0);
    TogglePick(iv, 1, 0, 1);
    // TogglePick returns whether anything changed, so it is true for adding and removing alike and
    // false here, where the four places are full.
    EXPECT_FALSE(TogglePick(iv, 1, 0, 2));
    EXPECT_EQ(iv.PickCount, 4);
    EXPECT_EQ(FindPick(iv, 1, 0, 2), -1);
}

TEST(IvPickTest, PicksWithoutACellAreDroppedInOrder) {
    TIV iv;
    iv.Syst.SetSize(1, 2, 3);
    iv.Syst.At(0, 0, 1).ArrayIndex = 0;
    iv.Syst.At(0, 1, 2).ArrayIndex = 0;
    TogglePick(iv, 0, 1, 2);
    TogglePick(iv, 0, 0, 0); // no cell
    TogglePick(iv, 0, 5, 0); // outside the tree
    TogglePick(iv, 0, 0, 1);
    // TogglePick takes positions without asking the tree, so four picks went in. The first and the
    // last remain and close up to places 0 and 1.
    DropPicksWithoutCell(iv);
    ASSERT_EQ(iv.PickCount, 2);
    EXPECT_EQ(FindPick(iv, 0, 1, 2), 0);
    EXPECT_EQ(FindPick(iv, 0, 0, 1), 1);
    // Texts count from 1: inverter 0, string 0, module 1 is shown as 1, 1, 2. A place past the
    // last pick gives an empty text.
    EXPECT_EQ(PickPositionText(iv, 1), "(INV:1, Para:1, Seri:2)");
    EXPECT_EQ(PickPositionText(iv, 2), "");
}

TEST(IvPickTest, PickerLayoutAndHits) {
    TIV iv;
    iv.Syst.SetSize(1, 3, 10);
    iv.Syst.At(0, 2, 9).ArrayIndex = 0;
    const TTreeExtent extent = TreeExtent(iv.Syst);
    const TPickerLayout l = LayoutPicker(extent, 75, 75);
    // The extent covers 3 strings and 10 positions, at 20 pixels each plus 50: 3 * 20 + 50 = 110
    // wide and 10 * 20 + 50 = 250 high.
    EXPECT_EQ(l.PaintWidth, 110);
    EXPECT_EQ(l.PaintHeight, 250);
    EXPECT_EQ(l.ScrollWidth, 150); // at least 150
    EXPECT_EQ(l.TabWidth, 166);
    EXPECT_EQ(l.ClientWidth, 166 + 75 + 50);
    EXPECT_EQ(l.OkLeft, l.ClientWidth - 87);
    int s = -1, m = -1;
    // Centre (66, 200): bounds included, one pixel beyond misses.
    EXPECT_TRUE(HitPickerPosition(iv, extent, 0, 66 + 9, 200 - 9, s, m));
    EXPECT_EQ(s, 2);
    EXPECT_EQ(m, 9);
    // Centres lie at x = 26 + 20 * string and y = 20 + 20 * module, here 26 + 40 and 20 + 180. A
    // box reaches 9 pixels either way from its centre.
    EXPECT_FALSE(HitPickerPosition(iv, extent, 0, 66 + 10, 200, s, m));
    // A position without a module cell is not hit.
    EXPECT_FALSE(HitPickerPosition(iv, extent, 0, 26, 20, s, m));
}

TEST(ShadePatternTest, ColourAndLabelByRate) {
    const TColor module = 0x00C08040, shade = 0x00803000;
    EXPECT_EQ(ShadePattern::RateColor(module, shade, 0.0), module);
    EXPECT_EQ(ShadePattern::RateColor(module, shade, 1.0), shade);
    // Halfway, each channel truncated: red 0x40 -> 0x00 gives 0x20, green
    // 0x80 -> 0x30 gives 0x58, blue 0xC0 -> 0x80 gives 0xA0.
    EXPECT_EQ(ShadePattern::RateColor(module, shade, 0.5), 0x00A05820u);
    // The middle of 0xFF and 0xFE is 254.5; truncation gives 0xFE where rounding up would leave
    // 0xFF.
    EXPECT_EQ(ShadePattern::RateColor(0x000000FF, 0x000000FE, 0.5), 0x000000FEu);
    // The label is the light left in percent, 100 minus density times rate: 60 at rate 1 leaves
    // 40, and 33 at rate 0.5 leaves 83.5, shown as 84.
    const struct {
        int density;
        double rate;
        const char* label;
    } cases[] = {
        {100, 1.0, "0"}, {60, 1.0, "40"}, {100, 0.5, "50"}, {0, 1.0, "100"}, {33, 0.5, "84"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ShadePattern::RateLabel(c.density, c.rate), c.label) << c.density;
    }
}

TEST(ShadePatternTest, ClicksToggleOnlyPositionsWithACell) {
    TivSyst syst;
    syst.SetSize(1, 2, 5);
    syst.At(0, 1, 2).ArrayIndex = 0;
    // Centre of string 1, position 2: (30, 60).
    EXPECT_TRUE(ShadePattern::ToggleAt(syst, 0, 30, 60));
    EXPECT_TRUE(syst.At(0, 1, 2).Shaded);
    EXPECT_EQ(syst.At(0, 1, 2).ShadeRate, 1.0);
    EXPECT_TRUE(ShadePattern::ToggleAt(syst, 0, 39, 69));
    EXPECT_FALSE(syst.At(0, 1, 2).Shaded);
    EXPECT_EQ(syst.At(0, 1, 2).ShadeRate, 0.0);
    // An empty position and the gap between boxes change nothing.
    EXPECT_FALSE(ShadePattern::ToggleAt(syst, 0, 10, 20));
    EXPECT_FALSE(syst.At(0, 0, 0).Shaded);
    // Boxes of neighbouring strings end at x = 19 and begin at x = 21, so 20 falls between them.
    // The call after this one asks for an inverter that the tree does not have.
    EXPECT_FALSE(ShadePattern::ToggleAt(syst, 0, 20, 60));
    EXPECT_FALSE(ShadePattern::ToggleAt(syst, 3, 30, 60));

    syst.At(0, 1, 2).Shaded = true;
    syst.At(0, 1, 2).ShadeRate = 0.4;
    // Clear takes away any rate, also one that a click does not set such as 0.4, but keeps the
    // array index, so the wiring survives.
    ShadePattern::Clear(syst);
    EXPECT_FALSE(syst.At(0, 1, 2).Shaded);
    EXPECT_EQ(syst.At(0, 1, 2).ShadeRate, 0.0);
    EXPECT_EQ(syst.At(0, 1, 2).ArrayIndex, 0);
}

TEST(ShadePatternTest, DensityAndLayout) {
    // Two rules apply. While typing, an unfinished text such as an empty one is let through;
    // parsing needs a whole number from 0 to 100, but takes spaces around it, which typing
    // refuses.
    const struct {
        const char* text;
        bool typing, parses;
        int value;
    } cases[] = {{"0", true, true, 0},    {"100", true, true, 100}, {"150", false, false, 0},
                 {"-1", false, false, 0}, {"50.5", true, false, 0}, {"", true, false, 0},
                 {"7a", false, false, 0}, {" 42 ", false, true, 42}};
    for (const auto& c : cases) {
        EXPECT_EQ(ShadePattern::DensityTextValid(c.text), c.typing) << c.text;
        int d = -5;
        EXPECT_EQ(ShadePattern::ParseDensity(c.text, d), c.parses) << c.text;
        if (c.parses) {
            EXPECT_EQ(d, c.value);
        }
    }
    TivSyst syst;
    syst.SetSize(1, 2, 5);
    const ShadePattern::TPatternLayout l = ShadePattern::LayoutPattern(TreeExtent(syst), 100);
    EXPECT_EQ(l.PaintWidth, 90);
    EXPECT_EQ(l.PaintHeight, 150);
    EXPECT_EQ(l.ScrollWidth, 150);
    EXPECT_GE(l.ClientWidth, 171);
    EXPECT_GE(l.ClientHeight, 240);
    EXPECT_EQ(l.ClientHeight, 150 + 32 + 70);
}

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

// A document with one 3 x 2 array, cells 0..4 wired into string 0.
struct TShadeDocument {
    TShadeDocument() {
        Tpanel p;
        panel_test::MakeRectangle(p, 3, 2);
        // Cell 5 stays unwired, and cell i sits at position i of the string, so module 0 belongs
        // to tree position (0, 0, 0).
        for (int i = 0; i < 5; ++i) {
            p.Cell(i).CircuitIndex = 0;
            p.Cell(i).StringIndex = 0;
            p.Cell(i).StringPosition = i;
        }
        document.AddObject(&p);
        array = const_cast<Tpanel*>(document.GetPanel(0));
        // The plates are made on the document's own array, since FirstModulePiece takes the
        // identity of plate 0 from it and names it as owner.
        array->MakePlates(0, nullptr);
        document.GetSun().SetAltitude(30 * kDeg);
        syst.SetSize(1, 1, 6);
    }
    // Module 0 in shadow up to x1, on the array's plane (its centre lies at
    // x = 0.51).
    Tplate FirstModulePiece(double x1 = 0.51) const {
        Tplate piece(4);
        piece.SetPointCount(4);
        piece.SetPoint(0, {-0.5, 0.5, 0.0});
        piece.SetPoint(1, {x1, 0.5, 0.0});
        piece.SetPoint(2, {x1, -1.62, 0.0});
        piece.SetPoint(3, {-0.5, -1.62, 0.0});
        piece.kind = Tplate::kKindModule;
        piece.inShadow = true;
        // Owner, object index and serial tie the piece to module 0; the points alone only say how
        // much of it is covered.
        piece.owner = array;
        piece.objectIndex = array->Plates[0].objectIndex;
        piece.serial = array->Plates[0].serial;
        return piece;
    }
    Tkage document;
    Tpanel* array = nullptr;
    TivSyst syst;
};

} // namespace

TEST(ShadePatternTest, ImportTakesTheDocumentsShade) {
    TShadeDocument d;
    d.document.ShadeCurve = ShadeCurves::FirstPreset();
    // half ends exactly on the module's centre line and covers half its area, while centre runs
    // past it to 0.7 and so covers the centre point.
    const Tplate half = d.FirstModulePiece();
    const Tplate centre = d.FirstModulePiece(0.7);
    // A mark of an earlier import or click is gone afterwards.
    d.syst.At(0, 0, 3).Shaded = true;
    d.syst.At(0, 0, 3).ShadeRate = 1.0;
    // Area method: the rate the document computed.
    d.document.ShadeMode = 1;
    ShadePattern::Import(d.document, d.syst, {&half});
    EXPECT_TRUE(d.syst.At(0, 0, 0).Shaded);
    EXPECT_DOUBLE_EQ(d.syst.At(0, 0, 0).ShadeRate, 0.5);
    // Import also fills in the array index: the tree was only sized before, not wired.
    EXPECT_EQ(d.syst.At(0, 0, 0).ArrayIndex, 0);
    EXPECT_FALSE(d.syst.At(0, 0, 3).Shaded);
    EXPECT_EQ(d.syst.At(0, 0, 3).ShadeRate, 0.0);
    // Centre point: shaded modules count fully.
    d.document.ShadeMode = 0;
    ShadePattern::Import(d.document, d.syst, {&centre});
    EXPECT_TRUE(d.syst.At(0, 0, 0).Shaded);
    EXPECT_EQ(d.syst.At(0, 0, 0).ShadeRate, 1.0);
    EXPECT_FALSE(d.syst.At(0, 0, 1).Shaded);
    EXPECT_EQ(d.syst.At(0, 0, 1).ShadeRate, 0.0);
}

using namespace IvParameters;

TEST(IvParametersTest, FormatsOfTheShownValues) {
    Tpvmodule m = FittedModule();
    // The sign of Rp is dropped in the text. The values below it test the exponent form: one digit
    // where that is enough, as in E-8 and E+0, and two when needed, as in E+12.
    m.Rp = -1234.567;
    m.Io = 1.23456e-8;
    m.Ios = 0.0;
    m.Iob = 2.5e12;
    TIV iv;
    iv.Temperature = 25.0;
    iv.Irradiance = 1.0;
    iv.DirectRatio = 0.7;
    const TTexts t = ShowTexts(m, iv);
    EXPECT_EQ(t[Voc], "21.60");
    EXPECT_EQ(t[Isc], "6.500");
    EXPECT_EQ(t[CellCount], "36");
    EXPECT_EQ(t[Rp], "1234.57");
    EXPECT_EQ(t[Io], "1.235E-8");
    EXPECT_EQ(t[Ios], "0.000E+0");
    EXPECT_EQ(t[Iob], "2.500E+12");
    EXPECT_EQ(t[Temperature], "25.0");
    EXPECT_EQ(t[IvParameters::Irradiance], "1.00");
    EXPECT_EQ(t[DirectRatio], "70");
    EXPECT_TRUE(CheckInput(t));
}

TEST(IvParametersTest, ChecksOfTheEditableValues) {
    const TTexts shown = ShowTexts(FittedModule(), TIV());
    // Limits are inclusive: -100 degC and an irradiance of 0 or 10 pass. The direct ratio is a
    // whole percentage that stops short of 101, and the cell count takes no decimal point.
    const struct {
        TParameterEdit edit;
        const char* text;
        bool passes;
    } cases[] = {
        {Temperature, "-100", true},
        {Temperature, "-100.5", false},
        {Temperature, "80", true},
        {IvParameters::Irradiance, "10", true},
        {IvParameters::Irradiance, "10.01", false},
        {IvParameters::Irradiance, "-0.1", false},
        {IvParameters::Irradiance, "0", true},
        {DirectRatio, "85", true},
        {DirectRatio, "101", false},
        {DirectRatio, "0", true},
        {DirectRatio, "8.5", false},
        {DirectRatio, "", false},
        {Temperature, "x", false},
        {CellCount, "36.0", false},
        {Voc, "-1", false},
    };
    for (const auto& c : cases) {
        TTexts t = shown;
        t[c.edit] = c.text;
        EXPECT_EQ(CheckInput(t), c.passes) << EditName(c.edit) << " " << c.text;
    }
}

TEST(IvParametersTest, OnlyChangedTextsAreStored) {
    TIV iv;
    iv.Temperature = 25.04; // shown rounded as 25.0
    iv.Irradiance = 0.123;
    iv.DirectRatio = 0.7;
    const TTexts shown = ShowTexts(FittedModule(), iv);
    EXPECT_FALSE(StoreChangedSettings(iv, shown, shown));
    EXPECT_EQ(iv.Temperature, 25.04);
    EXPECT_EQ(iv.Irradiance, 0.123);
    TTexts typed = shown;
    typed[DirectRatio] = "85";
    EXPECT_TRUE(StoreChangedSettings(iv, typed, shown));
    EXPECT_DOUBLE_EQ(iv.DirectRatio, 0.85);
    EXPECT_EQ(iv.Temperature, 25.04);
    EXPECT_EQ(iv.Irradiance, 0.123);
}

TEST(IvParametersTest, SettingsBackupAndModuleLists) {
    TIV iv;
    const TParameterSettings backup(iv);
    iv.Temperature = -5.0;
    iv.UseBypassDiode = 0;
    iv.UseCadIrradiance = !iv.UseCadIrradiance;
    iv.FitFlag = 1;
    backup.Restore(iv);
    const TIV fresh;
    EXPECT_EQ(iv.Temperature, fresh.Temperature);
    EXPECT_EQ(iv.UseBypassDiode, fresh.UseBypassDiode);
    EXPECT_EQ(iv.UseCadIrradiance, fresh.UseCadIrradiance);
    EXPECT_EQ(iv.FitFlag, fresh.FitFlag);

    Tpv db;
    for (const auto& [maker, model, valid] :
         {std::tuple{"B", "b1", true}, {"A", "a1", true}, {"B", "b2", false}, {"B", "b3", true}}) {
        Tpvmodule m;
        m.Maker = maker;
        m.Model = model;
        m.Valid = valid;
        db.Modules.push_back(m);
    }
    db.Makers = {"B", "A", "B"};
    // Repeated makers keep their first place, and models come in database order without those of
    // other makers or those marked invalid, here b2.
    EXPECT_EQ(MakerList(db), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(ModelList(db, "B"), (std::vector<std::string>{"b1", "b3"}));
    EXPECT_TRUE(ModelList(db, "C").empty());
}

namespace {

struct TSunnyDocument {
    TSunnyDocument() {
        Tsetubi site = document.GetSetubi();
        site.siteLatitude = 35.0;
        site.siteLongitude = 135.0;
        document.SetSetubi(site);
        document.SetTime(Ttime(2026, 5, 10, 10, 20, 0));
    }
    Tpanel* Add(const std::string& name, double tilt, double direction) {
        Tpanel p;
        panel_test::MakeRectangle(p, 2, 6);
        p.Name = name;
        p.Tilt = tilt;
        p.SetDirection(direction);
        document.AddObject(&p);
        // The tests hold on to these pointers while further arrays are added, so they rely on the
        // document not moving its panels.
        return const_cast<Tpanel*>(document.GetPanel(document.GetPanelCount() - 1));
    }
    // The clear-day irradiance of the plane as a fresh copy of the sun gives it.
    double Oracle(double tilt, double azimuth) {
        // Works on a copy, so the document's sun keeps its position and mode. The position is
        // computed before the irradiance is asked for, and mode 0 selects the clear-day model
        // rather than the monthly one.
        Tsun sun(document.GetSun());
        sun.CalcPosition(document.GetSetubi(), document.GetTime());
        sun.SetMonthlyMode(0);
        return sun.GetIrradiance(document.GetTime(), tilt, azimuth, document.GetSetubi(), -1.0)
            .total;
    }
    Tkage document;
};

} // namespace

TEST(IvIrradianceTableTest, OneRowPerArrayFromTheClearDayModel) {
    TSunnyDocument d;
    Tpanel* flat[3] = {d.Add("South", 30.0, 0.0), d.Add("East", 10.0, -90.0),
                       d.Add("West", 45.0, 70.0)};
    for (Tpanel* p : flat) {
        p->PlaneGlobal = -7.0;
    }
    // Monthly mode is turned on to show that the table uses the clear-day model all the same and
    // leaves this setting as found.
    d.document.GetSun().SetMonthlyMode(1);
    const auto rows = IvIrradianceTable::Compute(d.document.GetCadManager());
    ASSERT_EQ(rows.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i].Name, flat[i]->Name);
        const double expected = d.Oracle(flat[i]->GetSurfaceTilt(), flat[i]->GetAzimuth());
        // Guards against a sun below the horizon, where both sides could be 0 and agree for
        // nothing.
        EXPECT_GT(expected, 0.1);
        EXPECT_NEAR(rows[i].Global, expected, 1e-12) << i;
        // The arrays and the document's sun are left as they were.
        EXPECT_EQ(flat[i]->PlaneGlobal, -7.0);
    }
    EXPECT_EQ(d.document.GetSun().GetMonthlyMode(), 1);
    EXPECT_EQ(IvIrradianceTable::FormatIrradiance(0.81249), "0.812");
    EXPECT_EQ(IvIrradianceTable::FormatIrradiance(1.0), "1.000");
}

TEST(IvIrradianceTableTest, AnArchAveragesItsRowTilts) {
    TSunnyDocument d;
    Tpanel* arch = d.Add("Arch", 0.0, 20.0);
    arch->ArchChecked = true;
    arch->ArchTiltStart = -30.0;
    arch->ArchTiltEnd = 30.0;
    const auto rows = IvIrradianceTable::Compute(d.document.GetCadManager());
    ASSERT_EQ(rows.size(), 1u);
    const double azimuth = arch->GetDirection() + arch->GetAzimuthOffset();
    double sum = 0.0;
    // The six rows share the span from -30 to 30 in steps of 10, with middles from -25 to 25; 90
    // minus each middle gives the tilts from 115 down to 65.
    for (const double tilt : {115.0, 105.0, 95.0, 85.0, 75.0, 65.0}) {
        sum += d.Oracle(tilt, azimuth);
    }
    EXPECT_NEAR(rows[0].Global, sum / 6.0, 1e-12);
    // RowGlobal stays empty: the row values are averaged for the table without being stored in the
    // array.
    EXPECT_TRUE(arch->RowGlobal.empty());
}

TEST(IvIrradianceTableTest, NoArraysNoRows) {
    Tkage document;
    EXPECT_TRUE(IvIrradianceTable::Compute(document.GetCadManager()).empty());
}

}  // namespace iv_ivdialogrules_test_file
