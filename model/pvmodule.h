#pragma once
// The PV module type as the model sees it, the module database the PV arrays
// look their module up in, and the old maker table of early documents.
//
// Tpvmodule holds here what the model objects use of a module record: its
// names, whether it came from a database and its size. The equipment
// databases complete it with the data sheet and the diode model; until then
// the record sections this type does not hold are kept as read and written
// back unchanged, so a document keeps its module data through a save.
//
// The model opens no database files: the PV arrays get a filled Tpv through a
// closure that the document installs (TModuleDatabaseCallback), and the old
// maker list files through a reader that the document passes in.

#include "core/binfile.h"
#include "core/sections.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Tpvmodule {
public:
    // Width of the name fields of the stored record.
    static constexpr int32_t kTextField = 200;
    enum : int32_t {
        kTagNames = 2,
        kTagSizes = 4, // cell count, long side, short side
        kLastKnownTag = 14,
    };

    Tpvmodule() { Clear(); }

    // Empty texts, not valid, no size; the kept record sections are dropped.
    void Clear();

    // The record nested in the PV array record; Write returns the bytes written.
    int32_t Write(HBINFILE file) const;
    // Fields without a section keep their values; the record is valid afterwards.
    TReadResult Read(HBINFILE file);

    bool Valid = false; // set for database records
    std::string Maker;
    std::string Model;
    double LongSide = 0.0;  // mm; lies along the row in landscape orientation
    double ShortSide = 0.0; // mm

private:
    struct TKeptSection {
        int32_t tag = 0;
        std::vector<char> payload;
    };
    // Sections 3 to 14 as read (4 only for its cell count).
    std::vector<TKeptSection> kept_;
};

// The PV module database: its records and its maker names.
class Tpv {
public:
    std::vector<Tpvmodule> Modules;
    // Each maker once, in the order of its first valid record.
    std::vector<std::string> Makers;

    // The first valid record with the same maker and model texts (byte for
    // byte) is copied over the record; false when there is none.
    bool FindModule(Tpvmodule& record) const;
};

// Fills the given (empty) database with the module database.
using TModuleDatabaseCallback = std::function<void(Tpv& database)>;

// The maker table of old documents: they name a module by a maker number
// into this table and a line number into that maker's module list file.
class TOldPvHash {
public:
    static constexpr int kCount = 12;
    // Maker name and list file name of the maker number; empty outside 0..11.
    static std::string MakerName(int index);
    static std::string FileName(int index);
};

// Reads an old maker's module list file (a text file of the program folder):
// lineCount lines of up to 200 bytes each; lastLine receives the last line
// that could be read. False when the file cannot be opened.
using TOldModuleListReader =
    std::function<bool(const std::string& fileName, int lineCount, std::string& lastLine)>;
