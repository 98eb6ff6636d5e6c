/*
 * Converts small DXF drawings, built in memory or taken from sample files, and checks the records
 * that come out. DxfPairs and its sister helpers build the text, DxfRun or a TDxfReader converts
 * it to the path a TDxfOutput holds, and that object splits the written file into tagged sections
 * and reads them back as items. The conversion's result is 0 on success, 1 for an input that
 * cannot be read, 2 for an output that cannot be written and 3 for data refused as a drawing. A
 * TDxfOutput must be made inside a running test and before the conversion, since its constructor
 * clears the path.
 */
#include "cadimport/cad3dface.h"
#include "cadimport/cadblock.h"
#include "cadimport/cadcircle.h"
#include "cadimport/cadinsert.h"
#include "cadimport/cadlayer.h"
#include "cadimport/cadline.h"
#include "cadimport/dxfentities.h"
#include "cadimport/dxfreader.h"
#include "cadimport/dxfwriter.h"
#include "cadimport/moji.h"
#include "cadimport/tests/cadtestfile.h"
#include "cadimport/tests/dxfnamerules.h"
#include "core/binfile.h"
#include "core/errorcode.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "platform/codec.h"
#include "platform/tests/codepagescope.h"
#include "platform/tests/textforms.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace cadimport_dxfreader_test_file {

