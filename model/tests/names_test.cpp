/*
 * Checks the fixed properties and display names of the object kinds, the set of kinds, and the
 * makers that propose and check object names. A name maker is given the existing names, a base and
 * a start number; it then proposes the first free name or judges a typed one, and Validate also
 * reports a refusal through the message sink. Length limits are counted in code page bytes, so the
 * tests that reach them run in the JapaneseCodePage fixture. The string table and the message sink
 * are shared by the whole process, and a test that changes one puts it back before it ends.
 */
#include "model/cadtype.h"
#include "model/namemaker.h"

#include "core/message.h"
#include "localisation/transstring.h"
#include "platform/codec.h"
#include "platform/tests/codepagescope.h"

#include <gtest/gtest.h>

namespace model_names_test_file {

using Platform::Codec::TCodePage;

namespace {

// Names are counted in the Japanese code page, where a full-width character
// takes two bytes.
class JapaneseCodePage : public ::testing::Test {
protected:
    // Held as a member because gtest builds a new fixture for each TEST_F, so the code page is set
    // before the test body runs. Tests written with plain TEST do not get it.
    PlatformTest::TCodePageScope codePage_{TCodePage::Cp932};
};

// The count is in copies of s, not in bytes: eleven copies of a full-width character make 22 bytes
// in the Japanese code page. A count of 0 or less gives an empty string.
std::string Repeat(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) {
        r += s;
    }
    return r;
}

} // namespace

// The flags are independent of each other and cannot be derived from one another: kind 4 has a
// plan but carries no panels, and kind 16 carries panels but cannot collide. Only kinds 0 and 16
// carry panels, and only 0, 4 and 16 have a plan.
TEST(CadType, PropertiesOfEveryId) {
    // id, casts shadow, can reflect, can collide, carries panels, has plan
    const struct {
        int id;
        bool shadow, reflect, collide, panels, plan;
    } cases[] = {
        {0, true, true, true, true, true},       {1, true, false, true, false, false},
        {2, true, false, true, false, false},    {4, true, true, true, false, true},
        {5, true, true, true, false, false},     {6, true, true, true, false, false},
        {8, true, false, true, false, false},    {9, true, true, true, false, false},
        {10, false, false, true, false, false},  {11, true, false, true, false, false},
        {13, false, false, true, false, false},  {14, true, true, true, false, false},
        {15, false, false, false, false, false}, {16, true, false, false, true, true},
    };
    for (const auto& c : cases) {
        const TCadType t(c.id);
        EXPECT_EQ(t.CastsShadow(), c.shadow) << c.id;
        EXPECT_EQ(t.CanReflect(), c.reflect) << c.id;
        EXPECT_EQ(t.CanCollide(), c.collide) << c.id;
        EXPECT_EQ(t.CarriesPanels(), c.panels) << c.id;
        EXPECT_EQ(t.HasPlan(), c.plan) << c.id;
    }
}

// A kind without a display name gives an empty string, and so do ids outside the range such as -1
// and 17. Both access paths must agree for each id.
TEST(CadType, DisplayNamesComeFromTheStringTableAtTheTimeOfTheCall) {
    const struct {
        int id;
        const char* name;
    } cases[] = {
        {0, "Building"},
        {1, "PV array"},
        {4, "House"},
        {5, "Free Form"},
        {6, "Cone or Pole"},
        {9, "Polyhedron"},
        {14, "Tree"},
        {15, "スカイライン"},
        {16, "太陽電池設置区画"},
        {8, ""},
        {10, ""},
        {11, ""},
        {2, ""},
        {-1, ""},
        {17, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cad::Object::GetTypeName(c.id), c.name) << c.id;
        EXPECT_EQ(GetCadTypeName(c.id), c.name) << c.id;
    }
    // Taken by reference so that the new text lands in the shared table and not in a copy.
    auto& items = Translation::TransString().GetVesmiraIni()->Items;
    const std::string saved = items.Tree;
    items.Tree = "Baum";
    EXPECT_EQ(GetCadTypeName(14), "Baum");
    // Other tests in the process read the same table. The check above is a non-fatal EXPECT, so
    // this line runs even when it fails.
    items.Tree = saved;
}

TEST(CadType, TypeListIsASet) {
    Cad::Object::TTypeList list;
    EXPECT_FALSE(list.Contains(0));
    list.Add(16);
    // Adding a kind a second time is allowed and changes nothing that Contains reports.
    list.Add(16);
    list.Add(10);
    EXPECT_TRUE(list.Contains(16));
    EXPECT_TRUE(list.Contains(10));
    EXPECT_FALSE(list.Contains(0));
}

// The search counts up from start and takes the first number whose complete name is not in use, so
// gaps are filled: with 001 and 003 taken the result is 002. Three digits are a minimum width, not
// a limit, which is why 1000 is written in full. A bare "Tree" does not block any number, and
// "Building-001" does not block "building-001" because case matters.
TEST(NameMaker, FirstFreeNumberFromTheStart) {
    const struct {
        std::vector<std::string> names;
        const char* base;
        int start;
        const char* expected;
    } cases[] = {
        {{"Tree-001", "Tree-003"}, "Tree", 1, "Tree-002"},
        {{}, "Tree", 1, "Tree-001"},
        {{"Tree"}, "Tree", 1, "Tree-001"},
        {{}, "Tree", 1000, "Tree-1000"},
        {{"Building-001"}, "building", 1, "building-001"},
        {{"Tree-000", "Tree-001"}, "Tree", 0, "Tree-002"},
        {{}, "100%d", 7, "100%d-007"}, // the base is never a format
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MakeUniqueObjectName(c.names, c.base, c.start), c.expected) << c.expected;
    }
}

