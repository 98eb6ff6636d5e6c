#pragma once
// The project document file (.vsm): a 6-byte header that reads as an old
// 16-bit record (tag 0, length 2, the format version), then from version 5 on
// top-level tagged sections ending with section 1; older files are one run of
// 16-bit records. Section 2 is the document itself and section 22 its facility
// record; the sections of the other owners (calculators, reports, plots,
// wizard) are kept as read and written back in their place until those owners
// read them.

#include "document/kage.h"

#include <array>
#include <string>
#include <vector>

namespace DocumentFile {

constexpr int16_t kWrittenVersion = 10;
enum : int32_t {
    kTagDocument = 2,
    kTagProgramVersion = 17,
    kTagFacility = 22,
};

// What a read found besides the document.
struct TContents {
    int Version = 0; // the header's format version; 0 when there was none
    // The program version that wrote the file (section 17); zeros when absent.
    std::array<int32_t, 4> WriterVersion{};
    // The other owners' top-level sections, in file order.
    std::vector<TCarriedSection> Others;
    // False when a section was damaged or the file ended early.
    bool Sound = true;
    // Tags of the sections whose contents were damaged: read in part or not
    // at all (the document's old records count as section 2).
    std::vector<int32_t> DamagedSections;
    // The offset from which nothing could be read (a broken section header,
    // a length beyond the file, or the file cut off before section 1); -1
    // when the sections ran to the end.
    int32_t CutAt = -1;
    // The section whose length runs past the file's end (a file cut short):
    // its tag and the offset of its header, 0 and -1 when none. What its
    // payload held up to the end was read when it is the document's own
    // section; another owner's partial section is not kept.
    int32_t CutSectionTag = 0;
    int32_t CutSectionStart = -1;
    // The file's size.
    int32_t FileSize = 0;
};

// The four numbers of this program's version ("4.4.0.0").
std::array<int32_t, 4> ProgramVersionNumbers();

// The bytes Write writes: the document and the given other sections, the
// facility record as section 22 before the first other section of a higher
// tag. False, with bytes unchanged, when a record cannot be written. Sets the
// process-wide format version to 10.
bool Encode(const Tkage& document, const std::vector<TCarriedSection>& others, std::string& bytes);

// Writes the document and the given other sections into a temporary file
// beside path and renames it over path: the previous file stays intact when
// anything fails. The document's facility record is written as section 22,
// before the first other section of a higher tag. Sets the process-wide
// format version to 10.
bool Write(const std::string& path, const Tkage& document,
           const std::vector<TCarriedSection>& others);

// Reads the file into a fresh document. False, with the document left at its
// defaults, when the file cannot be opened or has no header.
bool Read(const std::string& path, Tkage& document, const Tpv& modules,
          std::vector<Tpvmodule>& extraModules, TContents& contents);

} // namespace DocumentFile
