// The drawer's scene plates: faces back to front with their shadows, wiring
// colours and outlines.

#include "cadview/caddrawer.h"

#include "core/canvas.h"
#include "core/colorsetting.h"
#include "core/palette.h"
#include "document/draftpicturedrawing.h"
#include "document/kage.h"
#include "geometry/plate.h"
#include "geometry/platedraw.h"
#include "model/buttai.h"
#include "model/cadtype.h"
#include "model/panel.h"
#include "model/site.h"
#include "model/sun.h"

#include <cmath>
#include <numbers>

namespace {

// Paints plates by the painter's method: farther faces first, nearer ones over them.
// DrawScenePlates lays down the ground shadows and light patches, turns the plate lists into the
// view, then walks the order from its last entry, adding shadows and outline to a face before
// going on to the next. DrawSorted supplies that order from the drawer's own view, and
// DrawGroundPlates does the same without shadows. The plates are working data: painting overwrites
// their view points and some of their shading fields. The remaining methods pass the drawer's
// mapping on to objects, sites and pictures that draw themselves.
constexpr TColor kModuleShadowColor = 0x400040;
constexpr int kKindSun = 10;
constexpr TColor kGhostColour = 0xFF0000; // blue
// The serial of a reflected-light patch on the ground.
constexpr int kGroundPatchSerial = -1;

// What one paint needs, gathered once so that the helpers share a single mapping. It refers to the
// canvas and the colours without owning them, so it must not outlive the call that builds it.
struct TSceneContext {
    TCanvas& canvas;
    const TColorSetting& colors;
    double sx, ox, sy, oy;
    int colourMode;
    bool moduleLines;
};

double SceneRadians(double degrees) {
    return degrees * (1.0 / 180.0) * std::numbers::pi;
}

TPlateDrawModes Modes(const TDrawFlags& flags) {
    TPlateDrawModes modes;
    modes.shadowLocusDisplay = flags.shadedFaces;
    modes.printPicture = flags.print;
    return modes;
}

// Turns the plates in place about the window centre and then computes their edge equations, which
// have to follow the turn. Plates must pass through here, or through MakeDrawingOrder, before they
// are drawn in a new view.
void RotateToView(std::vector<Tplate*>& plates, const TViewInfo& view) {
    const double a = SceneRadians(view.GetDirection());
    const double b = SceneRadians(view.GetElevation());
    for (Tplate* p : plates) {
        p->RotateView(a, b, view.GetCenterX(), view.GetCenterY());
        p->CalcEdgeEquations(false);
    }
}

void DrawPlate(const TSceneContext& c, const Tplate& p, const TPlateDrawModes& modes) {
    p.Draw(c.canvas, c.sx, c.ox, c.sy, c.oy, c.colors, modes);
}

bool IsOwnFaceShadowPlate(const Tplate& p) {
    // Attached plates belong to the ground pass of DrawScenePlates, so they are not painted again
    // over their face.
    if (p.linkRole == Tplate::kLinkAttached) {
        return false;
    }
    // A reflection monitor seen edge-on has no face of its own to shade.
    return !(p.kind == Tplate::kKindReflectedLight && !p.IsClockwise(true));
}

// The face shadows of one face, painted as shaded faces whatever the caller's
// mode.
void DrawObjectShadows(const TSceneContext& c, const Tplate& face,
                       const std::vector<Tplate*>& faceShadows, const TDrawFlags& flags) {
    TDrawFlags shaded = flags;
    shaded.shadedFaces = true;
    const TPlateDrawModes modes = Modes(shaded);
    // Several shadow plates may carry the serial of one face. They are painted in list order, so a
    // later one covers an earlier one. The list is searched afresh for each face.
    for (const Tplate* s : faceShadows) {
        if (s->serial == face.serial && IsOwnFaceShadowPlate(*s)) {
            DrawPlate(c, *s, modes);
        }
    }
}

// Tells how an array is drawn: true means that a plate stands for one module cell and is coloured
// and outlined by itself; false means that the array draws its module colours and frames in one
// call.
bool IsModuleWise(const Tpanel& array) {
    return array.ArchChecked || array.RoofMaterialChecked || array.ArrayShape == PANEL_BARA;
}

void DrawWiringColours(const TSceneContext& c, Tplate& p, const Tpanel& array,
                       const TPlateDrawModes& modes) {
    if (!IsModuleWise(array)) {
        // The last argument is true for colouring by inverter and false for colouring by string.
        array.DrawModuleColors(c.canvas, c.sx, c.ox, c.sy, c.oy, c.colourMode == 2);
        return;
    }
    const TColor own = p.color;
    const size_t cell = static_cast<size_t>(p.plateIndex);
    // The plate index is the cell number here. A plate with an index outside the cell list, or a
    // cell without a circuit or string number, is drawn in its own colour.
    if (p.plateIndex >= 0 && cell < array.Cells().size()) {
        const Tmodule& module = array.Cells()[cell];
        if (c.colourMode == 2 && module.CircuitIndex >= 0) {
            p.color = SeriesColorDark(module.CircuitIndex);
        } else if (c.colourMode == 1 && module.StringIndex >= 0) {
            p.color = SeriesColorLight(module.StringIndex);
        }
    }
    DrawPlate(c, p, modes);
    // The wiring colour is lent for one drawing. Without this line the plate would keep it and
    // show it in later paints with wiring colours switched off.
    p.color = own;
}

void DrawModuleShadows(const TSceneContext& c, const Tplate& face,
                       std::vector<Tplate*>& moduleShadows, const TPlateDrawModes& modes) {
    for (Tplate* s : moduleShadows) {
        if (s->serial == face.serial && s->kind == Tplate::kKindModule) {
            // The shading is written into the shadow plate itself and stays there after the paint,
            // which is why the list is not const.
            s->inShadow = true;
            s->shadeColor = kModuleShadowColor;
            DrawPlate(c, *s, modes);
        }
    }
}

void DrawArrayOutline(const TSceneContext& c, const Tplate& p, const Tpanel& array,
                      const TPlateDrawModes& modes) {
    // Module-wise arrays are left out because their plates are single modules and get their own
    // outline below.
    if (c.moduleLines && !IsModuleWise(array)) {
        array.DrawModuleFrames(c.canvas, c.sx, c.ox, c.sy, c.oy, &c.colors);
    }
    TColor color = 0;
    // Visible reflected light decides the colour before the frame does; in both cases the array's
    // own colour replaces the scheme's if it has one.
    if (array.ReflectedLightVisible) {
        color = array.IsOwnColor ? array.ColorReflectedLight : c.colors.ReflectLight;
    } else {
        color = array.IsOwnColor ? array.ColorOfFrame : c.colors.PanelFrame;
    }
    p.DrawOutline(c.canvas, c.sx, c.ox, c.sy, c.oy, color, 1, psSolid, modes);
}

// Null means that the plate is to be treated as an ordinary face: it is of another kind, has no
// owner, or its owner is not an array.
const Tpanel* ArrayOf(const Tplate& p) {
    return p.kind == Tplate::kKindModule ? dynamic_cast<const Tpanel*>(p.owner) : nullptr;
}

// The name-label view of the drawer's window, colours and flags; a marker
// size of the client width div 56.
TNameLabelView MakeNameLabelView(const TCadDrawer& d, const TDrawFlags& flags) {
    const TPoint2 o = d.GetOrigin();
    TNameLabelView label;
    label.canvas = d.GetCanvas();
    label.azimuth = SceneRadians(d.GetView().GetDirection());
    label.tilt = SceneRadians(d.GetView().GetElevation());
    label.centreX = d.GetView().GetCenterX();
    label.centreY = d.GetView().GetCenterY();
    label.scaleX = d.GetScaleX();
    label.scaleY = d.GetScaleY();
    label.offsetX = o.x;
    label.offsetY = o.y;
    // Window width times scale is the client width in pixels: 50 m at 22.4 pixels per metre gives
    // 1120, and a height of 20.
    label.fontHeight = static_cast<int>(std::trunc(d.GetViewWidth() * d.GetScaleX() / 56));
    // The colour scheme is used without a test here, so both callers return early when there is
    // none.
    label.textColor = d.GetColorSetting()->Memo;
    label.shadowLocusMode = flags.shadedFaces;
    return label;
}

} // namespace

