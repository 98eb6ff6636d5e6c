#include "reports/summaryprint.h"

#include "core/canvas.h"
#include "core/drawfunc.h"
#include "core/numformat.h"
#include "core/programstate.h"
#include "core/recordingcanvas.h"
#include "core/version.h"
#include "document/kage.h"
#include "economics/econo.h"
#include "graphs/economygraphs.h"
#include "graphs/graphctrlvsx.h"
#include "graphs/plotchart.h"
#include "graphs/powergraph.h"
#include "graphs/wattgraphsettings.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "model/setubi.h"
#include "platform/codec.h"
#include "reports/econochohyo.h"
#include "reports/simulationinformation.h"
#include "reports/textmagnifier.h"
#include "yield/coveredperiod.h"
#include "yield/watt.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Report {

// The free text's frame on the page (background units) and its lines.
constexpr double kFreeTextLeft = 1040;
constexpr double kFreeTextRight = 1300;
constexpr int kFreeTextLines = 5;

namespace {
namespace summaryprint_detail {

constexpr TColor kHeadingColor = 0x005AFF; // RGB (255, 90, 0)

int Trunc(double value) {
    return static_cast<int>(std::trunc(value));
}

// The canvas font's height and colour, put back when the part is done.
class TFontBack {
public:
    explicit TFontBack(TCanvas& canvas)
        : canvas_(canvas), height_(canvas.Font.Height()), color_(canvas.Font.Color) {}
    ~TFontBack() {
        canvas_.Font.SetHeight(height_);
        canvas_.Font.Color = color_;
    }
    TFontBack(const TFontBack&) = delete;
    TFontBack& operator=(const TFontBack&) = delete;

private:
    TCanvas& canvas_;
    int height_;
    TColor color_;
};

// The power model switched to the whole system while the year graph is
// drawn, and back however the drawing ends.
class TWholeSystemSwitch {
public:
    explicit TWholeSystemSwitch(Twatt& watt) : watt_(watt), inverter_(watt.selectedInverter) {
        watt_.selectedInverter = -1;
    }
    ~TWholeSystemSwitch() { watt_.selectedInverter = inverter_; }
    TWholeSystemSwitch(const TWholeSystemSwitch&) = delete;
    TWholeSystemSwitch& operator=(const TWholeSystemSwitch&) = delete;

private:
    Twatt& watt_;
    int32_t inverter_;
};

// The economy report's columns, which the page thins out for its table.
class TColumnsBack {
public:
    explicit TColumnsBack(TEconoChohyo& report)
        : report_(report), columns_(report.columns), count_(report.columnCount) {}
    ~TColumnsBack() {
        report_.columns = std::move(columns_);
        report_.columnCount = count_;
    }
    TColumnsBack(const TColumnsBack&) = delete;
    TColumnsBack& operator=(const TColumnsBack&) = delete;

private:
    TEconoChohyo& report_;
    std::vector<TFieldConfig> columns_;
    int32_t count_;
};

void Font(TCanvas& canvas, int height, TColor color) {
    canvas.Font.SetHeight(-height);
    canvas.Font.Color = color;
    canvas.Brush.Style = bsClear;
}

std::string CircuitText(const TSysInf& info) {
    return SystemStringsText(info.spec);
}

void Frame(TCanvas& canvas, const TRect& rect) {
    const TBrushStyle brush = canvas.Brush.Style;
    canvas.Pen.Style = psSolid;
    canvas.Pen.Width = 1;
    canvas.Pen.Color = clBlack;
    canvas.Brush.Style = bsClear;
    canvas.Rectangle(rect);
    canvas.Brush.Style = brush;
}

// Lowers the font a point at a time while the text is wider than the limit.
void TextShrunkTo(TCanvas& canvas, int x, int y, const std::string& text, int limit) {
    const int height = canvas.Font.Height();
    while (canvas.Font.Size() > 1 && canvas.TextWidth(text) > limit) {
        canvas.Font.SetSize(canvas.Font.Size() - 1);
    }
    canvas.TextOut(x, y, text);
    canvas.Font.SetHeight(height);
}

} // namespace summaryprint_detail
} // namespace

