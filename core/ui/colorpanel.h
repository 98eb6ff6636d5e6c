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
    // Reported on a left click while enabled, and on Space when the panel
    // takes keys.
    std::function<void()> OnClick;
    // Whether the panel is a stop of its window's tab order and takes keys as
    // a push button does: it then takes the focus (shown by the style's focus
    // frame), Space reports a click when released, the arrows move the focus
    // back (up, left) and on (down, right); the other keys go on to the
    // window. Panels take no keys unless asked to.
    void SetTakesKeys(bool takes);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    TColor color_ = 0;
    bool takesKeys_ = false;
    bool spaceDown_ = false; // Space pressed on the panel, not yet released
};
