// The circuit configuration's working state: copies at creation, nothing
// written before ApplyConfiguration, and what ApplyConfiguration writes.
#include "electrical/circuitwork.h"

#include "electrical/tests/circuittestutil.h"

#include <gtest/gtest.h>

namespace electrical_circuitwork_test_file {

using namespace circuit_test;

namespace {

// A project whose numbers just fit: 8 + 6 + 4 = 18 modules for 1 PCS with 2 strings of 9. Document
// order (South, East, North) differs from name order (East, North, South), so a test can tell a
// row index from a document index.
struct TProject {
    TProject() {
        AddArrays(Doc, {{"South", 8}, {"East", 6}, {"North", 4}});
        Iv.InverterCount = 1;
        Iv.SeriesCount = 9;
        Iv.StringCount = 2;
        // The tree takes PCS, strings, then modules per string. The wiring control's SetSize takes
        // the last two the other way round.
        Iv.Syst.SetSize(1, 2, 9);
        Watt.inverters = {Record("PCS-A", 10.0)};
    }
    Tkage Doc;
    TIV Iv;
    Twatt Watt;
};

std::vector<std::string> RowNames(const TCircuitWork& w) {
    std::vector<std::string> n;
    for (const TCircuitList::TListFormItem& item : w.List.Items()) {
        n.push_back(item.Panel->Name);
    }
    return n;
}

} // namespace

// Compares the project's written bytes twice: while the edited work still exists, which catches
// writes made by an edit, and after it is destroyed, which catches writes made on the way out.
TEST(CircuitWork, DroppingTheWorkAfterEditsLeavesTheProjectAsItWas) {
    TProject p;
    // A pick and a stored array order give the snapshot something to lose if an edit reached the
    // project.
    p.Iv.PickCount = 1;
    p.Watt.spareIntList = {p.Doc.GetPanel(2)->Id};
    const std::string before = ProjectBytes(p.Iv, p.Watt, p.Doc);
    {
        TCircuitWork w(p.Iv, p.Doc, p.Watt, false);
        w.PrepareList();
        CircuitSizes::TSizeTexts t{"3", "9", "2"};
        // The resize comes first because it clears wiring and because Records()[1] below needs
        // more than the single record of the fixture.
        ASSERT_TRUE(CircuitSizes::InverterEditExit(t, w.Wiring, w.Records()));
        CircuitSizes::AutoWireAll(w.Wiring, w.List.ArrayOrder(w.PanelList()));
        w.WorkWatt->useInverterModels = true;
        w.WorkWatt->fixedInverterEfficiency = 0.5;
        w.Records()[1].Model = "changed";
        w.StoreBoosters({ModuleMppt, PcsMppt, ModuleMppt}, {0.1, 0.2, 0.3});
        w.List.SortByColumn(CircuitColumns::ColName, w.Columns());
        w.List.SelectRow(1);
        w.List.MoveTop();
        w.UpdateSummary();
        EXPECT_GT(w.CircuitModuleCount, 0);
        EXPECT_EQ(ProjectBytes(p.Iv, p.Watt, p.Doc), before);
    }
    EXPECT_EQ(ProjectBytes(p.Iv, p.Watt, p.Doc), before);
}

// Without stored ids the rows are sorted by name. Moving South, row 2, to the top gives South,
// East, North, which happens to be document order, so the stored ids are those of arrays 0, 1 and
// 2.
TEST(CircuitWork, EmptyArrayOrderSortsByNameAndOkStoresTheRows) {
    TProject p;
    TCircuitWork w(p.Iv, p.Doc, p.Watt, false);
    w.PrepareList();
    EXPECT_EQ(RowNames(w), (std::vector<std::string>{"East", "North", "South"}));
    EXPECT_EQ(w.List.SelectedRow(), 0);
    w.List.SelectRow(2);
    w.List.MoveTop();
    w.UpdateSummary();
    w.ApplyConfiguration();
    const std::vector<int32_t> ids{p.Doc.GetPanel(0)->Id, p.Doc.GetPanel(1)->Id,
                                   p.Doc.GetPanel(2)->Id};
    EXPECT_EQ(p.Watt.spareIntList, (std::vector<int32_t>{ids[0], ids[1], ids[2]}));

    // The next showing keeps the stored order and sorts nothing.
    TCircuitWork again(p.Iv, p.Doc, p.Watt, false);
    again.PrepareList();
    EXPECT_EQ(RowNames(again), (std::vector<std::string>{"South", "East", "North"}));
    // -1 means no sort column is in force. Sorting again would give East, North, South and lose
    // the user's order.
    EXPECT_EQ(again.List.SortColumn(), -1);
}

// Rows decide the order of wiring, while the results are indexed by document array. String 0 takes
// East's 6 modules and 3 of North; string 1 takes North's last one and South's 8.
TEST(CircuitWork, WorkingArraysKeepDocumentOrderWhateverTheRowsShow) {
    TProject p;
    TCircuitWork w(p.Iv, p.Doc, p.Watt, false);
    w.PrepareList(); // East, North, South
    ASSERT_EQ(w.GetPanelCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(w.GetPanel(i)->Name, p.Doc.GetPanel(static_cast<unsigned>(i))->Name);
    }
    // Rows East (6), North (4), South (8) fill the two strings of nine.
    CircuitSizes::AutoWireAll(w.Wiring, w.List.ArrayOrder(w.PanelList()));
    w.UpdateSummary();
    w.ApplyConfiguration();
    // One block of cells per array, in document order: 0 South, 1 East, 2 North.
    std::vector<std::array<Tmodule, 400>> cells(3);
    w.CopyCellsTo(cells);
    // East (document array 1) was wired first, at string 0.
    EXPECT_EQ(cells[1][0].CircuitIndex, 0);
    EXPECT_EQ(cells[1][0].StringIndex, 0);
    EXPECT_EQ(cells[1][0].StringPosition, 0);
    EXPECT_EQ(cells[2][0].StringPosition, 6);
    EXPECT_EQ(cells[0][0].StringIndex, 1);
    EXPECT_EQ(cells[0][7].StringIndex, 1);
    // At takes PCS, string and position. Position 6 of string 0 is the first after East's six
    // modules, and position 1 of string 1 follows North's one leftover.
    EXPECT_EQ(p.Iv.Syst.At(0, 0, 0).ArrayIndex, 1);
    EXPECT_EQ(p.Iv.Syst.At(0, 0, 6).ArrayIndex, 2);
    EXPECT_EQ(p.Iv.Syst.At(0, 1, 0).ArrayIndex, 2);
    EXPECT_EQ(p.Iv.Syst.At(0, 1, 1).ArrayIndex, 0);
    EXPECT_EQ(p.Iv.Syst.At(0, 1, 1).CellIndex >= 0, true);
    EXPECT_EQ(p.Iv.CircuitModuleCount, 18);
    EXPECT_DOUBLE_EQ(p.Iv.SystemCapacity, 18 * 0.25);
    EXPECT_EQ(p.Iv.Syst.Inverters[0].StringCount, 2);
    EXPECT_EQ(p.Iv.Syst.Inverters[0].SeriesCount, 9);
}

// Of four picks, string 1 place 8 is emptied below and string 5 does not exist with two strings.
// The other two, places 3 and 1 of string 0, move up and keep their relative order; they are not
// sorted by place.
TEST(CircuitWork, PicksSurviveOnlyWhileWiredInTheirOrder) {
    TProject p;
    p.Iv.PickCount = 4;
    p.Iv.PickInverter = {0, 0, 0, 0};
    p.Iv.PickString = {1, 0, 5, 0};
    p.Iv.PickModule = {8, 3, 0, 1};
    TCircuitWork w(p.Iv, p.Doc, p.Watt, false);
    w.PrepareList();
    // 18 places for 18 modules; one unwired module leaves the last place
    // of string 1 empty once the wiring is written.
    CircuitSizes::AutoWireAll(w.Wiring, w.List.ArrayOrder(w.PanelList()));
    // South is wired last, so its module 7 sits at string 1, place 8. The array index is first
    // turned into the wiring's own panel index, which is what UnwireModule takes.
    w.Wiring.UnwireModule(w.Wiring.FindPanelByArrayIndex(0), 7);
    w.UpdateSummary();
    w.ApplyConfiguration();
    ASSERT_EQ(p.Iv.PickCount, 2);
    EXPECT_EQ(p.Iv.PickString[0], 0);
    EXPECT_EQ(p.Iv.PickModule[0], 3);
    EXPECT_EQ(p.Iv.PickString[1], 0);
    EXPECT_EQ(p.Iv.PickModule[1], 1);
}

// Going from 1 to 3 PCS copies PCS-A into records 1 and 2, and then record 2 is renamed. Applying
// has to bring the record list, the PCS count and the tree's inverters all to 3.
TEST(CircuitWork, DetailedModeStoresOneRecordPerPcs) {
    TProject p;
    TCircuitWork w(p.Iv, p.Doc, p.Watt, false);
    w.PrepareList();
    CircuitSizes::TSizeTexts t{"3", "9", "2"};
    ASSERT_TRUE(CircuitSizes::InverterEditExit(t, w.Wiring, w.Records()));
    w.Records()[2].Model = "PCS-C";
    w.WorkWatt->useInverterModels = true;
    w.WorkWatt->defaultInverterRating = 2.5;
    w.UpdateSummary();
    w.ApplyConfiguration();
    EXPECT_TRUE(p.Watt.useInverterModels);
    EXPECT_EQ(p.Watt.defaultInverterRating, 2.5);
    ASSERT_EQ(p.Watt.inverters.size(), 3u);
    EXPECT_EQ(p.Watt.inverters[1].Model, "PCS-A");
    EXPECT_EQ(p.Watt.inverters[2].Model, "PCS-C");
    EXPECT_EQ(p.Iv.InverterCount, 3);
    ASSERT_EQ(p.Iv.Syst.Inverters.size(), 3u);
    EXPECT_EQ(p.Iv.Syst.Inverters[2].MpptKind, PcsMpptBooster);
}

// The tree holds one inverter while there are three records, so entries 1 and 2 have no stored
// booster and rely on the defaults.
TEST(CircuitWork, BoostersFromTheTreeAndBack) {
    TProject p;
    p.Watt.inverters = {Record("a"), Record("b"), Record("c")};
    p.Iv.Syst.SetSize(1, 0, 0);
    p.Iv.Syst.Inverters[0].MpptKind = PcsMppt;
    p.Iv.Syst.Inverters[0].BoostFactor = 0.95;
    p.Iv.DefaultMpptKind = PcsMpptBooster;
    p.Iv.DefaultBoostFactor = 0.97;
    TCircuitWork w(p.Iv, p.Doc, p.Watt, false);
    EXPECT_EQ(w.Boosters, (std::vector<TMpptBooster>{PcsMppt}));
    // Simple mode: the stored lists as they are.
    EXPECT_EQ(w.GetEffectiveBoosters(), w.Boosters);
    w.WorkWatt->useInverterModels = true;
    // Input type 1 makes this record's effective kind StringMppt. Storing the effective list back
    // does not keep that kind: entry 1 gets the default PcsMpptBooster.
    w.Records()[1].InputType = 1;
    EXPECT_EQ(w.GetEffectiveBoosters(),
              (std::vector<TMpptBooster>{PcsMppt, StringMppt, PcsMpptBooster}));
    EXPECT_EQ(w.GetEffectiveBoosterValues(), (std::vector<double>{0.95, 0.97, 0.97}));
    w.StoreBoosters(w.GetEffectiveBoosters(), w.GetEffectiveBoosterValues());
    EXPECT_EQ(w.Boosters, (std::vector<TMpptBooster>{PcsMppt, PcsMpptBooster, PcsMpptBooster}));
    EXPECT_EQ(w.BoosterValues, (std::vector<double>{0.95, 0.97, 0.97}));

    // A tree inverter tracking per string marks its record multi-string.
    TProject q;
    q.Iv.Syst.Inverters[0].MpptKind = StringMppt;
    TCircuitWork v(q.Iv, q.Doc, q.Watt, false);
    EXPECT_EQ(v.Records()[0].InputType, 1);
    // The input type is set on the working copy of the record, so the project's own record still
    // has 0.
    EXPECT_EQ(q.Watt.inverters[0].InputType, 0);
}

}  // namespace electrical_circuitwork_test_file
