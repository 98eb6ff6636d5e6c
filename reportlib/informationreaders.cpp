/*
 * Turns a block of XML bytes from the host into a record of texts. ReadersRead has
 * InformationXmlText produce UTF-8, parses that, and matches the children of the single root
 * element against a table that pairs element names with record members. The four public functions
 * differ only in record type and table. Input that cannot be decoded or parsed gives a record with
 * its captions alone and an empty Error; Error is set only when a child element holds something
 * other than one text.
 */
#include "reportlib/informationreaders.h"

#include "reportlib/sjistext.h"

#include <tinyxml2.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <optional>

namespace Report::Custom {

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values other than
// EOF, and a plain char above 0x7F may be negative.
std::string ReadersLower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The encoding named in the XML declaration; empty when there is none.
std::optional<std::string> ReadersDeclaredEncoding(std::string_view bytes) {
    // An empty string and nullopt mean different things to the caller: the first lets it assume
    // UTF-8, the second marks a broken declaration and rejects the whole text.
    if (bytes.substr(0, 5) != "<?xml") {
        return std::string();
    }
    const std::size_t end = bytes.find("?>");
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view declaration = bytes.substr(5, end - 5);
    const std::size_t name = declaration.find("encoding");
    if (name == std::string_view::npos) {
        return std::string();
    }
    // With version="1.0" encoding="Shift_JIS" after one leading space, name is 15 and the 8
    // letters of the word bring p to 23, the equals sign. The value then runs from 25 up to its
    // closing quote at 34.
    std::size_t p = name + 8;
    // XML allows white space on both sides of the equals sign, hence this loop and its twin below.
    while (p < declaration.size() && (declaration[p] == ' ' || declaration[p] == '\t' ||
                                      declaration[p] == '\r' || declaration[p] == '\n')) {
        ++p;
    }
    if (p >= declaration.size() || declaration[p] != '=') {
        return std::nullopt;
    }
    ++p;
    while (p < declaration.size() && (declaration[p] == ' ' || declaration[p] == '\t' ||
                                      declaration[p] == '\r' || declaration[p] == '\n')) {
        ++p;
    }
    if (p >= declaration.size() || (declaration[p] != '"' && declaration[p] != '\'')) {
        return std::nullopt;
    }
    // The value must end with the same kind of quote that opened it.
    const char quote = declaration[p++];
    const std::size_t close = declaration.find(quote, p);
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    return std::string(declaration.substr(p, close - p));
}

// Expects lower case: names are compared exactly, so Shift_JIS matches only after ReadersLower.
bool ReadersIsShiftJis(const std::string& lower) {
    static constexpr std::array<const char*, 9> names = {"sjis",        "shift_jis",  "shift-jis",
                                                         "x-sjis",      "ms_kanji",   "cp932",
                                                         "windows-31j", "csshiftjis", "ms932"};
    return std::find(names.begin(), names.end(), lower) != names.end();
}

// The text of a child element: empty without content, the character data of
// a single text or CDATA child, else nothing (an error for the caller).
std::optional<std::string> ReadersElementText(const tinyxml2::XMLElement& element) {
    const tinyxml2::XMLNode* child = element.FirstChild();
    if (!child) {
        return std::string();
    }
    const tinyxml2::XMLText* text = child->ToText();
    // A comment or nested element is no text, and a second child is refused too, so text split by
    // a comment is rejected rather than cut short.
    if (!text || child->NextSibling()) {
        return std::nullopt;
    }
    return std::string(text->Value() ? text->Value() : "");
}

// The document's one top-level element; null when there is none or more than
// one, or when text stands outside it.
const tinyxml2::XMLElement* ReadersRoot(const tinyxml2::XMLDocument& document) {
    const tinyxml2::XMLElement* root = nullptr;
    // Declarations and comments match neither branch and are passed over.
    for (const tinyxml2::XMLNode* node = document.FirstChild(); node; node = node->NextSibling()) {
        if (const tinyxml2::XMLElement* element = node->ToElement()) {
            if (root) {
                return nullptr;
            }
            root = element;
        } else if (const tinyxml2::XMLText* text = node->ToText()) {
            const char* value = text->Value() ? text->Value() : "";
            // The two lengths are equal only when the text is nothing but white space.
            if (std::strspn(value, " \t\r\n") != std::strlen(value)) {
                return nullptr;
            }
        }
    }
    return root;
}

template <class TRecord>
TRecord ReadersCaptioned(const std::vector<TInformationElement<TRecord>>& elements) {
    // Captions come from the table and not from the XML, so the caller has them however the read
    // ends. Caption and Value are member pointers, which lets one template serve every record
    // type.
    TRecord record;
    for (const auto& e : elements) {
        record.*(e.Caption) = e.CaptionText;
    }
    return record;
}

template <class TRecord>
TInformationRead<TRecord> ReadersRead(const ReportObject& object,
                                      const std::vector<TInformationElement<TRecord>>& elements) {
    TInformationRead<TRecord> result{ReadersCaptioned(elements), {}};
    std::string_view bytes;
    // A null payload or a size of zero or less leaves bytes empty, which ends in the captions-only
    // result. Status is not consulted.
    if (object.Data && object.Size > 0) {
        bytes = std::string_view(static_cast<const char*>(object.Data),
                                 static_cast<std::size_t>(object.Size));
    }
    const std::optional<std::string> text = InformationXmlText(bytes);
    if (!text) {
        return result;
    }
    // The first argument has entities decoded, the second keeps white space within the values as
    // it was sent.
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.Parse(text->data(), text->size()) != tinyxml2::XML_SUCCESS) {
        return result;
    }
    const tinyxml2::XMLElement* root = ReadersRoot(document);
    if (!root) {
        return result;
    }
    // Filled as a copy and moved into the result only at the end: when the third element is
    // refused, the values of the first two are not returned either.
    TRecord read = result.Record;
    for (const tinyxml2::XMLNode* node = root->FirstChild(); node; node = node->NextSibling()) {
        const tinyxml2::XMLElement* element = node->ToElement();
        if (!element) {
            continue; // comments and text between the elements
        }
        const char* name = element->Name() ? element->Name() : "";
        // The content is checked before the name: an unknown element with
        // child elements is refused as well.
        const std::optional<std::string> value = ReadersElementText(*element);
        if (!value) {
            result.Error =
                std::string("Element \"") + name + "\" does not contain a single text node";
            return result;
        }
        for (const auto& e : elements) {
            // Names must match in case as well. An unknown name has no effect, and a repeated
            // element overwrites the earlier value, so 1 followed by 2 leaves 2.
            if (std::strcmp(e.Name, name) == 0) {
                read.*(e.Value) = *value;
                break;
            }
        }
    }
    result.Record = std::move(read);
    return result;
}

} // namespace

