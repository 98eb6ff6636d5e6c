// The check before a yield run on a small design: its rules in their order,
// the first refusal ending it, its stages, and the walks giving the model
// back with the instant they found.
#include "iv/yieldruncheck.h"

#include "iv/tests/ivdocument.h"

#include "document/cadmanager.h"
#include "localisation/transstring.h"
#include "model/build.h"
#include "model/setubi.h"
#include "yield/watt.h"

#include <gtest/gtest.h>

#include <functional>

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

} // namespace

} // namespace iv_yieldruncheck_test_file