namespace {

namespace fs = std::filesystem;

// The header table decides which HEADER variables the reader knows. The test that goes without it
// puts a path that does not exist in place of this one.
std::string DxfTestTable() { return std::string(VSM_SHARED_DATA_DIR) + "/Env_data/DXF_Head.CSV"; }

// The default unit of 0.001 scales the drawings' lengths, so a coordinate of 1000 is expected as
// 1.0 in the records. Tests whose numbers should pass unscaled give 1.0. Settings not assigned
// here keep their own defaults, and a test that depends on one sets it itself.
DxfSettings DxfTestSettings(double unit = 0.001) {
    DxfSettings s;
    s.Unit = unit;
    s.Locale = "ENG";
    s.HeaderTablePath = DxfTestTable();
    return s;
}

// Binary mode keeps the sample's line ends as they are on disk. A sample that cannot be opened
// gives an empty string and no error here, so it shows up later as a refused conversion.
std::string DxfTestSample(const std::string& name) {
    std::ifstream in(std::string(VSM_TEST_DATA_DIR) + "/dxf/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// DXF text from code/value pairs.
std::string DxfPairs(const std::vector<std::pair<int, std::string>>& pairs) {
    // Codes are written without padding and values as they stand: {0, "LINE"} becomes "0\nLINE\n".
    // A value must hold no line break, or every pair after it would be read with code and value
    // swapped.
    std::string out;
    for (const auto& [code, value] : pairs) {
        out += std::to_string(code) + "\n" + value + "\n";
    }
    return out;
}

// The body must consist of whole pairs and end in a line break, because the closing code 0 is
// joined straight onto it. An empty body gives a valid drawing without entities.
std::string DxfEntities(const std::string& body) {
    return "0\nSECTION\n2\nENTITIES\n" + body + "0\nENDSEC\n0\nEOF\n";
}

// One section of the intermediate file: its tag and payload.
struct TDxfOutSection {
    // The tag tells which kind of record the payload holds. The payload leaves out the eight bytes
    // of tag and length in front of it, so offsets into it count from the record's first field.
    int32_t tag;
    std::string payload;
};

// Holds the path of one conversion's output and reads back what was written there. It does not
// create the file, which lets a test take a missing file as proof that the reader wrote nothing.
// The file is removed at both ends of the object's life.
class TDxfOutput {
public:
    TDxfOutput() {
        // The test info is null outside a running test, so an object of this class cannot be a
        // global or be made before the test body starts.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process number keeps test programs running at the same time off each other's files,
        // and the test's name tells tests within one process apart.
        path_ = (fs::temp_directory_path() /
                 ("vsm_dxf_" + std::to_string(::getpid()) + "_" + info->name() + ".fsz"))
                    .string();
        // A file left by an earlier run would make the checks for a missing output fail. Removing
        // a path that does not exist is no error.
        fs::remove(path_);
    }
    ~TDxfOutput() { fs::remove(path_); }
    const std::string& Path() const { return path_; }

    // A missing file reads as an empty string, the same as an empty file, so tests that need to
    // tell the two apart ask for the path's existence.
    std::string Bytes() const {
        std::ifstream in(path_, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    // The sections up to the end marker; ended says whether the marker closed them.
    std::vector<TDxfOutSection> Sections(bool* ended = nullptr) const {
        const std::string b = Bytes();
        std::vector<TDxfOutSection> out;
        std::size_t pos = 0;
        // Puts a little-endian number together from its highest byte down, whatever the byte order
        // of the machine. The bytes 00 0A 00 00 go in as 0, 0, 0x0A, 0 and give 0x0A00, which is
        // 2560. The cast to unsigned char keeps bytes from 0x80 up from spreading their sign into
        // the higher bits.
        auto le32 = [&](std::size_t at) {
            uint32_t v = 0;
            for (int i = 3; i >= 0; --i) {
                v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
            }
            return static_cast<int32_t>(v);
        };
        // Set before the loop, so a file that runs out without a marker, or a missing one, reports
        // false.
        if (ended) {
            *ended = false;
        }
        while (pos + 4 <= b.size()) {
            const int32_t tag = le32(pos);
            // The end marker is a bare tag of 1 with no length after it, so it has to be
            // recognised before a length is read. It counts as closing the file if it is also the
            // last four bytes; data behind it leaves the flag false.
            if (tag == 1) {
                if (ended) {
                    *ended = pos + 4 == b.size();
                }
                break;
            }
            // The length counts the payload alone. A section at position 0 with a length of 10 has
            // its payload at 8 and the next section at 18.
            const int32_t len = le32(pos + 4);
            out.push_back({tag, b.substr(pos + 8, static_cast<std::size_t>(len))});
            pos += 8 + static_cast<std::size_t>(len);
        }
        return out;
    }

    // Loses the order of the sections. A tag that was not written has no entry, so comparing the
    // whole map also proves that no other kind of record is there, while at() on an absent tag
    // throws and fails the test.
    std::map<int32_t, int> Counts() const {
        std::map<int32_t, int> counts;
        for (const auto& s : Sections()) {
            ++counts[s.tag];
        }
        return counts;
    }

    // Reads each section of the given tag with the item type's own Read, in file order. The item
    // is added first and filled in place, so the type needs a default constructor. The tag and the
    // type must belong together, as nothing here checks that the payload fits the type.
    template <class TItemType>
    std::vector<TItemType> Items(int32_t tag) const {
        std::vector<TItemType> items;
        for (const auto& s : Sections()) {
            if (s.tag == tag) {
                items.emplace_back();
                CadTest::ReadBytes(s.payload, [&](HBINFILE f) { items.back().Read(f); });
            }
        }
        return items;
    }

private:
    std::string path_;
};

// Uses a new reader for each call, so no state passes from one conversion to the next. The reader
// is gone on return; tests that look at its error text or its counts make their own.
int DxfRun(const TDxfOutput& out, const std::string& dxf, double unit = 0.001) {
    TDxfReader reader(DxfTestSettings(unit));
    return reader.ConvertData(out.Path(), dxf);
}

// The second argument decides whether colour 7 comes out black or white.
TEST(DxfColor, FixedNumbersTheSwitchGreysAndMarkers) {
    EXPECT_EQ(DxfColorToRGB(1, true), ColorRGB(255, 0, 0));
    EXPECT_EQ(DxfColorToRGB(3, true), ColorRGB(0, 128, 0));
    EXPECT_EQ(DxfColorToRGB(7, true), ColorRGB(0, 0, 0));
    EXPECT_EQ(DxfColorToRGB(7, false), ColorRGB(255, 255, 255));
    // The greys have three equal channels, 0x28 (40) at number 250 and 0xF0 (240) at 255.
    EXPECT_EQ(DxfColorToRGB(250, true), 0x282828u);
    EXPECT_EQ(DxfColorToRGB(255, true), 0xF0F0F0u);
    // Numbers 0 and 256 give markers in place of a colour. Both have bit 26 set, above the 24 bits
    // an RGB value fills, so a marker cannot be mistaken for a colour. The negative number gives
    // the same marker as 256; a layer's negative colour is handled differently, as the test with
    // the switched-off layer shows.
    EXPECT_EQ(DxfColorToRGB(0, true), 0x4000000u);
    EXPECT_EQ(DxfColorToRGB(256, true), 0x4000001u);
    EXPECT_EQ(DxfColorToRGB(-3, true), 0x4000001u);
}

// The expected colour of 15 can be worked by hand. Luminance 120 with saturation 80 gives an upper
// level of 120 * 320 / 240 = 160 and a lower one of 240 - 160 = 80. Red takes the upper level,
// blue the lower, and green at hue 10 lies a quarter of the way up, at 100. Scaled by 255 / 240
// and cut to whole numbers, 160, 100 and 80 become 170, 106 and 85.
TEST(DxfColor, NumbersTenTo249FollowTheHlsRule) {
    // 15: hue 10, luminance 120, saturation 80 on the 0..240 scale.
    EXPECT_EQ(DxfColorToRGB(15, true), ColorRGB(170, 106, 85));
    // Saturation 30 at hue 80 (a green).
    EXPECT_EQ(DxfColorToRGB(80, true), DxfHlsToRgb(80, 120, 30));
    // Half luminance at full saturation gives the pure colours, and red, green and blue lie a
    // third of the 240 scale apart, at hues 0, 80 and 160.
    EXPECT_EQ(DxfHlsToRgb(0, 120, 240), ColorRGB(255, 0, 0));
    EXPECT_EQ(DxfHlsToRgb(80, 120, 240), ColorRGB(0, 255, 0));
    EXPECT_EQ(DxfHlsToRgb(160, 120, 240), ColorRGB(0, 0, 255));
    // At full luminance with no saturation the hue plays no part and the result is white.
    EXPECT_EQ(DxfHlsToRgb(0, 240, 0), ColorRGB(255, 255, 255));
}

// Bytes that do not open as a DXF drawing (a SECTION after the comments) are
// refused with the file's name, in memory, from a file and into the
// temporary folder, and leave nothing at the output path.
TEST(DxfReader, FilesThatAreNoDrawingAreRefusedByName) {
    // The bytes come from a generator with a fixed seed, so each run tests the same noise. The
    // unsigned arithmetic wraps at 32 bits by definition, and the top byte is taken because the
    // low bits of such a generator repeat after short periods.
    std::string noise;
    uint32_t state = 12345u;
    for (int i = 0; i < 4096; ++i) {
        state = state * 1664525u + 1013904223u;
        noise += static_cast<char>(state >> 24);
    }
    // The strings range from nothing at all to proper DXF pairs that lack a SECTION, so neither
    // numeric codes nor known entity names are enough for the data to pass as a drawing.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"text", "Site survey notes\nroof 10 x 8 m, south\n"},
        {"random bytes", noise},
        {"comments only", "999\nonly a comment\n"},
        {"entities without a section", "  0\nLINE\n 10\n0\n 20\n0\n 11\n1\n 21\n1\n  0\nEOF\n"},
    };
    const fs::path in = fs::temp_directory_path() / ("vsm_dxf_nodrawing_" + std::to_string(::getpid()) + ".dxf");
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        TDxfOutput out;
        TDxfReader reader(DxfTestSettings());
        // Data in memory and a file must be refused alike. The existence check follows each call
        // separately, so a file left by the first could not be blamed on the second.
        EXPECT_EQ(reader.ConvertData(out.Path(), bytes), 3);
        EXPECT_FALSE(fs::exists(out.Path()));
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the reader opens it. Opening it again for the next case truncates the
        // old bytes.
        std::ofstream(in, std::ios::binary) << bytes;
        EXPECT_EQ(reader.Convert(out.Path(), in.string()), 3);
        EXPECT_FALSE(fs::exists(out.Path()));
        // The text is checked after Convert, the call that was given a path to name: the general
        // message, a line break and then the path.
        EXPECT_EQ(reader.ErrorText(), GetErrorText(INVALID_Dxf) + "\n" + in.string());
        // The string starts out filled so that finding it empty proves the failed call cleared it.
        std::string temp = "x";
        EXPECT_FALSE(reader.ConvertToTemp(in.string(), temp));
        EXPECT_TRUE(temp.empty());
    }
    fs::remove(in);
    // A drawing may open with comments, and a drawing of no entities is one.
    TDxfOutput out;
    // The codes are padded with blanks here and bare in most other tests; both spellings are read.
    EXPECT_EQ(DxfRun(out, "999\nmade by hand\n  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n"), 0);
    // The output is the end marker alone. The length of 4 has to be given, since a string made
    // from the literal without it would stop at the first zero byte and hold one byte.
    EXPECT_EQ(out.Bytes(), std::string("\x01\x00\x00\x00", 4));
}

// The forms of DXF file that are no text the reader takes: a binary DXF and
// a text in UTF-16 or UTF-32 (either byte order, with or without its mark)
// are refused by messages that name the form and the file, not as files that
// are no drawing; a text that only looks near them is read.
TEST(DxfReader, BinaryAndUtf16FilesAreRefusedByTheirForm) {
    // A valid drawing, so each refusal of a form made from it below is due to the encoding and not
    // to the content.
    const std::string drawing = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    // Widening each character with a zero byte is right only because the drawing is plain ASCII.
    // The character 0 becomes 30 00 in little-endian order and 00 30 in big-endian.
    const auto utf16 = [&](bool little, bool mark) {
        std::string bytes = mark ? (little ? "\xFF\xFE" : "\xFE\xFF") : "";
        for (const char c : drawing) {
            bytes += little ? std::string{c, '\0'} : std::string{'\0', c};
        }
        return bytes;
    };
    const auto utf32 = [&](bool little, bool mark) {
        // These marks contain zero bytes, so their length of 4 is stated, which the UTF-16 marks
        // do not need. The little-endian mark FF FE 00 00 begins with the whole UTF-16 mark FF FE,
        // so a reader that looked for the shorter one first would name the wrong form.
        std::string bytes = mark ? std::string(little ? "\xFF\xFE\0\0" : "\0\0\xFE\xFF", 4) : "";
        for (const char c : drawing) {
            bytes += little ? std::string{c, '\0', '\0', '\0'} : std::string{'\0', '\0', '\0', c};
        }
        return bytes;
    };
    // The expected messages come from the loaded translation, so the test holds in whatever
    // language that is and does not repeat the wording.
    const auto& texts = Translation::TransString().GetVesmiraIni()->ErrorCode;
    // Pairs the bytes with the message they must be refused by. The binary cases state their
    // lengths because of the zeros inside: the sentinel is 18 characters, CR LF, 0x1A and a zero,
    // 22 bytes in all, and the start of a section behind it adds 12.
    struct TCase {
        const char* what;
        std::string bytes;
        const std::string* message; // null: read
    } cases[] = {
        {"binary",
         std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + std::string("\0\0SECTION\0\x02\0", 12),
         &texts.DxfBinary},
        {"binary sentinel alone", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22),
         &texts.DxfBinary},
        {"UTF-16LE with its mark", utf16(true, true), &texts.DxfUtf16},
        {"UTF-16BE with its mark", utf16(false, true), &texts.DxfUtf16},
        {"UTF-16LE without a mark", utf16(true, false), &texts.DxfUtf16},
        {"UTF-16BE without a mark", utf16(false, false), &texts.DxfUtf16},
        {"UTF-32LE with its mark", utf32(true, true), &texts.DxfUtf32},
        {"UTF-32BE with its mark", utf32(false, true), &texts.DxfUtf32},
        {"UTF-32LE without a mark", utf32(true, false), &texts.DxfUtf32},
        {"UTF-32BE without a mark", utf32(false, false), &texts.DxfUtf32},
        {"text", drawing, nullptr},
        {"a text naming the binary form", "999\r\nAutoCAD Binary DXF\r\n" + drawing, nullptr},
    };
    const fs::path in = fs::temp_directory_path() / ("vsm_dxf_forms_" + std::to_string(::getpid()) + ".dxf");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(in, std::ios::binary | std::ios::trunc) << c.bytes;
        TDxfOutput out;
        TDxfReader reader(DxfTestSettings());
        // The readable cases must pass both from a file and from memory. One of them holds the
        // words of the binary sentinel inside a comment's value, so it is not enough to find those
        // words somewhere near the start.
        if (!c.message) {
            EXPECT_EQ(reader.Convert(out.Path(), in.string()), 0) << reader.ErrorText();
            EXPECT_EQ(reader.ConvertData(out.Path(), c.bytes), 0);
            continue;
        }
        EXPECT_EQ(reader.Convert(out.Path(), in.string()), 3);
        EXPECT_FALSE(fs::exists(out.Path()));
        EXPECT_EQ(reader.ErrorText(), Localisation::FormatText(*c.message, in.string()));
        // Makes sure that the form's own message differs from the general one; the check before it
        // would also pass if the translation had the same text for both.
        EXPECT_NE(reader.ErrorText(), GetErrorText(INVALID_Dxf) + "\n" + in.string());
        // Data in memory has no file to name, so only the result and the missing output are
        // checked.
        EXPECT_EQ(reader.ConvertData(out.Path(), c.bytes), 3);
        EXPECT_FALSE(fs::exists(out.Path()));
    }
    fs::remove(in);
}

// What the drawing holds, by kind, read or not, most first.
TEST(DxfReader, TheDrawingsEntitiesAreCountedByKind) {
    // Makes six entities of three kinds. SPLINE is a kind the reader does not convert, which lets
    // the two counts below differ.
    std::string body;
    for (int i = 0; i < 3; ++i) {
        body += "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n";
    }
    body += "0\nSPLINE\n8\n0\n70\n8\n0\nSPLINE\n8\n0\n70\n8\n0\nTEXT\n8\n0\n1\nroof\n";
    TDxfOutput out;
    TDxfReader reader(DxfTestSettings());
    ASSERT_EQ(reader.ConvertData(out.Path(), DxfEntities(body)), 0);
    // The list has one entry for each kind, not for each entity. Held counts converted and
    // unconverted entities together, and Skipped the unconverted ones alone, so SPLINE appears in
    // both.
    ASSERT_EQ(reader.Held().size(), 3u);
    EXPECT_EQ(DxfKindCountsText(reader.Held()), "3 LINE, 2 SPLINE, 1 TEXT");
    EXPECT_EQ(DxfKindCountsText(reader.Skipped()), "2 SPLINE");
    // A second conversion with the same reader must start its count again and not add to the six
    // entities before.
    ASSERT_EQ(reader.ConvertData(out.Path(), DxfEntities("")), 0);
    EXPECT_TRUE(reader.Held().empty());
}

// A drawing the writers make holds valid symbol-table names for any reader:
// a name is held in the code page, what it lacks replaced, then filtered;
// texts keep their escapes. Read back, the names are what was written.
TEST(DxfReader, WrittenNamesKeepTheNameRulesAndTextsTheirEscapes) {
    // Each case gives the writer's locale, which settles the code page of the file, and the names
    // expected for the layer and the block after a round trip.
    struct TCase {
        const char* locale;
        const char* layer;    // as read back
        const char* block;
    };
    // The intermediate file holds its texts in the ANSI code page: one that
    // holds the Japanese texts read back.
    const PlatformTest::TCodePageScope cp(Platform::Codec::TCodePage::Cp932);
    // In the layer name the blank becomes an underscore and each bracket a dash. The ENG page
    // lacks the two kanji, so they turn into dashes as well, and seven characters less one blank
    // and two brackets still leave one output character for each input character. The block's
    // emoji is four bytes in UTF-8 but gives a single dash, so replacement goes by character. The
    // katakana ソ ends in the byte of a backslash in CP932, so a filter working on bytes would
    // damage the JPN name.
    const TCase cases[] = {
        {"ENG", "--_-A-", "----1"},
        {"JPN", "屋根_-A-", "ソーラ-1"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.locale);
        DxfSettings settings = DxfTestSettings();
        settings.Locale = c.locale;
        // Collects the writers' bytes in memory. The header goes first because it declares the
        // code page that the names and texts after it are read in.
        const std::string dxf = CadTest::Written([&](HBINFILE f) {
            TDXF_HEADER::Write(f, settings);
            DxfWriteText(f, 0, "SECTION", settings);
            DxfWriteText(f, 2, "TABLES", settings);
            DxfWriteText(f, 0, "TABLE", settings);
            DxfWriteText(f, 2, "LAYER", settings);
            TDXF_TABLE_LAYER layer;
            layer.Name = "屋根 (A)";
            layer.Write(f, settings);
            DxfWriteText(f, 0, "ENDTAB", settings);
            DxfWriteText(f, 0, "ENDSEC", settings);
            DxfWriteText(f, 0, "SECTION", settings);
            DxfWriteText(f, 2, "BLOCKS", settings);
            TDXF_BLOCK block;
            block.LayerName = "屋根 (A)";
            // The literal is split before the digit because a hex escape takes every hex digit
            // that follows; joined up, \x80 and 1 would be read as one escape.
            block.Name = "ソーラ\xF0\x9F\x98\x80" "1";
            block.Write(f, settings);
            // Closes the block, so the section's end that follows is not taken for a part of it.
            TDXF_BLOCK::WriteEnd(f);
            DxfWriteText(f, 0, "ENDSEC", settings);
            DxfWriteText(f, 0, "SECTION", settings);
            DxfWriteText(f, 2, "ENTITIES", settings);
            TDXF_ENTITIES_INSERT insert;
            insert.LayerName = "屋根 (A)";
            // The insert gets the unfiltered name. Its own writer has to turn that into the same
            // name as the block's writer did, or the reader will not find the block and BlockIndex
            // will be -1.
            insert.BlockName = block.Name;
            insert.WriteDxf(f, settings);
            TDXF_ENTITIES_TEXT text;
            text.LayerName = "屋根 (A)";
            text.Text = "屋根 A/B";
            text.WriteDxf(f, settings);
            DxfWriteText(f, 0, "ENDSEC", settings);
            DxfWriteText(f, 0, "EOF", settings);
        });
        // Looks at the written bytes themselves, before the reader has had a chance to change a
        // name.
        EXPECT_EQ(DxfTest::BadSymbolNames(dxf), std::vector<std::string>{});
        TDxfOutput out;
        TDxfReader reader(settings);
        ASSERT_EQ(reader.ConvertData(out.Path(), dxf), 0);
        const auto layers = out.Items<TLayer>(kTagLayerRecord);
        ASSERT_EQ(layers.size(), 1u);
        EXPECT_EQ(layers[0].Name, c.layer);
        const auto blocks = out.Items<TBlock>(kTagBlockRecord);
        ASSERT_EQ(blocks.size(), 1u);
        EXPECT_EQ(blocks[0].Name, c.block);
        const auto inserts = out.Items<TInsert>(kTagInsertRecord);
        ASSERT_EQ(inserts.size(), 1u);
        EXPECT_EQ(inserts[0].BlockIndex, 0) << "the insert names the block as it is defined";
        EXPECT_EQ(inserts[0].LayerName, c.layer);
        // The text's escapes stand in the file and are expanded on reading.
        const auto texts = out.Items<TMoji>(kTagMojiRecord);
        ASSERT_EQ(texts.size(), 1u);
        // The blank and the slash come back unchanged, since the rules for names do not apply to
        // texts.
        EXPECT_EQ(texts[0].Text, "屋根 A/B");
        // The ENG page cannot hold the kanji, so the file must carry them as escapes. In the JPN
        // file they are plain CP932 characters, and there is no escape to look for.
        if (std::string(c.locale) == "ENG") {
            EXPECT_NE(dxf.find("\n\\U+5C4B\\U+6839 A/B\n"), std::string::npos);
        }
    }
}

// The second call passes empty data, which gives 3 when the output path is usable. Getting 2 here
// shows that an output that cannot be written is reported ahead of the missing drawing.
TEST(DxfReader, MissingFilesGiveOneAndTwo) {
    TDxfOutput out;
    TDxfReader reader(DxfTestSettings());
    EXPECT_EQ(reader.Convert(out.Path(), "/nonexistent/drawing.dxf"), 1);
    EXPECT_EQ(reader.ConvertData("/nonexistent/folder/dxf.fsz", ""), 2);
}

// Compares the header record byte for byte, so a change to its field order or its widths fails
// here. The lengths are scaled by the unit: 10000 becomes 10 and 420 becomes 0.42.
TEST(DxfReader, HeaderRecordCarriesExtentsLimitsAndUnit) {
    const std::string dxf = DxfPairs({{0, "SECTION"}, {2, "HEADER"},
                                      {9, "$ACADVER"}, {1, "AC1015"},
                                      {9, "$EXTMIN"}, {10, "0"}, {20, "0"}, {30, "0"},
                                      {9, "$EXTMAX"}, {10, "10000"}, {20, "5000"}, {30, "0"},
                                      {9, "$LIMMIN"}, {10, "0"}, {20, "0"},
                                      {9, "$LIMMAX"}, {10, "420"}, {20, "297"},
                                      {0, "ENDSEC"}, {0, "EOF"}});
    TDxfOutput out;
    ASSERT_EQ(DxfRun(out, dxf), 0);
    const auto sections = out.Sections();
    // A drawing with nothing but a HEADER gives this one record.
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].tag, 2560);
    using namespace CadTest;
    std::string extents;
    for (float v : {0.0f, 0.0f, 0.0f, 10.0f, 5.0f, 0.0f}) {
        extents += F32(v);
    }
    std::string limits;
    for (float v : {0.0f, 0.0f, 0.42f, 0.297f}) {
        limits += F32(v);
    }
    // Each field is a 16-bit number, a 16-bit byte count and then the data: 2 bytes for one 16-bit
    // value, 24 for the six extents floats, 16 for the four limits and 4 for the unit. The last
    // field has a count of 0 and ends the record.
    const std::string expected = Le16(0) + Le16(2) + Le16(16) + Le16(192) + Le16(24) + extents + Le16(204) +
                                 Le16(16) + limits + Le16(161) + Le16(4) + F32(0.001f) + Le16(1) + Le16(0);
    EXPECT_EQ(sections[0].payload, expected);
}

