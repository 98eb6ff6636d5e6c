/*
 * Exercises undoable edits of a draft picture list: adding, deleting and setting through
 * TCadManager, and the same operations passed on by Tkage. The fixture gives the model a history
 * that the tests also step directly, and records the calls of the list's OnChange handler. After
 * an edit, an undo or a redo, the tests compare names, undo texts and notifications. They also
 * compare element addresses, because undo and redo have to bring back the same objects and not
 * equal copies. One test leaves the model on its own history, where edits take effect without
 * leaving a step.
 */
#include "document/cadmanager.h"
#include "document/kage.h"

#include "core/undoprefix.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace document_cadmanagerpictures_test_file {

namespace {

using Dvk::Command::TUndoPrefix;
using Dvk::Command::UndoPrefix;

// The origin's y is twice x, so Picture("plan", 3.0) sits at (3, 6). The pixel size is passed
// beside the bytes, which is why three letters are enough as image data.
TDraftPicture Picture(const std::string& name, double x = 0.0) {
    TDraftPicture p;
    p.SetName(name);
    p.SetOrigin(x, 2.0 * x);
    p.SetImage(200, 100, {'p', 'n', 'g'});
    return p;
}

std::vector<std::string> Names(const TCadManager& model) {
    std::vector<std::string> names;
    for (const TDraftPicture* p : model.GetDraftPictures().Elements()) {
        names.push_back(p->GetName());
    }
    return names;
}

class CadManagerPicturesTest : public ::testing::Test {
public:
    // The handler notes raw pointers, so an entry may be followed only while its picture still
    // exists. Comparing addresses is enough for these tests.
    CadManagerPicturesTest() : history(new Dvk::Command::TComManager()) {
        model.SetComManager(history);
        model.GetDraftPictures().OnChange = [this](TDraftPicture* p) { changed.push_back(p); };
    }
    // Leaves three additions in the history, one per picture, so a later edit is the fourth step.
    void AddThree() {
        for (const char* name : {"a", "b", "c"}) {
            model.AddDraftPicture(Picture(name));
        }
    }

    TCadManager::THistoryPtr history;
    TCadManager model;
    std::vector<TDraftPicture*> changed;
};

TEST_F(CadManagerPicturesTest, AddTakesACopyAndUndoRedoHandItBack) {
    const TDraftPicture source = Picture("plan", 3.0);
    model.AddDraftPicture(source);
    ASSERT_EQ(model.GetDraftPictures().Count(), 1);
    TDraftPicture* added = model.GetDraftPictures()[0];
    EXPECT_NE(added, &source);
    EXPECT_EQ(added->GetName(), "plan");
    EXPECT_EQ(added->GetOrigin().x, 3.0);
    EXPECT_EQ(added->GetPixelWidth(), 200);
    EXPECT_EQ(history->GetUndoNames(),
              std::vector<std::string>{UndoPrefix(TUndoPrefix::Add) + "plan"});

    history->Undo();
    EXPECT_EQ(model.GetDraftPictures().Count(), 0);
    history->Redo();
    ASSERT_EQ(model.GetDraftPictures().Count(), 1);
    EXPECT_EQ(model.GetDraftPictures()[0], added); // the same object, not a new copy
    // OnChange reports changed content. Adding, undoing the addition and redoing it alter the list
    // itself and do not call it.
    EXPECT_TRUE(changed.empty());
}

TEST_F(CadManagerPicturesTest, UndoOfAnAdditionRemovesThatPicture) {
    model.AddDraftPicture(Picture("traced"));
    // appended outside the history, as a reader fills a list
    auto* loaded = new TDraftPicture(Picture("loaded"));
    model.GetDraftPictures().PushBack(loaded);
    // The list is now traced, loaded. The undo has to find its own picture; taking away the last
    // element would remove the wrong one.
    history->Undo();
    ASSERT_EQ(model.GetDraftPictures().Count(), 1);
    EXPECT_EQ(model.GetDraftPictures()[0], loaded);
}

TEST_F(CadManagerPicturesTest, DeleteAndUndoKeepTheOrder) {
    AddThree();
    // This pointer stays usable after the deletion because the undo step keeps the removed picture
    // instead of freeing it.
    TDraftPicture* first = model.GetDraftPictures()[0];
    model.DeleteDraftPicture(0);
    EXPECT_EQ(Names(model), (std::vector<std::string>{"b", "c"}));
    // the deletion is named after the picture as it is when the list is shown
    first->SetName("renamed");
    // Undo names are listed newest first: index 0 is the deletion, with the three additions behind
    // it.
    EXPECT_EQ(history->GetUndoNames()[0], UndoPrefix(TUndoPrefix::Del) + "renamed");
    history->Undo();
    EXPECT_EQ(model.GetDraftPictures()[0], first);
    EXPECT_EQ(Names(model), (std::vector<std::string>{"renamed", "b", "c"}));
    EXPECT_TRUE(changed.empty());
}

TEST_F(CadManagerPicturesTest, SetReplacesTheContentAndUndoRestoresIt) {
    AddThree();
    TDraftPicture* element = model.GetDraftPictures()[1];
    TDraftPicture edited = *element;
    edited.SetName("moved");
    edited.SetOrigin(40.0, -7.5);
    edited.SetScale(0.25);
    edited.SetTransparency(0.3);
    edited.SetDrawOrder(TDraftPicture::kForeground);

    model.SetDraftPicture(1, edited);
    EXPECT_EQ(model.GetDraftPictures()[1], element); // assigned, not replaced
    EXPECT_EQ(element->GetName(), "moved");
    EXPECT_EQ(element->GetOrigin().x, 40.0);
    EXPECT_EQ(element->GetScale(), 0.25);
    EXPECT_EQ(element->GetDrawOrder(), TDraftPicture::kForeground);
    // The step carries the name from before the edit, so it reads "b" although the picture is
    // already called "moved".
    EXPECT_EQ(history->GetUndoNames()[0], UndoPrefix(TUndoPrefix::Set) + "b");
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0], element);

    // the caller's picture may change or go away without touching the step
    edited.SetName("later");
    history->Undo();
    EXPECT_EQ(element->GetName(), "b");
    EXPECT_EQ(element->GetOrigin().x, 0.0);
    EXPECT_EQ(element->GetOrigin().y, 0.0);
    // 0.1 is the scale of a new picture, which Picture() leaves alone. The undo brings back the
    // whole earlier content, including fields the test never set itself.
    EXPECT_EQ(element->GetScale(), 0.1);
    EXPECT_EQ(element->GetOpacity(), 1.0);
    EXPECT_EQ(element->GetDrawOrder(), TDraftPicture::kBackground);
    EXPECT_EQ(element->GetPixelWidth(), 200);
    history->Redo();
    EXPECT_EQ(element->GetName(), "moved");
    EXPECT_DOUBLE_EQ(element->GetTransparency(), 0.3);
    // One notification each for the edit, its undo and its redo.
    EXPECT_EQ(changed.size(), 3u);
    EXPECT_EQ(Names(model), (std::vector<std::string>{"a", "moved", "c"}));
}

