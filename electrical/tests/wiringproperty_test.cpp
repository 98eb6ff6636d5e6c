// Random cases against independent oracles: the loading rules, the order of
// automatic wiring, the invariants after every edit, and the cells written
// back; and loading from damaged cells and damaged array records.
#include "electrical/tests/wiringtestutil.h"

#include "model/tests/panel_testutil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <random>

namespace electrical_wiringproperty_test_file {

using namespace wiring_test;

namespace {

using Rng = std::mt19937;

const Place kUnwired{-1, -1, -1};

// Both ends are included. Uniform(rng, -1, n) therefore gives the valid indexes 0 to n - 1 and one
// value beyond each end, which is how the edits and claims below reach the range checks. lo must
// not be above hi.
int Uniform(Rng& rng, int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng);
}

bool Chance(Rng& rng, double p) {
    return std::bernoulli_distribution(p)(rng);
}

// Arrays of random sizes, some left out, with cells that claim positions in
// and around the model's size, dummies among them.
std::vector<Tpanel> RandomArrays(Rng& rng, int inverters, int strings, int positions) {
    std::vector<Tpanel> arrays;
    const int count = Uniform(rng, 1, 4);
    for (int a = 0; a < count; ++a) {
        // Each draw in a statement of its own: the order of a call's
        // arguments is the compiler's.
        const int columns = Uniform(rng, 0, 5);
        // Zero columns or rows gives an array without modules, which loading has to skip like one
        // with an invalid module type.
        const int rows = Uniform(rng, 0, 4);
        Tpanel p = MakeArray(columns, rows, "A" + std::to_string(a), 100.0 * (a + 1));
        p.Module.Valid = !Chance(rng, 0.15);
        for (int j = 0; j < p.GetModuleCount(); ++j) {
            if (Chance(rng, 0.6)) {
                // The ranges reach one step past the model's size at both ends, so some claims
                // must be ignored. Several cells may also claim the same position.
                const int inverter = Uniform(rng, -1, inverters);
                const int stringNo = Uniform(rng, -1, strings);
                WireCell(p, j, inverter, stringNo, Uniform(rng, -1, positions));
            }
            // This is drawn apart from the claim, so an excluded cell may carry a claim as well.
            // Loading must then ignore the claim.
            p.Cell(j).Excluded = Chance(rng, 0.1);
        }
        arrays.push_back(p);
    }
    return arrays;
}

// The loading rules, stated apart from the model: the panels that are kept,
// the first claim of each position, and the claims of a string closed up in
// position order.
void ExpectLoaded(const TwiringControl& w, const std::vector<Tpanel>& arrays) {
    const int inv = w.GetInverterCount(), str = w.GetStringCount(), pos = w.GetModulesPerString();
    // A map ordered by inverter, string and position, so walking it later visits each string's
    // claims in position order, whatever order the cells came in.
    std::map<Place, std::pair<int, int>> claims; // place -> (panel, module)
    int panel = 0;
    for (int a = 0; a < static_cast<int>(arrays.size()); ++a) {
        const Tpanel& p = arrays[static_cast<std::size_t>(a)];
        // A skipped array uses up no panel number: if array 0 is invalid and array 1 is kept,
        // array 1 becomes panel 0.
        if (p.GetModuleCount() <= 0 || !p.Module.Valid) {
            EXPECT_EQ(w.FindPanelByArrayIndex(a), -1);
            continue;
        }
        ASSERT_EQ(w.GetPanelArrayIndex(panel), a);
        ASSERT_EQ(w.GetPanelInfo(panel, 2), p.GetModuleCount());
        for (int j = 0; j < p.GetModuleCount(); ++j) {
            const auto [i, s, k] = CellWiring(p, j);
            if (!p.Cell(j).Excluded && i >= 0 && i < inv && s >= 0 && s < str && k >= 0 &&
                k < pos) {
                // emplace leaves an existing entry as it is, so the claim from the lowest array,
                // and within it the lowest cell, wins the position. Assigning with [] would let
                // the last one win.
                claims.emplace(Place{i, s, k}, std::pair{panel, j});
            }
        }
        ++panel;
    }
    ASSERT_EQ(w.GetPanelCount(), panel);
    std::map<std::pair<int, int>, Place> want; // module -> place after closing up
    std::map<std::pair<int, int>, int> filled;
    for (const auto& [place, module] : claims) { // in place order
        const auto [i, s, k] = place;
        // The counter of each string starts at 0 when first used, which closes the gaps: claims at
        // positions 1 and 4 of a string end up at 0 and 1.
        want[module] = Place{i, s, filled[{i, s}]++};
    }
    for (int p = 0; p < w.GetPanelCount(); ++p) {
        for (int m = 0; m < w.GetPanelInfo(p, 2); ++m) {
            const auto it = want.find({p, m});
            const Place expected = it == want.end() ? kUnwired : it->second;
            EXPECT_EQ(WiringOf(w, p, m), expected) << p << "/" << m;
        }
    }
    // One accepted claim anywhere changes the lengths of all strings. Each then has exactly as
    // many positions as modules, 0 for a string without claims. Without a claim, the strings keep
    // the full length.
    const bool any = !claims.empty();
    // A model with a zero in any dimension has no strings to ask about, so the loop is skipped.
    for (int i = 0; i < (inv > 0 && str > 0 && pos > 0 ? inv : 0); ++i) {
        for (int s = 0; s < str; ++s) {
            const int length = any ? filled[std::pair(i, s)] : pos;
            EXPECT_EQ(w.GetStringLength(i, s), length) << i << "/" << s;
        }
    }
}

// What SaveToPanels must write, stated apart from it.
void ExpectSaved(const TwiringControl& w, const std::vector<Tpanel>& before,
                 const std::vector<Tpanel>& after) {
    std::map<std::pair<int, int>, Place> written;
    for (int i = 0; i < w.GetInverterCount(); ++i) {
        // rank is the string number that gets written. It advances only past strings that hold a
        // module, so if strings 0 and 2 are in use, they are saved as 0 and 1.
        int rank = 0;
        for (int s = 0; s < w.GetInverterStringCount(i); ++s) {
            int k = 0;
            for (int q = 0; q < w.GetStringLength(i, s); ++q) {
                int p = -1, m = -1;
                if (w.GetStringEntry(i, s, q, p, m)) {
                    // k counts the modules found, not the positions walked, so empty positions
                    // leave no gap in the cells.
                    written[{p, m}] = Place{i, rank, k++};
                }
            }
            rank += k > 0 ? 1 : 0;
        }
    }
    for (int a = 0; a < static_cast<int>(after.size()); ++a) {
        const int p = w.FindPanelByArrayIndex(a);
        // The walk goes over the whole cell store, not just the modules in use, to prove that the
        // cells behind the last module stay as they were.
        for (int j = 0; j < Tpanel::kMaxModules; ++j) {
            const Tmodule& cell = after[static_cast<std::size_t>(a)].Cell(j);
            const Tmodule& old = before[static_cast<std::size_t>(a)].Cell(j);
            // Cells of an array that was not loaded, and cells past the panel's module count, must
            // come through saving unchanged.
            if (p < 0 || j >= w.GetPanelInfo(p, 2)) {
                EXPECT_EQ(CellWiring(after[static_cast<std::size_t>(a)], j),
                          CellWiring(before[static_cast<std::size_t>(a)], j));
                EXPECT_EQ(cell.Excluded, old.Excluded);
                continue;
            }
            const auto it = written.find({p, j});
            const Place expected = it == written.end() ? kUnwired : it->second;
            EXPECT_EQ(CellWiring(after[static_cast<std::size_t>(a)], j), expected);
            bool dummy = false;
            w.GetModuleDummy(p, j, dummy);
            // Excluded follows the model's dummy state after the edits, not the value the cell was
            // loaded with.
            EXPECT_EQ(cell.Excluded, dummy);
        }
    }
}

void RandomEdit(TwiringControl& w, Rng& rng) {
    const int panels = w.GetPanelCount();
    const int p = Uniform(rng, -1, panels);
    // p may lie outside the panels, so the maximum keeps the upper end at 0 or more. The range is
    // then valid whatever GetPanelInfo gives.
    const int m = Uniform(rng, -1, std::max(w.GetPanelInfo(p, 2), 0));
    const int i = Uniform(rng, -1, w.GetInverterCount());
    const int s = Uniform(rng, -1, w.GetStringCount());
    switch (Uniform(rng, 0, 11)) {
    case 0: {
        std::vector<int> list;
        for (int n = Uniform(rng, 0, 4); n > 0; --n) {
            list.push_back(Uniform(rng, -1, panels));
        }
        w.AutoWirePanels(list);
        break;
    }
    case 1: {
        // One cursor is shared by up to six placements, as in a real series of them: each call
        // continues from where the one before left i, s and k, even if the start was out of range.
        int ci = i, cs = s, ck = -1;
        for (int n = Uniform(rng, 1, 6); n > 0; --n) {
            const int panel = Uniform(rng, -1, panels);
            w.PlaceModule(panel, Uniform(rng, -1, 6), ci, cs, ck);
        }
        break;
    }
    case 2:
        w.SetStringLength(i, s, Uniform(rng, -1, w.GetModulesPerString() + 1));
        break;
    case 3:
        w.ClearString(i, s);
        break;
    case 4:
    case 5:
        w.UnwireModule(p, m);
        break;
    case 6:
        w.UnwirePanel(p);
        break;
    case 7:
        w.UnwirePanelFromString(p, m);
        break;
    case 8:
        w.SetModuleDummy(p, m, Chance(rng, 0.5));
        break;
    case 9:
        w.SetStringTarget(i, s, Chance(rng, 0.5));
        break;
    case 10:
        w.SetWiringDirection(static_cast<uint8_t>(Uniform(rng, 0, 2)));
        break;
    // Clearing everything gets one draw in twelve, then a chance of 0.2, so about one edit in 60.
    // More often, and the other edits would mostly meet an empty model.
    default:
        if (Chance(rng, 0.2)) {
            w.ClearAllWiring();
        }
        break;
    }
}

} // namespace

