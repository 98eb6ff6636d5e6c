/*
 * Writes a tree as a small XML template and reads one back, and handles the names and files of a
 * template folder. Writing builds all lines as text and encodes them to CP932. Reading decodes the
 * bytes to UTF-8, parses them with tinyxml2 and applies the root's children in document order to a
 * copy of the tree, which replaces the caller's tree only if no step failed. Errors travel up as a
 * TTreeTemplateError with the kind, the line and the element or point, and are turned into a
 * message on request. Unknown elements are passed over, so only a known element with a bad value
 * makes a well-formed template fail.
 */
#include "objectdialogs/treetemplate.h"

#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "model/tree.h"
#include "objectdialogs/treeoutline.h"
#include "platform/codec.h"
#include "platform/files.h"

#include <tinyxml2.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace ObjectDialogs {

namespace {
namespace treetemplate_detail {

namespace Codec = Platform::Codec;

// Has to agree with the encoding at the end of TreeTemplateBytes, as TemplateUtf8 picks the
// decoding from this name.
constexpr const char* kTemplateDeclaration = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>";
// The order is shared: ReadColors pairs it with its four target fields, and TreeTemplateBytes uses
// the same indexes.
constexpr const char* kTemplateColors[4] = {"leaves", "leavesShade", "trunk", "trunkShade"};
// Leaves of exactly this colour count as not having a colour of their own; see ReadColors.
constexpr TColor kTemplatePlainLeaves = 0x008000;
// A file name of the file systems we write on, in bytes.
constexpr std::size_t kTemplateNameBytes = 255;

// std::to_chars does not depend on the locale, so the decimal sign is a point on every system:
// 2.346 gives "2.35".
std::string TemplateFixed2(double value) {
    // Room for every finite double in full.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    if (result.ec != std::errc()) {
        return "0.00";
    }
    // std::to_chars writes no terminating zero, so the end has to come from the result.
    return std::string(buffer, result.ptr);
}

std::string TemplateHex6(TColor color) {
    static const char digits[] = "0123456789ABCDEF";
    // Drops the highest byte, so the text has six digits for any colour. The digits are filled
    // from the right, and those not needed stay 0: 0x80 gives "000080".
    const uint32_t value = color & 0xFFFFFFu;
    std::string text(6, '0');
    for (int i = 5, shift = 0; i >= 0; --i, shift += 4) {
        text[static_cast<std::size_t>(i)] = digits[(value >> shift) & 0xF];
    }
    return text;
}

// StrToFloat without the user's locale: blanks around a decimal number with
// an optional sign, point and exponent; nothing else.
bool TemplateFloat(const std::string& text, double& value) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) {
        ++begin;
    }
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) {
        --end;
    }
    // std::from_chars does not accept a leading plus, so it is skipped here. The check for a minus
    // behind it keeps "+-1" from being read as -1.
    if (begin < end && text[begin] == '+') {
        ++begin;
        if (begin < end && text[begin] == '-') {
            return false;
        }
    }
    if (begin == end) {
        return false;
    }
    // Only digits, a point, a sign and an exponent: no "inf", "nan" or hex.
    for (std::size_t i = begin; i < end; ++i) {
        const char c = text[i];
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' ||
              c == 'e' || c == 'E')) {
            return false;
        }
    }
    const char* first = text.data() + begin;
    const char* last = text.data() + end;
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    // Reaching the end matters: "1.5-2" passes the character test but stops after 1.5 and is
    // refused. "1e308" is a valid number here and fails only at the later length check.
    return result.ec == std::errc() && result.ptr == last && std::isfinite(value);
}

