#pragma once
// The drawer through which every CAD view of the model is painted and through
// which mouse positions become model coordinates: a canvas (not owned), the
// pixel rectangle painted into, a copy of the view record, the site azimuth and
// the colour scheme, display settings and sun (none owned).
//
// Model points are metres, x east, y north, z up; plate world points store y
// negated. The view plane is that of Tplate::RotateView about the window
// centre. On the screen (y down) a view-plane point (x', y') lies at
// (ox + sx x', oy + sy y') with sx = width / (Xmax - Xmin), sy = -sx and
// (ox, oy) = (L - sx Xmin, T - sy Ymax): the top edge shows Ymax. Only the x
// extent of the window sets the scale; the y extent follows the rectangle.
// In the front view (elevation 0) the window's y cancels out of the picture,
// so oy there also has sx times the view record's front offset added: the
// vertical pan of that view.
//
// The view operations return a new view record and leave the drawer alone; the
// caller stores the result, normally in the document's view record.

#include "cadview/drawflags.h"
#include "cadview/sceneshadows.h"
#include "core/color.h"
#include "core/point.h"
#include "core/rect.h"
#include "document/documentdrawer.h"
#include "document/viewinfo.h"

#include <string>
#include <utility>
#include <vector>

class TCanvas;
class TCadManager;
class TColorSetting;
class TDemoCaption;
class TDraftPicture;
class TDraftPicturePainter;
class Tkage;
class Tsetubi;
class Tbuttai;
class Tpanel;
class Tplate;
class Tsikiti;
class Tsun;
class Ttime;
struct TViewSetting;

// Zoom limits on the window width or height, metres, tested before a step.
constexpr double kMinViewSize = 0.1;
constexpr double kMaxViewSize = 50000.0;

struct TObjectHit {
    bool hit = false;
    double height = 0.0; // view-plane height of the frontmost plate there
};

class TCadDrawer : public TDocumentDrawer {
public:
    TCadDrawer(TCanvas* canvas, const TRect& rect);
    TCadDrawer(const TCadDrawer& other);
    TCadDrawer& operator=(const TCadDrawer& other);
    ~TCadDrawer() override = default;

    TCanvas* GetCanvas() const { return canvas_; }
    void SetCanvas(TCanvas* canvas) { canvas_ = canvas; }
    const TRect& GetRect() const { return rect_; }
    // Stores the rectangle, then fits the window's y extent to it.
    void SetRect(const TRect& rect);
    void FitViewToRect();

    const TColorSetting* GetColorSetting() const { return colors_; }
    void SetColorSetting(const TColorSetting* colors) { colors_ = colors; }
    const TViewSetting* GetViewSetting() const { return viewSetting_; }
    void SetViewSetting(const TViewSetting* setting) { viewSetting_ = setting; }
    // 0 plain, 1 by string, 2 by inverter; 0 without display settings.
    int GetModuleColourMode() const;

    const TViewInfo& GetView() const { return view_; }
    void SetView(const TViewInfo& view) { view_ = view; }
    // The document's site azimuth and view record, before every paint.
    void LoadView(double siteAzimuth, const TViewInfo& view);
    double GetSiteAzimuth() const { return siteAzimuth_; }
    void SetSiteAzimuth(double degrees) { siteAzimuth_ = degrees; }

    // Paints the pixels of picture underlays (not owned); without one the
    // pictures are left out.
    TDraftPicturePainter* GetPicturePainter() const { return picturePainter_; }
    void SetPicturePainter(TDraftPicturePainter* painter) { picturePainter_ = painter; }
    // Computes the face and module shadows of whole-document drawings; empty
    // until the program installs the shadow calculation.
    const TSceneShadowMaker& GetSceneShadowMaker() const { return sceneShadows_; }
    void SetSceneShadowMaker(TSceneShadowMaker maker) { sceneShadows_ = std::move(maker); }

    void SetSun(const Tsun* sun) { sun_ = sun; }
    const Tsun* GetSun() const { return sun_; }
    // Radians; 0 without a sun.
    double GetSunAltitude() const;
    double GetSunAzimuth() const;

