// Command lines that say more or less than their command takes, commands run
// without a project, and the text files the line commands rewrite as editors
// write them: each through a runner wired as the program's batch mode wires
// it, with the one message it ends with and what it left on disk.
#include "app/batchrunner.h"
#include "app/yieldcommands.h"

#include "app/tests/appfixture.h"
#include "model/panel.h"
#include "yield/headlessrundisplay.h"

#include <functional>

namespace app_batchlines_test_file {

namespace {

using namespace AppTest;

// The runs of one test share the work folder, not a core: house.vsm and the text files stay on
// disk from one run to the next, while the document and the runner are built anew each time. A
// case therefore has to clear what an earlier one may have left.
class BatchLines : public TAppFixture {
protected:
    // Runs the command file on a fresh runner wired as batch mode wires it,
    // with one array (tilt 1) in the project house.vsm (written on the first
    // run), open when asked; the
    // exit status, the one message in message_ (empty: none).
    int Run(const std::string& bytes, bool open) {
        App::TApplicationCore core;
        core.FinishInitialising();
        Tpanel panel;
        panel.SetDefaultShape();
        panel.Tilt = 1.0;
        core.GetDocument()->AddObject(&panel);
        // The project is written only while it is missing, with the array still at tilt 1. Later
        // runs leave the file alone, so a change in its bytes can only come from the commands.
        if (!Exists(Work("house.vsm"))) {
            EXPECT_TRUE(core.WriteDocument(Work("house.vsm")));
        }
        // Without open the core still holds the array added above, but no project file was opened.
        // This is why the "no project is open" cases expect tilt 1 and not -1.
        if (open) {
            EXPECT_TRUE(core.OpenDocumentFile(Work("house.vsm")));
        }
        App::TBatchRunner runner(core);
        THeadlessRunDisplay display;
        // The null pointer stands where a stream for the result lines can be given; these tests
        // look at messages and files only.
        App::WireYieldCommands(runner, core, display, nullptr);
        Put(Work("run.txt"), bytes);
        // Messages() keeps those of earlier runs too, so the count is taken after the setup and
        // just before the file runs. What is added from here on belongs to this command file.
        const std::size_t before = Messages().size();
        const int status = runner.ExitStatus(runner.RunFile(Work("run.txt")));
        const std::vector<std::string> shown = Messages();
        // One new message is kept as its text and none as an empty string. Two would give "(2
        // messages)", which equals neither an expected message nor the empty string, so a command
        // that reports twice fails the comparison.
        message_ = shown.size() == before + 1 ? shown.back()
                   : shown.size() == before   ? ""
                                              : "(" + std::to_string(shown.size() - before) +
                                                  " messages)";
        // Read from the document as the run left it in memory, saved or not. -1 marks a document
        // without an array, a value no case expects.
        tilt_ = core.GetDocument()->GetPanelCount() > 0 ? core.GetDocument()->GetPanel(0)->Tilt
                                                        : -1;
        return status;
    }
    // The message of a run that failed at the line.
    std::string Failed(int line, const std::string& cause, const std::string& text) const {
        // The text is the failing line as it stands in the command file, without its line end.
        // Messages are compared whole, so the two blanks before it count as well.
        return "Command file " + Work("run.txt") + ", line " + std::to_string(line) + ": " +
               cause + "\n  " + text;
    }

