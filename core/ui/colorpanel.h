#pragma once
// A colour swatch of the setting dialogs: a sunken panel filled with its
// colour that reports clicks while enabled; and the one way forms ask for a
// colour.

#include "core/color.h"

#include <QFrame>

#include <functional>
#include <optional>

class QWidget;

// Asks for a colour, preset to current: the colour chosen, nothing when
// cancelled. A form keeps one as its ChooseColor member (RunColorDialog by
// default); tests answer in its place.
using TColorChooser = std::function<std::optional<TColor>(TColor current)>;
// The colour dialog ("ColorDialog") over parent, preset to current.
std::optional<TColor> RunColorDialog(QWidget* parent, TColor current);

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
