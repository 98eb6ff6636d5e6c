// The check before a yield run on a small design: its rules in their order,
// the first refusal ending it, its stages, and the walks giving the model
// back with the instant they found.
#include "iv/yieldruncheck.h"

#include "iv/tests/ivdocument.h"

#include "document/cadmanager.h"
#include "localisation/transstring.h"
#include "model/build.h"
#include "model/free.h"
#include "model/house.h"
#include "model/polyhedron.h"
#include "model/tower.h"
#include "core/colorsetting.h"
#include "model/tree.h"
#include "core/binfile.h"
#include "model/setubi.h"
#include "model/sun.h"
#include "yield/watt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace iv_yieldruncheck_test_file {

namespace {

using namespace IvTest;

struct TDesign {
    TRecordingSink sink;
    Tkage document;
    TIV iv;
    Twatt watt;

    TDesign() {
        iv.Reset();
        iv.InverterCount = 1;
        iv.StringCount = 1;
        iv.SeriesCount = 4;
        Tpanel array = WiredArray(FittedModule(), 4, Strings({4}));
        array.SetTilt(30.0);
        document.AddObject(&array);
        // The site on its station, of the monthly tables.
        Tsetubi site = document.GetSetubi();
        site.meteoDB = 5;
        site.placeName = "Tokyo";
        site.siteLatitude = site.stationLatitude = 35.7;
        site.siteLongitude = site.stationLongitude = 139.7;
        document.SetSetubi(site);
        watt.calcMode = 0;
        watt.calcYear = 2021;
        watt.calcMonth = 6;
        watt.calcDay = 21;
    }
    Tpanel& Array() { return *const_cast<Tpanel*>(document.GetPanel(0)); }
    std::vector<RunCheck::TFinding> Check(RunCheck::TStage stage) {
        return RunCheck::CheckYieldRun({document, iv, watt, nullptr, {}}, stage);
    }
};

void FarSite(TDesign& d) {
    Tsetubi site = d.document.GetSetubi();
    site.siteLatitude = site.stationLatitude + 8.0;
    d.document.SetSetubi(site);
}

void NegativeTilt(TDesign& d) {
    d.Array().Tilt = -1.0;
}

// A flat building whose roof cuts through the array.
void BuildingThroughTheArray(TDesign& d) {
    Tbuild building;
    building.SetDefaultShape();
    building.Vertices[0] = TPoint2(-20.0, 20.0);
    building.Vertices[1] = TPoint2(20.0, 20.0);
    building.Vertices[2] = TPoint2(20.0, -20.0);
    building.Vertices[3] = TPoint2(-20.0, -20.0);
    building.Height = 0.5;
    d.document.AddObject(&building);
}

TEST(YieldRunCheck, RulesInTheirOrderAndTheFirstRefusalEndsTheCheck) {
    using RunCheck::TRule;
    using RunCheck::TVerdict;
    const auto& texts = Translation::Texts();
    const std::string tilt = Translation::TransString().GetVesmiraIni()->Panel.Msg0;
    const struct {
        const char* name;
        std::vector<std::function<void(TDesign&)>> changes;
        RunCheck::TStage stage;
        std::vector<TRule> rules;
        TVerdict verdict;
        std::string text;
    } cases[] = {
        {"sound", {}, RunCheck::TStage::Whole, {}, TVerdict::Refuse, ""},
        {"unwired second inverter",
         {[](TDesign& d) { d.iv.InverterCount = 2; }, NegativeTilt},
         RunCheck::TStage::Whole,
         {TRule::Wiring},
         TVerdict::Refuse,
         texts.MainForm.Imperfect},
        {"negative tilt before a far station",
         {NegativeTilt, FarSite},
         RunCheck::TStage::Whole,
         {TRule::Tilt},
         TVerdict::Refuse,
         tilt},
        {"building through the array",
         {BuildingThroughTheArray},
         RunCheck::TStage::Design,
         {TRule::Overlap},
         TVerdict::Refuse,
         texts.Message.ArrayIntersectError},
        {"a period kind the engine does not know",
         {[](TDesign& d) { d.watt.calcMode = 7; }},
         RunCheck::TStage::Whole,
         {TRule::ModuleFit},
         TVerdict::Refuse,
         ""},
        {"the design stage leaves the period",
         {[](TDesign& d) { d.watt.calcMode = 7; }, FarSite},
         RunCheck::TStage::Design,
         {},
         TVerdict::Refuse,
         ""},
        {"far station", {FarSite}, RunCheck::TStage::Whole, {TRule::FarStation}, TVerdict::Ask, ""},
        {"far station, the period stage alone",
         {FarSite, NegativeTilt},
         RunCheck::TStage::Period,
         {TRule::FarStation},
         TVerdict::Ask,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TDesign d;
        for (const auto& change : c.changes) {
            change(d);
        }
        const std::vector<RunCheck::TFinding> findings = d.Check(c.stage);
        std::vector<TRule> rules;
        for (const RunCheck::TFinding& finding : findings) {
            rules.push_back(finding.Rule);
        }
        ASSERT_EQ(rules, c.rules);
        if (findings.empty()) {
            EXPECT_EQ(RunCheck::FindRefusal(findings), nullptr);
            continue;
        }
        EXPECT_EQ(findings[0].Verdict, c.verdict);
        EXPECT_EQ(RunCheck::FindRefusal(findings) != nullptr, c.verdict == TVerdict::Refuse);
        if (c.rules[0] == TRule::FarStation) {
            EXPECT_NE(findings[0].Text.find(" km"), std::string::npos) << findings[0].Text;
        } else {
            EXPECT_EQ(findings[0].Text, c.text);
        }
        // The check shows nothing itself.
        EXPECT_TRUE(d.sink.texts.empty());
    }
}

TEST(YieldRunCheck, TheTrackingWalkGivesTheModelBackAndNamesTheInstant) {
    TDesign d;
    d.Array().TrackingType = PANEL_TUIBI_HOI;
    d.Array().SetDirection(12.0);
    d.Array().SetTilt(25.0);
    // A building within the array's reach as it turns.
    Tbuild building;
    building.SetDefaultShape();
    building.Height = 5.0;
    building.SetPosition({1.5, 0.5, 0.0});
    d.document.AddObject(&building);
    const Ttime before(2021, 11, 20, 8, 30, 0);
    d.document.SetTime(before);
    d.watt.calcMode = 1;
    d.watt.intervalMinutes = 10;
    std::vector<int> days;
    RunCheck::TSubject subject{d.document, d.iv, d.watt, nullptr,
                               [&](const Tbuttai&, const Tbuttai&) {
                                   const Ttime& t = d.document.GetTime();
                                   days.push_back(t.GetDay());
                                   return t.GetDay() == 3 && t.GetHour() == 14;
                               }};
    const auto found = RunCheck::CheckYieldRule(subject, RunCheck::TRule::TrackingCollision);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Verdict, RunCheck::TVerdict::Refuse);
    EXPECT_EQ(found->Text, Translation::Texts().Message.TrackingIntersectError);
    ASSERT_TRUE(found->At);
    EXPECT_EQ(found->At->GetMonth(), 6);
    EXPECT_EQ(found->At->GetDay(), 3);
    EXPECT_EQ(found->At->GetHour(), 14);
    EXPECT_EQ(found->At->GetMinute(), 0);
    EXPECT_EQ(days.front(), 1);
    EXPECT_EQ(days.back(), 3);
    // The model as it was.
    EXPECT_EQ(d.document.GetTime().GetTotalSeconds(), before.GetTotalSeconds());
    EXPECT_DOUBLE_EQ(d.Array().Direction, 12.0);
    EXPECT_DOUBLE_EQ(d.Array().Tilt, 25.0);
    // The instant on show: the array follows the sun there.
    RunCheck::MoveModelTo(d.document, *found->At, nullptr);
    EXPECT_EQ(d.document.GetTime().GetTotalSeconds(), found->At->GetTotalSeconds());
    EXPECT_NE(d.Array().Direction, 12.0);
}

// The months of a period as the engine runs them: the day run's and the
// month run's month, or the selected months of the representative-day and
// the every-day runs.
struct TPeriod {
    const char* name;
    int mode;
    int month;               // of modes 0 and 1
    std::vector<int> months; // selected, of modes 2 and 3
};

void SetPeriod(Twatt& watt, const TPeriod& period, int day) {
    watt.calcMode = period.mode;
    watt.calcMonth = period.month;
    watt.calcDay = day;
    watt.monthSelected.fill(false);
    for (const int m : period.months) {
        watt.monthSelected[static_cast<std::size_t>(m - 1)] = true;
    }
}

std::vector<int> AllMonthsBut(int month) {
    std::vector<int> months;
    for (int m = 1; m <= 12; ++m) {
        if (m != month) {
            months.push_back(m);
        }
    }
    return months;
}

// For each month of the year, the periods that hold it and those that do not.
std::vector<std::pair<TPeriod, bool>> PeriodsAbout(int month) {
    std::vector<int> all = AllMonthsBut(0);
    return {
        {{"the day run", 0, month, {}}, true},
        {{"the month run", 1, month, {}}, true},
        {{"representative days of every month", 2, 0, all}, true},
        {{"every day of the month alone", 3, 0, {month}}, true},
        {{"every other month", 2, month, AllMonthsBut(month)}, false},
        {{"every day of every other month", 3, month, AllMonthsBut(month)}, false},
    };
}

// A fixed array raised 3 m, and a tree whose crown in leaf reaches over its
// east end and whose bare crown does not.
void TreeBesideTheArray(TDesign& d, int leafyMonth) {
    d.Array().SetPosition({0.0, 0.0, 3.0});
    TTree tree;
    tree.SetDefaultShape();
    tree.SetPosition(TPoint3(4.8, -0.7, 0.0));
    tree.SetShedRate(20);
    for (int i = 0; i < 12; ++i) {
        tree.SetShedMonth(i, i + 1 == leafyMonth ? 0 : 1);
    }
    d.document.AddObject(&tree);
}

// The tree walk judges each month of the period with that month's foliage:
// a tree in leaf in one month alone, whichever it is (the last one too),
// reaches the array in the periods that hold that month and in no other.
TEST(YieldRunCheck, TheTreeWalkTakesTheFoliageOfEachMonthOfThePeriod) {
    for (int month = 1; month <= 12; ++month) {
        for (const auto& [period, holds] : PeriodsAbout(month)) {
            SCOPED_TRACE(std::string(period.name) + ", leaves in month " + std::to_string(month));
            TDesign d;
            TreeBesideTheArray(d, month);
            // The model's own month is another one.
            d.document.SetTime(Ttime(2021, month == 6 ? 7 : 6, 10, 12, 0, 0));
            SetPeriod(d.watt, period, 15);
            const auto found = RunCheck::CheckYieldRule({d.document, d.iv, d.watt, nullptr, {}},
                                                        RunCheck::TRule::TreeCollision);
            ASSERT_EQ(found.has_value(), holds);
            if (holds) {
                EXPECT_EQ(found->Text, Translation::Texts().Message.TreeIntersectError);
                ASSERT_TRUE(found->At);
                EXPECT_EQ(found->At->GetMonth(), month);
            }
        }
    }
}

// The module fit is judged with the light factor of each month of the
// period: an array whose module cannot be fitted again is refused in the
// periods that hold the one month whose factor is not 1, and in no other.
TEST(YieldRunCheck, TheModuleFitJudgesEachMonthOfThePeriod) {
    for (int month = 1; month <= 12; ++month) {
        for (const auto& [period, holds] : PeriodsAbout(month)) {
            SCOPED_TRACE(std::string(period.name) + ", factor in month " + std::to_string(month));
            TDesign d;
            d.Array().Module.CellCount = 0.0; // no fit to be had
            std::vector<Tmonthly_val> factors = d.watt.GetLossFactors(false);
            ASSERT_GT(factors.size(), 2u);
            factors[2].annual = false;
            factors[2].monthly.fill(1.0);
            factors[2].monthly[static_cast<std::size_t>(month - 1)] = 0.9;
            d.watt.SetLossFactors(factors, false);
            SetPeriod(d.watt, period, 15);
            const auto found = RunCheck::CheckYieldRule({d.document, d.iv, d.watt, nullptr, {}},
                                                        RunCheck::TRule::ModuleFit);
            ASSERT_EQ(found.has_value(), holds);
            if (holds) {
                EXPECT_EQ(found->Verdict, RunCheck::TVerdict::Refuse);
                EXPECT_FALSE(found->Text.empty());
            }
        }
    }
}

// The tracking walk steps through every day of the period, the last day of
// each month, a leap year's 29 February and 31 December among them.
TEST(YieldRunCheck, TheTrackingWalkStepsThroughEveryDayOfThePeriod) {
    using TDays = std::set<std::pair<int, int>>;
    auto monthDays = [](int month, int count) {
        TDays days;
        for (int day = 1; day <= count; ++day) {
            days.insert({month, day});
        }
        return days;
    };
    auto both = [](TDays a, const TDays& b) {
        a.insert(b.begin(), b.end());
        return a;
    };
    const struct {
        TPeriod period;
        int year;
        int day;
        TDays days;
    } cases[] = {
        {{"the day run", 0, 12, {}}, 2021, 31, {{12, 31}}},
        {{"the month run of a leap February", 1, 2, {}}, 2024, 1, monthDays(2, 29)},
        {{"the month run of February", 1, 2, {}}, 2021, 1, monthDays(2, 28)},
        {{"the month run of December", 1, 12, {}}, 2021, 1, monthDays(12, 31)},
        {{"every day of November and December", 3, 0, {11, 12}},
         2024,
         1,
         both(monthDays(11, 30), monthDays(12, 31))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.period.name);
        TDesign d;
        d.Array().TrackingType = PANEL_TUIBI_HOI;
        Tbuild building;
        building.SetDefaultShape();
        building.Height = 5.0;
        building.SetPosition({1.5, 0.5, 0.0});
        d.document.AddObject(&building);
        d.watt.calcYear = c.year;
        d.watt.intervalMinutes = 720; // midnight and noon
        SetPeriod(d.watt, c.period, c.day);
        TDays walked;
        RunCheck::TSubject subject{d.document, d.iv, d.watt, nullptr,
                                   [&](const Tbuttai&, const Tbuttai&) {
                                       const Ttime& t = d.document.GetTime();
                                       EXPECT_EQ(t.GetYear(), c.year);
                                       walked.insert({t.GetMonth(), t.GetDay()});
                                       return false;
                                   }};
        EXPECT_FALSE(RunCheck::CheckYieldRule(subject, RunCheck::TRule::TrackingCollision));
        EXPECT_EQ(walked, c.days);
    }
    // The representative days: one of each selected month, December too.
    TDesign d;
    d.Array().TrackingType = PANEL_TUIBI_HOI;
    d.watt.calcYear = 2021;
    SetPeriod(d.watt, {"representative days", 2, 0, {1, 12}}, 1);
    const std::vector<Ttime> days = RunCheck::YieldPeriodDays(d.watt);
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days[0].GetMonth(), 1);
    EXPECT_EQ(days[1].GetMonth(), 12);
}