    // Both fields are overwritten by each Run, so they have to be checked before the next one
    // starts.
    std::string message_;
    double tilt_ = 0;
};

// Each case is checked on four sides: the exit status, the whole message, the tilt in memory and
// the files on disk. A refused line must do nothing at all: MoveFile with a third word does not
// carry out the move that its first two words describe.
TEST_F(BatchLines, ALineDoesOnlyWhatItSaysAndNamesWhatItCannotDo) {
    const std::string project = Work("house.vsm");
    const std::string open = "OpenVsm " + project + "\n";
    // Words are parted at single blanks: "SetArrayTilt ALL  30" gives ALL, an empty word and 30,
    // so argument 2 is the empty one, yet one blank at the line's end adds no word. With no
    // project open that message comes first, even where the number is bad ("ALL abc").
    const struct {
        const char* what;
        bool open;
        std::string lines;
        int line;            // the line the run fails at; 0: it does not fail
        std::string cause;
        double tilt;         // the array's tilt afterwards
    } cases[] = {
        {"SaveVsm with a file name", true, open + "SetArrayTilt ALL 17.5\nSaveVsm " +
         Work("mod.vsm") + "\n", 3,
         "SaveVsm takes no argument; nothing was done for the rest of the line: '" +
             Work("mod.vsm") + "'", 17.5},
        {"MoveFile with a third word", true, "MoveFile " + Work("t.txt") + " " + Work("m.txt") +
         " MoveFile\n", 1,
         "MoveFile takes 2 arguments; nothing was done for the rest of the line: 'MoveFile'", 1},
        {"SetArrayTilt with two more words", true, "SetArrayTilt ALL 30 and 40\n", 1,
         "SetArrayTilt takes 2 arguments; nothing was done for the rest of the line: 'and' "
         "'40'", 1},
        {"Calculation with a word", true, "Calculation now\n", 1,
         "Calculation takes no argument; nothing was done for the rest of the line: 'now'", 1},
        {"TerminateVsx with a word", true, "TerminateVsx 0\n", 1,
         "TerminateVsx takes no argument; nothing was done for the rest of the line: '0'", 1},
        {"a blank at the end says nothing more", true, "SetArrayTilt ALL 31 \n", 0, "", 31},
        {"two blanks between words", true, "MoveFile  " + Work("t.txt") + " " + Work("m.txt") +
         "\n", 1, "argument 1 of MoveFile is empty (two blanks in a row make an empty word)", 1},
        {"two blanks before a number", true, "SetArrayTilt ALL  30\n", 1,
         "argument 2 of SetArrayTilt is empty (two blanks in a row make an empty word)", 1},
        {"SetArrayAzimuth -1", true, "SetArrayAzimuth -1 30\n", 1,
         "there is no PV array -1 (the document has 1, numbered from 0)", 1},
        {"SetArrayTilt -1", true, "SetArrayTilt -1 30\n", 1,
         "there is no PV array -1 (the document has 1, numbered from 0)", 1},
        {"a range with a part that is no number", true, "SetArrayTilt 0-x 30\n", 1,
         "'0-x' is not a range first-last of whole numbers", 1},
        {"a range with a sign first", true, "SetArrayTilt -1-0 30\n", 1,
         "'-1-0' is not a range first-last of whole numbers", 1},
        {"DeleteSomeLines of one number", true, "DeleteSomeLines 2 " + Work("t.txt") + "\n", 1,
         "'2' is not a range first-last of whole numbers", 1},
        {"SaveVsm with no project open", false, "SaveVsm\n", 1, "no project is open", 1},
        {"SetArrayTilt with no project open", false, "SetArrayTilt ALL 30\n", 1,
         "no project is open", 1},
        {"SetArrayTilt of no number with no project open", false, "SetArrayTilt ALL abc\n", 1,
         "no project is open", 1},
        {"SetArrayAzimuth with no project open", false, "SetArrayAzimuth 0 30\n", 1,
         "no project is open", 1},
        {"Calculation with no project open", false, "Calculation\n", 1, "no project is open", 1},
        {"CalcSpecificDay with no project open", false, "CalcSpecificDay 20130621\n", 1,
         "no project is open", 1},
        {"OutPowerCSV with no project open", false, "OutPowerCSV " + Work("p.csv") + "\n", 1,
         "no project is open", 1},
        {"OutPowerHourlyCSV with no project open", false,
         "OutPowerHourlyCSV " + Work("h.csv") + "\n", 1, "no project is open", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Leftovers of an earlier case would make the checks at the end of the loop fail for the
        // wrong reason.
        for (const char* name : {"mod.vsm", "m.txt", "p.csv", "h.csv"}) {
            fs::remove(Work(name));
        }
        Put(Work("t.txt"), "t\r\n");
        Run("Minimize\n", false); // house.vsm written once
        // Taken after the run above, since in the first case the project does not exist before it.
        // The run under test then finds the file in place and does not write it during its setup.
        const std::string saved = Bytes(project);
        const int status = Run(c.lines, c.open);
        EXPECT_EQ(status, c.line == 0 ? 0 : 1);
        std::string failed;
        if (c.line > 0) {
            std::size_t start = 0;
            for (int line = 1; line < c.line; ++line) {
                start = c.lines.find('\n', start) + 1;
            }
            failed = Failed(c.line, c.cause,
                            c.lines.substr(start, c.lines.find('\n', start) - start));
        }
        EXPECT_EQ(message_, failed);
        // An exact comparison is enough here: 1, 17.5 and 31 have exact binary values.
        EXPECT_EQ(tilt_, c.tilt);
        // Nothing was saved, written or moved.
        EXPECT_TRUE(Bytes(project) == saved);
        EXPECT_EQ(Bytes(Work("t.txt")), "t\r\n");
        for (const char* name : {"mod.vsm", "m.txt", "p.csv", "h.csv"}) {
            EXPECT_FALSE(Exists(Work(name))) << name;
        }
    }
}

// A command file with a NUL byte in it, in a line or beside a line end, is
// refused by name before any of its lines runs.
TEST_F(BatchLines, ACommandFileWithANulByteRunsNothing) {
    const struct {
        const char* what;
        std::string bytes;
        int line;
    } cases[] = {
        {"inside a command", std::string("SetArrayTilt ALL 30\nMini\0mize\n", 30), 2},
        {"after a line end", std::string("SetArrayTilt ALL 3\n\0Minimize\nMinimize\n", 38), 2},
        {"before a line end", std::string("SetArrayTilt ALL 30\0\nMinimize\nMinimize\n", 39), 1},
        {"in the last line, without its end", std::string("SetArrayTilt ALL 30\nMinimize\0", 29),
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Run("Minimize\n", false); // house.vsm written once
        const std::string saved = Bytes(Work("house.vsm"));
        EXPECT_EQ(Run(c.bytes, true), 1);
        // Built by hand and not with Failed, since this message refuses the whole file and does
        // not repeat the line.
        EXPECT_EQ(message_, "Command file " + Work("run.txt") + ": line " +
                                std::to_string(c.line) +
                                " holds a NUL byte, which no text holds; nothing of the file "
                                "was run");
        // In three of the four cases a sound SetArrayTilt stands on the line before the NUL's. A
        // runner that checked line by line would have set 30 or 3 by then.
        EXPECT_EQ(tilt_, 1.0);
        EXPECT_TRUE(Bytes(Work("house.vsm")) == saved);
    }
}

// A UTF-16 text of ASCII characters, with its mark or without.
std::string Utf16(const std::string& text, bool mark) {
    // The mark FF FE means the low byte comes first, so a character's own byte goes before its
    // zero byte.
    std::string bytes = mark ? "\xFF\xFE" : "";
    for (const char c : text) {
        // The braces make a string of exactly two bytes, NUL included: 'a' becomes 61 00. The high
        // byte is fixed at zero, which is right for ASCII only.
        bytes += std::string{c, '\0'};
    }
    return bytes;
}

TEST_F(BatchLines, TheLineCommandsRewriteFilesAsEditorsWroteThemOrChangeNothing) {
    const std::string f = Work("f.txt");
    const std::string a = Work("a.txt");
    const std::string b = Work("b.txt");
    const std::string out = Work("out.txt");
    // "日本" in UTF-16 without its mark, then an ASCII line.
    const std::string japanese16("\xE5\x65\x2C\x67\r\0\n\0x\0\r\0\n\0", 14);
    // Not valid UTF-8, because 0x93 cannot begin a character there. It already ends in CR LF, so
    // the same bytes serve as input and as the expected result.
    const std::string cp932 = "\x93\xFA\x96\x7B\r\n";
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files; // before the run
        std::string command;
        std::string cause; // empty: the command runs
        // A CatText that succeeds removes its inputs, hence their empty entries. If one input has
        // the UTF-8 mark, the output has it once, at its start, even when that input comes second.
        std::vector<std::pair<std::string, std::string>> after; // "": no such file
    } cases[] = {
        {"DeleteTopLine of lines ended by CR alone", {{f, "abc\rdef\rghi\r"}},
         "DeleteTopLine " + f, "", {{f, "def\r\nghi\r\n"}}},
        {"DeleteSomeLines 1-1 of lines ended by CR alone", {{f, "abc\rdef\rghi\r"}},
         "DeleteSomeLines 1-1 " + f, "", {{f, "def\r\nghi\r\n"}}},
        {"DeleteSomeLines 2-3 of mixed line ends", {{f, "a\rb\nc\r\nd"}},
         "DeleteSomeLines 2-3 " + f, "", {{f, "a\r\nd\r\n"}}},
        {"DeleteTopLine keeps the UTF-8 mark and text", {{f, "\xEF\xBB\xBFtop\r結果\r"}},
         "DeleteTopLine " + f, "", {{f, "\xEF\xBB\xBF結果\r\n"}}},
        {"DeleteTopLine keeps the code page's bytes", {{f, "top\r" + cp932}},
         "DeleteTopLine " + f, "", {{f, cp932}}},
        {"DeleteTopLine of UTF-16", {{f, Utf16("a1\r\na2\r\na3\r\n", true)}},
         "DeleteTopLine " + f,
         "the file " + f + " is written in UTF-16, which the line commands cannot write back; "
                           "nothing was changed",
         {{f, Utf16("a1\r\na2\r\na3\r\n", true)}}},
        {"DeleteSomeLines of UTF-16 without its mark, Japanese first", {{f, japanese16}},
         "DeleteSomeLines 1-1 " + f,
         "the file " + f + " is written in UTF-16, which the line commands cannot write back; "
                           "nothing was changed",
         {{f, japanese16}}},
        {"CatText of lines ended by CR alone", {{a, "a1\ra2\r"}, {b, "b1\r"}},
         "CatText " + out + " " + a + " " + b, "",
         {{out, "a1\r\na2\r\nb1\r\n"}, {a, ""}, {b, ""}}},
        {"CatText of UTF-8 with its mark and ASCII", {{a, "a1\n"}, {b, "\xEF\xBB\xBF結果\n"}},
         "CatText " + out + " " + a + " " + b, "",
         {{out, "\xEF\xBB\xBF" "a1\r\n結果\r\n"}, {a, ""}, {b, ""}}},
        {"CatText with one input in UTF-16", {{a, Utf16("a1\r\n", true)}, {b, "b1\r\n"}},
         "CatText " + out + " " + a + " " + b,
         "the file " + a + " is written in UTF-16, which the line commands cannot write back; "
                           "nothing was changed",
         {{out, ""}, {a, Utf16("a1\r\n", true)}, {b, "b1\r\n"}}},
        {"CatText of UTF-8 and the code page", {{a, "結果\n"}, {b, cp932}},
         "CatText " + out + " " + a + " " + b,
         "the files " + a + " (UTF-8) and " + b + " (CP932) are in different forms; nothing "
                                                  "was joined",
         {{out, ""}, {a, "結果\n"}, {b, cp932}}},
        {"CreateTable of UTF-16", {{a, Utf16("a\r\n", false)}},
         "CreateTable " + out + " " + a,
         "the file " + a + " is written in UTF-16, which the line commands cannot write back; "
                           "nothing was changed",
         {{out, ""}, {a, Utf16("a\r\n", false)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All four names are cleared, not just those the case writes, because out.txt may be left
        // from an earlier join.
        for (const std::string& name : {f, a, b, out}) {
            fs::remove(name);
        }
        for (const auto& [name, bytes] : c.files) {
            Put(name, bytes);
        }
        // Run without an open project, which the line commands do not need.
        EXPECT_EQ(Run(c.command + "\n", false), c.cause.empty() ? 0 : 1);
        EXPECT_EQ(message_, c.cause.empty() ? "" : Failed(1, c.cause, c.command));
        for (const auto& [name, bytes] : c.after) {
            EXPECT_EQ(Exists(name) ? Bytes(name) : "", bytes) << name;
            // Reading a missing file as "" would hide the difference between no file and an empty
            // one; this check tells them apart.
            EXPECT_EQ(Exists(name), !bytes.empty()) << name;
        }
    }
}

// A link at the target counts as an existing file, whether or not it leads anywhere. The move is
// refused and the link, its target and the source stay as they were.
TEST_F(BatchLines, MoveFileNeverReplacesWhatALinkAtTheTargetNames) {
    const std::string from = Work("from.txt");
    const std::string link = Work("link.txt");
    const std::string kept = Work("kept.txt");
    // The dangling link is the harder case: an existence test that follows links finds nothing
    // there and would let the move go ahead.
    for (const bool dangling : {true, false}) {
        SCOPED_TRACE(dangling ? "a link to nothing" : "a link to a file");
        // Removes the link itself, not the file it names, so kept.txt needs its own removal.
        fs::remove(link);
        fs::remove(kept);
        Put(from, "from\r\n");
        if (!dangling) {
            Put(kept, "kept\r\n");
        }
        fs::create_symlink(kept, link);
        const std::string line = "MoveFile " + from + " " + link;
        EXPECT_EQ(Run(line + "\n", false), 1);
        EXPECT_EQ(message_, Failed(1, "the file " + link + " already exists; " + from +
                                          " was not moved over it",
                                   line));
        // These checks do not follow the link. A move that renamed over it would leave a plain
        // file under this name.
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link), kept);
        EXPECT_EQ(Bytes(from), "from\r\n");
        // A move that wrote through the link would show here as the text of from.txt.
        EXPECT_EQ(Exists(kept) ? Bytes(kept) : "", dangling ? "" : "kept\r\n");
    }
}

} // namespace

} // namespace app_batchlines_test_file
