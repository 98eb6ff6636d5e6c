#pragma once
// A colour swatch of the setting dialogs: a sunken panel filled with its
// colour that reports clicks while enabled.

#include "core/color.h"

#include <QFrame>

#include <functional>

class TColorPanel : public QFrame {
public:
    explicit TColorPanel(QWidget* parent);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    std::function<void()> OnClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    TColor color_ = 0;
};
