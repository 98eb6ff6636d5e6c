/*
 * Draws the current colour as the button's icon and lets the user replace it from a menu or the
 * colour dialog. Both ways end in ChooseColor, which stores the colour through SetColor and then
 * reports it.
 */
#include "document/ui/colorbutton.h"

#include "core/ui/qtcanvas.h"

#include <QAction>
#include <QColorDialog>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <array>

namespace {

QIcon SwatchIcon(TColor color, const QSize& size) {
    QPixmap pixmap(size);
    pixmap.fill(ToQColor(color));
    QPainter painter(&pixmap);
    painter.setPen(Qt::darkGray);
    // The outline reaches one pixel further than the size given, so a 32 by 12 swatch needs 31 by
    // 11.
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    return QIcon(pixmap);
}

// The sixteen standard colours, 0x00BBGGRR.
constexpr std::array<TColor, 16> kStandardColors = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
    0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};

} // namespace

TColorButton::TColorButton(QWidget* parent) : QToolButton(parent) {
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("ColorMenu"));
    for (const TColor c : kStandardColors) {
        QAction* item = menu->addAction(SwatchIcon(c, QSize(32, 12)), QString());
        // The colour is captured by value because the loop variable is gone when the item is
        // triggered.
        connect(item, &QAction::triggered, this, [this, c] { ChooseColor(c); });
    }
    menu->addSeparator();
    QAction* other = menu->addAction(QStringLiteral("その他..."));
    other->setObjectName(QStringLiteral("OtherColor"));
    connect(other, &QAction::triggered, this, [this] { ChooseOtherColor(); });
    setMenu(menu);
    RunColorDialog = [](QColorDialog* dialog) { return dialog->exec() == QDialog::Accepted; };
    ShowSwatch();
}

void TColorButton::SetColor(TColor color) {
    // Only the three colour bytes are kept, which lets ChooseColor compare like with like.
    color_ = color & 0xFFFFFF;
    ShowSwatch();
}

void TColorButton::ChooseColor(TColor color) {
    color &= 0xFFFFFF;
    if (color == color_) {
        return;
    }
    // Stored before the callback runs, so a handler that asks for Color() gets the new one.
    SetColor(color);
    if (OnChange) {
        OnChange();
    }
}

void TColorButton::ChooseOtherColor() {
    QColorDialog dialog(ToQColor(color_), this);
    if (RunColorDialog && RunColorDialog(&dialog)) {
        ChooseColor(FromQColor(dialog.currentColor()));
    }
}

void TColorButton::ShowSwatch() {
    // Measured when called: a button of 80 by 24 gets a swatch of 56 by 14, and a tiny one at
    // least 8 by 8.
    const QSize size(std::max(8, width() - 24), std::max(8, height() - 10));
    setIconSize(size);
    setIcon(SwatchIcon(color_, size));
}
