/*
 * Checks how reflected light on chosen objects becomes impact intervals and a report.
 * CollectTargets takes its targets from the document, so the objects are added and flagged before
 * it runs. AddHit has no time argument: the hit takes the document's current time, which is why
 * the tests set the clock before each hit. CloseDay turns the collected hits into intervals,
 * stores the day and starts afresh, and the report is made from the closed days. The last tests
 * write that report to a temporary folder and watch the messages shown.
 */
#include "shading/reflectionrecorder.h"

#include "core/tests/recordingsink.h"
#include "document/kage.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "model/build.h"
#include "model/panel.h"
#include "model/polyhedron.h"
#include "model/tower.h"
#include "model/tree.h"
#include "platform/codec.h"
#include "platform/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace shading_reflectionrecorder_test_file {

namespace {

using Shadow::TCalcTime;
using Shadow::TReflectionRecorder;

// The year is fixed and the seconds are zero, so gaps between these times are whole minutes.
Ttime At(int month, int day, int hour, int minute) {
    return Ttime(2020, month, day, hour, minute, 0);
}

// The day's first and last time and the step in minutes; the step is also the longest gap that
// still joins two hits.
TCalcTime Day(int month, int day, int h0, int m0, int h1, int m1, int interval) {
    return {At(month, day, h0, m0), At(month, day, h1, m1), interval};
}

// The flag is set before the object is added. The object ends with this function, so the document
// must not depend on its address afterwards.
template <class T> void AddChecked(Tkage& document, const std::string& name, bool check = true) {
    T object;
    object.Name = name;
    object.SetReflectionCheckEnabled(check);
    document.AddObject(&object);
}

// Hits on the target at the hours and minutes of 21 March.
void HitAt(Tkage& document, TReflectionRecorder& recorder, int kind, const std::string& name,
           std::initializer_list<std::pair<int, int>> times) {
    for (const auto& [h, m] : times) {
        document.SetTime(At(3, 21, h, m));
        recorder.AddHit(kind, name);
    }
}

// An interval without its name and seconds; the defaulted comparison lets a whole day be checked
// in one expectation.
struct TInterval {
    int h0, m0, h1, m1, minutes;
    bool operator==(const TInterval&) const = default;
};

// Keeps the order of the results, so a comparison also checks their sequence.
std::vector<TInterval> Intervals(const Shadow::TReflectionDay& day) {
    std::vector<TInterval> out;
    for (const auto& r : day.Results) {
        out.push_back({r.Start.GetHour(), r.Start.GetMinute(), r.End.GetHour(), r.End.GetMinute(),
                       r.Minutes});
    }
    return out;
}

TEST(ReflectionRecorder, CloseDaySplitsWhereAGapExceedsTheStep) {
    struct TCase {
        std::vector<std::pair<int, int>> hits;
        std::vector<TInterval> expected;
    };
    // With a step of 10 minutes a gap of exactly 10 joins and a longer one splits. For 10:00,
    // 10:10 and 11:00 the first gap joins, giving 20 - 10 = 10 minutes, and the gap of 50 starts a
    // new interval. A hit on its own lasts 0 minutes, and repeated hits at one time count once.
    const std::vector<TCase> cases = {
        {{{10, 0}, {10, 10}, {10, 20}}, {{10, 0, 10, 20, 20}}},
        {{{10, 0}, {10, 30}}, {{10, 0, 10, 0, 0}, {10, 30, 10, 30, 0}}},
        {{{10, 0}, {10, 10}, {11, 0}}, {{10, 0, 10, 10, 10}, {11, 0, 11, 0, 0}}},
        // Three patches on the target at one step.
        {{{10, 0}, {10, 0}, {10, 0}}, {{10, 0, 10, 0, 0}}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // A new document and recorder for each case, so that DayCount is 1 and no hits carry over.
        Tkage document;
        AddChecked<Tbuild>(document, "A");
        TReflectionRecorder recorder(document);
        recorder.CollectTargets();
        for (const auto& [h, m] : cases[i].hits) {
            document.SetTime(At(3, 21, h, m));
            recorder.AddHit(CAD_BUILDING, "A");
        }
        recorder.CloseDay(Day(3, 21, 9, 0, 15, 0, 10));
        ASSERT_EQ(recorder.DayCount(), 1u) << i;
        EXPECT_EQ(Intervals(recorder.Day(0)), cases[i].expected) << i;
    }
}

TEST(ReflectionRecorder, SecondsBeyondTheStepSplitAndMinutesTruncate) {
    Tkage document;
    AddChecked<Tbuild>(document, "A");
    TReflectionRecorder recorder(document);
    recorder.CollectTargets();
    // The first gap is exactly 600 s, equal to the step, so it still joins and makes the interval
    // of 10 minutes.
    for (int seconds : {0, 600, 1201, 1500 + 59}) {
        // Built from total seconds because At can express whole minutes alone.
        document.SetTime(Ttime(At(3, 21, 10, 0).GetTotalSeconds() + seconds));
        recorder.AddHit(CAD_BUILDING, "A");
    }
    recorder.CloseDay(Day(3, 21, 9, 0, 15, 0, 10));
    // 600 -> 1201 is 10 min 1 s: a new interval; 1201 -> 1559 lasts 5 min 58 s.
    ASSERT_EQ(recorder.Day(0).Results.size(), 2u);
    EXPECT_EQ(recorder.Day(0).Results[0].Minutes, 10);
    EXPECT_EQ(recorder.Day(0).Results[1].Minutes, 5);
}

TEST(ReflectionRecorder, TargetsInKindOrderAndOnlyReflectingKinds) {
    Tkage document;
    AddChecked<TTree>(document, "tree");
    AddChecked<Tpolyhedron>(document, "unchecked", false);
    AddChecked<Ttetto>(document, "tower");
    AddChecked<Tbuild>(document, "building");
    AddChecked<Tbuild>(document, "building"); // shares the first record
    Tpanel panel;
    panel.Name = "building";
    document.AddObject(&panel);
    TReflectionRecorder recorder(document);
    recorder.CollectTargets();
    // Tree, tower and both buildings count; the unchecked polyhedron and the array do not. Two
    // objects of one kind and name still make two records, though their hits go to the first.
    EXPECT_EQ(recorder.RecordCount(), 4u);

    // The hits arrive tree first, as the objects were added, while the results below must come out
    // in kind order.
    HitAt(document, recorder, CAD_TREE, "tree", {{9, 0}});
    HitAt(document, recorder, CAD_TETTO, "tower", {{9, 30}});
    HitAt(document, recorder, CAD_BUILDING, "building", {{10, 0}, {10, 10}});
    // Not targets: a PV array, a section, an unchecked object, a wrong kind.
    HitAt(document, recorder, CAD_PANEL, "building", {{11, 0}});
    HitAt(document, recorder, CAD_SECTION, "building", {{11, 0}});
    HitAt(document, recorder, CAD_POLYHEDRON, "unchecked", {{11, 0}});
    HitAt(document, recorder, CAD_TREE, "tower", {{11, 0}});
    // Names match by case, so this is no hit on "building".
    HitAt(document, recorder, CAD_BUILDING, "Building", {{11, 0}});
    recorder.CloseDay(Day(3, 21, 9, 0, 15, 0, 10));
    std::vector<std::string> names;
    for (const auto& r : recorder.Day(0).Results) {
        names.push_back(r.Name);
    }
    // One "building" although two were added: the second record got no hits and yields no result.
    EXPECT_EQ(names, (std::vector<std::string>{"building", "tower", "tree"}));
    // The interval ends at 10:10, which shows that none of the hits at 11:00 reached the building.
    EXPECT_EQ(Intervals(recorder.Day(0))[0], (TInterval{10, 0, 10, 10, 10}));

    // The hit times went with the closed day.
    recorder.CloseDay(Day(3, 22, 9, 0, 15, 0, 10));
    EXPECT_TRUE(recorder.Day(1).Results.empty());
}

TEST(ReflectionRecorder, TargetKindsAreTheReflectingObjects) {
    for (int kind = -1; kind <= 17; ++kind) {
        // The accepted kinds have gaps: 6 and 9 pass while 7 and 8 do not, so a plain range test
        // would be wrong. The loop also tries a negative kind.
        const bool expected = kind == 0 || kind == 4 || kind == 5 || kind == 6 || kind == 9 ||
                              kind == 14;
        EXPECT_EQ(TReflectionRecorder::IsTargetKind(kind), expected) << kind;
    }
}

TEST(ReflectionRecorder, NoTargetsGiveOneNoneLineADay) {
    Tkage document;
    AddChecked<Tbuild>(document, "unchecked", false);
    TReflectionRecorder recorder(document);
    recorder.CollectTargets();
    EXPECT_EQ(recorder.RecordCount(), 0u);
    // A hit on something that is no target is dropped without an error.
    recorder.AddHit(CAD_BUILDING, "unchecked");
    recorder.CloseDay(Day(3, 21, 9, 0, 15, 0, 10));
    recorder.CloseDay(Day(6, 21, 9, 0, 15, 0, 10));
    // A day without results still gets its numbered line, with a text in place of the name and
    // dashes for the times. Lines end in CR LF, and an empty line closes the report.
    EXPECT_EQ(recorder.ReportText(),
              "検証パターン,検証月,検証日,検証開始時,計算間隔(分),領域名称,影響開始時,影響終了時,"
              "影響時間(分)\r\n"
              "1, 3月21日,09:00,15:00,10,影響領域無し,---,---,---\r\n"
              "2, 6月21日,09:00,15:00,10,影響領域無し,---,---,---\r\n"
              "\r\n");
}

// A day whose reflected light could not be calculated is said to be so, not
// to be without impact; the next day is calculated again.
TEST(ReflectionRecorder, ADayNotCalculatedIsSaidSo) {
    Tkage document;
    AddChecked<Tbuild>(document, "wall", true);
    TReflectionRecorder recorder(document);
    recorder.CollectTargets();
    // Marks the day still open; CloseDay stores the mark with that day and clears it, so the
    // second day counts as calculated.
    recorder.FailDay();
    recorder.CloseDay(Day(3, 21, 9, 0, 15, 0, 10));
    recorder.CloseDay(Day(6, 21, 9, 0, 15, 0, 10));
    ASSERT_EQ(recorder.DayCount(), 2u);
    EXPECT_FALSE(recorder.Day(0).Calculated);
    EXPECT_TRUE(recorder.Day(1).Calculated);
    EXPECT_EQ(recorder.ReportText(),
              "検証パターン,検証月,検証日,検証開始時,計算間隔(分),領域名称,影響開始時,影響終了時,"
              "影響時間(分)\r\n"
              "1, 3月21日,09:00,15:00,10,反射光を計算できませんでした,---,---,---\r\n"
              "2, 6月21日,09:00,15:00,10,影響領域無し,---,---,---\r\n"
              "\r\n");
}

class ReflectionReport : public ::testing::Test {
protected:
    // The process id in the folder name keeps test runs at the same time apart. The code page is
    // set for the whole process, so the report's bytes do not depend on the machine's locale.
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("vsm_reflection_report_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        Platform::Codec::SetAnsiCodePage(Platform::Codec::TCodePage::Cp932);
    }
    // saved_ was read when the fixture was constructed, before SetUp changed the code page, so
    // this restores the earlier setting for the tests that follow.
    void TearDown() override {
        Platform::Codec::SetAnsiCodePage(saved_);
        std::filesystem::remove_all(folder_);
    }
    std::filesystem::path folder_;
    Platform::Codec::TCodePage saved_ = Platform::Codec::AnsiCodePage();
};

TEST_F(ReflectionReport, GoldenFileInTheLocalesCodePage) {
    Tkage document;
    // The names hold Japanese characters, double quotes and a comma, which the comma-separated
    // report has to carry without breaking its columns.
    AddChecked<TTree>(document, "欅");
    AddChecked<Tpolyhedron>(document, "倉庫\"2\"");
    AddChecked<Tbuild>(document, "棟A,北");
    TReflectionRecorder recorder(document);
    recorder.CollectTargets();
    HitAt(document, recorder, CAD_TREE, "欅", {{14, 0}});
    HitAt(document, recorder, CAD_BUILDING, "棟A,北", {{10, 0}, {10, 30}, {11, 0}});
    // With a step of 30 the building's three hits join into one interval of 60 minutes, and the
    // tree's lone hit lasts 0 minutes.
    recorder.CloseDay(Day(3, 21, 9, 0, 15, 0, 30));
    // No hits since the last close, so this day has no impact.
    recorder.CloseDay(Day(12, 22, 8, 0, 16, 0, 60));
    // HitAt stamps these hits 21 March although the day closed next is 5 June; the day's own date
    // comes from the argument of CloseDay. With a step of 10 the hour between them makes two
    // intervals of 0 minutes.
    HitAt(document, recorder, CAD_POLYHEDRON, "倉庫\"2\"", {{10, 0}, {11, 0}});
    recorder.CloseDay(Day(6, 5, 10, 0, 12, 0, 10));

    std::string golden;
    ASSERT_TRUE(Platform::Files::ReadWholeFile(
        std::string(VSM_TEST_DATA_DIR) + "/reflection_report.csv", golden));
    const std::string name = (folder_ / "report.csv").string();
    TRecordingSink sink;
    // The second pass writes over the report of the first and must give the same bytes.
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(recorder.WriteReport(name));
        std::string written;
        ASSERT_TRUE(Platform::Files::ReadWholeFile(name, written));
        EXPECT_EQ(written, golden) << pass;
    }
    // A report written successfully shows no message.
    EXPECT_TRUE(sink.Shown().empty());
    // Only the report is left in the folder: the temporary file was renamed.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_),
                            std::filesystem::directory_iterator()),
              1);
}