TEST(NameMaker, UniqueIsByteWiseAndCaseSensitive) {
    TButtaiNameMaker maker(std::vector<std::string>{"Building-001"}, "Building", 1);
    EXPECT_FALSE(maker.IsUnique("Building-001"));
    EXPECT_TRUE(maker.IsUnique("building-001"));
    // The trailing space makes this a different name: IsUnique does not trim.
    EXPECT_TRUE(maker.IsUnique("Building-001 "));
}

TEST(NameMaker, NamesSeenAtConstructionOnly) {
    std::vector<std::string> names{"A-001"};
    TNameMaker maker(names, "A", "-%03d", 1);
    // The maker looks at the names once, when it is built. The later "A-002" is unknown to it and
    // is still proposed, so a caller whose list has changed needs a new maker.
    names.push_back("A-002");
    EXPECT_EQ(maker.GetName(), "A-002");
}

// Blank input is tested before length: 21 spaces are Empty, not TooLong. The length then counts
// the name as typed, so one space plus 20 letters makes 21 bytes and is refused. Exactly 20 bytes
// still pass.
TEST_F(JapaneseCodePage, TypedNamesAreCheckedInTheirOrder) {
    TButtaiNameMaker maker(std::vector<std::string>{"Tree-001"}, "Tree", 1);
    const struct {
        std::string name;
        TNameCheck expected;
    } cases[] = {
        {"", TNameCheck::Empty},
        {"   ", TNameCheck::Empty},
        {" \t\r\n", TNameCheck::Empty},
        {Repeat("a", 21), TNameCheck::TooLong},
        {Repeat("木", 11), TNameCheck::TooLong}, // 22 bytes
        {Repeat("木", 10), TNameCheck::Ok},      // 20 bytes
        {Repeat("a", 20), TNameCheck::Ok},
        {Repeat(" ", 21), TNameCheck::Empty},
        {" " + Repeat("a", 20), TNameCheck::TooLong}, // counted untrimmed
        {"Tree-001", TNameCheck::NotUnique},
        {"Tree-002", TNameCheck::Ok},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(maker.Check(c.name), c.expected) << c.name;
    }
}

// The last argument counts plan arrays from 0 while the name counts from 1, so 11 gives PV12. If
// that name is taken, _1, _2 and so on are appended until one is free. The house name is cut to 80
// bytes before the suffix is added, so the complete name can be longer than 80.
TEST_F(JapaneseCodePage, PanelNamesFromRoofPlanArrays) {
    EXPECT_EQ(MakeUniquePanelName({}, "House-001", 0), "House-001_PV1");
    EXPECT_EQ(MakeUniquePanelName({"House-001_PV1"}, "House-001", 0), "House-001_PV1_1");
    EXPECT_EQ(MakeUniquePanelName({"House-001_PV1", "House-001_PV1_1"}, "House-001", 0),
              "House-001_PV1_2");
    EXPECT_EQ(MakeUniquePanelName({}, "House-001", 11), "House-001_PV12");

    // 85 bytes: cut to 80.
    const std::string ascii = Repeat("h", 85);
    EXPECT_EQ(MakeUniquePanelName({}, ascii, 2), Repeat("h", 80) + "_PV3");
    // Byte 80 would start a double-byte character: cut to 79.
    const std::string mixed = Repeat("h", 79) + Repeat("家", 3);
    EXPECT_EQ(MakeUniquePanelName({}, mixed, 0), Repeat("h", 79) + "_PV1");
    // A double-byte character ending on byte 80 stays.
    const std::string even = Repeat("h", 78) + Repeat("家", 3);
    EXPECT_EQ(MakeUniquePanelName({}, even, 0), Repeat("h", 78) + "家_PV1");
}

namespace {

// Stands in for the message display: it keeps the texts and types in order of arrival and answers
// OK at once, so no test waits for a user.
class TRecordingSink : public Message::IMessageSink {
public:
    int ShowMessage(const std::string& text, Message::TMsgDlgType type,
                    Message::TMsgDlgButtons buttons) override {
        texts.push_back(text);
        types.push_back(type);
        // Overwritten by each message, so afterwards it describes the last one only.
        okOnly = buttons == Message::TMsgDlgButtons{Message::mbOK};
        return Message::mrOk;
    }
    bool NeedsMainThread() const override { return false; }

    std::vector<std::string> texts;
    std::vector<Message::TMsgDlgType> types;
    bool okOnly = false;
};

} // namespace

TEST_F(JapaneseCodePage, ValidateShowsTheErrorOfARefusedName) {
    TRecordingSink sink;
    // The sink is a local object and the registration keeps a pointer to it, so it has to be taken
    // out again before the test returns.
    Message::SetMessageSink(&sink);
    TButtaiNameMaker maker(std::vector<std::string>{"Tree-001"}, "Tree", 1);
    EXPECT_FALSE(maker.Validate(" "));
    EXPECT_FALSE(maker.Validate(Repeat("木", 11)));
    EXPECT_FALSE(maker.Validate("Tree-001"));
    EXPECT_TRUE(maker.Validate("Tree-009"));
    // Done before the fatal check below, which could otherwise leave the test with the pointer
    // still registered.
    Message::SetMessageSink(nullptr);
    // Four names were validated but only three refused: an accepted name shows no message.
    ASSERT_EQ(sink.texts.size(), 3u);
    EXPECT_EQ(sink.texts[0], "名前を入力してください");
    EXPECT_EQ(sink.texts[1], "半角20文字以内で入力してください");
    EXPECT_EQ(sink.texts[2], "名前が重複しています");
    EXPECT_EQ(sink.types[2], Message::mtError);
    EXPECT_TRUE(sink.okOnly);
}

}  // namespace model_names_test_file
