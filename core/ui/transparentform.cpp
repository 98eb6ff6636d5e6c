/*
 * Lays a see-through child widget over a target and shows on it what OnPaint draws. Event hooks on
 * the target and its outermost window start a zero-interval timer, whose timeout puts the overlay
 * back over the target and repaints it. OnPaint runs inside Record, which captures its drawing in
 * a QPicture. UpdateMarks compares a new recording with the one shown last to decide whether and
 * where to repaint, and paintEvent records again and puts the result on screen. OnPaint therefore
 * runs more often than the screen changes and should only draw.
 */
#include "core/ui/transparentform.h"

#include "core/ui/qtcanvas.h"
#include "core/ui/subclass.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"

#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QTimer>

#include <algorithm>
#include <cstring>

TdkCustomTransparentForm::TdkCustomTransparentForm(QObject* owner, QWidget* target)
    : QWidget(target), target_(target) {
    setObjectName(QStringLiteral("dkCustomTransparentForm"));
    if (owner && owner != target) {
        // With this as the context object the connection ends with the overlay, so an owner that
        // outlives the target does not delete it a second time. An owner that is the target needs
        // no connection, since a parent deletes its children.
        connect(owner, &QObject::destroyed, this, [this] { delete this; });
    }
    // Input goes through to the target; the overlay never has the focus.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
    TransparentColorValue = FromQColor(palette().color(QPalette::Window));

    ApplicationEvents = new QTimer(this);
    ApplicationEvents->setObjectName(QStringLiteral("ApplicationEvents"));
    ApplicationEvents->setSingleShot(true);
    ApplicationEvents->setInterval(0);
    connect(ApplicationEvents, &QTimer::timeout, this, [this] { ApplicationEventsIdle(); });

    // Own hook: a focus that lands here goes back to the target.
    ownHook_ = new TSubClass(this);
    ownHook_->OnMessageBefore = [this](TSubClass*, QEvent* message, bool& handled) {
        if (message->type() == QEvent::FocusIn && target_) {
            target_->setFocus(Qt::OtherFocusReason);
            handled = true;
        }
    };
    ownHook_->SetTarget(this);

    targetHook_ = new TSubClass(this);
    targetHook_->OnMessageAfter = [this](TSubClass*, QEvent* message) {
        switch (message->type()) {
        case QEvent::Resize:
        case QEvent::Move:
        case QEvent::Show:
        case QEvent::WindowActivate:
            UpdateOnIdleOverlay();
            break;
        default:
            break;
        }
    };
    targetHook_->SetTarget(target);

    // The outermost window among the target's parents.
    for (QWidget* w = target ? target->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (w->isWindow()) {
            parentForm_ = w;
        }
    }
    parentFormHook_ = new TSubClass(this);
    parentFormHook_->OnMessageAfter = [this](TSubClass*, QEvent* message) {
        switch (message->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            UpdateOnIdleOverlay();
            break;
        default:
            break;
        }
    };
    parentFormHook_->SetTarget(parentForm_);

    PlaceOverTarget();
    raise();
    ApplyUiFont(this);
    Translation::Translate("TdkCustomTransparentForm", this);
}

TdkCustomTransparentForm::~TdkCustomTransparentForm() = default;

void TdkCustomTransparentForm::UpdateOnIdleOverlay() {
    // A timer already running is left alone, so a burst of move and resize events ends in one
    // update.
    if (!ApplicationEvents->isActive()) {
        ApplicationEvents->start();
    }
}

void TdkCustomTransparentForm::PlaceOverTarget() {
    if (target_) {
        // The overlay is a child of the target, so its geometry is in the target's own coordinates
        // and starts at 0,0 wherever the target lies.
        setGeometry(target_->rect());
    }
}

void TdkCustomTransparentForm::ApplicationEventsIdle() {
    ApplicationEvents->stop();
    if (!isVisible()) {
        return;
    }
    PlaceOverTarget();
    raise();
    ClearOverlay();
    update();
}

void TdkCustomTransparentForm::ClearOverlay() {
    // Cleared: what was recorded so far is dropped.
    if (recording_ && recorder_) {
        // The painter has to leave the picture before the picture is replaced. The same painter
        // object then begins again, so the canvas backend that points to it stays valid in the
        // middle of OnPaint.
        recorder_->end();
        *recording_ = QPicture();
        recorder_->begin(recording_);
    }
}

