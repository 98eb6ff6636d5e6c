#include "reportlib/engine/base64.h"
#include "reportlib/engine/reportfile.h"
#include "reportlib/engine/reportundo.h"

#include "core/tests/filesizelimit.h"
#include "platform/tests/namedpipe.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace reportlib_reportfile_test_file {

using namespace Report::Engine;

// A report that uses every property the format stores.
TReport SampleReport() {
    TReport report = TReport::New();
    report.Name = "統合レポート & <test>";
    TReportPage& page = report.Pages.front();
    page.Font.Name = "ＭＳ ゴシック";
    page.Font.Size = 20;
    TReportObject& picture = AddPicture(report, page);
    picture.Left = 150.25;
    picture.Top = 162;
    picture.Width = 600.7;
    picture.Height = 400.2;
    picture.TagStr = "5,1,0,-1,-1,-1,1,64";
    picture.Restrictions = rfDontEdit;
    picture.Frame = AllFrameSides;
    picture.Stretched = false;
    picture.Center = true;
    picture.Graphic = TGraphic::Recorded(std::string("\0\1\2\xff rec", 8));
    TReportObject& memo = AddMemo(report, page);
    memo.Left = 12;
    memo.Top = 162;
    memo.Width = 150;
    memo.Height = 30;
    memo.TagStr = "User";
    memo.Text = "  [x] a&b <b>太字</b>\r\n次の行\t \"q\" ";
    memo.Font = {"Arial", 20, 0x0000FF, true, false, true};
    memo.HAlign = THorizontalAlign::Center;
    memo.VAlign = TVerticalAlign::Bottom;
    memo.AllowHTMLTags = true;
    memo.ExpressionDelimiters = "0";
    TReportPage& second = AppendPage(report);
    second.SetOrientation(TPageOrientation::Landscape);
    TReportObject& placeholder = AddPicture(report, second);
    placeholder.Width = 600;
    placeholder.Height = 400;
    TPlaceholder p;
    p.Width = 600;
    p.Height = 400;
    p.Background = 0xF0CAA6;
    p.Headline = "軌跡図画像";
    p.FontSize = 20;
    p.Lines = {{"種類=影の軌跡", false}, {"視点登録番号=3", true}};
    placeholder.Graphic = TGraphic::MakePlaceholder(p);
    TReportObject& file = AddPicture(report, second);
    file.TagStr = "User";
    file.Graphic = TGraphic::PictureFile("png", "\x89PNG fake");
    AddPicture(report, second); // empty graphic
    return report;
}

TEST(ReportFileTest, AReportWrittenReadAndWrittenAgainIsByteIdentical) {
    const TReport report = SampleReport();
    const std::string first = WriteReport(report);
    TReport read;
    const TReportFileResult r = ReadReport(first, read);
    ASSERT_TRUE(r.Ok()) << r.Message;
    EXPECT_TRUE(read.SameContent(report));
    EXPECT_EQ(WriteReport(read), first);
    // The root names the format and version; numbers are C-locale.
    EXPECT_NE(first.find("<FoliosetReport format=\"Folioset report\" version=\"1\""),
              std::string::npos);
    EXPECT_NE(first.find("width=\"600.7\""), std::string::npos);
    EXPECT_NE(first.find("kind=\"recorded\" format=\"qpicture\" size=\"8\""), std::string::npos);
}

TEST(ReportFileTest, ANewReportIsOneA4PortraitPage) {
    const TReport report = TReport::New();
    ASSERT_EQ(report.Pages.size(), 1u);
    const TReportPage& page = report.Pages[0];
    EXPECT_EQ(page.Name, "Page1");
    EXPECT_EQ(page.PaperSize, PaperA4);
    EXPECT_EQ(page.Width(), 794);
    EXPECT_EQ(page.Height(), 1123);
    EXPECT_EQ(page.LeftMargin, 10);
    EXPECT_EQ(page.BottomMargin, 10);
    TReportPage turned = page;
    turned.SetOrientation(TPageOrientation::Landscape);
    EXPECT_EQ(turned.Width(), 1123);
    EXPECT_EQ(turned.Height(), 794);
}

