#pragma once
// The paint box of the I-V setting dialogs' module boxes and pictures.

#include <QWidget>

#include <functional>

namespace IvDialogUi {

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
