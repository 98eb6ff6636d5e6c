#pragma once
// The PV module type: the record that describes a module everywhere (data
// sheet, single-diode parameters, optimiser results and the work values of
// the I-V calculation), the module database the PV arrays look their module
// up in, and the old maker table of early documents.
//
// The model opens no database files: the PV arrays get a filled Tpv through a
// closure that the document installs (TModuleDatabaseCallback), and the old
// maker list files through a reader that the document passes in. The database
// files are read and written in equipment/.

#include "core/binfile.h"
#include "core/sections.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Tpvmodule {
public:
    // Width of the text fields of the stored record; the last byte ends the text.
    static constexpr int32_t kTextField = 200;
    // The stored record's sections (tag 1 ends it).
    enum : int32_t {
        kTagNames = 2, // maker, model
        kTagSheet = 3, // Pmax, Voc, Isc, Vpm, Ipm
        kTagSizes = 4, // cell count, long side, short side
        kTagCellType = 5,
        kTagTempCoef = 6,      // flag, coefficient
        kTagExpectedYield = 7, // flag, yield
        kTagUsedValues = 8,    // UsedVoc, UsedIsc
        kTagDn = 9,
        kTagAdjusted = 10, // flag, RpDumpA, RpDumpB
        kTagDiode = 11,    // Df, Dfs, Dfb, Io, Ios, Iob, Il, Rp, Rs
        kTagHasCellCount = 12,
        kTagLowLight = 13, // flag, IscCorrection
        kTagPhotonIndex = 14,
    };
    // Values below this count as not given.
    static constexpr double kThreshold = 0.0004;

    Tpvmodule() { Clear(); }

    // Every stored and database field to its default; CalcWork keeps its values.
    void Clear();

    // The record nested in the PV array record, written whole; returns the
    // bytes written.
    int32_t Write(HBINFILE file) const;
    // Reads the record from the current position. Fields without a section
    // keep their values (callers clear first); afterwards the record is valid.
    // A damaged record (a bad length, a section too short for its fields)
    // gives BadLength with the file's error flag set and changes nothing.
    TReadResult Read(HBINFILE file);

    // Appends one line of the database editor's CSV export: maker, model,
    // price (priceDecimals places, "---" without one), the data sheet, cell
    // count, sizes, the cell-type name from cellTypeNames, the temperature
    // coefficient; "\n" ends it. Texts with a comma or a quote are quoted.
    void WriteCsvLine(std::string& out, int priceDecimals,
                      const std::vector<std::string>& cellTypeNames) const;

    // Derives Df, Il, Io, Rs, Rp and the bypass and blocking diode values from
    // CellCount, Dn, UsedVoc, UsedIsc, Vpm and Ipm. False (with an error
    // message unless quiet) when an input is missing or the fit does not
    // converge; Df is stored once the inputs pass, the others only on success.
    // Allocates nothing but the text of a failure.
    bool FitDiodeParameters(bool quiet);
    // The same without a message: the error text in fault (when given).
    bool FitDiodeParameters(std::string* fault);

    double Price = -1.0; // below 0: no price
    bool Valid = false;  // database records that are not valid are skipped and not saved
    std::string Maker;
    std::string Model;
    double Pmax = 0.0; // W, at 1 kW/m2, 25 degC, AM 1.5
    double Voc = 0.0;  // V
    double Isc = 0.0;  // A
    double Vpm = 0.0;  // V
    double Ipm = 0.0;  // A
    double Dn = 1.5;   // diode ideality factor of one cell
    bool HasCellCount = true;
    double CellCount = 0.0; // cells in series
    double LongSide = 0.0;  // mm; lies along the row in landscape orientation
    double ShortSide = 0.0; // mm
    double Df = 0.0;        // Dn x CellCount
    double Dfs = 0.0;       // 1/V, bypass diode exponent factor
    double Dfb = 0.0;       // 1/V, blocking diode exponent factor
    double Io = 0.0;        // A, diode saturation current
    double Ios = 0.0;       // A, bypass diode
    double Iob = 0.0;       // A, blocking diode
    double Il = 0.0;        // A, photocurrent at the reference conditions
    double Rp = 0.0;        // ohm, shunt (may be negative)
    double Rs = 0.0;        // ohm, series
    int32_t CellType = 0;
    bool HasTempCoef = false;
    double TempCoef = -0.45; // % per degC, of Pmax
    bool HasExpectedYield = false;
    double ExpectedYield = 980.0; // kWh per kWp and year
    double UsedVoc = -1.0;        // V, the fit's open-circuit voltage
    double UsedIsc = -1.0;        // A, the fit's short-circuit current
    bool Adjusted = false;        // set by the optimiser
    double RpDumpA = 0.0;         // irradiance dependence of the shunt conductance, quadratic
    double RpDumpB = 0.0;         // and linear term
    bool RpNegativeAtLowLight = false;
    double IscCorrection = 0.87;
    int32_t PhotonIndex = -1; // entry of the outside publisher's data; -1 for the user's
    double AuxValue = 0.0;    // carried by the database files only
    // Records of the module in the database file that this edition does not
    // read (a later edition's, or an old one's it skips), each whole as read
    // (tag, length, payload); written back after the module's own records.
    // Carried by the database files only.
    std::vector<std::string> DatabaseCarried;
    std::array<double, 3> AuxData{-9999.0, -9999.0, -9999.0}; // -9999: not given
    // Work values of the I-V calculation for the current operating point; never stored.
    std::array<double, 9> CalcWork{};
};

// The PV module database: its records and its maker names.
class Tpv {
public:
    std::vector<Tpvmodule> Modules;
    // Each maker once, in the order of its first valid record.
    std::vector<std::string> Makers;
    // Records of the database file before its first module that this
    // edition does not read, each whole as read; written back at the top.
    std::vector<std::string> DatabaseLead;

    // The first valid record with the same maker and model texts (byte for
    // byte) is copied over the record; false when there is none.
    bool FindModule(Tpvmodule& record) const;
    // Marks the entries of the record's maker and model invalid and appends
    // the record as the valid one; a new maker joins Makers.
    void AddModule(const Tpvmodule& record);
    // Marks every entry of the record's maker and model invalid.
    void InvalidateModule(const Tpvmodule& record);
    // Rebuilds this list from first (all its entries) and the entries of
    // second whose maker and model are not listed yet; either may be null.
    // Makers: first's list, then the makers of second's valid entries.
    void Merge(const Tpv* first, const Tpv* second);
    // Rebuilds this list from the entries of first followed by those of
    // second (either may be null), the makers from the valid entries.
    void Combine(const Tpv* first, const Tpv* second);
    // Makers from the valid entries, each once, in order.
    void RebuildMakers();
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
