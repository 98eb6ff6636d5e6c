/*
 * Exercises the two rules that judge a typed name, one for groups and one for objects. A rule is
 * normally built from the names already in use plus the caller's own name, then asked about a
 * text; it answers with a bool and reports a refusal through a message box. A TRecordingSink set
 * up before the first question catches those boxes, so the tests can count them and, for groups,
 * read their text.
 */
#include "cadview/groupnamerule.h"
#include "model/objectnamerule.h"

#include "core/tests/recordingsink.h"
#include "platform/codec.h"
#include "platform/tests/codepagescope.h"

#include <gtest/gtest.h>

namespace cadview_namerules_test_file {

namespace {

using Platform::Codec::TCodePage;

std::string Repeat(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) {
        r += s;
    }
    return r;
}

TGroup NamedGroup(const std::string& name) {
    TGroup g;
    g.Name = name;
    return g;
}

TEST(GroupNameRule, InitialNamePassesEmptyAndDuplicatesAreRefused) {
    TRecordingSink sink;
    const TGroups groups = {NamedGroup("Roofs"), NamedGroup("Trees")};
    const TGroupNameRule rule(groups, "Roofs");
    EXPECT_TRUE(rule.CheckName("Roofs")); // its own name, although listed
    EXPECT_TRUE(rule.CheckName("trees")); // case counts
    EXPECT_TRUE(rule.CheckName("Fence"));
    // The three accepted names show nothing, so the two boxes counted below come from the refusals
    // alone.
    EXPECT_TRUE(sink.Shown().empty());

    EXPECT_FALSE(rule.CheckName(""));
    EXPECT_FALSE(rule.CheckName("Trees"));
    const auto shown = sink.Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "グループ名を入力してください。");
    EXPECT_EQ(shown[1].text, "グループ名が重複しています。");
    EXPECT_EQ(shown[1].type, Message::mtError);
    EXPECT_EQ(shown[1].buttons, (Message::TMsgDlgButtons{Message::mbOK}));
}

// The group added after construction stays unknown to the rule, so "B" is free; "A" is refused,
// which proves that the list was read at all.
TEST(GroupNameRule, TheListIsCopied) {
    TRecordingSink sink;
    TGroups groups = {NamedGroup("A")};
    const TGroupNameRule rule(groups, "");
    groups.push_back(NamedGroup("B"));
    EXPECT_TRUE(rule.CheckName("B"));
    EXPECT_FALSE(rule.CheckName("A"));
}

class ObjectNameRule : public ::testing::Test {
protected:
    // Name length is counted in bytes of this code page, where 木 takes two: ten make exactly 20
    // and pass, eleven make 22 and fail. The scope must therefore be alive while a rule is asked.
    PlatformTest::TCodePageScope codePage_{TCodePage::Cp932};
};

TEST_F(ObjectNameRule, AcceptsWhatTheDialogLetsThrough) {
    TRecordingSink sink;
    const std::vector<std::string> names = {"Tree-001", "Oak"};
    const TObjectNameRule own("Oak", 1, "Tree", names);
    const TObjectNameRule fresh("", 1, "Tree", names);
    const TObjectNameRule plain;
    const struct {
        const TObjectNameRule* rule;
        std::string text;
        bool accepted;
    } cases[] = {
        {&plain, "", true},
        {&plain, Repeat("x", 40), true},
        {&own, "Oak", true},       // the caller's own name
        {&own, "Tree-001", false}, // someone else's
        {&own, "oak", true},       // case counts
        {&fresh, "Oak", false},
        {&fresh, "Tree-002", true}, // the proposal
        {&fresh, "   ", false},
        {&fresh, Repeat("a", 20), true},
        {&fresh, Repeat("a", 21), false},
        {&fresh, Repeat("木", 10), true},
        {&fresh, Repeat("木", 11), false}, // 22 bytes
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.rule->Accept(c.text), c.accepted) << c.text;
    }
    // One error box per refusal.
    EXPECT_EQ(sink.Shown().size(), 5u);
}

TEST_F(ObjectNameRule, InitialTextIsTheCurrentNameOrTheProposal) {
    const std::vector<std::string> names = {"Tree-001"};
    EXPECT_EQ(TObjectNameRule("Oak", 1, "Tree", names).GetInitialText(), "Oak");
    EXPECT_EQ(TObjectNameRule("", 1, "Tree", names).GetInitialText(), "Tree-002");
    EXPECT_FALSE(TObjectNameRule().HasNameMaker());
    EXPECT_EQ(TObjectNameRule().GetInitialText(), "");
}

} // namespace

}  // namespace cadview_namerules_test_file
