/*
 * Checks how Tgraph_view writes its settings to an INI file and reads them back. A test either
 * writes INI text by hand and looks at the fields after a load, or fills a view, saves it and
 * looks at the text or at a second view. The fixture gives a test its own folder and resets the
 * global program state around it, because the font names kept there feed the read defaults. A load
 * replaces fields and items, while a save merges into the file that is there, so several results
 * depend on what the file held before.
 */
#include "graphs/graphview.h"

#include "core/numformat.h"
#include "core/programstate.h"
#include "graphs/graphini.h"
#include "graphs/graphitemlegend.h"
#include "platform/ini.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace graphs_graphviewsettings_test_file {

namespace {

namespace fs = std::filesystem;

// Reads the bytes unchanged, line ends included, so that the searches see just what the save
// wrote.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteText(const fs::path& path, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is complete on disk
    // before a load that follows. Opening it also drops the old contents.
    std::ofstream(path, std::ios::binary) << text;
}

// Gives a test a private folder, a model and known font names. The folder name carries the process
// id and the test name, so tests that run at the same time in several processes do not share a
// file.
class GraphViewSettings : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        ProgramState().FontName = "UiFace";
        ProgramState().FontNameAlt = "AltFace";
        folder = fs::temp_directory_path() /
                 ("vsm_viewsettings_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that broke off can leave a folder of the same name, and old keys in it would
        // survive a save.
        fs::remove_all(folder);
        fs::create_directories(folder);
        file = (folder / "watt.ksk").string();
    }
    void TearDown() override {
        fs::remove_all(folder);
        ResetProgramState();
    }
    // A view that read this INI text.
    void LoadText(Tgraph_view& view, const std::string& text) {
        WriteText(file, text);
        // When the load fails, ASSERT_TRUE leaves just this helper; the calling test goes on with
        // the fields as they are.
        ASSERT_TRUE(view.LoadFile(file));
    }

    fs::path folder;
    std::string file;
    Tgraph_model model;
};

// Every field the settings file writes, given a value other than its default.
void SetEveryWrittenField(Tgraph_view& v) {
    // A field added to the settings file needs a value here and a line in ExpectSameWrittenFields,
    // or the round trip does not cover it.
    v.auto_scale_flg = false;
    v.sen_naka_flg = true;
    v.back_file_flg = true;
    // Above the signed 32-bit range, so the file has to hold it unsigned: 0xFF00000F is
    // 4278190095, the text looked for after the save.
    v.back_color = 0xFF00000F;
    v.back_file_path = "Images\\back.bmp";
    v.waku_rect = TRect(-5, 7, 600, 390);
    v.waku_sen_color = 0x123456;
    v.waku_sen_width = 3;
    v.waku_sen_style = 4;
    v.waku_haikei_color = 0x80000000;
    v.waku_haikei_style = 6;
    // The empty label and the one that looks like a number have to come back unchanged and at
    // their places.
    v.x_jiku = {"Jan", "", "1.5", "h"};
    v.memori_x_font_color = 1;
    v.memori_x_font_size = 9;
    v.memori_x_sen_color = 2;
    v.memori_x_sen_width = 2;
    v.memori_x_sen_style = 0;
    for (int a = 0; a < kGraphJikuCount; ++a) {
        Tgraph_view::t_y_jiku& axis = v.y_jiku[a];
        axis.x = 100 + a;
        axis.min = -0.1 * a;
        // A third has no finite binary or decimal form, so the exact compare after loading fails
        // if the text holds too few digits. Axis 0 gets the tiny 1e-7 alone.
        axis.max = 1e-7 + a / 3.0;
        axis.haba = 0.25 + a;
        axis.font_color = 0xFFFFFF00u + a;
        axis.font_size = 10 + a;
        axis.style = a % 3;
        axis.sen_color = 0x10 + a;
        axis.sen_width = 2 + a;
        axis.sen_style = a % 5;
        // Starts at -1, so a negative number makes the trip as well as zero.
        axis.decimal = a - 1;
        for (int k = 0; k < kGraphKeiCount; ++k) {
            Tgraph_view::t_keiretsu& s = axis.keiretsu[k];
            s.style = 2;
            s.sen_pattern = -k;
            s.sen_width = 5 + k;
            // Axis and series both go into the colour, so a mix-up shows: series 3 of axis 2 has
            // 0xA0000023. The values stay distinct while an axis has at most 16 series.
            s.sen_color = 0xA0000000u + 16 * a + k;
            s.bou_pattern = 7 - k;
            s.bou_color = 0x00FF0000u + 16 * a + k;
        }
    }
}

