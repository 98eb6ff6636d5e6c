#pragma once
// The logical font description of the drawing surfaces (the platform's LOGFONT,
// with the face name as UTF-8 text) and its two stored forms. The 16-bit form
// is the 50-byte font record of the report settings files:
//
//   offset  size  field
//        0     2  height            (signed, little-endian)
//        2     2  width
//        4     2  escapement        (tenths of a degree)
//        6     2  orientation
//        8     2  weight
//       10     1  italic
//       11     1  underline
//       12     1  strike-out
//       13     1  character set
//       14     1  output precision
//       15     1  clip precision
//       16     1  quality
//       17     1  pitch and family
//       18    32  face name, zero-terminated, in the ANSI code page

#include "core/binfile.h"

#include <array>
#include <cstdint>
#include <string>

// Weights, character sets, qualities and pitch-and-family codes of the stored form.
constexpr int32_t FW_DONTCARE = 0;
constexpr int32_t FW_NORMAL = 400;
constexpr int32_t FW_BOLD = 700;
constexpr uint8_t ANSI_CHARSET = 0;
constexpr uint8_t DEFAULT_CHARSET = 1;
constexpr uint8_t SHIFTJIS_CHARSET = 128;
constexpr uint8_t DEFAULT_QUALITY = 0;
constexpr uint8_t NONANTIALIASED_QUALITY = 3;
constexpr uint8_t ANTIALIASED_QUALITY = 4;
constexpr uint8_t DEFAULT_PITCH = 0;
constexpr uint8_t FIXED_PITCH = 1;
constexpr uint8_t VARIABLE_PITCH = 2;
constexpr uint8_t FF_DONTCARE = 0x00;
constexpr uint8_t FF_ROMAN = 0x10;
constexpr uint8_t FF_SWISS = 0x20;
constexpr uint8_t FF_MODERN = 0x30;
constexpr uint8_t FF_SCRIPT = 0x40;
constexpr uint8_t FF_DECORATIVE = 0x50;

// Longest face name of the stored form, in ANSI bytes (the 32nd byte is the 0).
constexpr int kLogFontFaceBytes = 32;

struct LOGFONT {
    int32_t lfHeight = 0; // negative: character height; positive: cell height
    int32_t lfWidth = 0;  // average character width; 0 takes the face's own
    int32_t lfEscapement = 0;
    int32_t lfOrientation = 0;
    int32_t lfWeight = 0;
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 0;
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;
    std::string lfFaceName; // UTF-8

    bool operator==(const LOGFONT& o) const = default;
};

// The 50-byte record; the face name holds ANSI bytes.
struct TLogFont16 {
    int16_t height = 0;
    int16_t width = 0;
    int16_t escapement = 0;
    int16_t orientation = 0;
    int16_t weight = 0;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    uint8_t charSet = 0;
    uint8_t outPrecision = 0;
    uint8_t clipPrecision = 0;
    uint8_t quality = 0;
    uint8_t pitchAndFamily = 0;
    std::array<char, kLogFontFaceBytes> faceName{};
};

constexpr int kLogFont16Size = 50;
using TLogFont16Bytes = std::array<uint8_t, kLogFont16Size>;

// Each 16-bit field sign-extended; the face name converted from the ANSI code
// page up to its first 0 (or all 32 bytes when there is none).
void LogFontFrom16(LOGFONT& font, const TLogFont16& record);
// The low 16 bits of each integer field; the face name in the ANSI code page,
// cut to 31 bytes without splitting a character, then zeros.
void LogFontTo16(TLogFont16& record, const LOGFONT& font);

TLogFont16Bytes LogFont16ToBytes(const TLogFont16& record);
TLogFont16 LogFont16FromBytes(const TLogFont16Bytes& bytes);

// Reads 50 bytes; when fewer remain in the file nothing is read, the record is
// left as it was, the file's error flag is set and the result is false.
bool ReadLogFont16(HBINFILE file, TLogFont16& record);
bool WriteLogFont16(HBINFILE file, const TLogFont16& record);

// The 32-bit form, the 60-byte record of the CAD texts: the platform's LOGFONT
// as it lies in memory, little-endian.
//
//   offset  size  field
//        0  5 x 4 height, width, escapement, orientation, weight (signed)
//       20  8 x 1 italic, underline, strike-out, character set, output
//                 precision, clip precision, quality, pitch and family
//       28    32  face name, zero-terminated, in the ANSI code page
constexpr int kLogFont32Size = 60;
using TLogFont32Bytes = std::array<uint8_t, kLogFont32Size>;

// The face name cut to 31 ANSI bytes without splitting a character, then zeros.
TLogFont32Bytes LogFontTo32Bytes(const LOGFONT& font);
// The face name up to its first 0 (or all 32 bytes when there is none).
LOGFONT LogFontFrom32Bytes(const TLogFont32Bytes& bytes);
