#pragma once
// An overlay laid exactly over a target control, through which the target
// stays visible and usable: pixels in the key colour (TransparentColorValue)
// and everything cleared show the target, mouse input goes through to the
// target, and the overlay never takes the focus. Its owner draws feedback on it
// (rubber bands, snap marks, cursor marks) without repainting the target: it
// binds OnPaint and draws there between BeginOverlayPaint and EndOverlayPaint,
// then asks for a repaint (update()) whenever the feedback changes. The
// overlay follows the target's size and place at the next idle after the
// target or its window moved or changed size.

#include "core/color.h"
#include "core/dvkcanvas.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QPainter;
class QTimer;
class TQtCanvasBackend;
class TSubClass;

class TdkCustomTransparentForm : public QWidget {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject* sender)>;

    // The overlay belongs to the owner (it goes when the owner or the target
    // goes) and covers the target.
    TdkCustomTransparentForm(QObject* owner, QWidget* target);
    ~TdkCustomTransparentForm() override;

    // The idle event: a single-shot timer that fires once the event queue is empty.
    QTimer* ApplicationEvents;

    // The key colour: pixels of this colour are not shown.
    TColor TransparentColorValue = 0;
    // 255 opaque, 127 half transparent.
    int AlphaBlendValue = 255;
    TNotifyEvent OnPaint;

    QWidget* Target() const { return target_; }
    // The outermost window that holds the target; null when the target lies
    // in none.
    QWidget* ParentForm() const { return parentForm_; }

    void UpdateOnIdleOverlay();
    void ApplicationEventsIdle();
    // Clears the current drawing canvas: nothing of the overlay shows.
    void ClearOverlay();
    void BeginOverlayPaint();
    void EndOverlayPaint();
    // The back buffer's canvas while drawing to it, else the overlay's own
    // (which draws only inside the paint event).
    TDvkCanvas* GetOverlayCanvas();
    QPainter* GetOverlayPainter();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PlaceOverTarget();

    TSubClass* ownHook_;
    TSubClass* targetHook_;
    TSubClass* parentFormHook_;
    QImage backBitmap_;
    bool drawingToBuffer_ = false;
    QPointer<QWidget> target_;
    QPointer<QWidget> parentForm_;
    TDvkCanvas windowCanvas_;
    TDvkCanvas bufferCanvas_;
    std::unique_ptr<QPainter> bufferPainter_;
    std::unique_ptr<TQtCanvasBackend> bufferBackend_;
    QPainter* windowPainter_ = nullptr;
};