// A report that cannot be written names its file and why, once each.
TEST_F(ReflectionReport, UnwritableTargetNamesTheFileAndWhy) {
    Tkage document;
    TReflectionRecorder recorder(document);
    // No targets were collected; closing a day is enough to have something to report.
    recorder.CloseDay(Day(3, 21, 9, 0, 15, 0, 30));
    TRecordingSink sink;
    const auto& texts = Translation::TransString().GetVesmiraIni()->Message;
    const std::string missing = (folder_ / "missing" / "report.csv").string();
    // The folder is not created on the way: the call fails with one message.
    EXPECT_FALSE(recorder.WriteReport(missing));
    ASSERT_EQ(sink.Shown().size(), 1u);
    EXPECT_EQ(sink.Shown()[0].text,
              Localisation::FormatText(texts.SaveFileNotWritable, missing, texts.ReasonNoFolder));
    EXPECT_EQ(sink.Shown()[0].type, Message::mtError);
    // A folder in place of the file: refused, the folder stays.
    std::filesystem::create_directories(folder_ / "taken" / "inside");
    const std::string taken = (folder_ / "taken").string();
    EXPECT_FALSE(recorder.WriteReport(taken));
    // The sink keeps the first message, so a count of 2 means this failure added exactly one.
    ASSERT_EQ(sink.Shown().size(), 2u);
    EXPECT_EQ(sink.Shown()[1].text,
              Localisation::FormatText(texts.SaveFileNotWritable, taken, texts.ReasonIsFolder));
    EXPECT_TRUE(std::filesystem::is_directory(folder_ / "taken" / "inside"));
}

} // namespace

}  // namespace shading_reflectionrecorder_test_file
