/*
 * Connects the CAD view to its window: mouse and key events go to one TCadMainControl, which holds
 * the pointed object, selection, drag and rotation, and this frame paints from that state.
 * PaintScene brings sun and tracking panels up to date, has the control paint the view and then
 * lays marks and captions over it. Marks that follow the pointer go to a transparent overlay when
 * the view setting asks for one, otherwise onto the frame. The pop-up menu draws on one table of
 * actions, some of which the owning window carries out. A modal window's block is passed on as the
 * frame's enabled state.
 */
#include "cadview/ui/framecadmain.h"

#include "cadview/caddrawer.h"
#include "cadview/drawdocument.h"
#include "cadview/intervalsnapdraw.h"
#include "cadview/overlapmarks.h"
#include "cadview/printimage.h"
#include "cadview/snapping.h"
#include "cadview/ui/cadoptionaccess.h"
#include "cadview/ui/forminputxyangle.h"
#include "cadview/ui/forminputxyz.h"
#include "core/colorsetting.h"
#include "core/drawfunc.h"
#include "core/programstate.h"
#include "core/ui/metafile.h"
#include "core/ui/qtcanvas.h"
#include "core/ui/subclass.h"
#include "core/ui/transparentform.h"
#include "document/cadmanager.h"
#include "document/kage.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"
#include "model/buttai.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <cmath>

