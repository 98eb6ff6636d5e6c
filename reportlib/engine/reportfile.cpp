/*
 * Writes a report, or a fragment of loose objects, as versioned XML and reads it back, in memory
 * or as a file. Writing runs top down through one TReportXmlWriter, from root to page to object to
 * font or graphic. Reading mirrors it over a parsed document: the attribute helpers throw
 * TReportReadFailure, which ReadOurs turns into a result. What is read is built up aside and moved
 * to the caller only at the end, so a refused file leaves the caller's data as it was. Elements
 * the reader does not know travel along as text in the Carried lists.
 */
#include "reportlib/engine/reportfile.h"

#include "reportlib/engine/base64.h"

#include "platform/files.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <set>
#include <system_error>
#include <utility>

namespace Report::Engine {

namespace {

// Limits a file of ours never comes near; past them the file is damaged.
constexpr int ReportFileMaxPages = 10000;
// Holds for each page, or for a fragment as a whole.
constexpr int ReportFileMaxObjects = 100000;
constexpr int ReportFileMaxLines = 64;
// Bounds object positions and sizes and, as an int, the width and height of a placeholder.
constexpr double ReportFileMaxCoordinate = 1.0e7;

const char* const ReportFileRoot = "FoliosetReport";
const char* const ReportFileFragmentRoot = "FoliosetFragment";

// ---------------------------------------------------------------- writing

// Bytes XML 1.0 does not allow in a document, even as references: the
// control characters but TAB, LF and CR, and U+FFFE and U+FFFF. Their length,
// 0 for any other byte.
std::size_t ReportFileForbidden(std::string_view text, std::size_t i) {
    // The return value serves both as a yes and as the number of bytes to skip. NUL falls under
    // the first case. U+FFFE is the bytes EF BF BE and U+FFFF is EF BF BF, so the second case
    // looks two bytes ahead and first makes sure that they are there.
    const auto u = static_cast<unsigned char>(text[i]);
    if (u < 0x20 && u != '\t' && u != '\n' && u != '\r') {
        return 1;
    }
    if (u == 0xEF && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xBF &&
        (static_cast<unsigned char>(text[i + 2]) == 0xBE || static_cast<unsigned char>(text[i + 2]) == 0xBF)) {
        return 3;
    }
    return 0;
}

bool ReportFileIsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Whether the text holds characters that XML 1.0 does not allow.
bool ReportFileHasForbidden(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (ReportFileForbidden(text, i)) {
            return true;
        }
    }
    return false;
}

// A text that holds characters XML does not allow is written twice: as XML
// without them (what any XML reader sees) and whole, as base64, in an
// attribute named after the text's own with this suffix, which our reader
// takes instead. So no text changes on a save, and a file never holds what
// an XML reader refuses.
constexpr std::string_view ReportFileBytesSuffix = "Bytes";

// XML escaping that survives a read: markup characters, and the control
// characters the parser would otherwise normalise (CR) or, in attributes, fold.
// Characters XML does not allow are left out (the text's bytes attribute
// holds them). An element text of blanks and line ends only would be taken
// for indentation: it is written as references.
void ReportFileEscape(std::string& out, std::string_view text, bool attribute) {
    // Attributes skip the first loop, as its finding matters for element text alone. Forbidden
    // characters are passed over in it, since they will not be in the XML that the parser judges.
    bool blankOnly = !attribute;
    bool anyBlank = false;
    for (std::size_t i = 0; i < text.size() && blankOnly;) {
        if (const std::size_t n = ReportFileForbidden(text, i)) {
            i += n;
            continue;
        }
        blankOnly = ReportFileIsBlank(text[i]);
        anyBlank = true;
        ++i;
    }
    // anyBlank rules out a text that is empty or holds only forbidden characters: nothing of it is
    // written, so there is nothing to refer to.
    const bool referBlanks = blankOnly && anyBlank;
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t n = ReportFileForbidden(text, i)) {
            i += n;
            continue;
        }
        const char c = text[i++];
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += attribute ? "&quot;" : "\"";
            break;
        default:
            // In element text a tab is written as reference 9 and a CR as reference 13, while an
            // LF stays as it is; in an attribute the LF becomes reference 10 too. Bytes from 0x80
            // up pass unchanged unless forbidden, which keeps UTF-8 sequences whole.
            if (referBlanks || (u < 0x20 && !(u == '\n' && !attribute))) {
                out += "&#" + std::to_string(u) + ";";
            } else {
                out += c;
            }
        }
    }
}

std::string ReportFileNumber(double v) {
    // to_chars without a precision gives the shortest text that reads back as the same double,
    // whatever the locale: 0.1 stays 0.1 and ten million becomes 1e+07. No double needs more than
    // 24 characters in this form, so 64 are enough.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string ReportFileColor(uint32_t color) {
    char buf[16];
    // ColorAttr takes exactly six digits, so bits above the 24 are masked off and small values are
    // padded: 0xFF gives 0000FF.
    std::snprintf(buf, sizeof buf, "%06X", static_cast<unsigned>(color & 0xFFFFFF));
    return buf;
}

// The stored texts of the enumerations, for writing and reading alike; a
// value missing from its table is written as the table's first text.
template <class TEnum> using TChoice = std::pair<const char*, TEnum>;

constexpr TChoice<TPageOrientation> OrientationChoices[] = {
    {"portrait", TPageOrientation::Portrait}, {"landscape", TPageOrientation::Landscape}};
