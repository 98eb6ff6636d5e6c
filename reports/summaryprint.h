#pragma once
// The summary print's one page: title, location and free text, system data,
// a picture of the 3D model, the yearly power graph, the monthly economy
// table, the annual totals with their oil and CO2 equivalents, the
// cost-recovery graph and up to seven lines of notes, laid out over a
// background picture.
//
// Every position is in pixels of the background picture (background units):
// for a page rectangle (L, T, R, B) the scale is s = min((R - L) / picture
// width, (B - T) / picture height), a position (x, y) lands at
// (L + x s, T + y s), truncated toward zero, and font heights are k s. Without
// a background picture the page is laid out as on a 1351 x 953 picture.
//
// The page reads its texts, flags and factors from the document and the
// economics model (the dialog applies its controls first). The pictures
// themselves (background, 3D view, the stand-in of the cost-recovery graph,
// the OEM logo) are drawn by the caller's hooks.

#include "core/rect.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class TCanvas;
class TEcono;
class TEconoChohyo;
class TGraphPlotEconomy;
class Tgraph_plot;
class Tkage;
class Twatt;

namespace Report {

// The size of the layout without a background picture.
inline constexpr int kSummaryPageWidth = 1351;
inline constexpr int kSummaryPageHeight = 953;

// Background units on the page.
struct TSummaryPageMap {
    double s = 1.0;
    int left = 0;
    int top = 0;
    int width = 0; // the page extent in device units
    int height = 0;

    int X(double x) const;
    int Y(double y) const;
    // A length (or font height) of k background units.
    int L(double k) const;
    TRect Box(double x1, double y1, double x2, double y2) const;
    TRect Extent() const { return TRect(left, top, left + width, top + height); }
};
// A picture of width x height (1351 x 953 when either is 0 or less).
TSummaryPageMap SummaryPageMap(const TRect& page, int pictureWidth, int pictureHeight);

// A text block's source lines: cut at CR LF (one appended first unless the
// text ends with it), at most maxLines of them.
std::vector<std::string> SummarySourceLines(const std::string& text, std::size_t maxLines = 5);
// Where a line may break (byte offsets of the characters that may start a
// printed line): after a run of spaces, and between two characters of the
// scripts written without spaces (never before a closing mark or small kana,
// never after an opening mark). A word is never broken inside.
std::vector<std::size_t> SummaryBreaks(const std::string& line);
// The longest start of the line that ends at a break and whose width on the
// canvas (without its trailing spaces) stays within room; the first word
// whole when even that is wider.
std::string SummaryPiece(TCanvas& canvas, const std::string& line, int room);
// The line cut into its printed pieces, each without its trailing spaces.
std::vector<std::string> SummaryLinePieces(TCanvas& canvas, const std::string& line, int room);
// The canvas font lowered until the widest word of the lines fits the room.
void SummaryFitWords(TCanvas& canvas, const std::vector<std::string>& lines, int room);
// The text from (x, y) by lines of step (background units), each source line
// cut at its breaks into pieces that fit left of rightLimit, in a font
// lowered while a word is wider than that (the font comes back); at most
// maxLines printed lines. Returns the lines printed.
int DrawSummaryTextBlock(TCanvas& canvas, const TSummaryPageMap& map, const std::string& text,
                         double x, double y, double step, double rightLimit, int maxLines);

// The page's texts against their frames, measured on the canvas as the page
// draws them: the title at its size within its frame (725 units), the free
// title in its brackets within its room right of the location heading (up to
// 1300), the free text within its five lines.
struct TSummaryTextsFit {
    bool title = true;
    bool freeTitle = true;
    bool freeWords = true;
};
TSummaryTextsFit SummaryTextsFit(TCanvas& canvas, const std::string& title,
                                 const std::string& freeTitle, const std::string& freeWords);

// A document's text of the page (free title, free text, address) that its
// user never set: empty, or the placeholder the document was created with
// (the string table's default, "\n" pairs read as CR LF by
// DefaultSummaryText). The page prints nothing for it.
bool IsSummaryPlaceholder(const std::string& text, const std::string& placeholder);
std::string DefaultSummaryText(const std::string& tableText);

// A collected note line: its text and whether it starts its note.
struct TSummaryNoteLine {
    std::string text;
    bool first = false;
};
// At most seven lines of the notes, each non-empty note marked in front.
std::vector<TSummaryNoteLine> CollectSummaryNotes(const std::array<std::string, 3>& notes,
                                                  const std::string& marker);

// The x labels and month count of the cost-recovery graph for a payback of
// months and a series of rows, as the economy page draws it
// (RecoveryGraphLabels): labels 0, 5, 10, ... below c / 12 with c =
// trunc(1.5 months) (all rows without costs, a negative period; at most
// rows), then the first value not below it, then "Years"; the months become
// that value x 12.
struct TRecoveryAxis {
    std::vector<std::string> labels;
    int months = 0;
};
TRecoveryAxis RecoveryGraphAxis(int paybackMonths, int rows);

// What the page draws pictures with.
struct TSummaryPictures {
    int backgroundWidth = 0; // 0: no background picture
    int backgroundHeight = 0;
    // Each stretched into the rectangle; empty hooks draw nothing.
    std::function<void(TCanvas&, const TRect&)> DrawBackground;
    // The document's current 3D view into the rectangle, kept inside it.
    std::function<void(TCanvas&, const TRect&)> DrawCadView;
    // The picture in place of the cost-recovery graph (Images/cost_replace.bmp).
    std::function<void(TCanvas&, const TRect&)> DrawCostReplacement;
    // The OEM edition's logo and its size; no logo when 0.
    int logoWidth = 0;
    int logoHeight = 0;
    std::function<void(TCanvas&, const TRect&)> DrawLogo;
};

class TSummaryPrintPage {
public:
    // None is owned; all must outlive the page. programFolder holds Env_data.
    TSummaryPrintPage(const Tkage& document, Twatt& watt, const TEcono& econo,
                      TEconoChohyo& economyReport, Tgraph_plot& powerPlot,
                      const TGraphPlotEconomy& recoveryPlot, std::string programFolder);

    TSummaryPictures Pictures;
    bool Oem = false; // the OEM edition: its logo and version stamp

    void DrawPage(TCanvas& canvas, const TRect& page);
    void DrawTitle(TCanvas& canvas, const TSummaryPageMap& map);
    void DrawPowerGraphArea(TCanvas& canvas, const TSummaryPageMap& map);
    void DrawSiteAndSystem(TCanvas& canvas, const TSummaryPageMap& map);
    void DrawEconomyTable(TCanvas& canvas, const TSummaryPageMap& map);
    void DrawTotalsAndNotes(TCanvas& canvas, const TSummaryPageMap& map);
    // The year graph of the whole stored result.
    void DrawYearlyPowerGraph(TCanvas& canvas, const TRect& rect);
    void DrawRecoveryGraph(TCanvas& canvas, const TRect& rect);

    // The lines the notes took on the last page (0 when not shown).
    int NoteLines() const { return noteLines_; }

private:
    const Tkage& document_;
    Twatt& watt_;
    const TEcono& econo_;
    TEconoChohyo& economyReport_;
    Tgraph_plot& powerPlot_;
    const TGraphPlotEconomy& recoveryPlot_;
    std::string programFolder_;
    int noteLines_ = 0;
};

} // namespace Report