TEST_F(CadManagerPicturesTest, IndexesOutsideTheListChangeNothing) {
    AddThree();
    const size_t steps = history->GetUndoCount();
    // With three pictures the valid indexes are 0 to 2, so these are the nearest invalid ones on
    // either side.
    for (int index : {-1, 3}) {
        EXPECT_THROW(model.DeleteDraftPicture(index), std::out_of_range) << index;
        EXPECT_THROW(model.SetDraftPicture(index, Picture("x")), std::out_of_range) << index;
    }
    // The index has to be checked before a step is recorded, otherwise a failed call would leave
    // an undo entry with nothing behind it.
    EXPECT_EQ(history->GetUndoCount(), steps);
    EXPECT_EQ(Names(model), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(changed.empty());
}

TEST_F(CadManagerPicturesTest, CopyHasItsOwnPictures) {
    AddThree();
    TCadManager copy(model);
    ASSERT_EQ(copy.GetDraftPictures().Count(), 3);
    EXPECT_EQ(Names(copy), Names(model));
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(copy.GetDraftPictures()[i], model.GetDraftPictures()[i]);
    }
    // The copy starts with an empty history, while the model it was taken from has three steps.
    EXPECT_EQ(copy.GetComManager()->GetUndoCount(), 0u);
    copy.DeleteDraftPicture(0);
    // After the deletion, index 0 of the copy is "b", so this edit replaces "b" by "preview".
    copy.SetDraftPicture(0, Picture("preview"));
    EXPECT_EQ(Names(model), (std::vector<std::string>{"a", "b", "c"}));
    // Setting a picture notifies, as the earlier test shows. An empty record therefore means the
    // copy does not report to the handler of its source.
    EXPECT_TRUE(changed.empty());
}

TEST(CadManagerPictures, AHistoryThatKeepsNothing) {
    TCadManager model; // its own history keeps nothing
    model.AddDraftPicture(Picture("kept"));
    model.AddDraftPicture(Picture("gone"));
    ASSERT_EQ(model.GetDraftPictures().Count(), 2); // added pictures stay
    model.DeleteDraftPicture(1);                    // freed at once
    EXPECT_EQ(Names(model), std::vector<std::string>{"kept"});
    model.SetDraftPicture(0, Picture("set"));
    // The edit is applied even though no step for it is kept.
    EXPECT_EQ(Names(model), std::vector<std::string>{"set"});
    EXPECT_EQ(model.GetComManager()->GetUndoCount(), 0u);
}

} // namespace

TEST(KagePictures, ProjectDocumentForwardsToItsModel) {
    Tkage kage;
    // A new picture with no name and no image is enough, since only the length of the list is
    // compared.
    TDraftPicture picture;
    kage.AddDraftPicture(picture);
    ASSERT_EQ(kage.GetDraftPictureList().size(), 1u);
    kage.Undo(1);
    EXPECT_TRUE(kage.GetDraftPictureList().empty());
    kage.Redo(1);
    ASSERT_EQ(kage.GetDraftPictureList().size(), 1u);
    kage.DeleteDraftPicture(0);
    EXPECT_TRUE(kage.GetDraftPictureList().empty());
}

}  // namespace document_cadmanagerpictures_test_file
