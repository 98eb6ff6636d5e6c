#pragma once
// Free items drawn over a model-view chart: a framed box (Tgraph_item) and a
// one-line text label (Tgraph_item_text); the legend derives from the text
// item. An item keeps its box in the 640 x 400 logical chart space and draws
// itself with the two scales the view passes (a logical x becomes the pixel
// trunc(x * scale_x)). The view holds its items as Tgraph_item, draws them,
// forwards the caller's settings to them and stores each in its own section
// "ITEM<index>" of its settings file.
//
// Drawing a text item whose alignment codes fit the box (3 and 4) moves a side
// of item_rect to the text, so the next drawing and the settings file see the
// fitted box.

#include "core/canvas.h"
#include "core/logfont.h"
#include "core/rect.h"
#include "platform/ini.h"

#include <cstdint>
#include <string>

// Shadow offset of the items, in logical units.
constexpr int32_t kGraphItemShadowOffset = 6;
// The frame lies this many logical units outside the item's box.
constexpr int32_t kGraphItemFrameMargin = 3;
// Corner ellipse of a rounded frame, in device units.
constexpr int kGraphItemCorner = 25;

// "ITEM<index>": the settings section of the view's item at that index.
std::string GraphItemSection(int index);

class Tgraph_item {
public:
    std::string item_kind = "ITEM"; // "ITEM", "TEXT" or "LEGEND"
    TRect item_rect;                // logical units
    double scale_x = 0.0;           // scales of the last drawing
    double scale_y = 0.0;
    int32_t style = 0; // 1 rectangle, 2 rounded rectangle, any other value no background
    TColor haikei_color = 0xFFFFFF;
    TColor haikei_waku_color = 0x000000;
    int32_t zuzi_offset = kGraphItemShadowOffset; // not stored
    uint8_t haikei_zuzi_flg = 0;                  // the background casts a shadow
    TColor haikei_zuzi_color = 0x000000;

    Tgraph_item() = default;
    virtual ~Tgraph_item() = default;
    Tgraph_item(const Tgraph_item&) = delete;
    Tgraph_item& operator=(const Tgraph_item&) = delete;

    // Keeps the scales and draws the frame; true.
    virtual bool Draw(TCanvas& canvas, double scaleX, double scaleY);
    // The keys of the item's class in section "ITEM<index>"; 1.
    virtual int Read(const Platform::Ini::TProfile& ini, int index);
    virtual int Write(Platform::Ini::TProfile& ini, int index);
    // Text, colour and legend rows belong to the derived items: false here.
    virtual bool SetText(const std::string& text);
    virtual bool SetColor(TColor color);
    // Sets each side that is not -1; 1.
    virtual int SetRect(int left, int top, int right, int bottom);
    virtual bool GetRect(int& left, int& top, int& right, int& bottom);
    virtual bool ClearLegendRows();
    virtual bool AddLegendRow(int jiku, int kei, const std::string& text);
    // The background, its frame and shadow for styles 1 and 2; true.
    virtual bool DrawFrame(TCanvas& canvas);
};

class Tgraph_item_text : public Tgraph_item {
public:
    double font_scale = 0.0; // (scale_x + scale_y) / 2 of the last drawing
    std::string text;        // drawn as one line
    std::string font_name;   // the alternative UI face at construction
    uint8_t font_bold = 1;   // weight 700, else 400
    int32_t font_size = 14;  // logical units
    TColor font_color = 0x000000;
    int32_t font_direct =
        0; // 0 horizontal, 1 turned clockwise (reads down), 2 counter-clockwise (reads up)
    uint8_t font_zuzi_flg = 0; // the text casts a shadow
    TColor font_zuzi_color = 0xFFFFFF;
    // Alignment across (v) and along (h) the text: 0 at the box's start, 1
    // centred, 2 at its end, 3 and 4 the box fitted to the text. Not stored.
    int32_t align_v = 4;
    int32_t align_h = 4;

    Tgraph_item_text();

    // The frame of the box, then the text placed by the alignments; true.
    bool Draw(TCanvas& canvas, double scaleX, double scaleY) override;
    int Read(const Platform::Ini::TProfile& ini, int index) override;
    int Write(Platform::Ini::TProfile& ini, int index) override;
    bool SetText(const std::string& value) override;
    bool SetColor(TColor color) override;
    virtual bool SetFontSize(int size);
    virtual bool SetFontName(std::string name);
    virtual bool SetFontDirect(int direct);
    virtual bool SetAlignV(int code);
    virtual bool SetAlignH(int code);

    // Height trunc(size * font_scale), bold by font_bold, roman family, the UI
    // character set and the alternative UI face.
    LOGFONT MakeFont(int size) const;
    // The font Draw turns and draws the text in at that mean scale.
    LOGFONT DrawFont(double scale) const;
    // Where Draw puts the ends of a horizontal text along its box at these
    // scales, logical units; the canvas's font is left as it was.
    void HorizontalSpan(TCanvas& canvas, double scaleX, double scaleY, double& from,
                        double& to) const;
};