// Compares what the settings file stores and leaves out the titles, which are read but not
// written. EXPECT goes on after a difference, so one run lists the differing fields together, with
// the axis number from the trace.
void ExpectSameWrittenFields(const Tgraph_view& a, const Tgraph_view& b) {
    EXPECT_EQ(a.auto_scale_flg, b.auto_scale_flg);
    EXPECT_EQ(a.sen_naka_flg, b.sen_naka_flg);
    EXPECT_EQ(a.back_file_flg, b.back_file_flg);
    EXPECT_EQ(a.back_color, b.back_color);
    EXPECT_EQ(a.back_file_path, b.back_file_path);
    EXPECT_EQ(a.waku_rect, b.waku_rect);
    EXPECT_EQ(a.waku_sen_color, b.waku_sen_color);
    EXPECT_EQ(a.waku_sen_width, b.waku_sen_width);
    EXPECT_EQ(a.waku_sen_style, b.waku_sen_style);
    EXPECT_EQ(a.waku_haikei_color, b.waku_haikei_color);
    EXPECT_EQ(a.waku_haikei_style, b.waku_haikei_style);
    EXPECT_EQ(a.x_jiku, b.x_jiku);
    EXPECT_EQ(a.memori_x_font_color, b.memori_x_font_color);
    EXPECT_EQ(a.memori_x_font_size, b.memori_x_font_size);
    EXPECT_EQ(a.memori_x_sen_color, b.memori_x_sen_color);
    EXPECT_EQ(a.memori_x_sen_width, b.memori_x_sen_width);
    EXPECT_EQ(a.memori_x_sen_style, b.memori_x_sen_style);
    for (int j = 0; j < kGraphJikuCount; ++j) {
        SCOPED_TRACE(j);
        const Tgraph_view::t_y_jiku& x = a.y_jiku[j];
        const Tgraph_view::t_y_jiku& y = b.y_jiku[j];
        EXPECT_EQ(x.x, y.x);
        EXPECT_EQ(x.min, y.min); // bit for bit
        EXPECT_EQ(x.max, y.max);
        EXPECT_EQ(x.haba, y.haba);
        EXPECT_EQ(x.font_color, y.font_color);
        EXPECT_EQ(x.font_size, y.font_size);
        EXPECT_EQ(x.style, y.style);
        EXPECT_EQ(x.sen_color, y.sen_color);
        EXPECT_EQ(x.sen_width, y.sen_width);
        EXPECT_EQ(x.sen_style, y.sen_style);
        EXPECT_EQ(x.decimal, y.decimal);
        for (int k = 0; k < kGraphKeiCount; ++k) {
            const Tgraph_view::t_keiretsu& s = x.keiretsu[k];
            const Tgraph_view::t_keiretsu& t = y.keiretsu[k];
            EXPECT_EQ(s.style, t.style);
            EXPECT_EQ(s.sen_pattern, t.sen_pattern);
            EXPECT_EQ(s.sen_width, t.sen_width);
            EXPECT_EQ(s.sen_color, t.sen_color);
            EXPECT_EQ(s.bou_pattern, t.bou_pattern);
            EXPECT_EQ(s.bou_color, t.bou_color);
        }
    }
}

// An empty path is refused and the view stays as it is. Load and Save without a path use
// file_name, so they fail too until the test sets it; the Save then creates the file that the last
// Load reads.
TEST_F(GraphViewSettings, EmptyPathAndStoredName) {
    Tgraph_view view(&model);
    view.waku_rect = TRect(1, 2, 3, 4);
    EXPECT_FALSE(view.LoadFile(""));
    EXPECT_FALSE(view.SaveFile(""));
    EXPECT_FALSE(view.Load()); // no operation sets the stored name
    EXPECT_FALSE(view.Save());
    EXPECT_EQ(view.waku_rect, TRect(1, 2, 3, 4));
    view.file_name = file;
    EXPECT_TRUE(view.Save());
    EXPECT_TRUE(fs::exists(file));
    EXPECT_TRUE(view.Load());
    EXPECT_EQ(view.waku_rect, TRect(1, 2, 3, 4));
}

