/*
 * Converts the project document to and from its sectioned file: a six-byte header, then sections
 * of tag, length and payload up to an end section. Writing encodes everything in memory first and
 * only then fills and commits the file. Reading walks the sections, hands the known ones to the
 * document and keeps the others as carried sections, which the caller passes back on the next
 * write so that they survive. Damage is reported in the contents record, so a true result from
 * reading does not by itself mean a sound file.
 */
#include "document/documentfile.h"

#include "core/documentversion.h"
#include "core/sections.h"
#include "core/version.h"

#include <algorithm>
#include <cctype>

namespace DocumentFile {

std::array<int32_t, 4> ProgramVersionNumbers() {
    std::array<int32_t, 4> numbers{};
    const std::string text = GetFileVersion();
    std::size_t pos = 0;
    for (int32_t& number : numbers) {
        int digits = 0;
        // At most nine digits are taken, as 999999999 still fits an int32. The search for the next
        // dot then skips whatever is left of the part, and missing parts stay 0: "4.10b.3" gives
        // 4, 10, 3, 0.
        while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])) &&
               digits < 9) {
            number = number * 10 + (text[pos] - '0');
            ++pos;
            ++digits;
        }
        pos = text.find('.', pos);
        if (pos == std::string::npos) {
            break;
        }
        ++pos;
    }
    return numbers;
}

bool Encode(const Tkage& document, const std::vector<TCarriedSection>& others, std::string& bytes) {
    // Built in memory: each section's length is patched when it ends, and a
    // seek back in a file itself costs a flush.
    HBINFILE file = BinOpenMemory();
    const TBinFileCloser closer(file);
    SetDocumentFormatVersion(kWrittenVersion);
    // These three shorts make up the six bytes after which the reader expects the first section.
    BinWriteShort(file, 0);
    BinWriteShort(file, 2);
    BinWriteShort(file, kWrittenVersion);

    int32_t position = 0;
    BinBeginSection(file, kTagDocument, position);
    document.Write(file);
    BinEndSection(file, position);

    auto writeVersion = [&] {
        BinBeginSection(file, kTagProgramVersion, position);
        for (int32_t number : ProgramVersionNumbers()) {
            BinWriteInt(file, number);
        }
        BinEndSection(file, position);
    };
    bool facilityWritten = true;
    auto writeFacility = [&] {
        BinBeginSection(file, kTagFacility, position);
        facilityWritten = document.WriteFacilityInformation(file);
        BinEndSection(file, position);
    };
    bool versionDone = false;
    bool facilityDone = false;
    // Merges this program's two sections into the carried ones by tag: each goes before the first
    // carried section with a greater tag. The carried sections keep the order they were given in.
    for (const TCarriedSection& section : others) {
        if (section.Tag == kTagDocument || section.Tag == kTagProgramVersion ||
            section.Tag == kTagFacility) {
            continue; // written from the document and this program
        }
        if (!versionDone && section.Tag > kTagProgramVersion) {
            writeVersion();
            versionDone = true;
        }
        if (!facilityDone && section.Tag > kTagFacility) {
            writeFacility();
            facilityDone = true;
        }
        WriteCarriedSection(file, section);
    }
    // Reached when no carried section had a greater tag, for instance when there are none at all.
    if (!versionDone) {
        writeVersion();
    }
    if (!facilityDone) {
        writeFacility();
    }
    BinWriteEndSection(file);
    // Write errors are checked once, here; bytes is left untouched on failure.
    if (!facilityWritten || BinFailed(file)) {
        return false;
    }
    bytes.assign(BinMemoryBytes(file));
    return true;
}

bool Write(const std::string& path, const Tkage& document,
           const std::vector<TCarriedSection>& others) {
    HBINFILE saved = BinCreateForSave(path);
    if (!saved) {
        return false;
    }
    std::string bytes;
    // Either step failing discards the new file; only the commit below completes the save.
    if (!Encode(document, others, bytes) ||
        !BinWriteRaw(saved, bytes.data(), static_cast<int32_t>(bytes.size()))) {
        BinDiscard(saved);
        return false;
    }
    return BinCommit(saved);
}

