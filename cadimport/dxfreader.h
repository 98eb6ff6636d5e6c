#pragma once
// The DXF reader: converts a DXF drawing in its text form into the
// intermediate geometry file, one tagged section per record: the header
// record (2560), a layer record per LAYER entry (2347), a block record per
// BLOCK (2343) followed by the block's items, and the items of the ENTITIES
// section; lines (2339), texts (2340), circles (2341), inserts (2344) and 3D
// faces (2345), as the item records of the geometry model write them. The
// file ends with the 32-bit value 1 (int16 1, int16 0), without a length.
//
// Items carry coordinates in metres (drawing units times DxfSettings::Unit),
// the block number of the block they belong to (-1 in ENTITIES) and colours
// by DxfColorToRGB. An LWPOLYLINE or a POLYLINE (2D or 3D) gives a line per
// segment, with the closing one when it is closed; a bulge is drawn as its
// chord, and the lines keep x and y only, as every line item does. A polyface
// mesh gives its 3D faces. An ELLIPSE along an axis gives an ellipse item; one
// turned off the axes, whose item could not hold it, the chords of its outline. HATCH, SPLINE, polygon meshes and the other
// entities without a reader give nothing, and are counted by kind.
//
// Texts are decoded into UTF-8: releases from AC1021 on are UTF-8; older ones
// by $DWGCODEPAGE, or the locale's code page when it is missing; \U+XXXX
// escapes are expanded.

#include "cadimport/dxfcolor.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TDxfScanner;

// Entities of one DXF kind ("LINE", "3DFACE", ...) and their number.
struct TDxfKindCount {
    std::string Kind;
    int32_t Count = 0;
};
// Entities of one kind that a conversion did not read.
using TDxfSkipped = TDxfKindCount;

// The message of the entities not read, for the user who looks at the
// drawing ("12 entities were not read: 8 SPLINE, 4 HATCH"); empty when none.
std::string DxfSkippedMessage(const std::vector<TDxfSkipped>& skipped);
// The message of the texts that hold characters the edition's code page
// cannot hold, which the drawing keeps with "?" in their place; empty for 0.
std::string DxfTextsNotKeptMessage(int32_t count);
// The same of the layer and block names, which the drawing keeps in that code
// page too; empty for 0.
std::string DxfNamesNotKeptMessage(int32_t count);
// "12 LINE, 3 TEXT": the counts by kind as the messages list them.
std::string DxfKindCountsText(const std::vector<TDxfKindCount>& counts);

// The forms of a DXF file the reader cannot read, known by their first
// bytes: the binary DXF (its sentinel "AutoCAD Binary DXF" CR LF SUB NUL)
// and UTF-16 or UTF-32 text (a byte order mark, or the NUL bytes of ASCII
// characters in its first units, Platform::Codec::WideFormOf).
enum class TDxfForm { Text, Binary, Utf16, Utf32 };
TDxfForm DxfFormOf(std::string_view firstBytes);

class TDxfReader {
public:
    explicit TDxfReader(DxfSettings settings = {});

    // Converts the DXF file into a new intermediate file at the output path:
    // 0 done, 1 the DXF file cannot be opened or read to its end, 2 the output
    // cannot be created, 3 the text is no DXF drawing (it does not open with
    // a SECTION after its comments: an empty file, any other text or bytes;
    // a binary DXF file and one in UTF-16 are refused by their own message)
    // or the drawing ends inside a section (nothing is written then; a file
    // that was at the output path stays as it was). The
    // file is read as a stream: its size is not limited.
    int Convert(const std::string& outputPath, const std::string& dxfPath);
    // The same over DXF bytes in memory.
    int ConvertData(const std::string& outputPath, std::string_view dxf);
    // Converts into a new unique file of the temporary folder; true when done,
    // with its path in outputPath. A failed conversion leaves no file.
    bool ConvertToTemp(const std::string& dxfPath, std::string& outputPath);

    // After a conversion: the entities it did not read, most first, and
    // their number; the text of a failure (what and which file), empty after
    // success.
    const std::vector<TDxfSkipped>& Skipped() const { return skipped_; }
    int32_t SkippedCount() const;
    // After a conversion: the entities of the drawing by kind, read or not,
    // most first (kinds of the same number by name).
    const std::vector<TDxfKindCount>& Held() const { return held_; }
    // After a conversion: the texts holding a character the edition's code
    // page cannot hold.
    int32_t TextsNotKept() const { return textsNotKept_; }
    // After a conversion: the layer and block names holding such a character.
    int32_t NamesNotKept() const { return namesNotKept_; }
    // After a conversion: the layer name of each 3D face of the file, in the
    // file's order, as the drawing names it (the file holds it in the code
    // page, where two names may read the same).
    const std::vector<std::string>& FaceLayerNames() const { return faceLayerNames_; }
    const std::string& ErrorText() const { return errorText_; }

private:
    int Run(const std::string& outputPath, TDxfScanner& dxf, const std::string& dxfPath);
    int Fail(int code, const std::string& path);
    int RefuseForm(TDxfForm form, const std::string& path);
    // The bytes DxfFormOf looks at.
    static constexpr std::size_t kDxfFormProbe = 32;
    void Clear();

    DxfSettings settings_;
    std::vector<TDxfSkipped> skipped_;
    std::vector<TDxfKindCount> held_;
    int32_t textsNotKept_ = 0;
    int32_t namesNotKept_ = 0;
    std::vector<std::string> faceLayerNames_;
    std::string errorText_;
};
