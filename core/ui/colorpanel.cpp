#include "core/ui/colorpanel.h"

#include "core/ui/qtcanvas.h"

#include <QColorDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

std::optional<TColor> RunColorDialog(QWidget* parent, TColor current) {
    QColorDialog dialog(ToQColor(current), parent);
    dialog.setObjectName(QStringLiteral("ColorDialog"));
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return FromQColor(dialog.selectedColor());
}

TColorPanel::TColorPanel(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setAutoFillBackground(true);
    SetColor(0);
}

void TColorPanel::SetColor(TColor color) {
    color_ = color;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    setPalette(palette);
}

void TColorPanel::mousePressEvent(QMouseEvent* event) {
    QFrame::mousePressEvent(event);
    if (isEnabled() && event->button() == Qt::LeftButton && OnClick) {
        OnClick();
    }
}

void TColorPanel::SetTakesKeys(bool takes) {
    takesKeys_ = takes;
    setFocusPolicy(takes ? Qt::StrongFocus : Qt::NoFocus);
    spaceDown_ = false;
    update();
}

void TColorPanel::keyPressEvent(QKeyEvent* event) {
    if (takesKeys_ && event->key() == Qt::Key_Space) {
        if (!event->isAutoRepeat()) {
            spaceDown_ = true;
        }
        event->accept();
        return;
    }
    QFrame::keyPressEvent(event);
}

void TColorPanel::keyReleaseEvent(QKeyEvent* event) {
    if (takesKeys_ && event->key() == Qt::Key_Space) {
        event->accept();
        if (!event->isAutoRepeat() && spaceDown_) {
            spaceDown_ = false;
            if (isEnabled() && OnClick) {
                OnClick();
            }
        }
        return;
    }
    QFrame::keyReleaseEvent(event);
}

void TColorPanel::focusOutEvent(QFocusEvent* event) {
    spaceDown_ = false;
    QFrame::focusOutEvent(event);
}

void TColorPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (!takesKeys_ || !hasFocus()) {
        return;
    }
    QStylePainter painter(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = contentsRect();
    focus.backgroundColor = palette().color(QPalette::Window);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
}
