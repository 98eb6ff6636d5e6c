// The drawer's background, box outlines, north arrow and caption text.

#include "cadview/caddrawer.h"

#include "cadview/democaption.h"
#include "cadview/scalegrid.h"

#include "core/canvas.h"
#include "core/colorsetting.h"
#include "core/drawfunc.h"
#include "core/line.h"
#include "core/programstate.h"
#include "core/ttime.h"
#include "core/unitconverter.h"
#include "document/cadmanager.h"
#include "document/directionmark.h"
#include "document/kage.h"
#include "geometry/plate.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "model/buttai.h"
#include "model/setubi.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

// Paints the marks that go around the model: backgrounds, box outlines, the scale grid, the north
// arrow and the captions. Sizes and positions come from the client rectangle, so the marks grow
// with the window or the printed page. Caption methods put the caption font on the canvas before
// they measure text, because the measured widths and line heights place the text. Pen and font
// changes stay on the canvas afterwards, and DrawPlacementHelp reads the font height left there.
constexpr TColor kSilver = 0xC0C0C0;
// Colours hold blue in the high byte and red in the low one, so 0x0000FF is red and 0xFF0000 is
// blue.
constexpr TColor kGroupedBox = 0x008000;
constexpr TColor kSelectedBox = 0x0000FF;
constexpr TColor kPrintBlue = 0xFF0000;
constexpr TColor kWhite = 0xFFFFFF;

// Cuts towards zero, so 3.7 gives 3 and -3.7 gives -3. The clamp comes first because converting a
// double outside the range of int is undefined. Not-a-number passes through the clamp, so callers
// have to sort it out beforehand, as DrawBoxOutline does with its extent test.
int TruncPixel(double v) {
    return static_cast<int>(std::trunc(std::clamp(v, -1e9, 1e9)));
}

} // namespace

void TCadDrawer::FillClientRect(TColor penColor, TColor brushColor) const {
    if (!canvas_) {
        return;
    }
    FillRectWithFrame(*canvas_, penColor, 1, brushColor, bsSolid, rect_);
}

void TCadDrawer::FillPlacementBackground() const {
    if (!colors_) {
        return;
    }
    FillClientRect(kSilver, colors_->PlacingBack);
}

bool TCadDrawer::DrawBoxOutline(const TPoint3& minCorner, const TPoint3& maxCorner) const {
    if (!canvas_) {
        return false;
    }
    const TBox3 box(minCorner.x, minCorner.y, minCorner.z, maxCorner.x, maxCorner.y, maxCorner.z);
    std::array<double, 8> xs{};
    std::array<double, 8> ys{};
    for (int i = 0; i < 8; ++i) {
        TPoint3 c = box.Corner(i);
        // The corners come in plate coordinates while WorldToScreen takes model points, so the
        // sign of y is turned back: a plate y of -4 becomes a model y of 4.
        c.y = -c.y;
        const TPoint2 s = WorldToScreen(c);
        xs[static_cast<size_t>(i)] = s.x;
        ys[static_cast<size_t>(i)] = s.y;
    }
    const auto [xMin, xMax] = std::minmax_element(xs.begin(), xs.end());
    const auto [yMin, yMax] = std::minmax_element(ys.begin(), ys.end());
    // Not-a-number (no view yet) fails every comparison: treated as outside.
    if (!(*xMax >= rect_.left && *xMin <= rect_.right && *yMax >= rect_.top &&
          *yMin <= rect_.bottom)) {
        return false;
    }
    // The route depends on the view direction alone. Its eleven entries are corner numbers, so one
    // MoveTo and ten LineTo calls draw the outline without lifting the pen.
    const std::array<int, 11> order = BoxOutlineOrder(view_.GetDirection());
    canvas_->MoveTo(TruncPixel(xs[static_cast<size_t>(order[0])]),
                    TruncPixel(ys[static_cast<size_t>(order[0])]));
    for (size_t i = 1; i < order.size(); ++i) {
        canvas_->LineTo(TruncPixel(xs[static_cast<size_t>(order[i])]),
                        TruncPixel(ys[static_cast<size_t>(order[i])]));
    }
    return true;
}

