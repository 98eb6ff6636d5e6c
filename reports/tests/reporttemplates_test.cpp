// Every fixed template of the table is a file of data/Template that the
// report library reads, with one page in the orientation of its form and
// bound objects only of the program's kinds.

#include "reports/reporttemplates.h"

#include "platform/files.h"
#include "reportlib/engine/reportfile.h"
#include "reportlib/referencestatus.h"

#include <gtest/gtest.h>

#include <string>

namespace reports_reporttemplates_test_file {

namespace {

TEST(ReportTemplates, EveryTemplateOfTheTableReadsBackInItsOrientation) {
    // Counts the templates really read, so that the test cannot pass on empty names alone.
    int files = 0;
    for (int kind = 0; kind <= 10; ++kind) {
        for (const bool landscape : {false, true}) {
            const std::string name = Report::Custom::TemplateFileName(kind, landscape);
            // Kinds 1, 3 to 6 and 9 have a template. The others must give an empty text and not a
            // null pointer, because a std::string is built from it.
            if (kind != 1 && kind != 9 && (kind < 3 || kind > 6)) {
                EXPECT_TRUE(name.empty()) << kind;
                continue;
            }
            ASSERT_FALSE(name.empty()) << kind;
            std::string bytes;
            const std::string path =
                Platform::Files::NativePath(std::string(VSM_SHARED_DATA_DIR) + "/" + name);
            ASSERT_TRUE(Platform::Files::ReadWholeFile(path, bytes)) << path;
            ++files;
            Report::Engine::TReport report;
            const auto read = Report::Engine::ReadReport(bytes, report);
            ASSERT_TRUE(read.Ok()) << path << ": " << read.Message;
            ASSERT_EQ(report.Pages.size(), 1u) << path;
            // Kind 9 has a single form, which stays upright even when landscape is asked for.
            const bool onePaper = kind == 9;
            EXPECT_EQ(report.Pages[0].Orientation == Report::Engine::TPageOrientation::Landscape,
                      landscape && !onePaper)
                << path;
            int bound = 0;
            for (const auto& object : report.Pages[0].Objects) {
                // Free objects carry no reference to program data, so their tags are not put
                // through the parser.
                if (Report::Custom::IsFreeObjectTag(object.TagStr)) {
                    continue;
                }
                Report::Custom::ReferenceStatus reference;
                ASSERT_TRUE(reference.Parse(object.TagStr)) << object.TagStr;
                EXPECT_GE(reference.Kind, 0);
                EXPECT_LE(reference.Kind, 11);
                ++bound;
            }
            // Without this, a page holding nothing but free objects would pass, since the checks
            // in the loop would not run.
            EXPECT_GT(bound, 0) << path;
        }
    }
    // Six kinds in two orientations give the 12 reads.
    EXPECT_EQ(files, 12); // kind 9 twice, one file
    // Compares the characters, not the pointers.
    EXPECT_STREQ(Report::Custom::TemplateFileName(9, true),
                 Report::Custom::TemplateFileName(9, false));
}

} // namespace

} // namespace reports_reporttemplates_test_file
