/*
 * Checks the binder that connects a text field to a stored number through the functions in a
 * TFieldSpec. Leave parses the text, stores an accepted value through Set and returns the text to
 * show, which for a refused entry is the old value again. IsValidWhileTyping only gives a hint and
 * may say no to a text that Leave accepts. AcceptKey filters single characters. Formatting and key
 * filters follow the global unit converter, so the fixture sets metric units and resets them
 * afterwards.
 */
#include "objectdialogs/fieldbinder.h"

#include "core/inputbounds.h"
#include "core/unitconverter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace objectdialogs_fieldbinder_test_file {

namespace {

using ObjectDialogs::TFieldBinder;
using ObjectDialogs::TFieldKind;
using ObjectDialogs::TFieldSpec;
using ObjectDialogs::TKeyFilter;

class FieldBinder : public ::testing::Test {
protected:
    void SetUp() override { GlobalUnitConverter().SetMetric(); }
    void TearDown() override { ResetGlobalUnitConverter(); }
};

struct TStored {
    double value = 0.0;
    int writes = 0;
};

// Get and Set refer to the caller's TStored, which must therefore outlive every binder made from
// the spec. The limits are copied.
TFieldSpec LengthSpec(TStored& stored, double lo, double hi) {
    TFieldSpec spec;
    // The upper limit comes first in this list. Typing serves the hint shown during input, while
    // Accepts decides what Leave may store.
    spec.Typing = {hi, lo, InputRangeClosed, InputKindLength};
    spec.Accepts = [lo, hi](double v) { return v >= lo && v <= hi; };
    spec.Get = [&stored] { return stored.value; };
    spec.Set = [&stored](double v) {
        stored.value = v;
        ++stored.writes;
    };
    return spec;
}

TEST_F(FieldBinder, LengthsAreStoredAsShownToTheMillimetre) {
    TStored stored{2.0};
    TFieldBinder binder(LengthSpec(stored, 0.0, 10000.0));
    // The value is stored as rounded for display, 1.235 and not 1.23456, so showing the field and
    // leaving it again does not change the number.
    EXPECT_EQ(binder.Leave("1.23456"), "1.235");
    EXPECT_DOUBLE_EQ(stored.value, 1.235);
    EXPECT_EQ(binder.Format(), "1.235");
}

TEST_F(FieldBinder, ARefusedTextRevertsSilently) {
    // Covers empty text, letters, a number with a trailing letter, and a value beyond each end of
    // the range.
    const char* refused[] = {"", "abc", "12x", "-1", "10000.5"};
    for (const char* text : refused) {
        TStored stored{3.5};
        TFieldBinder binder(LengthSpec(stored, 0.0, 10000.0));
        EXPECT_EQ(binder.Leave(text), "3.500") << text;
        EXPECT_DOUBLE_EQ(stored.value, 3.5) << text;
    }
}

TEST_F(FieldBinder, TheHintFollowsRangeKindAndFurtherTest) {
    TStored stored;
    TFieldSpec spec = LengthSpec(stored, 0.01, 10000.0);
    // A further condition on top of the range: 5 lies inside 0.01 to 10000 and is still marked
    // invalid.
    spec.TypingTest = [](double v) { return v != 5.0; };
    const TFieldBinder binder(spec);
    const struct {
        const char* text;
        bool valid;
    } cases[] = {{"1", true}, {"0.01", true}, {"0.005", false}, {"abc", false},
                 {"", false}, {"5", false},   {"10001", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(binder.IsValidWhileTyping(c.text), c.valid) << c.text;
    }
}

TEST_F(FieldBinder, DirectionsAreShownClockwiseAndFolded) {
    double direction = -30.0; // counter-clockwise, as stored
    TFieldSpec spec;
    spec.Kind = TFieldKind::Direction;
    spec.Keys = TKeyFilter::Number;
    spec.Typing = {360, -360, InputRangeOpen, InputKindNumber};
    // The sign is turned in both Get and Set, so the stored -30 is shown as 30 and an entry comes
    // back with the stored sign.
    spec.Get = [&] { return -direction; };
    spec.Set = [&](double v) { direction = -v; };
    const TFieldBinder binder(spec);
    EXPECT_EQ(binder.Format(), "30.00");
    // 400 lies outside the open range and fails the hint, yet Leave takes it, folds it to 400 -
    // 360 = 40 and stores -40.
    EXPECT_FALSE(binder.IsValidWhileTyping("400"));
    EXPECT_EQ(binder.Leave("400"), "40.00");
    EXPECT_DOUBLE_EQ(direction, -40.0);
}

TEST_F(FieldBinder, KeyFiltersFollowTheUnitSystem) {
    TStored stored;
    TFieldSpec spec = LengthSpec(stored, 0, 1);
    // One spec is changed between the constructions. Each binder keeps the filter it was built
    // with, as the differing answers to the minus key show.
    spec.Keys = TKeyFilter::SignedLength;
    const TFieldBinder signedField(spec);
    spec.Keys = TKeyFilter::UnsignedLength;
    const TFieldBinder unsignedField(spec);
    spec.Keys = TKeyFilter::Number;
    const TFieldBinder numberField(spec);
    EXPECT_TRUE(signedField.AcceptKey('-'));
    EXPECT_FALSE(unsignedField.AcceptKey('-'));
    EXPECT_FALSE(signedField.AcceptKey('a'));
    // The binders were built under metric units, and the foot mark is accepted now because the
    // unit system is looked up at each key press.
    GlobalUnitConverter().SetImperial();
    EXPECT_TRUE(unsignedField.AcceptKey('\''));
    EXPECT_TRUE(numberField.AcceptKey(','));
    EXPECT_TRUE(numberField.AcceptKey('-'));
    EXPECT_FALSE(numberField.AcceptKey('\''));
}

TEST_F(FieldBinder, PitchesAreSmallLengthsWithTheirOwnKeys) {
    TStored stored{0.02};
    TFieldSpec spec = LengthSpec(stored, 0.0, 10.0);
    spec.Kind = TFieldKind::SmallLength;
    spec.Keys = TKeyFilter::Pitch;
    spec.Typing = {10, 0, InputRangeClosed, InputKindSmallLength};
    const TFieldBinder pitch(spec);
    // Small lengths are shown in whole millimetres but stored in metres: 0.02 is shown as 20, and
    // 15.4 is rounded to 15 and stored as 0.015.
    EXPECT_EQ(pitch.Format(), "20");
    EXPECT_EQ(pitch.Leave("15.4"), "15");
    EXPECT_DOUBLE_EQ(stored.value, 0.015);
    EXPECT_EQ(pitch.Leave("20000"), "15"); // 20 m is beyond the accepted 10 m
    EXPECT_FALSE(pitch.AcceptKey('-'));
    EXPECT_FALSE(pitch.AcceptKey('"'));
    GlobalUnitConverter().SetImperial();
    EXPECT_TRUE(pitch.AcceptKey('"'));
    EXPECT_FALSE(pitch.AcceptKey('\''));
    // One inch is stored as 0.0254 m. The inch mark passes the pitch filter, the foot mark does
    // not.
    EXPECT_EQ(pitch.Leave("1\""), "1.0\"");
    EXPECT_DOUBLE_EQ(stored.value, 0.0254);

    spec.Keys = TKeyFilter::Digits;
    const TFieldBinder digits(spec);
    EXPECT_TRUE(digits.AcceptKey('7'));
    // Character 8 is backspace, which has to pass even a filter for digits, or typing could not be
    // corrected.
    EXPECT_TRUE(digits.AcceptKey(8));
    EXPECT_FALSE(digits.AcceptKey('.'));
}

TEST_F(FieldBinder, AcceptanceRangesIncludeTheHighEndAndTheLowOneWhenClosed) {
    const auto closed = ObjectDialogs::AcceptClosedRange(0.0, 2.0);
    EXPECT_TRUE(closed(0.0));
    EXPECT_TRUE(closed(2.0));
    EXPECT_FALSE(closed(-0.001));
    EXPECT_FALSE(closed(2.001));
    // Here the low end is excluded, so 0 is refused and 0.001 taken.
    const auto above = ObjectDialogs::AcceptAboveUpTo(0.0, 2.0);
    EXPECT_FALSE(above(0.0));
    EXPECT_TRUE(above(0.001));
    EXPECT_TRUE(above(2.0));
    EXPECT_FALSE(above(2.001));
    // NaN compares false with everything, so it is refused only while the tests ask whether a
    // value lies inside. Asking whether it lies outside would let it through.
    EXPECT_FALSE(closed(std::nan("")));
    EXPECT_FALSE(above(std::nan("")));
}

// The placement fields of a dialog: y shown northwards, the direction shown
// clockwise only where the dialog says so, positions and the base height
// taken within their ranges.
TEST_F(FieldBinder, PlacementFieldsShowYNorthwardsAndTheDirectionAsTheDialogSays) {
    for (const bool negated : {true, false}) {
        SCOPED_TRACE(negated);
        // Declared inside the loop, so the second pass starts from the same values although the
        // setters have changed them in the first.
        double x = 1.0, y = 2.0, base = 3.0, direction = 30.0;
        // The four getters come first, then the four setters, both in the order x, y, base height,
        // direction. Exchanging two of them would still compile.
        const ObjectDialogs::TPlacementFields fields = ObjectDialogs::PlacementFieldSpecs(
            {[&] { return x; }, [&] { return y; }, [&] { return base; }, [&] { return direction; },
             [&](double v) { x = v; }, [&](double v) { y = v; }, [&](double v) { base = v; },
             [&](double v) { direction = v; }},
            100.0, negated);
        TFieldBinder bx(fields.X), by(fields.Y), bbase(fields.Base), bdir(fields.Direction);
        EXPECT_EQ(bx.Format(), "1.000");
        EXPECT_EQ(by.Format(), "-2.000");
        EXPECT_EQ(bdir.Format(), negated ? "-30.00" : "30.00");
        // y is shown with its sign turned whichever way directions are shown: 5 is stored as -5.
        EXPECT_EQ(by.Leave("5"), "5.000");
        EXPECT_DOUBLE_EQ(y, -5.0);
        EXPECT_EQ(bdir.Leave("45"), "45.00");
        EXPECT_DOUBLE_EQ(direction, negated ? -45.0 : 45.0);
        // Out of range: the stored values stay.
        EXPECT_EQ(bx.Leave("-100.5"), "1.000");
        EXPECT_EQ(bbase.Leave("-1"), "3.000");
        EXPECT_EQ(bbase.Leave("100"), "100.000");
        EXPECT_DOUBLE_EQ(base, 100.0);
        // Positions and directions can be negative and need the minus key. The base height refuses
        // -1, so its field refuses the key too.
        EXPECT_TRUE(bx.AcceptKey('-'));
        EXPECT_FALSE(bbase.AcceptKey('-'));
        EXPECT_TRUE(bdir.AcceptKey('-'));
    }
}

} // namespace

} // namespace objectdialogs_fieldbinder_test_file
