/*
 * Converts the text of a DXF drawing into a binary file of tagged records. Convert and ConvertData
 * first refuse binary and wide-character input, then hand a scanner to Run, which lets one
 * TDxfPass walk the sections and write records as it meets them. Order matters in the pass: HEADER
 * sets the text decoding and the point style, and BLOCKS builds the name list in which inserts
 * look up their block. The output is committed after a pass that read without failure, began as a
 * drawing and ended outside every section; otherwise it is discarded. Counts of what was met and
 * skipped are copied to the reader after the commit.
 */
#include "cadimport/dxfreader.h"

#include "cadimport/cad3dface.h"
#include "cadimport/cadblock.h"
#include "cadimport/cadcircle.h"
#include "cadimport/cadinsert.h"
#include "cadimport/cadlayer.h"
#include "cadimport/cadline.h"
#include "cadimport/moji.h"
#include "cadimport/dxfscanner.h"
#include "core/binfile.h"
#include "core/csv.h"
#include "core/damagedfile.h"
#include "core/errorcode.h"
#include "core/folders.h"
#include "core/numutil.h"
#include "core/point.h"
#include "core/programstate.h"
#include "core/sections.h"
#include "platform/codec.h"
#include "platform/files.h"
#include "platform/locale.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>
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
// StoreHeaderValue compares these with the kind column of the table, so a row whose kind does not
// fit its slot stores nothing.
constexpr int32_t kDxfKindInt = 0;
constexpr int32_t kDxfKindReal = 1;
constexpr int32_t kDxfKindPoint2 = 4;
constexpr int32_t kDxfKindPoint3 = 5;

constexpr int32_t kDxfHeaderRecordTag = 2560;
// Tags of the 16-bit items inside the header record. Two of them equal slot numbers above (192 and
// 204), but the slots choose what is taken from the table and these label what is written.
enum : int16_t {
    kDxfHeaderVersion = 0,
    kDxfHeaderExtents = 192,
    kDxfHeaderLimits = 204,
    kDxfHeaderUnit = 161,
    kDxfHeaderEnd = 1,
};

// The pairs of one entity: the last value of each code, and the group 3
// chunks in order (MTEXT). One set serves every entity of a conversion, so
// its strings keep their room from one entity to the next.
class TDxfEntityPairs {
public:
    // Slots past count_ keep stale pairs after this, so every lookup has to stop at count_ and not
    // at the size of the vector.
    void Clear() {
        count_ = 0;
        chunks.clear();
    }
    int Count() const { return static_cast<int>(count_); }
    // Reuses an old slot when there is one; assign then copies into a string that already has
    // room.
    void Add(int32_t code, const std::string& value) {
        if (count_ == slots_.size()) {
            slots_.emplace_back();
        }
        slots_[count_].first = code;
        slots_[count_].second.assign(value);
        ++count_;
    }

    bool Has(int32_t code) const { return Find(code) != nullptr; }
    // The fallback stands for an absent code only; a pair that is present goes through DxfReal
    // whatever its text.
    double Real(int32_t code, double fallback = 0.0) const {
        const std::string* v = Find(code);
        return v ? DxfReal(*v) : fallback;
    }
    int32_t Int(int32_t code, int32_t fallback = 0) const {
        const std::string* v = Find(code);
        return v ? DxfCode(*v) : fallback;
    }
    // The reference points into a slot or to a shared empty string. A later Clear and Add can
    // overwrite or move the slot, so use it before the next entity is read.
    const std::string& Raw(int32_t code) const {
        static const std::string kEmpty;
        const std::string* v = Find(code);
        return v ? *v : kEmpty;
    }

    // Filled by ReadPairs, not by Add, since a lookup by code gives just the last group 3.
    std::string chunks;

private:
    // The search runs backwards so that the last pair of a code wins: after 8=A and 8=B it returns
    // B.
    const std::string* Find(int32_t code) const {
        for (std::size_t i = count_; i-- > 0;) {
            if (slots_[i].first == code) {
                return &slots_[i].second;
            }
        }
        return nullptr;
    }

    std::vector<std::pair<int32_t, std::string>> slots_;
    std::size_t count_ = 0;
};