void TCadDrawer::DrawScenePlates(std::vector<Tplate*>& objectPlates,
                                 std::vector<Tplate*>& faceShadows,
                                 std::vector<Tplate*>& moduleShadows, const std::vector<int>& order,
                                 bool shadowsOnly, const TDrawFlags& flags) const {
    if (objectPlates.empty() || !canvas_ || !colors_) {
        return;
    }
    const TPoint2 o = GetOrigin();
    const TSceneContext c{*canvas_,
                          *colors_,
                          GetScaleX(),
                          o.x,
                          GetScaleY(),
                          o.y,
                          GetModuleColourMode(),
                          viewSetting_ ? viewSetting_->ModulesVisible : false};
    const TPlateDrawModes modes = Modes(flags);
    // A missing sun counts as a sun below the horizon: no ground shadows or light patches are
    // drawn, and the sun's own plate is skipped.
    const bool sunUp = sun_ && sun_->IsAboveHorizon(true);
    if (sunUp) {
        // Ground shadows are left out in just one case, when shaded faces and the shadows-only
        // pass are both asked for.
        if (!(flags.shadedFaces && shadowsOnly)) {
            // One plate serves every ground shadow of the paint.
            Tplate shadow;
            // The sun's azimuth is in radians and the site's in degrees, so the latter is
            // converted before the sum: a site azimuth of 90 adds about 1.571.
            const double azimuth = GetSunAzimuth() + siteAzimuth_ * std::numbers::pi / 180.0;
            for (const Tplate* p : objectPlates) {
                if (!TCadType(p->kind).CastsShadow()) {
                    continue;
                }
                // The shared plate is filled anew for each caster, so it has to be turned into the
                // view again each time. A false result means there is no shadow to draw for this
                // plate.
                if (shadow.MakeGroundShadow(azimuth, GetSunAltitude(), *p)) {
                    shadow.RotateView(SceneRadians(view_.GetDirection()), SceneRadians(view_.GetElevation()),
                                      view_.GetCenterX(), view_.GetCenterY());
                    DrawPlate(c, shadow, modes);
                }
            }
        }
        // The reflected light on the ground lies on no face: it is drawn on
        // the ground, under every face, as the ground shadows are.
        for (Tplate* s : faceShadows) {
            if (s->serial == kGroundPatchSerial) {
                std::vector<Tplate*> one{s};
                // The turn of the whole list comes further down, so a plate drawn this early has
                // to be turned by itself first.
                RotateToView(one, view_);
                DrawPlate(c, *s, modes);
            }
        }
        // Attached plates are drawn unless shaded faces are on and the full scene is being
        // painted. Like the ground shadows they go down before the faces, so that nearer faces
        // cover them.
        if (!(flags.shadedFaces && !shadowsOnly)) {
            for (Tplate* s : faceShadows) {
                if (s->linkRole == Tplate::kLinkAttached) {
                    std::vector<Tplate*> one{s};
                    RotateToView(one, view_);
                    DrawPlate(c, *s, modes);
                }
            }
        }
    }
    // The shadow lists are turned together with the faces because the loop below paints shadow
    // plates in between the faces, and both must lie in the same view.
    RotateToView(objectPlates, view_);
    RotateToView(faceShadows, view_);
    RotateToView(moduleShadows, view_);
    // The order lists the front plate first, so it is walked backwards: an order of 2, 0, 1 paints
    // plate 1, then 0, then 2 on top.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        // The order comes from the caller, so an index that does not fit this list is skipped and
        // not used to read outside it.
        if (*it < 0 || static_cast<size_t>(*it) >= objectPlates.size()) {
            continue;
        }
        Tplate& p = *objectPlates[static_cast<size_t>(*it)];
        if (shadowsOnly) {
            // In the shadows-only pass other plates are passed over, and the casters get no
            // outline.
            if (TCadType(p.kind).CastsShadow()) {
                DrawPlate(c, p, modes);
                DrawObjectShadows(c, p, faceShadows, flags);
            }
            continue;
        }
        if (p.kind == kKindSun && !sunUp) {
            continue;
        }
        const Tpanel* array = ArrayOf(p);
        if (c.colourMode != 0 && array && array->ModuleCellsVisible) {
            // Wiring colours take the place of the shade colour and the face shadows for this
            // plate; the module shadows go on top of them.
            DrawWiringColours(c, p, *array, modes);
            DrawModuleShadows(c, p, moduleShadows, modes);
        } else {
            // The face in its shade colour; its lit parts come from the
            // face-shadow plates painted over it.
            p.inShadow = true;
            DrawPlate(c, p, modes);
            // The mark must be cleared again because the plate outlives this paint. It is set to
            // false whatever it was before.
            p.inShadow = false;
            DrawObjectShadows(c, p, faceShadows, flags);
        }
        // The outline comes last, since the shadow plates painted just before would cover it.
        if (array) {
            DrawArrayOutline(c, p, *array, modes);
        } else {
            p.DrawOutline(c.canvas, c.sx, c.ox, c.sy, c.oy, PaletteColor(8), 1, psSolid, modes);
        }
    }
}

