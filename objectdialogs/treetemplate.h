#pragma once
// Tree templates: the shape and look of one tree kept under a name, one XML
// text file per template (the name and ".xml") in the user's templates
// folder. A template holds the crown outline, the trunk radius, the line
// number, the twelve leaf-shed flags, the shed rate and the four colours.
//
// The file is written line by line in a fixed layout (Shift_JIS, CR LF, TAB
// indents, two decimals with a full stop) and read as XML: the root's name and
// the "type" attributes do not matter, names are compared case-sensitively,
// an element given twice is applied twice, missing elements keep the tree's
// values. A template is read into a copy of the tree, which takes it only when
// the whole file passed, so a failed read changes nothing.

#include "core/color.h"

#include <string>
#include <string_view>
#include <vector>

class TTree;

namespace ObjectDialogs {

struct TTreeTemplateError {
    enum TKind {
        None,
        NotXml,   // not readable as XML (or in an encoding we do not know)
        BadPoint, // point Point (from 1) lacks x or y, or holds no number
        BadValue, // the element Element holds no acceptable value
    };
    TKind Kind = None;
    int Point = 0;
    std::string Element;
    // The template's name and the file's line of the bad value (from 1; 0
    // when unknown), which the message names first.
    std::string Template;
    int Line = 0;

    explicit operator bool() const { return Kind != None; }
    // The message box text from the program string table: the template and
    // line, when known, then what is wrong.
    std::string Text() const;
};

// The month names of the file, January first.
extern const char* const kTreeTemplateMonths[12];

// ---- writing ----

// "\t\t<jan>ON</jan>", "OFF" when the leaves fall in month index 0..11.
std::string ShedMonthLine(const TTree& tree, const char* month, int index);
// "\t\t<leaves>#008000</leaves>": six upper-case hex digits of the colour value
// (0x00BBGGRR, so blue comes first).
std::string ColorLine(const char* element, TColor color);
// The file's bytes: the layout's lines in CP932, each ended by CR LF.
std::string TreeTemplateBytes(const TTree& tree);
// Writes a temporary file in the folder of path and renames it over path;
// false when that failed, with a file already there kept.
bool WriteTreeTemplate(const std::string& path, const TTree& tree);

// ---- reading ----

// Every "#" replaced by "0x".
std::string ColorTextToNumber(std::string text);
// Reads a template's bytes into the tree; on an error the tree is unchanged.
// A point or trunk radius beyond the dialog's lengths (+/-kTreePointLimit) is
// refused as the dialog refuses it.
TTreeTemplateError ReadTreeTemplateBytes(std::string_view bytes, TTree& tree);
// The same from a file, the error naming the template (the file's name
// without ".xml"); a file that cannot be read is NotXml.
TTreeTemplateError ReadTreeTemplate(const std::string& path, TTree& tree);

// ---- the folder ----

// A name that stays a file name inside the folder: not empty, not ".", no
// "/", "\", "..", control character or invalid UTF-8, and short enough for
// the file system with its ".xml".
bool IsValidTreeTemplateName(const std::string& name);
// folder + name + ".xml"; folder ends with a separator.
std::string TreeTemplatePath(const std::string& folder, const std::string& name);
// The names of the folder's "*.xml" files in the order the folder lists them.
std::vector<std::string> ListTreeTemplates(const std::string& folder);

} // namespace ObjectDialogs
