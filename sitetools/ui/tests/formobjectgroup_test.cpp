/*
 * Checks the dialog for editing object groups and the two small dialogs for adding objects and
 * selecting a group. The group dialog works on its own list of groups and writes it to the
 * document when OK is pressed, as one undo step, so the tests compare the document before and
 * after OK. Questions that would open a further window are answered through the AskName and
 * AskObjects hooks, by queued modal answers or by the recording sink.
 */
#include "sitetools/ui/formobjectgroup.h"

#include "core/tests/recordingsink.h"
#include "core/ui/tests/modalanswers.h"
#include "core/ui/tests/uigrab.h"
#include "document/kage.h"
#include "model/tree.h"
#include "sitetools/ui/formaddobjectgroup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace sitetools_ui_formobjectgroup_test_file {

namespace {

// A document of named trees and groups of member indices.
struct TTreeDocument {
    // Names the trees Tree0, Tree1 and so on, in the order of their indices. The groups hold
    // pointers to the document's own objects, so the objects have to be added before the groups
    // are built.
    TTreeDocument(int n, const std::vector<std::pair<std::string, std::vector<int>>>& groups) {
        TTree tree;
        tree.SetDefaultShape();
        for (int i = 0; i < n; ++i) {
            tree.Name = "Tree" + std::to_string(i);
            // The same local tree is added again and again under a new name; the document keeps
            // objects of its own, as the differing names in the tests show.
            doc.AddObject(&tree);
        }
        TGroups list;
        for (const auto& [name, members] : groups) {
            TGroup group;
            group.Name = name;
            for (int m : members) {
                group.Objects.push_back(Object(m));
            }
            list.push_back(group);
        }
        if (!list.empty()) {
            doc.GetCadManager().SetGroups(list);
        }
        // Taken after the setup, so that the tests count only the steps made by the dialog.
        steps = doc.GetUndoCount();
    }
    Tbuttai* Object(int i) { return doc.GetObject(static_cast<unsigned>(i)); }
    const TGroups& Groups() const { return doc.GetCadManager().GetGroups(); }
    Tkage doc;
    std::size_t steps = 0;
};

std::vector<std::string> ListTexts(const QListWidget* list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list->count(); ++i) {
        texts.push_back(list->item(i)->text().toStdString());
    }
    return texts;
}

TEST(FormObjectGroup, OkWithoutChangeGivesTwoAndNoStep) {
    TTreeDocument d(2, {{"A", {0}}});
    TFormObjectGroup form(nullptr, 0, &d.doc);
    form.show();
    EXPECT_EQ(form.ComboBoxGroup->currentText().toStdString(), "A");
    EXPECT_EQ(ListTexts(form.CheckListBox), std::vector<std::string>{"Tree0"});
    form.ButtonOk->click();
    // OK without a change gives the same 2 as Cancel, so a caller sees that nothing was written.
    EXPECT_EQ(form.result(), 2);
    EXPECT_EQ(d.doc.GetUndoCount(), d.steps);
}

TEST(FormObjectGroup, NewGroupProposesTheFreeNumberAndRenamingToItsOwnNameIsAccepted) {
    TTreeDocument d(1, {{"グループ1", {0}}, {"グループ3", {}}});
    TFormObjectGroup form(nullptr, 0, &d.doc);
    std::string proposed;
    // Stands in for the name box: it records the proposed name and accepts it unchanged.
    form.AskName = [&](const TGroups&, std::string& name) {
        proposed = name;
        return true;
    };
    form.show();
    form.ButtonNewGroup->click();
    // Numbers 1 and 3 are taken, so the gap at 2 is filled before 4 is used; the new group still
    // goes to the end of the list, at index 2.
    EXPECT_EQ(proposed, "グループ2");
    EXPECT_EQ(form.ComboBoxGroup->currentIndex(), 2);
    EXPECT_EQ(form.CheckListBox->count(), 0);
    EXPECT_FALSE(form.CheckBoxAllSelect->isEnabled());

    // The real name box: its own name passes.
    TFormObjectGroup real(nullptr, 0, &d.doc);
    real.show();
    TRecordingSink messages;
    TestDriver::TModalAnswers answers({[](QWidget* modal) {
        ASSERT_EQ(modal->objectName(), QStringLiteral("FormGroupName"));
        modal->findChild<QPushButton*>(QStringLiteral("ButtonOk"))->click();
    }});
    real.ButtonRenameGroup->click();
    EXPECT_TRUE(answers.Done());
    // A name already in use by the group being renamed must not count as a duplicate.
    EXPECT_TRUE(messages.Shown().empty());
    EXPECT_EQ(real.ComboBoxGroup->currentText().toStdString(), "グループ1");
}