// A missing file counts as an empty one: the load succeeds, creates nothing on disk, drops the old
// items and puts defaults in place of the old values.
TEST_F(GraphViewSettings, AMissingFileGivesTheReadDefaults) {
    Tgraph_view view(&model);
    SetEveryWrittenField(view);
    view.x_title = "old";
    view.items.push_back(std::make_unique<Tgraph_item_text>());
    // Changed after the view was made, to show that the font defaults come from the program state
    // at the time of the load.
    ProgramState().FontName = "LaterFace";
    EXPECT_TRUE(view.LoadFile((folder / "none.ksk").string()));
    EXPECT_FALSE(fs::exists(folder / "none.ksk"));
    EXPECT_TRUE(view.items.empty());
    EXPECT_TRUE(view.auto_scale_flg);
    EXPECT_EQ(view.back_color, 0xF0FBFFu);
    EXPECT_EQ(view.waku_rect, TRect(80, 30, 550, 350));
    EXPECT_EQ(view.waku_haikei_color, 0xF0CAA6u);
    EXPECT_EQ(view.x_jiku.size(), 17u);
    EXPECT_EQ(view.x_jiku.back(), "20");
    EXPECT_EQ(view.x_title, "");
    EXPECT_EQ(view.x_title_font_naem, "LaterFace");
    // The read defaults are the same for every axis, unlike a new view's.
    for (int a = 0; a < kGraphJikuCount; ++a) {
        EXPECT_EQ(view.y_jiku[a].x, 0);
        EXPECT_EQ(view.y_jiku[a].style, 2);
        EXPECT_EQ(view.y_jiku[a].sen_color, 0u);
        EXPECT_EQ(view.y_jiku[a].sen_style, 0);
        EXPECT_EQ(view.y_jiku[a].title_font_name, "LaterFace");
        EXPECT_EQ(view.y_jiku[a].keiretsu[4].sen_color, 0x0000FFu);
        EXPECT_EQ(view.y_jiku[a].keiretsu[4].style, 1);
    }
}

TEST_F(GraphViewSettings, SavedAndLoadedKeepsEveryWrittenKey) {
    Tgraph_view view(&model);
    SetEveryWrittenField(view);
    // The separator is in force during the save alone, and the numbers must be written without it.
    // With grouping, back_color would read 4,278,190,095 and the search for 4278190095 below would
    // fail.
    SetThousandSeparatorChar(',');
    ASSERT_TRUE(view.SaveFile(file));
    ResetThousandSeparatorChar();
    Tgraph_view back(&model);
    ASSERT_TRUE(back.LoadFile(file));
    ExpectSameWrittenFields(view, back);

    const std::string text = ReadText(file);
    // A comma follows the last label too, because the reader counts a label only when a comma
    // closes it.
    EXPECT_NE(text.find("x_jiku=Jan,,1.5,h,"), std::string::npos);
    EXPECT_NE(text.find("back_color=4278190095"), std::string::npos);
    EXPECT_NE(text.find("waku_haikei_color=2147483648"), std::string::npos);
    const std::size_t haba = text.find("haba=0.25");
    ASSERT_NE(haba, std::string::npos);
    // The text haba=0.25 has 9 characters, so haba + 9 is the place right behind the number. A
    // line end there rules out padding such as 0.2500.
    EXPECT_TRUE(text[haba + 9] == '\r' || text[haba + 9] == '\n');
    // SetEveryWrittenField stores 7 - k here, so 7 belongs to series 0.
    EXPECT_NE(text.find("0KEI.bou_pattern=7"), std::string::npos);
    // The series keys in their writing order.
    const std::size_t style = text.find("2KEI.style");
    const std::size_t pattern = text.find("2KEI.sen_pattern");
    const std::size_t width = text.find("2KEI.sen_width");
    const std::size_t line = text.find("2KEI.sen_color");
    const std::size_t barPattern = text.find("2KEI.bou_pattern");
    const std::size_t bar = text.find("2KEI.bou_color");
    EXPECT_LT(style, pattern);
    EXPECT_LT(pattern, width);
    EXPECT_LT(width, line);
    EXPECT_LT(line, barPattern);
    EXPECT_LT(barPattern, bar);
}

