/*
 * Converts a LOGFONT to and from its two stored byte forms. The 16-bit form takes two steps,
 * LOGFONT to TLogFont16 to bytes, so a record can be read, held and written back without its face
 * name being converted; the 32-bit form goes straight between LOGFONT and bytes. Integers pass
 * through the little-endian Put and Get helpers at fixed offsets, so neither the machine's byte
 * order nor struct padding shapes the result. Face names are UTF-8 in LOGFONT and ANSI in both
 * stored forms.
 */
#include "core/logfont.h"

#include "platform/codec.h"

#include <algorithm>
#include <cstring>

namespace Codec = Platform::Codec;

// Assigns every field of font, so nothing of its earlier content survives.
void LogFontFrom16(LOGFONT& font, const TLogFont16& record) {
    font.lfHeight = record.height;
    font.lfWidth = record.width;
    font.lfEscapement = record.escapement;
    font.lfOrientation = record.orientation;
    font.lfWeight = record.weight;
    font.lfItalic = record.italic;
    font.lfUnderline = record.underline;
    font.lfStrikeOut = record.strikeOut;
    font.lfCharSet = record.charSet;
    font.lfOutPrecision = record.outPrecision;
    font.lfClipPrecision = record.clipPrecision;
    font.lfQuality = record.quality;
    font.lfPitchAndFamily = record.pitchAndFamily;
    const char* name = record.faceName.data();
    // A name may fill all 32 bytes without a 0, so the search is bounded by the array and the
    // length comes from where it stops, not from a terminator.
    const auto end = std::find(name, name + kLogFontFaceBytes, '\0');
    font.lfFaceName = Codec::ToUtf8(std::string_view(name, static_cast<size_t>(end - name)));
}

// Integers outside -32768 .. 32767 wrap and are not clamped: a height of 70000 is stored as 4464
// (70000 - 65536).
void LogFontTo16(TLogFont16& record, const LOGFONT& font) {
    record.height = static_cast<int16_t>(font.lfHeight);
    record.width = static_cast<int16_t>(font.lfWidth);
    record.escapement = static_cast<int16_t>(font.lfEscapement);
    record.orientation = static_cast<int16_t>(font.lfOrientation);
    record.weight = static_cast<int16_t>(font.lfWeight);
    record.italic = font.lfItalic;
    record.underline = font.lfUnderline;
    record.strikeOut = font.lfStrikeOut;
    record.charSet = font.lfCharSet;
    record.outPrecision = font.lfOutPrecision;
    record.clipPrecision = font.lfClipPrecision;
    record.quality = font.lfQuality;
    record.pitchAndFamily = font.lfPitchAndFamily;
    // The cut comes before the conversion; cutting the converted bytes at 31 could leave half of a
    // two-byte character at the end.
    const std::string ansi =
        Codec::FromUtf8(Codec::TruncateEncoded(font.lfFaceName, kLogFontFaceBytes - 1));
    // The record may hold an older name: without the fill, "Arial" copied over "Courier" would
    // read back as "Arialer".
    record.faceName.fill('\0');
    std::memcpy(record.faceName.data(), ansi.data(),
                std::min<size_t>(ansi.size(), kLogFontFaceBytes - 1));
}

namespace {

// Splits the unsigned pattern, so a negative value keeps its two's complement form: -12 is 0xFFF4
// and is stored as F4 FF.
void PutInt16(uint8_t* p, int16_t v) {
    const auto u = static_cast<uint16_t>(v);
    p[0] = static_cast<uint8_t>(u & 0xFF);
    p[1] = static_cast<uint8_t>(u >> 8);
}

// The bytes are joined as an int, where F4 FF gives 65524; narrowing through 16 bits restores the
// sign and gives -12.
int16_t GetInt16(const uint8_t* p) {
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}

void PutInt32(uint8_t* p, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<uint8_t>((u >> (8 * i)) & 0xFF);
    }
}

int32_t GetInt32(const uint8_t* p) {
    // Each byte is widened to unsigned before its shift; as an int, a top byte of 0x80 or more
    // would run into the sign bit.
    const uint32_t u = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                       (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
    return static_cast<int32_t>(u);
}

} // namespace