// Covers code points up to FFFF, which is all that four hex digits can give. Example: 3042 becomes
// the bytes E3 81 82.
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
        // An escape is seven characters long, so index i + 6 must exist before the digits are
        // looked at; the size test comes first for that reason.
        if (text[i] == '\\' && i + 6 < text.size() && (text[i + 1] == 'U' || text[i + 1] == 'u') &&
            text[i + 2] == '+' && DxfIsHex(text[i + 3]) && DxfIsHex(text[i + 4]) &&
            DxfIsHex(text[i + 5]) && DxfIsHex(text[i + 6])) {
            const auto cp =
                static_cast<uint32_t>(std::strtoul(text.substr(i + 3, 4).c_str(), nullptr, 16));
            // A zero would put a NUL into the text, and a surrogate code on its own has no valid
            // UTF-8 form.
            if (cp != 0 && (cp < 0xD800 || cp > 0xDFFF)) {
                DxfAppendUtf8(out, cp);
                // Six here and one from the loop pass the seven characters of the escape.
                i += 6;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// DXF text is UTF-8 from release AC1021 on: "AC1021" gives 1021 and true, "AC1015" gives false.
// The size test guarantees at least four characters after the prefix.
bool DxfIsUtf8Release(const std::string& version) {
    if (version.size() < 6 || version.compare(0, 2, "AC") != 0) {
        return false;
    }
    return StrToLong(version.substr(2)) >= 1021;
}

// Leaves page untouched when the name is not in the list, so the caller keeps the code page it
// had.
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
                // Upper and lower case match alike because the keys are in capitals. The cast is
                // needed as toupper is undefined for negative char values.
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
    // Settings and scanner are held by reference and must outlive the pass. The code page of the
    // locale is a starting value that $DWGCODEPAGE in the header may replace.
    TDxfPass(const DxfSettings& settings, TDxfScanner& dxf, HBINFILE out)
        : settings_(settings), lines_(dxf), out_(out) {
        locale_ = settings.Locale.empty() ? Platform::ActiveLocale() : settings.Locale;
        codePage_ = Platform::Codec::CodePageForLocale(locale_);
    }

    // True when the text ended outside every section. A text whose first
    // pair after its comments is no SECTION is not a drawing (an empty file,
    // a letter, an image renamed .dxf): nothing is read from it then.
    bool Run() {
        std::string value;
        // Code 999 is a DXF comment; starting with it makes the loop read at least one pair.
        int32_t first = 999;
        while (first == 999) {
            if (!lines_.Pair(first, value)) {
                // True here does not mean success: drawing_ is still false, and TDxfReader::Run
                // refuses the text through IsDrawing.
                return true;
            }
        }
        drawing_ = first == 0 && value == "SECTION";
        if (!drawing_) {
            return true;
        }
        // The SECTION pair is given back so that the loop below meets it like any later one.
        lines_.UnreadPair();
        while (lines_.NextCode0(value)) {
            if (value == "ENDSEC") {
                inSection_ = false;
            } else if (value == "EOF") {
                // Leaves inSection_ as it is, so an EOF met by this loop before an ENDSEC makes
                // the result false.
                break;
            } else if (value == "SECTION") {
                inSection_ = true;
                int32_t code = 0;
                // A text that stops right after SECTION leaves inSection_ set and is reported as
                // not ended.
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
    // UTF-8 from the release that writes it, and in a text whose UTF-8 mark
    // says so whatever its header declares; else the drawing's code page.
    std::string Decode(const std::string& bytes) const {
        const TCodePage page = utf8_ || lines_.Utf8Marked() ? TCodePage::Utf8 : codePage_;
        // Bytes are decoded before escapes are expanded. In code page 932 the second byte of a
        // character can be 5C, the backslash, so a search in the raw bytes could take half a
        // character for the start of an escape.
        return DxfExpandUnicodeEscapes(Platform::Codec::ToUtf8(bytes, page));
    }

    // --- HEADER: one variable per code 9 pair; its values are the pairs up to
    // the next code 9. Variables the table does not list are passed over.
    void ReadHeader() {
        // The table maps a variable name to its slot (column 1) and value kind (column 2); the
        // pairs that follow a name are stored by those two numbers.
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
            // The section readers consume their own ENDSEC, so each has to clear inSection_
            // itself; the loop in Run will not see that pair.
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
                // These two variables steer the decoding of all later names and texts and are
                // handled without the table.
                special = name == "$ACADVER" || name == "$DWGCODEPAGE";
                continue;
            }
            if (special) {
                if (name == "$ACADVER") {
                    utf8_ = DxfIsUtf8Release(value);
                    // The cached layer name was decoded under the former setting and must be
                    // decoded again.
                    layerCached_ = false;
                } else {
                    TCodePage page = codePage_;
                    if (DxfCodePageOfName(value, page)) {
                        codePage_ = page;
                        layerCached_ = false;
                    }
                }
                // Just the first pair after the name counts as the value; further pairs up to the
                // next code 9 go to StoreHeaderValue.
                special = false;
                continue;
            }
            StoreHeaderValue(slot, kind, code, value);
        }
        // Reached from each way out of the loop, also at the end of the text, so a HEADER section
        // yields one record even if it set nothing.
        WriteHeaderRecord();
    }

    // Slot and kind must both fit before a value is kept. With slot 192 and kind 5, the codes 10,
    // 20 and 30 fill x, y and z of extMax_; the same slot with another kind is ignored. Values
    // stay in drawing units here.
    void StoreHeaderValue(int32_t slot, int32_t kind, int32_t code, const std::string& value) {
        TPoint3* p3 =
            slot == kDxfSlotExtMax ? &extMax_ : (slot == kDxfSlotExtMin ? &extMin_ : nullptr);
        TPoint2* p2 =
            slot == kDxfSlotLimMax ? &limMax_ : (slot == kDxfSlotLimMin ? &limMin_ : nullptr);
        if (p3 && kind == kDxfKindPoint3) {
            if (code == 10) {
                p3->x = DxfReal(value);
            } else if (code == 20) {
                p3->y = DxfReal(value);
            } else if (code == 30) {
                p3->z = DxfReal(value);
            }
        } else if (p2 && kind == kDxfKindPoint2) {
            if (code == 10) {
                p2->x = DxfReal(value);
            } else if (code == 20) {
                p2->y = DxfReal(value);
            }
        } else if (slot == kDxfSlotPdMode && kind == kDxfKindInt) {
            pdMode_ = DxfCode(value);
        } else if (slot == kDxfSlotPdSize && kind == kDxfKindReal) {
            pdSize_ = DxfReal(value);
        }
    }

    // Multiplies by the unit at this point, because the stored points are in drawing units. The
    // outer section stays open until the end, while one item variable serves all the 16-bit items
    // since each is closed before the next begins.
    void WriteHeaderRecord() {
        const double u = settings_.Unit;
        int32_t section = 0;
        BinBeginSection(out_, kDxfHeaderRecordTag, section);
        int32_t item = 0;
        BinBeginSection16(out_, kDxfHeaderVersion, item);
        BinWriteShort(out_, 16);
        BinEndSection16(out_, item);
        BinBeginSection16(out_, kDxfHeaderExtents, item);
        // The lower corner goes before the upper one, here and in the limits below.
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
            // The head of the layer table is a code 0 TABLE that carries LAYER in its group 2, so
            // it does not match; the single layer entries do.
            if (value == "LAYER") {
                ReadLayerEntry();
            }
        }
    }

    void ReadLayerEntry() {
        // Name and colour used when the entry lacks group 2 or 62.
        std::string name = "0";
        int32_t color = 7;
        int32_t code = 0;
        std::string value;
        while (lines_.PairBeforeCode0(code, value)) {
            if (code == 2) {
                name = value;
            } else if (code == 62) {
                color = DxfCode(value);
            }
        }
        // A layer switched off carries its colour negated.
        if (color < 0) {
            // Colour -3 becomes 3. The smallest int has no positive counterpart and would overflow
            // when negated, so it becomes the largest.
            color = color == INT32_MIN ? INT32_MAX : -color;
        }
        TLayer layer;
        layer.Name = Decode(name);
        CountNameKept(layer.Name);
        layer.Color = DxfColorToRGB(color, settings_.ColorWtoB);
        WriteSection(kTagLayerRecord, [&](HBINFILE f) { layer.Write(f); });
    }

    // --- BLOCKS
    void ReadBlocks() {
        // A block's number is its index in this list, so a new BLOCKS section starts again from 0.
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
                // ENDBLK has pairs of its own, such as a layer, which belong to no item. After it,
                // entities are outside any block again, marked by -1.
                SkipToCode0();
                blockNumber_ = -1;
            } else {
                ReadEntity(value);
            }
        }
        // Runs after ENDSEC as well as at the end of the text, when no further block name of this
        // section can come.
        ResolveLaterBlocks();
    }

    void ReadBlockHeader() {
        TBlock block;
        // The number is the index that the name gets in the push_back below, which is what
        // FindBlock returns. With two blocks read, this one gets 2.
        block.Number = static_cast<int32_t>(blockNames_.size());
        block.LayerName = "0";
        block.SecondInt = 0;
        std::string name;
        std::string layer = "0";
        TPoint2 base{0.0, 0.0};
        int32_t code = 0;
        std::string value;
        while (lines_.PairBeforeCode0(code, value)) {
            // DXF gives a block's name in group 2 and again in 3; the later of them in the text is
            // kept.
            if (code == 2 || code == 3) {
                name = value;
            } else if (code == 8) {
                layer = value;
            } else if (code == 10) {
                base.x = DxfReal(value);
            } else if (code == 20) {
                base.y = DxfReal(value);
            }
        }
        block.Name = Decode(name);
        block.LayerName = Decode(layer);
        CountNameKept(block.Name);
        block.BasePoint = TPoint2(base.x * settings_.Unit, base.y * settings_.Unit);
        WriteSection(kTagBlockRecord, [&](HBINFILE f) { block.Write(f); });
        // Set after the block's own record is written, so that the entities that follow carry this
        // number until ENDBLK.
        blockNumber_ = block.Number;
        // The decoded name is stored because FindBlock compares it with decoded names. One push
        // per block keeps the numbers in step.
        blockNames_.push_back(block.Name);
    }

    // Consumes the rest of an entity's pairs and leaves the next code 0 for NextCode0, which the
    // readers below depend on.
    void SkipToCode0() {
        int32_t code = 0;
        std::string value;
        while (lines_.PairBeforeCode0(code, value)) {
        }
    }

    // --- ENTITIES
    void ReadEntities() {
        // Entities of this section belong to no block, whatever the sections before left behind.
        blockNumber_ = -1;
        std::string value;
        while (lines_.NextCode0(value)) {
            // An EOF counts as a proper end here, so a drawing whose ENTITIES section lacks its
            // ENDSEC is still accepted.
            if (value == "ENDSEC" || value == "EOF") {
                inSection_ = false;
                return;
            }
            // Returns with inSection_ still set; the loop in Run goes on and needs an ENDSEC to
            // end the section.
            if (value == "ENDTAB" || value == "ENDBLK") {
                return;
            }
            ReadEntity(value);
        }
    }

    // Reads the entity's pairs (after its name) up to the next code 0 and
    // writes its items; false when the entity gives none, which is counted
    // by its kind.
    bool ReadEntity(const std::string& name) {
        using TBuild = bool (TDxfPass::*)(const TDxfEntityPairs&);
        static const std::pair<const char*, TBuild> kReaders[] = {
            {"3DFACE", &TDxfPass::Build3Dface},   {"ARC", &TDxfPass::BuildArc},
            {"CIRCLE", &TDxfPass::BuildCircle},   {"DIMENSION", &TDxfPass::BuildDimension},
            {"ELLIPSE", &TDxfPass::BuildEllipse}, {"INSERT", &TDxfPass::BuildInsert},
            {"LINE", &TDxfPass::BuildLine},       {"MTEXT", &TDxfPass::BuildMtext},
            {"POINT", &TDxfPass::BuildPoint},     {"TEXT", &TDxfPass::BuildText},
        };
        // The two polylines have variable length and read their own pairs, so they do not fit the
        // table of readers that work from one filled set.
        if (name == "LWPOLYLINE") {
            return Counted(name, ReadLwpolyline());
        }
        if (name == "POLYLINE") {
            return Counted(name, ReadPolyline());
        }
        TBuild build = nullptr;
        for (const auto& [key, reader] : kReaders) {
            if (name == key) {
                build = reader;
                break;
            }
        }
        if (!build) {
            // Its pairs are passed over by the section's loop. SEQEND only
            // closes the attributes of an insert.
            return name == "SEQEND" ? false : Counted(name, false);
        }
        // The reader runs only if all pairs fitted. The name refers to the caller's string and not
        // to value_, which ReadPairs overwrites, so the kind is still right when it is counted.
        return Counted(name, ReadPairs(pairs_) && (this->*build)(pairs_));
    }

    // The pairs up to the next code 0; false when there are more than the
    // limit (the rest are left to the section's loop).
    bool ReadPairs(TDxfEntityPairs& pairs) {
        pairs.Clear();
        int32_t code = 0;
        while (lines_.PairBeforeCode0(code, value_)) {
            // Long texts come as several group 3 pairs whose order must be kept.
            if (code == 3) {
                pairs.chunks += value_;
            }
            pairs.Add(code, value_);
            // Tested after adding, so 101 pairs pass and the 102nd makes the entity fail.
            if (pairs.Count() > kDxfMaxEntityPairs) {
                return false;
            }
        }
        return true;
    }

    // Counts every entity met in held_ and those that gave nothing in skipped_ as well, then hands
    // the result through so that callers can return it directly.
    bool Counted(const std::string& kind, bool read) {
        ++held_[kind];
        if (!read) {
            ++skipped_[kind];
        }
        return read;
    }

    // LWPOLYLINE: each group 10 starts a vertex, whose 20 follows. The
    // vertex pairs (10, 20, widths 40/41, bulge 42, id 91) do not count
    // towards the pair limit: an outline has as many as it has corners.
    bool ReadLwpolyline() {
        pairs_.Clear();
        vertices_.clear();
        int32_t code = 0;
        bool fits = true;
        while (lines_.PairBeforeCode0(code, value_)) {
            if (code == 10) {
                // The y is 0 until the group 20 of this vertex arrives.
                vertices_.push_back({TPoint3(DxfReal(value_) * U(), 0.0, 0.0), 0, {}});
            } else if (code == 20) {
                // A group 20 ahead of any group 10 has no vertex to go to and is dropped.
                if (!vertices_.empty()) {
                    vertices_.back().point.y = DxfReal(value_) * U();
                }
            } else if (code == 40 || code == 41 || code == 42 || code == 91) {
                // widths are not drawn; a bulge's arc is drawn as its chord
            } else if (fits) {
                pairs_.Add(code, value_);
                fits = pairs_.Count() <= kDxfMaxEntityPairs;
            }
        }
        if (!fits) {
            return false;
        }
        // Bit 1 of group 70 marks a closed outline; the test ignores other bits, so 129 is closed
        // and 128 is open.
        WriteOutline(pairs_, (pairs_.Int(70) & 1) != 0);
        return true;
    }

    // POLYLINE with its VERTEX entities up to SEQEND. A polyface mesh (flag
    // 64) gives its faces, a polygon mesh (16) nothing, any other polyline
    // (2D, or 3D with flag 8) its segments.
    bool ReadPolyline() {
        // The header has its own pair set because pairs_ is refilled for each VERTEX while the
        // layer, colour and flags of the header are needed at the end.
        const bool headerFits = ReadPairs(polyline_);
        if (!headerFits) {
            SkipToCode0();
        }
        vertices_.clear();
        bool verticesFit = true;
        std::string name;
        while (lines_.NextCode0(name)) {
            if (name == "SEQEND") {
                SkipToCode0();
                break;
            }
            // Without a SEQEND, the next entity ends the polyline. It is given back so that the
            // section's loop reads it.
            if (name != "VERTEX") {
                lines_.UnreadPair();
                break;
            }
            // Reading goes on after an oversized vertex although nothing will be written; leaving
            // early would hand the remaining VERTEX entities to the section's loop, which would
            // count them as entities of their own.
            if (!ReadPairs(pairs_)) {
                SkipToCode0();
                verticesFit = false;
                continue;
            }
            TDxfVertex v{TPoint3(pairs_.Real(10) * U(), pairs_.Real(20) * U(), pairs_.Real(30) * U()),
                         pairs_.Int(70), {}};
            // Groups 71 to 74 hold the corner numbers of a face record and are 0 where absent.
            for (int i = 0; i < 4; ++i) {
                v.face[static_cast<std::size_t>(i)] = pairs_.Int(71 + i);
            }
            vertices_.push_back(v);
        }
        const int32_t flags = polyline_.Int(70);
        // Decided only after the vertices are consumed, so that a refused polyline leaves the
        // scanner behind its SEQEND.
        if (!headerFits || !verticesFit || (flags & 16) != 0) {
            return false;
        }
        if ((flags & 64) != 0) {
            WritePolyface(polyline_);
            return true;
        }
        // Spline frame control points (vertex flag 16) are not on the curve.
        std::size_t kept = 0;
        // Compacts in place: kept is at most the index being read, so no vertex is overwritten
        // before it was looked at. The order stays.
        for (const TDxfVertex& v : vertices_) {
            if ((v.flags & 16) == 0) {
                vertices_[kept++] = v;
            }
        }
        vertices_.resize(kept);
        WriteOutline(polyline_, (flags & 1) != 0);
        return true;
    }

    // The segments between the vertices in order, with the closing one of a
    // closed outline, each a LINE item on the entity's layer and colour.
    void WriteOutline(const TDxfEntityPairs& p, bool closed) {
        const std::size_t n = vertices_.size();
        if (n < 2) {
            return;
        }
        TSen line;
        // Layer, colour and width are set once, as all segments share them; only the end points
        // change in the loop.
        Common(line, p, true);
        line.Kind = 1;
        line.Style = 0;
        line.Width = WidthOf(p.Real(39, -1.0), true);
        // Four vertices give 3 segments when open and 4 when closed, the last from vertex 3 to (3
        // + 1) % 4 = 0. With two vertices a closing segment would retrace the first, so it is left
        // out.
        const std::size_t segments = closed && n > 2 ? n : n - 1;
        for (std::size_t i = 0; i < segments; ++i) {
            const TPoint3& a = vertices_[i].point;
            const TPoint3& b = vertices_[(i + 1) % n].point;
            line.Start = TPoint2(a.x, a.y);
            line.End = TPoint2(b.x, b.y);
            WriteSection(kTagSenRecord, [&](HBINFILE f) { line.Write(f); });
        }
    }

    // The face records of a polyface mesh (vertex flag 128 without 64) name
    // up to four of its vertices (flag 64) by their 1-based numbers; a
    // negative number hides the edge that starts there. A triangle repeats
    // its third corner.
    void WritePolyface(const TDxfEntityPairs& p) {
        // The points are gathered first, in order, because the face records refer to them by
        // position among the point vertices and not among all vertices.
        meshPoints_.clear();
        for (const TDxfVertex& v : vertices_) {
            if ((v.flags & 64) != 0) {
                meshPoints_.push_back(v.point);
            }
        }
        const auto count = static_cast<int64_t>(meshPoints_.size());
        for (const TDxfVertex& v : vertices_) {
            if ((v.flags & 128) == 0 || (v.flags & 64) != 0) {
                continue;
            }
            T3Dface face;
            Common(face, p, true);
            int32_t edges = 0;
            int corners = 0;
            for (int i = 0; i < 4; ++i) {
                // Widened to 64 bits before taking the absolute value, as the smallest 32-bit
                // number has no positive counterpart in 32 bits.
                const int64_t index = std::llabs(static_cast<int64_t>(v.face[static_cast<std::size_t>(i)]));
                // The first zero or out-of-range number ends the face. Numbers 1, -2, 3, 0 give
                // three corners, edge bits 2 (bit 1 for the second edge) and a fourth corner equal
                // to the third.
                if (index < 1 || index > count) {
                    break;
                }
                if (v.face[static_cast<std::size_t>(i)] < 0) {
                    edges |= 1 << i;
                }
                face.SetCorner(i, meshPoints_[static_cast<std::size_t>(index - 1)]);
                ++corners;
            }
            // Fewer than three corners make no surface, so the record is passed over and the other
            // faces are still written.
            if (corners < 3) {
                continue;
            }
            if (corners == 3) {
                face.SetCorner(3, face.Corner(2));
            }
            face.SetEdgeFlags(edges);
            WriteFace(face);
        }
    }

    // One tagged section, built in memory and written to the output at its
    // position in one piece.
    template <class TWrite> void WriteSection(int32_t tag, const TWrite& write) {
        // One memory file serves every record, so it must be emptied first or the previous record
        // would be written again with this one.
        BinMemoryClear(record_);
        int32_t position = 0;
        BinBeginSection(record_, tag, position);
        write(record_);
        BinEndSection(record_, position);
        const std::string_view bytes = BinMemoryBytes(record_);
        // A failed write does not stop the pass; the output is marked and reading goes on.
        if (bytes.empty() || !BinWriteRaw(out_, bytes.data(), static_cast<int32_t>(bytes.size()))) {
            BinSetError(out_);
        }
    }

    void Common(TItem& item, const TDxfEntityPairs& p, bool withColor) {
        // Most entities in a row share a layer: its name is decoded once.
        const std::string& layer = p.Raw(8);
        // The comparison uses the raw bytes, so a hit saves the decoding. The flag is needed
        // beside it, since a new code page changes the name while the bytes stay equal.
        if (!layerCached_ || layer != layerRaw_) {
            layerRaw_ = layer;
            layerName_ = Decode(layer);
            layerCached_ = true;
        }
        item.LayerName = layerName_;
        item.BlockNumber = blockNumber_;
        if (withColor) {
            // Without group 62 the colour is 256, which in DXF means the colour of the layer.
            item.Color = DxfColorToRGB(p.Int(62, 256), settings_.ColorWtoB);
        }
    }

    double U() const { return settings_.Unit; }

    // The point of the pairs xCode and xCode + 10, in metres.
    TPoint2 PointAt(const TDxfEntityPairs& p, int32_t xCode) const {
        return TPoint2(p.Real(xCode) * U(), p.Real(xCode + 10) * U());
    }

    // Thickness 0.0 gives 0 when zeroCounts is set and 1 when it is not; a negative thickness
    // gives 1. Callers that let zero count therefore pass -1.0 as the fallback for an absent group
    // 39.
    int32_t WidthOf(double thickness, bool zeroCounts) const {
        if (thickness > 0.0 || (zeroCounts && thickness == 0.0)) {
            return TruncToInt(thickness * U());
        }
        return 1;
    }

    // Converting a double outside the int range is undefined, so the ends are clamped first. The
    // negated test also catches NaN, which gives 0. In range the fraction is cut towards zero: 2.9
    // gives 2 and -2.9 gives -2.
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
        // The fourth corner counts only with all three of its coordinates; else the face is a
        // triangle and repeats its third corner.
        if (!(p.Has(13) && p.Has(23) && p.Has(33))) {
            face.SetCorner(3, face.Corner(2));
        }
        face.SetEdgeFlags(p.Int(70, 0));
        WriteFace(face);
        return true;
    }

    // The file keeps the layer name in the code page; its name as the drawing
    // holds it is kept beside, in the faces' order.
    void WriteFace(const T3Dface& face) {
        WriteSection(kTag3DfaceRecord, [&](HBINFILE f) { face.Write(f); });
        // Both kinds of face, 3DFACE and polyface mesh, pass through here, so entry n of the list
        // belongs to face record n.
        faceLayers_.push_back(face.LayerName);
    }

    void WriteCircle(TCircle& c) {
        WriteSection(kTagCircleRecord, [&](HBINFILE f) { c.Write(f); });
    }

    // A circle item of the kind centred at pairs 10/20, both radii the one given.
    TCircle CircleAt(const TDxfEntityPairs& p, int32_t kind, double radius) {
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
        // Without group 39 the thickness is 0.0, which does not count here, and the width becomes
        // 1.
        c.Width = WidthOf(p.Real(39), false);
        // DXF gives arc angles in degrees and the item takes radians: 90 becomes about 1.5708.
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

    // The major axis end (11/21) relative to the centre, the minor axis its
    // ratio (40), the parameters from 41 to 42. Along an axis the ellipse is
    // an item with its half-axes in x and y, its parameters turned to start
    // from the item's x axis; turned off the axes, its outline is written as
    // chords, 64 to the whole turn.
    bool BuildEllipse(const TDxfEntityPairs& p) {
        const double mx = p.Real(11);
        const double my = p.Real(21);
        const double ratio = p.Real(40);
        const double from = p.Real(41);
        const double to = p.Real(42);
        // With both parts of the major axis nonzero the ellipse lies off the axes, which two
        // half-axes in x and y cannot express.
        if (mx != 0.0 && my != 0.0) {
            WriteTurnedEllipse(p, mx, my, ratio, from, to);
            return true;
        }
        const double major = std::hypot(mx, my) * U();
        const double pi = std::numbers::pi;
        // The direction of the major axis, added because DXF counts the parameters from that axis.
        // For an end at (0, 5), ratio 0.4 and unit 1, the half-axes are 2 in x and 5 in y and the
        // turn is a quarter circle, so parameter 0 lands on the top point.
        const double turn = my == 0.0 ? (mx < 0.0 ? pi : 0.0) : (my > 0.0 ? pi / 2 : -pi / 2);
        TCircle c = CircleAt(p, 2, my == 0.0 ? major : major * ratio);
        c.Radius2 = my == 0.0 ? major * ratio : major;
        c.StartAngle = from + turn;
        c.EndAngle = to + turn;
        c.Width = 1;
        WriteCircle(c);
        return true;
    }

    void WriteTurnedEllipse(const TDxfEntityPairs& p, double mx, double my, double ratio,
                            double from, double to) {
        constexpr int kChordsPerTurn = 64;
        const double turn = 2.0 * std::numbers::pi;
        double span = to - from;
        // An end before the start runs through zero: from 5.5 to 0.5 is -5.0, which becomes about
        // 1.283. Equal parameters give the whole turn.
        if (!(span > 0.0)) {
            span += turn;
        }
        // Stops on NaN, infinity and spans still not positive after the added turn; the number of
        // chords below can then be computed as a small int.
        if (!std::isfinite(span) || !(span > 0.0)) {
            return;
        }
        span = std::min(span, turn);
        // Half a turn gives 32 chords. The small amount taken off keeps a rounding error from
        // raising an exact 64 to 65, and the max keeps at least one chord for a tiny arc.
        const int chords = std::max(1, static_cast<int>(std::ceil(kChordsPerTurn * span / turn - 1e-9)));
        const TPoint2 centre = PointAt(p, 10);
        // The centre is already in metres, but the axis is in drawing units and is scaled here.
        // The minor axis is the major one turned by a quarter and shortened: ratio times (-my,
        // mx).
        const auto at = [&](double t) {
            const double c = std::cos(t);
            const double s = std::sin(t);
            return TPoint2(centre.x + (mx * c - ratio * my * s) * U(),
                           centre.y + (my * c + ratio * mx * s) * U());
        };
        TSen line;
        Common(line, p, true);
        line.Kind = 1;
        line.Style = 0;
        line.Width = 1;
        line.End = at(from);
        for (int i = 1; i <= chords; ++i) {
            // Each chord starts at the very point where the last one ended, so the outline has no
            // gaps.
            line.Start = line.End;
            line.End = at(from + span * i / chords);
            WriteSection(kTagSenRecord, [&](HBINFILE f) { line.Write(f); });
        }
    }

    bool BuildPoint(const TDxfEntityPairs& p) {
        // Size and mode are those of the drawing, taken from HEADER; they stay 0 if it did not set
        // them before the point is read.
        TCircle c = CircleAt(p, 4, pdSize_ * U());
        c.PointMode = pdMode_;
        c.Width = WidthOf(p.Real(39), false);
        WriteCircle(c);
        return true;
    }

    // Compares exactly, including case, and returns the first match, so of two blocks with one
    // name the earlier is used. No match gives -1.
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
        // Taken before the record is written, since ResolveLaterBlocks has to return to its first
        // byte.
        const int32_t start = BinTell(out_);
        WriteSection(kTagInsertRecord, [&](HBINFILE f) { insert.Write(f); });
        // Only an insert inside a block is kept for a second look. Elsewhere an unknown name stays
        // at -1 in the record.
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
            // A name that is still unknown keeps the record first written, with index -1.
            if (later.insert.BlockIndex < 0) {
                continue;
            }
            BinSeek(out_, later.start, BIN_BEGIN);
            WriteSection(kTagInsertRecord, [&](HBINFILE f) { later.insert.Write(f); });
        }
        laterBlocks_.clear();
        // Back to the end, so that the following records are added after the others and do not
        // overwrite them.
        BinSeek(out_, end, BIN_BEGIN);
    }

    bool BuildInsert(const TDxfEntityPairs& p) {
        TInsert insert;
        insert.Kind = 0;
        insert.Offset = PointAt(p, 10);
        // An absent scale factor means 1, not 0, which would shrink the block to nothing.
        insert.Scale = TPoint2(p.Real(41, 1.0), p.Real(42, 1.0));
        insert.Angle = p.Real(50, 0.0);
        WriteInsert(insert, p);
        return true;
    }

    // A dimension becomes an insert of the block that holds its drawn lines and texts. It is
    // placed by groups 12/22 without scaling, and kind 1 tells it from a plain insert.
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
        // The fallback of -1.0 separates an absent group 39 (width 1) from one that says 0 (width
        // 0).
        line.Width = WidthOf(p.Real(39, -1.0), true);
        WriteSection(kTagSenRecord, [&](HBINFILE f) { line.Write(f); });
        return true;
    }

    // The underlay keeps its layer and block names in the edition's code page.
    void CountNameKept(const std::string& name) {
        // An empty result means that every character can be held. The name is only counted here;
        // its record is written either way.
        if (!Platform::Codec::FirstCharacterNotHeld(name).empty()) {
            ++namesNotKept_;
        }
    }

    void WriteText(TMoji& text, const TDxfEntityPairs& p, double degrees, double height) {
        Common(text, p, true);
        text.Height = static_cast<float>(height * U());
        text.Font.lfWidth = 0;
        // A font's escapement is in tenths of a degree, so 45 degrees become 450. The orientation
        // is kept equal so that the letters turn with their baseline.
        text.Font.lfEscapement = TruncToInt(degrees * 10.0);
        text.Font.lfOrientation = text.Font.lfEscapement;
        text.Font.lfFaceName = locale_ == "JPN" ? "ＭＳ 明朝" : "Arial";
        // The underlay keeps its texts in the edition's code page.
        if (!Platform::Codec::FirstCharacterNotHeld(text.Text).empty()) {
            ++textsNotKept_;
        }
        WriteSection(kTagMojiRecord, [&](HBINFILE f) { text.Write(f); });
    }

    bool BuildText(const TDxfEntityPairs& p) {
        TMoji text;
        text.Kind = 0;
        text.Text = Decode(p.Raw(1));
        text.Position = PointAt(p, 10);
        // Group 50 of a TEXT is in degrees already, unlike that of an MTEXT below.
        WriteText(text, p, p.Real(50, 0.0), p.Real(40));
        return true;
    }

    bool BuildMtext(const TDxfEntityPairs& p) {
        TMoji text;
        text.Kind = 1;
        // The group 3 chunks come before the final part in group 1. They are joined before
        // decoding, so a character or escape cut in two by a chunk border is whole again.
        text.Text = Decode(p.chunks + p.Raw(1));
        text.Position = PointAt(p, 10);
        // Group 50 is taken as radians here, so pi / 2 becomes 90 degrees. Without group 40 the
        // height is 1 drawing unit.
        WriteText(text, p, p.Real(50, 0.0) * 180.0 / std::numbers::pi, p.Real(40, 1.0));
        return true;
    }