// A save passes the titles by, so the new ones set in memory are lost, while the old lines stay
// because the file is not rewritten from nothing. After SetXTitle("Hour") a fresh load still gives
// Time. Axis 2 had no title line, so W/m2 leaves no trace.
TEST_F(GraphViewSettings, TitlesAreReadButNotWritten) {
    WriteText(file, "[GRAPH]\nx_title=Time\nx_title_color=255\nx_title_size=20\n"
                    "x_title_font_naem=Mincho\n[1JIKU]\ntitle=kW\ntitle_size=9\n");
    Tgraph_view view(&model);
    ASSERT_TRUE(view.LoadFile(file));
    EXPECT_EQ(view.x_title, "Time");
    EXPECT_EQ(view.x_title_color, 255u);
    EXPECT_EQ(view.x_title_size, 20);
    EXPECT_EQ(view.x_title_font_naem, "Mincho");
    EXPECT_EQ(view.y_jiku[1].title, "kW");
    EXPECT_EQ(view.y_jiku[1].title_size, 9);
    view.SetXTitle("Hour");
    view.SetAxisTitle(1, "MW");
    view.SetAxisTitle(2, "W/m2");
    ASSERT_TRUE(view.SaveFile(file));
    Tgraph_view back(&model);
    ASSERT_TRUE(back.LoadFile(file));
    EXPECT_EQ(back.x_title, "Time");
    EXPECT_EQ(back.y_jiku[1].title, "kW");
    EXPECT_EQ(back.y_jiku[2].title, "");
    EXPECT_EQ(ReadText(file).find("x_title_font_name"), std::string::npos);
}

// Text counts as a label once a comma closes it: a,b,c gives a and b, and the c is dropped. A lone
// comma closes one empty label. An empty value gives an empty list, not the 17 default labels of a
// missing key.
TEST_F(GraphViewSettings, LabelLists) {
    struct TCase {
        const char* line;
        std::vector<std::string> labels;
    };
    const TCase cases[] = {
        {"x_jiku=a,b,c", {"a", "b"}}, {"x_jiku=a,b,c,", {"a", "b", "c"}},
        {"x_jiku=,", {""}},           {"x_jiku=", {}},
        {"x_jiku=,,x", {"", ""}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.line);
        // Each case needs a new view, since a view that loads the same path again gets the text of
        // its first load.
        Tgraph_view view(&model);
        // The section name is in small letters here and is still found.
        LoadText(view, std::string("[graph]\n") + c.line + "\n");
        EXPECT_EQ(view.x_jiku, c.labels);
    }
}

// A bad value falls back for its own key, and its neighbours keep what was read. 2147483648 is one
// past the signed 32-bit range, so Top gives its default 30, while $10 is hexadecimal and gives
// 16. The flag 7 counts as true, and -1 wraps to 0xFFFFFFFF.
TEST_F(GraphViewSettings, ValuesThatDoNotReadGiveTheDefaults) {
    Tgraph_view view(&model);
    LoadText(view, "[GRAPH]\nauto_scale_flg=x\nsen_naka_flg=7\nwaku_rect.Top=2147483648\n"
                   "waku_rect.Left=$10\nback_color=-1\nwaku_sen_color=4294967296\n"
                   "[3JIKU]\nmax=50\n[4jiku]\nmin=abc\nmax=1.5e3kW\nhaba=\n"
                   "0KEI.sen_color=0xFF\n");
    EXPECT_TRUE(view.auto_scale_flg);
    EXPECT_TRUE(view.sen_naka_flg);
    EXPECT_EQ(view.waku_rect.top, 30);
    EXPECT_EQ(view.waku_rect.left, 16);
    EXPECT_EQ(view.back_color, 0xFFFFFFFFu); // an older writer's signed colour
    EXPECT_EQ(view.waku_sen_color, 0u);
    EXPECT_EQ(view.waku_haikei_style, 0); // missing: solid
    // Only max in 3JIKU: x 0, not a new view's 600.
    EXPECT_EQ(view.y_jiku[3].x, 0);
    EXPECT_EQ(view.y_jiku[3].min, 0.0);
    EXPECT_EQ(view.y_jiku[3].max, 50.0);
    EXPECT_EQ(view.y_jiku[3].haba, 20.0);
    EXPECT_EQ(view.y_jiku[4].min, 0.0);
    EXPECT_EQ(view.y_jiku[4].max, 1500.0); // the leading number
    // An empty value is treated like one that does not read, so the default 20 stands.
    EXPECT_EQ(view.y_jiku[4].haba, 20.0);
    // The prefix 0x is read as well as the $ used above.
    EXPECT_EQ(view.y_jiku[4].keiretsu[0].sen_color, 0xFFu);
}

