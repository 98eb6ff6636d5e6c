#pragma once
// The plain records a chart is built from: a framed rectangle (Twindow), a
// multi-line label (TText), text items with stored extras (TTextEx, TTextGx)
// and a picture item (Titem). Geometry is in logical chart units; a drawing
// passes the scale factors sx = pixel width / 639, sy = pixel height / 399 and
// the pixel origin (ox, oy), and every conversion to pixels truncates toward
// zero. Drawing never changes the record drawn: the fitted size of a label
// and the natural size of a picture are worked out for that drawing only.

#include "core/canvas.h"
#include "core/logfont.h"
#include "graphs/chartpicture.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

// Kind codes of the chart elements.
constexpr int32_t kElementWindow = 0;
constexpr int32_t kElementText = 1;
constexpr int32_t kElementItem = 3;
constexpr int32_t kElementGraph = 7;
constexpr int32_t kElementTextGx = 11;
constexpr int32_t kElementLegend = 13;

// Longest label text, in ANSI bytes; lines with a separator slot, at most 12.
constexpr int kLabelTextBytes = 1000;
constexpr int kLabelSeparators = 12;
constexpr int kPicturePathBytes = 512;

struct TElementRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool operator==(const TElementRect&) const = default;
};

class Twindow {
public:
    void* owner = nullptr;
    int32_t elementKind = kElementWindow;
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t pointerDir = -1; // -1 none, 0 up, 1 right, 2 down, 3 left
    int32_t frameStyle = 2;  // 1 shadowed rectangle, 2 balloon, 3 shadowed rounded; else none
    TColor fillColor = 0xFFFFFF;
    TColor frameColor = 0x000000;
    TColor shadowColor = 0x000000;
    uint8_t visible = 0;

    explicit Twindow(void* owner);
    // The defaults, owner and kind untouched.
    void Init();
    void DrawFrame(TCanvas& canvas, float sx, float sy, int ox, int oy) const;
    // The frame drawn around another rectangle of the element's.
    void DrawFrameOf(TCanvas& canvas, const TElementRect& rect, float sx, float sy, int ox,
                     int oy) const;
    void DrawBalloon(TCanvas& canvas, int l, int t, int r, int b, float sx, float sy) const;

    TElementRect Rect() const { return {left, top, right, bottom}; }
};

// Lines and the bytes of the longest one.
struct TLineCount {
    int32_t lineCount = 0;
    int32_t maxLineLen = 0;
};

class TText : public Twindow {
public:
    std::string labelText; // lines separated by LF; a CR before the LF is dropped
    std::array<uint8_t, kLabelSeparators> separator{};
    int32_t direction = 0; // 0 horizontal, 1 up (turned left), 2 down (turned right), 3 vertical
    int32_t lineCount = 0;
    int32_t maxLineLen = 0;
    TColor textColor = 0x000000;
    TColor textShadowColor = 0xFFFFFF;
    LOGFONT baseFont;
    LOGFONT workFont;

    explicit TText(void* owner);
    void Init();
    // The label's default font: height 12, bold, roman, the user-interface
    // character set and alternative face.
    static LOGFONT DefaultFont(int32_t weight = FW_BOLD);

    void Draw(TCanvas& canvas, float sx, float sy, int ox, int oy, bool withFrame);
    void DrawFramed(TCanvas& canvas, float sx, float sy, int ox, int oy) {
        Draw(canvas, sx, sy, ox, oy, true);
    }
    // Counts the lines into lineCount and maxLineLen and returns them.
    TLineCount CountLines();
    // The rectangle that fits the text in the canvas font (logical units).
    TElementRect FitToText(TCanvas& canvas, float sx, float sy);
    void DrawLines(TCanvas& canvas, const TElementRect& rect, float sx, float sy, int ox, int oy);
    // The direction the drawing uses: values outside 0..3 are 0.
    int32_t DrawnDirection() const { return direction >= 0 && direction <= 3 ? direction : 0; }
};

class TTextEx : public TText {
public:
    std::unique_ptr<IChartPicture> backPicture;
    TElementRect extraRectA;
    std::string backPicturePath;
    std::string secondPath;
    std::string shortText;
    std::string longText;
    LOGFONT fontA;
    LOGFONT fontB;
    TColor colorA = 0x00FFFF;
    TColor colorB = 0xFFFFFF;
    TColor colorC = 0xFF8080;
    TElementRect extraRectB;
    float scalePercent = 100.0f;
    uint8_t flagA = 0;
    uint8_t flagB = 0;
    uint8_t flagC = 0;
    uint8_t pictureLoaded = 0;

    explicit TTextEx(void* owner);
    void Init();
    // Loads the picture of backPicturePath; false (picture kept) when it cannot.
    bool LoadPicture();
};

class TTextGx : public TTextEx {
public:
    explicit TTextGx(void* owner);
};

class Titem : public TTextEx {
public:
    std::unique_ptr<IChartPicture> picture;
    uint8_t showCaption = 0;
    int32_t captionX = 0;
    int32_t captionY = 0;
    std::string picturePath;
    int32_t pictureLeft = 0;
    int32_t pictureTop = 0;
    int32_t pictureWidth = 100;
    int32_t pictureHeight = 100;
    uint8_t keepAspect = 1;

    explicit Titem(void* owner);
    void Init();
    bool LoadPicture();
    // False, with the picture and picturePath unchanged, when the file cannot
    // be read; the path is stored as given.
    bool LoadPictureFrom(const std::string& path);
    void Draw(TCanvas& canvas, float sx, float sy, int ox, int oy);
    void DrawCaption(TCanvas& canvas, int x, int y);
};

// The text's lines (at most 1000 bytes read), each without its LF and a CR
// before it; ended tells whether the line had its LF.
struct TLabelLine {
    std::string text;
    bool ended = false;
};
std::vector<TLabelLine> SplitLabelLines(const std::string& labelText);
