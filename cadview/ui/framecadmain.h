#pragma once
// The editing 3D view of the model (the main window's Frame3dCad): the CAD
// view frame with selection, dragging, rotation, the pointed point's marks and
// hover readout, captions, the intersecting-object list and the pop-up menu.
// What the gestures mean is TCadMainControl's (cadview/cadmaincontrol.h); the
// frame turns Qt's events into its calls and draws what it reports. Pointer
// marks and the selection band go on a transparent overlay, which repaints on a
// mouse move only where its marks changed.
//
// While any modal window of the application is open (Qt's window-blocked
// events on the frame's window), the frame and the CAD option window are
// disabled.

#include "cadview/cadmaincontrol.h"
#include "cadview/ui/framecadview.h"

#include <functional>
#include <map>

class QAction;
class QMenu;
class TDemoCaption;
class TSubClass;
class TdkCustomTransparentForm;
class Tkage;
class Tsetubi;
class Ttime;

namespace Cad {
class TCadOptionAccess;
}

class TFrameCadMain : public TFrameCadView {
    Q_OBJECT
public:
    explicit TFrameCadMain(QWidget* owner = nullptr);
    ~TFrameCadMain() override;

    TCadMainControl& MainControl() { return *main_; }

    // The whole view into any canvas and rectangle: model, marks, captions,
    // the intersecting-object list.
    void PaintScene(TCanvas* canvas, const TRect& rect);
    Tbuttai* ObjectAt(int x, int y) { return main_->ObjectAt(TPoint2(x, y)); }
    // The frame's drawer when the form is the frame's owner window, else null.
    TCadDrawer* GetDrawerFor(QWidget* form);
    // Binds the display settings, then creates or drops the overlay.
    void SetViewSetting(TViewSetting* setting);
    void SetCadOptionAccess(Cad::TCadOptionAccess* access);
    bool HitSun(int x, int y);
    int HitSite(int x, int y);
    // 1 place caption, 2 date-time caption, 0 neither.
    int HitCaption(int x, int y, const TRect& view, TCanvas& canvas, const Tsetubi& settings,
                   const Ttime& time);
    void CancelRotation() { main_->CancelRotation(); }
    bool IsRotating() const { return main_->IsRotating(); }
    bool IsSelectionGrouped() const { return main_->IsSelectionGrouped(); }

    // The print picture of the document's view: four header lines above the
    // model in a framed box (the summary print's CAD page).
    void DrawPrintImage(const Tkage& document, TCanvas& canvas, const TRect& rect);

    // The frame enabled or disabled, the CAD option window with it, then
    // OnEnabledChanged.
    void SetFrameEnabled(bool enabled);
    std::function<void(bool)> OnEnabledChanged;
    // Creates the overlay when the frame has a parent and the view setting
    // asks for one; drops it otherwise.
    void UpdateOverlay();
    TdkCustomTransparentForm* Overlay() const { return overlay_; }
    // The hover text as shown last; empty when hidden.
    const QString& HintShown() const { return hintShown_; }

    // Rebuilds the pop-up menu for the client point; false while a rotation
    // or a drag runs. RightClick shows it at the cursor.
    bool BuildPopupMenu(int x, int y);
    void RightClick(int x, int y);
    // A left double click at the client point; the owner binds it.
    std::function<void(int x, int y)> OnDblClick;
    // The player whose captions the place caption shows while a
    // demonstration plays (not owned).
    const TDemoCaption* DemoCaption = nullptr;
    // Drawn over the model, before the marks: the annotation entities.
    std::function<void(TCanvas&)> OnPaintAnnotations;
    // A left click at the pointed model point: true when the owner took it
    // (a point of the annotation input under way), so nothing is selected.
    std::function<bool(const TPoint3&)> OnPointInput;

    QMenu* PopupMenuRightClick;
    QAction* Action(TCadAction action) const { return actions_.at(action); }
    // The six actions that the main window executes. The menu enables one of
    // them only when OwnerActionEnabled says so: until the owner binds them
    // they stay disabled.
    static bool IsOwnerAction(TCadAction action);
    std::function<bool(TCadAction)> OwnerActionEnabled;
    QAction* ActionEdit;
    QAction* ActionAddGroup;
    QAction* ActionGroupRelease;
    QAction* ActionGroupEdit;
    QAction* ActionObjectRelease;
    QAction* ActionSelectGroupRelease;

    void ActionRotationDialogExecute();
    void ActionOffsetMoveSelectedExecute();
    void ActionCopyImageExecute();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void CreateActions();
    void Execute(TCadAction action);
    void MouseMoved(TShiftState shift, int x, int y);
    void ShowPointerHint();
    void PaintOverlay();
    bool IsEffectivelyEnabled() const;
    bool IsMouseInClient() const;
    bool MarksAllowed() const;
    void DrawPointerMarks(TCanvas& canvas);
    void DrawDragGuide(TCanvas& canvas);
    void DrawRotationMarks(TCanvas& canvas);
    void DrawSnapMarks(TCanvas& canvas, const TPoint2& mouse);
    void DrawIntersectionOutlines(TCanvas& canvas);
    void DrawIntersectionList(TCanvas& canvas);
    TPoint2 MousePosition() const;
    void WatchWindow();
    void WindowBlockedChange(QEvent* event);

    TCadMainControl* main_;
    std::map<TCadAction, QAction*> actions_;
    Cad::TCadOptionAccess* optionAccess_ = nullptr;
    TdkCustomTransparentForm* overlay_ = nullptr;
    TSubClass* windowHook_ = nullptr;
    QString hintShown_;
    TPoint2 rightDown_;
    TCadMenu menu_;
};