// The unknown variable has coordinates of its own, 5 and 6. They must be dropped with it and not
// land in the variable read before or after.
TEST(DxfReader, AHeaderVariableMissingFromTheTableIsPassedOver) {
    const std::string dxf = DxfPairs({{0, "SECTION"}, {2, "HEADER"},
                                      {9, "$NOTAVARIABLE"}, {10, "5"}, {20, "6"},
                                      {9, "$EXTMAX"}, {10, "10000"}, {20, "5000"}, {30, "0"},
                                      {0, "ENDSEC"}, {0, "EOF"}});
    TDxfOutput out;
    ASSERT_EQ(DxfRun(out, dxf), 0);
    // The extents start at offset 10 of the payload, after a first field of 6 bytes and the 4
    // bytes of number and count that open the second. Six floats from there make 24 bytes, the
    // smaller corner first.
    const auto sections = out.Sections();
    ASSERT_EQ(sections.size(), 1u);
    using namespace CadTest;
    // $EXTMIN stays at the point default (1e-10 times the unit), $EXTMAX is read.
    EXPECT_EQ(sections[0].payload.substr(10, 24),
              F32(1e-13f) + F32(1e-13f) + F32(1e-13f) + F32(10.0f) + F32(5.0f) + F32(0.0f));
}

// The second layer has no colour pair and falls back to colour 7, which is the number that
// ColorWtoB turns from white to black. The first layer's red must come out the same under both
// settings.
TEST(DxfReader, LayerEntriesGiveLayerRecords) {
    const std::string dxf = DxfPairs({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {70, "2"},
                                      {0, "LAYER"}, {2, "Walls"}, {70, "0"}, {62, "1"}, {6, "CONTINUOUS"},
                                      {0, "LAYER"}, {2, "Plain"}, {70, "0"},
                                      {0, "ENDTAB"}, {0, "ENDSEC"}, {0, "EOF"}});
    for (bool wtob : {true, false}) {
        TDxfOutput out;
        DxfSettings s = DxfTestSettings();
        s.ColorWtoB = wtob;
        // Calls the reader directly because DxfRun builds its settings itself and could not pass
        // the changed flag.
        ASSERT_EQ(TDxfReader(s).ConvertData(out.Path(), dxf), 0);
        const auto layers = out.Items<TLayer>(kTagLayerRecord);
        ASSERT_EQ(layers.size(), 2u);
        EXPECT_EQ(layers[0].Name, "Walls");
        EXPECT_EQ(layers[0].Color, ColorRGB(255, 0, 0));
        EXPECT_EQ(layers[1].Name, "Plain");
        EXPECT_EQ(layers[1].Color, wtob ? ColorRGB(0, 0, 0) : ColorRGB(255, 255, 255));
    }
}

// Three blocks numbered A 0, B 1 and C 2. A has a base point off the origin and holds an insert of
// C, which is defined later, an unknown entity and a line; B is empty; C holds a circle. The text
// stops after ENDSEC without an EOF so that DxfEntities can be joined on.
std::string DxfThreeBlocks() {
    return DxfPairs({{0, "SECTION"}, {2, "BLOCKS"},
                     {0, "BLOCK"}, {8, "0"}, {2, "A"}, {70, "0"}, {10, "1000"}, {20, "2000"}, {30, "0"}, {3, "A"},
                     {0, "INSERT"}, {8, "0"}, {2, "C"}, {10, "0"}, {20, "0"},
                     {0, "PROXY_THING"}, {8, "0"}, {10, "1"}, {0, "LINE"}, {8, "inner"}, {10, "0"}, {20, "0"},
                     {11, "1000"}, {21, "0"},
                     {0, "ENDBLK"}, {8, "0"},
                     {0, "BLOCK"}, {8, "L"}, {2, "B"}, {70, "0"}, {10, "0"}, {20, "0"},
                     {0, "ENDBLK"},
                     {0, "BLOCK"}, {8, "0"}, {2, "C"}, {70, "0"}, {10, "0"}, {20, "0"},
                     {0, "CIRCLE"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "500"},
                     {0, "ENDBLK"},
                     {0, "ENDSEC"}});
}

// Two numbers of an insert have to be kept apart: BlockNumber is the block it stands in, or -1 for
// the drawing itself, and BlockIndex is the block it shows, or -1 if no block has that name.
TEST(DxfReader, BlocksAreNumberedInOrderAndInsertsFindThem) {
    const std::string dxf = DxfThreeBlocks() +
                            DxfEntities(DxfPairs({{0, "INSERT"}, {8, "0"}, {2, "B"}, {10, "3000"}, {20, "4000"},
                                                  {41, "-1"}, {42, "1"}, {43, "1"}, {50, "30"},
                                                  {0, "INSERT"}, {8, "0"}, {2, "Z"}}));
    TDxfOutput out;
    ASSERT_EQ(DxfRun(out, dxf), 0);
    const auto blocks = out.Items<TBlock>(kTagBlockRecord);
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].Name, "A");
    EXPECT_EQ(blocks[0].Number, 0);
    EXPECT_DOUBLE_EQ(blocks[0].BasePoint.x, 1.0);
    EXPECT_DOUBLE_EQ(blocks[0].BasePoint.y, 2.0);
    EXPECT_EQ(blocks[1].Name, "B");
    EXPECT_EQ(blocks[1].Number, 1);
    EXPECT_EQ(blocks[2].Name, "C");
    EXPECT_EQ(blocks[2].Number, 2);

    const auto inserts = out.Items<TInsert>(kTagInsertRecord);
    // One insert comes from inside block A and two from ENTITIES.
    ASSERT_EQ(inserts.size(), 3u);
    // Inside block A, naming the later block C: resolved after BLOCKS.
    EXPECT_EQ(inserts[0].BlockNumber, 0);
    EXPECT_EQ(inserts[0].BlockIndex, 2);
    EXPECT_EQ(inserts[1].BlockNumber, -1);
    EXPECT_EQ(inserts[1].BlockIndex, 1);
    EXPECT_EQ(inserts[1].Kind, 0);
    EXPECT_DOUBLE_EQ(inserts[1].Offset.x, 3.0);
    EXPECT_DOUBLE_EQ(inserts[1].Offset.y, 4.0);
    EXPECT_DOUBLE_EQ(inserts[1].Scale.x, -1.0);
    EXPECT_DOUBLE_EQ(inserts[1].Scale.y, 1.0);
    EXPECT_DOUBLE_EQ(inserts[1].Angle, 30.0);
    // Naming an unknown block does not drop the insert; its record is still written, without a
    // target.
    EXPECT_EQ(inserts[2].BlockIndex, -1);

    // The unknown entity inside block A was passed over; its LINE and C's circle
    // carry their blocks' numbers.
    const auto lines = out.Items<TSen>(kTagSenRecord);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].BlockNumber, 0);
    EXPECT_EQ(lines[0].LayerName, "inner");
    const auto circles = out.Items<TCircle>(kTagCircleRecord);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0].BlockNumber, 2);
    EXPECT_DOUBLE_EQ(circles[0].Radius, 0.5);

    // Each block's items follow its block record.
    const auto sections = out.Sections();
    std::vector<int32_t> tags;
    for (const auto& s : sections) {
        tags.push_back(s.tag);
    }
    // Read in order: block A with its insert and line, the empty block B, block C with its circle,
    // and then the two inserts of the drawing. A reader that gathered records by kind would pass
    // the checks above and fail this one.
    const std::vector<int32_t> expected{2343, 2344, 2339, 2343, 2343, 2341, 2344, 2344};
    EXPECT_EQ(tags, expected);
}