constexpr TChoice<THorizontalAlign> HAlignChoices[] = {{"left", THorizontalAlign::Left},
                                                       {"right", THorizontalAlign::Right},
                                                       {"center", THorizontalAlign::Center},
                                                       {"justify", THorizontalAlign::Justify}};
constexpr TChoice<TVerticalAlign> VAlignChoices[] = {{"top", TVerticalAlign::Top},
                                                     {"bottom", TVerticalAlign::Bottom},
                                                     {"center", TVerticalAlign::Center}};
constexpr TChoice<TGraphicKind> GraphicKindChoices[] = {{"empty", TGraphicKind::Empty},
                                                        {"recorded", TGraphicKind::Recorded},
                                                        {"file", TGraphicKind::PictureFile},
                                                        {"placeholder", TGraphicKind::Placeholder}};

template <class TEnum, std::size_t N>
const char* ChoiceText(const TChoice<TEnum> (&choices)[N], TEnum value) {
    for (const auto& [text, v] : choices) {
        if (v == value) {
            return text;
        }
    }
    return choices[0].first;
}

// Builds the XML in one string. An element is Open, its Attr calls, then either EndEmpty, or
// EndOpen, the children and Close. The class keeps no stack, so callers must hold to this order
// and give Close the name and depth they gave Open.
class TReportXmlWriter {
public:
    void Open(const char* name, int depth) {
        Indent(depth);
        out_ += '<';
        out_ += name;
    }
    // A value with forbidden characters gets a second attribute: a, byte 1, b under the name tag
    // gives tag="ab" tagBytes="YQFi". Base64 has no character that needs escaping, so it goes in
    // directly.
    void Attr(const char* name, std::string_view value) {
        out_ += ' ';
        out_ += name;
        out_ += "=\"";
        ReportFileEscape(out_, value, true);
        out_ += '"';
        if (ReportFileHasForbidden(value)) {
            out_ += ' ';
            out_ += name;
            out_ += ReportFileBytesSuffix;
            out_ += "=\"";
            out_ += EncodeBase64(value);
            out_ += '"';
        }
    }
    void Attr(const char* name, double value) { Attr(name, ReportFileNumber(value)); }
    void Attr(const char* name, int value) { Attr(name, std::to_string(value)); }
    void Attr(const char* name, uint32_t value) { Attr(name, std::to_string(value)); }
    void Attr(const char* name, bool value) { Attr(name, value ? "1" : "0"); }
    // Without this overload a string literal would go to the bool one, because pointer to bool is
    // a built-in conversion and pointer to string_view is not, and the value would be written as
    // 1.
    void Attr(const char* name, const char* value) { Attr(name, std::string_view(value)); }
    void Attr(const char* name, const std::string& value) { Attr(name, std::string_view(value)); }
    void EndEmpty() { out_ += "/>\n"; }
    void EndOpen() { out_ += ">\n"; }
    void Close(const char* name, int depth) {
        Indent(depth);
        out_ += "</";
        out_ += name;
        out_ += ">\n";
    }
    // <name>text</name> on one line; <name/> when the text is empty.
    void TextElement(const char* name, std::string_view text, int depth, bool escape = true) {
        // Kept because text is pointed at the escaped copy below, which no longer shows the
        // forbidden characters.
        const std::string_view original = text;
        std::string escaped;
        if (escape) {
            ReportFileEscape(escaped, text, false);
            text = escaped;
        }
        Open(name, depth);
        if (escape && ReportFileHasForbidden(original)) {
            Attr("bytes", EncodeBase64(original));
        }
        // Tested after escaping: a text of nothing but forbidden characters is written as an empty
        // element with its bytes, and WholeText gets it back from them.
        if (text.empty()) {
            EndEmpty();
            return;
        }
        out_ += '>';
        out_ += text;
        out_ += "</";
        out_ += name;
        out_ += ">\n";
    }
    void Raw(std::string_view s) { out_ += s; }
    // Elements kept as their XML text, each on a line of its own.
    void Carried(const std::vector<std::string>& elements, int depth) {
        for (const std::string& element : elements) {
            Indent(depth);
            out_ += element;
            out_ += '\n';
        }
    }
    // Moves the text out, so it is meant as the last call on a writer.
    std::string Take() { return std::move(out_); }

private:
    void Indent(int depth) { out_.append(static_cast<std::size_t>(depth) * 2, ' '); }
    std::string out_;
};

// Gives the letters in the order b, i, u, so bold and underlined is "bu"; a plain font gives an
// empty string.
std::string FontStyleText(const TReportFont& f) {
    std::string s;
    s += f.Bold ? "b" : "";
    s += f.Italic ? "i" : "";
    s += f.Underline ? "u" : "";
    return s;
}

void WriteReportFont(TReportXmlWriter& w, const TReportFont& f, int depth) {
    w.Open("Font", depth);
    w.Attr("name", f.Name);
    w.Attr("size", f.Size);
    w.Attr("color", ReportFileColor(f.Color));
    w.Attr("style", FontStyleText(f));
    if (f.Carried.empty()) {
        w.EndEmpty();
        return;
    }
    w.EndOpen();
    w.Carried(f.Carried, depth + 1);
    w.Close("Font", depth);
}