TEST(ReportFileTest, RandomTextsAndNumbersSurviveTheRoundTrip) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(1, 255);
    std::uniform_real_distribution<double> coordinate(-5000, 5000);
    for (int round = 0; round < 50; ++round) {
        TReport report = TReport::New();
        TReportObject& memo = AddMemo(report, report.Pages[0]);
        for (int i = 0; i < 40; ++i) {
            memo.Text += static_cast<char>(byte(random));
        }
        memo.TagStr = memo.Text.substr(0, 10);
        memo.Left = coordinate(random);
        memo.Width = std::abs(coordinate(random));
        // Adding the picture may move the page's objects: the memo is taken
        // again by its place.
        AddPicture(report, report.Pages[0]);
        const TReportObject& memoAdded = report.Pages[0].Objects[0];
        TReportObject& picture = report.Pages[0].Objects[1];
        std::string bytes;
        for (int i = 0; i < round; ++i) {
            bytes += static_cast<char>(byte(random) - 1);
        }
        picture.Graphic = TGraphic::Recorded(bytes);
        const std::string written = WriteReport(report);
        TReport read;
        ASSERT_TRUE(ReadReport(written, read).Ok()) << round;
        EXPECT_EQ(read.Pages[0].Objects[0].Left, memoAdded.Left);
        EXPECT_EQ(read.Pages[0].Objects[1].Graphic.Data(), bytes);
        EXPECT_EQ(WriteReport(read), written);
    }
}

// Memo texts of blanks or line ends only survive, and so do characters XML
// 1.0 does not allow: every file written is XML that another parser (Qt's
// stream reader) reads, to the text without them, while our reader gives the
// whole text back, and writes it again unchanged.
TEST(ReportFileTest, MemoTextsStayWellFormedXmlAndSurvive) {
    const std::pair<std::string, std::string> cases[] = {
        {" ", " "},
        {"\n", "\n"},
        {"\r\n\r\n", "\r\n\r\n"},
        {"\t  \n ", "\t  \n "},
        {"\x01", ""},
        {"\x01 \x1f", " "},
        {"a\x01" "b\x0b\x0c\x7f", "ab\x7f"},
        {"x\xEF\xBF\xBEy\xEF\xBF\xBF", "xy"},
        {"  lead and trail  ", "  lead and trail  "},
        {"", ""},
    };
    for (const auto& [text, kept] : cases) {
        SCOPED_TRACE(::testing::PrintToString(text));
        TReport report = TReport::New();
        TReportObject& memo = AddMemo(report, report.Pages[0]);
        memo.Text = text;
        memo.TagStr = text;
        const std::string written = WriteReport(report);

        QXmlStreamReader xml(QByteArray::fromStdString(written));
        QString memoText;
        QString tag;
        bool inMemo = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QStringLiteral("Memo")) {
                inMemo = true;
                tag = xml.attributes().value(QStringLiteral("tag")).toString();
            } else if (inMemo && xml.isStartElement() && xml.name() == QStringLiteral("Text")) {
                memoText = xml.readElementText();
            }
        }
        ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString() << "\n" << written;
        EXPECT_EQ(memoText.toStdString(), kept);
        EXPECT_EQ(tag.toStdString(), kept);

        TReport read;
        const TReportFileResult r = ReadReport(written, read);
        ASSERT_TRUE(r.Ok()) << r.Message;
        EXPECT_EQ(read.Pages[0].Objects[0].Text, text);
        EXPECT_EQ(read.Pages[0].Objects[0].TagStr, text);
        EXPECT_EQ(WriteReport(read), written);
    }
}