TEST(WiringProperty, LoadEditSaveAndReloadAgreeWithTheOracles) {
    // The fixed seed makes a failure repeatable. The generator runs on from one run to the next,
    // so a single run can be repeated only together with those before it.
    Rng rng(20261217);
    for (int run = 0; run < 400; ++run) {
        SCOPED_TRACE(run);
        const int inverters = Uniform(rng, 0, 3);
        const int strings = Uniform(rng, 0, 4);
        const int positions = Uniform(rng, 0, 5);
        std::vector<Tpanel> arrays = RandomArrays(rng, std::max(inverters, 1), strings, positions);
        TwiringControl w;
        w.SetSize(inverters, positions, strings);
        w.SetWiringDirection(static_cast<uint8_t>(Uniform(rng, 0, 1)));
        w.LoadFromPanels(arrays.data(), static_cast<int>(arrays.size()));
        ExpectLoaded(w, arrays);
        ASSERT_EQ(CheckInvariants(w), "");

        for (int step = 0; step < 25; ++step) {
            RandomEdit(w, rng);
            // Checking after each step, and stopping at the first violation, names the edit that
            // broke the model and not a later one that merely met the damage.
            ASSERT_EQ(CheckInvariants(w), "") << "after step " << step;
        }

        // Saving goes into a copy, because ExpectSaved needs the cells from before to tell
        // untouched ones from rewritten ones.
        std::vector<Tpanel> saved = arrays;
        w.SaveToPanels(saved.data(), static_cast<int>(saved.size()));
        ExpectSaved(w, arrays, saved);
        ASSERT_EQ(CheckInvariants(w), "");

        // What was written loads back as the same modules in the same order.
        TwiringControl again;
        again.SetSize(inverters, positions, strings);
        again.LoadFromPanels(saved.data(), static_cast<int>(saved.size()));
        for (int p = 0; p < w.GetPanelCount(); ++p) {
            for (int m = 0; m < w.GetPanelInfo(p, 2); ++m) {
                // The reloaded model is compared with the saved cells and not with w, because
                // saving closes up empty strings and a module's string number may differ between
                // the two models. Saved strings have no gaps, so loading moves nothing.
                EXPECT_EQ(WiringOf(again, p, m),
                          CellWiring(saved[static_cast<std::size_t>(w.GetPanelArrayIndex(p))], m));
            }
        }
        // The totals are compared for the same reason: single strings may have changed their
        // number, but no module may be lost or added.
        int before = 0, after = 0;
        for (int i = 0; i < w.GetInverterCount(); ++i) {
            for (int s = 0; s < w.GetInverterStringCount(i); ++s) {
                before += w.GetWiredModuleCount(i, s);
            }
            for (int s = 0; s < again.GetInverterStringCount(i); ++s) {
                after += again.GetWiredModuleCount(i, s);
            }
        }
        EXPECT_EQ(after, before);
        EXPECT_EQ(again.GetDummyModuleCount(), w.GetDummyModuleCount());
    }
}