void TCadDrawer::DrawGroundPlates(std::vector<Tplate*>& plates, const TDrawFlags& flags) const {
    if (plates.empty() || !canvas_ || !colors_) {
        return;
    }
    const TPoint2 o = GetOrigin();
    const TSceneContext c{*canvas_,
                          *colors_,
                          GetScaleX(),
                          o.x,
                          GetScaleY(),
                          o.y,
                          GetModuleColourMode(),
                          viewSetting_ ? viewSetting_->ModulesVisible : false};
    const TPlateDrawModes modes = Modes(flags);
    // MakeDrawingOrder also turns the plates into the view, so no separate turn is needed before
    // drawing them.
    const std::vector<int> order = MakeDrawingOrder(plates, view_);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (*it < 0 || static_cast<size_t>(*it) >= plates.size()) {
            continue;
        }
        Tplate& p = *plates[static_cast<size_t>(*it)];
        const Tpanel* array = ArrayOf(p);
        if (c.colourMode != 0 && array && array->ModuleCellsVisible) {
            DrawWiringColours(c, p, *array, modes);
            DrawArrayOutline(c, p, *array, modes);
            continue;
        }
        DrawPlate(c, p, modes);
        if (array) {
            DrawArrayOutline(c, p, *array, modes);
        } else {
            p.DrawOutline(c.canvas, c.sx, c.ox, c.sy, c.oy, PaletteColor(8), 1, psSolid, modes);
        }
    }
}