// Names and texts with characters XML 1.0 does not allow, typed, pasted or
// read from a file as character references, come back from a save whole: no
// object is renamed, and two names that differ only by such a character stay
// two (the file opens). A file edited by another program that changed such a
// text keeps that program's text.
TEST(ReportFileTest, NamesWithControlCharactersComeBackFromASave) {
    TReport report = TReport::New();
    report.Name = "Plan\x02";
    TReportObject& memo = AddMemo(report, report.Pages[0]);
    memo.Name = "Memo1";
    TReportObject& twin = AddMemo(report, report.Pages[0]);
    twin.Name = std::string("Memo1\x01");
    twin.Text = "line\x1b[1m";
    TReportObject& picture = AddPicture(report, report.Pages[0]);
    picture.Name = std::string("Pic\x00ture", 8);
    report.Pages[0].Name = "Page\x7f\x1f";
    const std::string path =
        (std::filesystem::temp_directory_path() / ("vsm_names_" + std::to_string(getpid()) + ".spt"))
            .string();
    ASSERT_TRUE(SaveReportFile(report, path).Ok());
    TReport opened;
    const TReportFileResult r = LoadReportFile(path, opened);
    std::filesystem::remove(path);
    ASSERT_TRUE(r.Ok()) << r.Message;
    EXPECT_TRUE(opened.SameContent(report));
    EXPECT_EQ(opened.Pages[0].Objects[1].Name, "Memo1\x01");
    EXPECT_EQ(opened.Pages[0].Objects[2].Name, std::string("Pic\x00ture", 8));

    // Copied and pasted into another report: the clipboard's fragment keeps
    // them too.
    TReport other = TReport::New();
    ASSERT_TRUE(PasteObjects(CopyObjects(report.Pages[0], {1, 2}), other, other.Pages[0]));
    ASSERT_EQ(other.Pages[0].Objects.size(), 2u);
    EXPECT_EQ(other.Pages[0].Objects[0], report.Pages[0].Objects[1]);
    EXPECT_EQ(other.Pages[0].Objects[1], report.Pages[0].Objects[2]);

    // A file holding one as a character reference keeps it through a save.
    std::string written = WriteReport(TReport::New());
    const std::string page = "<Page name=\"Page1\"";
    ASSERT_NE(written.find(page), std::string::npos);
    written.replace(written.find(page), page.size(), "<Page name=\"A&#1;B\"");
    TReport read;
    ASSERT_TRUE(ReadReport(written, read).Ok());
    ASSERT_EQ(read.Pages[0].Name, "A\x01" "B");
    TReport again;
    ASSERT_TRUE(ReadReport(WriteReport(read), again).Ok());
    EXPECT_EQ(again.Pages[0].Name, "A\x01" "B");

    // Another program changed the text but not its bytes: its text stands.
    std::string edited = WriteReport(report);
    const std::string name = "name=\"Memo1\" nameBytes=";
    ASSERT_NE(edited.find(name), std::string::npos) << edited;
    edited.replace(edited.find(name), 12, "name=\"Memo2\"");
    ASSERT_TRUE(ReadReport(edited, other).Ok());
    EXPECT_EQ(other.Pages[0].Objects[1].Name, "Memo2");
    // Bytes that are no base64 make the file damaged.
    std::string broken = WriteReport(report);
    broken.replace(broken.find("nameBytes=\"") + 11, 1, "!");
    EXPECT_EQ(ReadReport(broken, other).Status, TReportFileStatus::Damaged);
}