public:
    const std::map<std::string, int32_t>& Skipped() const { return skipped_; }
    const std::map<std::string, int32_t>& Held() const { return held_; }
    int32_t TextsNotKept() const { return textsNotKept_; }
    int32_t NamesNotKept() const { return namesNotKept_; }
    // Not const, so that the reader can move the list out once the pass is done.
    std::vector<std::string>& FaceLayerNames() { return faceLayers_; }
    // After Run: the text opened as a DXF drawing does.
    bool IsDrawing() const { return drawing_; }

private:
    struct TDxfVertex {
        // The point is in metres, as the readers scale it when they store it. The face numbers
        // matter only to polyface meshes and are zeros for LWPOLYLINE vertices.
        TPoint3 point;
        int32_t flags;
        std::array<int32_t, 4> face;
    };

    struct TLaterBlock {
        // Position of the insert's record in the output file.
        int32_t start;
        TInsert insert;
        std::string blockName;
    };

    const DxfSettings& settings_;
    TDxfScanner& lines_;
    HBINFILE out_;
    HBINFILE record_ = BinOpenMemory();
    // Must stay declared after record_, because members are initialised in this order and the
    // closer takes the handle.
    TBinFileCloser recordCloser_{record_};
    std::string locale_;
    TCodePage codePage_;
    bool utf8_ = false;
    bool inSection_ = false;
    bool drawing_ = false;
    int32_t textsNotKept_ = 0;
    int32_t namesNotKept_ = 0;
    std::vector<std::string> faceLayers_;
    int32_t blockNumber_ = -1;
    std::vector<std::string> blockNames_;
    std::vector<TLaterBlock> laterBlocks_;
    TDxfEntityPairs pairs_;
    TDxfEntityPairs polyline_;
    // Shared by both polyline readers, which clear it before use; WriteOutline and WritePolyface
    // take their vertices from here and not as a parameter.
    std::vector<TDxfVertex> vertices_;
    std::vector<TPoint3> meshPoints_;
    std::string value_;
    std::string layerRaw_;
    std::string layerName_;
    bool layerCached_ = false;
    std::map<std::string, int32_t> skipped_;
    std::map<std::string, int32_t> held_;
    // Extents and limits are held in drawing units; WriteHeaderRecord scales them as it writes.
    TPoint3 extMax_;
    TPoint3 extMin_;
    TPoint2 limMax_;
    TPoint2 limMin_;
    int32_t pdMode_ = 0;
    double pdSize_ = 0.0;
};

} // namespace

