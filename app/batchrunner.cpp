#include "app/batchrunner.h"

#include "app/applicationcore.h"
#include "app/batchtext.h"
#include "app/commandline.h"
#include "app/programvalues.h"
#include "core/message.h"
#include "core/programstate.h"
#include "core/textutil.h"
#include "core/ttime.h"
#include "model/panel.h"
#include "platform/codec.h"
#include "platform/files.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace App {

namespace {

// The same file however it is named, for finding a file that runs itself.
std::string FileIdentity(const std::string& path) {
    std::error_code error;
    const fs::path canonical = fs::weakly_canonical(fs::absolute(path, error), error);
    return error ? path : canonical.string();
}

Tpanel& MutablePanel(Tkage& document, unsigned index) {
    const Tpanel* panel = document.GetPanel(index);
    const int object = document.GetCadManager().IndexOf(panel);
    return dynamic_cast<Tpanel&>(*document.GetObject(static_cast<unsigned>(object)));
}

std::string NotAvailable(const std::string& command) {
    return "the command " + command + " is not available in this build yet";
}

// The arguments each command takes; one that takes More takes any number past
// them. A line with more words than its command takes fails: the words would
// be read as meant and do nothing.
struct TCommandShape {
    const char* Name;
    std::size_t Arguments;
    bool More;
};
constexpr TCommandShape kCommandShapes[] = {
    {"ReadBat", 1, false},       {"Minimize", 0, false},        {"OpenVsm", 1, false},
    {"SaveVsm", 0, false},       {"SetJWACSV", 1, false},       {"CalcSpecificDay", 1, false},
    {"Calculation", 0, false},   {"OutPowerCSV", 1, false},     {"OutPowerHourlyCSV", 1, false},
    {"SetArrayTilt", 2, false},  {"SetArrayAzimuth", 2, false}, {"DeleteTopLine", 1, false},
    {"DeleteSomeLines", 2, false}, {"CatText", 2, true},        {"MoveFile", 2, false},
    {"CreateTable", 2, false},   {"TerminateVsx", 0, false},
};

const TCommandShape* ShapeOf(const std::string& name) {
    for (const TCommandShape& shape : kCommandShapes) {
        if (name == shape.Name) {
            return &shape;
        }
    }
    return nullptr;
}

std::string ArgumentCount(std::size_t count) {
    return count == 0   ? "no argument"
           : count == 1 ? "1 argument"
                        : std::to_string(count) + " arguments";
}

} // namespace

bool TBatchRunner::RunFile(const std::string& path) {
    if (!frames_.empty()) {
        // A run already active (a hook that runs a file): part of that run.
        RunNested(path);
        return true;
    }
    try {
        RunNested(path);
        return true;
    } catch (const std::exception& failure) {
        // A failure is a TBatchFailure; anything else thrown by the operations
        // called ends the run the same way.
        std::string text = frames_.empty() ? "Command file " + path + ": " + failure.what()
                                           : FailureText(failure.what());
        frames_.clear();
        Message::TErrorDialog().Show(text);
        return false;
    }
}

void TBatchRunner::FailOnKeptAnswers(const std::string& outcome) {
    const std::vector<std::string> kept = Message::TakeKeptAnswers();
    if (kept.empty()) {
        return;
    }
    std::string text = outcome.empty() ? std::string("the line was not done") : outcome;
    text += ", as batch mode answers No where Yes would give up data:";
    for (const std::string& question : kept) {
        text += "\n  " + UnescapeNewlines(question);
    }
    throw TBatchFailure(text);
}

std::string TBatchRunner::FailureText(const std::string& cause) const {
    const TFrame& failed = frames_.back();
    std::string text = "Command file " + failed.Path +
                       (failed.Line > 0 ? ", line " + std::to_string(failed.Line) : "") + ": " +
                       cause;
    if (!failed.Text.empty()) {
        text += "\n  " + failed.Text;
    }
    for (auto caller = frames_.rbegin() + 1; caller != frames_.rend(); ++caller) {
        text += "\n(run from " + caller->Path + ", line " + std::to_string(caller->Line) + ")";
    }
    return text;
}

void TBatchRunner::RunNested(const std::string& path) {
    if (frames_.size() >= static_cast<std::size_t>(kMaxDepth)) {
        throw TBatchFailure("command files run each other more than " + std::to_string(kMaxDepth) +
                            " deep");
    }
    const std::string identity = FileIdentity(path);
    for (const TFrame& frame : frames_) {
        if (frame.Identity == identity) {
            throw TBatchFailure("the command file " + path + " runs itself");
        }
    }
    const std::string bytes = BatchText::LoadBytes(path);
    // Frames stay on the stack when a line fails, for the message.
    frames_.push_back({path, identity, 0, {}});
    const std::vector<std::string> lines = CommandFileLines(bytes);
    // A file of nothing, or of comments only, asked for nothing that could
    // have been done.
    if (std::none_of(lines.begin(), lines.end(),
                     [](const std::string& line) { return !line.empty() && line[0] != '#'; })) {
        throw TBatchFailure("the file holds no command");
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        frames_.back().Line = static_cast<int>(i) + 1;
        frames_.back().Text.clear();
        Message::TakeKeptAnswers();
        ExecuteLine(lines[i]);
        // A question whose Yes would have given up data was answered No: what
        // the line asked for was not done.
        FailOnKeptAnswers({});
    }
    frames_.pop_back();
}

