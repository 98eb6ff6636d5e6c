#include "app/autosave.h"

#include "app/programvalues.h"
#include "core/damagedfile.h"
#include "core/writereason.h"
#include "core/programstate.h"
#include "core/folders.h"
#include "core/message.h"
#include "core/recordread.h"
#include "core/textutil.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "platform/codec.h"
#include "platform/files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;
namespace Files = Platform::Files;

namespace App {

namespace {

constexpr int32_t kTagEnabled = 2;
constexpr int32_t kTagInterval = 3;
// Starts every log line written as UTF-8, so a path that the ANSI code page
// cannot hold comes back whole.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

void RemoveQuietly(const std::string& path) {
    std::error_code error;
    fs::remove(path, error);
}

// Copies the file over the target through a temporary file beside it; with a
// mode the target takes those permissions, else it keeps its own.
bool CopyOver(const std::string& source, const std::string& target,
              std::optional<unsigned> mode = std::nullopt) {
    std::string bytes;
    if (!Files::ReadWholeFile(source, bytes)) {
        return false;
    }
    return mode ? Files::WriteFileAtomicallyAs(target, bytes, *mode)
                : Files::WriteFileAtomically(target, bytes);
}

// A backup is readable as its document is: the document's permissions, those
// of a new file while the document is not saved yet.
unsigned BackupPermissions(const std::string& document) {
    const std::optional<unsigned> mode = Files::FilePermissions(document);
    return mode ? *mode : Files::NewFilePermissions();
}

// The log's lines as stored, without their line ends; what the read of the
// log found in *read when given (none are read from a log that cannot be).
std::vector<std::string> ReadRawLogLines(const std::string& path,
                                         Files::TFileRead* read = nullptr) {
    std::vector<std::string> lines;
    std::string bytes;
    const Files::TFileRead outcome = Files::ReadFile(path, bytes);
    if (read) {
        *read = outcome;
    }
    if (!outcome.IsRead()) {
        return lines;
    }
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            end = bytes.size();
        }
        if (end > start) {
            lines.push_back(bytes.substr(start, end - start));
        }
        start = end + 1;
    }
    return lines;
}

// Lines this program writes are marked UTF-8; unmarked lines of older logs
// are in the ANSI code page.
std::string DecodeLogLine(const std::string& line) {
    if (line.rfind(kUtf8Mark, 0) == 0) {
        return line.substr(kUtf8Mark.size());
    }
    return Platform::Codec::ToUtf8(line);
}

std::vector<std::string> ReadLogLines(const std::string& path,
                                      Files::TFileRead* read = nullptr) {
    std::vector<std::string> lines;
    for (const std::string& line : ReadRawLogLines(path, read)) {
        lines.push_back(DecodeLogLine(line));
    }
    return lines;
}

// The log lists backups that may still exist: one deleted on purpose leaves
// the log, so that recovery can tell a missing backup from a finished one.
void RemoveFromLog(const std::string& backup) {
    const std::string path = AutoSaveLogPath();
    if (!Files::FileExists(path)) {
        return;
    }
    const std::vector<std::string> lines = ReadRawLogLines(path);
    std::string kept;
    bool removed = false;
    for (const std::string& line : lines) {
        if (DecodeLogLine(line) == backup) {
            removed = true;
        } else {
            kept += line + "\r\n";
        }
    }
    if (removed) {
        Files::WriteFileAtomically(path, kept);
    }
}

// Whether a line of the log names the backup. A log that stands there and
// cannot be read may name it: the backup is taken for another run's.
bool LogLists(const std::string& backup) {
    Files::TFileRead read;
    for (const std::string& line : ReadLogLines(AutoSaveLogPath(), &read)) {
        if (line == backup) {
            return true;
        }
    }
    return read.IsUnreadable();
}

// The log without the lines of the backups given, which stay listed.
void KeepOnlyInLog(const std::vector<std::string>& kept) {
    std::string bytes;
    for (const std::string& backup : kept) {
        bytes += std::string(kUtf8Mark) + backup + "\r\n";
    }
    Files::WriteFileAtomically(AutoSaveLogPath(), bytes);
}

