/*
 * Drives the batch runner with written command files and compares what they leave behind: array
 * angles, messages, files on disk and exit status. A test prepares the core's document, Run writes
 * the script to the work folder, and the runner changes that same core, so the helpers can read
 * the outcome straight from it. Lines take effect in order and are not rolled back: after a
 * failure the earlier changes stay and the later lines do not run. Yield commands go through
 * callbacks on the runner, which must be set before the file is run.
 */
#include "app/batchrunner.h"
#include "app/yieldcommands.h"

#include "app/tests/appfixture.h"
#include "core/textutil.h"
#include "localisation/transstring.h"
#include "model/panel.h"
#include "yield/headlessrundisplay.h"

#include <random>

namespace app_batchrunner_test_file {

namespace {

using namespace AppTest;

// GoogleTest builds a new fixture for each test, so callbacks, the terminate request and the count
// of unknown commands start afresh. Within one test they carry over from one Run to the next, as
// do the document and the messages.
class BatchRunner : public TAppFixture {
protected:
    // Both members already exist when this body runs, so the core has finished initialising before
    // a test can hand the runner a file.
    BatchRunner() { core_.FinishInitialising(); }

    // Runs the lines (each ended by LF) as the command file run.txt.
    bool Run(const std::string& script, const std::string& name = "run.txt") {
        // The file is rewritten on each call, so a test can run several scripts in turn under one
        // name. Error texts contain this full path, and the expectations build it with Work(name)
        // too.
        Put(Work(name), script);
        return runner_.RunFile(Work(name));
    }
    // The arrays in the open project (open: a project is open with them).
    void AddArrays(int count, bool open = true) {
        // A tilt of 1 marks an array that no command has touched. The scripts set other values, so
        // a 1 found later means that the line did not reach that array.
        for (int i = 0; i < count; ++i) {
            Tpanel panel;
            panel.SetDefaultShape();
            panel.Tilt = 1.0;
            core_.GetDocument()->AddObject(&panel);
        }
        // Writing the document and opening it again gives the core an open project with a path.
        // With open false the arrays sit in a document without one, the state in which SaveVsm has
        // no path to save under.
        if (open) {
            ASSERT_TRUE(core_.WriteDocument(Work("arrays.vsm")));
            ASSERT_TRUE(core_.OpenDocumentFile(Work("arrays.vsm")));
        }
    }
    std::vector<double> Tilts() const {
        std::vector<double> tilts;
        for (unsigned i = 0; i < core_.GetDocument()->GetPanelCount(); ++i) {
            tilts.push_back(core_.GetDocument()->GetPanel(i)->Tilt);
        }
        return tilts;
    }
    double Direction(unsigned i) {
        // GetPanel hands out a pointer to const while GetDirection is not a const method, hence
        // the cast, which also keeps this helper from being const like Tilts.
        return const_cast<Tpanel*>(core_.GetDocument()->GetPanel(i))->GetDirection();
    }
    // The one error message of a failed run.
    std::string Error() const {
        // With no message or several, the count is returned as text. A comparison with the
        // expected message then fails and shows how many there were, instead of reading an element
        // that may not exist.
        const std::vector<std::string> shown = Messages();
        return shown.size() == 1 ? shown[0] : "(" + std::to_string(shown.size()) + " messages)";
    }