TEST(FormObjectGroup, ReleasingGroupsMovesTheSelectionAndDisablesButtons) {
    TTreeDocument d(2, {{"A", {0}}, {"B", {1}}});
    TRecordingSink messages; // answers Yes
    // One answer for each of the two releases below.
    messages.Answer(Message::mrYes);
    messages.Answer(Message::mrYes);
    TFormObjectGroup form(nullptr, 0, &d.doc);
    form.show();
    form.ButtonRelease->click();
    EXPECT_EQ(messages.Shown()[0].text, "Aを解除してよろしいですか？");
    EXPECT_EQ(form.ComboBoxGroup->currentText().toStdString(), "B");
    EXPECT_EQ(ListTexts(form.CheckListBox), std::vector<std::string>{"Tree1"});
    form.ButtonRelease->click();
    // With the last group gone nothing is selected, and the buttons that need a group are locked.
    EXPECT_EQ(form.ComboBoxGroup->currentIndex(), -1);
    for (QPushButton* b : {form.ButtonRenameGroup, form.ButtonRelease, form.ButtonAddObject,
                           form.ButtonReleaseAll}) {
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    }
    EXPECT_TRUE(d.Groups().size() == 2u); // nothing before OK
    form.ButtonOk->click();
    EXPECT_EQ(form.result(), 1);
    EXPECT_TRUE(d.Groups().empty());
    // Both releases together make a single undo step, because the list is written once, at OK.
    EXPECT_EQ(d.doc.GetUndoCount(), d.steps + 1);
}

TEST(FormObjectGroup, AddOffersOnlyUngroupedObjectsAndAnEmptiedGroupIsAskedFor) {
    TTreeDocument d(4, {{"A", {1}}, {"B", {}}});
    TFormObjectGroup form(nullptr, 1, &d.doc);
    std::vector<Tbuttai*> offered;
    form.AskObjects = [&](const std::vector<Tbuttai*>& candidates, const std::string& name) {
        EXPECT_EQ(name, "B");
        offered = candidates;
        // Returned in reverse, to show that the group takes the objects in the order given and not
        // in that of the document.
        return std::vector<Tbuttai*>{candidates[2], candidates[0]};
    };
    form.show();
    form.ButtonAddObject->click();
    // Object 1 belongs to A, so it is not offered, although the group being filled is B.
    EXPECT_EQ(offered, (std::vector<Tbuttai*>{d.Object(0), d.Object(2), d.Object(3)}));
    EXPECT_EQ(ListTexts(form.CheckListBox), (std::vector<std::string>{"Tree3", "Tree0"}));

    // Empty A: check its only member and take it out.
    TRecordingSink messages;
    form.ComboBoxGroup->setCurrentIndex(0);
    EXPECT_FALSE(form.ButtonReleaseObject->isEnabled());
    // A has one member, so ticking all of them ticks just that one, which unlocks the release
    // button.
    form.CheckBoxAllSelect->click();
    EXPECT_TRUE(form.ButtonReleaseObject->isEnabled());
    messages.Answer(Message::mrYes);
    form.ButtonReleaseObject->click();
    EXPECT_EQ(form.CheckListBox->count(), 0);

    // The empty-group question: Cancel keeps the window, OK drops A in one step.
    form.show();
    messages.Answer(Message::mrCancel);
    form.ButtonOk->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(messages.Shown().back().text,
              "以下のグループには物体が追加されていません。以下のグループを削除します。\n\nA");
    // After Cancel the emptied group is still in the editor, so the user could fill it again.
    EXPECT_EQ(form.Editor().GetCount(), 2);
    messages.Answer(Message::mrOk);
    form.ButtonOk->click();
    EXPECT_EQ(form.result(), 1);
    ASSERT_EQ(d.Groups().size(), 1u);
    EXPECT_EQ(d.Groups()[0].Name, "B");
    EXPECT_EQ(d.Groups()[0].Objects, (std::vector<Tbuttai*>{d.Object(3), d.Object(0)}));
    // Adding to B, emptying A and dropping it reach the document as one step.
    EXPECT_EQ(d.doc.GetUndoCount(), d.steps + 1);
    UiGrab::Save(form.grab(), QStringLiteral("formobjectgroup.png"));
}