TDxfReader::TDxfReader(DxfSettings settings) : settings_(std::move(settings)) {}

int TDxfReader::Run(const std::string& outputPath, TDxfScanner& dxf, const std::string& dxfPath) {
    HBINFILE out = BinCreateForSave(outputPath);
    if (!out) {
        return Fail(FSZ_FILE_Open, outputPath);
    }
    TDxfPass pass(settings_, dxf, out);
    const bool ended = pass.Run();
    // Tested before the other conditions, since a read error also cuts the text short and would
    // otherwise be reported as an invalid drawing.
    if (dxf.Failed()) {
        BinDiscard(out);
        return Fail(DXF_FILE_Open, dxfPath);
    }
    if (!ended || !pass.IsDrawing()) {
        BinDiscard(out);
        return Fail(INVALID_Dxf, dxfPath);
    }
    BinWriteShort(out, 1);
    BinWriteShort(out, 0);
    // Each way out of this method after the file is created ends in one BinDiscard or one
    // BinCommit.
    if (!BinCommit(out)) {
        return Fail(FSZ_FILE_Open, outputPath);
    }
    const auto mostFirst = [](const TDxfKindCount& a, const TDxfKindCount& b) {
        return a.Count > b.Count;
    };
    for (const auto& [kind, count] : pass.Skipped()) {
        skipped_.push_back({kind, count});
    }
    // The map yields the kinds in alphabetical order and the stable sort keeps that order among
    // equal counts.
    std::stable_sort(skipped_.begin(), skipped_.end(), mostFirst);
    for (const auto& [kind, count] : pass.Held()) {
        held_.push_back({kind, count});
    }
    textsNotKept_ = pass.TextsNotKept();
    namesNotKept_ = pass.NamesNotKept();
    faceLayerNames_ = std::move(pass.FaceLayerNames());
    std::stable_sort(held_.begin(), held_.end(), mostFirst);
    return 0;
}