// Damaged and foreign files, each leaving the report it is read into as it was.
TEST(ReportFileTest, RefusedFilesLeaveTheReportUnchanged) {
    const std::string good = WriteReport(SampleReport());
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        const auto at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return s.replace(at, from.size(), to);
    };
    struct TCase {
        const char* Name;
        std::string Bytes;
        TReportFileStatus Status;
    };
    const TCase cases[] = {
        {"base64 length", replaced("size=\"8\">", "size=\"9\">"), TReportFileStatus::Damaged},
        {"base64 character", replaced("AAEC", "AA!C"), TReportFileStatus::Damaged},
        {"page count past the end", replaced("pages=\"2\"", "pages=\"3\""),
         TReportFileStatus::Damaged},
        {"object count past the end", replaced("objects=\"2\"", "objects=\"5\""),
         TReportFileStatus::Damaged},
        {"placeholder lines", replaced("lines=\"2\"", "lines=\"9\""), TReportFileStatus::Damaged},
        {"cut short", good.substr(0, good.size() / 2), TReportFileStatus::Damaged},
        {"bad number", replaced("width=\"600.7\"", "width=\"600,7\""), TReportFileStatus::Damaged},
        {"negative width", replaced("width=\"600.7\"", "width=\"-1\""), TReportFileStatus::Damaged},
        {"bad orientation", replaced("\"landscape\"", "\"sideways\""), TReportFileStatus::Damaged},
        {"duplicate name", replaced("name=\"Memo1\"", "name=\"Picture1\""),
         TReportFileStatus::Damaged},
        {"missing attribute", replaced(" tag=\"User\"", ""), TReportFileStatus::Damaged},
        {"newer version", replaced("version=\"1\" name", "version=\"2\" name"),
         TReportFileStatus::TooNew},
        {"version before the first", replaced("version=\"1\" name", "version=\"0\" name"),
         TReportFileStatus::Damaged},
        {"foreign XML", "<?xml version=\"1.0\"?><TfrxReport Version=\"4.9\"/>",
         TReportFileStatus::NotAReport},
        {"foreign bytes", std::string("PK\3\4\0\0binary\xff\xfe", 14),
         TReportFileStatus::NotAReport},
        {"empty", "", TReportFileStatus::NotAReport},
        {"other format name", replaced("format=\"Folioset report\"", "format=\"Other\""),
         TReportFileStatus::NotAReport},
    };
    for (const TCase& c : cases) {
        TReport report = TReport::New();
        report.Name = "before";
        AddMemo(report, report.Pages[0]).Text = "kept";
        const TReport before = report;
        const TReportFileResult r = ReadReport(c.Bytes, report);
        EXPECT_EQ(r.Status, c.Status) << c.Name << ": " << r.Message;
        EXPECT_FALSE(r.Message.empty()) << c.Name;
        EXPECT_TRUE(report.SameContent(before)) << c.Name;
    }
}

// A named pipe at the path is refused as a file that cannot be read, at once:
// the open waits for no writer (the pipe's other end is opened again and
// again, so a reader that waited would read it as an empty file).
TEST(ReportFileTest, ANamedPipeIsNoFileToRead) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("vsm_pipe_" + std::to_string(getpid()) + ".spt"))
            .string();
    const TNamedPipe pipe(path);
    ASSERT_TRUE(pipe.Made());
    TReport report = TReport::New();
    report.Name = "before";
    const TReport before = report;
    const TReportFileResult r = LoadReportFile(path, report);
    EXPECT_EQ(r.Status, TReportFileStatus::CannotRead) << r.Message;
    EXPECT_EQ(r.Message, "ファイルを開けません: " + path);
    EXPECT_TRUE(report.SameContent(before));
}

// Elements and attributes this edition does not read change nothing it
// shows: the elements are carried as their text (here the report's and the
// first page's), the attribute is not kept.
// Carried elements holding what the writer must escape (character
// references XML allows, markup characters, white space in attributes) are
// written so that the file reads again to the same report and bytes.
TEST(ReportFileTest, CarriedElementsWrittenBackReadTheSame) {
    // The element in the file, and as carried (empty: not compared).
    const std::vector<std::pair<std::string, std::string>> elements{
        {"<Shape note=\"a&#9;b&#10;c&#13;d\">x&#13;y</Shape>",
         "<Shape note=\"a&#9;b&#10;c&#13;d\">x&#13;y</Shape>"},
        {"<Shape note=\"&quot;&apos;&lt;&amp;\">&lt;&gt;&amp;&quot;</Shape>",
         "<Shape note=\"&quot;'&lt;&amp;\">&lt;&gt;&amp;\"</Shape>"},
        {"<Shape>&#xFFFD;<![CDATA[a<b]]>c]]&gt;</Shape>", "<Shape>\xEF\xBF\xBD" "a&lt;bc]]&gt;</Shape>"},
        {"<Shape> <!-- c&#13; --> </Shape>", ""},
    };
    for (const auto& [element, carried] : elements) {
        SCOPED_TRACE(element);
        std::string bytes = WriteReport(SampleReport());
        bytes.insert(bytes.find("    <Picture "), "    " + element + "\n");
        TReport read;
        const TReportFileResult r = ReadReport(bytes, read);
        ASSERT_TRUE(r.Ok()) << r.Message;
        ASSERT_EQ(read.Pages[0].Carried.size(), 1u);
        if (!carried.empty()) {
            EXPECT_EQ(read.Pages[0].Carried[0], carried);
        }
        const std::string written = WriteReport(read);
        TReport again;
        const TReportFileResult back = ReadReport(written, again);
        ASSERT_TRUE(back.Ok()) << back.Message << "\n" << written;
        EXPECT_TRUE(again.SameContent(read)) << again.Pages[0].Carried[0];
        EXPECT_EQ(WriteReport(again), written);
    }
}

