// The integrated report's document section: the nested blocks as written,
// a report over 65535 bytes through save and reload, an unchanged section
// kept byte for byte, the last of two hand-backs, and damaged payloads.

#include "app/integratedreport.h"

#include "app/tests/appfixture.h"

namespace app_integratedreport_test_file {

namespace {

using namespace AppTest;
using namespace RecordBytes;

TEST(IntegratedReportSection, BlocksAsWrittenAndReadBack) {
    // The text block is tag 2, a length of 5 (the 2-byte count plus the 3 bytes of "R&D"), the
    // count and the text. The end block is tag 1 with length 0.
    EXPECT_EQ(App::WriteIntegratedReportSection("R&D"),
              Le32(2) + Le32(5) + Le16(3) + "R&D" + Le32(1) + Le32(0));
    // The count holds the low 16 bits; the block length sizes the report.
    const std::string large(70000, 'r');
    const std::string payload = App::WriteIntegratedReportSection(large);
    // Offset 8 lies just past the block's 32-bit tag and length. The count wraps to 70000 - 65536
    // = 4464, so a reader that trusted it would return 4464 bytes of the 70000.
    EXPECT_EQ(payload.substr(8, 2), Le16(70000 % 65536));
    EXPECT_EQ(App::ReadIntegratedReportSection(payload), large);

    struct TCase {
        const char* name;
        std::string payload;
        // nullopt means that no report was found, which differs from a report of no characters.
        std::optional<std::string> report;
    };
    // A block counts only if its declared length fits the bytes that follow and has room for the
    // 2-byte count. "length past the end" declares 40 with 5 left, and "block without its count"
    // has a single byte. A missing end block does no harm: the text is already complete.
    const std::vector<TCase> cases = {
        {"empty", "", std::nullopt},
        {"end only", Le32(1) + Le32(0), std::nullopt},
        {"unknown block skipped", Le32(9) + Le32(2) + "zz" + App::WriteIntegratedReportSection("a"),
         "a"},
        {"no end block", Le32(2) + Le32(4) + Le16(2) + "ab", "ab"},
        {"report after end ignored",
         Le32(1) + Le32(0) + App::WriteIntegratedReportSection("late"), std::nullopt},
        {"length past the end", Le32(2) + Le32(40) + Le16(3) + "abc", std::nullopt},
        {"negative length", Le32(2) + Le32(-4) + Le16(3) + "abc", std::nullopt},
        {"block without its count", Le32(2) + Le32(1) + "a" + Le32(1) + Le32(0), std::nullopt},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(App::ReadIntegratedReportSection(c.payload), c.report) << c.name;
    }
}

class IntegratedReportOfCore : public TAppFixture {};

TEST_F(IntegratedReportOfCore, AReportSurvivesSaveAndReloadAndNewDropsIt) {
    App::TApplicationCore core;
    core.FinishInitialising();
    core.FileNew();
    EXPECT_FALSE(core.IntegratedReport());
    core.SetIntegratedReport("first");
    std::string large(70000, '\0');
    for (std::size_t i = 0; i < large.size(); ++i) {
        // Steps of 7 run through all 256 byte values, zero and line breaks included, so a path
        // that treats the report as text would alter it.
        large[i] = static_cast<char>(i * 7);
    }
    core.SetIntegratedReport(large);
    EXPECT_EQ(core.IntegratedReport(), large);
    const std::string path = Work("report.vsm");
    ASSERT_TRUE(core.WriteDocument(path));

    App::TApplicationCore again;
    again.FinishInitialising();
    ASSERT_TRUE(again.OpenDocumentFile(path));
    EXPECT_EQ(again.IntegratedReport(), large);
    // Saved again unchanged, the section is the same.
    const std::string section = Section(23, App::WriteIntegratedReportSection(large));
    // The expected section is built from the report itself, so finding it in both files shows that
    // loading and saving again changed none of its bytes.
    EXPECT_NE(Bytes(path).find(section), std::string::npos);
    const std::string resaved = Work("resaved.vsm");
    ASSERT_TRUE(again.WriteDocument(resaved));
    EXPECT_NE(Bytes(resaved).find(section), std::string::npos);

    // New has to drop the report that was loaded, or the next project would be saved with it.
    again.FileNew();
    EXPECT_FALSE(again.IntegratedReport());
}

TEST_F(IntegratedReportOfCore, AnUnreadableSectionIsKeptAsItWas) {
    App::TApplicationCore core;
    core.FinishInitialising();
    core.FileNew();
    // Three bytes are too few even for a block's 4-byte tag. They go straight into the carried
    // sections because SetIntegratedReport takes a report, not raw section bytes.
    core.GetCarry().Sections.push_back(TCarriedSection{23, {'r', 'e', 'p'}});
    const std::string path = Work("odd.vsm");
    ASSERT_TRUE(core.WriteDocument(path));
    App::TApplicationCore again;
    again.FinishInitialising();
    ASSERT_TRUE(again.OpenDocumentFile(path));
    EXPECT_FALSE(again.IntegratedReport());
    const std::string saved = Work("odd-saved.vsm");
    ASSERT_TRUE(again.WriteDocument(saved));
    // The core offers no report here, yet the section must still be written with its three bytes.
    EXPECT_NE(Bytes(saved).find(Section(23, "rep")), std::string::npos);
}

} // namespace

} // namespace app_integratedreport_test_file