std::optional<std::string> InformationXmlText(std::string_view bytes) {
    static constexpr std::string_view bom = "\xEF\xBB\xBF";
    std::string text;
    // A byte order mark settles the encoding: the declaration is then not read, even if it names
    // another one.
    if (bytes.substr(0, bom.size()) == bom) {
        if (!IsUtf8Text(bytes)) {
            return std::nullopt;
        }
        text.assign(bytes.substr(bom.size()));
    } else {
        const std::optional<std::string> encoding = ReadersDeclaredEncoding(bytes);
        if (!encoding) {
            return std::nullopt;
        }
        const std::string lower = ReadersLower(*encoding);
        if (ReadersIsShiftJis(lower)) {
            std::optional<std::string> decoded = Cp932ToUtf8(bytes);
            if (!decoded) {
                return std::nullopt;
            }
            // The text keeps its old declaration; tinyxml2 does not convert by it and takes the
            // bytes as UTF-8.
            text = std::move(*decoded);
        } else if ((lower.empty() || lower == "utf-8" || lower == "utf8") && IsUtf8Text(bytes)) {
            // Reached when the encoding is undeclared or UTF-8 and the bytes are valid. Another
            // name, such as euc-jp, is refused below even if the bytes are plain ASCII.
            text.assign(bytes);
        } else {
            return std::nullopt;
        }
    }
    // A zero character is no XML character; the parser would stop at it.
    if (text.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    return text;
}

// Like the three readers below, this does not hand the record back to the host; releasing it stays
// with the caller.
TInformationRead<TFacilityInformation> ReadFacilityInformation(ReportObject object) {
    return ReadersRead(object, FacilityInformationElements());
}

TInformationRead<TSimulationInformation> ReadSimulationInformation(ReportObject object) {
    return ReadersRead(object, SimulationInformationElements());
}

TInformationRead<TViewPointInformation> ReadViewPointInformation(ReportObject object) {
    return ReadersRead(object, ViewPointInformationElements());
}

TInformationRead<TTrackImageInformation> ReadTrackImageInformation(ReportObject object) {
    return ReadersRead(object, TrackImageInformationElements());
}

} // namespace Report::Custom
