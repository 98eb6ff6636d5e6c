/*
 * Stores one module as a tagged binary record, exports it as a CSV row, and keeps the in-memory
 * module list with its maker names. Write and ReadModuleSection form a pair that must agree on the
 * field order inside each section. The list functions treat maker plus model as the key and retire
 * entries by clearing Valid instead of erasing them. Makers is a separate list kept beside
 * Modules, so code that changes Modules directly has to call RebuildMakers afterwards. The last
 * two functions look up a fixed table by the maker number of old documents.
 */
#include "model/pvmodule.h"

#include "core/csv.h"
#include "core/formatprintf.h"
#include "core/numformat.h"
#include "core/recordread.h"
#include "platform/codec.h"

#include <algorithm>
#include <array>

namespace {

// Both pointers refer to string literals, so the table owns nothing and needs no start-up code.
struct TOldMaker {
    const char* maker;
    const char* file;
};

// The position in this table is the maker number found in old documents, so rows must not be
// sorted, inserted or removed. A row too many fails to compile, but a missing one would leave null
// pointers at the end, which MakerName and FileName would turn into a std::string.
constexpr std::array<TOldMaker, TOldPvHash::kCount> kOldMakers{{
    {"大同ほくさん", "DAIDO.MDL"},
    {"シャープ", "SHARP.MDL"},
    {"昭和シェル石油", "SSHELL.MDL"},
    {"三菱電機", "MITSUBISHI.MDL"},
    {"京セラ", "KYOSERA.MDL"},
    {"エムエスケイ", "MSK.MDL"},
    {"三洋電機", "SANYO.MDL"},
    {"鐘淵化学工業", "KANEBUTI.MDL"},
    {"BPソーラー", "BP.MDL"},
    {"ｱｽﾄﾛﾊﾟﾜｰ", "AP.MDL"},
    {"キャノン", "CANON.MDL"},
    {"日本電池", "GS.MDL"},
}};

constexpr int32_t kModuleTextField = Tpvmodule::kTextField;

// Cuts the text to 199 bytes first, so that the last byte of the 200-byte field stays free to end
// it.
void WriteText(HBINFILE file, const std::string& text) {
    BinWriteFixedString(file, Platform::Codec::TruncateEncoded(text, kModuleTextField - 1), kModuleTextField);
}

// A flag takes a whole long in the record; ReadModuleSection takes any nonzero value as true.
void WriteFlag(HBINFILE file, bool flag) {
    BinWriteLong(file, flag ? 1 : 0);
}

// Takes the fields of one section; those its section ends before keep their values.
bool ReadModuleSection(Tpvmodule& m, HBINFILE in, int32_t tag) {
    // Each read passes the field's present value as the fallback. The reads are positional: within
    // a case they must stay in the order Write uses, or values land in the wrong fields without an
    // error.
    switch (tag) {
    case Tpvmodule::kTagNames:
        m.Maker = BinReadTerminatedStringOr(in, kModuleTextField, m.Maker);
        m.Model = BinReadTerminatedStringOr(in, kModuleTextField, m.Model);
        break;
    case Tpvmodule::kTagSheet:
        m.Pmax = BinReadDoubleOr(in, m.Pmax);
        m.Voc = BinReadDoubleOr(in, m.Voc);
        m.Isc = BinReadDoubleOr(in, m.Isc);
        m.Vpm = BinReadDoubleOr(in, m.Vpm);
        m.Ipm = BinReadDoubleOr(in, m.Ipm);
        break;
    case Tpvmodule::kTagSizes:
        m.CellCount = BinReadDoubleOr(in, m.CellCount);
        m.LongSide = BinReadDoubleOr(in, m.LongSide);
        m.ShortSide = BinReadDoubleOr(in, m.ShortSide);
        break;
    case Tpvmodule::kTagCellType:
        m.CellType = BinReadIntOr(in, m.CellType);
        break;
    case Tpvmodule::kTagTempCoef:
        // The flag goes through an integer and back: a present true is offered as 1, and 1 != 0
        // gives true again when nothing is read.
        m.HasTempCoef = BinReadIntOr(in, m.HasTempCoef) != 0;
        m.TempCoef = BinReadDoubleOr(in, m.TempCoef);
        break;
    case Tpvmodule::kTagExpectedYield:
        m.HasExpectedYield = BinReadIntOr(in, m.HasExpectedYield) != 0;
        m.ExpectedYield = BinReadDoubleOr(in, m.ExpectedYield);
        break;
    case Tpvmodule::kTagUsedValues:
        m.UsedVoc = BinReadDoubleOr(in, m.UsedVoc);
        m.UsedIsc = BinReadDoubleOr(in, m.UsedIsc);
        break;
    case Tpvmodule::kTagDn:
        m.Dn = BinReadDoubleOr(in, m.Dn);
        break;
    case Tpvmodule::kTagAdjusted:
        m.Adjusted = BinReadIntOr(in, m.Adjusted) != 0;
        m.RpDumpA = BinReadDoubleOr(in, m.RpDumpA);
        m.RpDumpB = BinReadDoubleOr(in, m.RpDumpB);
        break;
    case Tpvmodule::kTagDiode:
        m.Df = BinReadDoubleOr(in, m.Df);
        m.Dfs = BinReadDoubleOr(in, m.Dfs);
        m.Dfb = BinReadDoubleOr(in, m.Dfb);
        m.Io = BinReadDoubleOr(in, m.Io);
        m.Ios = BinReadDoubleOr(in, m.Ios);
        m.Iob = BinReadDoubleOr(in, m.Iob);
        m.Il = BinReadDoubleOr(in, m.Il);
        m.Rp = BinReadDoubleOr(in, m.Rp);
        m.Rs = BinReadDoubleOr(in, m.Rs);
        break;
    case Tpvmodule::kTagHasCellCount:
        m.HasCellCount = BinReadIntOr(in, m.HasCellCount) != 0;
        break;
    case Tpvmodule::kTagLowLight:
        m.RpNegativeAtLowLight = BinReadIntOr(in, m.RpNegativeAtLowLight) != 0;
        m.IscCorrection = BinReadDoubleOr(in, m.IscCorrection);
        break;
    case Tpvmodule::kTagPhotonIndex:
        m.PhotonIndex = BinReadIntOr(in, m.PhotonIndex);
        break;
    default:
        break; // tag 0 and tags the record does not list are skipped
    }
    // An unknown tag also counts as success, so a record with additional sections still loads.
    return true;
}

} // namespace

