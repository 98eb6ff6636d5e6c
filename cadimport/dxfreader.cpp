#include "cadimport/dxfreader.h"

#include "cadimport/cad3dface.h"
#include "cadimport/cadblock.h"
#include "cadimport/cadcircle.h"
#include "cadimport/cadinsert.h"
#include "cadimport/cadlayer.h"
#include "cadimport/cadline.h"
#include "cadimport/moji.h"
#include "core/binfile.h"
#include "core/csv.h"
#include "core/folders.h"
#include "core/numutil.h"
#include "core/point.h"
#include "core/programstate.h"
#include "core/sections.h"
#include "platform/codec.h"
#include "platform/locale.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using Platform::Codec::TCodePage;

// An entity with more pairs than this before the next code 0 gives nothing.
constexpr int kDxfMaxEntityPairs = 101;

// The header slots that are used after the HEADER section, with the value
// kind each must have in the table.
constexpr int32_t kDxfSlotExtMax = 192;
constexpr int32_t kDxfSlotExtMin = 193;
constexpr int32_t kDxfSlotLimMax = 204;
constexpr int32_t kDxfSlotLimMin = 205;
constexpr int32_t kDxfSlotPdMode = 216;
constexpr int32_t kDxfSlotPdSize = 217;
constexpr int32_t kDxfKindInt = 0;
constexpr int32_t kDxfKindReal = 1;
constexpr int32_t kDxfKindPoint2 = 4;
constexpr int32_t kDxfKindPoint3 = 5;

constexpr int32_t kDxfHeaderRecordTag = 2560;
enum : int16_t {
    kDxfHeaderVersion = 0,
    kDxfHeaderExtents = 192,
    kDxfHeaderLimits = 204,
    kDxfHeaderUnit = 161,
    kDxfHeaderEnd = 1,
};

// Lines of a DXF text: each ends at LF, CR, CR LF or NUL; the last line is
// kept when the text ends without a line end. One pair can be stepped back.
class TDxfLines {
public:
    explicit TDxfLines(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }

    std::string_view Line() {
        std::size_t end = pos_;
        while (end < text_.size() && text_[end] != '\n' && text_[end] != '\r' &&
               text_[end] != '\0') {
            ++end;
        }
        const std::string_view line = text_.substr(pos_, end - pos_);
        if (end < text_.size()) {
            const bool crlf =
                text_[end] == '\r' && end + 1 < text_.size() && text_[end + 1] == '\n';
            pos_ = end + (crlf ? 2 : 1);
        } else {
            pos_ = end;
        }
        return line;
    }

    // False at the end of the text. A code line at the very end gives an empty value.
    bool Pair(int32_t& code, std::string& value) {
        if (AtEnd()) {
            return false;
        }
        pairStart_ = pos_;
        code = StrToLong(std::string(Line()));
        value = std::string(Line());
        return true;
    }

    // Back to the start of the last pair read.
    void UnreadPair() { pos_ = pairStart_; }

    // The value of the next code 0 pair, the pairs before it passed over;
    // false at the end of the text.
    bool NextCode0(std::string& value) {
        int32_t code = 0;
        while (Pair(code, value)) {
            if (code == 0) {
                return true;
            }
        }
        return false;
    }

    // The next pair of the current item: false at the end of the text or at
    // a code 0, which is left unread.
    bool PairBeforeCode0(int32_t& code, std::string& value) {
        if (!Pair(code, value)) {
            return false;
        }
        if (code == 0) {
            UnreadPair();
            return false;
        }
        return true;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t pairStart_ = 0;
};

// The pairs of one entity: the last value of each code, and the group 3
// chunks in order (MTEXT).
struct TDxfEntityPairs {
    std::unordered_map<int32_t, std::string> values;
    std::string chunks;