// StrToInt: an optional sign and decimal digits, or "$" / "0x" and up to
// eight hexadecimal digits (taken as the 32 bits of the value).
bool TemplateInt(const std::string& text, int32_t& value) {
    std::size_t i = 0;
    // Only blanks in front are skipped; a blank behind the digits makes the text invalid, but
    // TemplateText has already trimmed it for the callers here.
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' &&
               (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // A sign or a hexadecimal prefix alone is not a number.
    if (i >= text.size()) {
        return false;
    }
    uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        int digit;
        if (std::isdigit(c)) {
            digit = c - '0';
        } else if (base == 16 && std::isxdigit(c)) {
            digit = std::tolower(c) - 'a' + 10;
        } else {
            return false;
        }
        magnitude = magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
        // Checking after every digit keeps the 64-bit product from overflowing, however long the
        // text is.
        if (magnitude > 0xFFFFFFFFull) {
            return false;
        }
    }
    // Hexadecimal input gives a bit pattern, so "$FFFFFFFF" is accepted and becomes -1, while the
    // same amount in decimal is refused below.
    if (base == 16) {
        const auto bits = static_cast<uint32_t>(magnitude);
        value = static_cast<int32_t>(negative ? 0u - bits : bits);
        return true;
    }
    // The negative side reaches one further, to -2147483648. The conversion goes through 64 bits
    // because that amount has no positive counterpart in 32.
    if (magnitude > (negative ? 2147483648ull : 2147483647ull)) {
        return false;
    }
    value = static_cast<int32_t>(negative ? -static_cast<int64_t>(magnitude)
                                          : static_cast<int64_t>(magnitude));
    return true;
}

// Goes down into nested elements but skips comments, so "1<b>2</b>3" gives "123".
void AppendTemplateText(const tinyxml2::XMLNode* node, std::string& text) {
    for (const tinyxml2::XMLNode* child = node->FirstChild(); child; child = child->NextSibling()) {
        if (const tinyxml2::XMLText* t = child->ToText()) {
            text += t->Value();
        } else if (child->ToElement()) {
            AppendTemplateText(child, text);
        }
    }
}

// The text of an element: every text below it, in order, without the
// white space around it.
std::string TemplateText(const tinyxml2::XMLNode* node) {
    std::string text;
    AppendTemplateText(node, text);
    std::size_t begin = 0;
    std::size_t end = text.size();
    // Line breaks and tabs count too, so a value may stand on a line of its own between its tags.
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) {
        ++begin;
    }
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) {
        --end;
    }
    return text.substr(begin, end - begin);
}

bool IsBlankText(const char* text) {
    for (; *text; ++text) {
        if (!std::isspace(static_cast<unsigned char>(*text))) {
            return false;
        }
    }
    return true;
}

// The children that count as nodes of an element: elements, and texts that
// are not blank; comments and processing instructions are none.
bool IsTemplateNode(const tinyxml2::XMLNode* node) {
    if (node->ToElement()) {
        return true;
    }
    const tinyxml2::XMLText* text = node->ToText();
    return text && !IsBlankText(text->Value());
}

// A text node has no child elements and gives null here, which ReadPoints treats like a missing
// coordinate.
const tinyxml2::XMLElement* TemplateChild(const tinyxml2::XMLNode* node, const char* name) {
    return node->ToElement() ? node->FirstChildElement(name) : nullptr;
}

TTreeTemplateError ValueError(const std::string& element, const tinyxml2::XMLNode* at) {
    TTreeTemplateError error;
    error.Kind = TTreeTemplateError::BadValue;
    error.Element = element;
    error.Line = at->GetLineNum();
    return error;
}

// A length the dialog's point fields and grid take, in metres.
bool TemplateLengthInRange(double v) {
    return std::isfinite(v) && v >= -kTreePointLimit && v <= kTreePointLimit;
}