void WriteReportGraphic(TReportXmlWriter& w, const TGraphic& g, int depth) {
    w.Open("Graphic", depth);
    w.Attr("kind", ChoiceText(GraphicKindChoices, g.Kind));
    switch (g.Kind) {
    case TGraphicKind::Recorded:
    case TGraphicKind::PictureFile:
        w.Attr("format", g.Format);
        // The number of bytes before encoding. ReadReportGraphic checks both the length of the
        // text and the decoded bytes against it.
        w.Attr("size", std::to_string(g.Data().size()));
        if (g.Data().empty() && g.Carried.empty()) {
            w.EndEmpty();
        } else {
            // The carried elements right after the data: no white space in it.
            w.Raw(">");
            // ReadReportGraphic takes the element's leading text as the data and refuses a length
            // that does not fit, so one blank added here would make the file count as damaged.
            w.Raw(EncodeBase64(g.Data()));
            for (const std::string& element : g.Carried) {
                w.Raw(element);
            }
            w.Raw("</Graphic>\n");
        }
        return;
    case TGraphicKind::Placeholder: {
        const TPlaceholder& p = g.Placeholder;
        w.Attr("width", p.Width);
        w.Attr("height", p.Height);
        w.Attr("background", ReportFileColor(p.Background));
        w.Attr("headline", p.Headline);
        w.Attr("fontSize", p.FontSize);
        // Announced so that CheckCount can tell on reading when a line was lost.
        w.Attr("lines", static_cast<int>(p.Lines.size()));
        if (p.Lines.empty() && g.Carried.empty()) {
            w.EndEmpty();
            return;
        }
        w.EndOpen();
        for (const TPlaceholder::TLine& line : p.Lines) {
            w.Open("Line", depth + 1);
            w.Attr("text", line.Text);
            w.Attr("red", line.Red);
            w.EndEmpty();
        }
        w.Carried(g.Carried, depth + 1);
        w.Close("Graphic", depth);
        return;
    }
    // An empty graphic has no attribute but its kind, yet may still carry elements.
    default:
        if (g.Carried.empty()) {
            w.EndEmpty();
            return;
        }
        w.EndOpen();
        w.Carried(g.Carried, depth + 1);
        w.Close("Graphic", depth);
    }
}

// Each attribute written here is one that ReadReportObject requires, so the two must change
// together; the order does not matter, as attributes are looked up by name. Whatever is not a
// picture is written as a memo.
void WriteReportObject(TReportXmlWriter& w, const TReportObject& o, int depth) {
    const char* element = o.IsPicture() ? "Picture" : "Memo";
    w.Open(element, depth);
    w.Attr("name", o.Name);
    w.Attr("left", o.Left);
    w.Attr("top", o.Top);
    w.Attr("width", o.Width);
    w.Attr("height", o.Height);
    w.Attr("tag", o.TagStr);
    w.Attr("restrictions", o.Restrictions);
    w.Attr("frame", o.Frame);
    if (o.IsPicture()) {
        w.Attr("autoSize", o.AutoSize);
        w.Attr("stretched", o.Stretched);
        w.Attr("keepAspectRatio", o.KeepAspectRatio);
        w.Attr("center", o.Center);
        w.EndOpen();
        WriteReportGraphic(w, o.Graphic, depth + 1);
    } else {
        w.Attr("halign", ChoiceText(HAlignChoices, o.HAlign));
        w.Attr("valign", ChoiceText(VAlignChoices, o.VAlign));
        w.Attr("allowHTMLTags", o.AllowHTMLTags);
        w.Attr("wordWrap", o.WordWrap);
        w.Attr("delimiters", o.ExpressionDelimiters);
        w.EndOpen();
        WriteReportFont(w, o.Font, depth + 1);
        w.TextElement("Text", o.Text, depth + 1);
    }
    // Carried elements go after the object's own, whatever their place was in the file they came
    // from.
    w.Carried(o.Carried, depth + 1);
    w.Close(element, depth);
}

void WriteReportPage(TReportXmlWriter& w, const TReportPage& p, int depth) {
    w.Open("Page", depth);
    w.Attr("name", p.Name);
    w.Attr("paper", p.PaperSize);
    w.Attr("width", p.PaperWidth);
    w.Attr("height", p.PaperHeight);
    w.Attr("orientation", ChoiceText(OrientationChoices, p.Orientation));
    w.Attr("leftMargin", p.LeftMargin);
    w.Attr("topMargin", p.TopMargin);
    w.Attr("rightMargin", p.RightMargin);
    w.Attr("bottomMargin", p.BottomMargin);
    // Counts pictures and memos together, not the carried elements.
    w.Attr("objects", static_cast<int>(p.Objects.size()));
    w.EndOpen();
    WriteReportFont(w, p.Font, depth + 1);
    for (const TReportObject& o : p.Objects) {
        WriteReportObject(w, o, depth + 1);
    }
    w.Carried(p.Carried, depth + 1);
    w.Close("Page", depth);
}

const char* const ReportFileDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// ---------------------------------------------------------------- reading

// A refusal while reading: the text says where.
struct TReportReadFailure {
    std::string What;
};

// Never returns, so code after a failed test may rely on the value being good: RequiredAttr, for
// one, hands out no null pointer.
[[noreturn]] void ReportReadFail(std::string what) {
    throw TReportReadFailure{std::move(what)};
}

std::string ElementPlace(const tinyxml2::XMLElement* e) {
    std::string s = "<";
    s += e->Name();
    s += "> line " + std::to_string(e->GetLineNum());
    return s;
}