// On a full rectangle with enough target positions, the module at (c, r)
// takes queue place r * columns + c on even rows and the mirror on odd rows
// (left-right); the same with columns and rows exchanged for up-down.
TEST(WiringProperty, AutoWiringOfAFullGridIsASerpentine) {
    Rng rng(31);
    for (int run = 0; run < 200; ++run) {
        const int columns = Uniform(rng, 1, 8);
        const int rows = Uniform(rng, 1, 6);
        const uint8_t direction = static_cast<uint8_t>(Uniform(rng, 0, 1));
        const int inverters = Uniform(rng, 1, 3);
        const int length = Uniform(rng, 1, 5);
        const int strings = Uniform(rng, 1, 6);
        SCOPED_TRACE(testing::Message() << columns << "x" << rows << " dir " << int(direction)
                                        << " " << inverters << "/" << strings << "/" << length);
        std::vector<Tpanel> arrays{MakeArray(columns, rows)};
        TwiringControl w;
        w.SetSize(inverters, length, strings);
        w.SetWiringDirection(direction);
        w.LoadFromPanels(arrays.data(), 1);
        w.AutoWireAll();
        // Modules whose queue place is at or beyond this number find no position and stay unwired.
        const int capacity = inverters * strings * length;
        for (int m = 0; m < columns * rows; ++m) {
            const int c = m % columns, r = m / columns;
            // On a grid of 3 columns and 2 rows, module 3 is at c = 0, r = 1. Left-right it gets 1
            // * 3 + (3 - 1 - 0) = 5, the last place, since row 1 runs backwards. Up-down it gets 0
            // * 2 + 1 = 1, straight after module 0.
            const int rank = direction == 1 ? r * columns + (r % 2 == 0 ? c : columns - 1 - c)
                                            : c * rows + (c % 2 == 0 ? r : rows - 1 - r);
            // The queue fills a string, then the next string, then the next inverter. With length
            // 2 and 3 strings, place 7 gives inverter 7 / 6 = 1, string 7 / 2 % 3 = 0 and position
            // 7 % 2 = 1.
            const Place want = rank < capacity ? Place{rank / (strings * length),
                                                       rank / length % strings, rank % length}
                                               : kUnwired;
            EXPECT_EQ(WiringOf(w, 0, m), want) << "module " << m;
        }
        ASSERT_EQ(CheckInvariants(w), "");
    }
}

