#include "core/ui/colorpanel.h"

#include "core/ui/qtcanvas.h"

#include <QColorDialog>
#include <QMouseEvent>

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