bool Read(const std::string& path, Tkage& document, const Tpv& modules,
          std::vector<Tpvmodule>& extraModules, TContents& contents) {
    // Cleared before opening, so a failed open leaves no results of an earlier read; the document
    // itself is not yet touched then.
    contents = TContents();
    HBINFILE file = BinOpen(path, "rb");
    if (!file) {
        return false;
    }
    TBinFileCloser closer(file);
    // What the file does not hold of the facility record is at its defaults.
    *document.FacilityInformation = Report::TFacilityInformation();
    SetDocumentFormatVersion(0);
    contents.Version = Tkage::ReadFileVersion(file);
    if (contents.Version <= 0) {
        contents.Sound = false;
        return false;
    }
    if (contents.Version < 5) {
        // The old reader is not given this list, so entries from an earlier document would
        // otherwise remain.
        extraModules.clear();
        contents.Sound = document.ReadOld(file, modules);
        if (!contents.Sound) {
            contents.DamagedSections.push_back(kTagDocument);
        }
        return true;
    }
    contents.FileSize = BinSize(file);
    auto readSection = [&](int32_t tag, int32_t length, bool cut) {
        bool sound = true;
        if (tag == kTagDocument) {
            sound = document.Read(file, modules, extraModules);
        } else if (tag == kTagFacility) {
            // A cut section gives what it holds, as the document's own does.
            sound = document.ReadFacilityInformation(file, BinTell(file) + length);
        } else if (tag == kTagProgramVersion) {
            // Four int32 numbers need 16 bytes; a shorter section is listed as damaged.
            sound = length >= 16;
            for (int32_t& number : contents.WriterVersion) {
                number = BinReadInt(file);
            }
        } else if (tag != 0 && tag != 16 && !cut) {
            // Sections that are cut short are not carried, so a later save does not write a
            // partial one back.
            contents.Others.push_back(ReadCarriedSection(file, tag, length));
        }
        if (!sound || cut) {
            contents.Sound = false;
            contents.DamagedSections.push_back(tag);
        }
    };
    // The sections in order up to section 1. A section whose length runs past
    // the end is a file cut short: the document's own section is read as far
    // as it goes, since its records check their own lengths.
    int32_t start = 6;
    BinSeek(file, start, BIN_BEGIN);
    for (;;) {
        // An error left by one section's reader must not affect the reading of the next header.
        BinClearError(file);
        // A section header is two 4-byte numbers. Running out before the end section marks the
        // file as cut at this position.
        if (BinRemaining(file) < 8) {
            contents.Sound = false;
            contents.CutAt = start;
            break;
        }
        const int32_t tag = BinReadLong(file);
        const int32_t length = BinReadLong(file);
        if (length < 0) {
            contents.Sound = false;
            contents.CutAt = start;
            break;
        }
        if (tag == kEndSectionTag) {
            break;
        }
        const bool cut = length > BinRemaining(file);
        const int32_t available = cut ? BinRemaining(file) : length;
        {
            // The limit lives only for this block, so it is lifted before the seek to the next
            // section.
            TBinReadLimit limit(file, BinTell(file) + available);
            readSection(tag, available, cut);
        }
        if (cut) {
            contents.CutAt = contents.FileSize;
            contents.CutSectionTag = tag;
            contents.CutSectionStart = start;
            break;
        }
        // The next position comes from the stored length, not from where the reader stopped, so a
        // reader that leaves bytes unread does no harm: a section at 6 with length 100 is followed
        // by one at 114.
        start += 8 + length;
        BinSeek(file, start, BIN_BEGIN);
    }
    BinClearError(file);
    return true;
}

} // namespace DocumentFile