TTreeTemplateError ReadPoints(const tinyxml2::XMLElement& list, TTree& tree) {
    // Each list starts from nothing, so a second pointList replaces the first. The clearing can't
    // harm the caller's tree, because ReadTreeTemplateBytes passes in a copy.
    tree.Profile.clear();
    int j = 0;
    for (const tinyxml2::XMLNode* node = list.FirstChild(); node; node = node->NextSibling()) {
        if (!IsTemplateNode(node)) {
            continue;
        }
        // The name of the node itself is not checked; any element holding an x and a y is a point.
        const tinyxml2::XMLElement* x = TemplateChild(node, "x");
        const tinyxml2::XMLElement* y = TemplateChild(node, "y");
        double px = 0.0;
        double py = 0.0;
        // The order counts: both elements must be known to exist before their text is read. A
        // missing, unreadable or too large coordinate gives the same error, with points numbered
        // from 1.
        if (!x || !y || !TemplateFloat(TemplateText(x), px) ||
            !TemplateFloat(TemplateText(y), py) || !TemplateLengthInRange(px) ||
            !TemplateLengthInRange(py)) {
            TTreeTemplateError error;
            error.Kind = TTreeTemplateError::BadPoint;
            error.Point = j + 1;
            error.Line = node->GetLineNum();
            return error;
        }
        tree.Profile.emplace_back(px, py);
        ++j;
    }
    return {};
}

TTreeTemplateError ReadShedMonths(const tinyxml2::XMLElement& shed, TTree& tree) {
    for (const tinyxml2::XMLElement* child = shed.FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        for (int month = 0; month < 12; ++month) {
            if (std::strcmp(child->Name(), kTreeTemplateMonths[month]) != 0) {
                continue;
            }
            // The comparison is exact, so "off" is an error and not a guess. OFF stores 1 and ON
            // stores 0, the reverse of what ShedMonthLine writes them from; a month given twice
            // keeps the later value.
            const std::string value = TemplateText(child);
            if (value == "OFF") {
                tree.SetShedMonth(month, 1);
            } else if (value == "ON") {
                tree.SetShedMonth(month, 0);
            } else {
                return ValueError(kTreeTemplateMonths[month], child);
            }
        }
    }
    return {};
}

TTreeTemplateError ReadColors(const tinyxml2::XMLElement& colors, TTree& tree) {
    // An empty colour element leaves the own-colour flag alone. With any child the flag is set
    // anew at the end, even if no name is known.
    if (!colors.FirstChild()) {
        return {};
    }
    TColor* targets[4] = {&tree.ColorMain, &tree.ColorMainShade, &tree.ColorSub,
                          &tree.ColorSubShade};
    bool own = false;
    for (const tinyxml2::XMLElement* child = colors.FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        for (int k = 0; k < 4; ++k) {
            if (std::strcmp(child->Name(), kTemplateColors[k]) != 0) {
                continue;
            }
            int32_t value = 0;
            // Replacing "#" with "0x" makes "#112233" hexadecimal, while "255" stays decimal. The
            // digits are taken as they stand, with no swapping of red and blue.
            if (!TemplateInt(ColorTextToNumber(TemplateText(child)), value)) {
                return ValueError(kTemplateColors[k], child);
            }
            *targets[k] = static_cast<TColor>(value);
            // Only the sunlit leaves colour decides whether the tree has its own colours.
            if (tree.ColorMain != kTemplatePlainLeaves) {
                own = true;
            }
        }
    }
    tree.IsOwnColor = own;
    return {};
}