// The pointer belongs to the parsed document and holds only as long as that lives, so a value to
// be kept must be copied. An attribute that is there but empty is returned as such, and the caller
// judges it.
const char* RequiredAttr(const tinyxml2::XMLElement* e, const char* name) {
    const char* v = e->Attribute(name);
    if (!v) {
        ReportReadFail("attribute \"" + std::string(name) + "\" missing in " + ElementPlace(e));
    }
    return v;
}

[[noreturn]] void BadAttr(const tinyxml2::XMLElement* e, const char* name) {
    ReportReadFail("attribute \"" + std::string(name) + "\" invalid in " + ElementPlace(e));
}

// The whole text of a text that was written with its bytes; the XML text
// when there are none, or when the XML text is no longer the whole one
// without its forbidden characters (edited by another program).
std::string WholeText(const tinyxml2::XMLElement* e, const char* bytesAttr, const char* text) {
    const char* bytes = e->Attribute(bytesAttr);
    if (!bytes) {
        return text;
    }
    std::optional<std::string> whole = DecodeBase64(bytes);
    // Bytes that are not Base64 refuse the file; there is no falling back to the XML text.
    if (!whole) {
        BadAttr(e, bytesAttr);
    }
    // The same removal as in ReportFileEscape, so for an untouched file kept equals the XML text.
    // With bytes for a, byte 1, b the text "ab" brings back all three; had another program made it
    // "abc", "abc" is taken and the bytes are dropped.
    std::string kept;
    for (std::size_t i = 0; i < whole->size();) {
        if (const std::size_t n = ReportFileForbidden(*whole, i)) {
            i += n;
        } else {
            kept += (*whole)[i++];
        }
    }
    return kept == text ? std::move(*whole) : std::string(text);
}

std::string TextAttr(const tinyxml2::XMLElement* e, const char* name) {
    const char* text = RequiredAttr(e, name);
    // For the name tag this looks up tagBytes. The plain attribute must be there even when the
    // bytes are.
    const std::string bytesAttr = std::string(name) + std::string(ReportFileBytesSuffix);
    return WholeText(e, bytesAttr.c_str(), text);
}

int IntAttr(const tinyxml2::XMLElement* e, const char* name, int lo, int hi) {
    const std::string_view s = RequiredAttr(e, name);
    int v = 0;
    // from_chars skips no blanks and takes no plus sign; the check of r.ptr refuses anything after
    // the digits, as in "12px". An overflow sets r.ec. Both limits are themselves allowed.
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || v < lo || v > hi) {
        BadAttr(e, name);
    }
    return v;
}

uint32_t BitsAttr(const tinyxml2::XMLElement* e, const char* name, uint32_t all) {
    // The range 0 to all works as a mask test as long as the bits of all are the lowest ones
    // without gaps: with 7, the value 8 is refused. The mask must also fit in an int.
    return static_cast<uint32_t>(IntAttr(e, name, 0, static_cast<int>(all)));
}

double NumberAttr(const tinyxml2::XMLElement* e, const char* name, double lo, double hi) {
    const std::string_view s = RequiredAttr(e, name);
    double v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars also reads "inf" and "nan". A NaN would pass both range tests, because each
    // comparison with it is false, so isfinite has to catch it.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v) || v < lo ||
        v > hi) {
        BadAttr(e, name);
    }
    return v;
}

bool BoolAttr(const tinyxml2::XMLElement* e, const char* name) {
    const std::string_view s = RequiredAttr(e, name);
    if (s != "0" && s != "1") {
        BadAttr(e, name);
    }
    return s == "1";
}

uint32_t ColorAttr(const tinyxml2::XMLElement* e, const char* name) {
    const std::string_view s = RequiredAttr(e, name);
    uint32_t v = 0;
    // from_chars alone would take fewer digits. With the length fixed, "FF" is refused here and
    // "0xFF00" below, where reading stops at the x.
    if (s.size() != 6) {
        BadAttr(e, name);
    }
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v, 16);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) {
        BadAttr(e, name);
    }
    return v;
}

template <class TEnum, std::size_t N>
TEnum ChoiceAttr(const tinyxml2::XMLElement* e, const char* name,
                 const TChoice<TEnum> (&choices)[N]) {
    // The match is exact, case included. An unknown text is refused, whereas ChoiceText falls back
    // to the first entry when writing.
    const std::string_view s = RequiredAttr(e, name);
    for (const auto& [text, value] : choices) {
        if (s == text) {
            return value;
        }
    }
    BadAttr(e, name);
}

// The number of direct children named name, checked against the count the
// element announces.
void CheckCount(const tinyxml2::XMLElement* e, const char* countAttr, int count, int max) {
    // The announced number has its own limit, so a count above max can never match and is refused
    // either way.
    const int announced = IntAttr(e, countAttr, 0, max);
    if (announced != count) {
        ReportReadFail(std::string("count \"") + countAttr + "\" is " + std::to_string(announced) +
                       " but " + std::to_string(count) + " are present in " + ElementPlace(e));
    }
}