// The document section and the I-V system as saved.
std::string SavedBytes(const TDesign& d) {
    HBINFILE file = BinOpenMemory();
    d.document.Write(file);
    d.iv.Write(file);
    std::string bytes(BinMemoryBytes(file));
    BinClose(file);
    return bytes;
}

// Where two saves part, or nothing when they are the same bytes.
std::optional<std::size_t> FirstDifference(const std::string& a, const std::string& b) {
    const auto [at, _] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    if (a.size() == b.size() && at == a.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(at - a.begin());
}

// The period's walks turn the tracking arrays, move the model time and the
// sun; for every kind of tracking, the one that turns about two axes too, the
// project saves afterwards the bytes it saved before, whether or not a walk
// found a collision, and whether the sun stood where it stands at the model
// time or where the file it was read from had it (a file saved before its
// station's zone clock was known).
TEST(YieldRunCheck, TheWalksGiveTheProjectBackAsItWasSaved) {
    for (const TTrackingType kind : {PANEL_TUIBI_HOI, PANEL_TUIBI_BOTH, PANEL_TUIBI_KSYA}) {
        for (const bool collides : {false, true}) {
            for (const bool sunAsRead : {false, true}) {
                SCOPED_TRACE("tracking kind " + std::to_string(kind) +
                             (collides ? ", a collision found" : ", no collision") +
                             (sunAsRead ? ", the sun as read" : ", the sun at the time"));
                TDesign d;
                d.Array().TrackingType = kind;
                d.Array().SetDirection(12.0);
                d.Array().SetTilt(25.0);
                Tbuild building;
                building.SetDefaultShape();
                building.Height = 5.0;
                building.SetPosition({1.5, 0.5, 0.0});
                d.document.AddObject(&building);
                TTree tree;
                tree.SetDefaultShape();
                tree.SetPosition(TPoint3(30.0, 30.0, 0.0));
                d.document.AddObject(&tree);
                d.document.SetTime(Ttime(2021, 11, 20, 8, 30, 0));
                Tsun& sun = d.document.GetSun();
                sun.CalcPosition(d.document.GetSetubi(), d.document.GetTime());
                if (sunAsRead) {
                    sun.Azimuth += 0.05;
                    sun.SetAltitude(sun.GetAltitude() + 0.02);
                }
                d.watt.calcMode = 0;
                d.watt.intervalMinutes = 60;
                const std::string before = SavedBytes(d);
                RunCheck::TSubject subject{
                    d.document, d.iv, d.watt, nullptr, [&](const Tbuttai&, const Tbuttai&) {
                        return collides && d.document.GetTime().GetHour() == 14;
                    }};
                const std::vector<RunCheck::TFinding> findings =
                    RunCheck::CheckYieldRun(subject, RunCheck::TStage::Period);
                EXPECT_EQ(RunCheck::FindRefusal(findings) != nullptr, collides);
                EXPECT_EQ(FirstDifference(SavedBytes(d), before), std::nullopt);
                EXPECT_DOUBLE_EQ(d.Array().Direction, 12.0);
                EXPECT_DOUBLE_EQ(d.Array().Tilt, 25.0);
            }
        }
    }
}

// An object of the kind overlapping the array of the design (a fixed array of
// four modules from x = 0 to 4 m, 0.8 m high), added to the document.
struct TOverlapping {
    const char* name;
    std::function<void(TDesign&)> add;
    bool refused; // by the overlap rule before the period is known
};

template <class T> void AddAt(TDesign& d, T object, const TPoint3& at) {
    object.SetDefaultShape();
    object.SetPosition(at);
    d.document.AddObject(&object);
}

// Before the period is known, a fixed array may overlap nothing but a tree
// (the tree walk judges it with the crown of each month of the period: a
// tree in leaf in the model's month may be bare in all of the run's, an
// evergreen one is found at the walk's first instant) and a tracking array
// (the tracking walk steps it): an object of every other kind refuses the
// run.
TEST(YieldRunCheck, TheOverlapRuleJudgesAnObjectOfEachKind) {
    auto tree = [](bool seasonal) {
        return [seasonal](TDesign& d) {
            TTree t;
            t.SetDefaultShape();
            t.SetPosition(TPoint3(2.0, 0.7, 0.0)); // the trunk through the array
            t.SetShedRate(20);
            t.SetShedMonth(0, seasonal ? 1 : 0); // bare in January, or never
            d.document.AddObject(&t);
        };
    };
    auto array = [](TTrackingType tracking) {
        return [tracking](TDesign& d) {
            Tpanel other = d.Array();
            other.TrackingType = tracking;
            other.SetTilt(60.0); // across the array's plane
            other.SetPosition({1.0, 0.5, 0.0});
            d.document.AddObject(&other);
        };
    };
    const TOverlapping cases[] = {
        {"a building", BuildingThroughTheArray, true},
        {"a house", [](TDesign& d) { AddAt(d, THouse(), TPoint3(2.0, 0.0, 0.0)); }, true},
        {"a free shape", [](TDesign& d) { AddAt(d, Tfree(), TPoint3(2.0, -0.7, 0.0)); }, true},
        {"a tower", [](TDesign& d) { AddAt(d, Ttetto(), TPoint3(2.0, -0.7, 0.0)); }, true},
        {"a solid", [](TDesign& d) { AddAt(d, Tpolyhedron(), TPoint3(2.0, -0.7, 0.0)); }, true},
        {"another fixed array", array(PANEL_TUIBI_NASI), true},
        {"an evergreen tree", tree(false), false},
        {"a tree that sheds its leaves", tree(true), false},
        {"a tracking array", array(PANEL_TUIBI_HOI), false},
    };
    for (const TOverlapping& c : cases) {
        SCOPED_TRACE(c.name);
        TDesign d;
        d.document.SetTime(Ttime(2021, 7, 1, 12, 0, 0)); // the tree in leaf
        c.add(d);
        // The object overlaps the array as the model stands.
        d.document.GetCadManager().MakeScenePlates(TColorSetting(), false);
        const auto& pairs = d.document.GetCadManager().GetIntersections();
        ASSERT_TRUE(std::any_of(pairs.begin(), pairs.end(), [&](const auto& pair) {
            return pair.first == d.document.GetObject(0) || pair.second == d.document.GetObject(0);
        }));
        const auto found = RunCheck::CheckYieldRule({d.document, d.iv, d.watt, nullptr, {}},
                                                    RunCheck::TRule::Overlap);
        EXPECT_EQ(found.has_value(), c.refused);
        if (found) {
            EXPECT_EQ(found->Text, Translation::Texts().Message.ArrayIntersectError);
        }
    }
    // A run in January: the walk finds the evergreen tree, the bare one passes.
    for (const bool seasonal : {false, true}) {
        SCOPED_TRACE(seasonal ? "the bare tree in January" : "the evergreen tree in January");
        TDesign d;
        d.document.SetTime(Ttime(2021, 7, 1, 12, 0, 0));
        TreeBesideTheArray(d, 7); // its crown in leaf reaches the array
        auto& t = *static_cast<TTree*>(d.document.GetObject(d.document.GetObjectCount() - 1));
        for (int i = 0; i < 12; ++i) {
            t.SetShedMonth(i, seasonal && i != 6 ? 1 : 0);
        }
        d.watt.calcMonth = 1;
        d.watt.calcDay = 15;
        const std::vector<RunCheck::TFinding> findings = d.Check(RunCheck::TStage::Whole);
        ASSERT_EQ(findings.size(), seasonal ? 0u : 1u);
        if (!seasonal) {
            EXPECT_EQ(findings[0].Rule, RunCheck::TRule::TreeCollision);
        }
    }
}

} // namespace

} // namespace iv_yieldruncheck_test_file