// Stops at the first error with the earlier elements already applied, so it must be given a tree
// that can be thrown away. A repeated element is simply applied again.
TTreeTemplateError ReadTemplateRoot(const tinyxml2::XMLElement& root, TTree& tree) {
    for (const tinyxml2::XMLElement* e = root.FirstChildElement(); e; e = e->NextSiblingElement()) {
        const std::string name = e->Name();
        TTreeTemplateError error;
        if (name == "pointList") {
            error = ReadPoints(*e, tree);
        } else if (name == "trunkRadius") {
            double r = 0.0;
            // A negative radius is passed over, as the tree passes it over.
            if (!TemplateFloat(TemplateText(e), r) || !TemplateLengthInRange(r)) {
                return ValueError(name, e);
            }
            tree.SetTrunkRadius(r);
        } else if (name == "lineNumber") {
            int32_t n = 0;
            if (!TemplateInt(TemplateText(e), n)) {
                return ValueError(name, e);
            }
            // The limits are converted to signed numbers so that a negative count compares as too
            // small instead of as a huge unsigned one. A count outside them is dropped without an
            // error.
            if (n >= static_cast<int32_t>(TTree::kMinSides) &&
                n <= static_cast<int32_t>(TTree::kMaxSides)) {
                tree.SetKakusu(static_cast<uint32_t>(n));
            }
        } else if (name == "shedLeaves") {
            error = ReadShedMonths(*e, tree);
        } else if (name == "shedRate") {
            int32_t rate = 0;
            if (!TemplateInt(TemplateText(e), rate)) {
                return ValueError(name, e);
            }
            // Any 32-bit number gets this far; what to do with a rate such as 150 is left to the
            // tree.
            tree.SetShedRate(rate);
        } else if (name == "color") {
            error = ReadColors(*e, tree);
        }
        // Catches the errors of the branches that hand over to another function; the others return
        // theirs directly.
        if (error) {
            return error;
        }
    }
    return {};
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// The file's text in UTF-8, its declaration saying so; false for an encoding
// other than UTF-8 and the Shift_JIS family.
bool TemplateUtf8(std::string_view bytes, std::string& text) {
    // A byte order mark decides for UTF-8 before the declaration is looked at, and is cut off.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        text = Codec::SanitizeUtf8(bytes.substr(3));
        return true;
    }
    bool shiftJis = false;
    std::size_t valueBegin = std::string_view::npos;
    std::size_t valueEnd = std::string_view::npos;
    if (bytes.substr(0, 5) == "<?xml") {
        const std::size_t close = bytes.find("?>");
        const std::string_view declaration = bytes.substr(0, close);
        const std::size_t at = declaration.find("encoding");
        if (at != std::string_view::npos) {
            // Steps over the eight letters of "encoding", then over the equals sign and the blanks
            // around it.
            std::size_t i = at + 8;
            while (i < declaration.size() &&
                   (declaration[i] == ' ' || declaration[i] == '=' || declaration[i] == '\t')) {
                ++i;
            }
            if (i < declaration.size() && (declaration[i] == '"' || declaration[i] == '\'')) {
                const char quote = declaration[i];
                const std::size_t end = declaration.find(quote, i + 1);
                if (end != std::string_view::npos) {
                    valueBegin = i + 1;
                    valueEnd = end;
                }
            }
            // The word "encoding" without a value in quotes is refused, as the encoding would have
            // to be guessed.
            if (valueBegin == std::string_view::npos) {
                return false;
            }
            const std::string_view name = declaration.substr(valueBegin, valueEnd - valueBegin);
            if (EqualsNoCase(name, "Shift_JIS") || EqualsNoCase(name, "SJIS") ||
                EqualsNoCase(name, "Shift-JIS") || EqualsNoCase(name, "CP932") ||
                EqualsNoCase(name, "Windows-31J") || EqualsNoCase(name, "x-sjis")) {
                shiftJis = true;
            } else if (!EqualsNoCase(name, "UTF-8")) {
                return false;
            }
        }
    }
    // Reached with no declaration, with one that names no encoding, or with UTF-8; all are read as
    // UTF-8. In the other case valueBegin and valueEnd are set, since shiftJis becomes true only
    // after a name was found. The name is exchanged for UTF-8, and everything from its closing
    // quote on is converted.
    if (!shiftJis) {
        text = Codec::SanitizeUtf8(bytes);
        return true;
    }
    // The declaration's bytes are ASCII and stay where they are.
    text = std::string(bytes.substr(0, valueBegin)) + "UTF-8" +
           Codec::ToUtf8(bytes.substr(valueEnd), Codec::TCodePage::Cp932);
    return true;
}

} // namespace treetemplate_detail
} // namespace

