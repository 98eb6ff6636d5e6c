/*
 * Writes and reads the payload fields of tagged records whose head is a 16-bit tag and a 16-bit
 * length. Writers put out the fields in order at the file position. Each getter first checks the
 * bytes remaining and otherwise neither reads nor touches its argument, so a caller's preset
 * default survives a short record.
 */
#include "graphs/plotrecordfields.h"

void PlotRecordShort(HBINFILE file, int32_t value) {
    // Going through the unsigned type keeps the bit pattern: 65535 is stored as -1 and 70000 as
    // 4464.
    BinWriteShort(file, static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFF)));
}

void PlotRecordHeader(HBINFILE file, int16_t tag, int32_t length) {
    BinWriteShort(file, tag);
    PlotRecordShort(file, length);
}

void PlotRecordRect(HBINFILE file, int16_t tag, int32_t l, int32_t t, int32_t r, int32_t b) {
    PlotRecordHeader(file, tag, 8);
    PlotRecordShort(file, l);
    PlotRecordShort(file, t);
    PlotRecordShort(file, r);
    PlotRecordShort(file, b);
}

void PlotRecordShortRecord(HBINFILE file, int16_t tag, int32_t value) {
    PlotRecordHeader(file, tag, 2);
    PlotRecordShort(file, value);
}

void PlotRecordColor(HBINFILE file, TColor value) {
    BinWriteLong(file, static_cast<int32_t>(value));
}

void PlotRecordColors(HBINFILE file, int16_t tag, std::initializer_list<TColor> colors) {
    // Three colours give a length of 12.
    PlotRecordHeader(file, tag, 4 * static_cast<int32_t>(colors.size()));
    for (TColor c : colors) {
        PlotRecordColor(file, c);
    }
}

void PlotRecordGetShort(HBINFILE file, int32_t& field) {
    if (BinRemaining(file) >= 2) {
        field = BinReadShort(file);
    }
}

void PlotRecordGetFlag(HBINFILE file, uint8_t& field) {
    if (BinRemaining(file) >= 2) {
        field = BinReadShort(file) != 0 ? 1 : 0;
    }
}

void PlotRecordGetColor(HBINFILE file, TColor& field) {
    if (BinRemaining(file) >= 4) {
        field = static_cast<TColor>(BinReadLong(file));
    }
}

void PlotRecordGetFloat(HBINFILE file, float& field) {
    if (BinRemaining(file) >= 4) {
        field = static_cast<float>(BinReadFloat(file));
    }
}

void PlotRecordGetFloat(HBINFILE file, double& field) {
    if (BinRemaining(file) >= 4) {
        field = BinReadFloat(file);
    }
}

void PlotRecordGetDouble(HBINFILE file, double& field) {
    if (BinRemaining(file) >= 8) {
        field = BinReadDouble(file);
    }
}

// With 5 bytes remaining, l and t are read while r and b keep their old values.
void PlotRecordGetRect(HBINFILE file, int32_t& l, int32_t& t, int32_t& r, int32_t& b) {
    PlotRecordGetShort(file, l);
    PlotRecordGetShort(file, t);
    PlotRecordGetShort(file, r);
    PlotRecordGetShort(file, b);
}

bool EndPlotRecord16(HBINFILE file, int32_t position) {
    // position is where the 2-byte length field stands, hence the 2 taken off: from position 100
    // to a file position of 32870 the payload is 32768, one too many.
    const int32_t length = BinTell(file) - position - 2;
    BinEndSection16(file, position);
    return length <= 32767;
}

TPlotRecordHead PlotRecordHeadAt(HBINFILE file, int32_t position) {
    BinSeek(file, position, BIN_BEGIN);
    TPlotRecordHead head;
    head.Tag = BinReadShort(file);
    head.Length = SectionLength16(head.Tag, BinReadShort(file));
    // The 4 covers tag and length, so a record at 100 with 8 payload bytes is followed at 112. The
    // sum is 64-bit so that a position near the 32-bit limit cannot overflow.
    head.Next = static_cast<int64_t>(position) + 4 + head.Length;
    return head;
}