void TdkCustomTransparentForm::BeginOverlayPaint() {
    // A nested call must not clear what has been drawn since the first one.
    if (drawingToBuffer_) {
        return;
    }
    drawingToBuffer_ = true;
    ClearOverlay();
}

void TdkCustomTransparentForm::EndOverlayPaint() {
    drawingToBuffer_ = false;
}

TDvkCanvas* TdkCustomTransparentForm::GetOverlayCanvas() {
    return drawingToBuffer_ ? &bufferCanvas_ : &windowCanvas_;
}

QPainter* TdkCustomTransparentForm::GetOverlayPainter() {
    return recording_ ? recorder_.get() : nullptr;
}

QPicture TdkCustomTransparentForm::Record() {
    QPicture picture;
    // A call made from within OnPaint gets an empty picture, which keeps the recording under way
    // intact.
    if (!OnPaint || recording_) {
        return picture;
    }
    recording_ = &picture;
    recorder_ = std::make_unique<QPainter>(&picture);
    recorderBackend_ = std::make_unique<TQtCanvasBackend>(recorder_.get());
    windowCanvas_.SetHandle(recorderBackend_.get());
    bufferCanvas_.SetHandle(recorderBackend_.get());
    OnPaint(this);
    // Resets the buffer flag even when OnPaint returned without ending its overlay paint.
    EndOverlayPaint();
    windowCanvas_.SetHandle(nullptr);
    bufferCanvas_.SetHandle(nullptr);
    // Teardown runs from user to used: the canvases let go of the backend, the painter finishes
    // the picture, then backend and painter are destroyed. The picture is complete only after end.
    recorder_->end();
    recorderBackend_.reset();
    recorder_.reset();
    recording_ = nullptr;
    return picture;
}

QRect TdkCustomTransparentForm::RectOf(const QPicture& picture) const {
    if (picture.isNull()) {
        return {};
    }
    // Wide pens and antialiased edges reach a little past the recorded shapes.
    constexpr int kMargin = 3;
    // Marks bounded by x 10 to 30 give a rectangle from 7 to 33, cut to the overlay.
    return picture.boundingRect().adjusted(-kMargin, -kMargin, kMargin, kMargin) & rect();
}

void TdkCustomTransparentForm::UpdateMarks() {
    if (!isVisible()) {
        return;
    }
    const QPicture next = Record();
    // The recorded bytes stand for the look of the marks: equal size and content mean nothing to
    // repaint. shown_ is left alone here, as paintEvent alone replaces it.
    if (next.size() == shown_.size() &&
        (next.size() == 0 || std::memcmp(next.data(), shown_.data(), next.size()) == 0)) {
        return;
    }
    // The old place is included so that marks which moved or vanished are wiped there.
    QRegion dirty(shownRect_);
    dirty += RectOf(next);
    if (!dirty.isEmpty()) {
        update(dirty);
    }
}

void TdkCustomTransparentForm::paintEvent(QPaintEvent* event) {
    shown_ = Record();
    shownRect_ = RectOf(shown_);
    const QRect area = shownRect_ & event->rect();
    if (area.isEmpty()) {
        return;
    }
    QImage marks(area.size(), QImage::Format_ARGB32_Premultiplied);
    marks.fill(Qt::transparent);
    {
        QPainter painter(&marks);
        // The image covers just the area to repaint, so overlay coordinates are shifted to make
        // its top left corner 0,0.
        painter.translate(-area.topLeft());
        painter.drawPicture(0, 0, shown_);
    }
    // Opaque pixels of the key colour show the target.
    const QRgb key = 0xFF000000u | (ToQColor(TransparentColorValue).rgb() & 0x00FFFFFFu);
    const int w = marks.width();
    const int h = marks.height();
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(marks.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // Only an exact, fully opaque match is cleared; a blended edge pixel stays.
            if (line[x] == key) {
                line[x] = 0;
            }
        }
    }
    QPainter painter(this);
    painter.setOpacity(std::clamp(AlphaBlendValue, 0, 255) / 255.0);
    painter.drawImage(area.topLeft(), marks);
}