using namespace treetemplate_detail;

const char* const kTreeTemplateMonths[12] = {"jan", "feb", "mar", "apr", "may", "jun",
                                             "jul", "aug", "sep", "oct", "nov", "dec"};

std::string TTreeTemplateError::Text() const {
    const auto& message = Translation::TransString().GetVesmiraIni()->Message;
    switch (Kind) {
    case None:
        return {};
    case NotXml:
        return message.FailureLoadTemplate;
    case BadPoint:
    case BadValue:
        break;
    }
    const std::string what = Kind == BadPoint
                                 ? Localisation::FormatText(message.IncorrectTreePoint, Point)
                                 : Localisation::FormatText(message.IncorrectTreeTemplate, Element);
    // Only ReadTreeTemplate fills in the template's name. An error from bytes alone gives just the
    // cause, without the line that names template and line number.
    if (Template.empty()) {
        return what;
    }
    return Localisation::FormatText(message.TreeTemplateLine_s_d, Template, Line) + "\n" + what;
}

// The month text only names the element; the value comes from the index, so the caller has to pass
// a matching pair.
std::string ShedMonthLine(const TTree& tree, const char* month, int index) {
    const std::string name(month);
    return "\t\t<" + name + ">" + (tree.GetShedMonth(index) ? "OFF" : "ON") + "</" + name + ">";
}

std::string ColorLine(const char* element, TColor color) {
    const std::string name(element);
    return "\t\t<" + name + ">#" + TemplateHex6(color) + "</" + name + ">";
}

std::string TreeTemplateBytes(const TTree& tree) {
    std::vector<std::string> lines;
    lines.emplace_back(kTemplateDeclaration);
    lines.emplace_back("<Tree>");
    lines.emplace_back("\t<pointList>");
    // Points are written in the order they have in the tree and with two decimals, so anything
    // finer is gone after reading back.
    for (const TPoint2& p : tree.Profile) {
        lines.emplace_back("\t\t<point>");
        lines.push_back("\t\t\t<x type=\"double\">" + TemplateFixed2(p.x) + "</x>");
        lines.push_back("\t\t\t<y type=\"double\">" + TemplateFixed2(p.y) + "</y>");
        lines.emplace_back("\t\t</point>");
    }
    lines.emplace_back("\t</pointList>");
    lines.push_back("\t<trunkRadius type=\"double\">" + TemplateFixed2(tree.TrunkRadius) +
                    "</trunkRadius>");
    lines.push_back("\t<lineNumber type=\"uint\">" + std::to_string(tree.Kakusu) + "</lineNumber>");
    lines.emplace_back("\t<shedLeaves type=\"bool\">");
    for (int month = 0; month < 12; ++month) {
        lines.push_back(ShedMonthLine(tree, kTreeTemplateMonths[month], month));
    }
    lines.emplace_back("\t</shedLeaves>");
    lines.push_back("\t<shedRate type=\"uint\">" + std::to_string(tree.ShedRate) + "</shedRate>");
    lines.emplace_back("\t<color>");
    lines.push_back(ColorLine(kTemplateColors[0], tree.ColorMain));
    lines.push_back(ColorLine(kTemplateColors[1], tree.ColorMainShade));
    lines.push_back(ColorLine(kTemplateColors[2], tree.ColorSub));
    lines.push_back(ColorLine(kTemplateColors[3], tree.ColorSubShade));
    lines.emplace_back("\t</color>");
    lines.emplace_back("</Tree>");
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        // Every line ends this way, the last one included; the default tree's fixture is compared
        // byte by byte.
        text += "\r\n";
    }
    return Codec::FromUtf8(text, Codec::TCodePage::Cp932);
}