void TCadDrawer::DrawSorted(std::vector<Tplate*>& objectPlates, std::vector<Tplate*>& faceShadows,
                            std::vector<Tplate*>& moduleShadows, bool shadowsOnly,
                            const TDrawFlags& flags) const {
    // The order is made with the same view that DrawScenePlates turns the plates into, and its
    // entries are positions in objectPlates, so the list must not be changed between the two
    // calls.
    const std::vector<int> order = MakeDrawingOrder(objectPlates, view_);
    DrawScenePlates(objectPlates, faceShadows, moduleShadows, order, shadowsOnly, flags);
}

void TCadDrawer::DrawGhostOutline(Tbuttai& object) const {
    if (!canvas_ || !colors_) {
        return;
    }
    canvas_->Pen.Style = psDash;
    // In this mode a second drawing of the same pixels restores the picture. To remove an outline,
    // call again with the object and the view unchanged, before either is moved.
    canvas_->Pen.Mode = pmNotXor;
    // MakePlates takes a pointer it may write through, so it gets a copy and the shared scheme
    // stays as it is.
    TColorSetting colours = *colors_;
    object.MakePlates(0, &colours);
    const TPoint2 o = GetOrigin();
    const double a = SceneRadians(view_.GetDirection());
    const double b = SceneRadians(view_.GetElevation());
    // PlateCount sets how many entries of Plates are in use after the rebuild.
    for (int i = 0; i < object.PlateCount; ++i) {
        Tplate& p = object.Plates[static_cast<size_t>(i)];
        p.RotateView(a, b, view_.GetCenterX(), view_.GetCenterY());
        p.DrawOutline(*canvas_, GetScaleX(), o.x, GetScaleY(), o.y, kGhostColour, 1, psDash,
                      TPlateDrawModes{});
    }
    canvas_->Pen.Style = psSolid;
    // Without the return to copy mode, whatever is drawn next would be combined with the pixels
    // already there.
    canvas_->Pen.Mode = pmCopy;
}

void TCadDrawer::DrawObjectName(const Tbuttai& object, const TDrawFlags& flags) const {
    if (!canvas_ || !colors_) {
        return;
    }
    object.DrawName(MakeNameLabelView(*this, flags));
}

void TCadDrawer::DrawSite(const Tsikiti& site, const TDrawFlags& flags) const {
    if (!canvas_ || !colors_) {
        return;
    }
    const TPoint2 o = GetOrigin();
    // The site takes the view angles in degrees, straight from the view record, unlike the plates
    // and name labels, which get radians.
    site.Draw(*canvas_, view_.GetDirection(), view_.GetElevation(), view_.GetXMin(),
              view_.GetYMin(), view_.GetXMax(), view_.GetYMax(), GetScaleX(), GetScaleY(), o.x, o.y,
              colors_, Modes(flags));
}

void TCadDrawer::DrawSiteName(const Tsikiti& site, const TDrawFlags& flags) const {
    if (!canvas_ || !colors_) {
        return;
    }
    site.DrawName(MakeNameLabelView(*this, flags));
}

void TCadDrawer::DrawPicture(const TDraftPicture& picture) const {
    // No colour scheme is needed here, but a picture painter is; without one the underlay is
    // skipped.
    if (!canvas_ || !picturePainter_) {
        return;
    }
    DrawPictureOnDrawer(picture, *canvas_, *picturePainter_, *this);
}