TEST(FormObjectGroup, NoSelectionAtIndexMinusOneAndNothingToAdd) {
    TTreeDocument d(1, {{"A", {0}}});
    TFormObjectGroup form(nullptr, -1, &d.doc);
    form.show();
    EXPECT_EQ(form.ComboBoxGroup->currentIndex(), -1);
    EXPECT_EQ(form.CheckListBox->count(), 0);
    EXPECT_FALSE(form.ButtonAddObject->isEnabled());
    // Releasing all groups needs no selection, only that there is a group.
    EXPECT_TRUE(form.ButtonReleaseAll->isEnabled());
    form.ComboBoxGroup->setCurrentIndex(0);
    TRecordingSink messages;
    // The only object is already in A, so there is nothing to offer and the message comes in place
    // of the add dialog.
    form.ButtonAddObject->click();
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, "追加できる物体がありません。");
    form.ButtonCancel->click();
    EXPECT_EQ(form.result(), 2);
}

TEST(FormAddObjectGroup, OkOnlyWhileOneIsTickedAndWritesThemInOrder) {
    TTreeDocument d(3, {});
    std::vector<Tbuttai*> chosen;
    // The dialog keeps hold of the caller's vector and fills it at OK; the vector has to outlive
    // the form.
    TFormAddObjectGroup form(nullptr, chosen, {d.Object(0), d.Object(1), d.Object(2)}, "G");
    form.show();
    EXPECT_EQ(form.LabelSelectObject->text().toStdString(), "Gへ追加する物体を選択してください。");
    EXPECT_FALSE(form.ButtonOk->isEnabled());
    // Ticked from the bottom up, yet the result below follows the order of the list: object 0,
    // then object 2.
    form.CheckListBox->item(2)->setCheckState(Qt::Checked);
    form.CheckListBox->item(0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(form.ButtonOk->isEnabled());
    form.ButtonOk->click();
    EXPECT_EQ(chosen, (std::vector<Tbuttai*>{d.Object(0), d.Object(2)}));
    EXPECT_EQ(form.result(), 1);

    std::vector<Tbuttai*> none;
    TFormAddObjectGroup all(nullptr, none, {d.Object(0), d.Object(1)}, "G");
    all.show();
    all.CheckBoxAllSelect->click();
    EXPECT_TRUE(all.ButtonOk->isEnabled());
    // A second click takes all ticks away again, and OK is locked as at the start.
    all.CheckBoxAllSelect->click();
    EXPECT_FALSE(all.ButtonOk->isEnabled());
    all.ButtonCancel->click();
    // Cancel leaves the caller's vector as it was.
    EXPECT_TRUE(none.empty());
}

TEST(FormSelectGroup, ListsTheNamesAndSelectsTheFirst) {
    TFormSelectGroup form(nullptr, {"A", "B"});
    form.show();
    EXPECT_EQ(form.ComboBoxGroupName->count(), 2);
    EXPECT_EQ(form.ComboBoxGroupName->currentIndex(), 0);
    form.ComboBoxGroupName->setCurrentIndex(1);
    form.ButtonOk->click();
    EXPECT_EQ(form.result(), 1);
    TFormSelectGroup empty(nullptr, {});
    empty.show();
    // Without names there is nothing to select, so the index is -1 and not 0.
    EXPECT_EQ(empty.ComboBoxGroupName->currentIndex(), -1);
}

} // namespace

} // namespace sitetools_ui_formobjectgroup_test_file