bool WriteTreeTemplate(const std::string& path, const TTree& tree) {
    // The whole content is built before the file is touched. The result is false when writing
    // fails.
    return Platform::Files::WriteFileAtomically(path, TreeTemplateBytes(tree));
}

std::string ColorTextToNumber(std::string text) {
    std::string out;
    // Each "#" makes the text one character longer; the reserve covers four of them without a new
    // allocation, and more still work.
    out.reserve(text.size() + 4);
    for (const char c : text) {
        if (c == '#') {
            out += "0x";
        } else {
            out += c;
        }
    }
    return out;
}

TTreeTemplateError ReadTreeTemplateBytes(std::string_view bytes, TTree& tree) {
    TTreeTemplateError notXml;
    notXml.Kind = TTreeTemplateError::NotXml;
    std::string text;
    if (!TemplateUtf8(bytes, text)) {
        return notXml;
    }
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    // Parsing takes the decoded text with its length.
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        return notXml;
    }
    const tinyxml2::XMLElement* root = document.RootElement();
    // A text can be parsed without holding any element, so the root needs its own check.
    if (!root) {
        return notXml;
    }
    // The copy makes reading all or nothing: a template that sets lineNumber and then fails at
    // shedLeaves leaves the caller's tree with its old number of sides.
    TTree copy(tree);
    const TTreeTemplateError error = ReadTemplateRoot(*root, copy);
    if (!error) {
        tree = copy;
    }
    return error;
}

TTreeTemplateError ReadTreeTemplate(const std::string& path, TTree& tree) {
    std::string bytes;
    // A file that can't be read gives the same kind of error as one that is not XML, so callers
    // have one case to handle.
    if (!Platform::Files::ReadWholeFile(path, bytes)) {
        TTreeTemplateError error;
        error.Kind = TTreeTemplateError::NotXml;
        return error;
    }
    TTreeTemplateError error = ReadTreeTemplateBytes(bytes, tree);
    // The name goes only to errors about a value or a point, as the message for NotXml uses
    // neither name nor line. The stem of "Oak.xml" is "Oak".
    if (error && error.Kind != TTreeTemplateError::NotXml) {
        error.Template = std::filesystem::path(Platform::Files::NativePath(path)).stem().string();
    }
    return error;
}

bool IsValidTreeTemplateName(const std::string& name) {
    // Two dots are refused anywhere in the name, even in "a..b"; a single dot inside, as in "a.b",
    // is fine.
    if (name.empty() || name == "." || name.find("..") != std::string::npos) {
        return false;
    }
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        // Both kinds of slash are refused on every system, along with control characters such as a
        // tab.
        if (u < 0x20 || u == 0x7F || c == '/' || c == '\\') {
            return false;
        }
    }
    // A name that is not valid UTF-8 would not be listed back as typed.
    if (Codec::SanitizeUtf8(name) != name) {
        return false;
    }
    // The 4 is the length of ".xml", and bytes are counted, not characters, so a Japanese name
    // reaches the limit with fewer letters.
    return name.size() + 4 <= kTemplateNameBytes;
}

std::string TreeTemplatePath(const std::string& folder, const std::string& name) {
    // The folder has to end with a separator, since none is added here.
    return folder + name + ".xml";
}

std::vector<std::string> ListTreeTemplates(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    // A folder that does not exist or can't be opened gives an empty list, not an exception.
    if (error) {
        return names;
    }
    for (const auto& entry : it) {
        const std::string file = entry.path().filename().string();
        // A file called just ".xml" has no name left and is skipped. The ending is compared with
        // its case, so "Oak.XML" is not listed, and a folder ending in ".xml" fails the last test.
        if (file.size() > 4 && file.compare(file.size() - 4, 4, ".xml") == 0 &&
            entry.is_regular_file(error)) {
            names.push_back(file.substr(0, file.size() - 4));
        }
    }
    // The names come in the order the file system gives them; a caller that wants them sorted has
    // to do so.
    return names;
}

} // namespace ObjectDialogs
