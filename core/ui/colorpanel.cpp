/*
 * Fills a framed panel with one colour and turns left clicks and Space into a single callback.
 * SetColor changes the stored colour and the palette together, and the background fill paints from
 * the palette. Key handling, focus policy and the focus frame depend on takesKeys_, while
 * spaceDown_ joins a Space press to its release. A click only runs OnClick: the panel neither
 * opens the colour dialog nor changes its own colour.
 */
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
    // color_ already starts at 0, but the palette does not follow it until SetColor has run.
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
    if (!takesKeys_) {
        QFrame::keyPressEvent(event);
        return;
    }
    // The arrows step through the tab order, up and left back, down and right
    // on (left and right mirrored right to left).
    const bool reverse = (parentWidget() ? parentWidget() : this)->layoutDirection() ==
                         Qt::RightToLeft;
    switch (event->key()) {
    case Qt::Key_Space:
        // A held key sends repeated presses; only the first one arms the click.
        if (!event->isAutoRepeat()) {
            spaceDown_ = true;
        }
        event->accept();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        focusNextPrevChild(event->key() == Qt::Key_Down);
        event->accept();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Right moves on unless mirrored: right to left, Right gives true != true, so the focus
        // goes back.
        focusNextPrevChild((event->key() == Qt::Key_Right) != reverse);
        event->accept();
        return;
    default:
        QFrame::keyPressEvent(event);
    }
}

void TColorPanel::keyReleaseEvent(QKeyEvent* event) {
    if (takesKeys_ && event->key() == Qt::Key_Space) {
        event->accept();
        if (!event->isAutoRepeat() && spaceDown_) {
            // Disarmed before OnClick, so a handler that opens a dialog finds no press pending.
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
    // A Space released after the focus has gone never arrives here, so the press is forgotten now.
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
