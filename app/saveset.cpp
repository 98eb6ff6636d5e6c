/*
 * Saves result files as a set with the document and records what was saved. TStagedResults first
 * writes each result to a temporary beside its target and notes size and digest; PutInPlace then
 * swaps the files in, and the destructor deletes the temporaries that remain. The record is turned
 * into sections by RecordSections and read back by ReadRecord, with its digests letting Matches
 * tell whether a result's bytes are those recorded.
 */
#include "app/saveset.h"

#include "app/programvalues.h"
#include "core/binfile.h"
#include "platform/files.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

namespace App::SaveSet {

namespace {

namespace fs = std::filesystem;

// ReadRecord refuses a payload with another number here, so it has to change whenever the byte
// order of the fields does.
constexpr int32_t kRecordLayout = 1;
constexpr int32_t kMaxEntries = 16;
// Kind, saved flag, size and digest, 24 bytes in all, in the order that RecordSection writes and
// ReadRecord expects.
constexpr std::size_t kEntryBytes = 4 + 4 + 8 + 8;

// Both constants shape every recorded digest; with other values the digests in existing records
// would no longer match.
constexpr uint64_t kDigestStart = 1469598103934665603ull;
constexpr uint64_t kDigestPrime = 1099511628211ull;

// Takes eight bytes at a time and the rest singly: 20 bytes are two words and four bytes. Data fed
// in pieces gives the same digest only if each piece but the last is a multiple of 8 long.
void AddToDigest(uint64_t& h, const char* data, std::size_t n) {
    std::size_t k = 0;
    for (; k + 8 <= n; k += 8) {
        uint64_t word;
        std::memcpy(&word, data + k, 8);
        h = (h ^ word) * kDigestPrime;
    }
    for (; k < n; ++k) {
        h = (h ^ static_cast<unsigned char>(data[k])) * kDigestPrime;
    }
}

// Writes the lowest byte first whatever the machine's own order: 258 in four bytes becomes 2, 1,
// 0, 0.
void PutLe(std::vector<char>& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// Does not check the range, so the caller must have checked the length. The cast to unsigned char
// keeps bytes above 127 from spreading sign bits.
uint64_t GetLe(const std::vector<char>& in, std::size_t at, int bytes) {
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        value |= static_cast<uint64_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    }
    return value;
}

// Whether the section of the tag holds the kind.
bool Holds(int32_t tag, int32_t kind) {
    // Works on the raw number because ReadRecord tests a kind before turning it into a
    // TResultKind.
    if (tag == kTagSaveSet) {
        return kind >= 1 && kind <= 3;
    }
    return tag == kTagSaveSetTrace && kind == static_cast<int32_t>(TResultKind::Loci);
}

} // namespace

// The pointer leads into Entries and is valid only until that list changes; null means the kind is
// not recorded.
const TResultEntry* TSaveRecord::Find(TResultKind kind) const {
    for (const TResultEntry& entry : Entries) {
        if (entry.Kind == kind) {
            return &entry;
        }
    }
    return nullptr;
}

// Marks a backup by three unsaved, empty entries that carry kBackupDigest. A result whose Write
// failed has digest 0 instead.
TSaveRecord BackupRecord() {
    TSaveRecord record;
    for (const TResultKind kind : {TResultKind::Iv, TResultKind::Yield, TResultKind::Economy}) {
        record.Entries.push_back(TResultEntry{kind, false, 0, kBackupDigest});
    }
    return record;
}

// All three kinds must be there with the mark; an entry for the loci makes no difference.
bool IsBackupRecord(const TSaveRecord& record) {
    for (const TResultKind kind : {TResultKind::Iv, TResultKind::Yield, TResultKind::Economy}) {
        const TResultEntry* entry = record.Find(kind);
        if (!entry || entry->Saved || entry->Size != 0 || entry->Digest != kBackupDigest) {
            return false;
        }
    }
    return true;
}

uint64_t BytesDigest(std::string_view bytes) {
    uint64_t h = kDigestStart;
    AddToDigest(h, bytes.data(), bytes.size());
    return h;
}

// Sets size and digest only on success, so a failed call leaves the caller's values as they were.
bool FileDigest(const std::string& path, int64_t& size, uint64_t& digest) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(Platform::Files::OpenFileToRead(path),
                                                             &std::fclose);
    if (!in) {
        return false;
    }
    // Whole words in every chunk but the last, so that the digest is that of
    // the bytes in one piece.
    std::vector<char> buffer(1 << 20);
    uint64_t h = kDigestStart;
    int64_t total = 0;
    for (;;) {
        const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), in.get());
        AddToDigest(h, buffer.data(), n);
        total += static_cast<int64_t>(n);
        // A short read is either the end of the file or an error, which ferror separates below. A
        // file that fills the last buffer exactly takes one more read of 0 bytes, which leaves the
        // digest alone.
        if (n < buffer.size()) {
            break;
        }
    }
    if (std::ferror(in.get()) != 0) {
        return false;
    }
    size = total;
    digest = h;
    return true;
}