int TSummaryPageMap::X(double x) const {
    return summaryprint_detail::Trunc(left + x * s);
}

int TSummaryPageMap::Y(double y) const {
    return summaryprint_detail::Trunc(top + y * s);
}

int TSummaryPageMap::L(double k) const {
    return summaryprint_detail::Trunc(k * s);
}

TRect TSummaryPageMap::Box(double x1, double y1, double x2, double y2) const {
    return TRect(X(x1), Y(y1), X(x2), Y(y2));
}

TSummaryPageMap SummaryPageMap(const TRect& page, int pictureWidth, int pictureHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0) {
        pictureWidth = kSummaryPageWidth;
        pictureHeight = kSummaryPageHeight;
    }
    TSummaryPageMap map;
    map.s = std::min(static_cast<double>(page.Width()) / pictureWidth,
                     static_cast<double>(page.Height()) / pictureHeight);
    map.left = page.left;
    map.top = page.top;
    map.width = summaryprint_detail::Trunc(pictureWidth * map.s);
    map.height = summaryprint_detail::Trunc(pictureHeight * map.s);
    return map;
}

std::vector<std::string> SummarySourceLines(const std::string& text, std::size_t maxLines) {
    std::string all = text;
    if (all.size() < 2 || all.compare(all.size() - 2, 2, "\r\n") != 0) {
        all += "\r\n";
    }
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < all.size() && lines.size() < maxLines) {
        const std::size_t end = all.find("\r\n", at);
        lines.push_back(all.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

namespace {
namespace summaryprint_breaks {

// The code point at i of UTF-8 text (a broken sequence reads as its byte).
char32_t CodePointAt(const std::string& text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const std::size_t n = Platform::Codec::Utf8SequenceLength(text, i);
    if (n <= 1 || i + n > text.size()) {
        return byte(i);
    }
    char32_t c = byte(i) & (0xFF >> (n + 1));
    for (std::size_t k = 1; k < n; ++k) {
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    return c;
}

// Characters of the scripts written without spaces, between which a line
// may break.
bool IsIdeographic(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// No line starts with these (closing marks, small kana, the long vowel mark)
// and none ends with the opening marks.
bool NeverStartsALine(char32_t c) {
    static constexpr std::u32string_view kClosing =
        U"、。，．・：；？！ー）」』】〕〉》］｝ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々ゝゞ"
        U"ヽヾ"
        U",.:;?!)]}%";
    return kClosing.find(c) != std::u32string_view::npos;
}

bool NeverEndsALine(char32_t c) {
    static constexpr std::u32string_view kOpening = U"（「『【〔〈《［｛([{";
    return kOpening.find(c) != std::u32string_view::npos;
}

} // namespace summaryprint_breaks
} // namespace

std::vector<std::size_t> SummaryBreaks(const std::string& line) {
    namespace breaks = summaryprint_breaks;
    std::vector<std::size_t> at;
    char32_t before = 0;
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t n =
            std::max<std::size_t>(1, Platform::Codec::Utf8SequenceLength(line, i));
        const char32_t c = breaks::CodePointAt(line, i);
        if (i > 0) {
            const bool afterSpace = before == U' ' && c != U' ';
            const bool betweenIdeographs =
                (breaks::IsIdeographic(before) || breaks::IsIdeographic(c)) && before != U' ' &&
                c != U' ' && !breaks::NeverStartsALine(c) && !breaks::NeverEndsALine(before);
            if (afterSpace || betweenIdeographs) {
                at.push_back(i);
            }
        }
        before = c;
        i += n;
    }
    return at;
}

namespace {
namespace summaryprint_breaks {

std::string WithoutTrailingSpaces(std::string text) {
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

int WidestWord(TCanvas& canvas, const std::string& line) {
    int widest = 0;
    std::size_t from = 0;
    std::vector<std::size_t> at = SummaryBreaks(line);
    at.push_back(line.size());
    for (std::size_t to : at) {
        widest =
            std::max(widest, canvas.TextWidth(WithoutTrailingSpaces(line.substr(from, to - from))));
        from = to;
    }
    return widest;
}

} // namespace summaryprint_breaks
} // namespace

std::string SummaryPiece(TCanvas& canvas, const std::string& line, int room) {
    namespace breaks = summaryprint_breaks;
    if (canvas.TextWidth(breaks::WithoutTrailingSpaces(line)) <= room) {
        return line;
    }
    const std::vector<std::size_t> at = SummaryBreaks(line);
    std::size_t end = 0;
    for (std::size_t candidate : at) {
        if (canvas.TextWidth(breaks::WithoutTrailingSpaces(line.substr(0, candidate))) > room) {
            break;
        }
        end = candidate;
    }
    if (end == 0) {
        // A word wider than the room: it goes whole (the block's font was
        // lowered until its widest word fits, see SummaryFitWords).
        end = at.empty() ? line.size() : at.front();
    }
    return line.substr(0, end);
}

std::vector<std::string> SummaryLinePieces(TCanvas& canvas, const std::string& line, int room) {
    std::vector<std::string> pieces;
    std::string rest = line;
    do {
        std::string piece = SummaryPiece(canvas, rest, room);
        rest.erase(0, piece.size());
        pieces.push_back(summaryprint_breaks::WithoutTrailingSpaces(std::move(piece)));
    } while (!rest.empty());
    return pieces;
}

void SummaryFitWords(TCanvas& canvas, const std::vector<std::string>& lines, int room) {
    const auto widest = [&] {
        int w = 0;
        for (const std::string& line : lines) {
            w = std::max(w, summaryprint_breaks::WidestWord(canvas, line));
        }
        return w;
    };
    while (std::abs(canvas.Font.Height()) > 1 && widest() > room) {
        const int h = canvas.Font.Height();
        canvas.Font.SetHeight(h < 0 ? h + 1 : h - 1);
    }
}

int DrawSummaryTextBlock(TCanvas& canvas, const TSummaryPageMap& map, const std::string& text,
                         double x, double y, double step, double rightLimit, int maxLines) {
    const int left = map.X(x);
    const int room = map.X(rightLimit) - left;
    int top = map.Y(y);
    const int lineStep = map.L(step);
    const int height = canvas.Font.Height();
    const std::vector<std::string> sources = SummarySourceLines(text);
    SummaryFitWords(canvas, sources, room);
    int printed = 0;
    for (const std::string& source : sources) {
        for (const std::string& piece : SummaryLinePieces(canvas, source, room)) {
            if (printed >= maxLines) {
                canvas.Font.SetHeight(height);
                return printed;
            }
            canvas.TextOut(left, top, piece);
            top += lineStep;
            ++printed;
        }
    }
    canvas.Font.SetHeight(height);
    return printed;
}

TSummaryTextsFit SummaryTextsFit(TCanvas& canvas, const std::string& title,
                                 const std::string& freeTitle, const std::string& freeWords) {
    namespace detail = summaryprint_detail;
    const auto& ini = Translation::Texts();
    const TSummaryPageMap map =
        SummaryPageMap(TRect(0, 0, kSummaryPageWidth, kSummaryPageHeight), 0, 0);
    detail::TFontBack back(canvas);
    TSummaryTextsFit fit;
    detail::Font(canvas, map.L(30), detail::kHeadingColor);
    fit.title = canvas.TextWidth(title) <= 725 * map.s;
    detail::Font(canvas, map.L(20), detail::kHeadingColor);
    fit.freeTitle =
        IsSummaryPlaceholder(freeTitle, ini.TotalPrint.DefaultFreeTitle) ||
        map.X(1000) + canvas.TextWidth(Localisation::FormatText(ini.TotalPrint.DecorTitle_s,
                                                                freeTitle)) <=
            map.X(kFreeTextRight);
    // The free text's lines as the page cuts them, all of them.
    detail::Font(canvas, map.L(18), clBlack);
    const int room = map.X(kFreeTextRight) - map.X(kFreeTextLeft);
    const std::vector<std::string> sources = SummarySourceLines(freeWords, freeWords.size() + 1);
    SummaryFitWords(canvas, sources, room);
    std::size_t lines = 0;
    for (const std::string& source : sources) {
        lines += SummaryLinePieces(canvas, source, room).size();
    }
    fit.freeWords = lines <= static_cast<std::size_t>(kFreeTextLines);
    return fit;
}

std::string DefaultSummaryText(const std::string& tableText) {
    std::string text = tableText;
    for (std::size_t at = text.find("\\n"); at != std::string::npos;
         at = text.find("\\n", at + 2)) {
        text.replace(at, 2, "\r\n");
    }
    return text;
}

bool IsSummaryPlaceholder(const std::string& text, const std::string& placeholder) {
    std::string trimmed = text;
    while (!trimmed.empty() &&
           (trimmed.back() == '\n' || trimmed.back() == '\r' || trimmed.back() == ' ')) {
        trimmed.pop_back();
    }
    return trimmed.empty() || trimmed == placeholder;
}

std::vector<TSummaryNoteLine> CollectSummaryNotes(const std::array<std::string, 3>& notes,
                                                  const std::string& marker) {
    constexpr std::size_t kMostLines = 7;
    std::vector<TSummaryNoteLine> lines;
    for (const std::string& note : notes) {
        if (note.empty() || lines.size() >= kMostLines) {
            continue;
        }
        bool first = true;
        for (const std::string& line : SummarySourceLines(marker + note)) {
            if (lines.size() >= kMostLines) {
                break;
            }
            lines.push_back({line, first});
            first = false;
        }
    }
    return lines;
}

TRecoveryAxis RecoveryGraphAxis(int paybackMonths, int rows) {
    // The economy page's labels: the same years on paper as on the screen.
    TRecoveryAxis axis;
    int years = 0;
    axis.labels = RecoveryGraphLabels(paybackMonths, rows, years);
    axis.months = years * 12;
    return axis;
}

TSummaryPrintPage::TSummaryPrintPage(const Tkage& document, Twatt& watt, const TEcono& econo,
                                     TEconoChohyo& economyReport, Tgraph_plot& powerPlot,
                                     const TGraphPlotEconomy& recoveryPlot,
                                     std::string programFolder)
    : document_(document), watt_(watt), econo_(econo), economyReport_(economyReport),
      powerPlot_(powerPlot), recoveryPlot_(recoveryPlot), programFolder_(std::move(programFolder)) {
}

void TSummaryPrintPage::DrawPage(TCanvas& canvas, const TRect& page) {
    const TSummaryPageMap map =
        SummaryPageMap(page, Pictures.backgroundWidth, Pictures.backgroundHeight);
    const TProgramState& state = ProgramState();
    canvas.Font.Log.lfWeight = FW_NORMAL;
    canvas.Font.Log.lfItalic = 0;
    canvas.Font.Log.lfUnderline = 0;
    canvas.Font.Log.lfStrikeOut = 0;
    canvas.Font.Log.lfCharSet = state.FontCharset;
    canvas.Font.Log.lfFaceName = state.FontNameAlt;
    if (Pictures.DrawBackground) {
        Pictures.DrawBackground(canvas, map.Extent());
    }
    DrawTitle(canvas, map);
    DrawPowerGraphArea(canvas, map);
    DrawSiteAndSystem(canvas, map);
    DrawEconomyTable(canvas, map);
    DrawTotalsAndNotes(canvas, map);
    if (Oem && Pictures.DrawLogo && Pictures.logoWidth > 0 && Pictures.logoHeight > 0) {
        using summaryprint_detail::Trunc;
        const int left = map.left + Trunc(0.688378978534419 * map.width);
        const int right = map.left + Trunc(0.980754996299037729 * map.width);
        const int top = map.top + Trunc(0.03672612801678909 * map.height);
        const int height =
            Trunc(static_cast<double>(Pictures.logoHeight) / Pictures.logoWidth * (right - left));
        Pictures.DrawLogo(canvas, TRect(left, top, right, top + height));
    }
}

void TSummaryPrintPage::DrawTitle(TCanvas& canvas, const TSummaryPageMap& map) {
    namespace detail = summaryprint_detail;
    detail::TFontBack back(canvas);
    detail::Font(canvas, map.L(30), detail::kHeadingColor);
    const std::string& title = document_.PrintTitle;
    const int width = canvas.TextWidth(title);
    const double limit = 725 * map.s;
    if (width > limit) {
        canvas.Font.SetHeight(detail::Trunc(canvas.Font.Height() * limit / width));
    }
    const int top = map.Y(65) - canvas.TextHeight("a") / 2;
    canvas.TextOut(map.X(50), top, title);
}

void TSummaryPrintPage::DrawPowerGraphArea(TCanvas& canvas, const TSummaryPageMap& map) {
    const TRect rect = map.Box(50, 185, 660, 495);
    // The year graph's automatic ranges are the run's: the plot holds the
    // ones the window's yield page last painted, of another period or run
    // when the page has not been shown since (bars above them were cut).
    constexpr std::size_t kYearGraph = 2;
    if (!watt_.GetSysInf().spec.inverterCapacities.empty() && watt_.selectedInverter != -1) {
        summaryprint_detail::TWholeSystemSwitch whole(watt_);
        AutoAdjustPowerPlot(watt_, powerPlot_, true);
        DrawYearlyPowerGraph(canvas, rect);
    } else {
        if (watt_.graphAutoRange[kYearGraph]) {
            AutoAdjustPowerPlot(watt_, powerPlot_, true);
        }
        DrawYearlyPowerGraph(canvas, rect);
    }
}

void TSummaryPrintPage::DrawYearlyPowerGraph(TCanvas& canvas, const TRect& rect) {
    Tgraph_ctrl_vsx ctrl;
    ctrl.Create();
    ::DrawYearlyPowerGraph(ctrl, powerPlot_, watt_, programFolder_, canvas, rect);
}

void TSummaryPrintPage::DrawSiteAndSystem(TCanvas& canvas, const TSummaryPageMap& map) {
    namespace detail = summaryprint_detail;
    const auto& ini = Translation::Texts();
    const std::array<bool, 4>& flags = document_.SummaryFlags;
    detail::TFontBack back(canvas);

    detail::Font(canvas, map.L(20), detail::kHeadingColor);
    canvas.TextOut(map.X(700), map.Y(182),
                   Localisation::FormatText(ini.TotalPrint.DecorTitle_s, ini.Common.Location));
    if (!IsSummaryPlaceholder(document_.FreeTitle, ini.TotalPrint.DefaultFreeTitle)) {
        canvas.TextOut(map.X(1000), map.Y(182),
                       Localisation::FormatText(ini.TotalPrint.DecorTitle_s, document_.FreeTitle));
    }
    if (flags[0] || flags[1] || flags[2]) {
        canvas.TextOut(
            map.X(700), map.Y(365),
            Localisation::FormatText(ini.TotalPrint.DecorTitle_s, ini.TotalPrint.SystemInfo));
    }

    detail::Font(canvas, map.L(18), clBlack);
    const Tsetubi& site = document_.GetSetubi();
    detail::TextShrunkTo(canvas, map.X(730), map.Y(210), site.GetPlaceName(), 513);
    if (!site.areaName.empty()) {
        detail::TextShrunkTo(canvas, map.X(730), map.Y(230), "(" + site.areaName + ")", 513);
    }
    if (!IsSummaryPlaceholder(document_.PrintAddress,
                              DefaultSummaryText(ini.TotalPrint.DefaultPrintAddr))) {
        DrawSummaryTextBlock(canvas, map, document_.PrintAddress, 740, 260, 23, 980, 4);
    }
    if (!IsSummaryPlaceholder(document_.FreeWords,
                              DefaultSummaryText(ini.TotalPrint.DefaultFreeWords))) {
        DrawSummaryTextBlock(canvas, map, document_.FreeWords, kFreeTextLeft, 205, 23,
                             kFreeTextRight, kFreeTextLines);
    }

    const TSysInf& info = watt_.GetSysInf();
    double y = 395;
    auto row = [&](const std::string& label, const std::string& value) {
        DrawLabelValueRow(canvas, map.Box(720, y, 980, y + 23), label, value, kFitShrink);
        y += 23;
    };
    if (flags[0]) {
        row(ini.Common.Capacity, GroupedTwoDecimals(info.spec.capacity) + "kW");
    }
    if (flags[1]) {
        row(ini.Common.Wiring, detail::CircuitText(info));
    }
    if (flags[2] && !info.panelInfos.empty()) {
        std::vector<std::string> makers;
        std::vector<std::string> models;
        for (const TSysInf::TPanelInfo& panel : info.panelInfos) {
            makers.push_back(panel.makerModel.first);
            models.push_back(panel.makerModel.second);
        }
        row(ini.TotalPrint.PVMaker, FirstWithEtc(makers));
        if (flags[3]) {
            row(ini.Common.Model, FirstWithEtc(models));
        }
    }

    detail::Frame(canvas, map.Box(1048, 328, 1252, 482));
    if (Pictures.DrawCadView) {
        Pictures.DrawCadView(canvas, map.Box(1050, 330, 1250, 480));
    }
}

void TSummaryPrintPage::DrawEconomyTable(TCanvas& canvas, const TSummaryPageMap& map) {
    namespace detail = summaryprint_detail;
    detail::TColumnsBack back(economyReport_);
    std::vector<TFieldConfig> kept;
    for (const TFieldConfig& column : economyReport_.columns) {
        const int item = column.GetItemNo();
        const bool load = item == 3 || item == 6;
        const bool saving = item == 4 || item == 5 || item == 6;
        if ((load && !econo_.TotalLoadFlag) || (saving && !econo_.CostDownFlag)) {
            continue;
        }
        kept.push_back(column);
    }
    economyReport_.columns = std::move(kept);
    economyReport_.columnCount = static_cast<int32_t>(economyReport_.columns.size());
    economyReport_.BuildRows(watt_.GetSysInf().spec.capacity);
    if (economyReport_.GetRowCount() == 0) {
        detail::Font(canvas, map.L(20), clBlack);
        canvas.TextOut(map.X(80), map.Y(580), Translation::Texts().Common.NoResult);
    } else {
        const TRect box = map.Box(60, 562, 655, 872);
        economyReport_.Print(canvas, box);
        // The heading line above the table names the period of a stopped run.
        const std::string period = econo_.PeriodNotice();
        if (!period.empty()) {
            const int g = static_cast<int>(std::fabs(canvas.Font.Height() * 1.2));
            DrawFittedText(canvas, box.left, box.top, box.right, box.top + g, period, kFitShrink, 0,
                           1);
        }
    }
}

void TSummaryPrintPage::DrawTotalsAndNotes(TCanvas& canvas, const TSummaryPageMap& map) {
    namespace detail = summaryprint_detail;
    const auto& ini = Translation::Texts();
    detail::TFontBack back(canvas);

    const double generation = watt_.GetAnnualAcEnergy();
    int r = map.L(25);
    detail::Font(canvas, map.L(18), clBlack);
    const int x = map.X(700);
    int top = map.Y(600);
    auto row = [&](const std::string& label, const std::string& value) {
        DrawLabelValueRow(canvas, TRect(x, top, x + map.L(320), top + r), label, value, kFitShrink);
        top += r;
    };
    // The year's figures of a run short of a year are those of its records:
    // the first line says which (above the rows it would stand on the frame),
    // months in a row as a span in the frame's narrow room.
    const std::string framePeriod = econo_.PricedPeriod.cut
                                        ? econo_.PeriodNotice()
                                        : PartYearShortText(econo_.PricedPeriod);
    if (!framePeriod.empty()) {
        DrawFittedText(canvas, x, top, x + map.L(320), top + r, framePeriod, kFitShrink, 0, 1);
        top += r;
    }
    // "(yearly)", and the Japanese edition's "annual", only of a whole year's
    // figures.
    const bool cut = !econo_.PeriodNotice().empty();
    row(cut ? ini.TotalPrint.GeneratedPower : ini.TotalPrint.GeneratedPowerYearly,
        GroupedWholeNumber(generation) + " kWh");
    if (econo_.TotalLoadFlag) {
        row(cut ? ini.TotalPrint.Load : ini.TotalPrint.LoadYearly,
            GroupedWholeNumber(econo_.GetAnnualLoad()) + " kWh");
    }
    if (econo_.CostDownFlag) {
        double saving = 0.0;
        for (const Tch& month : econo_.ChargeSeries) {
            saving += month.values[2];
        }
        const TCurrency& currency = econo_.GetCurrency(1);
        row(cut ? ini.TotalPrint.CostReduction : ini.TotalPrint.TotalCostDown,
            FormatNumber(std::floor(saving + 0.5), 0) + " " +
                (currency.BeginsWithDigit() ? currency.GetBracketedName() : currency.CurrencyName));
    }
    if (econo_.CostReturnFlag) {
        row(ini.TotalPrint.CostRecovery, PaybackPeriodText(econo_.PaybackMonths));
    }
    row(cut ? ini.TotalPrint.OilSaved : ini.TotalPrint.OilReduction,
        GroupedWholeNumber(generation * econo_.CrudeOilFactor) + " " + ini.Unit.L);
    // "kg-CO" with its subscript 2 after it, inside the row: the value ends
    // where the subscript begins.
    const int rowFont = canvas.Font.Height();
    canvas.Font.SetHeight(detail::Trunc(rowFont * 0.6));
    const int subscriptWidth = canvas.TextWidth("2");
    canvas.Font.SetHeight(rowFont);
    const int co2Top = top;
    const int valueRight = x + map.L(320) - subscriptWidth;
    DrawLabelValueRow(canvas, TRect(x, top, valueRight, top + r),
                      cut ? ini.TotalPrint.CO2Saved : ini.TotalPrint.CO2Reduction,
                      GroupedWholeNumber(generation * econo_.Co2Factor) + " kg-CO", kFitShrink);
    DrawFittedText(canvas, valueRight, co2Top + detail::Trunc(0.4 * r), x + map.L(320), co2Top + r,
                   "2", kFitShrink, 0, 0);

    r = map.L(14);
    noteLines_ = 0;
    if (econo_.NoteFlag) {
        detail::Font(canvas, map.L(14), clBlack);
        const std::string& marker = ini.Common.AnnotationSysbol;
        const std::vector<TSummaryNoteLine> lines = CollectSummaryNotes(econo_.Notes, marker);
        const int x0 = map.X(705);
        const int x1 = map.X(1305);
        std::vector<std::string> texts;
        for (const TSummaryNoteLine& line : lines) {
            texts.push_back(line.text);
        }
        SummaryFitWords(canvas, texts, std::max(1, x1 - x0 - 2 * canvas.TextWidth(marker)));
        const int markerWidth = canvas.TextWidth(marker);
        // Every printed piece: its x and text. A note's later lines and the
        // later pieces of its first line stand one marker width in.
        std::vector<std::pair<int, std::string>> pieces;
        for (const TSummaryNoteLine& line : lines) {
            const int left = line.first ? x0 : x0 + markerWidth;
            bool firstPiece = true;
            for (std::string& piece :
                 SummaryLinePieces(canvas, line.text, std::max(1, x1 - left - markerWidth))) {
                const int indent = line.first && !firstPiece ? markerWidth : 0;
                pieces.emplace_back(left + indent, std::move(piece));
                firstPiece = false;
            }
        }
        const int n = std::min(static_cast<int>(pieces.size()), 7);
        int y = map.Y(878) - n * r;
        for (int i = 0; i < n; ++i) {
            canvas.TextOut(pieces[static_cast<std::size_t>(i)].first, y,
                           pieces[static_cast<std::size_t>(i)].second);
            y += r;
        }
        noteLines_ = n;
    }

    if (Oem) {
        detail::Font(canvas, map.L(10), clBlack);
        const std::string version = "(" + GetFileVersion() + ")";
        canvas.TextOut(map.X(1304) - canvas.TextWidth(version), map.Y(887) - map.L(10), version);
    }

    const int off = (noteLines_ + 1) * r;
    TRect graph = map.Box(1030, 667, 1310, 877);
    graph.top -= off;
    graph.bottom -= off;
    if (econo_.CostReturnFlag) {
        TRect frame = map.Box(1028, 664, 1312, 879);
        frame.top -= off;
        frame.bottom -= off;
        detail::Frame(canvas, frame);
        DrawRecoveryGraph(canvas, graph);
    } else if (Pictures.DrawCostReplacement) {
        Pictures.DrawCostReplacement(canvas, graph);
    }
}

void TSummaryPrintPage::DrawRecoveryGraph(TCanvas& canvas, const TRect& rect) {
    Tgraph_ctrl_vsx ctrl;
    ctrl.Create();
    ctrl.SetViewType(GraphViewPlain);
    ctrl.LoadSettingsFrom(programFolder_ + "/Env_data/recov.ksk");
    ctrl.ClearSeries();
    const std::vector<Tch>& series = econo_.CostRecoverySeries;
    const TRecoveryAxis axis =
        RecoveryGraphAxis(econo_.PaybackMonths, static_cast<int>(series.size()));
    ctrl.SetXLabels(axis.labels);
    std::vector<double> cost;
    std::vector<double> savings;
    const std::size_t count = std::min(series.size(), static_cast<std::size_t>(axis.months));
    // Savings of part of a year repeated are no year's: the graph that says
    // a whole year's run is needed draws the costs alone, as the economy
    // page's does.
    const bool wholeYear = econo_.PaybackMonths != TEcono::kNeedsWholeYear;
    for (std::size_t i = 0; i < count; ++i) {
        cost.push_back(series[i].values[1]);
        if (wholeYear) {
            savings.push_back(series[i].values[2]);
        }
    }
    ctrl.SetSeries(0, 0, cost);
    ctrl.SetSeries(0, 1, savings);
    // The money axis of the economy page's cost-recovery graph (its automatic
    // range after every economy run), or the values' own when it has none:
    // the layout file's fixed range cut every cost above it. Without costs
    // the values' own, as on the economy page.
    ScaleRecoveryMoneyAxis(ctrl, recoveryPlot_, econo_.PaybackMonths);
    // The economy page's words for the period, or that no costs were entered.
    ctrl.SetItemText(3, RecoveryPayOffText(econo_.PaybackMonths));
    ctrl.SetAxisTexts(recoveryPlot_);
    // The graph's fonts shrink with its box (280 x 210 background units),
    // which is about half the year graph's (610 x 310): its type is brought
    // to the year graph's, or it cannot be read on paper.
    const double factor = (610.0 + 310.0) / (280.0 + 210.0);
    // Its layout is made for its own type, so the larger texts reach out of
    // the box (the money labels and title over the figures on their left):
    // the box it is drawn into is taken in by what a trial drawing's texts
    // reach beyond it, until they stay inside.
    // A text moves by less than the box edge it stands against (the graph
    // places its texts by fractions of the box, and their type follows it):
    // each pass takes the box in by twice what the texts still reach beyond
    // it, so that the reach shrinks each pass by most of what is left.
    TRect box = rect;
    for (int pass = 0; pass < 12; ++pass) {
        TMeasuredRecordingBackend trial(canvas.Handle());
        TCanvas shapes(&trial);
        shapes.Font = canvas.Font;
        {
            TTextMagnifier larger(shapes, factor);
            ctrl.Draw(shapes, box.left, box.top, box.right, box.bottom);
        }
        TRect reach = rect;
        for (const TCanvasCall& call : trial.calls) {
            if (call.kind == TCanvasCall::Text &&
                call.text.find_first_not_of(' ') != std::string::npos) {
                const TRect text = RecordedTextBox(trial, call);
                reach.left = std::min(reach.left, text.left);
                reach.top = std::min(reach.top, text.top);
                reach.right = std::max(reach.right, text.right);
                reach.bottom = std::max(reach.bottom, text.bottom);
            }
        }
        if (reach == rect) {
            break;
        }
        TRect inner(box.left + 2 * (rect.left - reach.left), box.top + 2 * (rect.top - reach.top),
                    box.right - 2 * (reach.right - rect.right),
                    box.bottom - 2 * (reach.bottom - rect.bottom));
        // Never below half the box each way.
        if (2 * inner.Width() < rect.Width() || 2 * inner.Height() < rect.Height()) {
            break;
        }
        box = inner;
    }
    TTextMagnifier larger(canvas, factor);
    ctrl.Draw(canvas, box.left, box.top, box.right, box.bottom);
}

} // namespace Report