// The node as XML text, escaped as the writer escapes its own texts, so
// that the text reads back to the same node and is written the same again
// (a CDATA section as the text it holds).
void CarriedText(std::string& out, const tinyxml2::XMLNode* node) {
    // The parser hands out attribute values and texts with their references resolved, so they must
    // be escaped anew here; comments, declarations and unknown nodes are copied word for word.
    // Nested nodes are reached by recursion.
    if (const tinyxml2::XMLElement* e = node->ToElement()) {
        out += '<';
        out += e->Name();
        for (const tinyxml2::XMLAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
            out += ' ';
            out += a->Name();
            out += "=\"";
            ReportFileEscape(out, a->Value(), true);
            out += '"';
        }
        if (!e->FirstChild()) {
            out += "/>";
            return;
        }
        out += '>';
        for (const tinyxml2::XMLNode* c = e->FirstChild(); c; c = c->NextSibling()) {
            CarriedText(out, c);
        }
        out += "</";
        out += e->Name();
        out += '>';
    } else if (const tinyxml2::XMLText* t = node->ToText()) {
        // A text of blanks only comes out as references, without which the parser would drop it on
        // the next read.
        ReportFileEscape(out, t->Value(), false);
    } else if (const tinyxml2::XMLComment* c = node->ToComment()) {
        out += "<!--";
        out += c->Value();
        out += "-->";
    } else if (const tinyxml2::XMLDeclaration* d = node->ToDeclaration()) {
        out += "<?";
        out += d->Value();
        out += "?>";
    } else if (const tinyxml2::XMLUnknown* u = node->ToUnknown()) {
        out += "<!";
        out += u->Value();
        out += '>';
    }
}

// The element's children of names other than those this edition reads, each
// as its XML text, in order.
std::vector<std::string> CarriedElements(const tinyxml2::XMLElement* e,
                                         std::initializer_list<std::string_view> read) {
    std::vector<std::string> carried;
    // Walks elements only: comments and loose text directly under e are not carried, while those
    // inside a carried element are, through CarriedText.
    for (const tinyxml2::XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
        if (std::find(read.begin(), read.end(), std::string_view(c->Name())) != read.end()) {
            continue;
        }
        carried.emplace_back();
        CarriedText(carried.back(), c);
    }
    return carried;
}

TReportFont ReadReportFont(const tinyxml2::XMLElement* parent) {
    TReportFont f;
    const tinyxml2::XMLElement* e = parent->FirstChildElement("Font");
    if (!e) {
        ReportReadFail("<Font> missing in " + ElementPlace(parent));
    }
    f.Name = TextAttr(e, "name");
    f.Size = IntAttr(e, "size", 0, 10000);
    f.Color = ColorAttr(e, "color");
    const std::string style = TextAttr(e, "style");
    // Letters may come in any order; an empty style is a plain font, and a letter other than these
    // three refuses the file.
    for (const char c : style) {
        if (c == 'b') {
            f.Bold = true;
        } else if (c == 'i') {
            f.Italic = true;
        } else if (c == 'u') {
            f.Underline = true;
        } else {
            BadAttr(e, "style");
        }
    }
    // The empty list means that this reader knows no child of a Font, so each one is carried.
    f.Carried = CarriedElements(e, {});
    return f;
}

TGraphic ReadReportGraphic(const tinyxml2::XMLElement* parent) {
    const tinyxml2::XMLElement* e = parent->FirstChildElement("Graphic");
    if (!e) {
        ReportReadFail("<Graphic> missing in " + ElementPlace(parent));
    }
    const TGraphicKind kind = ChoiceAttr(e, "kind", GraphicKindChoices);
    TGraphic g;
    switch (kind) {
    case TGraphicKind::Recorded:
    case TGraphicKind::PictureFile: {
        std::string format = TextAttr(e, "format");
        if (kind == TGraphicKind::Recorded
                ? format != "qpicture"
                : (format != "png" && format != "jpeg" && format != "bmp" && format != "gif")) {
            BadAttr(e, "format");
        }
        const std::string_view sizeText = RequiredAttr(e, "size");
        std::size_t size = 0;
        const auto r = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
        // The limit is tested before size goes into the sum below and before anything is decoded.
        if (r.ec != std::errc() || r.ptr != sizeText.data() + sizeText.size() ||
            size > ReportPictureByteLimit) {
            BadAttr(e, "size");
        }
        // Null when the element has no text, which fits a size of 0 and no other.
        const char* text = e->GetText();
        const std::string_view encoded = text ? text : "";
        // For 5 bytes (5 + 2) / 3 * 4 gives 8 characters. As 4 and 6 bytes also give 8, the
        // decoded size is compared once more below.
        if (encoded.size() != (size + 2) / 3 * 4) {
            ReportReadFail("picture data of " + std::to_string(encoded.size()) +
                           " characters for " + std::to_string(size) + " bytes in " +
                           ElementPlace(e));
        }
        std::optional<std::string> bytes = DecodeBase64(encoded);
        if (!bytes || bytes->size() != size) {
            ReportReadFail("picture data not base64 in " + ElementPlace(e));
        }
        g = kind == TGraphicKind::Recorded
                ? TGraphic::Recorded(std::move(*bytes))
                : TGraphic::PictureFile(std::move(format), std::move(*bytes));
        break;
    }
    case TGraphicKind::Placeholder: {
        TPlaceholder p;
        p.Width = IntAttr(e, "width", 0, static_cast<int>(ReportFileMaxCoordinate));
        p.Height = IntAttr(e, "height", 0, static_cast<int>(ReportFileMaxCoordinate));
        p.Background = ColorAttr(e, "background");
        p.Headline = TextAttr(e, "headline");
        p.FontSize = IntAttr(e, "fontSize", 0, 100000);
        int count = 0;
        for (const tinyxml2::XMLElement* l = e->FirstChildElement("Line"); l;
             l = l->NextSiblingElement("Line")) {
            // Stops a flood of lines early. The count is then 65, which CheckCount refuses, so a
            // cut list is never taken for a whole one.
            if (++count > ReportFileMaxLines) {
                break;
            }
            p.Lines.push_back({TextAttr(l, "text"), BoolAttr(l, "red")});
        }
        CheckCount(e, "lines", count, ReportFileMaxLines);
        g = TGraphic::MakePlaceholder(std::move(p));
        break;
    }
    default:
        break;
    }
    // A Line is a known child only of a placeholder; under another kind it is carried like other
    // foreign elements.
    if (kind == TGraphicKind::Placeholder) {
        g.Carried = CarriedElements(e, {"Line"});
    } else {
        g.Carried = CarriedElements(e, {});
    }
    return g;
}