// The cheap tests come first, so the digest is computed only when the size agrees. An unsaved
// entry never matches.
bool Matches(const TResultEntry& entry, std::string_view bytes) {
    return entry.Saved && entry.Size == static_cast<int64_t>(bytes.size()) &&
           entry.Digest == BytesDigest(bytes);
}

// The entries are gathered first because their count stands before them. Two entries make 8 + 2 *
// 24 = 56 bytes.
TCarriedSection RecordSection(const TSaveRecord& record, int32_t tag) {
    TCarriedSection section{tag, {}};
    std::vector<const TResultEntry*> held;
    for (const TResultEntry& entry : record.Entries) {
        if (Holds(tag, static_cast<int32_t>(entry.Kind))) {
            held.push_back(&entry);
        }
    }
    std::vector<char>& out = section.Payload;
    PutLe(out, kRecordLayout, 4);
    PutLe(out, held.size(), 4);
    for (const TResultEntry* entry : held) {
        PutLe(out, static_cast<uint32_t>(entry->Kind), 4);
        PutLe(out, entry->Saved ? 1 : 0, 4);
        PutLe(out, static_cast<uint64_t>(entry->Size), 8);
        PutLe(out, entry->Digest, 8);
    }
    return section;
}

// The main section is written even when it holds no entries, the trace section only when the loci
// are recorded.
std::vector<TCarriedSection> RecordSections(const TSaveRecord& record) {
    std::vector<TCarriedSection> sections{RecordSection(record, kTagSaveSet)};
    if (record.Find(TResultKind::Loci)) {
        sections.push_back(RecordSection(record, kTagSaveSetTrace));
    }
    return sections;
}

// One wrong field rejects the whole section, so a caller never gets half a record.
std::optional<TSaveRecord> ReadRecord(const TCarriedSection& section) {
    const std::vector<char>& in = section.Payload;
    if ((section.Tag != kTagSaveSet && section.Tag != kTagSaveSetTrace) || in.size() < 8 ||
        static_cast<int32_t>(GetLe(in, 0, 4)) != kRecordLayout) {
        return std::nullopt;
    }
    const auto count = static_cast<int32_t>(GetLe(in, 4, 4));
    // The length must fit exactly, 80 bytes for three entries, which keeps the reads below inside
    // the payload.
    if (count < 0 || count > kMaxEntries ||
        in.size() != 8 + static_cast<std::size_t>(count) * kEntryBytes) {
        return std::nullopt;
    }
    TSaveRecord record;
    for (int32_t i = 0; i < count; ++i) {
        const std::size_t at = 8 + static_cast<std::size_t>(i) * kEntryBytes;
        const auto kind = static_cast<int32_t>(GetLe(in, at, 4));
        const auto saved = static_cast<int32_t>(GetLe(in, at + 4, 4));
        const auto size = static_cast<int64_t>(GetLe(in, at + 8, 8));
        // A repeated kind is refused too, since Find would only ever return the first of them.
        if (!Holds(section.Tag, kind) || (saved != 0 && saved != 1) || size < 0 ||
            record.Find(static_cast<TResultKind>(kind))) {
            return std::nullopt;
        }
        record.Entries.push_back(
            TResultEntry{static_cast<TResultKind>(kind), saved == 1, size, GetLe(in, at + 16, 8)});
    }
    return record;
}

bool IsSaveTemporaryOf(std::string_view fileName, std::string_view targetName) {
    return Platform::Files::IsTemporaryNameOf(fileName, targetName);
}

// Looks for temporaries of the document and of its four result files. The returned number leaves
// out those removed by the general sweep of the folder.
int RemoveInterruptedSaveFiles(const std::string& documentPath) {
    const fs::path document(documentPath);
    std::vector<std::string> targets{document.filename().string()};
    for (const char* extension : {".idt", ".wdt", ".edt", ".trc"}) {
        targets.push_back(fs::path(ReplaceExtension(documentPath, extension)).filename().string());
    }
    const std::string folder = document.parent_path().string();
    // The set's own, counted; then every other temporary of an ended run
    // there (a backup's, a kept copy's, another project's).
    int removed = Platform::Files::RemoveStaleTemporaries(folder, [&](std::string_view name) {
        for (const std::string& target : targets) {
            if (IsSaveTemporaryOf(name, target)) {
                return true;
            }
        }
        return false;
    });
    Platform::Files::RemoveStaleTemporaries(folder);
    // A file of the set that is a link was staged beside the file it leads
    // to, in a folder of its own.
    for (const std::string& target : targets) {
        const fs::path beside = document.parent_path() / target;
        const Platform::Files::TWriteTarget resolved =
            Platform::Files::ResolveWriteTarget(beside.string());
        // An unchanged path means the target is no link, and its folder has been swept already.
        if (resolved.Error != 0 || resolved.Path == beside.string()) {
            continue;
        }
        const fs::path reached(resolved.Path);
        // Matches against the name of the file reached, since the temporary was named after that
        // file and not after the link.
        const std::string name = reached.filename().string();
        removed += Platform::Files::RemoveStaleTemporaries(
            reached.parent_path().string(),
            [&](std::string_view candidate) { return IsSaveTemporaryOf(candidate, name); });
    }
    return removed;
}

