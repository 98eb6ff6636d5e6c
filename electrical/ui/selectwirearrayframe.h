#pragma once
// The 3D view of the array picker: the project's scene in a CAD view frame
// that a left drag turns, a right drag pans and the wheel zooms. While the
// mouse moves a hint 20 pixels below the cursor tells the point under it, the
// object there and a PV array's module model; a click on a PV array (not the
// release that ends a drag) opens the module-wiring dialog for that array on
// the wiring model.

#include "cadview/pointedinfo.h"
#include "cadview/ui/framecadview.h"
#include "shading/reflection.h"

#include <functional>
#include <string>

class QLabel;
class QMouseEvent;
class QResizeEvent;
class TwiringControl;

class TFrameSelectWireArray : public TFrameCadView {
    Q_OBJECT
public:
    explicit TFrameSelectWireArray(QWidget* owner = nullptr);
    ~TFrameSelectWireArray() override;

    // Not owned.
    void SetWiringModel(TwiringControl* model) { wiring_ = model; }
    TwiringControl* GetWiringModel() const { return wiring_; }

    // The reflected-light plates of the view, searched besides the objects'
    // plates; none without a source.
    std::function<const TRefTable*()> ReflectionSource;
    // Opens the wiring dialog on the model's panel and tells whether the user
    // pressed OK; the default shows TIV_mdl_Mouse_Kessen_frm modally.
    std::function<bool(TwiringControl& model, int panel)> OpenWiringDialog;

    void FrameClick();
    void FrameResize();
    void FrameMouseMove(QObject* sender, TShiftState shift, int x, int y);
    void PaintScene();
    void RotateView(int dx, int dy);
    TPointedInfo GetPointedInfo(int x, int y) const;
    void UpdateHint(int x, int y);

    const TPointedInfo& Pointed() const { return pointed_; }
    bool Dragged() const { return dragged_; }
    // The hint as last shown; empty once cancelled.
    std::string HintText() const;
    const QLabel* Hint() const { return hint_; }
    void CancelHint();
    // Some wiring dialog opened from here was closed with OK.
    bool AnyAccepted() const { return accepted_; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    TPointedInfo pointed_;
    bool dragged_ = false;
    bool accepted_ = false;
    TwiringControl* wiring_ = nullptr;
    QLabel* hint_;
};
