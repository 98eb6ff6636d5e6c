/*
 * Converts groups of module fields to record payloads and back, for files that share the payload
 * layouts but use their own tags. The length, read and write functions each switch over the same
 * groups and must agree byte for byte. The record functions on top of them add the header or look
 * up the group in the caller's tag table. No state is kept here.
 */
#include "equipment/modulefields.h"

#include <cmath>

// The list is kept by hand, so a floating-point field added to Tpvmodule must be added here too,
// or a NaN in it goes unnoticed. CellType and PhotonIndex are read as integers and cannot be NaN.
bool ModuleNumbersFinite(const Tpvmodule& m) {
    for (double v : {m.Pmax, m.Voc, m.Isc, m.Vpm, m.Ipm, m.CellCount, m.LongSide, m.ShortSide,
                     m.Dn, m.Price, m.Df, m.Dfs, m.Dfb, m.Io, m.Ios, m.Iob, m.Il, m.Rp, m.Rs,
                     m.TempCoef, m.ExpectedYield, m.UsedVoc, m.UsedIsc, m.RpDumpA, m.RpDumpB,
                     m.IscCorrection, m.AuxValue, m.AuxData[0], m.AuxData[1], m.AuxData[2]}) {
        if (!std::isfinite(v)) {
            return false;
        }
    }
    return true;
}

// The value goes into the record header, and readers use it to find the next record. It is the sum
// of the parts: Adjusted is a 4-byte flag and two 8-byte doubles, 4 + 8 + 8 = 20. A value outside
// the enum gives 0.
int16_t ModuleFieldsLength(TModuleFields fields) {
    switch (fields) {
    case TModuleFields::Sheet:
        return 20;
    case TModuleFields::CellType:
    case TModuleFields::PhotonIndex:
    case TModuleFields::HasCellCount:
        return 4;
    case TModuleFields::TempCoef:
    case TModuleFields::ExpectedYield:
    case TModuleFields::LowLight:
        return 12;
    case TModuleFields::UsedValues:
        return 16;
    case TModuleFields::Adjusted:
        return 20;
    case TModuleFields::Price:
        return 8;
    }
    return 0;
}

// Offsets count from at, which lets a group stand behind other data in its record: with at 4, the
// sheet's Pmax is read from byte 4 and Ipm from byte 20. Flags take four bytes, so the double
// after one starts at +4 with no padding. Fields outside the group are left alone.
void ReadModuleFields(Tpvmodule& m, TModuleFields fields, const TRecordPayload& p, int at) {
    switch (fields) {
    case TModuleFields::Sheet:
        m.Pmax = p.Float(at);
        m.Voc = p.Float(at + 4);
        m.Isc = p.Float(at + 8);
        m.Vpm = p.Float(at + 12);
        m.Ipm = p.Float(at + 16);
        break;
    case TModuleFields::CellType:
        m.CellType = p.Long(at);
        break;
    case TModuleFields::TempCoef:
        m.HasTempCoef = p.Flag32(at);
        m.TempCoef = p.Double(at + 4);
        break;
    case TModuleFields::ExpectedYield:
        m.HasExpectedYield = p.Flag32(at);
        m.ExpectedYield = p.Double(at + 4);
        break;
    case TModuleFields::UsedValues:
        m.UsedVoc = p.Double(at);
        m.UsedIsc = p.Double(at + 8);
        break;
    case TModuleFields::Adjusted:
        m.Adjusted = p.Flag32(at);
        m.RpDumpA = p.Double(at + 4);
        m.RpDumpB = p.Double(at + 12);
        break;
    case TModuleFields::LowLight:
        m.RpNegativeAtLowLight = p.Flag32(at);
        m.IscCorrection = p.Double(at + 4);
        break;
    case TModuleFields::PhotonIndex:
        m.PhotonIndex = p.Long(at);
        break;
    case TModuleFields::Price:
        m.Price = p.Double(at);
        break;
    case TModuleFields::HasCellCount:
        m.HasCellCount = p.Flag32(at);
        break;
    }
}

void WriteModuleFields(HBINFILE file, const Tpvmodule& m, TModuleFields fields) {
    switch (fields) {
    case TModuleFields::Sheet:
        // The sheet is stored in 32 bits, so a value such as 0.1 comes back slightly changed. The
        // order must match the offsets in ReadModuleFields.
        for (double v : {m.Pmax, m.Voc, m.Isc, m.Vpm, m.Ipm}) {
            BinWriteFloat(file, v);
        }
        break;
    case TModuleFields::CellType:
        BinWriteLong(file, m.CellType);
        break;
    case TModuleFields::TempCoef:
        BinWriteLong(file, m.HasTempCoef ? 1 : 0);
        BinWriteDouble(file, m.TempCoef);
        break;
    case TModuleFields::ExpectedYield:
        BinWriteLong(file, m.HasExpectedYield ? 1 : 0);
        BinWriteDouble(file, m.ExpectedYield);
        break;
    case TModuleFields::UsedValues:
        BinWriteDouble(file, m.UsedVoc);
        BinWriteDouble(file, m.UsedIsc);
        break;
    case TModuleFields::Adjusted:
        BinWriteLong(file, m.Adjusted ? 1 : 0);
        BinWriteDouble(file, m.RpDumpA);
        BinWriteDouble(file, m.RpDumpB);
        break;
    case TModuleFields::LowLight:
        BinWriteLong(file, m.RpNegativeAtLowLight ? 1 : 0);
        BinWriteDouble(file, m.IscCorrection);
        break;
    case TModuleFields::PhotonIndex:
        BinWriteLong(file, m.PhotonIndex);
        break;
    case TModuleFields::Price:
        BinWriteDouble(file, m.Price);
        break;
    case TModuleFields::HasCellCount:
        BinWriteLong(file, m.HasCellCount ? 1 : 0);
        break;
    }
}

// The header takes its length from the same group as the payload, so a caller cannot pair one
// group's length with another's fields.
void WriteModuleRecord(HBINFILE file, int16_t tag, const Tpvmodule& m, TModuleFields fields) {
    WriteRecordHeader16(file, tag, ModuleFieldsLength(fields));
    WriteModuleFields(file, m, fields);
}

bool ReadModuleFieldsRecord(Tpvmodule& m, std::span<const TModuleFieldsTag> tags, int16_t tag,
                            const TRecordPayload& p) {
    // The first entry with the tag wins, so tags in a table should be unique. When none matches, m
    // is untouched and the caller can try its own records.
    for (const TModuleFieldsTag& t : tags) {
        if (t.tag == tag) {
            ReadModuleFields(m, t.fields, p);
            return true;
        }
    }
    return false;
}

void WriteModuleFieldsRecords(HBINFILE file, const Tpvmodule& m,
                              std::span<const TModuleFieldsTag> tags) {
    // Passing the table that the reader uses ensures each group is written under the tag it is
    // later found by.
    for (const TModuleFieldsTag& t : tags) {
        WriteModuleRecord(file, t.tag, m, t.fields);
    }
}