// Cells hold whatever a damaged or foreign document put there.
TEST(WiringProperty, ArbitraryCellValuesLoadSafely) {
    Rng rng(7);
    const int32_t extremes[] = {INT32_MIN, INT32_MIN + 1, -2, -1, 0, 1, 2, 399, 400, INT32_MAX};
    // Half of the values come from the list of edges, the rest from the full 32-bit range. Purely
    // random values would hardly ever hit a valid index or a limit.
    auto any = [&] {
        return Chance(rng, 0.5)
                   ? extremes[Uniform(rng, 0, 9)]
                   : static_cast<int32_t>(std::uniform_int_distribution<uint32_t>()(rng));
    };
    for (int run = 0; run < 200; ++run) {
        SCOPED_TRACE(run);
        std::vector<Tpanel> arrays;
        for (int a = 0; a < 3; ++a) {
            const int columns = Uniform(rng, 1, 20);
            Tpanel p = MakeArray(columns, Uniform(rng, 1, 20));
            if (Chance(rng, 0.5)) { // scattered: the grid comes from the cells
                p.ArrayShape = PANEL_BARA;
                p.ScatteredModuleCount = Uniform(rng, 0, Tpanel::kMaxModules);
            }
            // This covers every cell of the store, so cells beyond the array's module count hold
            // arbitrary values too.
            for (Tmodule& cell : p.Cells()) {
                cell.CircuitIndex = any();
                cell.StringIndex = any();
                cell.StringPosition = any();
                cell.Column = any();
                cell.Row = any();
                cell.Excluded = Chance(rng, 0.1);
            }
            arrays.push_back(p);
        }
        TwiringControl w;
        const int inverters = Uniform(rng, -1, 3);
        // SetSize takes positions before strings, so this number becomes the positions per string,
        // and the last argument the number of strings. Both may be -1 or 0.
        const int strings = Uniform(rng, -1, 401);
        w.SetSize(inverters, strings, Uniform(rng, -1, 3));
        w.LoadFromPanels(arrays.data(), static_cast<int>(arrays.size()));
        ASSERT_EQ(CheckInvariants(w), "");
        for (int p = 0; p < w.GetPanelCount(); ++p) {
            for (int m = 0; m < w.GetPanelInfo(p, 2); ++m) {
                // The result is not looked at. The call only has to return for any column and row
                // values.
                w.GetModuleDisplayRow(p, m);
            }
        }
        // The random size may leave no room for wiring, so strings and positions get usable
        // numbers before the automatic wiring and the edits.
        w.SetSize(w.GetInverterCount(), 4, 3);
        w.AutoWireAll();
        for (int step = 0; step < 10; ++step) {
            RandomEdit(w, rng);
        }
        ASSERT_EQ(CheckInvariants(w), "");
        std::vector<Tpanel> saved = arrays;
        w.SaveToPanels(saved.data(), static_cast<int>(saved.size()));
        ExpectSaved(w, arrays, saved);
    }
}

