#pragma once
// The array picker ("3D CAD"): a window holding the picker's 3D view
// (selectwirearrayframe.h) over the circuit configuration dialog. It turns
// and zooms the project's own view record while it is open; the record gets
// its direction, elevation, centre and width back when it closes.

#include "cadview/cadviewcontrol.h"

#include <QDialog>

class QRect;
class QWheelEvent;
class TColorSetting;
class TFrameSelectWireArray;
class Tkage;
class TwiringControl;
struct TViewSetting;

class TFormSelectWireArray : public QDialog {
    Q_OBJECT
public:
    explicit TFormSelectWireArray(QWidget* owner = nullptr);

    void FormMouseWheel(QWheelEvent* event);

    TFrameSelectWireArray* Frame;

protected:
    void wheelEvent(QWheelEvent* event) override;
};

// Shows the picker modally over the bounds (screen coordinates; an empty
// rectangle keeps the designed size) on the project the source yields, and
// restores the project's view afterwards. True when a wiring dialog opened
// from it was closed with OK, so that the model holds new wiring.
bool ShowSelectWireArray(TwiringControl& model, TCadViewControl::TManagerSource source,
                         TViewSetting* viewSettings, const TColorSetting* colours,
                         const QRect& bounds);
// The same on the document's model and view settings.
bool ShowSelectWireArray(TwiringControl& model, Tkage& document, const TColorSetting* colours,
                         const QRect& bounds);