TEST(ReportFileTest, UnknownElementsAndAttributesAreSkipped) {
    const TReport report = SampleReport();
    std::string bytes = WriteReport(report);
    bytes.insert(bytes.find("  <Page "), "  <Band kind=\"later\"><Memo name=\"x\"/></Band>\n");
    bytes.insert(bytes.find("    <Picture "), "    <Shape name=\"Shape1\"/>\n");
    bytes.insert(bytes.find(" tag=\""), " future=\"1\"");
    TReport read;
    const TReportFileResult r = ReadReport(bytes, read);
    ASSERT_TRUE(r.Ok()) << r.Message;
    EXPECT_EQ(read.Carried,
              std::vector<std::string>{"<Band kind=\"later\"><Memo name=\"x\"/></Band>"});
    ASSERT_FALSE(read.Pages.empty());
    EXPECT_EQ(read.Pages[0].Carried, std::vector<std::string>{"<Shape name=\"Shape1\"/>"});
    read.Carried.clear();
    read.Pages[0].Carried.clear();
    EXPECT_TRUE(read.SameContent(report));
    EXPECT_EQ(WriteReport(read).find("future"), std::string::npos);
}

TEST(ReportFileTest, SavingGoesThroughATemporaryFileAndLoadingSetsTheFileName) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("reportfile_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "レポート.spt").string();
    TReport report = SampleReport();
    ASSERT_TRUE(SaveReportFile(report, path).Ok());
    ASSERT_TRUE(SaveReportFile(report, path).Ok());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                            std::filesystem::directory_iterator()),
              1);
    TReport loaded;
    loaded.Modified = true;
    ASSERT_TRUE(LoadReportFile(path, loaded).Ok());
    EXPECT_EQ(loaded.FileName, path);
    EXPECT_FALSE(loaded.Modified);
    EXPECT_TRUE(loaded.SameContent(report));
    // A folder that does not exist: the save fails and says so.
    const TReportFileResult failed = SaveReportFile(report, (dir / "none" / "x.spt").string());
    EXPECT_EQ(failed.Status, TReportFileStatus::CannotWrite);
    EXPECT_EQ(LoadReportFile((dir / "none.spt").string(), loaded).Status,
              TReportFileStatus::CannotRead);
    std::filesystem::remove_all(dir);
}