// The constructor runs this as well, so these values override the member initialisers in the
// class; a changed default has to be changed here too.
void Tpvmodule::Clear() {
    Price = -1.0;
    Valid = false;
    Maker.clear();
    Model.clear();
    Pmax = Voc = Isc = Vpm = Ipm = 0.0;
    Dn = 1.5;
    HasCellCount = true;
    CellCount = LongSide = ShortSide = 0.0;
    Df = Dfs = Dfb = Io = Ios = Iob = Il = Rp = Rs = 0.0;
    CellType = 0;
    HasTempCoef = false;
    TempCoef = -0.45;
    HasExpectedYield = false;
    ExpectedYield = 980.0;
    UsedVoc = -1.0;
    UsedIsc = -1.0;
    Adjusted = false;
    RpDumpA = RpDumpB = 0.0;
    RpNegativeAtLowLight = false;
    IscCorrection = 0.87;
    PhotonIndex = -1;
    AuxValue = 0.0;
    DatabaseCarried.clear();
    AuxData.fill(-9999.0);
}

// Price, AuxValue, AuxData, DatabaseCarried and Valid are not part of this record. The start
// position is taken before the record opens, so the returned size covers the framing as well as
// the sections.
int32_t Tpvmodule::Write(HBINFILE file) const {
    const int32_t start = BinTell(file);
    TWriteRecord record(file);
    record.Begin(kTagNames);
    WriteText(file, Maker);
    WriteText(file, Model);
    record.Next(kTagSheet);
    // The order in the braces is the layout in the file. Swapping Vpm and Ipm here alone would
    // load existing records with the two exchanged.
    for (double v : {Pmax, Voc, Isc, Vpm, Ipm}) {
        BinWriteDouble(file, v);
    }
    record.Next(kTagSizes);
    for (double v : {CellCount, LongSide, ShortSide}) {
        BinWriteDouble(file, v);
    }
    record.Next(kTagCellType);
    BinWriteLong(file, CellType);
    record.Next(kTagTempCoef);
    WriteFlag(file, HasTempCoef);
    BinWriteDouble(file, TempCoef);
    record.Next(kTagExpectedYield);
    WriteFlag(file, HasExpectedYield);
    BinWriteDouble(file, ExpectedYield);
    record.Next(kTagUsedValues);
    BinWriteDouble(file, UsedVoc);
    BinWriteDouble(file, UsedIsc);
    record.Next(kTagDn);
    BinWriteDouble(file, Dn);
    record.Next(kTagAdjusted);
    WriteFlag(file, Adjusted);
    BinWriteDouble(file, RpDumpA);
    BinWriteDouble(file, RpDumpB);
    record.Next(kTagDiode);
    for (double v : {Df, Dfs, Dfb, Io, Ios, Iob, Il, Rp, Rs}) {
        BinWriteDouble(file, v);
    }
    record.Next(kTagHasCellCount);
    WriteFlag(file, HasCellCount);
    record.Next(kTagLowLight);
    WriteFlag(file, RpNegativeAtLowLight);
    BinWriteDouble(file, IscCorrection);
    record.Next(kTagPhotonIndex);
    BinWriteLong(file, PhotonIndex);
    return record.End() - start;
}

