/*
 * Checks how the wizard's inputs are saved to and read from a binary record of numbered sections,
 * some of which hold nested lists closed by an end mark. Write and Read are tried on the defaults,
 * on a full set of changed inputs and on records built by hand with surplus, missing or damaged
 * parts. Read changes the wizard as it goes, so what a record lacks keeps its former value and a
 * failed read keeps what came earlier. CopyInputs is held to the same set of inputs that the
 * record carries.
 */
#include "wizard/tests/wizardfixture.h"

#include <gtest/gtest.h>

namespace wizard_wizardrecord_test_file {

namespace {

using namespace WizardTest;

// Hands back the result of Read, so a test can tell a record read to its end from one that broke
// off.
bool ReadInto(TCalcCADWizard& wizard, const std::string& bytes) {
    return ReadBytes(bytes, [&](HBINFILE file) { return wizard.Read(file); });
}

void ExpectDefaults(const TCalcCADWizard& w) {
    EXPECT_DOUBLE_EQ(w.targetCapacity, 3.0);
    EXPECT_DOUBLE_EQ(w.targetArea, 20.0);
    EXPECT_TRUE(w.estimateByCapacity);
    EXPECT_EQ(w.mountKind, 0);
    EXPECT_TRUE(w.roofSides[0].checked);
    EXPECT_FALSE(w.roofSides[1].checked || w.roofSides[2].checked || w.roofSides[3].checked);
    EXPECT_DOUBLE_EQ(w.standZ, 0.5);
    EXPECT_EQ(w.fInterval, (std::array<double, 3>{1.0, 2.0, 2.0}));
    EXPECT_EQ(w.buildingSize, (std::array<double, 3>{10.0, 10.0, 15.0}));
    EXPECT_DOUBLE_EQ(w.originX, 0.0);
    EXPECT_DOUBLE_EQ(w.originY, 0.0);
    EXPECT_TRUE(w.drawGround);
    EXPECT_EQ(w.moduleCount, 0);
}

// Gives the saved inputs values other than their defaults, so a field left out of Write, Read or
// CopyInputs shows up as a difference. The first side has a total of 3 for 1 x 2 modules; it must
// come back as it is, since counts are clamped by the layout and not by the reader.
void FillInputs(TCalcCADWizard& w) {
    w.originX = 12.5;
    w.originY = -7.25;
    w.drawGround = false;
    w.moduleCount = 1234;
    w.targetCapacity = 4.5;
    w.targetArea = 33.0;
    w.estimateByCapacity = false;
    w.mountKind = 7;
    w.countByTotal = true;
    w.roofSides = {TWizardRoofSide{false, 1, 2, 3}, TWizardRoofSide{true, 4, 5, 20},
                   TWizardRoofSide{true, 6, 7, 42}, TWizardRoofSide{false, 8, 9, 10}};
    w.modulesW = 3;
    w.modulesL = 4;
    w.standW = 5;
    w.standL = 6;
    w.standZ = 0.75;
    w.standH = 1.2;
    w.fInterval = {1.5, 2.5, 3.5};
    w.buildingSizeAuto = false;
    w.buildingSize = {11.0, 12.0, 13.0};
}

// Compares doubles exactly: they are stored in binary and must return without rounding. A new
// saved input needs a line here and in FillInputs, or its loss would go unnoticed.
void ExpectSameInputs(const TCalcCADWizard& a, const TCalcCADWizard& b) {
    EXPECT_EQ(a.originX, b.originX);
    EXPECT_EQ(a.originY, b.originY);
    EXPECT_EQ(a.drawGround, b.drawGround);
    EXPECT_EQ(a.moduleCount, b.moduleCount);
    EXPECT_EQ(a.targetCapacity, b.targetCapacity);
    EXPECT_EQ(a.targetArea, b.targetArea);
    EXPECT_EQ(a.estimateByCapacity, b.estimateByCapacity);
    EXPECT_EQ(a.mountKind, b.mountKind);
    EXPECT_EQ(a.countByTotal, b.countByTotal);
    EXPECT_EQ(a.roofSides, b.roofSides);
    EXPECT_EQ(a.modulesW, b.modulesW);
    EXPECT_EQ(a.modulesL, b.modulesL);
    EXPECT_EQ(a.standW, b.standW);
    EXPECT_EQ(a.standL, b.standL);
    EXPECT_EQ(a.standZ, b.standZ);
    EXPECT_EQ(a.standH, b.standH);
    EXPECT_EQ(a.fInterval, b.fInterval);
    EXPECT_EQ(a.buildingSizeAuto, b.buildingSizeAuto);
    EXPECT_EQ(a.buildingSize, b.buildingSize);
}

// The section list of the default record, field by field.
std::string DefaultBytes() {
    // The side list starts with its count, followed by four integers per side: checked,
    // horizontal, vertical and total.
    const std::string sides =
        Section(2, Int(0)) +
        Section(3, Int(4) + Int(1) + Int(0) + Int(0) + Int(0) + Int(0) + Int(0) + Int(0) + Int(0) +
                       Int(0) + Int(0) + Int(0) + Int(0) + Int(0) + Int(0) + Int(0) + Int(0)) +
        End();
    // Section numbers start again inside a nested list, so 2 and 3 here have nothing to do with
    // the outer 2 and 3. Spacings and building sizes carry their own count in front.
    const std::string layout =
        Section(2, Int(0) + Int(0)) + Section(3, Int(0) + Int(0)) +
        Section(4, Double(0.5) + Double(0.0)) +
        Section(5, Int(3) + Double(1.0) + Double(2.0) + Double(2.0)) +
        Section(6, Int(1) + Int(3) + Double(10.0) + Double(10.0) + Double(15.0)) + End();
    // Outer section 2 holds the estimate choice, capacity, area and module count, 3 the mounting
    // kind and 6 the origin. Number 7 is not written.
    return Section(2, Int(1) + Double(3.0) + Double(20.0) + Int(0)) + Section(3, Int(0)) +
           Section(4, Int(1) + sides) + Section(5, Int(1) + layout) +
           Section(6, Double(0.0) + Double(0.0)) + Section(8, Int(1)) + End();
}

TEST(WizardRecord, ANewRecordHoldsTheDefaultsAndWritesTheFixtureBytes) {
    TProject p;
    ExpectDefaults(p.wizard);
    EXPECT_EQ(Bytes([&](HBINFILE f) { p.wizard.Write(f); }), DefaultBytes());
    // Nothing to read keeps every default.
    TProject q;
    // An empty record counts as a successful read, not as a failure.
    EXPECT_TRUE(ReadInto(q.wizard, ""));
    ExpectDefaults(q.wizard);
}

TEST(WizardRecord, WriteAndReadRestoreEveryInputAndWriteReturnsItsBytes) {
    TProject p;
    FillInputs(p.wizard);
    int32_t written = 0;
    const std::string bytes = Bytes([&](HBINFILE f) { written = p.wizard.Write(f); });
    // The return value has to match the bytes really written.
    EXPECT_EQ(written, static_cast<int32_t>(bytes.size()));
    TProject q;
    EXPECT_TRUE(ReadInto(q.wizard, bytes));
    ExpectSameInputs(p.wizard, q.wizard);
    EXPECT_DOUBLE_EQ(q.wizard.originY, -7.25);
}

TEST(WizardRecord, ExtraSidesAndShortListsKeepTheReaderInStep) {
    // Six sides: the first four are taken, the reader goes on with the next
    // section (the spacing list of two values, then the origin).
    std::string six = Int(6);
    for (int s = 0; s < 6; ++s) {
        six += Int(1) + Int(s + 1) + Int(2) + Int(2 * (s + 1));
    }
    // Inside section 4 the side list comes before section 2, so the order of sections must not
    // matter. Section 7 is unknown to the reader and has to be stepped over by its length for the
    // origin after it to be found.
    const std::string bytes =
        Section(4, Int(1) + Section(3, six) + Section(2, Int(1)) + End()) +
        Section(5, Int(1) + Section(5, Int(2) + Double(4.0) + Double(5.0)) + End()) +
        Section(7, Int(99) + Double(1.0)) + Section(6, Double(3.0) + Double(-4.0)) + End();
    TProject p;
    EXPECT_TRUE(ReadInto(p.wizard, bytes));
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(p.wizard.roofSides[static_cast<std::size_t>(s)],
                  (TWizardRoofSide{true, s + 1, 2, 2 * (s + 1)}));
    }
    EXPECT_TRUE(p.wizard.countByTotal);
    // Only two of the three spacings are given, so the third keeps its default of 2.
    EXPECT_EQ(p.wizard.fInterval, (std::array<double, 3>{4.0, 5.0, 2.0}));
    EXPECT_DOUBLE_EQ(p.wizard.originX, 3.0);
    EXPECT_DOUBLE_EQ(p.wizard.originY, -4.0);
    // The nested section 3 holds sides; had it been taken for the outer one, the mounting kind
    // would have changed.
    EXPECT_EQ(p.wizard.mountKind, 0);
}

TEST(WizardRecord, DamagedBytesKeepWhatCameBeforeAndRefuseWhatIsOutOfRange) {
    // A count that claims more sides than its section holds, a mounting kind
    // beyond 9 and a negative module count are passed over; a length beyond
    // the payload stops the read with what came before kept.
    const std::string bytes =
        Section(4, Int(1) + Section(3, Int(1000000) + Int(1) + Int(5) + Int(3) + Int(15)) + End()) +
        Section(3, Int(12)) + Section(2, Int(0) + Double(6.0) + Double(30.0) + Int(-5)) + Int(6) +
        Int(400) + Double(1.0);
    TProject p;
    // The last section claims 400 bytes but only one double follows. Read reports failure, yet the
    // values read before it stay, so a false result does not mean an untouched wizard.
    EXPECT_FALSE(ReadInto(p.wizard, bytes));
    EXPECT_EQ(p.wizard.roofSides[0], (TWizardRoofSide{true, 5, 3, 15}));
    EXPECT_EQ(p.wizard.mountKind, 0);
    EXPECT_FALSE(p.wizard.estimateByCapacity);
    EXPECT_DOUBLE_EQ(p.wizard.targetCapacity, 6.0);
    // Refusal goes by field: -5 is dropped while the capacity of 6 from the same section is kept.
    EXPECT_EQ(p.wizard.moduleCount, 0);
    EXPECT_DOUBLE_EQ(p.wizard.originX, 0.0);
}

TEST(WizardRecord, ANestedListEndsWithItsSection) {
    // The roof-side list lacks its end section: the next outer section is not
    // taken for one of its own.
    const std::string bytes = Section(4, Int(1) + Section(2, Int(1))) + Section(3, Int(8)) + End();
    TProject p;
    EXPECT_TRUE(ReadInto(p.wizard, bytes));
    EXPECT_TRUE(p.wizard.countByTotal);
    // Had the inner list run on past its section, this 3 would have been read as a side list and
    // the mounting kind would still be 0.
    EXPECT_EQ(p.wizard.mountKind, 8);
}

TEST(WizardRecord, CopyInputsTakesThePersistentBlockOnly) {
    TProject p, q;
    FillInputs(p.wizard);
    p.wizard.tilt = 12.0;
    p.wizard.inverterCount = 7;
    p.wizard.arrays.push_back(std::make_unique<Tpanel>());
    // Tilt, inverter count and arrays are not part of the record, so q must keep its own: 30, 1
    // and none.
    q.wizard.CopyInputs(p.wizard);
    ExpectSameInputs(p.wizard, q.wizard);
    EXPECT_DOUBLE_EQ(q.wizard.tilt, 30.0);
    EXPECT_EQ(q.wizard.inverterCount, 1);
    EXPECT_TRUE(q.wizard.arrays.empty());
}

} // namespace

} // namespace wizard_wizardrecord_test_file
