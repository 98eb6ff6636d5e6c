// The DXF reader over any text: a conversion must end, with 0 and a file that
// closes with the end marker, or with 3 and no file (bytes that do not open
// as a drawing, or a drawing cut inside a section).

#include "fuzz/fuzztarget.h"

#include "cadimport/dxfreader.h"
#include "core/binfile.h"
#include "platform/tests/textforms.h"

#include <filesystem>

namespace FuzzDxf {

// Converts the input to an intermediate file and checks that the result code, the error text and
// the file on disk tell the same story. The whole input is the drawing, with no selector byte, so
// the seeds are plain DXF texts and encoded variants. Every run shares the scratch path logic,
// which is why the output is removed both before and after.
void Read(std::string_view data) {
    const std::string out = Fuzz::ScratchPath(".fsz");
    std::error_code ec;
    // A file left from an earlier run would break the check that a refused input leaves none.
    std::filesystem::remove(out, ec);
    DxfSettings settings;
    settings.Locale = "JPN";
    settings.HeaderTablePath = "/nonexistent/DXF_Head.CSV";
    TDxfReader reader(settings);
    const int result = reader.ConvertData(out, data);
    VSM_FUZZ_CHECK(result == 0 || result == 3);
    // A binary, UTF-16 or UTF-32 file is refused by its own message.
    if (DxfFormOf(data) != TDxfForm::Text) {
        VSM_FUZZ_CHECK(result == 3 && !reader.ErrorText().empty());
    }
    const std::string bytes = Fuzz::FileBytes(out);
    if (result == 0) {
        // The size test comes first because size() - 4 would wrap around on a shorter file. The
        // marker needs its explicit length, as it contains zero bytes.
        VSM_FUZZ_CHECK(bytes.size() >= 4 && bytes.compare(bytes.size() - 4, 4, std::string("\x01\0\0\0", 4)) == 0);
    } else {
        VSM_FUZZ_CHECK(!std::filesystem::exists(out, ec));
    }
    std::filesystem::remove(out, ec);
}

void Seeds(const Fuzz::TSeedSink& seed) {
    seed("comment", "999\nonly a comment\n");
    seed("not-a-drawing", "Site survey notes\nroof 10 x 8 m, south\n");
    seed("commented-drawing",
         "999\nmade by hand\n0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n"
         "0\nENDSEC\n0\nEOF\n");
    seed("header",
         "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$EXTMIN\n10\n0\n20\n0\n30\n0\n"
         "9\n$PDMODE\n70\n3\n0\nENDSEC\n0\nEOF\n");
    // Block A inserts B before B is defined, so the reference points forward. The MTEXT splits its
    // text over group 3, AB, and group 1, CD.
    seed("blocks",
         "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nA\n8\n0\n10\n0\n20\n0\n0\nINSERT\n2\nB\n0\nENDBLK\n"
         "0\nBLOCK\n2\nB\n0\nCIRCLE\n40\n5\n0\nENDBLK\n0\nENDSEC\n"
         "0\nSECTION\n2\nENTITIES\n0\nINSERT\n2\nA\n41\n2\n0\nLINE\n10\n1\n11\n2\n0\nMTEXT\n3\nAB\n1\nCD\n"
         "0\nTEXT\n1\n\\U+5C4B\n0\nELLIPSE\n11\n5\n40\n0.5\n0\nPOINT\n0\nARC\n0\nDIMENSION\n2\nB\n"
         "0\n3DFACE\n13\n1\n23\n1\n0\nENDSEC\n0\nEOF\n");
    seed("binary", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) +
                       std::string("\0\0SECTION\0\x02\0ENTITIES\0\0\0ENDSEC\0\0\0EOF\0", 34));
    std::string utf16le = "\xFF\xFE";
    // No byte order mark here: only the zero before each ASCII character hints at the form.
    std::string utf16be;
    for (const char c : std::string("0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n")) {
        utf16le += std::string{c, '\0'};
        utf16be += std::string{'\0', c};
    }
    seed("utf16le", utf16le);
    seed("utf16be-unmarked", utf16be);
    // This mark begins with the same FF FE as UTF-16LE, so telling the two apart takes all four
    // bytes.
    std::string utf32le = std::string("\xFF\xFE\0\0", 4);
    for (const char c : std::string("0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n")) {
        utf32le += std::string{c, '\0', '\0', '\0'};
    }
    seed("utf32le", utf32le);
    // Stops after a closed section without EOF, whereas the truncated seed stops inside one, after
    // a group code with no value.
    seed("tables",
         "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nWalls\n62\n15\n0\nENDTAB\n0\nENDSEC\n");
    seed("truncated", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n");
    // Bulge 42 of 1 makes the first segment a half circle, since a bulge is the tangent of a
    // quarter of the arc's angle. 1e400 is beyond the range of a double.
    seed("lwpolyline",
         "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\nRoof\n90\n3\n70\n1\n10\n0\n20\n0\n42\n1\n"
         "10\n1e400\n20\n0\n10\n5\n20\n5\n0\nENDSEC\n0\nEOF\n");
    // Flag 9 is 1 for closed plus 8 for 3D; vertex flag 16 marks a spline control point rather
    // than a point on the curve.
    seed("polyline",
         "0\nSECTION\n2\nENTITIES\n0\nPOLYLINE\n8\n0\n66\n1\n70\n9\n0\nVERTEX\n10\n0\n20\n0\n30\n1\n"
         "0\nVERTEX\n10\n1\n20\n0\n30\n2\n70\n16\n0\nVERTEX\n10\n1\n20\n1\n0\nSEQEND\n0\nENDSEC\n0\nEOF\n");
    // Flag 64 makes a polyface mesh: vertices carry 192 and the face record 128. A negative index
    // hides its edge, so -2 means vertex 2, but -2147483648 has no positive counterpart in 32
    // bits.
    seed("polyface",
         "0\nSECTION\n2\nENTITIES\n0\nPOLYLINE\n70\n64\n71\n3\n72\n1\n0\nVERTEX\n70\n192\n10\n0\n"
         "0\nVERTEX\n70\n192\n10\n1\n0\nVERTEX\n70\n192\n20\n1\n0\nVERTEX\n70\n128\n71\n1\n72\n-2\n"
         "73\n3\n74\n-2147483648\n0\nSEQEND\n0\nENDSEC\n0\nEOF\n");
    // The negative colour -7 marks a layer that is switched off. Block P is inserted twice, the
    // second time at x = 2.
    seed("polyline-block",
         "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nOff\n62\n-7\n0\nENDTAB\n0\nENDSEC\n"
         "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nP\n0\nLWPOLYLINE\n10\n0\n20\n0\n10\n1\n20\n0\n0\nENDBLK\n"
         "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n2\nP\n0\nINSERT\n2\nP\n10\n2\n0\nSPLINE\n"
         "0\nHATCH\n0\nENDSEC\n0\nEOF\n");
    // As editors save a drawing again: CR alone, a UTF-8 mark over a
    // declared code page.
    const std::string commented = "999\nsaved again\n0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n"
                                  "9\n$DWGCODEPAGE\n3\nANSI_1252\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
                                  "0\nTEXT\n8\n屋根\n1\n南面\n0\nENDSEC\n0\nEOF\n";
    seed("cr-only", PlatformTest::InForm(commented, "CR"));
    // ANSI_1252 cannot express 屋根, so the text survives only if the mark wins over the
    // declaration.
    seed("utf8-mark", PlatformTest::InForm(commented, "UTF-8 mark"));
}

} // namespace FuzzDxf

VSM_FUZZ_TARGET(dxf, FuzzDxf::Read, FuzzDxf::Seeds)