// What stands at the path of a save, and the bytes the save leaves there.
struct TStandingFile {
    std::filesystem::path Dir;
    std::string Path;
    std::string Target; // where the bytes of the file at Path are
    std::string Bytes() const {
        std::ifstream in(Target, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // Every name in the folder and in the link's, but the files themselves.
    std::vector<std::string> Others() const {
        std::vector<std::string> names;
        for (const auto& folder : {Dir, Dir / "store"}) {
            std::error_code ec;
            for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
                const std::string name = e.path().filename().string();
                if (e.path() != Path && e.path() != Target && name != "store") {
                    names.push_back(name);
                }
            }
        }
        return names;
    }
};

TStandingFile MakeStandingFile(const std::string& test, bool link) {
    TStandingFile f;
    f.Dir = std::filesystem::temp_directory_path() /
            ("reportfile_" + test + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(f.Dir);
    std::filesystem::create_directories(f.Dir / "store");
    f.Path = (f.Dir / "レポート.spt").string();
    f.Target = link ? (f.Dir / "store" / "real.spt").string() : f.Path;
    std::ofstream(f.Target, std::ios::binary) << "the user's bytes";
    if (link) {
        std::filesystem::create_symlink("store/real.spt", f.Path);
    }
    return f;
}

// A report file is saved as every file of the program: a read-only file is
// refused and kept, a link stays and the file it leads to takes the report,
// and past the file-size limit the save fails saying so, the file kept and
// no temporary left. Each refusal names the file and its cause.
TEST(ReportFileTest, SavingTreatsWhatStandsAtThePathAsEveryWriterDoes) {
    const TReport report = SampleReport();
    const std::string written = WriteReport(report);
    {
        SCOPED_TRACE("read-only");
        const TStandingFile f = MakeStandingFile("readonly", false);
        std::filesystem::permissions(f.Path, std::filesystem::perms::owner_read |
                                                 std::filesystem::perms::group_read);
        const TReportFileResult r = SaveReportFile(report, f.Path);
        EXPECT_EQ(r.Status, TReportFileStatus::CannotWrite);
        EXPECT_EQ(r.Error, EACCES);
        EXPECT_NE(r.Message.find(f.Path), std::string::npos) << r.Message;
        EXPECT_NE(r.Message.find("読み取り専用"), std::string::npos) << r.Message;
        EXPECT_EQ(f.Bytes(), "the user's bytes");
        EXPECT_TRUE(f.Others().empty());
        std::filesystem::remove_all(f.Dir);
    }
    {
        SCOPED_TRACE("link");
        const TStandingFile f = MakeStandingFile("link", true);
        const TReportFileResult r = SaveReportFile(report, f.Path);
        EXPECT_TRUE(r.Ok()) << r.Message;
        EXPECT_TRUE(std::filesystem::is_symlink(f.Path));
        EXPECT_EQ(f.Bytes(), written);
        EXPECT_TRUE(f.Others().empty());
        TReport loaded;
        ASSERT_TRUE(LoadReportFile(f.Path, loaded).Ok());
        EXPECT_TRUE(loaded.SameContent(report));
        std::filesystem::remove_all(f.Dir);
    }
    for (const bool link : {false, true}) {
        SCOPED_TRACE(link ? "file-size limit, through a link" : "file-size limit");
        const TStandingFile f = MakeStandingFile("limit", link);
        TReportFileResult r;
        {
            const TFileSizeLimit limit(written.size() / 2);
            r = SaveReportFile(report, f.Path);
        }
        EXPECT_EQ(r.Status, TReportFileStatus::CannotWrite);
        EXPECT_EQ(r.Error, EFBIG);
        EXPECT_NE(r.Message.find(f.Path), std::string::npos) << r.Message;
        EXPECT_NE(r.Message.find("大きすぎます"), std::string::npos) << r.Message;
        EXPECT_EQ(f.Bytes(), "the user's bytes");
        EXPECT_EQ(std::filesystem::is_symlink(f.Path), link);
        EXPECT_TRUE(f.Others().empty());
        std::filesystem::remove_all(f.Dir);
    }
}

// A save killed while it writes (by the file-size limit's own signal) leaves
// its temporary: the next open of the file removes it, as the next save
// does, and the user's hidden files beside it stay whatever their names.
TEST(ReportFileTest, AKilledSavesTemporaryGoesAtTheNextOpenOrSave) {
    const TReport report = SampleReport();
    const std::string written = WriteReport(report);
    for (const bool open : {true, false}) {
        for (const bool link : {false, true}) {
            SCOPED_TRACE(std::string(open ? "open" : "save") + (link ? ", through a link" : ""));
            const TStandingFile f = MakeStandingFile("killed", link);
            const std::vector<std::string> users = {".レポート.spt.backup", "レポート.spt.tmp1",
                                                    ".real.spt.Ab12Cd"};
            for (const std::string& name : users) {
                std::ofstream(std::filesystem::path(f.Target).parent_path() / name) << "mine";
            }
            std::fflush(nullptr);
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                std::signal(SIGXFSZ, SIG_DFL);
                rlimit lowered{};
                getrlimit(RLIMIT_FSIZE, &lowered);
                lowered.rlim_cur = written.size() / 2;
                setrlimit(RLIMIT_FSIZE, &lowered);
                SaveReportFile(report, f.Path);
                _exit(0);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status));
            ASSERT_EQ(WTERMSIG(status), SIGXFSZ);
            ASSERT_EQ(f.Others().size(), users.size() + 1) << "the killed save left no temporary";
            if (open) {
                TReport loaded;
                EXPECT_EQ(LoadReportFile(f.Path, loaded).Status, TReportFileStatus::NotAReport);
                EXPECT_EQ(f.Bytes(), "the user's bytes");
            } else {
                EXPECT_TRUE(SaveReportFile(report, f.Path).Ok());
                EXPECT_EQ(f.Bytes(), written);
            }
            std::vector<std::string> left = f.Others();
            std::sort(left.begin(), left.end());
            std::vector<std::string> kept = users;
            std::sort(kept.begin(), kept.end());
            EXPECT_EQ(left, kept);
            std::filesystem::remove_all(f.Dir);
        }
    }
}