// An insert's scales default to 1 each on its own, its angle to 0.
TEST(DxfReader, InsertsWithSomeScalesGivenAndTurned) {
    // Each case adds its pairs to the same insert. A scale for z alone leaves x and y at 1, a
    // given scale of 0 stays 0 and is not taken for a missing one, an angle of 360 is not brought
    // back to 0, and the angle may come before the scales.
    const struct {
        std::vector<std::pair<int, std::string>> given;
        double sx, sy, angle;
    } cases[] = {
        {{}, 1.0, 1.0, 0.0},
        {{{41, "2"}}, 2.0, 1.0, 0.0},
        {{{42, "3"}}, 1.0, 3.0, 0.0},
        {{{43, "4"}}, 1.0, 1.0, 0.0},
        {{{41, "-0.5"}, {50, "270"}}, -0.5, 1.0, 270.0},
        {{{42, "0"}, {50, "-45.5"}}, 1.0, 0.0, -45.5},
        {{{50, "360"}, {41, "7"}, {42, "8"}}, 7.0, 8.0, 360.0},
    };
    for (const auto& c : cases) {
        std::vector<std::pair<int, std::string>> p{{0, "INSERT"}, {8, "0"}, {2, "B"}, {10, "1000"}, {20, "-2000"}};
        // Appended after the fixed pairs, so each case's own pairs follow the name and the
        // position.
        p.insert(p.end(), c.given.begin(), c.given.end());
        TDxfOutput out;
        ASSERT_EQ(DxfRun(out, DxfThreeBlocks() + DxfEntities(DxfPairs(p))), 0);
        const auto inserts = out.Items<TInsert>(kTagInsertRecord);
        // The first of the two is the insert inside block A that DxfThreeBlocks brings along, so
        // the one under test is at index 1.
        ASSERT_EQ(inserts.size(), 2u);
        const TInsert& insert = inserts[1];
        SCOPED_TRACE(c.given.size());
        EXPECT_EQ(insert.BlockIndex, 1);
        EXPECT_DOUBLE_EQ(insert.Offset.x, 1.0);
        EXPECT_DOUBLE_EQ(insert.Offset.y, -2.0);
        EXPECT_DOUBLE_EQ(insert.Scale.x, c.sx);
        EXPECT_DOUBLE_EQ(insert.Scale.y, c.sy);
        EXPECT_DOUBLE_EQ(insert.Angle, c.angle);
    }
}

// A missing thickness and a thickness of 0 are different things: without the pair the width is 1,
// with "0" it is 0. A given thickness is scaled like a length, so 5000 becomes 5.
TEST(DxfReader, LineEndsScaleAndThicknessIsTheWidth) {
    for (const auto& [thickness, width] : std::vector<std::pair<std::string, int>>{{"", 1}, {"0", 0}, {"5000", 5}}) {
        std::vector<std::pair<int, std::string>> p{{0, "LINE"}, {8, "0"}, {10, "1000"}, {20, "2000"}, {30, "0"},
                                                   {11, "3000"}, {21, "2000"}, {31, "0"}};
        if (!thickness.empty()) {
            p.push_back({39, thickness});
        }
        TDxfOutput out;
        ASSERT_EQ(DxfRun(out, DxfEntities(DxfPairs(p))), 0);
        const auto lines = out.Items<TSen>(kTagSenRecord);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].Kind, 1);
        EXPECT_DOUBLE_EQ(lines[0].Start.x, 1.0);
        EXPECT_DOUBLE_EQ(lines[0].Start.y, 2.0);
        EXPECT_DOUBLE_EQ(lines[0].End.x, 3.0);
        EXPECT_DOUBLE_EQ(lines[0].End.y, 2.0);
        EXPECT_EQ(lines[0].Style, 0);
        EXPECT_EQ(lines[0].Width, width);
        EXPECT_EQ(lines[0].BlockNumber, -1);
        // A line without a colour pair gets the marker for its layer's colour.
        EXPECT_EQ(lines[0].Color, kColorByLayer);
    }
}

// The second arc gives no colour and must not keep the red of the first, which would happen if
// values were carried from one entity to the next.
TEST(DxfReader, ArcsCirclesAndColourDefaultsPerEntity) {
    const std::string dxf = DxfEntities(DxfPairs({{0, "ARC"}, {8, "0"}, {62, "1"}, {10, "1000"}, {20, "0"},
                                                  {40, "2000"}, {39, "0"}, {50, "90"}, {51, "180"},
                                                  {0, "ARC"}, {8, "0"}, {40, "1000"}}));
    TDxfOutput out;
    ASSERT_EQ(DxfRun(out, dxf), 0);
    const auto arcs = out.Items<TCircle>(kTagCircleRecord);
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_EQ(arcs[0].Kind, 1);
    // The arc states a thickness of 0 and still has a width of 1, whereas a line with the same
    // pair gets 0.
    EXPECT_EQ(arcs[0].Width, 1);
    EXPECT_DOUBLE_EQ(arcs[0].Radius, 2.0);
    // The drawing gives the arc's angles in degrees and the record holds radians, so 90 becomes
    // half of pi.
    EXPECT_NEAR(arcs[0].StartAngle, std::numbers::pi / 2, 1e-12);
    EXPECT_NEAR(arcs[0].EndAngle, std::numbers::pi, 1e-12);
    EXPECT_EQ(arcs[0].Color, ColorRGB(255, 0, 0));
    EXPECT_EQ(arcs[1].Color, kColorByLayer);
}

// The first face gives x and y for its fourth corner but no z. All three are then set aside, the
// 7000s included, and the third corner (1, 1, 0.5) is used twice, which makes a triangle. The
// second face gives all three and keeps its own corner.
TEST(DxfReader, FaceWithoutAllOfTheFourthCornerRepeatsTheThird) {
    const std::string dxf = DxfEntities(DxfPairs({{0, "3DFACE"}, {8, "F"}, {10, "0"}, {20, "0"}, {30, "0"},
                                                  {11, "1000"}, {21, "0"}, {31, "0"},
                                                  {12, "1000"}, {22, "1000"}, {32, "500"},
                                                  {13, "7000"}, {23, "7000"}, {70, "3"},
                                                  {0, "3DFACE"}, {8, "F"}, {12, "1000"}, {22, "1000"}, {32, "0"},
                                                  {13, "0"}, {23, "1000"}, {33, "0"}}));
    TDxfOutput out;
    ASSERT_EQ(DxfRun(out, dxf), 0);
    const auto faces = out.Items<T3Dface>(kTag3DfaceRecord);
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_DOUBLE_EQ(faces[0].Corner(3).x, 1.0);
    EXPECT_DOUBLE_EQ(faces[0].Corner(3).y, 1.0);
    EXPECT_DOUBLE_EQ(faces[0].Corner(3).z, 0.5);
    EXPECT_EQ(faces[0].GetEdgeFlags(), 3);
    EXPECT_EQ(faces[0].LayerName, "F");
    EXPECT_DOUBLE_EQ(faces[1].Corner(3).x, 0.0);
    EXPECT_DOUBLE_EQ(faces[1].Corner(3).y, 1.0);
}

// The pairs 11, 21 and 31 hold the major axis as a vector from the centre, here (5, 0, 0). Its
// length is the first radius, and the ratio of 0.5 makes the second 2.5. The angles are already in
// radians and pass unchanged.
TEST(DxfReader, EllipseRadiiFromTheMajorAxisAndRatio) {
    const std::string dxf = DxfEntities(DxfPairs({{0, "ELLIPSE"}, {8, "0"}, {10, "10"}, {20, "10"}, {30, "0"},
                                                  {11, "5"}, {21, "0"}, {31, "0"}, {40, "0.5"},
                                                  {41, "0"}, {42, "6.283185307179586"}}));
    TDxfOutput out;
    ASSERT_EQ(DxfRun(out, dxf, 1.0), 0);
    const auto e = out.Items<TCircle>(kTagCircleRecord);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].Kind, 2);
    EXPECT_DOUBLE_EQ(e[0].Center.x, 10.0);
    EXPECT_DOUBLE_EQ(e[0].Radius, 5.0);
    EXPECT_DOUBLE_EQ(e[0].Radius2, 2.5);
    EXPECT_DOUBLE_EQ(e[0].StartAngle, 0.0);
    EXPECT_DOUBLE_EQ(e[0].EndAngle, 6.283185307179586);
}