// Returns the code it is given, so that a caller can set the message and leave in one statement.
int TDxfReader::Fail(int code, const std::string& path) {
    errorText_ = GetErrorText(static_cast<unsigned>(code)) + "\n" + path;
    return code;
}

int TDxfReader::RefuseForm(TDxfForm form, const std::string& path) {
    const auto& texts = Translation::TransString().GetVesmiraIni()->ErrorCode;
    // Meant for a form other than Text; whatever is neither Binary nor Utf32 gets the UTF-16
    // message.
    const std::string& text = form == TDxfForm::Binary  ? texts.DxfBinary
                              : form == TDxfForm::Utf32 ? texts.DxfUtf32
                                                        : texts.DxfUtf16;
    errorText_ = Localisation::FormatText(text, path);
    return INVALID_Dxf;
}

int TDxfReader::ConvertData(const std::string& outputPath, std::string_view dxf) {
    Clear();
    if (const TDxfForm form = DxfFormOf(dxf); form != TDxfForm::Text) {
        // Data in memory has no file name, so the messages get an empty path.
        return RefuseForm(form, {});
    }
    TDxfScanner scanner(dxf);
    return Run(outputPath, scanner, {});
}

int TDxfReader::Convert(const std::string& outputPath, const std::string& dxfPath) {
    Clear();
    int why = 0;
    std::FILE* file = Platform::Files::OpenFileToRead(dxfPath, &why);
    if (!file) {
        // Why a file that stands there cannot be opened (no permission, a
        // folder, a named pipe).
        const bool absent = why == ENOENT || why == ENOTDIR;
        return Fail(DXF_FILE_Open, absent ? dxfPath : dxfPath + ": " + ReadFailureReason(why));
    }
    char first[kDxfFormProbe];
    const std::size_t got = std::fread(first, 1, sizeof first, file);
    if (const TDxfForm form = DxfFormOf(std::string_view(first, got)); form != TDxfForm::Text) {
        std::fclose(file);
        return RefuseForm(form, dxfPath);
    }
    // The probe has consumed the first bytes, and the scanner must start at the beginning. A
    // stream that cannot go back is refused here.
    if (std::fseek(file, 0, SEEK_SET) != 0) {
        std::fclose(file);
        return Fail(DXF_FILE_Open, dxfPath);
    }
    TDxfScanner scanner(file);
    const int result = Run(outputPath, scanner, dxfPath);
    std::fclose(file);
    return result;
}