    TPoint2 GetViewMin() const { return {view_.GetXMin(), view_.GetYMin()}; }
    TPoint2 GetViewMax() const { return {view_.GetXMax(), view_.GetYMax()}; }
    // (direction, elevation) in degrees.
    TPoint2 GetViewAngles() const { return {view_.GetDirection(), view_.GetElevation()}; }
    TPoint2 GetViewCentre() const { return {view_.GetCenterX(), view_.GetCenterY()}; }
    double GetViewWidth() const { return view_.GetXMax() - view_.GetXMin(); }
    double GetViewHeight() const { return view_.GetYMax() - view_.GetYMin(); }

    double GetScaleX() const override;
    double GetScaleY() const override { return -GetScaleX(); }
    TPoint2 GetOrigin() const override;

    // Whole pixels, halves rounded away from zero.
    TPoint2 WorldToScreen(const TPoint3& model) const override;
    // The model point at the given height under the pixel; in the front view
    // (elevation exactly 0) the pixel row gives the height instead. The inverse
    // of WorldToScreen for rectangles whose top is 0.
    TPoint3 ScreenToWorld(const TPoint2& screen, double height) const;

    // The view zoomed by a wheel delta (positive zooms in; 120 gives 1.12)
    // about the mouse point, which stays over the same model point. Unchanged
    // when the scale is 0 or the window is already at a limit.
    TViewInfo Zoom(int delta, const TPoint2& mouse) const;

    TObjectHit HitTestObject(const TPoint2& mouse, Tbuttai& object) const;
    bool IsObjectAt(const TPoint2& mouse, Tbuttai& object) const;

    // ---- scene plates (caddrawerscene.cpp); nothing without canvas or colours ----

    // The object plates back to front in the drawing order (painters walk it
    // from its last entry) with their ground shadows, face shadows, module
    // shadows, wiring colours and outlines. With shadowsOnly only the shadow
    // casters and their face shadows are painted. The face-shadow and
    // module-shadow plates are matched to their faces by serial number.
    void DrawScenePlates(std::vector<Tplate*>& objectPlates, std::vector<Tplate*>& faceShadows,
                         std::vector<Tplate*>& moduleShadows, const std::vector<int>& order,
                         bool shadowsOnly, const TDrawFlags& flags) const;
    // The section plates sorted for the view and painted without shadows.
    void DrawGroundPlates(std::vector<Tplate*>& plates, const TDrawFlags& flags) const;
    // The same in the order computed for the drawer's view.
    void DrawSorted(std::vector<Tplate*>& objectPlates, std::vector<Tplate*>& faceShadows,
                    std::vector<Tplate*>& moduleShadows, bool shadowsOnly,
                    const TDrawFlags& flags) const;

    // The dashed blue outline of an object being placed or dragged, in
    // not-xor mode so that drawing it twice removes it; its plates are rebuilt
    // first. Leaves the pen solid in copy mode.
    void DrawGhostOutline(Tbuttai& object) const;
    // The object's name label; a marker size of the client width div 56.
    void DrawObjectName(const Tbuttai& object, const TDrawFlags& flags) const;
    // The site's outline, turned into the view and filled in the site colour.
    void DrawSite(const Tsikiti& site, const TDrawFlags& flags) const;
    // The site's name label when its name is shown, sized as the object names.
    void DrawSiteName(const Tsikiti& site, const TDrawFlags& flags) const;
    // The picture underlay on its corners through this drawer's mapping, with
    // the picture painter.
    void DrawPicture(const TDraftPicture& picture) const;

    // ---- whole documents (drawdocument.cpp) ----

