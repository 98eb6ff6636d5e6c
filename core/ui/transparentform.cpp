#include "core/ui/transparentform.h"

#include "core/ui/qtcanvas.h"
#include "core/ui/subclass.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>

TdkCustomTransparentForm::TdkCustomTransparentForm(QObject* owner, QWidget* target)
    : QWidget(target), target_(target) {
    setObjectName(QStringLiteral("dkCustomTransparentForm"));
    if (owner && owner != target) {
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

TdkCustomTransparentForm::~TdkCustomTransparentForm() {
    EndOverlayPaint();
}

void TdkCustomTransparentForm::UpdateOnIdleOverlay() {
    if (!ApplicationEvents->isActive()) {
        ApplicationEvents->start();
    }
}

void TdkCustomTransparentForm::PlaceOverTarget() {
    if (target_) {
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
    if (QPainter* painter = GetOverlayPainter()) {
        const QPainter::CompositionMode mode = painter->compositionMode();
        painter->setCompositionMode(QPainter::CompositionMode_Source);
        painter->fillRect(rect(), Qt::transparent);
        painter->setCompositionMode(mode);
    }
}

void TdkCustomTransparentForm::BeginOverlayPaint() {
    if (drawingToBuffer_) {
        return;
    }
    drawingToBuffer_ = true;
    const QSize size(std::max(width(), 1), std::max(height(), 1));
    if (backBitmap_.size() != size) {
        backBitmap_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    }
    bufferPainter_ = std::make_unique<QPainter>(&backBitmap_);
    bufferBackend_ = std::make_unique<TQtCanvasBackend>(bufferPainter_.get());
    bufferCanvas_.SetHandle(bufferBackend_.get());
    ClearOverlay();
}

void TdkCustomTransparentForm::EndOverlayPaint() {
    if (!drawingToBuffer_) {
        return;
    }
    drawingToBuffer_ = false;
    bufferCanvas_.SetHandle(nullptr);
    bufferBackend_.reset();
    bufferPainter_.reset();
    // Pixels of the key colour show the target.
    const QRgb key = ToQColor(TransparentColorValue).rgb() & 0x00FFFFFF;
    for (int y = 0; y < backBitmap_.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(backBitmap_.scanLine(y));
        for (int x = 0; x < backBitmap_.width(); ++x) {
            if (qAlpha(line[x]) == 255 && (line[x] & 0x00FFFFFF) == key) {
                line[x] = 0;
            }
        }
    }
    if (windowPainter_) {
        windowPainter_->setOpacity(std::clamp(AlphaBlendValue, 0, 255) / 255.0);
        windowPainter_->drawImage(0, 0, backBitmap_);
        windowPainter_->setOpacity(1.0);
    }
}

TDvkCanvas* TdkCustomTransparentForm::GetOverlayCanvas() {
    return drawingToBuffer_ ? &bufferCanvas_ : &windowCanvas_;
}

QPainter* TdkCustomTransparentForm::GetOverlayPainter() {
    return drawingToBuffer_ ? bufferPainter_.get() : windowPainter_;
}

void TdkCustomTransparentForm::paintEvent(QPaintEvent*) {
    if (!OnPaint) {
        return;
    }
    QPainter painter(this);
    TQtCanvasBackend backend(&painter);
    windowPainter_ = &painter;
    windowCanvas_.SetHandle(&backend);
    OnPaint(this);
    EndOverlayPaint();
    windowCanvas_.SetHandle(nullptr);
    windowPainter_ = nullptr;
}