TLogFont16Bytes LogFont16ToBytes(const TLogFont16& record) {
    TLogFont16Bytes b{};
    PutInt16(&b[0], record.height);
    PutInt16(&b[2], record.width);
    PutInt16(&b[4], record.escapement);
    PutInt16(&b[6], record.orientation);
    PutInt16(&b[8], record.weight);
    b[10] = record.italic;
    b[11] = record.underline;
    b[12] = record.strikeOut;
    b[13] = record.charSet;
    b[14] = record.outPrecision;
    b[15] = record.clipPrecision;
    b[16] = record.quality;
    b[17] = record.pitchAndFamily;
    // All 32 bytes are copied, those after the first 0 included, so a record made by
    // LogFont16FromBytes gives back the same 50 bytes.
    std::memcpy(&b[18], record.faceName.data(), kLogFontFaceBytes);
    return b;
}

TLogFont16 LogFont16FromBytes(const TLogFont16Bytes& b) {
    TLogFont16 r;
    r.height = GetInt16(&b[0]);
    r.width = GetInt16(&b[2]);
    r.escapement = GetInt16(&b[4]);
    r.orientation = GetInt16(&b[6]);
    r.weight = GetInt16(&b[8]);
    r.italic = b[10];
    r.underline = b[11];
    r.strikeOut = b[12];
    r.charSet = b[13];
    r.outPrecision = b[14];
    r.clipPrecision = b[15];
    r.quality = b[16];
    r.pitchAndFamily = b[17];
    std::memcpy(r.faceName.data(), &b[18], kLogFontFaceBytes);
    return r;
}

bool ReadLogFont16(HBINFILE file, TLogFont16& record) {
    if (BinRemaining(file) < kLogFont16Size) {
        BinSetError(file);
        return false;
    }
    // Read into a local buffer, so a short read leaves the caller's record untouched.
    TLogFont16Bytes bytes{};
    if (BinReadRaw(file, bytes.data(), kLogFont16Size) != kLogFont16Size) {
        BinSetError(file);
        return false;
    }
    record = LogFont16FromBytes(bytes);
    return true;
}

bool WriteLogFont16(HBINFILE file, const TLogFont16& record) {
    const TLogFont16Bytes bytes = LogFont16ToBytes(record);
    return BinWriteRaw(file, bytes.data(), kLogFont16Size);
}

TLogFont32Bytes LogFontTo32Bytes(const LOGFONT& font) {
    TLogFont32Bytes b{};
    PutInt32(&b[0], font.lfHeight);
    PutInt32(&b[4], font.lfWidth);
    PutInt32(&b[8], font.lfEscapement);
    PutInt32(&b[12], font.lfOrientation);
    PutInt32(&b[16], font.lfWeight);
    b[20] = font.lfItalic;
    b[21] = font.lfUnderline;
    b[22] = font.lfStrikeOut;
    b[23] = font.lfCharSet;
    b[24] = font.lfOutPrecision;
    b[25] = font.lfClipPrecision;
    b[26] = font.lfQuality;
    b[27] = font.lfPitchAndFamily;
    const std::string ansi =
        Codec::FromUtf8(Codec::TruncateEncoded(font.lfFaceName, kLogFontFaceBytes - 1));
    // The buffer starts zeroed and at most 31 bytes are copied from offset 28, so b[59] stays 0
    // and terminates the name.
    std::memcpy(&b[28], ansi.data(), std::min<size_t>(ansi.size(), kLogFontFaceBytes - 1));
    return b;
}

// Unlike the 16-bit form, the integers have the full width of the LOGFONT fields, so they come
// back from LogFontTo32Bytes unchanged; a face name that was cut there stays cut.
LOGFONT LogFontFrom32Bytes(const TLogFont32Bytes& b) {
    LOGFONT font;
    font.lfHeight = GetInt32(&b[0]);
    font.lfWidth = GetInt32(&b[4]);
    font.lfEscapement = GetInt32(&b[8]);
    font.lfOrientation = GetInt32(&b[12]);
    font.lfWeight = GetInt32(&b[16]);
    font.lfItalic = b[20];
    font.lfUnderline = b[21];
    font.lfStrikeOut = b[22];
    font.lfCharSet = b[23];
    font.lfOutPrecision = b[24];
    font.lfClipPrecision = b[25];
    font.lfQuality = b[26];
    font.lfPitchAndFamily = b[27];
    const auto* name = reinterpret_cast<const char*>(&b[28]);
    const auto* end = std::find(name, name + kLogFontFaceBytes, '\0');
    font.lfFaceName = Codec::ToUtf8(std::string_view(name, static_cast<size_t>(end - name)));
    return font;
}
