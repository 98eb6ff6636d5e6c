#pragma once
// An overlay laid exactly over a target control, through which the target
// stays visible and usable: pixels in the key colour (TransparentColorValue)
// and everything cleared show the target, mouse input goes through to the
// target, and the overlay never takes the focus. Its owner draws feedback on it
// (rubber bands, snap marks, cursor marks) without repainting the target: it
// binds OnPaint and draws there between BeginOverlayPaint and EndOverlayPaint,
// then calls UpdateMarks whenever the feedback may have changed. The overlay
// follows the target's size and place at the next idle after the target or
// its window moved or changed size.
//
// The overlay is a see-through child, so every repaint of it repaints the
// target beneath: OnPaint's drawing is recorded, and only the part of the
// overlay where the marks were or are is repainted, and nothing when they
// did not change. The target's own repaints repaint the overlay with it.

#include "core/color.h"
#include "core/dvkcanvas.h"

#include <QPicture>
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

    // Records OnPaint's drawing and repaints where the marks were and where
    // they are now; nothing when they are unchanged or the overlay is hidden.
    void UpdateMarks();
    // Where the marks shown last lie (empty when there are none).
    QRect MarksRect() const { return shownRect_; }

    void UpdateOnIdleOverlay();
    void ApplicationEventsIdle();
    // Clears the current drawing canvas: nothing of the overlay shows.
    void ClearOverlay();
    void BeginOverlayPaint();
    void EndOverlayPaint();
    // The back buffer's canvas while drawing to it, else the overlay's own;
    // both record while OnPaint runs.
    TDvkCanvas* GetOverlayCanvas();
    QPainter* GetOverlayPainter();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PlaceOverTarget();
    // OnPaint's drawing as a recording.
    QPicture Record();
    QRect RectOf(const QPicture& picture) const;

    TSubClass* ownHook_;
    TSubClass* targetHook_;
    TSubClass* parentFormHook_;
    bool drawingToBuffer_ = false;
    // While OnPaint runs: the recording, its painter and their canvas backend.
    QPicture* recording_ = nullptr;
    std::unique_ptr<QPainter> recorder_;
    std::unique_ptr<TQtCanvasBackend> recorderBackend_;
    // The marks shown last and where they lie.
    QPicture shown_;
    QRect shownRect_;
    QPointer<QWidget> target_;
    QPointer<QWidget> parentForm_;
    TDvkCanvas windowCanvas_;
    TDvkCanvas bufferCanvas_;
};