TReportObject ReadReportObject(const tinyxml2::XMLElement* e, bool picture) {
    TReportObject o;
    o.Type = picture ? TObjectType::Picture : TObjectType::Memo;
    o.Name = TextAttr(e, "name");
    // Only an empty name is refused here; a name used twice shows in ReadReport, which sees all
    // pages.
    if (o.Name.empty()) {
        BadAttr(e, "name");
    }
    const double m = ReportFileMaxCoordinate;
    // Positions may be negative, sizes may not.
    o.Left = NumberAttr(e, "left", -m, m);
    o.Top = NumberAttr(e, "top", -m, m);
    o.Width = NumberAttr(e, "width", 0, m);
    o.Height = NumberAttr(e, "height", 0, m);
    o.TagStr = TextAttr(e, "tag");
    o.Restrictions = BitsAttr(e, "restrictions", AllRestrictions);
    o.Frame = BitsAttr(e, "frame", AllFrameSides);
    if (picture) {
        o.AutoSize = BoolAttr(e, "autoSize");
        o.Stretched = BoolAttr(e, "stretched");
        o.KeepAspectRatio = BoolAttr(e, "keepAspectRatio");
        o.Center = BoolAttr(e, "center");
        o.Graphic = ReadReportGraphic(e);
        // The list must name the children read above: one left out would be both read and carried,
        // and so written twice on the next save.
        o.Carried = CarriedElements(e, {"Graphic"});
    } else {
        o.HAlign = ChoiceAttr(e, "halign", HAlignChoices);
        o.VAlign = ChoiceAttr(e, "valign", VAlignChoices);
        o.AllowHTMLTags = BoolAttr(e, "allowHTMLTags");
        o.WordWrap = BoolAttr(e, "wordWrap");
        o.ExpressionDelimiters = TextAttr(e, "delimiters");
        o.Font = ReadReportFont(e);
        const tinyxml2::XMLElement* t = e->FirstChildElement("Text");
        if (!t) {
            ReportReadFail("<Text> missing in " + ElementPlace(e));
        }
        // GetText gives the text up to the first child element only, so markup inside would cut
        // the memo short without notice.
        if (t->FirstChildElement()) {
            ReportReadFail("markup inside " + ElementPlace(t));
        }
        const char* text = t->GetText();
        o.Text = WholeText(t, "bytes", text ? text : "");
        o.Carried = CarriedElements(e, {"Font", "Text"});
    }
    return o;
}

// The pictures and memos among the element's children, in order; others are skipped.
std::vector<TReportObject> ReadReportObjects(const tinyxml2::XMLElement* e) {
    std::vector<TReportObject> objects;
    // One walk over both kinds keeps the order they have among each other, which a search by each
    // name would lose.
    for (const tinyxml2::XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
        const std::string_view name = c->Name();
        if (name == "Picture" || name == "Memo") {
            // Tested before the object is read, so that none beyond the limit is built.
            if (objects.size() >= static_cast<std::size_t>(ReportFileMaxObjects)) {
                ReportReadFail("too many objects in " + ElementPlace(e));
            }
            objects.push_back(ReadReportObject(c, name == "Picture"));
        }
    }
    CheckCount(e, "objects", static_cast<int>(objects.size()), ReportFileMaxObjects);
    return objects;
}

TReportPage ReadReportPage(const tinyxml2::XMLElement* e) {
    TReportPage p;
    p.Name = TextAttr(e, "name");
    p.PaperSize = IntAttr(e, "paper", 0, 1000000);
    p.PaperWidth = NumberAttr(e, "width", 1, 100000);
    p.PaperHeight = NumberAttr(e, "height", 1, 100000);
    p.Orientation = ChoiceAttr(e, "orientation", OrientationChoices);
    p.LeftMargin = NumberAttr(e, "leftMargin", 0, 100000);
    p.TopMargin = NumberAttr(e, "topMargin", 0, 100000);
    p.RightMargin = NumberAttr(e, "rightMargin", 0, 100000);
    p.BottomMargin = NumberAttr(e, "bottomMargin", 0, 100000);
    p.Font = ReadReportFont(e);
    p.Objects = ReadReportObjects(e);
    p.Carried = CarriedElements(e, {"Font", "Picture", "Memo"});
    return p;
}

std::string NotOursMessage() {
    return "統合レポートのファイルではありません。";
}

// A damaged file's message: what is wrong in the user's words, then the
// reader's own detail, if any, on a line of its own.
std::string DamagedMessage(const std::string& words, const std::string& detail) {
    return "レポートファイルが壊れています。" + words +
           (detail.empty() ? std::string() : "\n(" + detail + ")");
}