namespace {

// The key colour of the overlay: marks are drawn in black, white and colours.
constexpr TColor kOverlayKeyColor = 0xFF00FF;
// In pixels, so a mark covers a box of 10 by 10 around its point.
constexpr int kMarkRadius = 5;

// One row for each QAction: name becomes its object name, and caption is UTF-8 text that stands
// until a translation replaces it.
struct TActionEntry {
    TCadAction action;
    const char* name;
    const char* caption;
};

// The action list in its order, with the built-in captions.
const TActionEntry kActions[] = {
    {TCadAction::Edit, "ActionEdit", "Edit"},
    {TCadAction::Delete, "ActionDelete", "Delete"},
    {TCadAction::Locate, "ActionLocate", "Locate"},
    {TCadAction::DeleteSelected, "ActionDeleteSelected", "Delete"},
    {TCadAction::LocateSelected, "ActionLocateSelected", "Locate"},
    {TCadAction::NewArray, "ActionNewArray", "ActionNewArray"},
    {TCadAction::NewHouse, "ActionNewHouse", "ActionNewHouse"},
    {TCadAction::NewBuilding, "ActionNewBuilding", "ActionNewBuilding"},
    {TCadAction::NewPole, "ActionNewPole", "ActionNewPole"},
    {TCadAction::NewFree, "ActionNewFree", "ActionNewFree"},
    {TCadAction::NewPoly, "ActionNewPoly", "ActionNewPoly"},
    {TCadAction::NewTree, "ActionNewTree", "ActionNewTree"},
    {TCadAction::NewSkyline, "ActionNewSkyline", "ActionNewSkyline"},
    {TCadAction::NewComment, "ActionNewComment", "ActionNewComment"},
    {TCadAction::CopyImage, "ActionCopyImage", "ActionCopyImage"},
    {TCadAction::AdjustHeightSelected, "ActionAdjustHeightSelected", "ActionAdjustHeightSelected"},
    {TCadAction::OffsetMoveSelected, "ActionOffsetMoveSelected", "OffsetMove"},
    {TCadAction::RotationMouse, "ActionRotationMouse", "マウスで回転"},
    {TCadAction::RotationDialog, "ActionRotationDialog", "数値を指定して回転"},
    {TCadAction::NewSection, "ActionNewSection", "ActionNewSection"},
    {TCadAction::Group, "ActionGroup", "Group"},
    {TCadAction::AddGroup, "ActionAddGroup", "AddGroup"},
    {TCadAction::GroupRelease, "ActionGroupRelease", "GroupRelease"},
    {TCadAction::GroupEdit, "ActionGroupEdit", "GroupEdit"},
    {TCadAction::ObjectRelease, "ActionObjectRelease", "ObjectRelease"},
    {TCadAction::SelectGroupRelease, "ActionSelectGroupRelease", "SelectGroupRelease"},
};

// Guards ToPixel: rounding NaN or infinity to an integer has no defined result, so callers test a
// projected point here first.
bool IsFinite(const TPoint2& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Halves round away from zero: 10.5 becomes 11 and -10.5 becomes -11.
TPoint ToPixel(const TPoint2& p) {
    return TPoint{static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
}

// Skips a point that has no finite place on the screen. The pen and brush stay changed afterwards,
// so whatever is drawn next must set its own.
void FilledCircle(TCanvas& canvas, const TPoint2& at, TColor colour) {
    if (!IsFinite(at)) {
        return;
    }
    const TPoint p = ToPixel(at);
    canvas.Pen.Color = clBlack;
    canvas.Pen.Width = 1;
    canvas.Pen.Style = psSolid;
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = colour;
    canvas.Ellipse(p.x - kMarkRadius, p.y - kMarkRadius, p.x + kMarkRadius, p.y + kMarkRadius);
}

// A key event carries no mouse button, so none is passed on.
TShiftState KeyShiftState(Qt::KeyboardModifiers modifiers) {
    return ShiftStateOf(modifiers, Qt::NoButton);
}

} // namespace

// The base class owns the control; main_ is the same object under its real type and must not be
// deleted here. The 100 by 100 rectangle only serves until the first paint binds the real size.
TFrameCadMain::TFrameCadMain(QWidget* owner)
    : TFrameCadView(owner, std::make_unique<TCadMainControl>(nullptr, TRect(0, 0, 100, 100))),
      main_(static_cast<TCadMainControl*>(&Control())) {
    setObjectName(QStringLiteral("FrameCadMain"));
    setFocusPolicy(Qt::ClickFocus);
    // Without tracking, moves would arrive only while a button is held, and the hover marks and
    // the hint would not follow the pointer.
    setMouseTracking(true);
    PopupMenuRightClick = new QMenu(this);
    PopupMenuRightClick->setObjectName(QStringLiteral("PopupMenuRightClick"));
    // Comes before Translate, so the actions already exist when the form's texts are translated.
    CreateActions();
    Translation::Translate("TFrameCadMain", this);
    ApplyUiFont(this);

    // The overlay repaints with the frame beneath it.
    main_->OnChanged = [this] { update(); };
    OnPaint = [this](QObject*) {
        if (const TColorSetting* colours = main_->GetDrawer().GetColorSetting()) {
            BufferColor = colours->CadBack;
        }
        // The canvas and the size can differ from the last paint, so the control is bound to them
        // again each time.
        main_->SetSurface(GetDrawCanvas(), TRect(0, 0, width(), height()));
        PaintScene(GetDrawCanvas(), TRect(0, 0, width(), height()));
    };
    // While OnPointInput is set it sees the click first, with the pointed position refreshed for
    // this very click. True from it uses the click up; false lets the normal left click follow.
    OnLeftClick = [this](QObject*, TMouseButton, TShiftState shift, int x, int y) {
        if (OnPointInput) {
            main_->UpdatePointed(0, x, y);
            if (OnPointInput(main_->GetPointed().Point)) {
                update();
                return;
            }
        }
        main_->LeftClick(shift, x, y);
    };
    OnRightClick = [this](QObject*, TMouseButton, TShiftState, int x, int y) { RightClick(x, y); };
    // The drag starts where the button went down, because the pointer has already moved on by the
    // time a drag is recognised.
    OnLeftDragBegin = [this](QObject*, TShiftState shift, int, int) {
        const TPoint down = LeftDownPoint();
        main_->LeftDragBegin(shift, down.x, down.y);
    };
    OnLeftDragging = [this](QObject*, TShiftState shift, int x, int y, int dx, int dy) {
        main_->LeftDragging(shift, x, y, dx, dy);
    };
    OnLeftDragEnd = [this](QObject*, TMouseButton, TShiftState shift, int x, int y) {
        main_->LeftDragEnd(shift, x, y);
    };
    OnMouseDown = [this](QObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
        // Kept for Execute, which places a new object here: by the time a menu item is chosen the
        // pointer is somewhere else.
        if (button == mbRight) {
            rightDown_ = TPoint2(x, y);
        }
        FrameMouseDown(sender, button, shift, x, y);
        // Ctrl and Alt reach the frame.
        setFocus(Qt::MouseFocusReason);
    };
    OnMouseMove = [this](QObject* sender, TShiftState shift, int x, int y) {
        // In rotation mode 3 the preview turns with the pointer, so the pointed position is
        // refreshed before the preview is computed from it, and the whole frame repaints to show
        // it.
        if (main_->GetRotationMode() == 3) {
            main_->UpdatePointed(shift, x, y);
            main_->UpdateRotationPreview();
            update();
        }
        FrameMouseMove(sender, shift, x, y);
        MouseMoved(shift, x, y);
    };
    // Listens to the top-level window's events after the window has handled them; WatchWindow
    // picks the window.
    windowHook_ = new TSubClass(this);
    windowHook_->OnMessageAfter = [this](TSubClass*, QEvent* message) {
        WindowBlockedChange(message);
    };
    WatchWindow();
}

TFrameCadMain::~TFrameCadMain() = default;

// Fills actions_ from the table. BuildPopupMenu looks actions up with at(), which throws for a
// missing kind, so each kind a menu can offer needs a row in kActions.
void TFrameCadMain::CreateActions() {
    for (const TActionEntry& entry : kActions) {
        auto* action = new QAction(QString::fromUtf8(entry.caption), this);
        action->setObjectName(QString::fromLatin1(entry.name));
        actions_[entry.action] = action;
        // The lambda captures a copy of the kind, so it does not depend on the loop's reference.
        const TCadAction which = entry.action;
        // The owner's actions are the main window's; the comment has none.
        if (!IsOwnerAction(which) && which != TCadAction::NewComment) {
            connect(action, &QAction::triggered, this, [this, which] { Execute(which); });
        }
    }
    // These fields are second names for the six owner actions, so that the window can connect
    // them. The [] lookup would put in a null pointer if the table lacked one.
    ActionEdit = actions_[TCadAction::Edit];
    ActionAddGroup = actions_[TCadAction::AddGroup];
    ActionGroupRelease = actions_[TCadAction::GroupRelease];
    ActionGroupEdit = actions_[TCadAction::GroupEdit];
    ActionObjectRelease = actions_[TCadAction::ObjectRelease];
    ActionSelectGroupRelease = actions_[TCadAction::SelectGroupRelease];
}

// Runs the actions this frame handles itself. The kinds that create objects have no case of their
// own and are sorted out in the default branch.
void TFrameCadMain::Execute(TCadAction action) {
    switch (action) {
    case TCadAction::Delete:
        main_->DeletePointed();
        break;
    case TCadAction::Locate:
        main_->LocatePointed();
        break;
    case TCadAction::DeleteSelected:
        main_->DeleteSelected();
        break;
    case TCadAction::LocateSelected:
        main_->LocateSelected();
        break;
    case TCadAction::CopyImage:
        ActionCopyImageExecute();
        break;
    case TCadAction::AdjustHeightSelected:
        main_->AdjustHeightSelected();
        break;
    case TCadAction::OffsetMoveSelected:
        ActionOffsetMoveSelectedExecute();
        break;
    case TCadAction::RotationMouse:
        main_->StartMouseRotation();
        break;
    case TCadAction::RotationDialog:
        ActionRotationDialogExecute();
        break;
    case TCadAction::Group:
        main_->GroupSelected();
        break;
    default:
        // A negative kind means the action creates no object. Otherwise the object goes where the
        // right button was last pressed, in frame pixels.
        if (const int kind = NewObjectKind(action); kind >= 0) {
            main_->NewObject(kind, rightDown_);
        }
        break;
    }
    update();
}

// ---- bindings ----

TCadDrawer* TFrameCadMain::GetDrawerFor(QWidget* form) {
    // The drawer is handed out only for the top-level window that holds this frame; null or
    // another form gets null.
    return form && form == window() ? &main_->GetDrawer() : nullptr;
}

// The setting decides whether there is an overlay, so the overlay is brought into line right after
// the change.
void TFrameCadMain::SetViewSetting(TViewSetting* setting) {
    main_->SetViewSetting(setting);
    UpdateOverlay();
}

// Null unbinds the options. The pointer is kept because SetFrameEnabled passes the enabled state
// on through it, so the object must stay alive while it is bound.
void TFrameCadMain::SetCadOptionAccess(Cad::TCadOptionAccess* access) {
    optionAccess_ = access;
    main_->SetCadOption(access ? &access->GetOption() : nullptr);
}

// A hidden sun cannot be hit. The view is prepared before the test, since the drawer answers from
// its current projection and not from the last painted picture.
bool TFrameCadMain::HitSun(int x, int y) {
    TCadManager* model = main_->GetCadManager();
    if (!main_->IsSunVisible() || !model) {
        return false;
    }
    main_->PrepareView();
    return main_->GetDrawer().IsObjectAt(TPoint2(x, y), model->GetSun());
}

// Returns -1 without a model; otherwise the model searches its sites using the drawer's prepared
// view.
int TFrameCadMain::HitSite(int x, int y) {
    TCadManager* model = main_->GetCadManager();
    if (!model) {
        return -1;
    }
    main_->PrepareView();
    return model->FindSiteAt(TPoint2(x, y), main_->GetDrawer());
}

// Builds both caption texts, measures them in the caption font and tests the point against the
// resulting rectangles. The canvas serves for measuring, but its font stays changed.
int TFrameCadMain::HitCaption(int x, int y, const TRect& view, TCanvas& canvas,
                              const Tsetubi& settings, const Ttime& time) {
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    // One 55th of the view's width, at least 10. A width of 1100 gives 20 and a font height of
    // -30; a width of 400 gives 7, raised to 10, and so -15.
    const int s = std::max((view.right - view.left) / 55, 10);
    const int height = -static_cast<int>(1.5 * s);
    canvas.Font.Log.lfCharSet = ProgramState().FontCharset;
    canvas.Font.Log.lfFaceName = ProgramState().FontName;
    canvas.Font.SetHeight(height);
    const std::string place =
        Localisation::FormatText(ini.Common.Region_s, settings.GetPlaceName());
    const std::string date =
        Localisation::FormatText(ini.Common.MonDayHourMin_d_d_d_d, time.GetMonth(), time.GetDay(),
                                 time.GetHour(), time.GetMinute());
    const TCaptionRects rects = LayoutCaptions(view, height, GetTextAveCharWidth(canvas),
                                               canvas.TextWidth(place), canvas.TextWidth(date));
    return HitCaptionRects(rects, x, y);
}

// Works on its own model, drawer and view setting, so clearing the selection and hiding the sun do
// not reach the view on screen. The header is drawn after the picture, outside its clip.
void TFrameCadMain::DrawPrintImage(const Tkage& document, TCanvas& canvas, const TRect& rect) {
    const TPrintImageLayout layout = LayoutPrintImage(rect);
    // Copies: nothing selected, no sun, no site coordinates.
    TCadManager model(document.GetCadManager());
    for (Tbuttai* object : model.Elements()) {
        object->Selected = false;
    }
    TCadDrawer drawer(main_->GetDrawer());
    TViewSetting setting = document.ViewSetting;
    setting.SetSiteCoordinatesVisible(false);
    setting.SunVisible = false;
    drawer.SetCanvas(&canvas);
    drawer.SetRect(layout.Picture);
    drawer.LoadView(model.GetAzimuth(), model.GetView());
    drawer.SetViewSetting(&setting);
    // Needs the rectangle and the loaded view from the lines above, because it fits the one to the
    // other.
    drawer.FitViewToRect();
    // Although the sun itself is hidden, its position is worked out for the model's place and time
    // before the drawer receives it.
    model.GetSun().CalcPosition(model.GetSetubi(), model.GetTime());
    drawer.SetSun(&model.GetSun());
    TDrawFlags flags;
    flags.print = true;
    // Only a Qt canvas has a painter that can clip; on another backend the picture is drawn
    // without this clip.
    auto* qt = dynamic_cast<TQtCanvasBackend*>(canvas.Handle());
    QPainter* painter = qt ? qt->Painter() : nullptr;
    if (painter) {
        // Saved here and restored after the drawing, so the clip does not cut off the frame and
        // the header. Intersecting keeps a clip the caller has already set.
        painter->save();
        const TRect& box = layout.Picture;
        painter->setClipRect(QRect(box.left, box.top, box.right - box.left, box.bottom - box.top),
                             Qt::IntersectClip);
    }
    DrawCadDocument(model, drawer, false, nullptr, flags);
    drawer.DrawNorthMark(flags);
    if (painter) {
        painter->restore();
    }
    canvas.Pen.Color = clBlue;
    canvas.Pen.Width = 1;
    canvas.Pen.Style = psSolid;
    canvas.Brush.Style = bsClear;
    canvas.Rectangle(layout.Frame);

    // Only the font height is put back at the end; character set and face keep the values set
    // here.
    const int oldHeight = canvas.Font.Height();
    canvas.Font.Log.lfCharSet = ProgramState().FontCharset;
    canvas.Font.Log.lfFaceName = ProgramState().FontNameAlt;
    canvas.Font.SetHeight(layout.FontHeight);
    const TViewInfo& view = model.GetView();
    const std::vector<std::string> lines = PrintImageHeader(model.GetSetubi(), view.GetDirection(),
                                                            view.GetElevation(), model.GetTime());
    // Stops at the shorter list, so a line without a place in the layout is left out.
    for (std::size_t i = 0; i < lines.size() && i < layout.LineY.size(); ++i) {
        // The text goes in as an argument, so a percent sign in a place name is not read as a
        // format.
        TextOutFormat(canvas, layout.TextX, layout.LineY[i], clBlack, "%s", lines[i].c_str());
    }
    canvas.Font.SetHeight(oldHeight);
}

// ---- enabled state and modal windows ----

void TFrameCadMain::SetFrameEnabled(bool enabled) {
    setEnabled(enabled);
    if (optionAccess_) {
        optionAccess_->SetFormEnabled(enabled);
    }
    if (OnEnabledChanged) {
        OnEnabledChanged(enabled);
    }
}

// Walks from the frame up through its parents; one disabled widget on the way is enough for false.
bool TFrameCadMain::IsEffectivelyEnabled() const {
    for (const QWidget* w = this; w; w = w->parentWidget()) {
        if (!w->isEnabled()) {
            return false;
        }
    }
    return true;
}

// Called at construction and after each change of parent, because the window to listen to is then
// a different one.
void TFrameCadMain::WatchWindow() {
    // Qt tells the window, not its children, that a modal window blocks it.
    QWidget* w = window();
    if (w == this) {
        windowHook_->SetTarget(nullptr); // the frame's own events carry it
        return;
    }
    windowHook_->SetTarget(w);
}

// Events other than block and unblock pass without effect. Unblocking enables the frame whatever
// its state was before the block.
void TFrameCadMain::WindowBlockedChange(QEvent* event) {
    if (event->type() == QEvent::WindowBlocked) {
        SetFrameEnabled(false);
    } else if (event->type() == QEvent::WindowUnblocked) {
        SetFrameEnabled(true);
    }
}

// The test for being its own window mirrors WatchWindow, which then sets no hook target, so a
// block is handled once in either arrangement. A parent change is followed up after the base class
// has dealt with it.
bool TFrameCadMain::event(QEvent* event) {
    if (window() == this) {
        WindowBlockedChange(event); // a frame shown on its own
    }
    const bool result = TFrameCadView::event(event);
    if (event->type() == QEvent::ParentChange) {
        WatchWindow();
        UpdateOverlay();
    }
    return result;
}

// ---- keys and pointer ----

void TFrameCadMain::keyPressEvent(QKeyEvent* event) {
    // Some platforms report a modifier key's own press without its modifier.
    TShiftState shift = KeyShiftState(event->modifiers());
    if (event->key() == Qt::Key_Control) {
        shift |= ssCtrl;
    } else if (event->key() == Qt::Key_Alt) {
        shift |= ssAlt;
    }
    // The control gets the key before the base class does, with the modifier completed above.
    main_->KeyDown(event->key(), shift);
    TFrameCadView::keyPressEvent(event);
}

// Only Control and Alt are told apart on release; another key reaches the control as 0, along with
// the modifiers still held.
void TFrameCadMain::keyReleaseEvent(QKeyEvent* event) {
    int key = 0;
    if (event->key() == Qt::Key_Control) {
        key = TCadMainControl::kKeyControl;
    } else if (event->key() == Qt::Key_Alt) {
        key = TCadMainControl::kKeyAlt;
    }
    main_->KeyUp(key, KeyShiftState(event->modifiers()));
    TFrameCadView::keyReleaseEvent(event);
}

// The base class handles the event first; the owner's handler then gets the position in frame
// pixels, for the left button alone.
void TFrameCadMain::mouseDoubleClickEvent(QMouseEvent* event) {
    TFrameCadView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && OnDblClick) {
        const QPoint p = event->position().toPoint();
        OnDblClick(p.x(), p.y());
    }
}

void TFrameCadMain::leaveEvent(QEvent* event) {
    // The pointer is outside now, so MarksAllowed refuses and the overlay is repainted empty.
    if (overlay_) {
        overlay_->UpdateMarks();
    }
    QToolTip::hideText();
    hintShown_.clear();
    TFrameCadView::leaveEvent(event);
}

// Asks for the cursor as it is now instead of using an event, so a paint without a mouse move also
// has a position. It can lie outside the frame.
TPoint2 TFrameCadMain::MousePosition() const {
    const QPoint p = mapFromGlobal(QCursor::pos());
    return TPoint2(p.x(), p.y());
}

bool TFrameCadMain::IsMouseInClient() const {
    return rect().contains(mapFromGlobal(QCursor::pos()));
}

void TFrameCadMain::MouseMoved(TShiftState shift, int x, int y) {
    // Owners that bind the display settings on the control directly get
    // their overlay here.
    UpdateOverlay();
    // While a modal window blocks the frame, the pointed position stays as it was.
    if (IsEffectivelyEnabled()) {
        main_->UpdatePointed(shift, x, y);
    }
    // With an overlay only the marks need repainting; without one they are part of the frame, so
    // all of it repaints.
    if (overlay_) {
        overlay_->UpdateMarks();
    } else {
        update();
    }
    ShowPointerHint();
}

// An empty text stands for no hint, whether the pointer is outside, the frame is hidden or the
// control has nothing to say, and it takes down a hint still showing.
void TFrameCadMain::ShowPointerHint() {
    const std::string text = isVisible() && IsMouseInClient() ? main_->HintText() : std::string();
    hintShown_ = QString::fromStdString(text);
    if (hintShown_.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(QCursor::pos(), hintShown_, this, rect());
}

// ---- overlay ----

void TFrameCadMain::UpdateOverlay() {
    // Creates the overlay only when it is wanted and absent, and deletes it only when it is
    // present and no longer wanted, so calling this on each mouse move costs little. A frame
    // without a parent gets none.
    const TViewSetting* setting = main_->GetViewSetting();
    const bool wanted = parentWidget() && setting && setting->UseOverlayForm;
    if (wanted && !overlay_) {
        overlay_ = new TdkCustomTransparentForm(this, this);
        overlay_->setObjectName(QStringLiteral("FrameCadMainOverlay"));
        overlay_->AlphaBlendValue = 127;
        overlay_->TransparentColorValue = kOverlayKeyColor;
        overlay_->OnPaint = [this](QObject*) { PaintOverlay(); };
        overlay_->show();
    } else if (!wanted && overlay_) {
        // The pointer is cleared as well, because the other methods take a non-null overlay_ as
        // the sign that one exists.
        delete overlay_;
        overlay_ = nullptr;
    }
}

bool TFrameCadMain::MarksAllowed() const {
    if (!isVisible() || !IsEffectivelyEnabled() || !main_->GetCadManager() || !IsMouseInClient()) {
        return false;
    }
    const TMouseGesture& g = Gesture();
    // A left drag hides the marks, except while a selection rectangle is being drawn: that
    // rectangle is itself one of the marks.
    const bool leftDrag = g.LeftDragging() && !main_->IsRectInProgress();
    return !leftDrag && !g.RightDragging();
}

// The clearing does not depend on MarksAllowed, so marks from the last paint vanish when none may
// be shown.
void TFrameCadMain::PaintOverlay() {
    overlay_->BeginOverlayPaint();
    TCanvas& canvas = *overlay_->GetOverlayCanvas();
    overlay_->ClearOverlay();
    if (MarksAllowed()) {
        DrawIntersectionOutlines(canvas);
        DrawPointerMarks(canvas);
    }
    overlay_->EndOverlayPaint();
}

// ---- painting ----

void TFrameCadMain::PaintScene(TCanvas* canvas, const TRect& rect) {
    // Serves the window and the clipboard copy alike, so everything must go to the given canvas
    // and rectangle and not to the window's own.
    TCadManager* model = main_->GetCadManager();
    if (!model || !canvas) {
        return;
    }
    TCadDrawer& drawer = main_->GetDrawer();
    const TColorSetting* colours = drawer.GetColorSetting();
    drawer.SetCanvas(canvas);
    drawer.SetRect(rect);
    if (colours) {
        drawer.FillClientRect(colours->CadBack, colours->CadBack);
    }
    // Tracking arrays face the sun of the model time before they are drawn.
    if (!main_->AreShadowsFrozen()) {
        // Skipped while shadows are frozen, so the sun then keeps its last position.
        model->GetSun().CalcPosition(model->GetSetubi(), model->GetTime());
    }
    // When panels have turned, the plates are invalidated before PaintView, which would otherwise
    // draw from the old positions.
    if (model->UpdateTrackingPanels()) {
        main_->InvalidatePlates();
    }
    main_->PaintView(canvas, rect);
    if (OnPaintAnnotations) {
        OnPaintAnnotations(*canvas);
    }

    // The view or the model can change under a pointer that stands still, so the pointed position
    // is found again at each paint.
    const TPoint2 mouse = MousePosition();
    if (IsEffectivelyEnabled()) {
        main_->UpdatePointed(0, static_cast<int>(mouse.x), static_cast<int>(mouse.y));
    }
    // The overlay's marks repaint with the frame (never schedule a repaint
    // from a paint: the overlay's repaint would repaint the frame again).
    if (!overlay_ && MarksAllowed()) {
        DrawIntersectionOutlines(*canvas);
        DrawPointerMarks(*canvas);
    }
    // Boxes, guides and captions come after PaintView, so they lie over the scene.
    for (Tbuttai* object : model->Elements()) {
        if (object->Selected) {
            drawer.DrawSelectionBox(*object, *model);
        }
    }
    DrawDragGuide(*canvas);
    DrawRotationMarks(*canvas);
    // Mode 0 shows both captions, 2 only the place and 3 only the time; mode 1 matches neither
    // test and shows none.
    const int mode = main_->GetCaptionMode();
    if (mode == 0 || mode == 2) {
        TDrawFlags flags = main_->DrawFlags;
        flags.demonstration = DemoPlaying;
        drawer.DrawPlaceCaption(model->GetSetubi(), DemoCaption, flags);
    }
    if (mode == 0 || mode == 3) {
        drawer.DrawTimeCaption(model->GetTime());
    }
    drawer.DrawNorthMark(main_->DrawFlags);
    DrawIntersectionList(*canvas);
}

// Draws nothing unless vertex or interval snap is on with a range other than 0. The marker shows
// the point after snapping, while the circle, with the range as its radius in pixels, stays
// centred on the raw pointer.
void TFrameCadMain::DrawSnapMarks(TCanvas& canvas, const TPoint2& mouse) {
    const Cad::TCadOption& option = main_->GetOption();
    if (!(option.VertexSnap || option.IntervalSnap.IsEnabled()) || option.SnapRange == 0) {
        return;
    }
    const TPoint2 at = main_->GetDrawer().WorldToScreen(main_->GetPointed().Point);
    if (IsFinite(at)) {
        DrawTargetMarker(canvas, ToPixel(at));
    }
    canvas.Pen.Color = clBlack;
    canvas.Pen.Width = 1;
    canvas.Pen.Style = psSolid;
    canvas.Brush.Style = bsClear;
    DrawCircle(canvas, static_cast<int>(mouse.x), static_cast<int>(mouse.y), option.SnapRange);
}

void TFrameCadMain::DrawPointerMarks(TCanvas& canvas) {
    const TRect& band = main_->GetSelectionRect();
    // A negative left edge means no selection rectangle is in progress. While there is one, the
    // other marks are left out, even if it is still too thin to draw: 10 to 10 gives no outline.
    if (band.left >= 0) {
        if (band.left < band.right && band.top < band.bottom) {
            canvas.Pen.Color = clBlack;
            canvas.Pen.Width = 3;
            canvas.Pen.Style = psSolid;
            canvas.Brush.Style = bsClear;
            canvas.Rectangle(band);
        }
        return;
    }
    const TViewSetting* setting = main_->GetViewSetting();
    // Without a bound setting the highlight is shown, as if object focus were on.
    if (!setting || setting->ObjectFocus) {
        Cad::Snap::DrawPointedHighlight(canvas, main_->GetDrawer(), main_->GetReflectionSources(),
                                        main_->GetReflectionLists(), main_->GetPointed());
    }
    DrawSnapMarks(canvas, MousePosition());
}

// Shows a running object drag as up to four dots and a line. It needs the dragged anchor object
// and draws nothing without one.
void TFrameCadMain::DrawDragGuide(TCanvas& canvas) {
    const Tbuttai* anchor = main_->GetDragAnchor();
    if (!main_->IsObjectDragging() || !anchor) {
        return;
    }
    const TCadDrawer& drawer = main_->GetDrawer();
    canvas.Font.Log.lfCharSet = ProgramState().FontCharset;
    canvas.Font.Log.lfFaceName = ProgramState().FontName;
    // The same size rule as in HitCaption: a drawer rectangle 1100 wide gives -30, and 550 or less
    // gives -15.
    canvas.Font.SetHeight(static_cast<int>(
        -1.5 * std::max(10, (drawer.GetRect().right - drawer.GetRect().left) / 55)));
    const TPoint3& pointed = main_->GetPointed().Point;
    const TPoint3& grab = main_->GetGrabPoint();
    // The pointed position raised to the height at which the object was grabbed. Pointing at (3,
    // 4, 0) with a grab height of 2.5 gives (3, 4, 2.5), and the line joins the two.
    const TPoint3 lifted(pointed.x, pointed.y, grab.z);
    const TPoint2 liftedAt = drawer.WorldToScreen(lifted);
    const TPoint2 pointedAt = drawer.WorldToScreen(pointed);
    if (IsFinite(liftedAt) && IsFinite(pointedAt)) {
        canvas.Pen.Color = clBlack;
        canvas.Pen.Width = 1;
        canvas.Pen.Style = psSolid;
        canvas.MoveTo(ToPixel(liftedAt).x, ToPixel(liftedAt).y);
        canvas.LineTo(ToPixel(pointedAt).x, ToPixel(pointedAt).y);
    }
    // Red is the raised point, black the grab point, lime the pointed position and white the
    // grabbed spot on the object where it stands now. Later dots cover earlier ones where they
    // coincide.
    FilledCircle(canvas, liftedAt, clRed);
    FilledCircle(canvas, drawer.WorldToScreen(grab), clBlack);
    FilledCircle(canvas, pointedAt, clLime);
    FilledCircle(canvas, drawer.WorldToScreen(anchor->GetPosition() + main_->GetGrabOffset()),
                 clWhite);
    DrawSnapMarks(canvas, MousePosition());
    const Cad::TCadOption& option = main_->GetOption();
    // Holding Alt hides the interval marks. They are drawn through the drawer, so they land on the
    // canvas PaintScene gave it.
    if (!(QApplication::keyboardModifiers() & Qt::AltModifier) && option.IntervalSnap.IsEnabled()) {
        Cad::Snap::DrawIntervalSnap(drawer, option.IntervalSnap);
    }
}

// The colours keep their meaning through the steps: lime for the axis, black for the reference
// point, white for the reference after turning. In modes 1 and 2 the pointed position stands in
// for the point still to be chosen.
void TFrameCadMain::DrawRotationMarks(TCanvas& canvas) {
    const TCadDrawer& drawer = main_->GetDrawer();
    const TPoint2 pointed = drawer.WorldToScreen(main_->GetPointed().Point);
    switch (main_->GetRotationMode()) {
    case 1:
        FilledCircle(canvas, pointed, clLime);
        break;
    case 2:
        FilledCircle(canvas, pointed, clBlack);
        FilledCircle(canvas, drawer.WorldToScreen(main_->GetRotationAxis()), clLime);
        break;
    case 3:
        FilledCircle(canvas, drawer.WorldToScreen(main_->GetRotationAxis()), clLime);
        FilledCircle(canvas, drawer.WorldToScreen(main_->GetRotationReference()), clBlack);
        FilledCircle(canvas, drawer.WorldToScreen(main_->GetRotatedReference()), clWhite);
        break;
    default:
        break;
    }
}

void TFrameCadMain::DrawIntersectionOutlines(TCanvas& canvas) {
    const TCadManager* model = main_->GetCadManager();
    if (!model) {
        return;
    }
    // Either side of a pair can be null and is then skipped; an object found in two pairs is
    // outlined twice.
    for (const TIntersectingPair& pair : model->GetIntersections()) {
        for (const Tbuttai* object : {pair.first, pair.second}) {
            if (object) {
                DrawOverlapObject(canvas, main_->GetDrawer(), *object);
            }
        }
    }
}

void TFrameCadMain::DrawIntersectionList(TCanvas& canvas) {
    const TCadManager* model = main_->GetCadManager();
    if (!model || model->GetIntersections().empty()) {
        return;
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const TIntersectingPair& pair : model->GetIntersections()) {
        // A missing object gives an empty name, so the pair still takes its place in the list.
        pairs.emplace_back(pair.first ? pair.first->Name : std::string(),
                           pair.second ? pair.second->Name : std::string());
    }
    const TCadDrawer& drawer = main_->GetDrawer();
    const TRect& r = drawer.GetRect();
    // The date-time caption's bottom on the drawer's rectangle.
    const int caption = std::abs(drawer.GetCaptionFontHeight());
    // With a top of 0 and a caption height of 30 this is 75 + 30 = 105. The list is given a start
    // two line heights lower, so 137 for lines of 16.
    const int captionBottom = r.top + static_cast<int>(2.5 * caption) + caption;
    // Set before the two measurements below, which depend on the current font.
    canvas.Font.SetSize(12);
    const int lineHeight = GetTextLineHeight(canvas);
    const int x = 3 * GetTextAveCharWidth(canvas);
    const TIntersectionList list = LayoutIntersectionList(pairs, {}, r.bottom - r.top, lineHeight,
                                                          captionBottom + 2 * lineHeight);
    for (const TIntersectionLine& line : list.Lines) {
        DrawOverlapLabel(canvas, x, line.Y, drawer, line.Text);
    }
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    TextOutOutlined(canvas, x, list.TitleY, clRed, ini.MainForm.IntersectObjectTitle);
}

// ---- pop-up menu ----

bool TFrameCadMain::BuildPopupMenu(int x, int y) {
    // When the control offers no menu, the old one stays untouched and the caller shows nothing.
    if (!main_->OpenMenu(TPoint2(x, y), menu_)) {
        return false;
    }
    // Clearing deletes only actions that belong to the menu; these belong to the frame, so they
    // survive and are added again.
    PopupMenuRightClick->clear();
    // The same action objects serve each menu, so all are set anew, including those not offered
    // this time. An owner action also needs the OwnerActionEnabled callback to agree, and is
    // disabled when there is none.
    for (const auto& [which, action] : actions_) {
        const bool owner =
            !IsOwnerAction(which) || (OwnerActionEnabled && OwnerActionEnabled(which));
        action->setEnabled(owner && IsActionEnabled(menu_, which));
    }
    for (const TCadMenuEntry& entry : menu_.Entries) {
        if (!entry.IsSubMenu()) {
            for (const TCadAction action : entry.Actions) {
                PopupMenuRightClick->addAction(actions_.at(action));
            }
            continue;
        }
        QMenu* sub = PopupMenuRightClick->addMenu(QString::fromStdString(entry.Caption));
        for (const TCadAction action : entry.Actions) {
            sub->addAction(actions_.at(action));
        }
    }
    return true;
}

// Actions named here are left unconnected by CreateActions and enabled only with the owner's
// consent, so adding a kind also means connecting it in the owning window.
bool TFrameCadMain::IsOwnerAction(TCadAction action) {
    switch (action) {
    case TCadAction::Edit:
    case TCadAction::AddGroup:
    case TCadAction::GroupRelease:
    case TCadAction::GroupEdit:
    case TCadAction::ObjectRelease:
    case TCadAction::SelectGroupRelease:
        return true;
    default:
        return false;
    }
}

void TFrameCadMain::RightClick(int x, int y) {
    // No menu opens during a rotation, so its actions cannot change the selection halfway through.
    if (main_->IsRotating()) {
        return;
    }
    QToolTip::hideText();
    hintShown_.clear();
    if (BuildPopupMenu(x, y)) {
        // popup returns at once and the chosen action runs later through its signal, which is why
        // the menu and the press position are kept in members.
        PopupMenuRightClick->popup(QCursor::pos());
    }
}

// The dialog starts with the pointed position as the centre and an angle of 0. A cancelled dialog
// leaves the selection as it is.
void TFrameCadMain::ActionRotationDialogExecute() {
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    double x = main_->GetPointed().Point.x;
    double y = main_->GetPointed().Point.y;
    double angle = 0.0;
    if (InputXYAngle(ini.InputXYAngleDialog.FormCaptionRotation,
                     ini.InputXYAngleDialog.LabelCaptionRotation, x, y, angle)) {
        // The third coordinate carries the angle here, not a height.
        main_->RotateSelected(TPoint3(x, y, angle));
    }
    update();
}

// The offsets start at 0, so confirming the dialog unchanged asks for a move by nothing.
void TFrameCadMain::ActionOffsetMoveSelectedExecute() {
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    if (InputXYZ(ini.InputXYZDialog.FormCaptionMove, ini.InputXYZDialog.LabelCaptionMove, x, y,
                 z)) {
        main_->OffsetMoveSelected(TPoint3(x, y, z));
    }
    update();
}

// Draws the current view again into a recording canvas of the frame's size, by the same path as
// the window, so captions and selection boxes are in the copy.
void TFrameCadMain::ActionCopyImageExecute() {
    const TRect client(0, 0, width(), height());
    Dvk::TMetaFileClipper clipper(client);
    PaintScene(clipper.GetCanvas(), client);
    // The clipper's canvas ends with this method, so the drawer must not keep pointing to it.
    main_->GetDrawer().SetCanvas(nullptr);
    clipper.CopyToClipboard();
    // The view's drawer goes back to the window at the next paint.
    update();
}
