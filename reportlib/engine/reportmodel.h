#pragma once
// The report engine's model: a report of pages that hold pictures and memos.
// Positions and sizes are layout units, 96 to the inch; paper sizes and
// margins are millimetres. Plain C++: the pages are drawn by ui/pagerenderer.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Report::Engine {

// Layout units per millimetre (96 per inch).
inline constexpr double UnitsPerMm = 96.0 / 25.4;
// The paper size code of A4.
inline constexpr int PaperA4 = 9;

enum class TPageOrientation { Portrait = 0, Landscape = 1 };

// What the user may not do with an object; a set of these bits.
enum TRestriction : uint32_t {
    rfDontModify = 1,
    rfDontSize = 2,
    rfDontMove = 4,
    rfDontDelete = 8,
    rfDontEdit = 16,
};
inline constexpr uint32_t AllRestrictions = 31;

// Frame sides; a set of these bits.
enum TFrameSide : uint32_t {
    ftLeft = 1,
    ftRight = 2,
    ftTop = 4,
    ftBottom = 8,
};
inline constexpr uint32_t AllFrameSides = ftLeft | ftRight | ftTop | ftBottom;

enum class THorizontalAlign { Left = 0, Right = 1, Center = 2, Justify = 3 };
enum class TVerticalAlign { Top = 0, Bottom = 1, Center = 2 };

// A font; the size in points. Colour 0x00BBGGRR.
struct TReportFont {
    std::string Name = "Arial";
    int Size = 10;
    uint32_t Color = 0x000000;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    // Child elements of the font's element that this edition does not read
    // (a later edition's), each as its XML text; written back inside it.
    std::vector<std::string> Carried{};
    bool operator==(const TReportFont&) const = default;
};

// A picture drawn when the page is drawn, from what it says: the stand-in of a
// bound picture the host cannot draw.
struct TPlaceholder {
    struct TLine {
        std::string Text;
        bool Red = false;
        bool operator==(const TLine&) const = default;
    };
    int Width = 0;
    int Height = 0;
    uint32_t Background = 0xFFFFFF;
    std::string Headline;
    int FontSize = 0;         // points; 0 the default height
    std::vector<TLine> Lines; // Lines[k - 1] at y LineY(k)
    // Line k (from 1; 0 the headline) at Trunc(k x Height x 0.1).
    int LineY(int k) const { return static_cast<int>(k * Height * 0.1); }
    bool operator==(const TPlaceholder&) const = default;
};

enum class TGraphicKind {
    Empty,       // nothing
    Recorded,    // a recording (QPicture bytes), drawn to scale
    PictureFile, // a picture file's bytes (PNG, JPEG, BMP, GIF)
    Placeholder, // drawn from TPlaceholder
};

// The graphic of a picture. The bytes are shared between copies (undo
// snapshots, bound-content snapshots) and never changed once made.
struct TGraphic {
    TGraphicKind Kind = TGraphicKind::Empty;
    std::string Format; // "qpicture" for recordings; "png", "jpeg", "bmp", "gif" for files
    std::shared_ptr<const std::string> Bytes;
    TPlaceholder Placeholder;
    // Child elements of the graphic's element that this edition does not
    // read (a later edition's), each as its XML text; written back inside
    // it. They go with the graphic: a graphic put in its place has its own.
    std::vector<std::string> Carried{};

    bool IsEmpty() const { return Kind == TGraphicKind::Empty; }
    const std::string& Data() const;
    static TGraphic Recorded(std::string bytes);
    static TGraphic PictureFile(std::string format, std::string bytes);
    static TGraphic MakePlaceholder(TPlaceholder placeholder);
    bool operator==(const TGraphic& other) const;
};

enum class TObjectType { Picture, Memo };

struct TReportObject {
    TObjectType Type = TObjectType::Memo;
    std::string Name;
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
    std::string TagStr;
    uint32_t Restrictions = 0;
    uint32_t Frame = 0; // TFrameSide bits

    // Memo.
    std::string Text;
    TReportFont Font;
    THorizontalAlign HAlign = THorizontalAlign::Left;
    TVerticalAlign VAlign = TVerticalAlign::Top;
    bool AllowHTMLTags = false;
    bool WordWrap = true;
    // Kept and stored; the engine evaluates no expressions, so every text,
    // brackets included, prints as it stands.
    std::string ExpressionDelimiters = "[,]";

    // Picture.
    TGraphic Graphic;
    bool AutoSize = false;
    bool Stretched = true;
    bool KeepAspectRatio = true;
    bool Center = false;

    // Child elements of the object's element that this edition does not
    // read (a later edition's), each as its XML text; written back after
    // the object's own.
    std::vector<std::string> Carried;

    bool IsPicture() const { return Type == TObjectType::Picture; }
    bool IsMemo() const { return Type == TObjectType::Memo; }
    bool operator==(const TReportObject&) const = default;
};

struct TReportPage {
    std::string Name = "Page1";
    int PaperSize = PaperA4;
    double PaperWidth = 210;  // mm, as the page lies (landscape swaps them)
    double PaperHeight = 297; // mm
    TPageOrientation Orientation = TPageOrientation::Portrait;
    double LeftMargin = 10;
    double TopMargin = 10;
    double RightMargin = 10;
    double BottomMargin = 10;
    TReportFont Font;
    // Drawn in this order: the last is on top.
    std::vector<TReportObject> Objects;
    // Child elements of the page's element that this edition does not read,
    // each as its XML text; written back after the page's objects.
    std::vector<std::string> Carried;

    // The sheet in layout units, rounded: 794 x 1123 for A4 portrait.
    int Width() const;
    int Height() const;
    // Turns the sheet when the orientation changes.
    void SetOrientation(TPageOrientation orientation);
    TReportObject* Find(const std::string& name);
    bool operator==(const TReportPage&) const = default;
};

struct TReport {
    std::string Name;     // the report's title (PDF title)
    std::string FileName; // where it came from; not stored
    std::vector<TReportPage> Pages;
    // Child elements of the file's root that this edition does not read,
    // each as its XML text; written back after the pages.
    std::vector<std::string> Carried;
    bool Modified = false; // not stored

    // A report of one new page.
    static TReport New();
    // The stored content; FileName and Modified are not compared.
    bool SameContent(const TReport& other) const {
        return Name == other.Name && Pages == other.Pages && Carried == other.Carried;
    }
};

// A new page: A4 portrait, margins 10 mm, named "Page<n>" with the lowest
// number no page of the report uses.
TReportPage NewPage(const TReport& report);
// Appends a new page and returns it.
TReportPage& AppendPage(TReport& report);

// The lowest-numbered "<base><n>" (n from 1) that no object of the report has.
std::string UniqueObjectName(const TReport& report, const std::string& base);
// A new picture or memo with a unique name, appended on top of the page.
TReportObject& AddPicture(TReport& report, TReportPage& page);
TReportObject& AddMemo(TReport& report, TReportPage& page);

// Z-order: moves the object at index to the top or the bottom of its page.
void BringToFront(TReportPage& page, std::size_t index);
void SendToBack(TReportPage& page, std::size_t index);

} // namespace Report::Engine