// The service logs only names of backups (".vsm#", any case).
bool IsBackupName(const std::string& path) {
    static constexpr std::string_view kExtension = ".vsm#";
    if (path.size() < kExtension.size()) {
        return false;
    }
    return std::equal(kExtension.begin(), kExtension.end(), path.end() - kExtension.size(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// The backup of a document: its name with "#" after its extension ".vsm",
// written as the document's is (Plan.VSM#), so that the document a restore
// writes is the one the backup was made of; ".vsm#" in place of any other
// extension.
std::string BackupNameOf(const std::string& document) {
    if (IsBackupName(document + "#")) {
        return document + "#";
    }
    return ReplaceExtension(document, ".vsm#");
}

// The document a backup restores: its name without the "#".
std::string DocumentOfBackup(const std::string& backup) {
    return backup.substr(0, backup.size() - 1);
}

} // namespace

TAutoSave::~TAutoSave() {
    DeleteBackup();
}

void TAutoSave::Assign(const TAutoSave& source) {
    NameSource = source.NameSource;
    DocumentWriter = source.DocumentWriter;
    timerEnabled_ = source.timerEnabled_;
    intervalMs_ = source.intervalMs_;
    TimerChanged();
}

void TAutoSave::SetEnabled(bool enabled) {
    timerEnabled_ = enabled;
    TimerChanged();
}

void TAutoSave::SetIntervalMinutes(int32_t minutes) {
    // Beyond this the milliseconds would not fit their 32-bit field.
    constexpr int32_t kMaxMinutes = INT32_MAX / 60000;
    intervalMs_ = std::clamp(minutes, 0, kMaxMinutes) * 60000;
    TimerChanged();
}

void TAutoSave::TimerChanged() const {
    if (OnTimerChanged) {
        OnTimerChanged();
    }
}

void TAutoSave::Hold() {
    ++holdCount_;
    // Backup replaces the previous backup only once the new one is written.
    Backup();
}

void TAutoSave::Release() {
    if (holdCount_ > 0) {
        --holdCount_;
    }
}

void TAutoSave::ClearHold() {
    holdCount_ = 0;
}

void TAutoSave::OnTimer() {
    if (holdCount_ == 0) {
        Backup();
    }
}

std::string TAutoSave::GetBackupName() const {
    const std::string document = GetDocumentName();
    if (!IsInProgramFolder(document)) {
        sampleDocument_.clear();
        return BackupNameOf(document);
    }
    // A sample of the program folder is never written beside: its backup
    // goes where the user's documents go, under the name of a document that
    // stands nowhere there, as a restore writes that document: never over a
    // project of the user's of the sample's name. The name chosen stays
    // until another document is asked about.
    if (sampleDocument_ != document) {
        const std::string stem = fs::path(document).stem().string();
        std::string name = JoinPath(GetDocumentDir(), stem + ".vsm");
        for (int i = 1; i < 1000; ++i) {
            std::error_code error;
            if (fs::symlink_status(name, error).type() == fs::file_type::not_found) {
                break;
            }
            name = JoinPath(GetDocumentDir(), stem + std::to_string(i) + ".vsm");
        }
        sampleDocument_ = document;
        sampleBackup_ = BackupNameOf(name);
    }
    return sampleBackup_;
}

bool TAutoSave::OwnsBackup() {
    const std::string backup = GetBackupName();
    if (owned_.count(backup)) {
        return true;
    }
    // Another run's backup that this run did not offer: the user's only copy
    // of edits that were never saved, or a running window's.
    if (!Files::FileExists(backup) || !LogLists(backup)) {
        return true;
    }
    if (kept_.insert(backup).second) {
        Message::TInfoDialog().Show(UnescapeNewlines(Localisation::FormatText(
            Translation::TransString().GetVesmiraIni()->Message.BackupKept, backup)));
    }
    return false;
}

bool TAutoSave::HasDocument() const {
    return !ReplaceExtension(GetDocumentName(), "").empty();
}

bool TAutoSave::DeleteBackup() {
    // Without a document the backup name would be a bare ".vsm#" in the
    // current folder, which is no backup of ours.
    if (HasDocument() && OwnsBackup()) {
        const std::string backup = GetBackupName();
        RemoveQuietly(backup);
        RemoveFromLog(backup);
        owned_.erase(backup);
    }
    return true;
}

bool TAutoSave::CopyDocument() {
    if (!IsEnabled() || !HasDocument() || !OwnsBackup()) {
        return false;
    }
    EnsureBackupFolder();
    return CopyOver(GetDocumentName(), GetBackupName(), BackupPermissions(GetDocumentName()));
}

bool TAutoSave::Backup() {
    if (!IsEnabled() || !HasDocument() || !DocumentWriter || !OwnsBackup()) {
        return false;
    }
    EnsureBackupFolder();
    const Files::TWriteTarget target = Files::ResolveWriteTarget(GetBackupName());
    if (target.Error != 0) {
        return false;
    }
    const std::string& backup = target.Path;
    const std::string temp = Files::CreateTemporaryBeside(backup);
    if (temp.empty()) {
        return false;
    }
    if (!DocumentWriter(temp) ||
        !Files::ReplaceFileAs(temp, backup, BackupPermissions(GetDocumentName()))) {
        RemoveQuietly(temp);
        return false;
    }
    return true;
}

bool TAutoSave::LogDocument() {
    if (!IsEnabled() || !HasDocument() || !OwnsBackup()) {
        return false;
    }
    EnsureTempDir();
    const std::string backup = GetBackupName();
    std::ofstream log(AutoSaveLogPath(), std::ios::binary | std::ios::app);
    log << kUtf8Mark << backup << "\r\n";
    if (!log) {
        return false;
    }
    owned_.insert(backup);
    return true;
}

void TAutoSave::EnsureBackupFolder() const {
    if (IsInProgramFolder(GetDocumentName())) {
        EnsureDocumentDir();
    }
}

bool TAutoSave::Recover() {
    const std::string logPath = AutoSaveLogPath();
    const auto& texts = Translation::TransString().GetVesmiraIni()->Message;
    Files::TFileRead read;
    const std::vector<std::string> logged = ReadLogLines(logPath, &read);
    if (read.IsAbsent()) {
        return false;
    }
    // A log that cannot be read lists backups nobody knows: none is offered,
    // and it stays as it is for a start that can read it.
    if (read.IsUnreadable()) {
        Message::TErrorDialog().Show(UnescapeNewlines(Localisation::FormatText(
            texts.BackupLogNotRead, logPath, ReadFailureReason(read.Error))));
        return false;
    }
    const std::string asked = UnescapeNewlines(texts.RecoveryOK);
    // Backups whose restore failed stay, listed, to be offered again.
    std::vector<std::string> kept;
    for (const std::string& backup : logged) {
        // Another file a damaged log names is not a backup to restore or delete.
        if (!IsBackupName(backup)) {
            continue;
        }
        if (!Files::FileExists(backup)) {
            // A backup that a save or a close removed leaves no document
            // behind it; one whose document is gone as well may be lost work
            // that the user should know of.
            if (!Files::FileExists(DocumentOfBackup(backup))) {
                Message::TInfoDialog().Show(UnescapeNewlines(
                    Localisation::FormatText(texts.RecoveryMissing, backup)));
            }
            continue;
        }
        if (std::find(kept.begin(), kept.end(), backup) != kept.end()) {
            continue;
        }
        const std::string document = DocumentOfBackup(backup);
        Message::TConfirmDialog question;
        if (question.Show(asked + "\n" + document) == Message::mrYes) {
            errno = 0;
            if (CopyOver(backup, document)) {
                RemoveQuietly(backup);
                Message::TInfoDialog().Show(UnescapeNewlines(texts.RecoveryEnd));
            } else {
                const int error = errno;
                kept.push_back(backup);
                Message::TErrorDialog().Show(UnescapeNewlines(Localisation::FormatText(
                    texts.RecoveryFailed, document, Message::WriteFailureReason(error), backup)));
            }
        } else {
            RemoveQuietly(backup);
        }
    }
    KeepOnlyInLog(kept);
    return true;
}

void TAutoSave::WriteSettings(HBINFILE file) const {
    TWriteRecord record(file);
    record.Begin(kTagEnabled);
    BinWriteInt(file, timerEnabled_ ? 1 : 0);
    record.Next(kTagInterval);
    BinWriteInt(file, intervalMs_);
    record.End();
}

bool TAutoSave::ReadSettings(HBINFILE file) {
    bool enabled = timerEnabled_;
    int32_t interval = intervalMs_;
    const TReadResult result = ReadSoundRecord(file, [&](HBINFILE in, int32_t tag, int32_t length) {
        if (tag == kTagEnabled || tag == kTagInterval) {
            if (length < 4) {
                return false;
            }
            const int32_t value = BinReadInt(in);
            if (tag == kTagEnabled) {
                enabled = value != 0;
            } else if (value < 0) {
                return false;
            } else {
                interval = value;
            }
        }
        return true;
    });
    if (result == TReadResult::BadLength) {
        return false;
    }
    timerEnabled_ = enabled;
    intervalMs_ = interval;
    TimerChanged();
    return true;
}

std::string AutoSaveLogPath() {
    return GetTempDir() + "/AutoSaveLog.dat";
}

std::string MakeUntitledName(const std::string& folder, const std::string& base) {
    // Nothing may stand at either name, a link that leads nowhere included:
    // a project of the user's there would be written over by the restore of
    // the new project's backup.
    const auto taken = [](const std::string& path) {
        std::error_code error;
        return fs::symlink_status(path, error).type() != fs::file_type::not_found;
    };
    for (int i = 1;; ++i) {
        const std::string candidate = JoinPath(folder, base + std::to_string(i) + ".vsm");
        if (!taken(candidate) && !taken(candidate + "#")) {
            return candidate;
        }
    }
}

} // namespace App