    // A copy of the document's model drawn through a copy of this drawer on
    // the canvas and rectangle, for printing: the view fitted to the rectangle,
    // no site coordinates, the sun placed for the model time.
    void DrawDocumentView(const Tkage& document, TCanvas& canvas, const TRect& rect) const override;
    // The document's loci through a copy of this drawer (drawdocumentlocus.cpp).
    bool CalcDocumentLocus(Tkage& document, TCanvas& canvas, const TRect& rect,
                           const Cad::Draw::Locus::TLocusProgress& progress,
                           Shadow::TReflectionRecorder* recorder,
                           Cad::Draw::Locus::TKiseki_1day& locus) const override;
    void DrawDocumentLocus(const Tkage& document, TCanvas& canvas, const TRect& rect,
                           const Cad::Draw::Locus::TKiseki_1day& locus, bool print) const override;

    // ---- marks and captions (caddrawermarks.cpp); nothing without a canvas ----

    // The client rectangle filled solid inside a frame of width 1.
    void FillClientRect(TColor penColor, TColor brushColor) const;
    // Silver frame, the scheme's placing background inside.
    void FillPlacementBackground() const;
    // The box's visible edges as one polyline with the current pen; corners in
    // plate coordinates (y negated). False when the box lies wholly outside the
    // client rectangle and nothing was drawn.
    bool DrawBoxOutline(const TPoint3& minCorner, const TPoint3& maxCorner) const;
    // Green around an object of a group, red otherwise; the pen stays set.
    void DrawSelectionBox(const Tbuttai& object, const TCadManager& model) const;
    // The site-coordinate grid in the program's length units (scalegrid.h).
    void DrawScaleGrid(int fontSize) const;
    // The north arrow in the upper right corner, sized to the client width.
    void DrawNorthMark(const TDrawFlags& flags) const;
    void DrawNorthMarkAt(int x, int y, const TDrawFlags& flags) const;
    // Caption font of the user-interface face: height -trunc(1.5 s) with
    // s = max(client width div 55, 10).
    int GetCaptionFontHeight() const;
    void DrawCaptionText(const std::string& text, TPoint at, TColor textColor,
                         TColor backColor) const;
    // The mouse position in the program's length units at (L + 20, T + 3).
    void DrawCoordinateReadout(double x, double y) const;
    // "region" and the place name of the site settings, outlined below the
    // top edge; during a demonstration the player's caption below it.
    void DrawPlaceCaption(const Tsetubi& settings, const TDemoCaption* director,
                          const TDrawFlags& flags) const;
    // Month, day, hour and minute outlined below the place caption.
    void DrawTimeCaption(const Ttime& time) const;
    // The three help lines of the placing screen; pickMode < 0 while objects
    // are being chosen. The first line is spaced by the font height left on the
    // canvas, the others by the caption height.
    void DrawPlacementHelp(bool placing, int pickMode) const;

private:
    // The program's UI face at the caption height on the canvas.
    void UseCaptionFont() const;

    TCanvas* canvas_;
    TRect rect_;
    const TColorSetting* colors_ = nullptr;
    const TViewSetting* viewSetting_ = nullptr;
    TViewInfo view_;
    double siteAzimuth_ = 0.0;
    const Tsun* sun_ = nullptr;
    TDraftPicturePainter* picturePainter_ = nullptr;
    TSceneShadowMaker sceneShadows_;
};

TViewRect ToViewRect(const TRect& rect);

// The window moved by a pixel offset along the screen axes as they lie in the
// model; the result is fitted to the rectangle. In the front view the
// vertical part changes the front offset; the window's y stays.
TViewInfo PanView(const TViewInfo& view, const TRect& rect, double dx, double dy);

// New (direction, elevation) after a left-button drag: a drag across the whole
// rectangle turns by 180 degrees; rounded to 0.01, direction folded into
// -180..180, elevation clamped into 0..90.
TPoint2 RotateViewAnglesByDrag(const TRect& rect, const TPoint2& angles, double dx, double dy);

// The window rule of FitViewToRect on two loose corners: x kept, y about its
// centre matched to the rectangle's shape.
void FitRangeToRect(TPoint2& minCorner, TPoint2& maxCorner, const TRect& rect);

// Turns every plate into the view (edge equations computed, nothing removed)
// and returns the painter's order of their indices, front first: painters walk
// it from its last entry.
std::vector<int> MakeDrawingOrder(std::vector<Tplate*>& plates, const TViewInfo& view);
