/*
 * Checks how a report's column table is written as a tagged binary section and read back. Sections
 * are built by hand, record by record, then passed through scratch files in a directory made for
 * the running test, and both the bytes and the resulting columns are compared. The count record
 * comes before the per-column records, since it sets how many columns they fill; without it they
 * apply to the columns already there. A refused read has to leave the report's columns as they
 * were, and a refused save the file on disk.
 */
#include "core/binfile.h"
#include "platform/codec.h"
#include "platform/files.h"
#include "platform/tests/codepagescope.h"
#include "reports/chohyo.h"
#include "reports/tests/reporttesthelp.h"
#include "yield/timeseries.h"
#include "yield/watt.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

namespace reports_reportsettings_test_file {

namespace {

namespace fs = std::filesystem;

// Builds section bytes independently of the report's own writer, so that a mistake there cannot
// hide in the expected data. The methods return the object itself and can be chained.
struct TBytes {
    std::string b;
    // Appends the low 16 bits, low byte first: 1537, or 0x0601, becomes 01 06. Higher bits are
    // dropped without notice.
    TBytes& S(int32_t v) {
        b.push_back(static_cast<char>(v & 0xFF));
        b.push_back(static_cast<char>((v >> 8) & 0xFF));
        return *this;
    }
    // Low half first, then the high half, which gives four little-endian bytes; -1 becomes FF FF
    // FF FF.
    TBytes& L(int32_t v) {
        S(v & 0xFFFF);
        return S((v >> 16) & 0xFFFF);
    }
    TBytes& Raw(const std::string& bytes) {
        b += bytes;
        return *this;
    }
    // A record is a two-byte tag, a two-byte payload length and the payload. The length does not
    // count its own four header bytes, and a payload above 65535 bytes cannot be expressed here.
    // Sections nest by passing one builder as the payload of another.
    TBytes& Rec(int32_t tag, const TBytes& payload) {
        S(tag).S(static_cast<int32_t>(payload.b.size()));
        return Raw(payload.b);
    }
    // One four-byte value per column, so seven columns make a payload of 28 bytes.
    TBytes& Values(int32_t tag, const std::vector<int32_t>& values) {
        TBytes p;
        for (int32_t v : values) {
            p.L(v);
        }
        return Rec(tag, p);
    }
    TBytes& Texts(int32_t tag, const std::vector<std::string>& texts) {
        TBytes p;
        for (const std::string& t : texts) {
            // The stored length includes the closing zero byte, so "Time" is written with length 5
            // and an empty text with length 1.
            p.L(static_cast<int32_t>(t.size()) + 1).Raw(t).Raw(std::string(1, '\0'));
        }
        return Rec(tag, p);
    }
    // Older text layout with 21 bytes per column and no length. The resize pads short texts with
    // zeros and cuts long ones, so a text of 25 characters fills its field without a closing zero.
    TBytes& Fixed21(int32_t tag, const std::vector<std::string>& texts) {
        TBytes p;
        for (const std::string& t : texts) {
            std::string field = t;
            field.resize(21, '\0');
            p.Raw(field);
        }
        return Rec(tag, p);
    }
};

// The economy report's default columns.
std::vector<TFieldConfig> EconomyDefaults() {
    const char* names[] = {"Power Energy",     "発電電力量定格比", "Load Energy",
                           "Charge Reduction", "Selling Charge",   "Purchase Charge"};
    const char* units[] = {"kWh", "kWh/kWp", "kWh", "円", "円", "円"};
    std::vector<TFieldConfig> columns = {Column(0, 0, 0, "Time", "Hour : Min.")};
    for (int c = 0; c < 6; ++c) {
        // Item 0 is the time column, so the data columns take items 1 to 6. The first three get
        // two decimals, the money columns none.
        columns.push_back(Column(c + 1, c < 3 ? 2 : 0, 7, names[c], units[c]));
    }
    return columns;
}

class ReportSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name make the directory unique, so tests running at the same time do
        // not overwrite each other's scratch files.
        dir_ = fs::temp_directory_path() /
               ("vsm_reportsettings_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    // Returns the bytes that WriteSettings puts into w.bin; each call replaces that file. The
    // writer's verdict is passed out through ok when the caller asks for it.
    std::string Written(const Tchohyo& report, int16_t tag, bool* ok = nullptr) const {
        HBINFILE f = BinOpen(Path("w.bin"), "wb");
        const bool written = report.WriteSettings(f, tag);
        if (ok) {
            *ok = written;
        }
        // Closed before the file is read back, since buffered bytes might otherwise be absent from
        // it.
        BinClose(f);
        std::string bytes;
        Platform::Files::ReadWholeFile(Path("w.bin"), bytes);
        return bytes;
    }
    // Reads the section of the tag from the bytes into the report.
    bool ReadInto(Tchohyo& report, const std::string& bytes, int16_t tag) const {
        // The temporary stream ends with this statement, which flushes and closes the file before
        // it is opened for reading.
        std::ofstream(Path("r.bin"), std::ios::binary) << bytes;
        HBINFILE f = BinOpen(Path("r.bin"), "rb");
        const bool read = report.ReadSettings(f, tag);
        BinClose(f);
        return read;
    }
    fs::path dir_;
};

TEST_F(ReportSettingsTest, EconomyDefaultBytes) {
    // The expected title is encoded in code page 932, so the page is fixed for the whole test
    // instead of being left to the machine.
    const PlatformTest::TCodePageScope cp932(Platform::Codec::TCodePage::Cp932);
    Tchohyo report;
    report.columns = EconomyDefaults();
    report.columnCount = 7;
    const std::string bytes = Written(report, 1537);
    // The layout as the format gives it, built record by record.
    TBytes body;
    body.Values(1621, {7});
    body.Values(1616, {0, 1, 2, 3, 4, 5, 6});
    body.Values(1617, {0, 2, 2, 2, 0, 0, 0});
    body.Values(1618, {0, 7, 7, 7, 7, 7, 7});
    body.Texts(1624,
               {"Time", "Power Energy",
                Platform::Codec::FromUtf8("発電電力量定格比", Platform::Codec::TCodePage::Cp932),
                "Load Energy", "Charge Reduction", "Selling Charge", "Purchase Charge"});
    body.Texts(1625, {"", "", "", "", "", "", ""});
    body.Values(1620, {1, 1, 1, 1, 1, 1, 1});
    // The section ends with a record that has a tag and a length of 0 but no payload.
    body.S(1622).S(0);
    const std::string expected = TBytes().Rec(1537, body).b;
    EXPECT_EQ(bytes, expected);
    // The stored fixture pins the same bytes.
    std::string fixture;
    ASSERT_TRUE(Platform::Files::ReadWholeFile(
        (fs::path(VSM_TEST_DATA_DIR) / "economy_default.ecs").string(), fixture));
    EXPECT_EQ(fixture, expected);

    // Starts without columns, so whatever is compared below came from the bytes.
    Tchohyo back;
    ASSERT_TRUE(ReadInto(back, bytes, 1537));
    EXPECT_EQ(back.columnCount, 7);
    for (std::size_t c = 0; c < 7; ++c) {
        EXPECT_EQ(back.columns[c].GetItemNo(), report.columns[c].GetItemNo());
        EXPECT_EQ(back.columns[c].GetDecimals(), report.columns[c].GetDecimals());
        EXPECT_EQ(back.columns[c].GetSummaryKind(), report.columns[c].GetSummaryKind());
        EXPECT_EQ(back.columns[c].GetTitle(), report.columns[c].GetTitle());
        EXPECT_EQ(back.columns[c].GetInstName(), "");
        EXPECT_TRUE(back.columns[c].IsInUse());
        // Units are not stored.
        EXPECT_EQ(back.columns[c].GetUnit(), "");
    }
}

TEST_F(ReportSettingsTest, RoundTripAmongOtherSections) {
    Tchohyo report;
    report.columns = {Column(0, 0, 0, "Time"), Column(6, 3, 5, "AC, energy"),
                      Column(11, 8, 1, std::string(600, 'n'))};
    report.columns[1].SetInstName("AC power");
    report.columns[2].SetInUse(false);
    report.columnCount = 3;
    const std::string section = Written(report, 1536);
    // Other sections before it, among them the 80006-byte record 515.
    TBytes stream;
    // A section with another tag comes first and has to be passed over by its length.
    stream.Rec(1537, TBytes().S(1622).S(0));
    // The length field has 16 bits, so 80006 is stored as 80006 - 65536 = 14470. A reader that
    // skipped by the stored length would land among the filler bytes and miss the section behind
    // them.
    stream.S(515).S(14470).Raw(std::string(80006, '\x03'));
    stream.Raw(section);
    Tchohyo back;
    // The old column shows that a read replaces the table and does not add to it.
    back.columns = {Column(4, 1, 1, "old")};
    ASSERT_TRUE(ReadInto(back, stream.b, 1536));
    ASSERT_EQ(back.columnCount, 3);
    EXPECT_EQ(back.columns[1].GetTitle(), "AC, energy");
    EXPECT_EQ(back.columns[1].GetInstName(), "AC power");
    EXPECT_EQ(back.columns[1].GetSummaryKind(), 5);
    EXPECT_EQ(back.columns[2].GetDecimals(), 8);
    EXPECT_FALSE(back.columns[2].IsInUse());
    // Texts longer than 511 bytes are cut to the reader's buffer on the way out.
    EXPECT_EQ(back.columns[2].GetTitle(), std::string(511, 'n'));
    // Tag 0 is looked for like any other.
    const std::string zero = Written(report, 0);
    Tchohyo fromZero;
    // The record in front carries zero bytes in its payload. Finding tag 0 therefore takes a walk
    // from record to record; a plain search for zero bytes would stop inside that payload.
    ASSERT_TRUE(ReadInto(fromZero, TBytes().Rec(5, TBytes().L(1)).Raw(zero).b, 0));
    EXPECT_EQ(fromZero.columnCount, 3);
}

TEST_F(ReportSettingsTest, OlderAndOddSections) {
    struct TCase {
        const char* name;
        TBytes body;
        std::function<void(const Tchohyo&)> check;
    };
    // Static so that the lambdas below can use it without a capture.
    static const TItemData names;
    const TCase cases[] = {
        {"without 1621 the values apply to the columns there are",
         TBytes().Values(1617, {4, 5}).Values(1620, {1, 0}),
         [](const Tchohyo& r) {
             ASSERT_EQ(r.columnCount, 2);
             EXPECT_EQ(r.columns[0].GetDecimals(), 4);
             EXPECT_EQ(r.columns[1].GetDecimals(), 5);
             EXPECT_FALSE(r.columns[1].IsInUse());
             EXPECT_EQ(r.columns[1].GetTitle(), "two");
         }},
        {"1619 without 1625: the instantaneous names come from the string table",
         TBytes().Values(1621, {3}).Values(1616, {0, 6, 46}).Fixed21(1619, {"T", "AC", "x"}),
         [](const Tchohyo& r) {
             ASSERT_EQ(r.columnCount, 3);
             EXPECT_EQ(r.columns[1].GetTitle(), "AC");
             EXPECT_EQ(r.columns[0].GetInstName(), "");
             // Item numbers are one above the channel index: item 6 takes the name of channel 5
             // and item 46 that of channel 45. Item 0, the time, has no channel, so its name stays
             // empty.
             EXPECT_EQ(r.columns[1].GetInstName(), GetInstantaneousChannelName(names, 5));
             EXPECT_FALSE(r.columns[1].GetInstName().empty());
             EXPECT_EQ(r.columns[2].GetInstName(), GetInstantaneousChannelName(names, 45));
         }},
        {"1623 gives the instantaneous names itself",
         TBytes().Values(1621, {1}).Values(1616, {6}).Fixed21(1623, {std::string(25, 'i')}),
         [](const Tchohyo& r) { EXPECT_EQ(r.columns[0].GetInstName(), std::string(20, 'i')); }},
        {"digits 9 and -1 read as 0", TBytes().Values(1617, {9, -1}),
         [](const Tchohyo& r) {
             // Digits from 0 to 8 are kept, as the 8 in the round trip shows; 9 and -1 lie just
             // outside.
             EXPECT_EQ(r.columns[0].GetDecimals(), 0);
             EXPECT_EQ(r.columns[1].GetDecimals(), 0);
         }},
        {"nothing after 1620 is read",
         TBytes().Values(1620, {1, 1}).Values(1621, {5}).Values(1617, {3, 3}),
         [](const Tchohyo& r) {
             // Record 1620 ends the reading, so the later count of 5 and the decimals of 3 have no
             // effect and the starting values remain.
             EXPECT_EQ(r.columnCount, 2);
             EXPECT_EQ(r.columns[0].GetDecimals(), 1);
         }},
        {"a count beyond the section is held to what it could hold",
         TBytes().Values(1621, {100000000}).Values(1616, {1, 2, 3}),
         [](const Tchohyo& r) {
             // Four columns could have their values in the 16 bytes left.
             EXPECT_EQ(r.columnCount, 4);
             // The 16 bytes are a header of four and three values of four; at four bytes per
             // column that allows four columns. The fourth gets no item number from this record.
             EXPECT_EQ(r.columns[2].GetItemNo(), 3);
         }},
        {"a short per-column record reaches the columns it holds",
         TBytes().Values(1616, {9}).Rec(999, TBytes().L(1)),
         [](const Tchohyo& r) {
             // The payload holds one value, so the second column keeps its item 2. The unknown
             // record 999 after it does not spoil the read.
             EXPECT_EQ(r.columns[0].GetItemNo(), 9);
             EXPECT_EQ(r.columns[1].GetItemNo(), 2);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        Tchohyo report;
        // Both columns start with known items and decimals, so that a check can tell a value that
        // was read from one left alone.
        report.columns = {Column(1, 1, 0, "one"), Column(2, 1, 0, "two")};
        report.columnCount = 2;
        ASSERT_TRUE(ReadInto(report, TBytes().Rec(1536, c.body).b, 1536));
        c.check(report);
    }
}

TEST_F(ReportSettingsTest, DamagedSectionsChangeNothing) {
    Tchohyo report;
    report.columns = {Column(0, 0, 0, "Time"), Column(6, 3, 5, "AC")};
    report.columnCount = 2;
    const std::string good = Written(report, 1536);
    // Each body opens with a valid count of 2, so the damage is met only after reading has begun.
    // The faults are a record length of -4, one of 400 with four bytes present, a text length of
    // -1, and a text of 50 bytes with five present.
    const TBytes cases[] = {
        TBytes().Values(1621, {2}).S(1616).S(-4).L(1),
        TBytes().Values(1621, {2}).S(1616).S(400).L(1),
        TBytes().Values(1621, {2}).Rec(1624, TBytes().L(-1)),
        TBytes().Values(1621, {2}).Rec(1624, TBytes().L(50).Raw("short")),
    };
    for (const TBytes& body : cases) {
        Tchohyo back;
        back.columns = {Column(4, 1, 1, "mine")};
        back.columnCount = 1;
        EXPECT_FALSE(ReadInto(back, TBytes().Rec(1536, body).b, 1536));
        ASSERT_EQ(back.columnCount, 1);
        EXPECT_EQ(back.columns[0].GetTitle(), "mine");
    }
    // Every truncation ends: the table is read whole, in part or not at all.
    for (std::size_t n = 0; n < good.size(); ++n) {
        Tchohyo back;
        back.columns = {Column(4, 1, 1, "mine")};
        back.columnCount = 1;
        // A cut section may still be accepted, so only a refused one must keep the old title.
        // Count and table size have to agree in both outcomes.
        if (!ReadInto(back, good.substr(0, n), 1536)) {
            EXPECT_EQ(back.columns[0].GetTitle(), "mine") << n;
        }
        EXPECT_EQ(back.columnCount, static_cast<int>(back.columns.size()));
    }
    // A missing tag changes nothing.
    Tchohyo back;
    back.columns = {Column(4, 1, 1, "mine")};
    EXPECT_FALSE(ReadInto(back, good, 1537));
    EXPECT_EQ(back.columns[0].GetTitle(), "mine");
}

TEST_F(ReportSettingsTest, SettingsFiles) {
    Tchohyo report;
    report.columns = {Column(0, 0, 0, "Time"), Column(6, 3, 5, "AC")};
    report.columnCount = 2;
    const std::string target = Path("power.wcs");
    ASSERT_TRUE(report.SaveSettingsFile(target, 1536));
    std::string bytes;
    ASSERT_TRUE(Platform::Files::ReadWholeFile(target, bytes));
    // The file holds just the section, with no header around it. This call also creates w.bin,
    // which is part of the entry count at the end.
    EXPECT_EQ(bytes, Written(report, 1536));
    Tchohyo back;
    ASSERT_TRUE(back.LoadSettingsFile(target, 1536));
    EXPECT_EQ(back.columns[1].GetTitle(), "AC");
    // The economy tag is not in a power file; a missing file reads nothing.
    EXPECT_FALSE(back.LoadSettingsFile(target, 1537));
    EXPECT_FALSE(back.LoadSettingsFile(Path("none.wcs"), 1536));
    EXPECT_EQ(back.columnCount, 2);
    // A save that cannot be written keeps the previous file whole.
    report.columns.assign(9000, Column(1, 0, 0, "c"));
    // The four value records alone need 4 * 9000 * 4 = 144000 bytes, far beyond what the section's
    // 16-bit length can state.
    EXPECT_FALSE(report.SaveSettingsFile(target, 1536));
    std::string after;
    ASSERT_TRUE(Platform::Files::ReadWholeFile(target, after));
    EXPECT_EQ(after, bytes);
    // The save does not create a missing directory; it fails.
    EXPECT_FALSE(report.SaveSettingsFile(Path("missing/power.wcs"), 1536));
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_)) {
        ++entries;
    }
    // A temporary file left behind by one of the failed saves would raise this count.
    EXPECT_EQ(entries, 2); // power.wcs and the scratch file of Written
}

TEST_F(ReportSettingsTest, ARecordPastItsLengthIsRefusedOnWrite) {
    Tchohyo report;
    report.columns.assign(9000, Column(1, 0, 0, "c"));
    report.columnCount = 9000;
    // Starts as true, so the check passes only if the writer itself reports the failure.
    bool ok = true;
    Written(report, 1536, &ok);
    EXPECT_FALSE(ok);
}

} // namespace

} // namespace reports_reportsettings_test_file
