#pragma once
// The batch-command interpreter: runs a plain-text command file, one command a
// line, on the application core, for the command line's batch requests, the
// demonstration player and the command ReadBat inside a command file.
//
// A line is split into words (app/batchscript.h); word 0 names the command,
// compared case-sensitively, and a line whose first word is no command is
// skipped: unless it starts with '#' (a comment) it is named (file, line, word)
// on standard error, the rest runs, and UnknownCommandCount() tells the caller
// to report the run as not clean. Relative paths are relative to the current folder; while a
// demonstration plays, the document and weather and hourly-output paths name
// files of the program folder's demo folder. Nothing a command file holds is
// handed to a shell or spliced into another program's command line.
//
// A command file is read as editors write it (CommandFileLines): a file in
// UTF-16 or UTF-32, or one that holds no command, fails as a whole before
// any line runs. Any failure (an empty line, a missing argument, more
// words than the command takes, an empty word between two blanks, a bad
// number, an array index outside the document, a file that cannot be read,
// written or moved, a file that is no document, a command that needs a
// project or a result without one, a command not available in this build)
// ends the whole run, every calling file included: one error message names
// the file, the line, the cause and the command line, and the run reports
// false. Dialogs of the operations called show as they always do (the
// headless sink answers them with their default button).

#include "app/batchscript.h"

#include <functional>
#include <string>
#include <vector>

namespace App {

class TApplicationCore;

// The commands that belong to the yield engine and the power reports. Each
// is wired in by its subsystem; while one is empty its command fails the run
// as not available in this build. A command ends the run by throwing
// TBatchFailure with the cause.
struct TBatchYieldCommands {
    // The yield calculation with the current settings. Both runs take the
    // check before a yield run first: a refusal fails the command with its
    // text, a far station gives a warning line.
    std::function<void()> Calculation;
    // The one-day calculation of the date (month 1-12, day of that month).
    std::function<void(int year, int month, int day)> CalcSpecificDay;
    // The JWA hourly CSV file becomes the yield engine's weather source. The
    // engine refuses a path longer than its file-name field.
    std::function<void(const std::string& path)> SetJwaCsv;
    // The power report's CSV for the total of all inverters.
    std::function<void(const std::string& path)> OutPowerCsv;
    // The hourly power CSV of the power report window.
    std::function<void(const std::string& path)> OutPowerHourlyCsv;
};

class TBatchRunner {
public:
    // Nesting of ReadBat, the outermost file counted.
    static constexpr int kMaxDepth = 16;

    explicit TBatchRunner(TApplicationCore& core) : core_(core) {}

    // Runs the file to its end; false, after the error message, when the run
    // failed. Called while a run is active (by a wired-in command), the file
    // becomes part of that run and a failure in it ends that run.
    bool RunFile(const std::string& path);

    // TerminateVsx was read: the program ends once the run is over.
    bool IsTerminateRequested() const { return terminateRequested_; }
    // Lines skipped because their first word is no command, over every run.
    int UnknownCommandCount() const { return unknownCommands_; }
    // The program's exit status in batch mode after its runs: 0 when every
    // run ran (ran) and no line was skipped, else 1.
    int ExitStatus(bool ran) const { return ran && unknownCommands_ == 0 ? 0 : 1; }

    TBatchYieldCommands YieldCommands;
    // The window's: Minimize minimises it; TerminateVsx asks it to close once
    // control is back in its event loop. Headless both only leave the flag.
    std::function<void()> OnMinimize;
    std::function<void()> OnTerminate;
    // The demonstration director's current step closes the document (no
    // document is opened by OpenVsm then).
    std::function<bool()> IsDemoStepClosingDocument;

private:
    struct TFrame {
        std::string Path;
        std::string Identity; // the canonical path, to find a file that runs itself
        int Line = 0;         // 0 while the file as a whole is read
        std::string Text;     // the line running
    };
    void RunNested(const std::string& path);
    // One line of the file on top of the stack; a failure throws.
    void ExecuteLine(const std::string& line);
    // The file argument as used: in the demo folder while a demonstration plays.
    std::string DemoPath(const std::string& argument) const;
    void OpenVsm(const std::string& argument);
    void SetArrayAngle(const std::vector<std::string>& words, bool tilt);
    void CalcSpecificDay(const std::string& date);
    std::string FailureText(const std::string& cause) const;
    // Fails the line when a question was answered No by itself since the
    // line began (the outcome said first, else that the line was not done).
    static void FailOnKeptAnswers(const std::string& outcome);

    TApplicationCore& core_;
    std::vector<TFrame> frames_;
    bool terminateRequested_ = false;
    int unknownCommands_ = 0;
};

} // namespace App