void TCadDrawer::DrawSelectionBox(const Tbuttai& object, const TCadManager& model) const {
    if (!canvas_) {
        return;
    }
    const auto [lo, hi] = object.GetBoundingBox();
    const TGroups groups = model.GetGroups();
    // Membership is looked up by the object's address, so the object has to be the one held by the
    // model and not a copy of it.
    canvas_->Pen.Color = TCadManager::IsInAnyGroup(&object, groups) ? kGroupedBox : kSelectedBox;
    canvas_->Pen.Width = 1;
    canvas_->Pen.Style = psSolid;
    // DrawBoxOutline uses the current pen, so colour, width and style must be set before this
    // call. A box outside the client rectangle draws nothing, but the pen has changed all the
    // same.
    DrawBoxOutline(lo, hi);
}

void TCadDrawer::DrawScaleGrid(int fontSize) const {
    if (!canvas_ || !colors_) {
        return;
    }
    // Display settings that hide the site coordinates leave the grid out.
    if (viewSetting_ && !viewSetting_->IsSiteCoordinatesVisible()) {
        return;
    }
    DrawScaleGridOnCanvas(*canvas_, *this, *colors_, GlobalUnitConverter(), fontSize);
}

void TCadDrawer::DrawNorthMark(const TDrawFlags& flags) const {
    // The factor is the client width divided by 640. A width of 1280 gives k = 2 and puts the mark
    // 64 pixels in from the right edge and 64 down from the top; the height of the rectangle plays
    // no part.
    const double k = (rect_.right - rect_.left) * 0.0015625;
    DrawNorthMarkAt(TruncPixel(rect_.right - 32 * k), TruncPixel(rect_.top + 32 * k), flags);
}

void TCadDrawer::DrawNorthMarkAt(int x, int y, const TDrawFlags& flags) const {
    if (!canvas_ || !colors_) {
        return;
    }
    // Worked out again from the width, so the arrow keeps the same size wherever a caller places
    // it.
    const double k = (rect_.right - rect_.left) * 0.0015625;
    const Tplate arrow =
        MakeDirectionMark(k, siteAzimuth_, view_.GetDirection(), view_.GetElevation());
    TColor color = colors_->DirectionMark;
    if (flags.print) {
        // White would not show on white paper, so it prints as blue; other colours are darkened.
        color = color == kWhite ? kPrintBlue : DarkenColor64(color);
    }
    canvas_->Pen.Color = color;
    canvas_->Pen.Width = 1;
    canvas_->Pen.Style = psSolid;
    auto at = [&](int i) {
        const TPoint3& p = arrow.GetViewPoint(i);
        // View points are added to the position as plain pixel offsets, without scale or y flip,
        // so MakeDirectionMark has to deliver the arrow in its final size. Adding 0.5 before the
        // cut rounds positive positions to the nearest pixel: 10.6 becomes 11.
        return TPoint{TruncPixel(p.x + x + 0.5), TruncPixel(p.y + y + 0.5)};
    };
    const TPoint first = at(0);
    canvas_->MoveTo(first.x, first.y);
    for (int i = 1; i < 9; ++i) {
        const TPoint p = at(i);
        canvas_->LineTo(p.x, p.y);
    }
    // Closes the outline of nine points, 0 to 8, back to its start.
    canvas_->LineTo(first.x, first.y);
}

int TCadDrawer::GetCaptionFontHeight() const {
    // Integer division, with 10 as the lower limit for narrow windows. A width of 1155 gives 21
    // and a height of -31; a width of 300 gives 5, raised to 10, and a height of -15. A negative
    // font height asks for the character height without the internal leading.
    const int s = std::max((rect_.right - rect_.left) / 55, 10);
    return -static_cast<int>(1.5 * s);
}

void TCadDrawer::UseCaptionFont() const {
    // The canvas is used without a test, so callers check it first.
    canvas_->Font.Log.lfCharSet = ProgramState().FontCharset;
    canvas_->Font.Log.lfFaceName = ProgramState().FontName;
    canvas_->Font.SetHeight(GetCaptionFontHeight());
}