// Ellipses whose major axis lies along y, or against x, stay ellipse items
// with their half-axes in x and y; an ellipse turned off the axes becomes the
// chords of its outline (64 to the whole turn, as many as the arc's share of
// it), every corner on the ellipse. Centre (10, 10) m, ratio 0.5.
TEST(DxfReader, EllipsesOffTheAxes) {
    const auto run = [](const std::string& mx, const std::string& my, const std::string& from,
                        const std::string& to, TDxfOutput& out) {
        const std::string dxf = DxfEntities(DxfPairs({{0, "ELLIPSE"}, {8, "0"}, {10, "10"}, {20, "10"},
                                                      {30, "0"}, {11, mx}, {21, my}, {31, "0"},
                                                      {40, "0.5"}, {41, from}, {42, to}}));
        // An ASSERT needs a function without a result and returns from this lambda alone, so after
        // a failure the calling test goes on and the size checks there fail too.
        ASSERT_EQ(DxfRun(out, dxf, 1.0), 0);
    };
    const double pi = std::numbers::pi;
    const struct {
        const char* mx;
        const char* my;
        double radius;
        double radius2;
        // An ellipse's parameter counts from its major axis and the item's angles from x. With the
        // axis along (0, 5) the radii change places to 2.5 and 5, and a start of 0.25 moves to
        // 0.25 + pi / 2.
        double turn; // the parameter's offset in the item's angles
    } axial[] = {
        {"5", "0", 5.0, 2.5, 0.0},
        {"0", "5", 2.5, 5.0, pi / 2},
        {"-5", "0", 5.0, 2.5, pi},
        {"0", "-4", 2.0, 4.0, -pi / 2},
    };
    for (const auto& c : axial) {
        TDxfOutput out;
        run(c.mx, c.my, "0.25", "1.5", out);
        const auto e = out.Items<TCircle>(kTagCircleRecord);
        ASSERT_EQ(e.size(), 1u) << c.mx << "," << c.my;
        EXPECT_EQ(e[0].Kind, 2);
        EXPECT_DOUBLE_EQ(e[0].Center.x, 10.0);
        EXPECT_DOUBLE_EQ(e[0].Center.y, 10.0);
        EXPECT_DOUBLE_EQ(e[0].Radius, c.radius) << c.mx << "," << c.my;
        EXPECT_DOUBLE_EQ(e[0].Radius2, c.radius2) << c.mx << "," << c.my;
        EXPECT_NEAR(e[0].StartAngle, 0.25 + c.turn, 1e-12) << c.mx << "," << c.my;
        EXPECT_NEAR(e[0].EndAngle, 1.5 + c.turn, 1e-12) << c.mx << "," << c.my;
        // An ellipse along the axes must not be drawn a second time as chords.
        EXPECT_TRUE(out.Items<TSen>(kTagSenRecord).empty());
    }

    // Major axis (3, 4): 5 m long at atan2(4, 3); the minor axis (-2, 1.5).
    const struct {
        // The end points follow from the centre plus cos t times (3, 4) plus sin t times (-2,
        // 1.5). At 0 that is (13, 14), at a quarter turn (8, 11.5) and at three quarters (12,
        // 8.5). A quarter of the 64 chords is 16. The last case ends at 0, before its start, so it
        // runs on to the full turn, which is a quarter again.
        const char* from;
        const char* to;
        std::size_t chords;
        TPoint2 first;
        TPoint2 last;
    } turned[] = {
        {"0", "6.283185307179586", 64, {13.0, 14.0}, {13.0, 14.0}},
        {"0", "1.5707963267948966", 16, {13.0, 14.0}, {8.0, 11.5}},
        // An end before the start runs on through the full turn.
        {"4.71238898038469", "0", 16, {12.0, 8.5}, {13.0, 14.0}},
    };
    for (const auto& c : turned) {
        TDxfOutput out;
        run("3", "4", c.from, c.to, out);
        EXPECT_TRUE(out.Items<TCircle>(kTagCircleRecord).empty());
        const auto lines = out.Items<TSen>(kTagSenRecord);
        ASSERT_EQ(lines.size(), c.chords) << c.from;
        EXPECT_NEAR(lines.front().Start.x, c.first.x, 1e-5) << c.from;
        EXPECT_NEAR(lines.front().Start.y, c.first.y, 1e-5) << c.from;
        EXPECT_NEAR(lines.back().End.x, c.last.x, 1e-5) << c.from;
        EXPECT_NEAR(lines.back().End.y, c.last.y, 1e-5) << c.from;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i > 0) {
                // Compared exactly, because both lines should store the same computed corner; a
                // tolerance would let small gaps in the outline pass.
                EXPECT_EQ(lines[i].Start.x, lines[i - 1].End.x);
                EXPECT_EQ(lines[i].Start.y, lines[i - 1].End.y);
            }
            // On the ellipse: (u / 5)^2 + (v / 2.5)^2 = 1 along its own axes.
            const double dx = lines[i].End.x - 10.0;
            const double dy = lines[i].End.y - 10.0;
            // Projects the corner onto the unit vectors of the two axes, (3, 4) / 5 and (-4, 3) /
            // 5. For (13, 14) the offset is (3, 4), which gives u = 25 / 5 = 5 and v = 0, and so
            // exactly 1 in the check below.
            const double u = (3.0 * dx + 4.0 * dy) / 5.0;
            const double v = (-4.0 * dx + 3.0 * dy) / 5.0;
            EXPECT_NEAR(u * u / 25.0 + v * v / 6.25, 1.0, 1e-6) << i; // 32-bit floats in the record
            EXPECT_EQ(lines[i].Kind, 1);
            EXPECT_EQ(lines[i].Width, 1);
        }
    }
}

// A point has no shape of its own in the entity, so its mode and size come from the HEADER, which
// has to be read first. The size is a length and is scaled, 200 to 0.2, while the mode passes
// unchanged. The result is stored as a circle item of kind 4.
TEST(DxfReader, PointsTakeTheHeaderModeAndSize) {
    const std::string dxf =
        DxfPairs({{0, "SECTION"}, {2, "HEADER"}, {9, "$PDMODE"}, {70, "34"}, {9, "$PDSIZE"}, {40, "200"},
                  {0, "ENDSEC"}}) +
        DxfEntities(DxfPairs({{0, "POINT"}, {8, "0"}, {10, "1000"}, {20, "1000"}, {39, "3000"}}));
    TDxfOutput out;
    ASSERT_EQ(DxfRun(out, dxf), 0);
    const auto pts = out.Items<TCircle>(kTagCircleRecord);
    ASSERT_EQ(pts.size(), 1u);
    EXPECT_EQ(pts[0].Kind, 4);
    EXPECT_EQ(pts[0].PointMode, 34);
    EXPECT_DOUBLE_EQ(pts[0].Radius, 0.2);
    EXPECT_EQ(pts[0].Width, 3);
}

// The two kinds of text give their rotation in different units: the MTEXT's 1.5707963 is in
// radians and the TEXT's 45 in degrees. The font's escapement is in tenths of a degree, so they
// become 900 and 450. The MTEXT's text comes in a code 3 chunk followed by code 1, joined in that
// order.
TEST(DxfReader, TextsMtextChunksRotationAndFace) {
    const std::string dxf = DxfEntities(DxfPairs({{0, "MTEXT"}, {8, "0"}, {10, "1000"}, {20, "0"}, {40, "250"},
                                                  {3, "AB"}, {1, "CD"}, {50, "1.5707963267948966"},
                                                  {0, "TEXT"}, {8, "0"}, {10, "0"}, {20, "2000"}, {40, "100"},
                                                  {1, "x\\U+00B0y"}, {50, "45"}}));
    for (const std::string locale : {"ENG", "JPN"}) {
        TDxfOutput out;
        DxfSettings s = DxfTestSettings();
        s.Locale = locale;
        // The records hold their texts in the ANSI code page, so the scope must cover both the
        // conversion and the reading back.
        const PlatformTest::TCodePageScope cp(Platform::Codec::CodePageForLocale(locale));
        ASSERT_EQ(TDxfReader(s).ConvertData(out.Path(), dxf), 0);
        const auto texts = out.Items<TMoji>(kTagMojiRecord);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].Kind, 1);
        EXPECT_EQ(texts[0].Text, "ABCD");
        EXPECT_EQ(texts[0].Font.lfEscapement, 900);
        EXPECT_FLOAT_EQ(texts[0].Height, 0.25f);
        EXPECT_DOUBLE_EQ(texts[0].Position.x, 1.0);
        EXPECT_EQ(texts[1].Kind, 0);
        EXPECT_EQ(texts[1].Text, "x°y");
        EXPECT_EQ(texts[1].Font.lfEscapement, 450);
        EXPECT_EQ(texts[1].Font.lfOrientation, 450);
        EXPECT_EQ(texts[1].Font.lfWidth, 0);
        EXPECT_EQ(texts[1].Font.lfFaceName, locale == "JPN" ? "ＭＳ 明朝" : "Arial");
    }
}

// Two code pages are at work: the one the drawing's bytes are in, which is under test, and the one
// the record is stored in, held at CP932 throughout so that the kanji survive.
TEST(DxfReader, TextsAreDecodedByTheDrawingsCodePage) {
    const std::string sjis = Platform::Codec::FromUtf8("屋根", Platform::Codec::TCodePage::Cp932);
    const std::string utf8 = "屋根";
    const auto run = [](const std::string& version, const std::string& page, const std::string& text) {
        const PlatformTest::TCodePageScope cp(Platform::Codec::TCodePage::Cp932);
        const std::string dxf =
            DxfPairs({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, version}, {9, "$DWGCODEPAGE"},
                      {3, page}, {0, "ENDSEC"}}) +
            DxfEntities(DxfPairs({{0, "TEXT"}, {8, "0"}, {1, text}}));
        TDxfOutput out;
        EXPECT_EQ(DxfRun(out, dxf), 0);
        const auto texts = out.Items<TMoji>(kTagMojiRecord);
        // An empty string stands for a missing text, so the comparison outside fails cleanly and
        // does not index an empty list.
        return texts.empty() ? std::string() : texts[0].Text;
    };
    EXPECT_EQ(run("AC1015", "ANSI_932", sjis), "屋根");
    EXPECT_EQ(run("AC1027", "ANSI_1252", utf8), "屋根");
    // UTF-8 from AC1021 on: the release before it takes the code page.
    EXPECT_EQ(run("AC1021", "ANSI_932", utf8), "屋根");
    EXPECT_EQ(run("AC1020", "ANSI_932", sjis), "屋根");
    // The reverse check: UTF-8 bytes in the older release are taken for CP932 and must come out as
    // something else, which proves that the version decides and not a guess from the bytes.
    EXPECT_NE(run("AC1020", "ANSI_932", utf8), "屋根");
}

// \U+XXXX: exactly four hex digits, anywhere in the text (its very end too);
// a zero or a surrogate code stays as written. A character the record's code
// page lacks is kept as '?' (U+D7FF, next to the surrogates).
TEST(DxfReader, UnicodeEscapesAtTheirLimits) {
    // A lower-case u is accepted, and just four digits are taken, so the B after 0041 stays a
    // letter and the text reads AB. Three digits, or a G among them, leave the escape as it was
    // written.
    const struct {
        const char* text;
        const char* read;
    } cases[] = {
        {"\\U+00B0", "°"},         {"x\\U+00B0", "x°"},         {"\\U+00B", "\\U+00B"},
        {"\\u+0041B", "AB"},       {"\\U+00E9", "é"},          {"\\U+D7FF", "?"},
        {"\\U+D800", "\\U+D800"}, {"\\U+DFFF", "\\U+DFFF"},   {"\\U+0000", "\\U+0000"},
        {"\\U+0041x", "Ax"},       {"\\U+00b0\\U+00B0", "°°"}, {"\\U+G041", "\\U+G041"},
    };
    for (const auto& c : cases) {
        TDxfOutput out;
        ASSERT_EQ(DxfRun(out, DxfEntities(DxfPairs({{0, "TEXT"}, {8, "0"}, {1, c.text}}))), 0);
        const auto texts = out.Items<TMoji>(kTagMojiRecord);
        ASSERT_EQ(texts.size(), 1u) << c.text;
        EXPECT_EQ(texts[0].Text, c.read) << c.text;
    }
}

