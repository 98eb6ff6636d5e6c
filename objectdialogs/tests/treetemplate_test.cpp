/*
 * Checks the tree template format from both sides: the bytes written for a tree, and what a tree
 * looks like after bytes are read into it. Most tests feed short XML texts to
 * ReadTreeTemplateBytes and look at single fields; others write a tree and compare text, fixture
 * or read-back values. The failure cases compare the written form of the tree before and after, so
 * a partly applied template would show up. The last tests cover template names and real files,
 * which live in a scratch folder made for the test.
 */
#include "objectdialogs/treetemplate.h"

#include "core/color.h"
#include "model/tree.h"
#include "platform/files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace objectdialogs_treetemplate_test_file {

namespace {

using namespace ObjectDialogs;
namespace fs = std::filesystem;

std::string FixtureBytes(const std::string& name) {
    std::ifstream in(std::string(VSM_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A scratch folder of this test, removed afterwards.
class TemplateFolder {
public:
    // The process id keeps parallel test runs apart, and the counter keeps folders of one run
    // apart.
    TemplateFolder()
        : path_(fs::temp_directory_path() / ("vsm-treetemplates-" + std::to_string(::getpid()) +
                                             "-" + std::to_string(counter_++))) {
        fs::create_directories(path_);
    }
    ~TemplateFolder() {
        // The overload with an error code does not throw, so a folder that can't be removed does
        // not end the run from inside a destructor.
        std::error_code error;
        fs::remove_all(path_, error);
    }
    // The slash at the end is needed because TreeTemplatePath joins folder and name without adding
    // one.
    std::string Path() const { return path_.string() + "/"; }

private:
    static inline int counter_ = 0;
    fs::path path_;
};

// The declaration says Shift_JIS, so every body wrapped here goes through the CP932 decoding; a
// body with characters beyond ASCII has to be given in CP932 bytes.
std::string Wrap(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<Tree>\r\n" + body + "</Tree>\r\n";
}

TEST(TreeTemplate, TheDefaultTreeWritesTheFixtureByteForByte) {
    TTree tree;
    tree.SetDefaultShape();
    EXPECT_EQ(TreeTemplateBytes(tree), FixtureBytes("default_tree.xml"));
}

TEST(TreeTemplate, LinesOfLengthsMonthsAndColours) {
    TTree tree;
    // The value 2.346 has more decimals than a template keeps: it is written as 2.35, and 2.35 is
    // what comes back below.
    tree.Profile = {{0, 1}, {2.346, 3}};
    tree.SetShedMonth(11, 1);
    const std::string bytes = TreeTemplateBytes(tree);
    EXPECT_NE(bytes.find("\t\t\t<x type=\"double\">0.00</x>\r\n\t\t\t<y type=\"double\">1.00</y>"),
              std::string::npos);
    EXPECT_NE(bytes.find("<x type=\"double\">2.35</x>\r\n\t\t\t<y type=\"double\">3.00</y>"),
              std::string::npos);
    // The file's words are the reverse of the flag: December was set to 1 and reads OFF, while
    // November is still 0 and reads ON.
    EXPECT_EQ(ShedMonthLine(tree, "dec", 11), "\t\t<dec>OFF</dec>");
    EXPECT_EQ(ShedMonthLine(tree, "nov", 10), "\t\t<nov>ON</nov>");
    EXPECT_EQ(ColorLine("leaves", 0x008000), "\t\t<leaves>#008000</leaves>");
    EXPECT_EQ(ColorLine("trunk", 0x000080), "\t\t<trunk>#000080</trunk>");
    EXPECT_EQ(ColorLine("trunk", 0xABCDEF), "\t\t<trunk>#ABCDEF</trunk>");

    TTree back;
    ASSERT_FALSE(ReadTreeTemplateBytes(bytes, back));
    ASSERT_EQ(back.Profile.size(), 2u);
    EXPECT_EQ(back.Profile[1].x, 2.35);
    EXPECT_EQ(back.Profile[1].y, 3.0);
    EXPECT_EQ(back.GetShedMonth(11), 1);
    // The leaves colour of a new tree is written as #008000, the one value that does not count as
    // a colour of its own.
    EXPECT_FALSE(back.IsOwnColor);
}

TEST(TreeTemplate, ColoursAreReadInTheWindowsOrderAndOnlyTheLeavesDecideTheOwnFlag) {
    TTree tree;
    // Two spellings of a hexadecimal number: "#0000FF" becomes "0x0000FF" first, while "$10"
    // passes unchanged and is read as 16.
    ASSERT_FALSE(ReadTreeTemplateBytes(
        Wrap("<color><leaves>#0000FF</leaves><trunkShade>$10</trunkShade></color>"), tree));
    EXPECT_EQ(tree.ColorMain, 0x0000FFu);
    EXPECT_EQ(tree.ColorSubShade, 0x10u);
    EXPECT_TRUE(tree.IsOwnColor);

    TTree trunkOnly;
    // The flag starts as true to show that a colour element with entries works it out anew: the
    // leaves are still the plain green, so it ends as false.
    trunkOnly.IsOwnColor = true;
    ASSERT_FALSE(ReadTreeTemplateBytes(Wrap("<color><trunk>#112233</trunk></color>"), trunkOnly));
    EXPECT_EQ(trunkOnly.ColorSub, 0x112233u);
    EXPECT_FALSE(trunkOnly.IsOwnColor);

    TTree red;
    // The leaves colour is already in the tree and not in the text. Reading the trunk entry still
    // compares it with the plain green, so the flag becomes true; "255" also shows that plain
    // decimal numbers are taken.
    red.ColorMain = 0x0000FF;
    ASSERT_FALSE(ReadTreeTemplateBytes(Wrap("<color><trunk>255</trunk></color>"), red));
    EXPECT_TRUE(red.IsOwnColor);

    // Without a colour element the flag stays as it was.
    TTree kept;
    kept.IsOwnColor = true;
    ASSERT_FALSE(ReadTreeTemplateBytes(Wrap("<color/>"), kept));
    EXPECT_TRUE(kept.IsOwnColor);
    // Each "#" is replaced, not just a leading one. The result "0x10x2" is then no number, so such
    // a colour would be refused later.
    EXPECT_EQ(ColorTextToNumber("#1#2"), "0x10x2");
    EXPECT_EQ(ColorTextToNumber("12"), "12");
}

TEST(TreeTemplate, ForeignRootsExtraElementsAndTypesDoNotMatterAndRepeatsApplyAgain) {
    TTree tree;
    const std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Baum>\n<note>樹木</note>\n"
        "<pointList><p><x type=\"int\">1</x><y>2</y></p></pointList>\n"
        "<pointList><point><y>4</y><x>3</x></point><point><x>5</x><y>1.5</y></point></pointList>\n"
        "<LineNumber>9</LineNumber><lineNumber type=\"text\">4</lineNumber>\n"
        "<shedLeaves><mar>OFF</mar><foo>x</foo><mar> ON </mar><apr>OFF</apr></shedLeaves>\n"
        "<shedRate>55</shedRate><trunkRadius>0.45</trunkRadius></Baum>";
    ASSERT_FALSE(ReadTreeTemplateBytes(text, tree));
    ASSERT_EQ(tree.Profile.size(), 2u); // the file's order; the dialog sorts it
    // In this point y stands before x; the coordinates are found by element name, not by position.
    // The first list held the point (1, 2), which is gone because a second pointList starts over.
    EXPECT_EQ(tree.Profile[0].x, 3.0);
    EXPECT_EQ(tree.Profile[1].y, 1.5);
    // "LineNumber" with 9 is passed over because names are compared with their case; the type
    // attribute "text" is not looked at.
    EXPECT_EQ(tree.Kakusu, 4u);
    // March comes twice, first OFF and then ON with blanks around it: the later entry wins and the
    // blanks are trimmed.
    EXPECT_EQ(tree.GetShedMonth(2), 0);
    EXPECT_EQ(tree.GetShedMonth(3), 1);
    EXPECT_EQ(tree.ShedRate, 55);
    EXPECT_EQ(tree.TrunkRadius, 0.45);
}

TEST(TreeTemplate, ValuesOutsideTheirRangesAreIgnoredWithoutAMessage) {
    TTree tree;
    // All three texts are well-formed numbers, so none is an error. The 12 is stopped by the side
    // limits in ReadTemplateRoot, and -1 lies within +/-10000 and is left to the tree to pass
    // over.
    ASSERT_FALSE(ReadTreeTemplateBytes(
        Wrap("<lineNumber>12</lineNumber><shedRate>150</shedRate><trunkRadius>-1</trunkRadius>"),
        tree));
    EXPECT_EQ(tree.Kakusu, 6u);
    EXPECT_EQ(tree.ShedRate, 100);
    EXPECT_EQ(tree.TrunkRadius, 0.3);
}

// Each failure names what failed and leaves the tree exactly as it was.
TEST(TreeTemplate, AFailedReadNamesItsCauseAndChangesNothing) {
    struct TCase {
        std::string bytes;
        TTreeTemplateError::TKind kind;
        std::string text;
    };
    // The first case sets lineNumber to 4 before it fails on "off", which must be written in
    // capitals; that is what proves the undoing. Other cases sit just past a limit: 10000.5
    // against a limit of 10000, and 4294967296, one more than 32 bits hold.
    const std::vector<TCase> cases = {
        {Wrap("<lineNumber>4</lineNumber><shedLeaves><jan>off</jan></shedLeaves>"),
         TTreeTemplateError::BadValue, "jan\"の値が不正です"},
        {Wrap("<pointList><point><x>1</x><y>2</y></point><point><x>3</x></point></pointList>"),
         TTreeTemplateError::BadPoint, "2番目の頂点座標が不正です"},
        {Wrap("<pointList><point><x>1,5</x><y>2</y></point></pointList>"),
         TTreeTemplateError::BadPoint, "1番目の頂点座標が不正です"},
        {Wrap("<pointList><point><x>inf</x><y>2</y></point></pointList>"),
         TTreeTemplateError::BadPoint, "1番目の頂点座標が不正です"},
        // Beyond the lengths the dialog takes: a width, a height, a radius.
        {Wrap("<pointList><point><x>1e308</x><y>2</y></point></pointList>"),
         TTreeTemplateError::BadPoint, "1番目の頂点座標が不正です"},
        {Wrap("<pointList><point><x>1</x><y>2</y></point><point><x>1</x><y>1e308</y></point>"
              "</pointList>"),
         TTreeTemplateError::BadPoint, "2番目の頂点座標が不正です"},
        {Wrap("<trunkRadius>10000.5</trunkRadius>"), TTreeTemplateError::BadValue,
         "trunkRadius\"の値が不正です"},
        {Wrap("<trunkRadius>0.3m</trunkRadius>"), TTreeTemplateError::BadValue,
         "trunkRadius\"の値が不正です"},
        {Wrap("<shedRate>4294967296</shedRate>"), TTreeTemplateError::BadValue,
         "shedRate\"の値が不正です"},
        {Wrap("<color><leavesShade>#GG0000</leavesShade></color>"), TTreeTemplateError::BadValue,
         "leavesShade\"の値が不正です"},
        {"<Tree><pointList>", TTreeTemplateError::NotXml, "テンプレートの読み込みに失敗しました。"},
        {"not xml at all", TTreeTemplateError::NotXml, "テンプレートの読み込みに失敗しました。"},
        {"<?xml version=\"1.0\" encoding=\"EUC-JP\"?><Tree/>", TTreeTemplateError::NotXml,
         "テンプレートの読み込みに失敗しました。"},
        {"", TTreeTemplateError::NotXml, "テンプレートの読み込みに失敗しました。"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.bytes);
        TTree tree;
        tree.SetDefaultShape();
        // The written form stands for the tree's state, as it holds the points, radius, sides,
        // months, rate and colours.
        const std::string before = TreeTemplateBytes(tree);
        const TTreeTemplateError error = ReadTreeTemplateBytes(c.bytes, tree);
        EXPECT_EQ(error.Kind, c.kind);
        EXPECT_EQ(error.Text(), c.text);
        EXPECT_EQ(TreeTemplateBytes(tree), before);
        EXPECT_EQ(tree.Kakusu, 6u);
    }
}

TEST(TreeTemplate, ShiftJisTextIsDecodedBeforeParsing) {
    // A comment and an unknown element holding 樹木 in CP932.
    const std::string bytes = Wrap("\t<!-- \x8e\xf7\x96\xd8 -->\r\n\t<\x8e\xf7>1</\x8e\xf7>\r\n"
                                   "\t<shedRate type=\"uint\">20</shedRate>\r\n");
    TTree tree;
    ASSERT_FALSE(ReadTreeTemplateBytes(bytes, tree));
    EXPECT_EQ(tree.ShedRate, 20);
}

TEST(TreeTemplate, NamesThatWouldLeaveTheFolderAreRefused) {
    for (const char* bad : {"", "../x", "..", "a/b", "a\\b", "x\ty", ".", "a..b"}) {
        EXPECT_FALSE(IsValidTreeTemplateName(bad)) << bad;
    }
    // With ".xml" added, 252 letters make 256 bytes, one more than the 255 allowed; 251 letters
    // below just fit.
    EXPECT_FALSE(IsValidTreeTemplateName(std::string(252, 'a')));
    EXPECT_FALSE(IsValidTreeTemplateName("\xff\xfe"));
    for (const char* good : {"Oak", "樹木 1", "a.b"}) {
        EXPECT_TRUE(IsValidTreeTemplateName(good)) << good;
    }
    EXPECT_TRUE(IsValidTreeTemplateName(std::string(251, 'a')));
}

TEST(TreeTemplate, FilesAreWrittenInPlaceListedAndReadBack) {
    TemplateFolder folder;
    TTree tree;
    tree.SetDefaultShape();
    tree.ColorMain = 0x123456;
    const std::string path = TreeTemplatePath(folder.Path(), "Oak");
    EXPECT_EQ(path, folder.Path() + "Oak.xml");
    ASSERT_TRUE(WriteTreeTemplate(path, tree));
    // Neither of these two entries may be listed: the first has the wrong ending, the second has
    // the right one but is a folder.
    std::ofstream(folder.Path() + "notes.txt") << "x";
    fs::create_directories(folder.Path() + "dir.xml");
    EXPECT_EQ(ListTreeTemplates(folder.Path()), std::vector<std::string>{"Oak"});

    TTree back;
    ASSERT_FALSE(ReadTreeTemplate(path, back));
    EXPECT_EQ(back.ColorMain, 0x123456u);
    EXPECT_TRUE(back.IsOwnColor);
    EXPECT_EQ(back.Profile.size(), 6u);

    // Replacing keeps one file.
    tree.ColorMain = 0x008000;
    // With the leaves back at 0x008000 the tree equals the default one again, so the file must
    // match the fixture with nothing left of the first writing.
    ASSERT_TRUE(WriteTreeTemplate(path, tree));
    EXPECT_EQ(ListTreeTemplates(folder.Path()), std::vector<std::string>{"Oak"});
    std::string written;
    ASSERT_TRUE(Platform::Files::ReadWholeFile(path, written));
    EXPECT_EQ(written, FixtureBytes("default_tree.xml"));

    // A template holding a point at 1e308 m is refused, named with its line,
    // and the tree it was read into stays as it was.
    std::string huge = written;
    // The search includes the closing bracket, so it does not stop at "<pointList>". The number
    // starts after the end of the y tag, which leaves the type attribute in place.
    const std::size_t point = huge.find("<point>");
    const std::size_t y = huge.find('>', huge.find("<y", point)) + 1;
    ASSERT_NE(point, std::string::npos);
    huge.replace(y, huge.find("</y>", y) - y, "1e308");
    // Line numbers start at 1, so the line is one more than the number of line feeds before the
    // point.
    const auto line = 1 + std::count(huge.begin(), huge.begin() + point, '\n');
    std::ofstream(folder.Path() + "Huge.xml", std::ios::binary) << huge;
    const std::string kept = TreeTemplateBytes(back);
    const TTreeTemplateError refused = ReadTreeTemplate(folder.Path() + "Huge.xml", back);
    EXPECT_EQ(refused.Kind, TTreeTemplateError::BadPoint);
    EXPECT_EQ(refused.Template, "Huge");
    EXPECT_EQ(refused.Line, line) << "the line of the point";
    EXPECT_EQ(refused.Text(), "テンプレート「Huge」の" + std::to_string(refused.Line) +
                                  "行目:\n1番目の頂点座標が不正です");
    EXPECT_EQ(TreeTemplateBytes(back), kept);

    // Writing does not create the missing folder; it reports failure.
    EXPECT_FALSE(WriteTreeTemplate(folder.Path() + "missing/Oak.xml", tree));
    EXPECT_EQ(ReadTreeTemplate(folder.Path() + "none.xml", back).Kind, TTreeTemplateError::NotXml);
    EXPECT_TRUE(ListTreeTemplates(folder.Path() + "missing/").empty());
}

} // namespace

} // namespace objectdialogs_treetemplate_test_file