void TBatchRunner::ExecuteLine(const std::string& line) {
    if (line.empty()) {
        throw TBatchFailure("the line is empty");
    }
    frames_.back().Text = line;
    const std::vector<std::string> words = SplitBatchWords(line);
    const std::string& name = words[0];
    // A blank at the end of the line says nothing more; an empty word before
    // (two blanks in a row) would name no file and no number.
    std::size_t given = words.size();
    while (given > 1 && words[given - 1].empty()) {
        --given;
    }
    if (const TCommandShape* shape = ShapeOf(name)) {
        for (std::size_t i = 1; i < given; ++i) {
            if (words[i].empty()) {
                throw TBatchFailure("argument " + std::to_string(i) + " of " + name +
                                    " is empty (two blanks in a row make an empty word)");
            }
        }
        if (given - 1 < shape->Arguments) {
            throw TBatchFailure(name + " needs more arguments");
        }
        if (!shape->More && given - 1 > shape->Arguments) {
            std::string extra;
            for (std::size_t i = shape->Arguments + 1; i < given; ++i) {
                extra += (extra.empty() ? "'" : " '") + words[i] + "'";
            }
            throw TBatchFailure(name + " takes " + ArgumentCount(shape->Arguments) +
                                "; nothing was done for the rest of the line: " + extra);
        }
    }
    auto argument = [&](std::size_t i) -> const std::string& {
        if (i >= words.size()) {
            throw TBatchFailure(name + " needs more arguments");
        }
        return words[i];
    };
    // The file arguments: a NUL, which would cut a name short where the
    // system takes it, never reaches a line (CommandFileLines refuses it).
    const auto& path = argument;
    auto yield = [&](const auto& command) -> const auto& {
        if (!command) {
            throw TBatchFailure(NotAvailable(name));
        }
        return command;
    };
    // What a command that changes or saves the project would do to the empty
    // document of no project.
    auto requireProject = [&] {
        if (!core_.IsDocumentOpen()) {
            throw TBatchFailure("no project is open");
        }
    };

    if (name == "ReadBat") {
        RunNested(path(1));
    } else if (name == "Minimize") {
        if (OnMinimize) {
            OnMinimize();
        }
    } else if (name == "OpenVsm") {
        OpenVsm(path(1));
    } else if (name == "SaveVsm") {
        requireProject();
        const std::string& saved = core_.GetDocumentPath();
        // As the window's Save, which asks for a name: a sample of the
        // program folder is never saved over.
        if (core_.IsDocumentOpen() && IsInProgramFolder(saved)) {
            throw TBatchFailure("the document " + saved +
                                " is a sample of the program folder, which is never saved over");
        }
        if (!core_.SaveDocument()) {
            FailOnKeptAnswers("the document was not saved to " + saved);
            throw TBatchFailure(saved.empty() ? "there is no document to save"
                                              : "the document could not be saved to " + saved);
        }
        // Saved, but a file of the set stayed as it was: its results are not
        // saved, which a study must not take for done.
        std::vector<std::string> left = core_.LastSaveLeftFiles();
        if (!left.empty()) {
            std::string text = "the document was saved to " + saved + ", but not all of its files:";
            for (const std::string& line : Message::TakeKeptAnswers()) {
                text += "\n  " + UnescapeNewlines(line) + " (answered No in batch mode)";
            }
            for (const std::string& line : left) {
                text += "\n  " + line;
            }
            throw TBatchFailure(text);
        }
    } else if (name == "SetJWACSV") {
        const std::string file = DemoPath(path(1));
        yield(YieldCommands.SetJwaCsv)(file);
    } else if (name == "CalcSpecificDay") {
        CalcSpecificDay(argument(1));
    } else if (name == "Calculation") {
        yield(YieldCommands.Calculation)();
    } else if (name == "OutPowerCSV") {
        const std::string& file = path(1);
        yield(YieldCommands.OutPowerCsv)(file);
    } else if (name == "OutPowerHourlyCSV") {
        const std::string file = DemoPath(path(1));
        yield(YieldCommands.OutPowerHourlyCsv)(file);
    } else if (name == "SetArrayTilt" || name == "SetArrayAzimuth") {
        requireProject();
        SetArrayAngle(words, name == "SetArrayTilt");
    } else if (name == "DeleteTopLine") {
        BatchText::DeleteTopLine(path(1));
    } else if (name == "DeleteSomeLines") {
        const TBatchRange range = ParseBatchRange(argument(1));
        BatchText::DeleteSomeLines(range, path(2));
    } else if (name == "CatText") {
        const std::string& output = path(1);
        path(2); // one input at least
        std::vector<std::string> inputs;
        for (std::size_t i = 2; i < words.size(); ++i) {
            inputs.push_back(path(i));
        }
        BatchText::CatText(output, inputs);
    } else if (name == "MoveFile") {
        BatchText::MoveFile(path(1), path(2));
    } else if (name == "CreateTable") {
        BatchText::CreateTable(path(1), path(2));
    } else if (name == "TerminateVsx") {
        // The end comes once control is back in the event loop: the rest of
        // the run still runs.
        terminateRequested_ = true;
        if (OnTerminate) {
            OnTerminate();
        }
    } else if (!name.empty() && name[0] == '#') {
        // A comment, as the README's sample uses them.
    } else {
        // A typo must not pass for a run that did what was asked: the line is
        // skipped, the rest runs, and the run is reported as not clean.
        ++unknownCommands_;
        frames_.back().Text.clear();
        std::fprintf(stderr, "vesmira: %s\n",
                     FailureText("unknown command '" + name + "', the line is skipped").c_str());
    }
}

