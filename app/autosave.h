#pragma once
// Auto-save: a backup of the open project document beside it (its path with
// the extension ".vsm#"), refreshed on a timer, and the offer to restore such
// backups at the next start after a crash. The log AutoSaveLog.dat in the
// temporary folder lists every backup path, one a line.
//
// The service keeps the timer's setting only; a timer of the user interface
// calls OnTimer every interval while IsEnabled (OnTimerChanged tells it when
// the setting changed). The document is written through the writer callback;
// the service never reads it.

#include "core/binfile.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>

namespace App {

class TAutoSave {
public:
    static constexpr int32_t kDefaultIntervalMs = 300000;

    TAutoSave() = default;
    // A copy of the other's callbacks and timer setting, for the settings
    // dialog to edit. Its destructor deletes the backup like any service's:
    // the dialog clears the copy's NameSource before it lets it go.
    explicit TAutoSave(const TAutoSave& other) { Assign(other); }
    TAutoSave& operator=(const TAutoSave&) = delete;
    // Deletes the backup: only a crash leaves one behind. No service writes,
    // replaces or deletes a backup the log lists for another run (see
    // OwnsBackup): only a window's Recover offers and removes those.
    virtual ~TAutoSave();

    // Callbacks and timer setting; the hold count stays.
    virtual void Assign(const TAutoSave& source);
    // A fresh backup before a long operation, then no timed backups until
    // Release. Holds nest.
    virtual void Hold();
    virtual void Release();
    virtual void ClearHold();
    // Offers, once per backup the log names that still exists, to restore it
    // over its document; a restore that cannot be written is said, and its
    // backup stays listed for the next start. Empties the log of the rest (the
    // scratch files of ended runs go with RemoveScratchFiles, for a window and
    // a batch run alike). False when there was no log,
    // or one that cannot be read: that is said, naming it, and left as it is.
    virtual bool Recover();
    // The document file copied to its backup (after a save or an open); false
    // when the service is off.
    virtual bool CopyDocument();
    virtual bool DeleteBackup();
    // Writes a fresh backup through the writer: into a temporary file beside
    // the backup, renamed over it, so a failed write keeps the previous
    // backup. False when off, without a document or when the writer fails.
    virtual bool Backup();
    // Appends the backup path to the log; false when off or without a document.
    virtual bool LogDocument();
    // Sections 2 (enabled), 3 (interval in ms), end section.
    virtual void WriteSettings(HBINFILE file) const;
    // Reads the block at the file's position; a damaged block changes nothing.
    // False when the block was damaged.
    virtual bool ReadSettings(HBINFILE file);

    bool IsEnabled() const { return timerEnabled_ && intervalMs_ != 0; }
    void SetEnabled(bool enabled);
    bool IsTimerEnabled() const { return timerEnabled_; }
    int32_t GetIntervalMs() const { return intervalMs_; }
    int32_t GetIntervalMinutes() const { return intervalMs_ / 60000; }
    void SetIntervalMinutes(int32_t minutes);
    uint32_t GetHoldCount() const { return holdCount_; }

    std::string GetDocumentName() const { return NameSource ? NameSource() : std::string(); }
    // The document name with "#" after its extension ".vsm", as the name
    // writes it (Plan.VSM#; ".vsm#" in place of another extension); for a
    // sample of the program folder, that name in the user's documents
    // folder, numbered ("roofhouse1.vsm#") past the user's projects there.
    std::string GetBackupName() const;

    // The timer's tick: a fresh backup unless held.
    void OnTimer();

    std::function<std::string()> NameSource;
    std::function<bool(const std::string& path)> DocumentWriter;
    // Fired when the timer's setting changed.
    std::function<void()> OnTimerChanged;

private:
    bool HasDocument() const;
    // Whether this run may write or delete the document's backup: one it
    // logged itself, or one no other run's line of the log lists. A listed
    // backup of another run that this run did not offer (a crash's, a
    // running window's) stays untouched, and the user is told once.
    bool OwnsBackup();
    void EnsureBackupFolder() const;
    void TimerChanged() const;

    bool timerEnabled_ = false;
    int32_t intervalMs_ = kDefaultIntervalMs;
    uint32_t holdCount_ = 0;
    std::set<std::string> owned_;
    std::set<std::string> kept_;
    // The sample of the program folder whose backup name was chosen, and
    // that name.
    mutable std::string sampleDocument_;
    mutable std::string sampleBackup_;
};

// AutoSaveLog.dat in the temporary folder.
std::string AutoSaveLogPath();

// The name of a new untitled document: folder/base1.vsm, base2.vsm, ... the
// first where neither the document nor its backup (".vsm#") stands, so that
// two running instances do not choose the same name and no restore of its
// backup writes over a project of the user's.
std::string MakeUntitledName(const std::string& folder, const std::string& base);

} // namespace App
