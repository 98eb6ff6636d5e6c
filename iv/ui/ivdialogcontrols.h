#pragma once
// Builders shared by the I-V setting dialogs: the placed controls and bound
// numeric edits of core/ui, and the paint box of the module boxes.

#include "core/ui/placedcontrols.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <string>

namespace IvDialogUi {

using PlacedControls::BindNumberEdit;
using PlacedControls::NewButton;
using PlacedControls::NewCheck;
using PlacedControls::NewEdit;
using PlacedControls::NewLabel;
using PlacedControls::NewRadio;
using PlacedControls::RunEditExit;
using PlacedControls::SetText;
using PlacedControls::Text;

// A paint box: the form paints it and takes its mouse presses.
class TPaintBox : public QWidget {
    Q_OBJECT
public:
    explicit TPaintBox(QWidget* parent, const char* name);
    std::function<void(QPainter&)> OnPaint;
    std::function<void(QPoint)> OnMouseDown;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace IvDialogUi