TEST(ReportFileTest, Base64AgainstKnownTexts) {
    const std::pair<std::string, std::string> cases[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foob", "Zm9vYg=="},
                                                         {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(EncodeBase64(plain), encoded);
        EXPECT_EQ(DecodeBase64(encoded), plain);
    }
    for (const char* bad : {"Zg=", "Z===", "Zg==Zg==", "Zm9v!A==", "=Zg="}) {
        EXPECT_FALSE(DecodeBase64(bad).has_value()) << bad;
    }
}

TEST(ReportUndoTest, UndoAndRedoStepThroughSnapshotsThatSharePictures) {
    TReport report = SampleReport();
    TUndoHistory history(3);
    const TReport original = report;
    history.Remember(report);
    report.Pages[0].Objects[0].Left = 500;
    history.Remember(report);
    report.Pages[0].Objects.pop_back();
    ASSERT_TRUE(history.Undo(report));
    EXPECT_EQ(report.Pages[0].Objects.size(), 2u);
    EXPECT_EQ(report.Pages[0].Objects[0].Left, 500);
    ASSERT_TRUE(history.Undo(report));
    EXPECT_TRUE(report.SameContent(original));
    // The picture's bytes are the original's, not a copy.
    EXPECT_EQ(report.Pages[0].Objects[0].Graphic.Bytes, original.Pages[0].Objects[0].Graphic.Bytes);
    EXPECT_FALSE(history.Undo(report));
    ASSERT_TRUE(history.Redo(report));
    EXPECT_EQ(report.Pages[0].Objects[0].Left, 500);
    // A new change drops the redo steps; the cap keeps the newest steps.
    history.Remember(report);
    EXPECT_FALSE(history.CanRedo());
    for (int i = 0; i < 5; ++i) {
        history.Remember(report);
    }
    EXPECT_EQ(history.UndoCount(), 3u);
    history.Clear();
    EXPECT_FALSE(history.CanUndo());
}

TEST(ReportUndoTest, TheClipboardFragmentKeepsPicturesAndNamesStayUnique) {
    TReport report = SampleReport();
    const std::string fragment = CopyObjects(report.Pages[0], {0, 1});
    TReportPage& target = report.Pages[1];
    const std::size_t before = target.Objects.size();
    ASSERT_TRUE(PasteObjects(fragment, report, target));
    ASSERT_EQ(target.Objects.size(), before + 2);
    const TReportObject& pasted = target.Objects[before];
    EXPECT_EQ(pasted.Graphic, report.Pages[0].Objects[0].Graphic);
    EXPECT_EQ(pasted.TagStr, report.Pages[0].Objects[0].TagStr);
    EXPECT_NE(pasted.Name, "Picture1");
    EXPECT_EQ(target.Objects[before + 1].Name, "Memo2");
    // Text that is no fragment of ours pastes nothing.
    std::string error;
    EXPECT_FALSE(PasteObjects("plain text", report, target, &error));
    EXPECT_FALSE(PasteObjects(WriteReport(report), report, target, &error));
    EXPECT_EQ(target.Objects.size(), before + 2);
    EXPECT_FALSE(error.empty());
}

TEST(ReportModelTest, ZOrderAndUniqueNames) {
    TReport report = TReport::New();
    TReportPage& page = report.Pages[0];
    AddMemo(report, page);
    AddPicture(report, page);
    AddMemo(report, page);
    EXPECT_EQ(page.Objects[2].Name, "Memo2");
    BringToFront(page, 0);
    EXPECT_EQ(page.Objects.back().Name, "Memo1");
    SendToBack(page, 2);
    EXPECT_EQ(page.Objects.front().Name, "Memo1");
    EXPECT_EQ(AppendPage(report).Name, "Page2");
    EXPECT_EQ(UniqueObjectName(report, "Picture"), "Picture2");
}

} // namespace reportlib_reportfile_test_file