    // Declared before the runner because the runner is constructed from it: members are built in
    // this order and destroyed in reverse, so the core outlives the runner.
    App::TApplicationCore core_;
    App::TBatchRunner runner_{core_};
};

TEST_F(BatchRunner, ArrayAnglesFollowTheSelector) {
    AddArrays(5);
    EXPECT_TRUE(Run("SetArrayTilt ALL 30\n"));
    EXPECT_EQ(Tilts(), (std::vector<double>{30, 30, 30, 30, 30}));
    // The range 2-4 includes both ends. The reversed range 4-2 selects nothing and still succeeds,
    // so 99 appears nowhere, and 370 is stored as given, not reduced to 10.
    EXPECT_TRUE(Run("SetArrayTilt 2-4 12.5\nSetArrayTilt 4-2 99\nSetArrayTilt 0 370\n"));
    EXPECT_EQ(Tilts(), (std::vector<double>{370, 30, 12.5, 12.5, 12.5}));
    // A leading minus belongs to the value here, and 400 is kept without wrapping to 40. The range
    // 3-3 selects the single array 3.
    EXPECT_TRUE(Run("SetArrayAzimuth 1 -45\nSetArrayAzimuth 3-3 400\n"));
    EXPECT_EQ(Direction(1), -45);
    EXPECT_EQ(Direction(3), 400);
    EXPECT_EQ(Direction(0), 0);
    EXPECT_TRUE(Messages().empty());
}

// Batch mode meets the question whose Yes replaces another program's save of
// the document (saved there after the run opened it): it answers No, which
// keeps that save, and the line fails naming the document and the question.
TEST_F(BatchRunner, ADocumentSavedElsewhereIsNotReplacedByTheRunsSave) {
    const std::string path = Work("roof.vsm");
    // A second core plays the other program. It writes to the path directly, so core_ learns
    // nothing of the save until it goes to write there itself.
    const auto write = [&path](int arrays) {
        App::TApplicationCore writer;
        for (int i = 0; i < arrays; ++i) {
            Tpanel panel;
            panel.SetDefaultShape();
            writer.GetDocument()->AddObject(&panel);
        }
        ASSERT_TRUE(writer.WriteDocument(path));
    };
    write(1);
    // Stands for batch mode: no reply is queued through Answer, and the question is settled as No.
    sink_.AnswerByItself(true);
    ASSERT_TRUE(Run("OpenVsm " + path + "\n")) << Error();
    // Two arrays instead of one make the other save differ from the document the run holds, so the
    // byte comparison can tell which of them is on disk.
    write(2);
    const std::string otherSave = Bytes(path);
    EXPECT_FALSE(Run("SetArrayTilt 0 30\nSaveVsm\n"));
    EXPECT_TRUE(Bytes(path) == otherSave);
    // Calling back() on an empty vector is undefined, so a run that showed nothing yields an empty
    // string and fails the comparison below instead.
    const std::string error = Messages().empty() ? std::string() : Messages().back();
    // rfind with position 0 looks for a match at the very start only, so this is a prefix test. It
    // covers the file, the line, the reason and the start of the question; the rest of the
    // question's wording is left open.
    EXPECT_EQ(error.rfind("Command file " + Work("run.txt") + ", line 2: the document was not saved to " +
                              path + ", as batch mode answers No where Yes would give up data:\n  " +
                              path + " ",
                          0),
              0u)
        << error;
    // The same run in a window asks, and Yes replaces the other save.
    sink_.AnswerByItself(false);
    // The reply has to be queued before the run, since SaveVsm asks while RunFile is still
    // working.
    sink_.Answer(Message::mrYes);
    EXPECT_TRUE(Run("SaveVsm\n"));
    // The failed run had already set the tilt to 30 in memory, and the document still holds its
    // one array, so the bytes now written differ from the other save with its two.
    EXPECT_FALSE(Bytes(path) == otherSave);
}

// Batch mode meets the question whose Yes loses records of an older layout
// that the current format cannot hold: it answers No, the document is not
// written, and the line fails with the question and the document's path.
TEST_F(BatchRunner, ADocumentThatWouldLoseOldRecordsIsNotSavedByTheRun) {
    const std::string path = Work("old.vsm");
    {
        App::TApplicationCore writer;
        ASSERT_TRUE(writer.WriteDocument(path));
    }
    const std::string before = Bytes(path);
    sink_.AnswerByItself(true);
    ASSERT_TRUE(Run("OpenVsm " + path + "\n")) << Error();
    // Added after opening, straight into the document in memory. The file on disk has no such
    // record, so the question can come from the carried one alone.
    core_.GetDocument()->UnconvertedRecords.push_back(TCarriedSection{271, {'x'}});
    EXPECT_FALSE(Run("SaveVsm\n"));
    EXPECT_TRUE(Bytes(path) == before);
    const std::string error = Messages().empty() ? std::string() : Messages().back();
    // A prefix test again, with the question taken from the translated texts, so it follows the
    // language in use. UnescapeNewlines brings the stored text into the form in which it is shown.
    EXPECT_EQ(error.rfind("Command file " + Work("run.txt") + ", line 1: the document was not saved to " +
                              path + ", as batch mode answers No where Yes would give up data:\n  " +
                              UnescapeNewlines(Translation::Texts().Message.LosesOldRecords) + "\n" +
                              path,
                          0),
              0u)
        << error;
}

TEST_F(BatchRunner, AnIndexOutsideTheDocumentFailsAndChangesNoArray) {
    AddArrays(5);
    EXPECT_FALSE(Run("SetArrayTilt 0 7\nSetArrayTilt 3-5 30\nSetArrayTilt ALL 8\n"));
    EXPECT_EQ(Tilts(), (std::vector<double>{7, 1, 1, 1, 1}));
    EXPECT_EQ(Error(),
              "Command file " + Work("run.txt") +
                  ", line 2: there is no PV array 5 (the document has 5, numbered from 0)\n"
                  "  SetArrayTilt 3-5 30");

    // One fault per line: an index equal to the count, a range starting with a minus, a selector
    // that is no number, a letter O in place of a zero, a missing value, and no arguments at all.
    const std::string lines[] = {"SetArrayTilt 5 30", "SetArrayAzimuth -1-2 30",
                                 "SetArrayTilt x 30", "SetArrayTilt 1 3O",
                                 "SetArrayTilt ALL",  "SetArrayAzimuth"};
    for (const std::string& line : lines) {
        EXPECT_FALSE(Run(line + "\n")) << line;
    }
    EXPECT_EQ(Tilts(), (std::vector<double>{7, 1, 1, 1, 1}));
    // The first run left one message and each of the six lines adds exactly one, seven in all. A
    // line reporting twice or failing silently would change the sum.
    EXPECT_EQ(Messages().size(), 1u + std::size(lines));
}

TEST_F(BatchRunner, ADocumentWithoutArraysChangesNothing) {
    AddArrays(0);
    // With no arrays the index check does not apply: 2-4 and 7 succeed here, although an index of
    // 5 fails in a document with five arrays. A script can therefore run over an empty project
    // without stopping.
    EXPECT_TRUE(Run("SetArrayTilt ALL 30\nSetArrayTilt 2-4 30\nSetArrayAzimuth 7 30\n"));
    EXPECT_TRUE(Tilts().empty());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(BatchRunner, UnknownWordsAreSkippedAndTheEndComesAfterTheLastLine) {
    int minimised = 0;
    int terminated = 0;
    runner_.OnMinimize = [&] { ++minimised; };
    runner_.OnTerminate = [&] { ++terminated; };
    AddArrays(1);
    // Command words are matched with their case: Setarraytilt and calculation are unknown, so they
    // are skipped and counted while the run still succeeds. TerminateVsx records a request and
    // calls its callback but does not stop the reading, so the last line still sets 20.
    EXPECT_TRUE(Run("Minimize\nSetarraytilt ALL 50\ncalculation\nTerminateVsx\n"
                    "# still read\nSetArrayTilt ALL 20\n"));
    EXPECT_EQ(minimised, 1);
    EXPECT_EQ(terminated, 1);
    EXPECT_TRUE(runner_.IsTerminateRequested());
    EXPECT_EQ(Tilts(), std::vector<double>{20});
    EXPECT_TRUE(Messages().empty());
    // Each skipped line but the comment counts (named on standard error), so
    // the caller can report the run as not clean.
    EXPECT_EQ(runner_.UnknownCommandCount(), 2);
}

TEST_F(BatchRunner, AnEmptyLineEndsTheRunWhereItStands) {
    AddArrays(1);
    // An empty line with a command after it is a failure, not a blank to skip. The first line's 10
    // stays and the 20 is never set.
    EXPECT_FALSE(Run("SetArrayTilt ALL 10\n\nSetArrayTilt ALL 20\n"));
    EXPECT_EQ(Tilts(), std::vector<double>{10});
    EXPECT_EQ(Error(), "Command file " + Work("run.txt") + ", line 2: the line is empty");
}

TEST_F(BatchRunner, TerminateThenSaveStillSavesTheOpenedDocument) {
    AddArrays(2);
    ASSERT_TRUE(core_.WriteDocument(Work("roof.vsm")));
    // The file was written with tilts of 1, so a 35 in it can come only from the SaveVsm that
    // follows TerminateVsx.
    EXPECT_TRUE(Run("OpenVsm " + Work("roof.vsm") +
                    "\nSetArrayTilt ALL 35\nTerminateVsx\nSaveVsm\n"));
    EXPECT_EQ(core_.GetDocumentPath(), Work("roof.vsm"));

    // A separate core reads the file back, so the check rests on what reached the disk and not on
    // the document still in core_.
    App::TApplicationCore reader;
    ASSERT_TRUE(reader.OpenDocumentFile(Work("roof.vsm")));
    ASSERT_EQ(reader.GetDocument()->GetPanelCount(), 2u);
    EXPECT_EQ(reader.GetDocument()->GetPanel(1)->Tilt, 35);
}

TEST_F(BatchRunner, ADocumentThatCannotBeOpenedOrSavedFailsTheRun) {
    AddArrays(1, false);
    EXPECT_FALSE(Run("OpenVsm " + Work("missing.vsm") + "\nSetArrayTilt ALL 35\n"));
    EXPECT_EQ(Tilts(), std::vector<double>{1});
    EXPECT_NE(Messages().back().find("line 1: the document " + Work("missing.vsm") +
                                     " could not be opened"),
              std::string::npos);
    // No document open: there is no path to save under.
    EXPECT_FALSE(Run("SaveVsm\nSetArrayTilt ALL 35\n"));
    EXPECT_EQ(Tilts(), std::vector<double>{1});
}

TEST_F(BatchRunner, ReadBatRunsTheNestedFileAndItsFailureEndsTheCaller) {
    AddArrays(1);
    Put(Work("inner.txt"), "SetArrayTilt ALL 10\r\nSetArrayTilt ALL ten\r\n");
    EXPECT_FALSE(Run("ReadBat " + Work("inner.txt") + "\nSetArrayTilt ALL 99\n"));
    EXPECT_EQ(Tilts(), std::vector<double>{10});
    // The innermost file and line come first, with the command that failed, and the caller follows
    // in brackets. The quoted command has no CR at its end although the nested file uses CR LF.
    EXPECT_EQ(Error(), "Command file " + Work("inner.txt") +
                           ", line 2: 'ten' is not a valid number\n  SetArrayTilt ALL ten\n"
                           "(run from " + Work("run.txt") +
                           ", line 1)");

    Put(Work("inner.txt"), "SetArrayTilt ALL 10\n");
    // After a nested file that succeeds, the caller goes on with its next line, which the
    // direction of 5 proves.
    EXPECT_TRUE(Run("ReadBat " + Work("inner.txt") + "\nSetArrayAzimuth ALL 5\n"));
    EXPECT_EQ(Direction(0), 5);
    // A nested file that cannot be read is reported against the ReadBat line of the caller, as
    // there is no line of its own to name.
    EXPECT_FALSE(Run("ReadBat " + Work("none.txt") + "\n"));
    EXPECT_NE(Messages().back().find("line 1: cannot read the file"), std::string::npos);
}

TEST_F(BatchRunner, AFileThatRunsItselfFailsInsteadOfRecursing) {
    EXPECT_FALSE(Run("ReadBat " + Work("run.txt") + "\n"));
    EXPECT_EQ(Error(), "Command file " + Work("run.txt") + ", line 1: the command file " +
                           Work("run.txt") + " runs itself\n  ReadBat " + Work("run.txt"));
    // Through another file, named another way.
    Put(Work("b.txt"), "ReadBat " + root_ + "/work/../work/a.txt\n");
    // a.txt runs b.txt, which runs a.txt again through a path with work/../work in it. Comparing
    // the paths as plain text would miss this, so the runner has to recognise the same file under
    // both spellings.
    EXPECT_FALSE(Run("ReadBat " + Work("b.txt") + "\n", "a.txt"));
    EXPECT_NE(Messages().back().find("runs itself"), std::string::npos);
}

TEST_F(BatchRunner, NestingEndsAtSixteenFiles) {
    AddArrays(1);
    // chain<n>.txt runs chain<n+1>.txt; the last sets the tilt.
    auto chain = [&](int files) {
        // Files 1 to files-1 each get a ReadBat line for the next one. For chain(17) this
        // overwrites chain16.txt, which held the tilt command in the call for 16.
        for (int i = 1; i < files; ++i) {
            Put(Work("chain" + std::to_string(i) + ".txt"),
                "ReadBat " + Work("chain" + std::to_string(i + 1) + ".txt") + "\n");
        }
        Put(Work("chain" + std::to_string(files) + ".txt"),
            "SetArrayTilt ALL " + std::to_string(files) + "\n");
        return runner_.RunFile(Work("chain1.txt"));
    };
    // The first file counts towards the limit: sixteen files from chain1.txt to chain16.txt still
    // run, and the last one sets 16.
    EXPECT_TRUE(chain(16));
    EXPECT_EQ(Tilts(), std::vector<double>{16});
    EXPECT_FALSE(chain(17));
    // The seventeenth file is refused before it runs, so the tilt is still the 16 of the first
    // call and not 17.
    EXPECT_EQ(Tilts(), std::vector<double>{16});
    EXPECT_NE(Error().find("line 1: command files run each other more than 16 deep"),
              std::string::npos);
}

TEST_F(BatchRunner, YieldAndReportCommandsFailUntilTheirSubsystemsAreWiredIn) {
    const std::string lines[] = {"Calculation", "CalcSpecificDay 20130621", "SetJWACSV w.csv",
                                 "OutPowerCSV p.csv", "OutPowerHourlyCSV h.csv"};
    for (const std::string& line : lines) {
        EXPECT_FALSE(Run(line + "\n")) << line;
        // For a line without a blank, find returns npos and substr then takes the whole line, so
        // Calculation needs no special case.
        const std::string name = line.substr(0, line.find(' '));
        EXPECT_NE(Messages().back().find("line 1: the command " + name +
                                         " is not available in this build yet"),
                  std::string::npos)
            << Messages().back();
    }

    std::vector<std::string> calls;
    runner_.YieldCommands.Calculation = [&] { calls.push_back("calculation"); };
    // The date arrives as three numbers, already split and checked: 20130621 gives 2013, 6 and 21,
    // so the month is recorded as 6 without its leading zero.
    runner_.YieldCommands.CalcSpecificDay = [&](int year, int month, int day) {
        calls.push_back(std::to_string(year) + "/" + std::to_string(month) + "/" +
                        std::to_string(day));
    };
    runner_.YieldCommands.SetJwaCsv = [&](const std::string& path) { calls.push_back(path); };
    runner_.YieldCommands.OutPowerCsv = [&](const std::string& path) { calls.push_back(path); };
    runner_.YieldCommands.OutPowerHourlyCsv = [&](const std::string& path) {
        calls.push_back(path);
        // A callback reports its failure by throwing TBatchFailure. The runner catches it and adds
        // the file and line, so the callback gives just the cause.
        throw App::TBatchFailure("the hourly results are empty");
    };
    EXPECT_FALSE(Run("CalcSpecificDay 20130621\nCalculation\nSetJWACSV w.csv\nOutPowerCSV "
                     "p.csv\nOutPowerHourlyCSV h.csv\nCalculation\n"));
    EXPECT_EQ(calls,
              (std::vector<std::string>{"2013/6/21", "calculation", "w.csv", "p.csv", "h.csv"}));
    EXPECT_NE(Messages().back().find("line 5: the hourly results are empty"), std::string::npos);

    // Seven digits, nine digits, month 13, 29 February in a year that is not a leap year, and a
    // letter among the digits. The 2012 date below is the same day in a leap year and passes.
    for (const std::string date : {"2013062", "201306210", "20131321", "20130229", "2013o621"}) {
        EXPECT_FALSE(Run("CalcSpecificDay " + date + "\n")) << date;
    }
    EXPECT_TRUE(Run("CalcSpecificDay 20120229\n"));
    EXPECT_EQ(calls.back(), "2012/2/29");
}

TEST_F(BatchRunner, ADemonstrationTakesItsFilesFromTheDemoFolder) {
    fs::create_directories(ProgramFile("demo"));
    AddArrays(1);
    ASSERT_TRUE(core_.WriteDocument(ProgramFile("demo/step.vsm")));
    ASSERT_TRUE(core_.WriteDocument(Work("other.vsm")));
    // Another project is opened first, so the path compared after the run shows that OpenVsm
    // really switched to the one in the demo folder.
    ASSERT_TRUE(core_.OpenDocumentFile(Work("other.vsm")));
    std::vector<std::string> paths;
    runner_.YieldCommands.SetJwaCsv = [&](const std::string& path) { paths.push_back(path); };
    runner_.YieldCommands.OutPowerCsv = [&](const std::string& path) { paths.push_back(path); };
    DemoPlaying = true;
    EXPECT_TRUE(Run("OpenVsm step.vsm\nSetJWACSV w.csv\nOutPowerCSV p.csv\n"));
    EXPECT_EQ(core_.GetDocumentPath(), ProgramFile("demo/step.vsm"));
    EXPECT_TRUE(core_.IsDocumentOpen());
    // The file to read is looked up in the demo folder, while the output name reaches its callback
    // as written.
    EXPECT_EQ(paths, (std::vector<std::string>{ProgramFile("demo/w.csv"), "p.csv"}));

    // A step that closes the document: the open one closes, none opens.
    runner_.IsDemoStepClosingDocument = [] { return true; };
    // No other.vsm was put in the demo folder, yet the line succeeds: when the step closes the
    // document, the named file is not needed. The same kind of name fails below once the callback
    // is gone.
    EXPECT_TRUE(Run("OpenVsm other.vsm\n"));
    EXPECT_FALSE(core_.IsDocumentOpen());
    runner_.IsDemoStepClosingDocument = nullptr;
    EXPECT_FALSE(Run("OpenVsm missing.vsm\n"));
    EXPECT_FALSE(core_.IsDocumentOpen());
    EXPECT_TRUE(core_.GetDocumentPath().empty());
}

TEST_F(BatchRunner, PostProcessingCommandsEditTheFilesTheyName) {
    Put(Work("A.csv"), "a1\na2\na3\n");
    Put(Work("B.csv"), "b1\n");
    EXPECT_TRUE(Run("DeleteTopLine " + Work("A.csv") + "\nCatText " + Work("C.csv") + " " +
                    Work("A.csv") + " " + Work("B.csv") + "\nDeleteSomeLines 2-2 " + Work("C.csv") +
                    "\nMoveFile " + Work("C.csv") + " \"" + Work("D E.csv") + "\"\n"));
    EXPECT_EQ(Bytes(Work("D E.csv")), "a2\r\nb1\r\n");
    EXPECT_FALSE(Exists(Work("A.csv")));
    EXPECT_FALSE(Exists(Work("C.csv")));

    // CatText lacks its inputs, DeleteSomeLines has a number where a range belongs, the named file
    // is missing, the table's input is far too short, and MoveFile has no target.
    const std::string failing[] = {"CatText " + Work("C.csv"), "DeleteSomeLines 2 " + Work("x"),
                                   "DeleteTopLine " + Work("none.csv"),
                                   "CreateTable " + Work("T.csv") + " \"" + Work("D E.csv") + "\"",
                                   "MoveFile " + Work("x")};
    for (const std::string& line : failing) {
        EXPECT_FALSE(Run(line + "\n")) << line;
    }
    // CreateTable deletes its input after success, so the file still being there shows that the
    // failed call left it alone.
    EXPECT_TRUE(Exists(Work("D E.csv")));
}

TEST_F(BatchRunner, DamagedCommandFilesEndWithOneClearMessage) {
    AddArrays(1);
    // A fixed seed repeats the same bytes on each run with the same library, so a failing round
    // can be reproduced from its number.
    std::mt19937 random(42);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 200; ++round) {
        // Lengths go 0, 7, 14 and so on up to 294, then wrap: round 43 gives 301 % 300 = 1. Round
        // 0 is an entirely empty file.
        std::string bytes(static_cast<std::size_t>(round * 7 % 300), '\0');
        for (char& c : bytes) {
            c = static_cast<char>(byte(random));
        }
        // Some rounds start with commands, so damaged arguments are reached too.
        const char* starts[] = {"",
                                "SetArrayTilt ",
                                "ReadBat ",
                                "DeleteSomeLines ",
                                "CalcSpecificDay ",
                                "SetArrayAzimuth ALL "};
        bytes.insert(0, starts[round % 6]);
        const std::size_t before = Messages().size();
        // Random bytes may happen to form a file that runs through, so success is accepted. What
        // is required is that a failure shows one message, neither none nor several.
        if (!Run(bytes)) {
            ASSERT_EQ(Messages().size(), before + 1) << round;
            EXPECT_EQ(Messages().back().rfind("Command file ", 0), 0u);
        }
    }
    // A NUL in a file name would cut it short: the file is refused.
    EXPECT_FALSE(Run(std::string("DeleteTopLine ") + Work("A") + std::string(1, '\0') + "x\n"));
    // The NUL is added as a string of length 1 because a literal converted from a char pointer
    // would end there and the byte would not reach the file.
    EXPECT_NE(Messages().back().find("line 1 holds a NUL byte"), std::string::npos);
    EXPECT_EQ(Tilts().size(), 1u);
}

// Command files as users write them and commands that cannot do what they
// say, each run through a runner wired as the program's batch mode wires it:
// the exit status the program gives, the one message (file, line, cause and
// the command line) or none, and what the run left behind.
TEST_F(BatchRunner, EveryCommandFileEndsWithItsExitStatusAndWhatWentWrong) {
    AddArrays(1);
    ASSERT_TRUE(core_.WriteDocument(Work("roof.vsm")));
    const std::string run = Work("run.txt");
    // A single name of over 300 characters is longer than common file systems allow, so the move
    // passes the runner's own checks and is refused by the system, whose error text then appears
    // in the message.
    const std::string longName = Work(std::string(300, 'n') + ".csv");
    // Builds little-endian UTF-16 by putting a zero byte after each character, which is right for
    // ASCII text only. The mark is optional because the runner must recognise the encoding without
    // it too.
    auto utf16 = [](const std::string& text, bool mark) {
        std::string bytes = mark ? "\xFF\xFE" : "";
        for (const char c : text) {
            bytes += std::string{c, '\0'};
        }
        return bytes;
    };
    struct TCase {
        const char* what;
        std::string bytes;
        int status;
        std::string message; // the whole message; empty: none
        double tilt;         // the array's tilt afterwards
    };
    const TCase cases[] = {
        {"MoveFile of a source that does not exist",
         "MoveFile " + Work("missing.csv") + " " + Work("b.csv") + "\n", 1,
         "Command file " + run + ", line 1: the file " + Work("missing.csv") +
             " does not exist\n  MoveFile " + Work("missing.csv") + " " + Work("b.csv"),
         1},
        {"MoveFile into a folder that does not exist",
         "MoveFile " + Work("a.csv") + " " + Work("no-such-folder/a.csv") + "\n", 1,
         "Command file " + run + ", line 1: the folder " + Work("no-such-folder") +
             " to move " + Work("a.csv") + " into does not exist\n  MoveFile " + Work("a.csv") +
             " " + Work("no-such-folder/a.csv"),
         1},
        {"MoveFile onto a file that exists",
         "MoveFile " + Work("a.csv") + " " + Work("taken.csv") + "\n", 1,
         "Command file " + run + ", line 1: the file " + Work("taken.csv") + " already exists; " +
             Work("a.csv") + " was not moved over it\n  MoveFile " + Work("a.csv") + " " +
             Work("taken.csv"),
         1},
        {"MoveFile the system refuses", "MoveFile " + Work("a.csv") + " " + longName + "\n", 1,
         "Command file " + run + ", line 1: the file " + Work("a.csv") + " could not be moved to " +
             longName + ": File name too long\n  MoveFile " + Work("a.csv") + " " + longName,
         1},
        {"MoveFile that moves", "MoveFile " + Work("a.csv") + " " + Work("moved.csv") + "\n", 0,
         "", 1},
        {"a UTF-8 byte-order mark", "\xEF\xBB\xBFSetArrayTilt ALL 7\n", 0, "", 7},
        {"CR LF line ends", "SetArrayTilt ALL 8\r\nSetArrayAzimuth ALL 8\r\n", 0, "", 8},
        {"empty lines at the end", "SetArrayTilt ALL 9\n\n\n", 0, "", 9},
        {"empty CR LF lines at the end", "SetArrayTilt ALL 9.5\r\n\r\n", 0, "", 9.5},
        {"an empty line in the middle", "SetArrayTilt ALL 10\n\nSetArrayTilt ALL 11\n", 1,
         "Command file " + run + ", line 2: the line is empty", 10},
        {"UTF-16 with its mark", utf16("SetArrayTilt ALL 12\r\n", true), 1,
         "Command file " + run +
             ": the file is written in UTF-16, which command files cannot be; save it as UTF-8 or "
             "in the system's code page",
         1},
        {"UTF-16 without a mark", utf16("SetArrayTilt ALL 12\r\n", false), 1,
         "Command file " + run +
             ": the file is written in UTF-16, which command files cannot be; save it as UTF-8 or "
             "in the system's code page",
         1},
        {"an empty file", "", 1, "Command file " + run + ": the file holds no command", 1},
        {"empty lines and comments only", "\n# nothing yet\n\n", 1,
         "Command file " + run + ": the file holds no command", 1},
        {"an unterminated quote", "SetArrayTilt ALL 13\nMoveFile \"" + Work("a.csv") + " x\n", 1,
         "Command file " + run + ", line 2: the quote at character 10 is not closed\n  MoveFile \"" +
             Work("a.csv") + " x",
         13},
        {"Calculation with no project open", "Calculation\n", 1,
         "Command file " + run + ", line 1: no project is open\n  Calculation", 1},
        {"OutPowerCSV with no project open", "OutPowerCSV " + Work("p.csv") + "\n", 1,
         "Command file " + run + ", line 1: no project is open\n  OutPowerCSV " + Work("p.csv"),
         1},
        {"OpenVsm of a file that is no project", "OpenVsm " + Work("a.csv") + "\nCalculation\n",
         1,
         "Command file " + run + ", line 1: not a project file: " + Work("a.csv") +
             "\n  OpenVsm " + Work("a.csv"),
         1},
        {"OutPowerCSV before any run",
         "OpenVsm " + Work("roof.vsm") + "\nOutPowerCSV " + Work("p.csv") + "\n", 1,
         "Command file " + run + ", line 2: no results: run Calculation first\n  OutPowerCSV " +
             Work("p.csv"),
         1},
        {"OutPowerHourlyCSV before any run",
         "OpenVsm " + Work("roof.vsm") + "\nOutPowerHourlyCSV " + Work("h.csv") + "\n", 1,
         "Command file " + run +
             ", line 2: no results: run Calculation first\n  OutPowerHourlyCSV " + Work("h.csv"),
         1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases move or may damage these files, so both are written afresh and an earlier move's
        // target is removed. Otherwise the result would depend on the order of the cases.
        Put(Work("a.csv"), "a\r\n");
        Put(Work("taken.csv"), "t\r\n");
        fs::remove(Work("moved.csv"));
        App::TApplicationCore core;
        core.FinishInitialising();
        Tpanel panel;
        panel.SetDefaultShape();
        panel.Tilt = 1.0;
        core.GetDocument()->AddObject(&panel);
        // A project open with the array, but where the case says none is.
        if (std::string(c.what).find("no project open") == std::string::npos) {
            // The wording of the case's name decides whether this block runs, so renaming a case
            // to add or drop "no project open" changes its setup.
            ASSERT_TRUE(core.WriteDocument(Work("case.vsm")));
            ASSERT_TRUE(core.OpenDocumentFile(Work("case.vsm")));
        }
        // The runner starts without yield callbacks, and WireYieldCommands must fill them before
        // RunFile. Without it Calculation would fail as not available in the build instead of
        // giving the causes listed above.
        App::TBatchRunner runner(core);
        THeadlessRunDisplay display;
        App::WireYieldCommands(runner, core, display, nullptr);
        Put(run, c.bytes);
        const std::size_t before = Messages().size();
        EXPECT_EQ(runner.ExitStatus(runner.RunFile(run)), c.status);
        const std::vector<std::string> shown = Messages();
        if (c.message.empty()) {
            EXPECT_EQ(shown.size(), before) << shown.back();
        } else {
            EXPECT_EQ(shown.size(), before + 1);
            // The check above does not stop the test, so without this guard a silent failure would
            // be compared with the message of an earlier case, or back() would be called on
            // nothing.
            EXPECT_EQ(shown.size() > before ? shown.back() : "", c.message);
        }
        // Exact comparison of doubles works because the tilts used, 9.5 included, have exact
        // binary forms.
        EXPECT_EQ(core.GetDocument()->GetPanel(0)->Tilt, c.tilt);
        // A file that did not move is where it was, and nothing was written over.
        const bool moves = c.status == 0 && c.bytes.rfind("MoveFile", 0) == 0;
        // The single case that exits with 0 and starts with MoveFile is the one that moves a.csv.
        // In the others the source must still exist, and moved.csv must be absent, which reads as
        // an empty string below.
        EXPECT_EQ(Exists(Work("a.csv")), !moves);
        EXPECT_EQ(Exists(Work("moved.csv")) ? Bytes(Work("moved.csv")) : "", moves ? "a\r\n" : "");
        EXPECT_EQ(Bytes(Work("taken.csv")), "t\r\n");
        // Failed commands leave nothing half done: the missing folder is not created for the move,
        // and no output file is started before the results are known to exist.
        EXPECT_FALSE(Exists(Work("no-such-folder")));
        EXPECT_FALSE(Exists(Work("p.csv")));
        EXPECT_FALSE(Exists(Work("h.csv")));
    }
}

} // namespace

}  // namespace app_batchrunner_test_file
