/*
 * Stores one layer as a record of tagged sections, loads it back, and exports its name as a DXF
 * layer entry. Write and Read meet only through the tags, so the value type written under a tag
 * must match the read call under the same tag.
 */
#include "cadimport/cadlayer.h"

#include "cadimport/caditem.h"
#include "cadimport/dxfwriter.h"

int32_t TLayer::Write(HBINFILE file) const {
    // Taken before the record is begun, so that the difference returned at the end also counts
    // what the record writes around the values.
    const int32_t start = BinTell(file);
    TWriteRecord record(file);
    record.Begin(kTagSpare1);
    BinWriteLong(file, Spare1);
    record.Next(kTagSpare2);
    BinWriteLong(file, Spare2);
    record.Next(kTagName);
    BinWriteZString(file, ItemRecordText(Name));
    record.Next(kTagSnap);
    BinWriteLong(file, Snap);
    record.Next(kTagVisible);
    BinWriteLong(file, Visible);
    record.Next(kTagColor);
    BinWriteLong(file, static_cast<int32_t>(Color));
    record.End();
    return BinTell(file) - start;
}

TReadResult TLayer::Read(HBINFILE file) {
    return ReadRecord(file, [this](HBINFILE f, int32_t tag, int32_t) {
        switch (tag) {
        case kTagSpare1:
            Spare1 = BinReadIntOr(f, Spare1);
            break;
        case kTagSpare2:
            Spare2 = BinReadIntOr(f, Spare2);
            break;
        case kTagName:
            Name = BinReadTextLine(f);
            break;
        case kTagSnap:
            Snap = BinReadIntOr(f, Snap);
            break;
        case kTagVisible:
            Visible = BinReadIntOr(f, Visible);
            break;
        case kTagColor:
            Color = static_cast<TColor>(BinReadIntOr(f, static_cast<int32_t>(Color)));
            break;
        // A tag without a case changes no field.
        default:
            break;
        }
    });
}

bool TLayer::WriteDxf(HBINFILE file, const DxfSettings& settings) const {
    // The negated comparison also refuses a unit that is not a number, which a test for <= 0 would
    // let through.
    if (!(settings.Unit > 0.0)) {
        return false;
    }
    TDXF_TABLE_LAYER entry;
    entry.Name = Name;
    return entry.Write(file, settings) != 0;
}