// Frame and item sides far outside any chart are held to the bound, so the
// drawing computes with them without overflow.
TEST_F(GraphViewSettings, RectanglesFarOutsideAreHeldToTheBound) {
    Tgraph_view view(&model);
    LoadText(view, "[GRAPH]\nwaku_rect.Top=2147483647\nwaku_rect.Bottom=-2147483648\n"
                   "waku_rect.Left=-5\nwaku_rect.Right=999999\n"
                   "[ITEM0]\nitem_kind=TEXT\ntext=Site\nitem_rect.Right=2147483647\n"
                   "item_rect.Left=1000001\n");
    // Sides that fit 32 bits are moved to the nearer bound and do not fall back to a default.
    // 999999 lies inside and stays; 1000001 comes back as the limit. Item rectangles follow the
    // same rule.
    EXPECT_EQ(view.waku_rect.top, GraphIni::kGraphRectLimit);
    EXPECT_EQ(view.waku_rect.bottom, -GraphIni::kGraphRectLimit);
    EXPECT_EQ(view.waku_rect.left, -5);
    EXPECT_EQ(view.waku_rect.right, 999999);
    ASSERT_EQ(view.items.size(), 1u);
    EXPECT_EQ(view.items[0]->item_rect.right, GraphIni::kGraphRectLimit);
    EXPECT_EQ(view.items[0]->item_rect.left, GraphIni::kGraphRectLimit);
}

// Reading goes up from ITEM0 and ends at the first missing section, here ITEM4, so ITEM5 is not
// reached. The unknown kind in ITEM1 is passed over without ending the read, and the positions
// close up: ITEM2 becomes items[1] and ITEM3 items[2].
TEST_F(GraphViewSettings, ItemsByKindUpToTheFirstGap) {
    Tgraph_view view(&model);
    LoadText(view, "[ITEM0]\nitem_kind=TEXT\ntext=Site\n"
                   "[ITEM1]\nitem_kind=bogus\ntext=never\n"
                   "[ITEM2]\nitem_kind=LEGEND\nrei0.text=PV\nrei0.jiku=1\n"
                   "[ITEM3]\nitem_kind=ITEM\nstyle=2\n"
                   "[ITEM5]\nitem_kind=TEXT\n");
    ASSERT_EQ(view.items.size(), 3u);
    // The plain pointers here borrow from view.items, which owns the objects, so they hold only
    // until the next load clears the list.
    auto* text = dynamic_cast<Tgraph_item_text*>(view.items[0].get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "Site");
    auto* legend = dynamic_cast<Tgraph_item_legend*>(view.items[1].get());
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(legend->view, &view);
    ASSERT_EQ(legend->rei.size(), 1u);
    EXPECT_EQ(legend->rei[0].jiku, 1);
    EXPECT_EQ(view.items[2]->item_kind, "ITEM");
    EXPECT_EQ(view.items[2]->style, 2);
    EXPECT_EQ(view.SetItemText(1, "x"), 1);
    // The first argument is an index into view.items, not a section number: 1 is the legend from
    // ITEM2. Its row from rei0 is row 0, so the new one is row 1.
    EXPECT_EQ(view.AddItemLegendRow(1, 0, 0, "row"), 1);
    EXPECT_EQ(legend->rei.size(), 2u);
}