TReportFileResult ReportFileFailure(TReportFileStatus status, std::string message) {
    return {status, std::move(message)};
}

// Parses bytes whose root must be rootName with format name format; returns
// the root, or a failure.
const tinyxml2::XMLElement* ParseOurs(tinyxml2::XMLDocument& doc, std::string_view bytes,
                                      const char* rootName, std::string_view format,
                                      TReportFileResult& result) {
    // OpenOurs puts format right after the root's name, so this text near the start marks a file
    // as one of ours even when it no longer parses. It only decides between the Damaged and the
    // NotAReport answer.
    const std::string marker =
        std::string("<") + rootName + " format=\"" + std::string(format) + "\"";
    const bool looksOurs = bytes.substr(0, 512).find(marker) != std::string_view::npos;
    // Comes before the parser, which works on zero-ended text and would take a NUL for the end of
    // the document.
    if (bytes.find('\0') != std::string_view::npos) {
        result = looksOurs ? ReportFileFailure(TReportFileStatus::Damaged,
                                               DamagedMessage("文字でないバイト (NUL) を含みます。", ""))
                           : ReportFileFailure(TReportFileStatus::NotAReport, NotOursMessage());
        return nullptr;
    }
    if (doc.Parse(bytes.data(), bytes.size()) != tinyxml2::XML_SUCCESS) {
        // Where the text stops being XML, in words; the parser's own text after.
        result = looksOurs
                     ? ReportFileFailure(
                           TReportFileStatus::Damaged,
                           DamagedMessage(std::to_string(doc.ErrorLineNum()) +
                                              " 行目から先が XML として読めません。",
                                          doc.ErrorStr() ? doc.ErrorStr() : ""))
                     : ReportFileFailure(TReportFileStatus::NotAReport, NotOursMessage());
        return nullptr;
    }
    const tinyxml2::XMLElement* root = doc.RootElement();
    // The deciding test is made on the parsed root, so spacing or an attribute order other than
    // the writer's is accepted.
    if (!root || std::string_view(root->Name()) != rootName || !root->Attribute("format") ||
        std::string_view(root->Attribute("format")) != format) {
        result = ReportFileFailure(TReportFileStatus::NotAReport, NotOursMessage());
        return nullptr;
    }
    int version = 0;
    if (root->QueryIntAttribute("version", &version) != tinyxml2::XML_SUCCESS || version < 1) {
        result = ReportFileFailure(TReportFileStatus::Damaged,
                                   DamagedMessage("版の番号がありません。",
                                                  "attribute \"version\" invalid"));
        return nullptr;
    }
    // Versions from 1 up to the current one are read by the same code; a higher number is refused
    // before the content is looked at.
    if (version > ReportFormatVersion) {
        result = ReportFileFailure(TReportFileStatus::TooNew,
                                   "このレポートファイルは新しい版のプログラムで書かれています。");
        return nullptr;
    }
    return root;
}

// A document of ours parsed and its root handed to read, which throws
// TReportReadFailure on damage; a result of its own where the bytes are not
// ours, cannot be parsed or do not read.
template <class Read>
TReportFileResult ReadOurs(std::string_view bytes, const char* rootName, std::string_view format,
                           Read&& read) {
    // References are resolved (true) so that those of the writer read back as characters, and
    // white space is kept so that memo texts hold their blanks and line ends. The document lives
    // until read has returned, so read must copy what it keeps.
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    TReportFileResult result;
    const tinyxml2::XMLElement* root = ParseOurs(doc, bytes, rootName, format, result);
    if (!root) {
        return result;
    }
    // The helpers' failure and a lack of memory end here as results; other exceptions pass through
    // to the caller.
    try {
        read(root);
        return {};
    } catch (const TReportReadFailure& f) {
        return ReportFileFailure(TReportFileStatus::Damaged,
                                 DamagedMessage("中身の値が正しくありません。", f.What));
    } catch (const std::bad_alloc&) {
        return ReportFileFailure(TReportFileStatus::Damaged,
                                 DamagedMessage("大きすぎて読み込めません。", "out of memory"));
    }
}

// The declaration and the root's opening tag up to its format and version.
void OpenOurs(TReportXmlWriter& w, const char* rootName, std::string_view format) {
    w.Raw(ReportFileDeclaration);
    w.Open(rootName, 0);
    // Must stay the first attribute, since ParseOurs searches for the root's name and format as
    // one piece of text. The tag is left open for the caller's own attributes.
    w.Attr("format", format);
    w.Attr("version", ReportFormatVersion);
}

} // namespace

// Stores the name, the pages and the carried elements; FileName and Modified are not written.
std::string WriteReport(const TReport& report) {
    TReportXmlWriter w;
    OpenOurs(w, ReportFileRoot, ReportFormatName);
    w.Attr("name", report.Name);
    w.Attr("pages", static_cast<int>(report.Pages.size()));
    w.EndOpen();
    for (const TReportPage& p : report.Pages) {
        WriteReportPage(w, p, 1);
    }
    w.Carried(report.Carried, 1);
    w.Close(ReportFileRoot, 0);
    return w.Take();
}