void TCadDrawer::DrawCaptionText(const std::string& text, TPoint at, TColor textColor,
                                 TColor backColor) const {
    if (!canvas_) {
        return;
    }
    UseCaptionFont();
    // The text goes in as an argument of "%s", so a percent sign in a translated string is printed
    // and not taken as a format code.
    TextOutFormatOnColor(*canvas_, at.x, at.y, textColor, backColor, "%s", text.c_str());
}

void TCadDrawer::DrawCoordinateReadout(double x, double y) const {
    if (!canvas_ || !colors_) {
        return;
    }
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    const UnitConverter::TUnitConverter& units = GlobalUnitConverter();
    const std::string text =
        "   " +
        Localisation::FormatText(ini.Zuzi_Locate.Coordinate, units.LengthToString(x),
                                 units.LengthToString(y)) +
        "   ";
    DrawCaptionText(text, {rect_.left + 20, rect_.top + 3}, colors_->Memo, colors_->CadBack);
}

void TCadDrawer::DrawPlaceCaption(const Tsetubi& settings, const TDemoCaption* director,
                                  const TDrawFlags& flags) const {
    if (!canvas_ || !colors_) {
        return;
    }
    // Must come before the measurements below, which depend on the font on the canvas.
    UseCaptionFont();
    const double x = 3.0 * GetTextAveCharWidth(*canvas_) + rect_.left;
    const double y = GetTextLineHeight(*canvas_) + rect_.top;
    // Hourly sources name the selected station; the station tables keep the
    // chosen station's name in the same field.
    const std::string& place = settings.GetPlaceName();
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    TextOutOutlined(*canvas_, TruncPixel(x), TruncPixel(y), colors_->Memo,
                    Localisation::FormatText(ini.Common.Region_s, place));
    if (flags.demonstration && director) {
        const int x2 = TruncPixel(x + canvas_->TextWidth("12aa28aa"));
        // Three line heights below the place name. With a line height of 30 and the top at 0, the
        // place name is at 30, the time caption at 75 and this caption at 120, so the three do not
        // meet.
        const int y2 = TruncPixel(y + 3.0 * GetTextLineHeight(*canvas_));
        director->DrawCaption(*canvas_, x2, y2, rect_);
    }
}

void TCadDrawer::DrawTimeCaption(const Ttime& time) const {
    if (!canvas_ || !colors_) {
        return;
    }
    UseCaptionFont();
    const double x = 3.0 * GetTextAveCharWidth(*canvas_) + rect_.left;
    const double y = rect_.top + 2.5 * GetTextLineHeight(*canvas_);
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    TextOutOutlined(*canvas_, TruncPixel(x), TruncPixel(y), colors_->Memo,
                    Localisation::FormatText(ini.Common.MonDayHourMin_d_d_d_d, time.GetMonth(),
                                             time.GetDay(), time.GetHour(), time.GetMinute()));
}

void TCadDrawer::DrawPlacementHelp(bool placing, int pickMode) const {
    if (!canvas_ || !colors_) {
        return;
    }
    const auto& zuzi = Translation::TransString().GetVesmiraIni()->zuzi;
    // Placing takes precedence over the pick mode. Otherwise a negative mode offers choosing, and
    // zero or more offers relocating.
    const std::string& second =
        placing ? zuzi.LClickOk : (pickMode < 0 ? zuzi.LClickChoose : zuzi.LClickRelocate);
    const std::string& third = placing ? zuzi.RClickCancel : zuzi.RClickFinish;
    const std::string* lines[3] = {&zuzi.Message_Disp, &second, &third};
    static const double kRows[3] = {2.0, 3.5, 4.5};
    const int x = rect_.left + 20;
    for (int i = 0; i < 3; ++i) {
        // Each row is placed by the height on the canvas at that moment.
        const int h = std::abs(canvas_->Font.Height());
        const int y = rect_.top + 3 + static_cast<int>(std::trunc(kRows[i] * h));
        DrawCaptionText(*lines[i], {x, y}, colors_->Memo, colors_->CadBack);
    }
}
