#pragma once
// The pieces that every DXF output shares: the group lines, the fixed HEADER
// section, a LAYER table entry, the BLOCK header with its ENDBLK, and the
// filter that makes a label a valid layer or block name.
//
// A group is two lines, each ended by a single line feed: the code right-
// aligned in three places, then the value: a text, a decimal integer or a real
// with six decimals (C locale, no exponent). The pieces write at the file's
// current position and never open, flush or close it; write errors are not
// reported. Texts are UTF-8 in memory and written in the ANSI code page of the
// settings' locale (CP932 for "JPN", CP1252 for most others); a character that
// code page lacks is written in a text as \U+XXXX, which DXF readers expand,
// and replaced in a symbol-table name (DxfEncodeName). A value is
// cut to kDxfValueLimit encoded bytes without splitting a character.

#include "cadimport/dxfcolor.h"
#include "core/binfile.h"
#include "core/point.h"
#include "platform/codec.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Most bytes of one text value: what a group line of 512 bytes with its
// terminating zero leaves after the code and the two line feeds.
constexpr std::size_t kDxfValueLimit = 506;

// The code page the texts of a DXF output are written in.
Platform::Codec::TCodePage DxfOutputCodePage(const DxfSettings& settings);
// The bytes of a text value: encoded, characters the code page lacks as
// \U+XXXX (those beyond U+FFFF and invalid bytes as '?'), line ends and zero
// bytes as blanks (they would end the value line), cut to kDxfValueLimit.
std::string DxfEncodeText(std::string_view utf8, Platform::Codec::TCodePage page);

// The bytes of a symbol-table name (a layer, block or line type, where it is
// defined and wherever it is referred to): the name as the code page holds
// it, a character the code page lacks replaced by '?' rather than escaped,
// then ToDxfName's filter over it (the '?' becomes '-'). Texts keep their
// escapes; names never carry one, which other DXF readers refuse.
std::string DxfEncodeName(std::string_view utf8, Platform::Codec::TCodePage page);
void DxfWriteName(HBINFILE file, int32_t code, std::string_view name, const DxfSettings& settings);

// One group: "%3d\n%s\n", "%3d\n%d\n", "%3d\n%f\n".
void DxfWriteText(HBINFILE file, int32_t code, std::string_view text, const DxfSettings& settings);
void DxfWriteInt(HBINFILE file, int32_t code, int32_t value);
void DxfWriteReal(HBINFILE file, int32_t code, double value);
// A real as its group writes it: fixed, six decimals, C locale.
std::string DxfRealText(double value);

// The comment that opens a file: group 999 with the caller's text (the
// product caption and the program's file version).
void DxfWriteComment(HBINFILE file, std::string_view text, const DxfSettings& settings);

// The HEADER section: the drawing version and the code page its texts are
// written in, so that other programs read CP932 names and texts right.
struct TDXF_HEADER {
    static constexpr const char* kVersion = "AC1009";
    // 0 SECTION, 2 HEADER, 9 $ACADVER, 1 AC1009, 9 $DWGCODEPAGE, 3 the code
    // page (ANSI_932, ANSI_1252, ...), 0 ENDSEC.
    static void Write(HBINFILE file, const DxfSettings& settings);
};

// The $DWGCODEPAGE name of a code page.
const char* DxfCodePageName(Platform::Codec::TCodePage page);

// One entry of the LAYER table.
struct TDXF_TABLE_LAYER {
    TDXF_TABLE_LAYER() { Reset(); }
    // Name "0", flags 0, colour number 7, line type "CONTINUOUS".
    void Reset();
    // 0 LAYER, 2 name, 70 flags, 62 colour number, 6 line type; returns 1.
    int Write(HBINFILE file, const DxfSettings& settings) const;

    std::string Name;
    int32_t Flags = 0;
    int32_t ColorNumber = 7;
    std::string LineType;
};

// A block definition's header and end, with the fields that are written.
struct TDXF_BLOCK {
    // 0 BLOCK, 8 layer, 2 name, 70 flags, 10/20/30 base point, 3 name. The
    // base point is written as it is, not divided by the drawing unit.
    void Write(HBINFILE file, const DxfSettings& settings) const;
    // 0 ENDBLK, 8 "0": the end always names layer "0".
    static void WriteEnd(HBINFILE file);

    std::string LayerName = "0";
    std::string Name;
    int32_t Flags = 0;
    TPoint3 BasePoint{0.0, 0.0, 0.0};
};

// The label as a DXF layer or block name: blanks become underscores, and
// ! " # $ % ' ( ) * + , . / : ; < = > ? @ [ \ ] ^ ` { | } become hyphens. Every
// other character stays (& ~ - _ among them); multi-byte characters are never
// taken apart, so Japanese labels pass unchanged.
std::string ToDxfName(std::string_view text);
