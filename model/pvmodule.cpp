#include "model/pvmodule.h"

#include "core/csv.h"
#include "core/formatprintf.h"
#include "core/numformat.h"
#include "core/recordread.h"
#include "platform/codec.h"

#include <array>

namespace {

struct TOldMaker {
    const char* maker;
    const char* file;
};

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

constexpr int32_t kTextField = Tpvmodule::kTextField;

// The bytes a section must hold for its fields; 0 for a tag the record does
// not list.
int32_t ModuleSectionSize(int32_t tag) {
    switch (tag) {
    case Tpvmodule::kTagNames:
        return 2 * kTextField;
    case Tpvmodule::kTagSheet:
        return 5 * 8;
    case Tpvmodule::kTagSizes:
        return 3 * 8;
    case Tpvmodule::kTagCellType:
    case Tpvmodule::kTagHasCellCount:
    case Tpvmodule::kTagPhotonIndex:
        return 4;
    case Tpvmodule::kTagTempCoef:
    case Tpvmodule::kTagExpectedYield:
    case Tpvmodule::kTagLowLight:
        return 4 + 8;
    case Tpvmodule::kTagUsedValues:
        return 2 * 8;
    case Tpvmodule::kTagDn:
        return 8;
    case Tpvmodule::kTagAdjusted:
        return 4 + 2 * 8;
    case Tpvmodule::kTagDiode:
        return 9 * 8;
    default:
        return 0;
    }
}

void WriteText(HBINFILE file, const std::string& text) {
    BinWriteFixedString(file, Platform::Codec::TruncateEncoded(text, kTextField - 1), kTextField);
}

void WriteFlag(HBINFILE file, bool flag) {
    BinWriteLong(file, flag ? 1 : 0);
}

bool ReadFlag(HBINFILE file) {
    return BinReadLong(file) != 0;
}

// Takes the fields of one section; false when the section is too short for them.
bool ReadModuleSection(Tpvmodule& m, HBINFILE in, int32_t tag, int32_t length) {
    const int32_t size = ModuleSectionSize(tag);
    if (size == 0) {
        return true; // tag 0 and tags the record does not list are skipped
    }
    if (length < size) {
        return false;
    }
    switch (tag) {
    case Tpvmodule::kTagNames:
        m.Maker = BinReadTerminatedString(in, kTextField);
        m.Model = BinReadTerminatedString(in, kTextField);
        break;
    case Tpvmodule::kTagSheet:
        m.Pmax = BinReadDouble(in);
        m.Voc = BinReadDouble(in);
        m.Isc = BinReadDouble(in);
        m.Vpm = BinReadDouble(in);
        m.Ipm = BinReadDouble(in);
        break;
    case Tpvmodule::kTagSizes:
        m.CellCount = BinReadDouble(in);
        m.LongSide = BinReadDouble(in);
        m.ShortSide = BinReadDouble(in);
        break;
    case Tpvmodule::kTagCellType:
        m.CellType = BinReadLong(in);
        break;
    case Tpvmodule::kTagTempCoef:
        m.HasTempCoef = ReadFlag(in);
        m.TempCoef = BinReadDouble(in);
        break;
    case Tpvmodule::kTagExpectedYield:
        m.HasExpectedYield = ReadFlag(in);
        m.ExpectedYield = BinReadDouble(in);
        break;
    case Tpvmodule::kTagUsedValues:
        m.UsedVoc = BinReadDouble(in);
        m.UsedIsc = BinReadDouble(in);
        break;
    case Tpvmodule::kTagDn:
        m.Dn = BinReadDouble(in);
        break;
    case Tpvmodule::kTagAdjusted:
        m.Adjusted = ReadFlag(in);
        m.RpDumpA = BinReadDouble(in);
        m.RpDumpB = BinReadDouble(in);
        break;
    case Tpvmodule::kTagDiode:
        m.Df = BinReadDouble(in);
        m.Dfs = BinReadDouble(in);
        m.Dfb = BinReadDouble(in);
        m.Io = BinReadDouble(in);
        m.Ios = BinReadDouble(in);
        m.Iob = BinReadDouble(in);
        m.Il = BinReadDouble(in);
        m.Rp = BinReadDouble(in);
        m.Rs = BinReadDouble(in);
        break;
    case Tpvmodule::kTagHasCellCount:
        m.HasCellCount = ReadFlag(in);
        break;
    case Tpvmodule::kTagLowLight:
        m.RpNegativeAtLowLight = ReadFlag(in);
        m.IscCorrection = BinReadDouble(in);
        break;
    case Tpvmodule::kTagPhotonIndex:
        m.PhotonIndex = BinReadLong(in);
        break;
    default:
        break;
    }
    return true;
}

} // namespace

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
    AuxData.fill(-9999.0);
}

int32_t Tpvmodule::Write(HBINFILE file) const {
    const int32_t start = BinTell(file);
    TWriteRecord record(file);
    record.Begin(kTagNames);
    WriteText(file, Maker);
    WriteText(file, Model);
    record.Next(kTagSheet);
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
    const TReadResult result =
        ReadSoundRecord(file, [&read](HBINFILE in, int32_t tag, int32_t length) {
            return ReadModuleSection(read, in, tag, length);
        });
    if (result == TReadResult::BadLength) {
        return result;
    }
    read.Valid = true;
    *this = std::move(read);
    return result;
}

void Tpvmodule::WriteCsvLine(std::string& out, int priceDecimals,
                             const std::vector<std::string>& cellTypeNames) const {
    out += TCsv::QuoteField(Maker);
    out += ',';
    out += TCsv::QuoteField(Model);
    out += ',';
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
    out += ',';
    out += HasTempCoef ? FormatPrintf("%.3f", TempCoef) : std::string("---");
    out += '\n';
}

bool Tpv::FindModule(Tpvmodule& record) const {
    for (const Tpvmodule& module : Modules) {
        if (module.Valid && module.Maker == record.Maker && module.Model == record.Model) {
            record = module;
            return true;
        }
    }
    return false;
}

std::string TOldPvHash::MakerName(int index) {
    if (index < 0 || index >= kCount) {
        return {};
    }
    return kOldMakers[static_cast<std::size_t>(index)].maker;
}

std::string TOldPvHash::FileName(int index) {
    if (index < 0 || index >= kCount) {
        return {};
    }
    return kOldMakers[static_cast<std::size_t>(index)].file;
}
