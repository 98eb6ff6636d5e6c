#pragma once
// A project and its result files (.idt, .wdt, .edt), with the loci trace
// (.trc) a save under a new name takes along, are one set.
//
// A save writes these files into temporaries beside the document, records
// each one's size and digest in the document's save-set sections, puts the
// document in place, and only then renames the files over theirs. Whenever a
// save ends early or fails, the document beside the files is whole (the
// previous one, or the new one), and a file that does not match the record of
// the document beside it is not that document's own: opening leaves it
// unread. Documents without the section of a file (older writers) take the
// file beside them as before; so does a document saved in place, which
// records no trace (the trace beside it is the demonstration's to write).
//
// The result files are recorded in kTagSaveSet, which holds the kinds 1 to 3
// only: every reader of the section refuses the whole record on any other
// kind, so the trace has a section of its own, kTagSaveSetTrace, written right
// after it. Both are top-level sections, which readers that do not know them
// skip; the files hold what they always held.
//
// Payload of either (little-endian): int32 layout (1), int32 entry count (at
// most 16), then per entry int32 kind (1 I-V, 2 yield, 3 economy in the
// first; 4 loci trace in the second), int32 saved (0 or 1), int64 size,
// uint64 digest.
//
// A backup (the auto-save's ".vsm#") carries no result files of its own: its
// record lists the three kinds as not saved, with size 0 and the digest
// kBackupDigest. Opening such a document reads none of the files beside it
// and leaves them as they are (they are the last save's, which the next save
// replaces as one set). The builds before this rule read the same record as
// three kinds not saved and refuse the files beside it: never as its own.

#include "document/kage.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace App::SaveSet {

constexpr int32_t kTagSaveSet = 6001;
constexpr int32_t kTagSaveSetTrace = 6002;

enum class TResultKind : int32_t { Iv = 1, Yield = 2, Economy = 3, Loci = 4 };

struct TResultEntry {
    TResultKind Kind = TResultKind::Iv;
    bool Saved = false; // false: the save wrote no file of this kind
    int64_t Size = 0;
    uint64_t Digest = 0;
    bool operator==(const TResultEntry&) const = default;
};

struct TSaveRecord {
    std::vector<TResultEntry> Entries;
    const TResultEntry* Find(TResultKind kind) const;
    bool operator==(const TSaveRecord&) const = default;
};

// The digest of a backup's entries ("VSMBACKU" as a little-endian word).
constexpr uint64_t kBackupDigest = 0x554B4341424D5356ull;
// The record of a backup: the result files' kinds, none carried.
TSaveRecord BackupRecord();
// Whether the record is a backup's: every result kind listed, none saved,
// each with the backup's digest.
bool IsBackupRecord(const TSaveRecord& record);

// A digest of the bytes (64-bit FNV-1a over 8-byte words, then the tail).
uint64_t BytesDigest(std::string_view bytes);
// The size and digest of a file; false when it cannot be read.
bool FileDigest(const std::string& path, int64_t& size, uint64_t& digest);
// Whether the bytes are those the entry records.
bool Matches(const TResultEntry& entry, std::string_view bytes);

// The section of the tag (kTagSaveSet or kTagSaveSetTrace) with the entries
// of the record whose kinds it holds.
TCarriedSection RecordSection(const TSaveRecord& record, int32_t tag = kTagSaveSet);
// The sections a document records its save with: the result files', and the
// trace's when the save wrote one.
std::vector<TCarriedSection> RecordSections(const TSaveRecord& record);
// The record of a section; nullopt when its payload is damaged, an entry
// among them of a kind the section does not hold.
std::optional<TSaveRecord> ReadRecord(const TCarriedSection& section);

// Temporaries that a save of the document leaves beside it while it runs
// (".plant.wdt.~vsm4242.Ab12Cd", also nested as the writers' own temporaries
// of them): those of the document and of its .idt, .wdt, .edt and .trc,
// marked as the program's (Platform::Files::CreateTemporaryBeside) by a run
// that ended. Removes them and returns how many were removed, and removes
// every other temporary of an ended run in the folder as well (a backup's, a
// kept copy's); a save or a read of the project calls it first, so an
// interrupted save leaves nothing behind for long. A user's hidden file
// named like one (".plant.vsm.backup") is never taken for it.
int RemoveInterruptedSaveFiles(const std::string& documentPath);
// Whether a file name is such a temporary of the target's name.
bool IsSaveTemporaryOf(std::string_view fileName, std::string_view targetName);

// The result files of one save, written beside the document under temporary
// names and put in place after the document. The destructor removes every
// temporary not put in place.
class TStagedResults {
public:
    explicit TStagedResults(std::string documentPath);
    ~TStagedResults();
    TStagedResults(const TStagedResults&) = delete;
    TStagedResults& operator=(const TStagedResults&) = delete;

    // Writes the file of the kind through write (given the temporary's path)
    // and records its size and digest; false (recorded as not saved) when
    // anything fails, also when the file beside the document cannot be
    // replaced (a folder, a read-only file). The file takes the permissions
    // given to the set (SetPermissions), else those of a new file. Error()
    // then holds the reason (an errno value).
    bool Write(TResultKind kind, const std::string& extension,
               const std::function<bool(const std::string& path)>& write);
    // Leaves the file of the kind beside the document as it is, never
    // replaced or removed: recorded as not saved (the next open refuses it
    // again), or as the entry given (an earlier save's record of the file,
    // which stays the document's own).
    void Leave(TResultKind kind, const std::string& extension,
               const TResultEntry* recorded = nullptr);
    // A file beside the document that this save does not write and that is
    // not the project's: it goes when the files take their places (nothing
    // recorded), so that no earlier save's file is read as this one's.
    void Remove(const std::string& extension);
    // The record of what was written, for the document.
    const TSaveRecord& Record() const { return record_; }
    // Renames the written files over their targets in the order written, and
    // removes the file beside the document of each kind that was not saved
    // (it is not the document's any more). after() is called after each file;
    // the paths of the targets that could not be replaced are returned.
    std::vector<std::string> PutInPlace(const std::function<void()>& after);
    // The permissions (mode bits) of every file of the set: the document's.
    void SetPermissions(unsigned mode) { mode_ = mode; }
    // The errno of the last failure of Write or PutInPlace, 0 when unknown.
    int Error() const { return error_; }

private:
    struct TStaged {
        std::string Target;
        std::string Resolved; // the file a link at Target leads to, else Target
        std::string Temporary;
        bool Written = false;
        bool Left = false;
    };
    std::string documentPath_;
    std::vector<TStaged> staged_;
    TSaveRecord record_;
    std::optional<unsigned> mode_;
    int error_ = 0;
};

} // namespace App::SaveSet