// Two items are saved over five old sections. ITEM0 and ITEM1 are written anew; ITEM2 to ITEM4 are
// removed, or they would come back as items at the next load. The erasing ends at the missing
// ITEM5, so ITEM6 keeps its key.
TEST_F(GraphViewSettings, SavingErasesOldItemsUpToTheFirstGap) {
    WriteText(file, "[ITEM0]\nitem_kind=TEXT\n[ITEM1]\nitem_kind=TEXT\n[ITEM2]\nitem_kind=TEXT\n"
                    "[ITEM3]\nitem_kind=TEXT\n[ITEM4]\nitem_kind=TEXT\nstale=1\n"
                    "[ITEM6]\nitem_kind=TEXT\nbehind=gap\n");
    Tgraph_view view(&model);
    view.items.push_back(std::make_unique<Tgraph_item_legend>(&view));
    view.items.push_back(std::make_unique<Tgraph_item>());
    // Needs the legend in the list first, as the row is added by item index.
    view.AddItemLegendRow(0, 2, 3, "Power");
    ASSERT_TRUE(view.SaveFile(file));
    // Read as a plain profile, so the sections themselves are checked and not the view's reading
    // of them.
    Platform::Ini::TProfile ini;
    ASSERT_TRUE(ini.Load(file));
    EXPECT_EQ(ini.Get("ITEM0", "item_kind"), "LEGEND");
    EXPECT_EQ(ini.Get("ITEM0", "rei0.text"), "Power");
    EXPECT_EQ(ini.Get("ITEM1", "item_kind"), "ITEM");
    for (const char* gone : {"ITEM2", "ITEM3", "ITEM4"}) {
        EXPECT_FALSE(ini.HasSection(gone)) << gone;
    }
    EXPECT_EQ(ini.Get("ITEM6", "behind"), "gap");

    Tgraph_view back(&model);
    ASSERT_TRUE(back.LoadFile(file));
    // ITEM2 is now the first gap, so ITEM6 stays out of reach.
    ASSERT_EQ(back.items.size(), 2u);
    EXPECT_EQ(back.items[0]->item_kind, "LEGEND");
}

// A second load with the same path text gives the view its copy from the first load, so an edit
// made on disk in between is not seen.
TEST_F(GraphViewSettings, TheSamePathReadsTheCopyInMemory) {
    Tgraph_view view(&model);
    LoadText(view, "[GRAPH]\nback_color=1\n");
    WriteText(file, "[GRAPH]\nback_color=2\n");
    ASSERT_TRUE(view.LoadFile(file));
    EXPECT_EQ(view.back_color, 1u);
    // Another text for the same file reads it again.
    const std::string other = (folder / "." / "watt.ksk").string();
    // The path keeps its dot step, as fs::path does not normalise by itself, so the text differs
    // though the file is the same.
    ASSERT_TRUE(view.LoadFile(other));
    EXPECT_EQ(view.back_color, 2u);
}

// The view's copy dates from before the other writes. Its save has to put its own keys into the
// file as it now stands; writing the old copy back whole would lose the model's values and turn
// the key in OTHER back to old.
TEST_F(GraphViewSettings, AModelSavedBetweenLoadAndSaveKeepsItsValues) {
    WriteText(file, "[GRAPH]\nback_color=5\n[OTHER]\nkey=old\n");
    Tgraph_view view(&model);
    ASSERT_TRUE(view.LoadFile(file));
    // The model and another owner write the same file meanwhile.
    model.SetValues(0, 0, {1.5, 2.25});
    ASSERT_TRUE(model.SaveFile(file));
    Platform::Ini::FlushProfileCache();
    ASSERT_TRUE(Platform::Ini::WritePrivateProfileString("OTHER", "key", "new", file));
    view.SetBackColor(7);
    ASSERT_TRUE(view.SaveFile(file));

    Tgraph_model back;
    ASSERT_TRUE(back.LoadFile(file));
    EXPECT_EQ(*back.GetKei(0, 0), (std::vector<double>{1.5, 2.25}));
    Platform::Ini::TProfile ini;
    ASSERT_TRUE(ini.Load(file));
    EXPECT_EQ(ini.Get("OTHER", "key"), "new");
    EXPECT_EQ(ini.Get("GRAPH", "back_color"), "7");
}

// A save reports failure by its result. It does not create the missing folder, and a directory
// that bears the file's name is left in place.
TEST_F(GraphViewSettings, FilesThatCannotBeWrittenOrReadGiveFalse) {
    Tgraph_view view(&model);
    EXPECT_FALSE(view.SaveFile((folder / "missing" / "watt.ksk").string()));
    // A folder of the name exists but does not read as a file: its contents
    // would be lost.
    fs::create_directories(folder / "dir.ksk");
    EXPECT_FALSE(view.SaveFile((folder / "dir.ksk").string()));
    EXPECT_TRUE(fs::is_directory(folder / "dir.ksk"));
}

} // namespace

}  // namespace graphs_graphviewsettings_test_file