TStagedResults::TStagedResults(std::string documentPath) : documentPath_(std::move(documentPath)) {}

// A temporary that was moved into place has an empty name and is skipped. If the set is dropped
// before PutInPlace, the old files are therefore still there untouched.
TStagedResults::~TStagedResults() {
    for (const TStaged& staged : staged_) {
        if (!staged.Temporary.empty()) {
            DeleteFileForced(staged.Temporary);
        }
    }
}

bool TStagedResults::Write(TResultKind kind, const std::string& extension,
                           const std::function<bool(const std::string& path)>& write) {
    TStaged staged;
    staged.Target = ReplaceExtension(documentPath_, extension);
    TResultEntry entry{kind, false, 0, 0};
    // Cleared so that error_ cannot pick up the code of some earlier failure.
    errno = 0;
    const Platform::Files::TWriteTarget resolved = Platform::Files::ResolveWriteTarget(staged.Target);
    if (resolved.Error == 0) {
        staged.Resolved = resolved.Path;
        staged.Temporary = Platform::Files::CreateTemporaryBeside(resolved.Path);
        error_ = errno;
    } else {
        error_ = resolved.Error;
    }
    if (!staged.Temporary.empty()) {
        errno = 0;
        // The digest is taken from the temporary as written to disk, so the record describes the
        // file's real bytes.
        if (write(staged.Temporary) && FileDigest(staged.Temporary, entry.Size, entry.Digest)) {
            // Readable as the document is: the unique temporary is the user's only.
            if (mode_) {
                Platform::Files::SetFilePermissions(staged.Temporary, *mode_);
            } else {
                Platform::Files::SetNewFilePermissions(staged.Temporary);
            }
            entry.Saved = true;
            staged.Written = true;
            error_ = 0;
        } else {
            error_ = errno;
            DeleteFileForced(staged.Temporary);
            // Emptied so that the destructor does not try to delete it again.
            staged.Temporary.clear();
        }
    }
    // A failed write is listed as well, with neither Written nor Left set: PutInPlace then deletes
    // the old target, and the record calls the result unsaved.
    staged_.push_back(std::move(staged));
    record_.Entries.push_back(entry);
    return entry.Saved;
}

// Keeps the file on disk and carries its recorded entry over. Without an entry of this kind the
// result is recorded as unsaved.
void TStagedResults::Leave(TResultKind kind, const std::string& extension,
                           const TResultEntry* recorded) {
    TStaged staged;
    staged.Target = ReplaceExtension(documentPath_, extension);
    staged.Left = true;
    staged_.push_back(std::move(staged));
    record_.Entries.push_back(recorded && recorded->Kind == kind ? *recorded
                                                                 : TResultEntry{kind, false, 0, 0});
}

// With neither Left nor Written set, the target is deleted in PutInPlace and not before. The
// record gets no entry for it.
void TStagedResults::Remove(const std::string& extension) {
    TStaged staged;
    staged.Target = ReplaceExtension(documentPath_, extension);
    staged_.push_back(std::move(staged));
}

// Works through the files in the order they were added and goes on after a failure, so the
// returned list names each target that could not be replaced or deleted.
std::vector<std::string> TStagedResults::PutInPlace(const std::function<void()>& after) {
    std::vector<std::string> failed;
    for (TStaged& staged : staged_) {
        if (staged.Left) {
            // Stays as it is.
        } else if (staged.Written) {
            errno = 0;
            const bool replaced =
                mode_ ? Platform::Files::ReplaceFileAs(staged.Temporary, staged.Resolved, *mode_)
                      : Platform::Files::ReplaceFile(staged.Temporary, staged.Resolved);
            if (replaced) {
                // The temporary has become the target, so the destructor must not look for it.
                // After a failed replacement the name stays and the destructor deletes the file.
                staged.Temporary.clear();
            } else {
                error_ = errno;
                failed.push_back(staged.Target);
            }
        } else if (Platform::Files::FileExists(staged.Target) && !DeleteFileForced(staged.Target)) {
            error_ = errno;
            failed.push_back(staged.Target);
        }
        // Called once per listed file, also for those left alone and those that failed.
        if (after) {
            after();
        }
    }
    return failed;
}

} // namespace App::SaveSet