// A CP932 drawing as the writer makes it declares its code page, so its
// names and texts read right whatever the reader's locale.
TEST(DxfReader, ACp932DrawingOfTheWriterReadsBackByItsDeclaredCodePage) {
    // The scope is needed for the texts to come back from the records; the page the drawing is
    // written in follows from the JPN locale below.
    const PlatformTest::TCodePageScope cp(Platform::Codec::TCodePage::Cp932);
    // Only the writer gets this locale. The reader further down uses the ENG settings, so the
    // declaration in the file is its only source for the code page.
    DxfSettings jpn = DxfTestSettings();
    jpn.Locale = "JPN";
    TDXF_ENTITIES_TEXT text;
    text.LayerName = "屋根";
    text.Text = "南面パネル";
    text.Height = 1.0;
    const std::string dxf = CadTest::Written([&](HBINFILE f) {
        TDXF_HEADER::Write(f, jpn);
        DxfWriteText(f, 0, "SECTION", jpn);
        DxfWriteText(f, 2, "ENTITIES", jpn);
        text.WriteDxf(f, jpn);
        DxfWriteText(f, 0, "ENDSEC", jpn);
        DxfWriteText(f, 0, "EOF", jpn);
    });
    // The writer pads its codes to three columns, which this search depends on.
    EXPECT_NE(dxf.find("  9\n$DWGCODEPAGE\n  3\nANSI_932\n"), std::string::npos);
    EXPECT_EQ(dxf.find("屋根"), std::string::npos); // CP932 bytes, not UTF-8
    TDxfOutput out;
    TDxfReader reader(DxfTestSettings()); // an English reader
    ASSERT_EQ(reader.ConvertData(out.Path(), dxf), 0);
    const auto texts = out.Items<TMoji>(kTagMojiRecord);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Text, "南面パネル");
    EXPECT_EQ(texts[0].LayerName, "屋根");
}

// The unknown entity has the values LINE and ENDSEC under codes other than 0. Matching values
// alone would start a line that is not there and end the section early. The outline after it has a
// single vertex and so no segment, which leaves the one real line.
TEST(DxfReader, EntitiesDispatchOnlyOnCodeZeroPairs) {
    const std::string dxf = DxfEntities(DxfPairs({{0, "ACAD_PROXY_ENTITY"}, {1, "LINE"}, {3, "ENDSEC"},
                                                  {0, "LWPOLYLINE"}, {90, "2"}, {10, "0"}, {20, "0"},
                                                  {0, "LINE"}, {8, "0"}, {11, "1000"}}));
    TDxfOutput out;
    ASSERT_EQ(DxfRun(out, dxf), 0);
    EXPECT_EQ(out.Counts(), (std::map<int32_t, int>{{2339, 1}}));
}

// The oversized circle is dropped, but the reader must find the next code 0 and go on from there,
// so the second circle still gives its record.
TEST(DxfReader, AnEntityOfMoreThan101PairsGivesNothing) {
    std::vector<std::pair<int, std::string>> p{{0, "CIRCLE"}};
    for (int i = 0; i < 102; ++i) {
        p.push_back({1000, "x"});
    }
    p.push_back({0, "CIRCLE"});
    p.push_back({40, "1"});
    TDxfOutput out;
    ASSERT_EQ(DxfRun(out, DxfEntities(DxfPairs(p))), 0);
    EXPECT_EQ(out.Counts(), (std::map<int32_t, int>{{2341, 1}}));
    // Exactly 101 pairs after the name are read, 102 are not.
    for (const int pairs : {101, 102}) {
        std::vector<std::pair<int, std::string>> q{{0, "CIRCLE"}, {40, "1000"}};
        // Starts at 1 because the radius is already one of the counted pairs.
        for (int i = 1; i < pairs; ++i) {
            q.push_back({1000, "x"});
        }
        TDxfOutput one;
        ASSERT_EQ(DxfRun(one, DxfEntities(DxfPairs(q))), 0);
        EXPECT_EQ(one.Items<TCircle>(kTagCircleRecord).size(), pairs == 101 ? 1u : 0u) << pairs;
    }
}

TEST(DxfReader, LineEndsOfEveryKindAndAnUnterminatedLastLine) {
    // Mixes CR LF, a lone CR, a zero byte and LF as line ends, and ends without one after EOF. The
    // zero byte is why the length comes from sizeof, less the literal's own terminator; a plain
    // conversion would stop there.
    static const char kText[] = "0\r\nSECTION\r2\0ENTITIES\n0\r\nLINE\n10\n1000\n0\nENDSEC\n0\nEOF";
    TDxfOutput out;
    ASSERT_EQ(DxfRun(out, std::string(kText, sizeof(kText) - 1)), 0);
    const auto lines = out.Items<TSen>(kTagSenRecord);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_DOUBLE_EQ(lines[0].Start.x, 1.0);
    // Cut after the ENDSEC's code line: the section has not ended.
    EXPECT_EQ(DxfRun(out, DxfEntities("").substr(0, 22)), 3);
}

// A drawing saved again by an editor (CR LF, CR alone, LF, a UTF-8 mark)
// gives the records of the drawing as written. A UTF-8 mark names the
// texts' form whatever the header declares (an editor that saves in UTF-8
// leaves $DWGCODEPAGE as it was), and a marked drawing may open with a
// comment.
TEST(DxfReader, EveryFormAnEditorSavesGivesTheSameRecords) {
    for (const char* sample : {"ASCII_R12.dxf", "Minimal_DXF_AC1006.dxf", "text_alignments.dxf"}) {
        const fs::path shipped = fs::path(VSM_TEST_DATA_DIR) / "dxf" / sample;
        TDxfOutput reference;
        TDxfReader reader(DxfTestSettings());
        ASSERT_EQ(reader.Convert(reference.Path(), shipped.string()), 0) << sample;
        // The end marker alone makes 4 bytes, so a size above 100 shows that the sample really
        // gave records.
        ASSERT_GT(reference.Bytes().size(), 100u) << sample;
        for (const char* form : {"LF", "CR LF", "CR", "UTF-8 mark"}) {
            const fs::path in = fs::temp_directory_path() /
                                ("vsm_dxf_form_" + std::to_string(::getpid()) + ".dxf");
            std::ofstream(in, std::ios::binary | std::ios::trunc)
                << PlatformTest::InForm(DxfTestSample(sample), form);
            TDxfOutput out;
            EXPECT_EQ(reader.Convert(out.Path(), in.string()), 0) << sample << " " << form;
            fs::remove(in);
            EXPECT_TRUE(out.Bytes() == reference.Bytes()) << sample << " " << form;
        }
    }

    const PlatformTest::TCodePageScope cp(Platform::Codec::TCodePage::Cp932);
    // The text is UTF-8, but the version is older than those read as UTF-8 and the header declares
    // ANSI_1252. Nothing except the mark can therefore tell the reader how to decode it.
    const std::string drawing =
        DxfPairs({{999, "saved again"}, {0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1015"},
                  {9, "$DWGCODEPAGE"}, {3, "ANSI_1252"}, {0, "ENDSEC"}}) +
        DxfEntities(DxfPairs({{0, "TEXT"}, {8, "屋根"}, {1, "南面パネル"}}));
    for (const char* form : {"LF", "CR LF", "CR"}) {
        TDxfOutput out;
        // The mark goes on after the line ends are changed, so it is the first thing in the data,
        // ahead of the comment.
        ASSERT_EQ(DxfRun(out, "\xEF\xBB\xBF" + PlatformTest::InForm(drawing, form)), 0) << form;
        const auto texts = out.Items<TMoji>(kTagMojiRecord);
        ASSERT_EQ(texts.size(), 1u) << form;
        EXPECT_EQ(texts[0].Text, "南面パネル") << form;
        EXPECT_EQ(texts[0].LayerName, "屋根") << form;
    }
    // Without the mark the declared page stands: the same bytes are no UTF-8 text.
    TDxfOutput unmarked;
    ASSERT_EQ(DxfRun(unmarked, drawing), 0);
    const auto texts = unmarked.Items<TMoji>(kTagMojiRecord);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].Text, "南面パネル");
}

// The dimension also has a code 10 point, which is passed over; its position comes from codes 12
// and 22 and its angle from 53. The polyline before it has one vertex and adds no record, and its
// SEQEND may carry pairs of its own.
TEST(DxfReader, DimensionsAreInsertsOfTheirBlockAtTheTextPoint) {
    const std::string dxf =
        DxfPairs({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "*D1"}, {0, "ENDBLK"}, {0, "ENDSEC"}}) +
        DxfEntities(DxfPairs({{0, "POLYLINE"}, {66, "1"}, {0, "VERTEX"}, {10, "5"}, {0, "SEQEND"}, {8, "0"},
                              {0, "DIMENSION"}, {8, "0"}, {2, "*D1"}, {10, "1"}, {12, "2000"}, {22, "3000"},
                              {53, "15"}}));
    TDxfOutput out;
    ASSERT_EQ(DxfRun(out, dxf), 0);
    EXPECT_EQ(out.Counts(), (std::map<int32_t, int>{{2343, 1}, {2344, 1}}));
    const auto dims = out.Items<TInsert>(kTagInsertRecord);
    ASSERT_EQ(dims.size(), 1u);
    EXPECT_EQ(dims[0].Kind, 1);
    EXPECT_EQ(dims[0].BlockIndex, 0);
    EXPECT_DOUBLE_EQ(dims[0].Offset.x, 2.0);
    EXPECT_DOUBLE_EQ(dims[0].Offset.y, 3.0);
    EXPECT_DOUBLE_EQ(dims[0].Angle, 15.0);
}

// Without the table no HEADER variable is known, so $EXTMIN keeps 1e-10 * 0.001 = 1e-13 although
// the drawing gives 5. The conversion itself must still succeed.
TEST(DxfReader, WithoutTheHeaderTableThePointsKeepTheirDefaults) {
    const std::string dxf = DxfPairs({{0, "SECTION"}, {2, "HEADER"}, {9, "$EXTMIN"}, {10, "5"}, {20, "5"},
                                      {30, "5"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "entities"},
                                      {0, "LINE"}, {10, "1"}, {0, "ENDSEC"}});
    TDxfOutput out;
    DxfSettings s = DxfTestSettings();
    s.HeaderTablePath = "/nonexistent/DXF_Head.CSV";
    ASSERT_EQ(TDxfReader(s).ConvertData(out.Path(), dxf), 0);
    const auto sections = out.Sections();
    // A section name in lower case is not recognised: no line.
    ASSERT_EQ(sections.size(), 1u);
    using namespace CadTest;
    EXPECT_EQ(sections[0].payload.substr(10, 4), F32(1e-13f));
}

// The five chunks make 1250 characters, so the cut at 1000 falls inside the run of a's and the
// closing b is lost. The layer name of 1200 is cut at the same limit.
TEST(DxfReader, LongTextsAreCutToTheRecordLimit) {
    std::vector<std::pair<int, std::string>> p{{0, "MTEXT"}, {8, std::string(1200, 'L')}};
    for (int i = 0; i < 5; ++i) {
        p.push_back({3, std::string(250, 'a')});
    }
    p.push_back({1, "b"});
    TDxfOutput out;
    ASSERT_EQ(DxfRun(out, DxfEntities(DxfPairs(p))), 0);
    const auto texts = out.Items<TMoji>(kTagMojiRecord);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Text, std::string(1000, 'a'));
    EXPECT_EQ(texts[0].LayerName, std::string(1000, 'L'));
}

// The cut leaves a section open. The output must be touched only once the whole drawing has been
// read, or a damaged input would destroy the result of an earlier conversion.
TEST(DxfReader, ADrawingCutInsideASectionGivesThreeAndWritesNothing) {
    const std::string full = DxfTestSample("ASCII_R12.dxf");
    TDxfOutput out;
    ASSERT_EQ(DxfRun(out, full.substr(0, full.size() / 2)), 3);
    EXPECT_FALSE(fs::exists(out.Path()));
    // A file already there stays as it was.
    ASSERT_EQ(DxfRun(out, DxfEntities("")), 0);
    const std::string before = out.Bytes();
    ASSERT_EQ(DxfRun(out, full.substr(0, full.size() / 3)), 3);
    EXPECT_EQ(out.Bytes(), before);
}

