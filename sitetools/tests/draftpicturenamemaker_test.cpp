/*
 * Builds lists of named pictures and checks the names proposed for a new one from a file, the
 * clipboard or the map. A proposal depends just on the names already present: the lowest free
 * number is taken, and asking does not use it up.
 */
#include "roofplan/draftpicture.h"
#include "sitetools/draftpicturenamemaker.h"

#include <gtest/gtest.h>

namespace sitetools_draftpicturenamemaker_test_file {

// Owns the pictures, because the name maker takes pointers. The temporaries in the tests live
// until the end of their full expression, so the pointers stay valid during the call.
struct TCollection {
    std::vector<TDraftPicture> pictures;
    explicit TCollection(std::initializer_list<const char*> names) {
        for (const char* n : names) {
            pictures.emplace_back();
            pictures.back().SetName(n);
        }
    }
    std::vector<const TDraftPicture*> Pointers() const {
        std::vector<const TDraftPicture*> out;
        for (const TDraftPicture& p : pictures) {
            out.push_back(&p);
        }
        return out;
    }
};

TEST(DraftPictureNames, FilesClipboardAndMap) {
    EXPECT_EQ(TDraftPictureNameMaker::FileName(TCollection{}.Pointers(), "/x/site.png"), "site.png");
    // The plain name counts as the first, so numbering of files starts at 002. Clipboard and map
    // pictures have no plain form and start at 001.
    EXPECT_EQ(TDraftPictureNameMaker::FileName(TCollection{"site.png"}.Pointers(), "/x/site.png"),
              "site.png-002");
    // Both separators end a folder, so a path with backslashes also yields "site.png".
    EXPECT_EQ(TDraftPictureNameMaker::FileName(TCollection{"site.png", "site.png-002"}.Pointers(),
                                               "C:\\plans\\site.png"),
              "site.png-003");
    // Only an exact match blocks a name.
    EXPECT_EQ(TDraftPictureNameMaker::FileName(TCollection{"Site.PNG"}.Pointers(), "site.png"),
              "site.png");
    EXPECT_EQ(TDraftPictureNameMaker::ClipboardName(TCollection{}.Pointers()), "クリップ-001");
    EXPECT_EQ(TDraftPictureNameMaker::ClipboardName(TCollection{"クリップ-001"}.Pointers()),
              "クリップ-002");
    // The gap is filled: 002 is taken but 001 is free, so the number does not continue after the
    // highest.
    EXPECT_EQ(TDraftPictureNameMaker::MapName(TCollection{"マップ-002"}.Pointers()), "マップ-001");
    // The base stays literal, the proposal is not reserved.
    const TDraftPictureNameMaker percent(TCollection{}.Pointers(), "50%", 1);
    EXPECT_EQ(percent.GetName(), "50%-001");
    EXPECT_EQ(percent.GetName(), "50%-001");
    EXPECT_TRUE(percent.IsUnique("50%"));
}

} // namespace sitetools_draftpicturenamemaker_test_file