TReadResult Tpvmodule::Read(HBINFILE file) {
    // Read into a copy: a damaged record changes nothing.
    Tpvmodule read = *this;
    // The section length is passed to the lambda but not used there.
    const TReadResult result = ReadSoundRecord(file, [&read](HBINFILE in, int32_t tag, int32_t) {
        return ReadModuleSection(read, in, tag);
    });
    // BadLength is the one result that discards the copy; with any other result the fields read so
    // far are taken over.
    if (result == TReadResult::BadLength) {
        return result;
    }
    // Validity is not stored in the record, so a successful read sets it.
    read.Valid = true;
    *this = std::move(read);
    return result;
}

// Appends to out without clearing it, so a caller can collect many rows in one string. The row has
// 13 columns, and a missing value still fills its column.
void Tpvmodule::WriteCsvLine(std::string& out, int priceDecimals,
                             const std::vector<std::string>& cellTypeNames) const {
    out += TCsv::QuoteField(Maker);
    out += ',';
    out += TCsv::QuoteField(Model);
    out += ',';
    // A price of 0 is printed as a number; a negative one means no price and gives "---".
    out += Price >= 0.0 ? FormatNumberPlain(Price, priceDecimals) + "," : std::string("---,");
    out += FormatPrintf("%.2f,%.2f,%.3f,%.2f,%.3f,", Pmax, Voc, Isc, Vpm, Ipm);
    out += HasCellCount ? FormatFixed(CellCount, 0) : std::string("---");
    out += ',';
    out += FormatFixed(LongSide, 0) + ',' + FormatFixed(ShortSide, 0) + ',';
    // A type outside the list (a damaged or newer record) shows as type 0.
    if (CellType >= 0 && static_cast<std::size_t>(CellType) < cellTypeNames.size()) {
        out += TCsv::QuoteField(cellTypeNames[static_cast<std::size_t>(CellType)]);
    } else if (!cellTypeNames.empty()) {
        out += TCsv::QuoteField(cellTypeNames.front());
    }
    // Written even when cellTypeNames is empty: the type column is then blank and the temperature
    // coefficient stays in column 13.
    out += ',';
    out += HasTempCoef ? FormatPrintf("%.3f", TempCoef) : std::string("---");
    out += '\n';
}

