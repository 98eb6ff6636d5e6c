#pragma once
// A button that shows a colour and changes it: its menu offers the standard
// colours and "その他..." for any other one through the colour dialog.

#include "core/color.h"

#include <QToolButton>

#include <functional>

class QColorDialog;

class TColorButton : public QToolButton {
    Q_OBJECT
public:
    explicit TColorButton(QWidget* parent = nullptr);

    TColor Color() const { return color_; }
    // Shows the colour; fires no change.
    void SetColor(TColor color);

    // The user chose a colour other than the one shown.
    std::function<void()> OnChange;
    // Runs the colour dialog (its exec by default); true when a colour was
    // chosen. Tests answer in its place.
    std::function<bool(QColorDialog* dialog)> RunColorDialog;

    // A colour chosen from the menu or the dialog.
    void ChooseColor(TColor color);
    void ChooseOtherColor();

private:
    void ShowSwatch();

    TColor color_ = 0x000000;
};
