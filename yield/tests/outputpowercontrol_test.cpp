/*
 * Checks the output control settings as a whole: the limit they put on power, the step from edited
 * to applied values, and their form as a record and as an .ocp file. The settings exist twice, an
 * edited side and an applied side, and Apply carries the first over to the second while control is
 * on. The full record holds both sides, but the file form holds just the reference year and the
 * patterns with their schedule. Reading is all or nothing: a record that fails to read leaves the
 * control as it was.
 */
#include "yield/outputpowercontrol.h"

#include "bytesfile.h"
#include "core/sections.h"
#include "core/tests/recordbytes.h"
#include "core/tests/filesizelimit.h"
#include "core/tests/recordingsink.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include <unistd.h>

namespace yield_outputpowercontrol_test_file {

namespace {

using namespace PowerControl;
using namespace RecordBytes;

// The one day most tests schedule. It has no time of day, and OnDay adds one to it.
const Ttime kDay(2023, 6, 12, 0, 0, 0);

Ttime OnDay(int hour, int minute) {
    return Ttime(kDay.GetYear(), kDay.GetMonth(), kDay.GetDay(), hour, minute, 0);
}

// Control on, PV capacity 5 kW, the day scheduled with pattern 1: 100 before
// 10:00, 60 from then.
TOutputPowerControl SixtyFromTen() {
    // The existing list is fetched and extended, not replaced, so the none pattern stays at index
    // 0 and the new one lands at index 1. Later tests change patterns[0] and patterns[1] on that
    // basis.
    TOutputPowerControl control;
    control.Enabled = true;
    control.SetTarget(TargetPv);
    control.Capacity.InverterCount = 2;
    control.Capacity.PvCapacities = {5.0, 3.0};
    TPattern sixty;
    sixty.Id = 1;
    sixty.Color = 0x00FFFF;
    sixty.SetRate(PatternTimeOf(10, 0), 60.0);
    std::vector<TPattern> patterns;
    control.GetPatterns(patterns);
    patterns.push_back(sixty);
    control.SetPatterns(patterns);
    control.SetPatternIdOfDay(kDay, 1);
    return control;
}

// Lists the outermost sections in file order. The callback just notes the tag and leaves the
// content unread, so sections nested inside another do not turn up in the list.
std::vector<int32_t> TagsOf(const std::string& bytes) {
    std::vector<int32_t> tags;
    TYieldScratch file(bytes);
    ReadRecord(file, [&](HBINFILE, int32_t tag, int32_t) { tags.push_back(tag); });
    return tags;
}

std::string RecordBytesOf(const TOutputPowerControl& control, bool fileForm) {
    return BytesWritten([&](HBINFILE f) { control.Write(f, fileForm); });
}

// A file name of its own for each object: the process id keeps parallel test runs apart, the
// serial number the objects within one run. The constructor creates no file, and the destructor
// removes whatever a test has put there.
class TScratchPath {
public:
    TScratchPath()
        : path_((std::filesystem::temp_directory_path() /
                 ("vsm_ocp_" + std::to_string(::getpid()) + "_" + std::to_string(++serial_) +
                  ".ocp"))
                    .string()) {}
    ~TScratchPath() { std::filesystem::remove(path_); }
    const std::string& Path() const { return path_; }
    // Expects the file to exist, which its caller makes sure of by asserting the save first. The
    // buffer gets its full size before the read, since BinReadRaw fills memory that is already
    // there.
    std::string Read() const {
        HBINFILE f = BinOpen(path_, "rb");
        std::string bytes(static_cast<std::size_t>(BinSize(f)), '\0');
        BinReadRaw(f, bytes.data(), static_cast<int32_t>(bytes.size()));
        BinClose(f);
        return bytes;
    }
    void Write(const std::string& bytes) const {
        HBINFILE f = BinOpen(path_, "wb");
        BinWriteRaw(f, bytes.data(), static_cast<int32_t>(bytes.size()));
        BinClose(f);
    }

private:
    static inline int serial_ = 0;
    std::string path_;
};

TEST(OutputPowerControlTest, NewControlIsOffAndApplied) {
    const TOutputPowerControl control;
    EXPECT_EQ(control.GetReferenceYear(), Ttime(Ttime::Now()).GetYear());
    EXPECT_FALSE(control.Enabled);
    EXPECT_FALSE(control.IsApplied());
    EXPECT_FALSE(control.AppliedModelValid);
    EXPECT_EQ(control.GetTarget(), TargetContract);
    // The one pattern of a new control is the none pattern; patterns that limit anything have to
    // be added.
    EXPECT_EQ(control.GetPatternCount(), 1);
}

// The limit is the day's rate times the capacity, and power below it passes unchanged. Inverter 0
// has 5 kW: at 9:50 the rate is 100, so 4.8 stays, and from 10:00 the limit is 0.6 * 5 = 3.0,
// which cuts 4.8 but not 2.5. Index -1 means all inverters together, 5 + 3 = 8.
TEST(OutputPowerControlTest, LimitFollowsTheDaysRateOfTheCapacity) {
    const TOutputPowerControl control = SixtyFromTen();
    EXPECT_EQ(control.LimitPower(4.8, OnDay(9, 50), 0), 4.8);
    EXPECT_DOUBLE_EQ(control.LimitPower(4.8, OnDay(10, 0), 0), 3.0);
    EXPECT_EQ(control.LimitPower(2.5, OnDay(10, 0), 0), 2.5);
    EXPECT_DOUBLE_EQ(control.GetControlLimit(OnDay(10, 0), -1), 0.6 * 8.0);
    EXPECT_EQ(control.GetPvCapacity(-1), 8.0);
    // Another day, scheduled with nothing: the full capacity.
    EXPECT_EQ(control.GetControlLimit(Ttime(2023, 6, 13, 12, 0, 0), 0), 5.0);
}

// Pattern 0 is recognised by its id and its rates are not looked at. If its 10 percent counted,
// the limit at noon would be 0.5 kW. The capacity itself still holds, so 6.0 is cut to 5.0.
TEST(OutputPowerControlTest, DaysOfTheNonePatternAreNotCurtailed) {
    TOutputPowerControl control = SixtyFromTen();
    std::vector<TPattern> patterns;
    control.GetPatterns(patterns);
    patterns[0].SetRate(PatternTimeOf(0, 0), 10.0); // the none pattern changed
    control.SetPatterns(patterns);
    control.SetPatternIdOfDay(kDay, 0);
    EXPECT_EQ(control.GetControlLimit(OnDay(12, 0), 0), 5.0);
    EXPECT_EQ(control.LimitPower(6.0, OnDay(12, 0), 0), 5.0);
}

TEST(OutputPowerControlTest, ApplyCopiesTheEditedSideOnlyWhenEnabled) {
    TOutputPowerControl control = SixtyFromTen();
    control.SetTarget(TargetUser);
    // There are only two inverters, so the third value does not reach the applied capacities and
    // the sum is 4 + 2 = 6.
    control.SetUserCapacities({4.0, 2.0, 9.0});
    control.Apply();
    EXPECT_TRUE(control.IsApplied());
    EXPECT_EQ(control.AppliedTarget, TargetUser);
    EXPECT_EQ(control.Capacity.AppliedUserCapacities, (std::vector<double>{4.0, 2.0}));
    EXPECT_EQ(control.GetControlledCapacity(-1), 6.0);
    EXPECT_EQ(control.GetAppliedPatternIdOfDay(kDay), 1);
    EXPECT_EQ(control.GetAppliedPatternById(1).GetRateAt(PatternTimeOf(11, 0)), 60.0);

    // Control off: the applied patterns, schedule and capacities stay.
    const TPatternModel applied = control.AppliedModel;
    // Schedule and capacities are edited as well, so a copy made while control is off would show.
    // This Apply takes over only the switch: IsApplied turns false while AppliedModelValid stays
    // true.
    control.Enabled = false;
    control.ClearSchedule();
    control.SetUserCapacities({1.0, 1.0});
    control.Apply();
    EXPECT_FALSE(control.IsApplied());
    EXPECT_TRUE(control.AppliedModelValid);
    EXPECT_EQ(control.AppliedModel, applied);
    EXPECT_EQ(control.Capacity.AppliedUserCapacities, (std::vector<double>{4.0, 2.0}));
}

// Each check concerns its own target. An inverter without a rating, here -1.0, makes only
// TargetInverter unavailable, and missing user capacities count only once the target is
// TargetUser.
TEST(OutputPowerControlTest, TargetChecks) {
    TOutputPowerControl control;
    Tinv unrated(0.945, -1.0);
    // The function is asked for the PV capacity by inverter index, so the single inverter gets 4.0
    // here.
    control.UpdateCapacity({unrated}, true, [](int) { return 4.0; });
    EXPECT_TRUE(control.IsTargetAvailable());
    control.SetTarget(TargetInverter);
    EXPECT_FALSE(control.IsTargetAvailable());
    EXPECT_TRUE(control.IsUserCapacitySet());
    control.SetTarget(TargetUser);
    EXPECT_FALSE(control.IsUserCapacitySet());
    control.SetUserCapacities({4.0});
    EXPECT_TRUE(control.IsUserCapacitySet());
    EXPECT_TRUE(control.IsRatioAcceptable());
    // 0.3 against a PV capacity of 4.0 is 7.5 percent and is refused, while the 4.0 before it
    // matched exactly.
    control.SetUserCapacities({0.3});
    EXPECT_FALSE(control.IsRatioAcceptable());
}

// Pattern 1 now gives 100 until 10:00 and 0 from then on, so the result depends on whether the
// span starts before 10:00. The rates come from the applied side, which is why Apply has to run
// before the checks.
TEST(OutputPowerControlTest, LargestAppliedRateSamplesEveryHalfHour) {
    TOutputPowerControl control = SixtyFromTen();
    std::vector<TPattern> patterns;
    control.GetPatterns(patterns);
    patterns[1].SetRate(PatternTimeOf(10, 0), 0.0);
    TPattern negative;
    negative.Id = 2;
    negative.clear();
    negative.SetRate(PatternTimeOf(0, 0), -5.0);
    patterns.push_back(negative);
    control.SetPatterns(patterns);
    control.SetPatternIdOfDay(Ttime(2023, 6, 13, 0, 0, 0), 2);
    control.Apply();
    // From 4:00 the span takes in the hours at 100. From 10:00 only the 0 is left, and it must
    // come back as 0, not as the 100 of an uncurtailed day.
    EXPECT_EQ(control.GetMaxAppliedRate(OnDay(4, 0), OnDay(20, 0)), 100.0);
    EXPECT_EQ(control.GetMaxAppliedRate(OnDay(10, 0), OnDay(20, 0)), 0.0);
    // The day's only rate is -5, but the largest rate does not go below 0.
    EXPECT_EQ(control.GetMaxAppliedRate(Ttime(2023, 6, 13, 4, 0, 0), Ttime(2023, 6, 13, 20, 0, 0)),
              0.0);
}

// Equality is checked twice: on the objects, and on the bytes written again from what was read,
// which also shows a difference that the comparison of the objects might pass over.
TEST(OutputPowerControlTest, RecordRoundTripsByteForByte) {
    TOutputPowerControl control = SixtyFromTen();
    control.SetReferenceYear(2027);
    control.Capacity.SetUserCapacities({4.0, -1.0});
    control.Apply();
    // Set after Apply, so the edited target differs from the applied one, TargetPv. Were the two
    // mixed up in writing or reading, the comparison would fail.
    control.SetTarget(TargetInverter);
    const std::string bytes = RecordBytesOf(control, false);
    EXPECT_EQ(TagsOf(bytes), (std::vector<int32_t>{2, 3, 4, 5, 6, 7}));
    // The file form stops after section 3. The switch, the targets, the capacities and the applied
    // side are in the later sections.
    EXPECT_EQ(TagsOf(RecordBytesOf(control, true)), (std::vector<int32_t>{2, 3}));

    TOutputPowerControl read;
    TYieldScratch file(bytes);
    ASSERT_TRUE(read.Read(file));
    EXPECT_EQ(read, control);
    EXPECT_EQ(RecordBytesOf(read, false), bytes);
}

TEST(OutputPowerControlTest, RecordReadingBySection) {
    TOutputPowerControl read;
    // Cleared by hand so that the result can only come from section 7, which is empty here: its
    // presence alone is enough.
    read.AppliedModelValid = false;
    // Any non-zero flag is true; a target outside the four kinds is the
    // contract capacity; section 7 marks the applied model valid.
    TYieldScratch file(Section(4, Le32(5) + Le32(-1)) + Section(5, Le32(9) + Le32(2)) +
                       Section(7, EndSection()) + EndSection());
    ASSERT_TRUE(read.Read(file));
    EXPECT_TRUE(read.Enabled);
    EXPECT_TRUE(read.AppliedEnabled);
    EXPECT_EQ(read.Target, TargetContract);
    EXPECT_EQ(read.AppliedTarget, TargetInverter);
    EXPECT_TRUE(read.IsApplied());

    TOutputPowerControl kept = SixtyFromTen();
    const TOutputPowerControl before = kept;
    // Section 2 can be read and comes first, while section 3 ends right after the number 50. The
    // year 2020 must not stay behind in the control when the rest fails.
    TYieldScratch damaged(Section(2, Le32(2020)) + Section(3, Section(2, Le32(50))) + EndSection());
    EXPECT_FALSE(kept.Read(damaged));
    EXPECT_EQ(kept, before);
}

// The loading control gets a switch, target and capacity of its own beforehand. They must come
// through unchanged, since a file brings along only the year, the patterns and the schedule.
TEST(OutputPowerControlTest, OcpFileCarriesPatternsAndScheduleOnly) {
    TOutputPowerControl saved = SixtyFromTen();
    saved.SetReferenceYear(2025);
    TScratchPath path;
    ASSERT_TRUE(saved.SaveToFile(path.Path()));
    const std::string bytes = path.Read();
    EXPECT_EQ(bytes, RecordBytesOf(saved, true));

    TOutputPowerControl other;
    other.Enabled = false;
    other.SetTarget(TargetInverter);
    other.Capacity.PvCapacities = {9.0};
    const TCapacity capacity = other.Capacity;
    ASSERT_TRUE(other.LoadFromFile(path.Path()));
    EXPECT_EQ(other.GetReferenceYear(), 2025);
    EXPECT_EQ(other.Model, saved.Model);
    EXPECT_FALSE(other.Enabled);
    EXPECT_EQ(other.GetTarget(), TargetInverter);
    EXPECT_EQ(other.Capacity, capacity);

    // A file holding the whole record still gives only patterns and schedule.
    TOutputPowerControl full = SixtyFromTen();
    // Applying gives the sections for the applied side real content. The load has to pass over
    // them, so AppliedModelValid is still false afterwards.
    full.Apply();
    path.Write(RecordBytesOf(full, false));
    TOutputPowerControl third;
    ASSERT_TRUE(third.LoadFromFile(path.Path()));
    EXPECT_EQ(third.Model, full.Model);
    EXPECT_FALSE(third.Enabled);
    EXPECT_EQ(third.Target, TargetContract);
    EXPECT_FALSE(third.AppliedModelValid);
    EXPECT_TRUE(third.Capacity.PvCapacities.empty());
}

TEST(OutputPowerControlTest, BadOcpFilesChangeNothing) {
    const std::string sound = RecordBytesOf(SixtyFromTen(), true);
    const std::string overCounted =
        Section(2, Le32(2030)) + Section(3, Section(2, Le32(900) + EndSection())) + EndSection();
    // The damage ranges from a lost ending to an empty file. The nine-byte string announces four
    // bytes for section 2 but holds only one of them. Its length is passed along because the text
    // would otherwise end at the first zero byte.
    const std::string cases[] = {
        sound.substr(0, sound.size() - 8), // the end section is missing
        sound.substr(0, sound.size() / 2),
        overCounted,
        std::string("\x02\0\0\0\x04\0\0\0\xE3", 9),
        "",
    };
    for (const std::string& bytes : cases) {
        TScratchPath path;
        path.Write(bytes);
        TOutputPowerControl control;
        control.SetReferenceYear(2001);
        // Year and schedule differ from those of a new control, so a load that reset it to the
        // defaults would be noticed as well as one that filled it in part.
        control.SetPatternIdOfDay(kDay, 4);
        const TOutputPowerControl before = control;
        // Each case has its own sink, so the one message expected below belongs to this load
        // alone.
        TRecordingSink sink;
        EXPECT_FALSE(control.LoadFromFile(path.Path())) << bytes.size();
        EXPECT_EQ(control, before);
        ASSERT_EQ(sink.Shown().size(), 1u);
        EXPECT_EQ(sink.Shown()[0].type, Message::mtError);
    }
}

// Save and load fail for the same missing folder but report it differently: saving names the file
// and the reason, loading shows a fixed text. The messages are recorded in the order of the calls.
TEST(OutputPowerControlTest, UnreachableFilesShowTheAccessError) {
    TOutputPowerControl control = SixtyFromTen();
    const TOutputPowerControl before = control;
    TRecordingSink sink;
    const std::string missing =
        (std::filesystem::temp_directory_path() / "vsm_no_such_folder" / "x.ocp").string();
    EXPECT_FALSE(control.SaveToFile(missing));
    EXPECT_FALSE(control.LoadFromFile(missing));
    EXPECT_EQ(control, before);
    ASSERT_EQ(sink.Shown().size(), 2u);
    const auto& texts = Translation::TransString().GetVesmiraIni()->Message;
    EXPECT_EQ(sink.Shown()[0].text,
              Localisation::FormatText(texts.SaveFileNotWritable, missing, texts.ReasonNoFolder));
    EXPECT_EQ(sink.Shown()[1].text, "プロセスはファイルにアクセスできません");
}

// A control file that cannot be written says so once, naming the file and
// why, and leaves what stood there: a read-only file, a folder in the way,
// the file-size limit (its signal ignored).
TEST(OutputPowerControlTest, AFileThatCannotBeWrittenIsNamedWithWhy) {
    namespace fs = std::filesystem;
    const TOutputPowerControl control = SixtyFromTen();
    const fs::path folder = fs::temp_directory_path() /
                            ("vsm_ocp_unwritable_" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left, so the cases start from a
    // known folder.
    fs::remove_all(folder);
    // The folder in the way is not empty. The check at the end that "inside" is still there shows
    // that saving did not clear it to make room for the file.
    fs::create_directories(folder / "taken.ocp" / "inside");
    const std::string locked = (folder / "locked.ocp").string();
    // The stream is a temporary and closes at the end of this statement, so the text is in the
    // file before the next line makes it read-only.
    std::ofstream(locked) << "kept";
    fs::permissions(locked, fs::perms::owner_read);
    const auto& texts = Translation::TransString().GetVesmiraIni()->Message;
    const struct {
        std::string file;
        rlim_t limit; // 0: none
        std::string reason;
    } cases[] = {
        {locked, 0, texts.ReasonPermission},
        {(folder / "taken.ocp").string(), 0, texts.ReasonIsFolder},
        {(folder / "big.ocp").string(), 16, texts.ReasonTooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TRecordingSink sink;
        std::optional<TFileSizeLimit> limit;
        if (c.limit != 0) {
            // The limit is in force only around the save and is lifted before the messages are
            // compared. The 16 bytes are less than even the file form needs, so the write breaks
            // off partway.
            limit.emplace(c.limit);
        }
        EXPECT_FALSE(control.SaveToFile(c.file));
        limit.reset();
        // Comparing the whole list also proves that there was just one message. The reasons come
        // from the same text table the program uses, so the test holds in whichever language is
        // loaded.
        EXPECT_EQ(sink.Texts(), std::vector<std::string>{Localisation::FormatText(
                                    texts.SaveFileNotWritable, c.file, c.reason)});
    }
    std::ifstream in(locked, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept");
    EXPECT_TRUE(fs::is_directory(folder / "taken.ocp" / "inside"));
    // The write that hit the limit must not leave the part it had managed, because a cut-off file
    // would fail to load later.
    EXPECT_FALSE(fs::exists(folder / "big.ocp"));
    fs::permissions(locked, fs::perms::owner_all);
    fs::remove_all(folder);
}

} // namespace

}  // namespace yield_outputpowercontrol_test_file