TEST(DxfReader, MinimalDrawingGivesTwoFacesAndALine) {
    TDxfOutput out;
    TDxfReader reader(DxfTestSettings());
    ASSERT_EQ(reader.Convert(out.Path(), std::string(VSM_TEST_DATA_DIR) + "/dxf/Minimal_DXF_AC1006.dxf"), 0);
    // Checks the file's closing marker as well, which the counts below would not miss.
    bool ended = false;
    out.Sections(&ended);
    EXPECT_TRUE(ended);
    EXPECT_EQ(out.Counts(), (std::map<int32_t, int>{{2560, 1}, {2347, 2}, {2345, 2}, {2339, 1}}));
    const auto faces = out.Items<T3Dface>(kTag3DfaceRecord);
    ASSERT_EQ(faces.size(), 2u);
    // Compared as a float because the record holds its coordinates in 32 bits.
    EXPECT_FLOAT_EQ(static_cast<float>(faces[0].Corner(0).x), -0.0005f);
    EXPECT_EQ(faces[0].Color, ColorRGB(255, 0, 0));
}

TEST(DxfReader, BlockDrawingGivesThreeBlocksAnInsertTwoLinesAndABlockText) {
    TDxfOutput out;
    TDxfReader reader(DxfTestSettings());
    ASSERT_EQ(reader.Convert(out.Path(), std::string(VSM_TEST_DATA_DIR) + "/dxf/ASCII_R12.dxf"), 0);
    const auto counts = out.Counts();
    // at() throws for a kind that was not written, which fails the test. Kinds not asked for here
    // are left open.
    EXPECT_EQ(counts.at(2343), 3);
    EXPECT_EQ(counts.at(2344), 1);
    EXPECT_EQ(counts.at(2339), 2);
    EXPECT_EQ(counts.at(2340), 1);
    const auto texts = out.Items<TMoji>(kTagMojiRecord);
    ASSERT_EQ(texts.size(), 1u);
    // A number of 0 or more means the text belongs to a block and not to the drawing itself.
    EXPECT_GE(texts[0].BlockNumber, 0);
    const auto inserts = out.Items<TInsert>(kTagInsertRecord);
    ASSERT_EQ(inserts.size(), 1u);
    EXPECT_GE(inserts[0].BlockIndex, 0);
}

TEST(DxfReader, AlignmentDrawingGivesItsLinesTextsAndCircles) {
    TDxfOutput out;
    TDxfReader reader(DxfTestSettings());
    ASSERT_EQ(reader.Convert(out.Path(), std::string(VSM_TEST_DATA_DIR) + "/dxf/text_alignments.dxf"), 0);
    const auto counts = out.Counts();
    EXPECT_EQ(counts.at(2339), 10);
    EXPECT_EQ(counts.at(2340), 16);
    EXPECT_EQ(counts.at(2341), 32);
}

// Polylines, as other CAD programs write outlines: a line per segment (the
// closing one when closed), faces of a polyface mesh.
struct TDxfPolylineCase {
    // Shown as the trace when a check fails.
    const char* name;
    std::string dxf;
    std::vector<std::array<double, 4>> lines; // x1 y1 x2 y2, metres
    std::vector<std::array<double, 12>> faces; // four corners x y z, metres
    // One value for each face, in the same order, so it must be as long as the list of faces.
    std::vector<int32_t> faceEdges;
    std::vector<int32_t> lineBlocks; // empty: all -1
};

// Writes four pairs of the outline's own (8, 62, 90 and 70), then the extra ones, then two for
// each vertex. The test of the pair limit counts on that four. A flag of 1 closes the outline, and
// extra must consist of whole pairs.
std::string DxfLwpolyline(const std::vector<std::pair<double, double>>& points, int flags,
                          const std::string& extra = {}) {
    std::string body = "0\nLWPOLYLINE\n8\nRoof\n62\n1\n90\n" + std::to_string(points.size()) + "\n70\n" +
                       std::to_string(flags) + "\n" + extra;
    for (const auto& [x, y] : points) {
        body += "10\n" + std::to_string(x) + "\n20\n" + std::to_string(y) + "\n";
    }
    return body;
}

// The layer differs from the outline's on purpose, so a line that took its layer from a vertex
// would be noticed. The face indices count the mesh's vertices from 1, and a negative one hides
// the edge that starts there.
std::string DxfVertex(double x, double y, double z, int flags = 0, std::array<int, 4> face = {}) {
    std::string v = "0\nVERTEX\n8\nOther\n10\n" + std::to_string(x) + "\n20\n" + std::to_string(y) + "\n30\n" +
                    std::to_string(z) + "\n70\n" + std::to_string(flags) + "\n";
    for (int i = 0; i < 4; ++i) {
        // An index of 0 means no corner and is left out. {1, 2, -3, 0} writes codes 71, 72 and 73
        // and no 74, which describes a triangle.
        if (face[static_cast<std::size_t>(i)] != 0) {
            v += std::to_string(71 + i) + "\n" + std::to_string(face[static_cast<std::size_t>(i)]) + "\n";
        }
    }
    return v;
}

// Gives each form of outline with the records it must produce. Coordinates are written in
// thousands and expected scaled by 0.001, and the expected lines hold x and y alone, so heights in
// the polylines are not compared.
std::vector<TDxfPolylineCase> DxfPolylineCases() {
    std::vector<TDxfPolylineCase> cases;
    cases.push_back({"lwpolyline open", DxfEntities(DxfLwpolyline({{0, 0}, {4000, 0}, {4000, 3000}}, 0)),
                     {{0, 0, 4, 0}, {4, 0, 4, 3}}, {}, {}, {}});
    // The bulge of the second vertex is drawn as its chord.
    cases.push_back({"lwpolyline closed with a bulge",
                     DxfEntities("0\nLWPOLYLINE\n8\nRoof\n62\n1\n90\n4\n70\n1\n10\n0\n20\n0\n10\n2000\n20\n0\n"
                                 "42\n1.0\n10\n2000\n20\n1000\n10\n0\n20\n1000\n"),
                     {{0, 0, 2, 0}, {2, 0, 2, 1}, {2, 1, 0, 1}, {0, 1, 0, 0}}, {}, {}, {}});
    // Closed with two vertices: the one segment, not drawn back over itself.
    cases.push_back({"lwpolyline closed with two vertices",
                     DxfEntities(DxfLwpolyline({{0, 0}, {4000, 0}}, 1)), {{0, 0, 4, 0}}, {}, {}, {}});
    // Three vertices and the closed flag give three segments, the last one back to the start.
    cases.push_back({"polyline 2D closed",
                     DxfEntities("0\nPOLYLINE\n8\nRoof\n62\n1\n66\n1\n10\n0\n20\n0\n30\n500\n70\n1\n" +
                                 DxfVertex(0, 0, 0) + DxfVertex(1000, 0, 0) + DxfVertex(1000, 2000, 0) +
                                 "0\nSEQEND\n8\nRoof\n"),
                     {{0, 0, 1, 0}, {1, 0, 1, 2}, {1, 2, 0, 0}}, {}, {}, {}});
    cases.push_back({"polyline 3D open",
                     DxfEntities("0\nPOLYLINE\n8\nRoof\n62\n1\n66\n1\n70\n8\n" + DxfVertex(0, 0, 100, 32) +
                                 DxfVertex(3000, 0, 2500, 32) + DxfVertex(3000, 1000, 2500, 32) + "0\nSEQEND\n"),
                     {{0, 0, 3, 0}, {3, 0, 3, 1}}, {}, {}, {}});
    // Four mesh vertices, a quad and a triangle whose third edge is hidden.
    cases.push_back({"polyface mesh",
                     DxfEntities("0\nPOLYLINE\n8\nRoof\n62\n1\n66\n1\n70\n64\n71\n4\n72\n2\n" +
                                 DxfVertex(0, 0, 0, 192) + DxfVertex(1000, 0, 0, 192) +
                                 DxfVertex(1000, 1000, 500, 192) + DxfVertex(0, 1000, 500, 192) +
                                 DxfVertex(0, 0, 0, 128, {1, 2, 3, 4}) + DxfVertex(0, 0, 0, 128, {1, 2, -3, 0}) +
                                 "0\nSEQEND\n"),
                     {},
                     {{0, 0, 0, 1, 0, 0, 1, 1, 0.5, 0, 1, 0.5}, {0, 0, 0, 1, 0, 0, 1, 1, 0.5, 1, 1, 0.5}},
                     {0, 4},
                     {}});
    // A block holding an outline, inserted twice: its lines once, in the block.
    cases.push_back({"block with a polyline inserted twice",
                     "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nPANEL\n70\n0\n10\n0\n20\n0\n" +
                         DxfLwpolyline({{0, 0}, {1000, 0}, {1000, 500}}, 1) +
                         "0\nENDBLK\n8\n0\n0\nENDSEC\n" +
                         DxfEntities("0\nINSERT\n8\n0\n2\nPANEL\n10\n0\n20\n0\n0\nINSERT\n8\n0\n2\nPANEL\n10\n"
                                     "5000\n20\n0\n"),
                     {{0, 0, 1, 0}, {1, 0, 1, 0.5}, {1, 0.5, 0, 0}}, {}, {}, {0, 0, 0}});
    std::vector<std::pair<double, double>> ring;
    std::vector<std::array<double, 4>> ringLines;
    for (int i = 0; i < 46; ++i) {
        // Vertices zigzag between y = 0 and y = 1000, so no two neighbouring segments are the same
        // and a lost or swapped one is noticed.
        ring.push_back({1000.0 * i, 1000.0 * (i % 2)});
    }
    for (int i = 0; i < 46; ++i) {
        const auto& a = ring[static_cast<std::size_t>(i)];
        // The remainder leads from the last vertex back to the first: for i = 45 the line runs
        // from (45, 1) to (0, 0).
        const auto& b = ring[static_cast<std::size_t>((i + 1) % 46)];
        ringLines.push_back({a.first / 1000, a.second / 1000, b.first / 1000, b.second / 1000});
    }
    cases.push_back({"46-vertex outline", DxfEntities(DxfLwpolyline(ring, 1)), ringLines, {}, {}, {}});
    return cases;
}