// Array records with damaged bytes either fail to read or load as any other
// array: the wiring read from them never breaks the model.
class WiringDamagedRecord : public panel_test::PanelFile {};

TEST_F(WiringDamagedRecord, MutatedArrayRecordsLoadSafely) {
    Tpanel source = MakeArray(5, 3);
    for (int j = 0; j < 15; ++j) {
        // The remainder of j by 6 picks one of six strings and j / 6 the position, so no two cells
        // claim the same place: j = 7 gives inverter 1, string 0, position 1. The claims fit the 2
        // x 3 x 3 model used below.
        WireCell(source, j, j % 2, j / 2 % 3, j / 6);
    }
    source.Cell(4).Excluded = true;
    const std::string bytes = WriteWith([&](HBINFILE f) { source.Write(f); });
    ASSERT_FALSE(bytes.empty());

    Rng rng(4040);
    int loaded = 0;
    for (int run = 0; run < 200; ++run) {
        std::string damaged = bytes;
        for (int n = Uniform(rng, 1, 8); n > 0; --n) {
            const auto at = static_cast<std::size_t>(Uniform(rng, 0, int(damaged.size()) - 1));
            damaged[at] = static_cast<char>(Uniform(rng, 0, 255));
        }
        if (Chance(rng, 0.2)) {
            // A cut may remove anything from nothing to the whole record.
            damaged.resize(static_cast<std::size_t>(Uniform(rng, 0, int(damaged.size()))));
        }
        WriteRaw(damaged);
        HBINFILE file = OpenForReading();
        std::vector<Tpanel> arrays(2);
        // An intact array stands in front of the damaged one, so the wiring is loaded from both
        // together.
        arrays[0] = MakeArray(2, 2);
        const TReadResult result = arrays[1].Read(file, Tpv());
        // The file is closed before the result is looked at, so a refused record does not leave it
        // open.
        BinClose(file);
        if (result != TReadResult::Ok) {
            continue;
        }
        ++loaded;
        TwiringControl w;
        w.SetSize(2, 3, 3);
        w.LoadFromPanels(arrays.data(), 2);
        ASSERT_EQ(CheckInvariants(w), "") << run;
        w.AutoWireAll();
        ASSERT_EQ(CheckInvariants(w), "") << run;
        std::vector<Tpanel> saved = arrays;
        w.SaveToPanels(saved.data(), 2);
        ExpectSaved(w, arrays, saved);
    }
    // Refused records are skipped above, so without this check the test would pass even if no
    // record were ever read.
    EXPECT_GT(loaded, 0); // some damage lies in values, not in the framing
}

}  // namespace electrical_wiringproperty_test_file