TDxfForm DxfFormOf(std::string_view first) {
    // The length is given because the mark ends in a NUL, at which a view built from the bare
    // literal would stop: 18 letters and spaces, then CR, LF, 1A and 00 make 22.
    static constexpr std::string_view kBinarySentinel("AutoCAD Binary DXF\r\n\x1a\0", 22);
    // On input shorter than the mark substr gives what there is, which then does not match.
    if (first.substr(0, kBinarySentinel.size()) == kBinarySentinel) {
        return TDxfForm::Binary;
    }
    switch (Platform::Codec::WideFormOf(first)) {
    case Platform::Codec::TWideForm::Utf16:
        return TDxfForm::Utf16;
    case Platform::Codec::TWideForm::Utf32:
        return TDxfForm::Utf32;
    default:
        return TDxfForm::Text;
    }
}

bool TDxfReader::ConvertToTemp(const std::string& dxfPath, std::string& outputPath) {
    outputPath.clear();
    const std::string path = MakeTempFileName();
    if (Convert(path, dxfPath) != 0) {
        // A failed conversion leaves no temporary file, and outputPath stays empty. After success
        // nothing here deletes the file, so that falls to the caller.
        DeleteFileForced(path);
        return false;
    }
    outputPath = path;
    return true;
}

// Both public conversions call this first, so the counts and the message belong to the latest one.
void TDxfReader::Clear() {
    errorText_.clear();
    skipped_.clear();
    held_.clear();
    textsNotKept_ = 0;
    namesNotKept_ = 0;
    faceLayerNames_.clear();
}