    bool Has(int32_t code) const { return values.count(code) != 0; }
    double Real(int32_t code, double fallback = 0.0) const {
        const auto it = values.find(code);
        return it == values.end() ? fallback : StrToDouble(it->second);
    }
    int32_t Int(int32_t code, int32_t fallback = 0) const {
        const auto it = values.find(code);
        return it == values.end() ? fallback : StrToLong(it->second);
    }
    std::string Raw(int32_t code, const std::string& fallback = {}) const {
        const auto it = values.find(code);
        return it == values.end() ? fallback : it->second;
    }
};

void DxfAppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool DxfIsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// \U+XXXX escapes (four hex digits) become their characters; a zero or a
// surrogate code stays as written.
std::string DxfExpandUnicodeEscapes(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 6 < text.size() && (text[i + 1] == 'U' || text[i + 1] == 'u') &&
            text[i + 2] == '+' && DxfIsHex(text[i + 3]) && DxfIsHex(text[i + 4]) &&
            DxfIsHex(text[i + 5]) && DxfIsHex(text[i + 6])) {
            const auto cp =
                static_cast<uint32_t>(std::strtoul(text.substr(i + 3, 4).c_str(), nullptr, 16));
            if (cp != 0 && (cp < 0xD800 || cp > 0xDFFF)) {
                DxfAppendUtf8(out, cp);
                i += 6;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

bool DxfIsUtf8Release(const std::string& version) {
    if (version.size() < 6 || version.compare(0, 2, "AC") != 0) {
        return false;
    }
    return StrToLong(version.substr(2)) >= 1021;
}

bool DxfCodePageOfName(const std::string& name, TCodePage& page) {
    static const std::pair<const char*, TCodePage> kPages[] = {
        {"ANSI_932", TCodePage::Cp932}, {"ANSI_1252", TCodePage::Cp1252},
        {"ANSI_949", TCodePage::Cp949}, {"ANSI_950", TCodePage::Cp950},
        {"UTF8", TCodePage::Utf8},      {"UTF-8", TCodePage::Utf8},
    };
    for (const auto& [key, value] : kPages) {
        if (name.size() == std::char_traits<char>::length(key)) {
            bool same = true;
            for (std::size_t i = 0; i < name.size() && same; ++i) {
                same = std::toupper(static_cast<unsigned char>(name[i])) == key[i];
            }
            if (same) {
                page = value;
                return true;
            }
        }
    }
    return false;
}

// One conversion: the pass over the DXF lines, writing into the output.
class TDxfPass {
public:
    TDxfPass(const DxfSettings& settings, std::string_view dxf, HBINFILE out)
        : settings_(settings), lines_(dxf), out_(out) {
        locale_ = settings.Locale.empty() ? Platform::ActiveLocale() : settings.Locale;
        codePage_ = Platform::Codec::CodePageForLocale(locale_);
    }

    // True when the text ended outside every section.
    bool Run() {
        std::string value;
        while (lines_.NextCode0(value)) {
            if (value == "ENDSEC") {
                inSection_ = false;
            } else if (value == "EOF") {
                break;
            } else if (value == "SECTION") {
                inSection_ = true;
                int32_t code = 0;
                if (!lines_.Pair(code, value)) {
                    break;
                }
                if (value == "HEADER") {
                    ReadHeader();
                } else if (value == "TABLES") {
                    ReadTables();
                } else if (value == "BLOCKS") {
                    ReadBlocks();
                } else if (value == "ENTITIES") {
                    ReadEntities();
                }
                // Other sections (CLASSES, OBJECTS, THUMBNAILIMAGE, unknown
                // names) keep nothing: their pairs are passed over up to ENDSEC.
            }
        }
        return !inSection_;
    }

private:
    std::string Decode(const std::string& bytes) const {
        const TCodePage page = utf8_ ? TCodePage::Utf8 : codePage_;
        return DxfExpandUnicodeEscapes(Platform::Codec::ToUtf8(bytes, page));
    }

    // --- HEADER: one variable per code 9 pair; its values are the pairs up to
    // the next code 9. Variables the table does not list are passed over.
    void ReadHeader() {
        TCsv table;
        const std::string path = settings_.HeaderTablePath.empty()
                                     ? ProgramFolder() + "/Env_data/DXF_Head.CSV"
                                     : settings_.HeaderTablePath;
        table.LoadFromFile(path);
        int32_t slot = -1;
        int32_t kind = -1;
        bool special = false;
        std::string name;
        int32_t code = 0;
        std::string value;
        while (lines_.Pair(code, value)) {
            if (code == 0 && value == "ENDSEC") {
                inSection_ = false;
                break;
            }
            if (code == 0) {
                // A section without ENDSEC: the scanner takes it from here.
                lines_.UnreadPair();
                break;
            }
            if (code == 9) {
                name = value;
                slot = table.LookupInt(name, 1);
                kind = table.LookupInt(name, 2);
                special = name == "$ACADVER" || name == "$DWGCODEPAGE";
                continue;
            }
            if (special) {
                if (name == "$ACADVER") {
                    utf8_ = DxfIsUtf8Release(value);
                } else {
                    TCodePage page = codePage_;
                    if (DxfCodePageOfName(value, page)) {
                        codePage_ = page;
                    }
                }
                special = false;
                continue;
            }
            StoreHeaderValue(slot, kind, code, value);
        }
        WriteHeaderRecord();
    }

    void StoreHeaderValue(int32_t slot, int32_t kind, int32_t code, const std::string& value) {
        TPoint3* p3 =
            slot == kDxfSlotExtMax ? &extMax_ : (slot == kDxfSlotExtMin ? &extMin_ : nullptr);
        TPoint2* p2 =
            slot == kDxfSlotLimMax ? &limMax_ : (slot == kDxfSlotLimMin ? &limMin_ : nullptr);
        if (p3 && kind == kDxfKindPoint3) {
            if (code == 10) {
                p3->x = StrToDouble(value);
            } else if (code == 20) {
                p3->y = StrToDouble(value);
            } else if (code == 30) {
                p3->z = StrToDouble(value);
            }
        } else if (p2 && kind == kDxfKindPoint2) {
            if (code == 10) {
                p2->x = StrToDouble(value);
            } else if (code == 20) {
                p2->y = StrToDouble(value);
            }
        } else if (slot == kDxfSlotPdMode && kind == kDxfKindInt) {
            pdMode_ = StrToLong(value);
        } else if (slot == kDxfSlotPdSize && kind == kDxfKindReal) {
            pdSize_ = StrToDouble(value);
        }
    }

    void WriteHeaderRecord() {
        const double u = settings_.Unit;
        int32_t section = 0;
        BinBeginSection(out_, kDxfHeaderRecordTag, section);
        int32_t item = 0;
        BinBeginSection16(out_, kDxfHeaderVersion, item);
        BinWriteShort(out_, 16);
        BinEndSection16(out_, item);
        BinBeginSection16(out_, kDxfHeaderExtents, item);
        for (const TPoint3* p : {&extMin_, &extMax_}) {
            BinWriteFloat(out_, p->x * u);
            BinWriteFloat(out_, p->y * u);
            BinWriteFloat(out_, p->z * u);
        }
        BinEndSection16(out_, item);
        BinBeginSection16(out_, kDxfHeaderLimits, item);
        for (const TPoint2* p : {&limMin_, &limMax_}) {
            BinWriteFloat(out_, p->x * u);
            BinWriteFloat(out_, p->y * u);
        }
        BinEndSection16(out_, item);
        BinBeginSection16(out_, kDxfHeaderUnit, item);
        BinWriteFloat(out_, u);
        BinEndSection16(out_, item);
        BinBeginSection16(out_, kDxfHeaderEnd, item);
        BinEndSection16(out_, item);
        BinEndSection(out_, section);
    }

    // --- TABLES: the LAYER entries give layer records; other tables keep nothing.
    void ReadTables() {
        std::string value;
        while (lines_.NextCode0(value)) {
            if (value == "ENDSEC") {
                inSection_ = false;
                return;
            }
            if (value == "LAYER") {
                ReadLayerEntry();
            }
        }
    }

    void ReadLayerEntry() {
        std::string name = "0";
        int32_t color = 7;
        int32_t code = 0;
        std::string value;
        while (lines_.PairBeforeCode0(code, value)) {
            if (code == 2) {
                name = value;
            } else if (code == 62) {
                color = StrToLong(value);
            }
        }
        TLayer layer;
        layer.Name = Decode(name);
        layer.Color = DxfColorToRGB(color, settings_.ColorWtoB);
        WriteSection(kTagLayerRecord, [&] { layer.Write(out_); });
    }

    // --- BLOCKS
    void ReadBlocks() {
        blockNames_.clear();
        std::string value;
        // Pairs before a code 0 here are those of an entity that no reader takes.
        while (lines_.NextCode0(value)) {
            if (value == "ENDSEC") {
                inSection_ = false;
                break;
            }
            if (value == "BLOCK") {
                ReadBlockHeader();
            } else if (value == "ENDBLK") {
                SkipToCode0();
                blockNumber_ = -1;
            } else {
                ReadEntity(value);
            }
        }
        ResolveLaterBlocks();
    }

    void ReadBlockHeader() {
        TBlock block;
        block.Number = static_cast<int32_t>(blockNames_.size());
        block.LayerName = "0";
        block.SecondInt = 0;
        std::string name;
        std::string layer = "0";
        TPoint2 base{0.0, 0.0};
        int32_t code = 0;
        std::string value;
        while (lines_.PairBeforeCode0(code, value)) {
            if (code == 2 || code == 3) {
                name = value;
            } else if (code == 8) {
                layer = value;
            } else if (code == 10) {
                base.x = StrToDouble(value);
            } else if (code == 20) {
                base.y = StrToDouble(value);
            }
        }
        block.Name = Decode(name);
        block.LayerName = Decode(layer);
        block.BasePoint = TPoint2(base.x * settings_.Unit, base.y * settings_.Unit);
        WriteSection(kTagBlockRecord, [&] { block.Write(out_); });
        blockNumber_ = block.Number;
        blockNames_.push_back(block.Name);
    }

    void SkipToCode0() {
        int32_t code = 0;
        std::string value;
        while (lines_.PairBeforeCode0(code, value)) {
        }
    }

    // --- ENTITIES
    void ReadEntities() {
        blockNumber_ = -1;
        std::string value;
        while (lines_.NextCode0(value)) {
            if (value == "ENDSEC" || value == "EOF") {
                inSection_ = false;
                return;
            }
            if (value == "ENDTAB" || value == "ENDBLK") {
                return;
            }
            ReadEntity(value);
        }
    }

    // Reads the entity's pairs (after its name) up to the next code 0 and
    // writes its item; false when the entity gives none.
    bool ReadEntity(const std::string& name) {
        using TBuild = bool (TDxfPass::*)(const TDxfEntityPairs&);
        static const std::pair<const char*, TBuild> kReaders[] = {
            {"3DFACE", &TDxfPass::Build3Dface},   {"ARC", &TDxfPass::BuildArc},
            {"CIRCLE", &TDxfPass::BuildCircle},   {"DIMENSION", &TDxfPass::BuildDimension},
            {"ELLIPSE", &TDxfPass::BuildEllipse}, {"INSERT", &TDxfPass::BuildInsert},
            {"LINE", &TDxfPass::BuildLine},       {"MTEXT", &TDxfPass::BuildMtext},
            {"POINT", &TDxfPass::BuildPoint},     {"TEXT", &TDxfPass::BuildText},
        };
        TBuild build = nullptr;
        for (const auto& [key, reader] : kReaders) {
            if (name == key) {
                build = reader;
                break;
            }
        }
        if (!build) {
            return false; // its pairs are passed over by the section's loop
        }
        TDxfEntityPairs pairs;
        int count = 0;
        int32_t code = 0;
        std::string value;
        while (lines_.PairBeforeCode0(code, value)) {
            if (code == 3) {
                pairs.chunks += value;
            }
            pairs.values[code] = std::move(value);
            if (++count > kDxfMaxEntityPairs) {
                return false;
            }
        }
        return (this->*build)(pairs);
    }

    template <class TWrite> void WriteSection(int32_t tag, const TWrite& write) {
        int32_t position = 0;
        BinBeginSection(out_, tag, position);
        write();
        BinEndSection(out_, position);
    }

    void Common(TItem& item, const TDxfEntityPairs& p, bool withColor) const {
        item.LayerName = Decode(p.Raw(8));
        item.BlockNumber = blockNumber_;
        if (withColor) {
            item.Color = DxfColorToRGB(p.Int(62, 256), settings_.ColorWtoB);
        }
    }

    double U() const { return settings_.Unit; }

    // The point of the pairs xCode and xCode + 10, in metres.
    TPoint2 PointAt(const TDxfEntityPairs& p, int32_t xCode) const {
        return TPoint2(p.Real(xCode) * U(), p.Real(xCode + 10) * U());
    }

    int32_t WidthOf(double thickness, bool zeroCounts) const {
        if (thickness > 0.0 || (zeroCounts && thickness == 0.0)) {
            return TruncToInt(thickness * U());
        }
        return 1;
    }

    static int32_t TruncToInt(double v) {
        if (!(v > -2147483648.0)) {
            return v != v ? 0 : INT32_MIN;
        }
        if (v >= 2147483647.0) {
            return INT32_MAX;
        }
        return static_cast<int32_t>(v);
    }

    bool Build3Dface(const TDxfEntityPairs& p) {
        T3Dface face;
        Common(face, p, true);
        for (int i = 0; i < T3Dface::kCornerCount; ++i) {
            face.SetCorner(
                i, TPoint3(p.Real(10 + i) * U(), p.Real(20 + i) * U(), p.Real(30 + i) * U()));
        }
        if (!(p.Has(13) && p.Has(23) && p.Has(33))) {
            face.SetCorner(3, face.Corner(2));
        }
        face.SetEdgeFlags(p.Int(70, 0));
        WriteSection(kTag3DfaceRecord, [&] { face.Write(out_); });
        return true;
    }

    void WriteCircle(TCircle& c) {
        WriteSection(kTagCircleRecord, [&] { c.Write(out_); });
    }

    // A circle item of the kind centred at pairs 10/20, both radii the one given.
    TCircle CircleAt(const TDxfEntityPairs& p, int32_t kind, double radius) const {
        TCircle c;
        Common(c, p, true);
        c.Kind = kind;
        c.Center = PointAt(p, 10);
        c.Radius = radius;
        c.Radius2 = radius;
        return c;
    }

    bool BuildArc(const TDxfEntityPairs& p) {
        TCircle c = CircleAt(p, 1, p.Real(40) * U());
        c.Width = WidthOf(p.Real(39), false);
        c.StartAngle = p.Real(50) * std::numbers::pi / 180.0;
        c.EndAngle = p.Real(51) * std::numbers::pi / 180.0;
        WriteCircle(c);
        return true;
    }

    bool BuildCircle(const TDxfEntityPairs& p) {
        TCircle c = CircleAt(p, 0, p.Real(40) * U());
        c.Width = 1;
        WriteCircle(c);
        return true;
    }

    bool BuildEllipse(const TDxfEntityPairs& p) {
        TCircle c = CircleAt(p, 2, std::hypot(p.Real(11), p.Real(21)) * U());
        c.Radius2 = c.Radius * p.Real(40);
        c.StartAngle = p.Real(41);
        c.EndAngle = p.Real(42);
        c.Width = 1;
        WriteCircle(c);
        return true;
    }

    bool BuildPoint(const TDxfEntityPairs& p) {
        TCircle c = CircleAt(p, 4, pdSize_ * U());
        c.PointMode = pdMode_;
        c.Width = WidthOf(p.Real(39), false);
        WriteCircle(c);
        return true;
    }

    int32_t FindBlock(const std::string& name) const {
        for (std::size_t i = 0; i < blockNames_.size(); ++i) {
            if (blockNames_[i] == name) {
                return static_cast<int32_t>(i);
            }
        }
        return -1;
    }

    // The insert on the entity's layer (no colour of its own), naming the
    // block of pair 2.
    void WriteInsert(TInsert& insert, const TDxfEntityPairs& p) {
        Common(insert, p, false);
        const std::string blockName = Decode(p.Raw(2));
        insert.BlockIndex = FindBlock(blockName);
        const int32_t start = BinTell(out_);
        WriteSection(kTagInsertRecord, [&] { insert.Write(out_); });
        if (insert.BlockIndex < 0 && blockNumber_ >= 0) {
            laterBlocks_.push_back({start, insert, blockName});
        }
    }

    // An insert inside a block that names a block defined after it: its record
    // is written again, same size, once all block names are known.
    void ResolveLaterBlocks() {
        const int32_t end = BinTell(out_);
        for (auto& later : laterBlocks_) {
            later.insert.BlockIndex = FindBlock(later.blockName);
            if (later.insert.BlockIndex < 0) {
                continue;
            }
            BinSeek(out_, later.start, BIN_BEGIN);
            WriteSection(kTagInsertRecord, [&] { later.insert.Write(out_); });
        }
        laterBlocks_.clear();
        BinSeek(out_, end, BIN_BEGIN);
    }

    bool BuildInsert(const TDxfEntityPairs& p) {
        TInsert insert;
        insert.Kind = 0;
        insert.Offset = PointAt(p, 10);
        insert.Scale = TPoint2(p.Real(41, 1.0), p.Real(42, 1.0));
        insert.Angle = p.Real(50, 0.0);
        WriteInsert(insert, p);
        return true;
    }

    bool BuildDimension(const TDxfEntityPairs& p) {
        TInsert insert;
        insert.Kind = 1;
        insert.Offset = PointAt(p, 12);
        insert.Scale = TPoint2(1.0, 1.0);
        insert.Angle = p.Real(53, 0.0);
        WriteInsert(insert, p);
        return true;
    }

    bool BuildLine(const TDxfEntityPairs& p) {
        TSen line;
        Common(line, p, true);
        line.Kind = 1;
        line.Start = PointAt(p, 10);
        line.End = PointAt(p, 11);
        line.Style = 0;
        line.Width = WidthOf(p.Real(39, -1.0), true);
        WriteSection(kTagSenRecord, [&] { line.Write(out_); });
        return true;
    }

    void WriteText(TMoji& text, const TDxfEntityPairs& p, double degrees, double height) {
        Common(text, p, true);
        text.Height = static_cast<float>(height * U());
        text.Font.lfWidth = 0;
        text.Font.lfEscapement = TruncToInt(degrees * 10.0);
        text.Font.lfOrientation = text.Font.lfEscapement;
        text.Font.lfFaceName = locale_ == "JPN" ? "ＭＳ 明朝" : "Arial";
        WriteSection(kTagMojiRecord, [&] { text.Write(out_); });
    }

    bool BuildText(const TDxfEntityPairs& p) {
        TMoji text;
        text.Kind = 0;
        text.Text = Decode(p.Raw(1));
        text.Position = PointAt(p, 10);
        WriteText(text, p, p.Real(50, 0.0), p.Real(40));
        return true;
    }

    bool BuildMtext(const TDxfEntityPairs& p) {
        TMoji text;
        text.Kind = 1;
        text.Text = Decode(p.chunks + p.Raw(1));
        text.Position = PointAt(p, 10);
        WriteText(text, p, p.Real(50, 0.0) * 180.0 / std::numbers::pi, p.Real(40, 1.0));
        return true;
    }

    struct TLaterBlock {
        int32_t start;
        TInsert insert;
        std::string blockName;
    };

    const DxfSettings& settings_;
    TDxfLines lines_;
    HBINFILE out_;
    std::string locale_;
    TCodePage codePage_;
    bool utf8_ = false;
    bool inSection_ = false;
    int32_t blockNumber_ = -1;
    std::vector<std::string> blockNames_;
    std::vector<TLaterBlock> laterBlocks_;
    TPoint3 extMax_;
    TPoint3 extMin_;
    TPoint2 limMax_;
    TPoint2 limMin_;
    int32_t pdMode_ = 0;
    double pdSize_ = 0.0;
};

bool DxfReadWholeFile(const std::string& path, std::string& bytes) {
    HBINFILE file = BinOpen(path, "r");
    if (!file) {
        return false;
    }
    TBinFileCloser closer(file);
    const int32_t size = BinSize(file);
    bytes.assign(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0) {
        bytes.resize(static_cast<std::size_t>(BinReadRaw(file, bytes.data(), size)));
    }
    return true;
}

} // namespace

TDxfReader::TDxfReader(DxfSettings settings) : settings_(std::move(settings)) {}

int TDxfReader::ConvertData(const std::string& outputPath, std::string_view dxf) {
    HBINFILE out = BinCreateForSave(outputPath);
    if (!out) {
        return 2;
    }
    TDxfPass pass(settings_, dxf, out);
    if (!pass.Run()) {
        BinDiscard(out);
        return 3;
    }
    BinWriteShort(out, 1);
    BinWriteShort(out, 0);
    return BinCommit(out) ? 0 : 2;
}

int TDxfReader::Convert(const std::string& outputPath, const std::string& dxfPath) {
    std::string bytes;
    if (!DxfReadWholeFile(dxfPath, bytes)) {
        return 1;
    }
    return ConvertData(outputPath, bytes);
}

bool TDxfReader::ConvertToTemp(const std::string& dxfPath, std::string& outputPath) {
    outputPath.clear();
    std::string bytes;
    if (!DxfReadWholeFile(dxfPath, bytes)) {
        return false;
    }
    const std::string path = MakeTempFileName();
    if (ConvertData(path, bytes) != 0) {
        DeleteFileForced(path);
        return false;
    }
    outputPath = path;
    return true;
}
