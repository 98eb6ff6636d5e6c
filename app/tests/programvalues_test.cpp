/*
 * Checks the version, command line and path helpers, mostly by passing literals and comparing what
 * comes back. The start-up test is the exception: it resets and refills the shared program values,
 * then compares them with what the version helpers derive from the same text. None of the tests
 * needs a fixture or files of its own.
 */
#include "app/commandline.h"
#include "app/programvalues.h"
#include "core/programstate.h"

#include <gtest/gtest.h>

namespace app_programvalues_test_file {

namespace {

using App::SplitVersionText;

TEST(ProgramValues, VersionTextSplitsIntoFourNumbersAndTheEdition) {
    struct TCase {
        const char* text;
        std::array<int32_t, 4> numbers;
        int32_t edition;
    };
    // A part that is missing or no number counts as 0 and the later ones keep their places:
    // "4.x.7" gives 4, 0, 7, 0. An overlong part keeps its first nine digits, which fit an
    // int32_t.
    const TCase cases[] = {
        {"4.4.3.22", {4, 4, 3, 22}, 19},
        {"4.4.3.21", {4, 4, 3, 21}, 0},
        {"", {0, 0, 0, 0}, 0},
        {"4.x.7", {4, 0, 7, 0}, 0},
        {"1234567890123.2.3.4", {123456789, 2, 3, 4}, 0},
        {"5.6", {5, 6, 0, 0}, 0},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(SplitVersionText(c.text), c.numbers) << c.text;
        EXPECT_EQ(App::EditionCodeFor(SplitVersionText(c.text)), c.edition) << c.text;
    }
}

TEST(ProgramValues, StartUpSetsCaptionAndEdition) {
    // Clears what an earlier test in the same process may have set.
    App::ResetProgramValues();
    App::InitProgramValues();
    const App::TProgramValues& values = App::ProgramValues();
    EXPECT_EQ(values.ProductCaption, "Vesmira " + values.VersionText);
    EXPECT_EQ(values.VersionNumbers, SplitVersionText(values.VersionText));
    EXPECT_EQ(EditionCode, App::EditionCodeFor(values.VersionNumbers));
    EXPECT_FALSE(values.DocumentFolder.empty());
}

TEST(CommandLine, DocumentsByExtensionInAnyCase) {
    EXPECT_TRUE(App::IsDocumentPath("/a/plan.vsm"));
    EXPECT_TRUE(App::IsDocumentPath("PLAN.VsM"));
    EXPECT_FALSE(App::IsDocumentPath("plan.smp"));
    EXPECT_FALSE(App::IsDocumentPath("plan.vsm#"));
    EXPECT_FALSE(App::IsDocumentPath("/a.vsm/plan"));
    EXPECT_FALSE(App::IsDocumentPath("vsm"));
}

TEST(CommandLine, BatchRequestsSplitAtTheFirstEqualsOnly) {
    // "/bat=" is matched in lower case only and needs a value; "--bat" takes the argument after
    // it. The requests keep their order.
    const std::vector<std::string> arguments = {"vesmira",         "/bat=run=1.txt",
                                                "/BAT=caps.txt",   "/bat",
                                                "/bat=",           "plan.vsm",
                                                "/bat=second.txt", "--bat",
                                                "third.txt",       "/batch=x"};
    EXPECT_EQ(App::BatchRequests(arguments),
              (std::vector<std::string>{"run=1.txt", "second.txt", "third.txt"}));
    // A closing "--bat" has no argument to take and gives no request.
    EXPECT_TRUE(App::BatchRequests({"vesmira", "--bat"}).empty());
}

TEST(Paths, ExtensionsAndFolders) {
    EXPECT_EQ(App::ReplaceExtension("/a/plan.vsm", ".vsm#"), "/a/plan.vsm#");
    // The dot in the folder name starts no extension, so the new one is appended.
    EXPECT_EQ(App::ReplaceExtension("/a.b/plan", ".idt"), "/a.b/plan.idt");
    EXPECT_EQ(App::ReplaceExtension("", ".vsm#"), ".vsm#");
    EXPECT_EQ(App::FolderOf("/a/b/plan.vsm"), "/a/b");
    EXPECT_EQ(App::JoinPath("/a/", "x.vsm"), "/a/x.vsm");
    EXPECT_EQ(App::JoinPath("/a", "x.vsm"), "/a/x.vsm");
}

} // namespace

}  // namespace app_programvalues_test_file