std::string TBatchRunner::DemoPath(const std::string& argument) const {
    if (!DemoPlaying) {
        return argument;
    }
    return Platform::Files::NativePath(ProgramFolder() + "/demo/" + argument);
}

void TBatchRunner::OpenVsm(const std::string& argument) {
    if (!DemoPlaying) {
        // Only documents: a study that went on without the one it named
        // would run on whatever was open before.
        if (!IsDocumentPath(argument)) {
            throw TBatchFailure("not a project file: " + argument);
        }
        if (!core_.OpenDocumentFile(argument)) {
            throw TBatchFailure("the document " + argument + " could not be opened");
        }
        // Results of a partly read model would be wrong without a word.
        if (core_.IsLastReadDamaged()) {
            throw TBatchFailure("the document " + argument + " is damaged");
        }
        return;
    }
    const std::string file = DemoPath(argument);
    const bool closing = IsDemoStepClosingDocument && IsDemoStepClosingDocument();
    if (!core_.OpenDemoDocument(file, closing)) {
        throw TBatchFailure("the document " + file + " could not be opened");
    }
    if (!closing && core_.IsLastReadDamaged()) {
        throw TBatchFailure("the document " + file + " is damaged");
    }
}

void TBatchRunner::SetArrayAngle(const std::vector<std::string>& words, bool tilt) {
    if (words.size() < 3) {
        throw TBatchFailure(words[0] + " needs more arguments");
    }
    const std::string& selector = words[1];
    Tkage& document = *core_.GetDocument();
    const unsigned count = document.GetPanelCount();
    if (count == 0) {
        return;
    }
    TBatchRange range;
    if (selector == "ALL") {
        range = {0, static_cast<int>(count) - 1};
    } else if (selector.find('-', 1) != std::string::npos) {
        // A range; a leading sign belongs to one index.
        range = ParseBatchRange(selector);
    } else {
        range.First = range.Last = ParseBatchInteger(selector);
    }
    if (range.Last < range.First) {
        return;
    }
    // The whole selection is checked first: a bad index changes no array.
    if (range.First < 0 || static_cast<unsigned>(range.Last) >= count) {
        const int bad = range.First < 0 ? range.First : range.Last;
        throw TBatchFailure("there is no PV array " + std::to_string(bad) + " (the document has " +
                            std::to_string(count) + ", numbered from 0)");
    }
    const double degrees = ParseBatchNumber(words[2]);
    // Stored as given, not folded; nothing is rebuilt until the next
    // calculation reads the angles.
    for (int i = range.First; i <= range.Last; ++i) {
        Tpanel& panel = MutablePanel(document, static_cast<unsigned>(i));
        if (tilt) {
            panel.Tilt = degrees;
        } else {
            panel.GetDirection() = degrees;
        }
    }
}

void TBatchRunner::CalcSpecificDay(const std::string& date) {
    const bool digits =
        date.size() == 8 && date.find_first_not_of("0123456789") == std::string::npos;
    const int year = digits ? ParseBatchInteger(date.substr(0, 4)) : 0;
    const int month = digits ? ParseBatchInteger(date.substr(4, 2)) : 0;
    const int day = digits ? ParseBatchInteger(date.substr(6, 2)) : 0;
    if (!digits || month < 1 || month > 12 || day < 1 || day > Ttime::DaysInMonth(year, month)) {
        throw TBatchFailure("'" + date + "' is no date written yyyymmdd");
    }
    if (!YieldCommands.CalcSpecificDay) {
        throw TBatchFailure(NotAvailable("CalcSpecificDay"));
    }
    YieldCommands.CalcSpecificDay(year, month, day);
}

} // namespace App