// Runs each case through the same checks. Whatever a case leaves empty is checked too, since the
// sizes must match: an outline must give no faces and the mesh no lines.
TEST(DxfReader, PolylinesGiveTheirSegmentsAndPolyfaceMeshesTheirFaces) {
    for (const TDxfPolylineCase& c : DxfPolylineCases()) {
        SCOPED_TRACE(c.name);
        TDxfOutput out;
        TDxfReader reader(DxfTestSettings());
        ASSERT_EQ(reader.ConvertData(out.Path(), c.dxf), 0);
        // The vertices and the SEQEND belong to their polyline and must not be reported as
        // entities that were not read.
        EXPECT_EQ(reader.SkippedCount(), 0);
        const auto lines = out.Items<TSen>(kTagSenRecord);
        ASSERT_EQ(lines.size(), c.lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(i);
            // So tight a tolerance works with 32-bit records because the expected values are whole
            // numbers and halves, which a float holds exactly.
            EXPECT_NEAR(lines[i].Start.x, c.lines[i][0], 1e-9);
            EXPECT_NEAR(lines[i].Start.y, c.lines[i][1], 1e-9);
            EXPECT_NEAR(lines[i].End.x, c.lines[i][2], 1e-9);
            EXPECT_NEAR(lines[i].End.y, c.lines[i][3], 1e-9);
            EXPECT_EQ(lines[i].LayerName, "Roof");
            EXPECT_EQ(lines[i].Color, DxfColorToRGB(1, true));
            EXPECT_EQ(lines[i].Kind, 1);
            EXPECT_EQ(lines[i].Width, 1);
            EXPECT_EQ(lines[i].BlockNumber, c.lineBlocks.empty() ? -1 : c.lineBlocks[i]);
        }
        const auto faces = out.Items<T3Dface>(kTag3DfaceRecord);
        ASSERT_EQ(faces.size(), c.faces.size());
        for (std::size_t i = 0; i < faces.size(); ++i) {
            SCOPED_TRACE(i);
            for (int k = 0; k < 4; ++k) {
                EXPECT_NEAR(faces[i].Corner(k).x, c.faces[i][static_cast<std::size_t>(3 * k)], 1e-6);
                EXPECT_NEAR(faces[i].Corner(k).y, c.faces[i][static_cast<std::size_t>(3 * k + 1)], 1e-6);
                EXPECT_NEAR(faces[i].Corner(k).z, c.faces[i][static_cast<std::size_t>(3 * k + 2)], 1e-6);
            }
            // Each hidden edge is one bit, the third being 4, so the mesh's triangle has 4 and its
            // quad 0. The triangle also repeats its third corner as the fourth.
            EXPECT_EQ(faces[i].GetEdgeFlags(), c.faceEdges[i]);
            EXPECT_EQ(faces[i].LayerName, "Roof");
        }
    }
}

// An outline's own pairs count towards the limit of 101 as any entity's do
// (its four and the extra ones); the pairs of its vertices do not.
TEST(DxfReader, AnOutlineOfMoreThan101OwnPairsGivesNothing) {
    for (const int pairs : {101, 102}) {
        std::string extra;
        // Starts at 4 for the pairs DxfLwpolyline writes itself, so 101 needs 97 extra ones.
        for (int i = 4; i < pairs; ++i) {
            extra += "1000\nx\n";
        }
        TDxfOutput out;
        ASSERT_EQ(DxfRun(out, DxfEntities(DxfLwpolyline({{0, 0}, {1000, 0}, {1000, 1000}}, 0, extra))), 0);
        EXPECT_EQ(out.Items<TSen>(kTagSenRecord).size(), pairs == 101 ? 2u : 0u) << pairs;
    }
}

// The pair that ends the vertices is already the start of the circle, so the reader has to hand it
// on and not drop it.
TEST(DxfReader, AfterAPolylineTheNextEntityIsRead) {
    // No SEQEND: the next entity ends the vertices and is read itself.
    const std::string dxf = DxfEntities("0\nPOLYLINE\n8\n0\n70\n0\n" + DxfVertex(0, 0, 0) + DxfVertex(1000, 0, 0) +
                                        "0\nCIRCLE\n8\n0\n40\n1000\n");
    TDxfOutput out;
    ASSERT_EQ(DxfRun(out, dxf), 0);
    EXPECT_EQ(out.Counts(), (std::map<int32_t, int>{{2339, 1}, {2341, 1}}));
}

// The skipped entities add up to 8 + 4 + 1 + 1 = 14 in four kinds. The insert and the line are
// read and are not among them, although no block B exists.
TEST(DxfReader, EntitiesNotReadAreCountedByKind) {
    std::string body;
    for (int i = 0; i < 8; ++i) {
        body += "0\nSPLINE\n8\n0\n70\n8\n10\n0\n20\n0\n";
    }
    for (int i = 0; i < 4; ++i) {
        body += "0\nHATCH\n8\n0\n2\nSOLID\n";
    }
    // An entity past the pair limit is lost too; an insert's SEQEND is not an entity.
    body += "0\nCIRCLE\n";
    for (int i = 0; i < 102; ++i) {
        body += "1000\nx\n";
    }
    body += "0\nINSERT\n2\nB\n66\n1\n0\nATTRIB\n1\nv\n0\nSEQEND\n0\nLINE\n8\n0\n";
    TDxfOutput out;
    TDxfReader reader(DxfTestSettings());
    ASSERT_EQ(reader.ConvertData(out.Path(), DxfEntities(body)), 0);
    EXPECT_EQ(reader.SkippedCount(), 14);
    ASSERT_EQ(reader.Skipped().size(), 4u);
    EXPECT_EQ(reader.Skipped()[0].Kind, "SPLINE");
    EXPECT_EQ(reader.Skipped()[0].Count, 8);
    EXPECT_EQ(reader.Skipped()[1].Kind, "HATCH");
    EXPECT_EQ(reader.Skipped()[1].Count, 4);
    const std::string message = DxfSkippedMessage(reader.Skipped());
    EXPECT_NE(message.find("14"), std::string::npos) << message;
    // The larger counts come first. ATTRIB and CIRCLE are level at 1 and appear in alphabetical
    // order, though the circle comes earlier in the drawing.
    EXPECT_NE(message.find("8 SPLINE, 4 HATCH, 1 ATTRIB, 1 CIRCLE"), std::string::npos) << message;
    EXPECT_EQ(DxfSkippedMessage({}), "");

    // The next conversion starts its count again.
    ASSERT_EQ(reader.ConvertData(out.Path(), DxfEntities("0\nLINE\n8\n0\n")), 0);
    EXPECT_EQ(reader.SkippedCount(), 0);
}

// 1e400 is beyond a double and 1e-400 is below its smallest value; both give 0 and the line is
// kept. The first layer's colour of -1 marks it as switched off and is read as colour 1. The
// second layer's number is one below the smallest 32-bit integer.
TEST(DxfReader, OverflowingNumbersReadAsZeroAndOffLayersKeepTheirColour) {
    const std::string dxf =
        "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nOff\n62\n-1\n0\nLAYER\n2\nMin\n62\n"
        "-2147483649\n0\nENDTAB\n0\nENDSEC\n" +
        DxfEntities("0\nLINE\n8\n0\n10\n1e400\n20\n-1e400\n11\n2000\n21\n1e-400\n");
    TDxfOutput out;
    ASSERT_EQ(DxfRun(out, dxf), 0);
    const auto layers = out.Items<TLayer>(kTagLayerRecord);
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[0].Color, DxfColorToRGB(1, true));
    EXPECT_EQ(layers[1].Color, kColorByLayer); // out of range either way
    const auto lines = out.Items<TSen>(kTagSenRecord);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Start.x, 0.0);
    EXPECT_EQ(lines[0].Start.y, 0.0);
    EXPECT_EQ(lines[0].End.x, 2.0);
    EXPECT_EQ(lines[0].End.y, 0.0);
}

// A folder stands in for a file that opens but cannot be read. That must count as an unreadable
// input, with 1, and not as an empty drawing, which would give 3.
TEST(DxfReader, AFileThatCannotBeReadFailsWithItsReasonAndWritesNothing) {
    const fs::path folder = fs::temp_directory_path() / ("vsm_dxf_folder_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    TDxfOutput out;
    TDxfReader reader(DxfTestSettings());
    EXPECT_EQ(reader.Convert(out.Path(), folder.string()), 1); // opens, but reading fails
    EXPECT_FALSE(fs::exists(out.Path()));
    EXPECT_NE(reader.ErrorText().find(folder.string()), std::string::npos);
    std::string temp = "x";
    EXPECT_FALSE(reader.ConvertToTemp(folder.string(), temp));
    EXPECT_TRUE(temp.empty());
    EXPECT_EQ(reader.Convert(out.Path(), (folder / "missing.dxf").string()), 1);
    EXPECT_FALSE(reader.ErrorText().empty());
    fs::remove_all(folder);
}

// A file streams through the reader block by block: lines that straddle the
// blocks, CR LF pairs among them, give what the same bytes give in memory.
TEST(DxfReader, AFileLargerThanTheReadBlockGivesWhatItsBytesGive) {
    std::string body;
    // The remainders and the growing numbers vary the length of the lines, so the ends of the read
    // blocks fall at many different places within them.
    for (int i = 0; body.size() < 3u * 1024 * 1024; ++i) {
        body += "  0\r\nLINE\r\n  8\r\nLayer" + std::to_string(i % 13) + "\r\n 10\r\n" + std::to_string(i * 1.25) +
                "\r\n 20\r\n" + std::to_string(i % 977) + "\r\n 11\r\n" + std::to_string(i) + "\r\n 21\r\n0\r\n";
        // Every fiftieth line is followed by an outline written with LF alone, so both line ends
        // occur in the same file.
        if (i % 50 == 0) {
            body += DxfLwpolyline({{0, 0}, {i * 1.0, 0}, {i * 1.0, 7}}, 1);
        }
    }
    const std::string dxf = DxfEntities(body);
    const fs::path in = fs::temp_directory_path() / ("vsm_dxf_big_" + std::to_string(::getpid()) + ".dxf");
    std::ofstream(in, std::ios::binary) << dxf;
    TDxfOutput fromFile;
    TDxfOutput fromMemory;
    TDxfReader reader(DxfTestSettings());
    ASSERT_EQ(reader.Convert(fromFile.Path(), in.string()), 0);
    ASSERT_EQ(reader.ConvertData(fromMemory.Path(), dxf), 0);
    fs::remove(in);
    // Makes sure that the long input was really converted and not cut short after its first block.
    EXPECT_GT(fromFile.Counts().at(2339), 20000);
    EXPECT_TRUE(fromFile.Bytes() == fromMemory.Bytes());
}

// The path is handed back through the second argument, and the file then belongs to the caller,
// who has to remove it. Converting the same drawing twice must give two names, so one import
// cannot overwrite another's file.
TEST(DxfReader, ConvertToTempWritesAUniqueFileThere) {
    TDxfReader reader(DxfTestSettings());
    std::string first;
    std::string second;
    const std::string dxf = std::string(VSM_TEST_DATA_DIR) + "/dxf/Minimal_DXF_AC1006.dxf";
    ASSERT_TRUE(reader.ConvertToTemp(dxf, first));
    ASSERT_TRUE(reader.ConvertToTemp(dxf, second));
    EXPECT_NE(first, second);
    EXPECT_TRUE(fs::exists(first));
    // More than the 4 bytes of the end marker, so the file holds records.
    EXPECT_GT(fs::file_size(first), 4u);
    fs::remove(first);
    fs::remove(second);
    std::string none = "x";
    EXPECT_FALSE(reader.ConvertToTemp("/nonexistent/drawing.dxf", none));
    EXPECT_TRUE(none.empty());
}

} // namespace

}  // namespace cadimport_dxfreader_test_file