TReportFileResult ReadReport(std::string_view bytes, TReport& report) {
    return ReadOurs(bytes, ReportFileRoot, ReportFormatName, [&](const tinyxml2::XMLElement* root) {
        TReport read;
        read.Name = TextAttr(root, "name");
        // One set for all pages: an object name must be unique in the whole report, not only on
        // its page.
        std::set<std::string> names;
        for (const tinyxml2::XMLElement* e = root->FirstChildElement("Page"); e;
             e = e->NextSiblingElement("Page")) {
            if (read.Pages.size() >= static_cast<std::size_t>(ReportFileMaxPages)) {
                ReportReadFail("too many pages");
            }
            read.Pages.push_back(ReadReportPage(e));
            for (const TReportObject& o : read.Pages.back().Objects) {
                if (!names.insert(o.Name).second) {
                    ReportReadFail("object name \"" + o.Name + "\" used twice");
                }
            }
        }
        CheckCount(root, "pages", static_cast<int>(read.Pages.size()), ReportFileMaxPages);
        read.Carried = CarriedElements(root, {"Page"});
        // The last check is behind, so the fields are replaced together or not at all. The
        // report's other fields, such as FileName and Modified, are left for LoadReportFile to
        // set.
        report.Name = std::move(read.Name);
        report.Pages = std::move(read.Pages);
        report.Carried = std::move(read.Carried);
    });
}

// A fragment has objects alone: no pages, no name and no carried elements of the root.
std::string WriteFragment(const std::vector<TReportObject>& objects) {
    TReportXmlWriter w;
    OpenOurs(w, ReportFileFragmentRoot, FragmentFormatName);
    w.Attr("objects", static_cast<int>(objects.size()));
    w.EndOpen();
    for (const TReportObject& o : objects) {
        WriteReportObject(w, o, 1);
    }
    w.Close(ReportFileFragmentRoot, 0);
    return w.Take();
}

TReportFileResult ReadFragment(std::string_view bytes, std::vector<TReportObject>& objects) {
    return ReadOurs(bytes, ReportFileFragmentRoot, FragmentFormatName,
                    [&](const tinyxml2::XMLElement* root) {
                        // Equal object names are let through here, unlike in ReadReport. The
                        // caller's list is replaced only after the whole fragment was read.
                        std::vector<TReportObject> read = ReadReportObjects(root);
                        objects = std::move(read);
                    });
}

std::string WriteFailureText(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return "アクセスが拒否されました(読み取り専用または保護されています)";
    case ENOSPC:
    case EDQUOT:
        return "ディスクの空き領域が足りません";
    case EFBIG:
        return "ファイルが大きすぎます(ファイルサイズの上限を超えました)";
    case EROFS:
        return "読み取り専用のファイルシステムです";
    case EISDIR:
        return "同じ名前のフォルダーがあります";
    case ENOENT:
        return "フォルダーがありません";
    // The write failed without leaving an error number.
    case 0:
        return "書き込みが完了しませんでした";
    default:
        return std::strerror(error);
    }
}

namespace {

// The temporaries of the file's saves that a run left when it ended before
// it put them in place (killed, or its machine stopped), beside the file
// a save writes; the user's files there stay whatever their names.
void RemoveStaleTemporariesOf(const std::string& path) {
    // Name and folder are taken from the resolved target, not from path itself, since the
    // temporaries lie beside the file that is really written.
    const Platform::Files::TWriteTarget target = Platform::Files::ResolveWriteTarget(path);
    if (target.Path.empty()) {
        return;
    }
    const std::filesystem::path file(target.Path);
    const std::string name = file.filename().string();
    Platform::Files::RemoveStaleTemporaries(file.parent_path().string(),
                                            [&name](std::string_view fileName) {
                                                return Platform::Files::IsTemporaryNameOf(fileName,
                                                                                          name);
                                            });
}

} // namespace

TReportFileResult SaveReportFile(const TReport& report, const std::string& path) {
    RemoveStaleTemporariesOf(path);
    // The whole text is made in memory first, so a failure while building it comes before the new
    // content is written.
    const std::string bytes = WriteReport(report);
    if (!Platform::Files::WriteFileAtomically(path, bytes)) {
        // Copied at once, because building the message strings below may change errno.
        const int error = errno;
        TReportFileResult failed = ReportFileFailure(
            TReportFileStatus::CannotWrite,
            "ファイルに書き込めません: " + path + "\n" + WriteFailureText(error));
        failed.Error = error;
        return failed;
    }
    return {};
}

TReportFileResult LoadReportFile(const std::string& path, TReport& report) {
    RemoveStaleTemporariesOf(path);
    // As every reader of a user's file: what is no regular file (a named
    // pipe) is refused, not waited on.
    std::string bytes;
    if (const Platform::Files::TFileRead read = Platform::Files::ReadFile(path, bytes);
        !read.IsRead()) {
        // Chooses the wording only. Denied access, a folder and EINVAL count as not opened; other
        // errors of an unreadable file count as a failed read.
        const bool opened = read.IsUnreadable() && read.Error != EACCES && read.Error != EPERM &&
                            read.Error != EISDIR && read.Error != EINVAL;
        return ReportFileFailure(TReportFileStatus::CannotRead,
                                 (opened ? "ファイルを読み込めません: " : "ファイルを開けません: ") +
                                     path);
    }
    TReportFileResult r = ReadReport(bytes, report);
    if (r.Ok()) {
        // Set only after a good read; on a failure the report keeps its old file name and Modified
        // along with its pages.
        report.FileName = path;
        report.Modified = false;
    } else {
        r.Message = "ファイル " + path + " を読み込めません。" + r.Message;
    }
    return r;
}

} // namespace Report::Engine