// Scans in list order, so when several valid entries share a key, as Combine can produce, the
// earliest wins. The whole entry replaces the record, including fields the caller had set; without
// a match the record is untouched.
bool Tpv::FindModule(Tpvmodule& record) const {
    for (const Tpvmodule& module : Modules) {
        if (module.Valid && module.Maker == record.Maker && module.Model == record.Model) {
            record = module;
            return true;
        }
    }
    return false;
}

namespace {

// Compares the key alone and ignores Valid, so callers that care about validity test it
// themselves.
bool SameModule(const Tpvmodule& a, const Tpvmodule& b) {
    return a.Maker == b.Maker && a.Model == b.Model;
}

// The linear search keeps makers in order of first appearance, which a sorted container would
// lose.
void AddMaker(std::vector<std::string>& makers, const std::string& maker) {
    if (std::find(makers.begin(), makers.end(), maker) == makers.end()) {
        makers.push_back(maker);
    }
}

} // namespace

// Old entries are retired before the new one is appended; in the reverse order the new entry would
// be invalidated too.
void Tpv::AddModule(const Tpvmodule& record) {
    InvalidateModule(record);
    Modules.push_back(record);
    Modules.back().Valid = true;
    AddMaker(Makers, record.Maker);
}

// Entries stay in the vector, so the indices of the others do not shift.
void Tpv::InvalidateModule(const Tpvmodule& record) {
    for (Tpvmodule& module : Modules) {
        if (module.Valid && SameModule(module, record)) {
            module.Valid = false;
        }
    }
}

// Each entry of second is compared with the growing result, so a key repeated within second is
// taken once. With A/1 in first and A/1, B/2, B/2 in second, the result is A/1, B/2.
void Tpv::Merge(const Tpv* first, const Tpv* second) {
    // Built aside: either source may be this list itself.
    std::vector<Tpvmodule> modules;
    std::vector<std::string> makers;
    if (first) {
        modules = first->Modules;
        makers = first->Makers;
    }
    if (second) {
        for (const Tpvmodule& module : second->Modules) {
            if (std::none_of(modules.begin(), modules.end(),
                             [&](const Tpvmodule& m) { return SameModule(m, module); })) {
                modules.push_back(module);
            }
        }
        for (const Tpvmodule& module : second->Modules) {
            if (module.Valid) {
                AddMaker(makers, module.Maker);
            }
        }
    }
    Modules = std::move(modules);
    Makers = std::move(makers);
}

// Unlike Merge, this keeps duplicates: A/1 in both lists appears twice, with first's entry ahead.
void Tpv::Combine(const Tpv* first, const Tpv* second) {
    // Built aside: either source may be this list itself.
    std::vector<Tpvmodule> modules;
    if (first) {
        modules = first->Modules;
    }
    if (second) {
        modules.insert(modules.end(), second->Modules.begin(), second->Modules.end());
    }
    Modules = std::move(modules);
    RebuildMakers();
}

// Also drops makers whose entries have all been invalidated, since InvalidateModule leaves Makers
// alone.
void Tpv::RebuildMakers() {
    Makers.clear();
    for (const Tpvmodule& module : Modules) {
        if (module.Valid) {
            AddMaker(Makers, module.Maker);
        }
    }
}

std::string TOldPvHash::MakerName(int index) {
    // The test comes before the cast to an unsigned type, where -1 would become a huge index.
    if (index < 0 || index >= kCount) {
        return {};
    }
    return kOldMakers[static_cast<std::size_t>(index)].maker;
}

// Takes the same index as MakerName, so one maker number yields a matching name and list file; 12
// and above give an empty string.
std::string TOldPvHash::FileName(int index) {
    if (index < 0 || index >= kCount) {
        return {};
    }
    return kOldMakers[static_cast<std::size_t>(index)].file;
}