int32_t TDxfReader::SkippedCount() const {
    // Summed in 64 bits and capped, so that many large counts cannot overflow the 32-bit result.
    int64_t total = 0;
    for (const auto& s : skipped_) {
        total += s.Count;
    }
    return static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
}

// Keeps the order of the list and puts the count first, as in "3 HATCH, 1 SPLINE"; an empty list
// gives an empty string.
std::string DxfKindCountsText(const std::vector<TDxfKindCount>& counts) {
    std::string kinds;
    for (const auto& c : counts) {
        if (!kinds.empty()) {
            kinds += ", ";
        }
        kinds += std::to_string(c.Count) + " " + c.Kind;
    }
    return kinds;
}

// Empty when there is nothing to report; otherwise it names the code page that could not hold the
// texts.
std::string DxfTextsNotKeptMessage(int32_t count) {
    if (count <= 0) {
        return {};
    }
    const auto& texts = Translation::TransString().GetVesmiraIni()->ErrorCode;
    return Localisation::FormatText(texts.DxfTextsNotKept, count,
                                    Platform::Codec::CodePageName(Platform::Codec::AnsiCodePage()));
}

std::string DxfNamesNotKeptMessage(int32_t count) {
    if (count <= 0) {
        return {};
    }
    const auto& texts = Translation::TransString().GetVesmiraIni()->ErrorCode;
    return Localisation::FormatText(texts.DxfNamesNotKept, count,
                                    Platform::Codec::CodePageName(Platform::Codec::AnsiCodePage()));
}

std::string DxfSkippedMessage(const std::vector<TDxfSkipped>& skipped) {
    int64_t total = 0;
    for (const auto& s : skipped) {
        total += s.Count;
    }
    const std::string kinds = DxfKindCountsText(skipped);
    if (total == 0) {
        return {};
    }
    const auto& texts = Translation::TransString().GetVesmiraIni()->ErrorCode;
    // A single entity has its own wording, without a total, since the list of kinds already says
    // "1 HATCH".
    if (total == 1) {
        return Localisation::FormatText(texts.DxfOneNotRead, kinds);
    }
    return Localisation::FormatText(texts.DxfNotRead, static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX)),
                                    kinds);
}
