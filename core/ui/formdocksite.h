#pragma once
// The form that hosts the docking area around the 3D CAD view: a main-window
// frame (embedded in its parent as a plain widget) whose centre holds the moved
// controls and around which tool windows dock.

#include <QMainWindow>

class TFormDockSite : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormDockSite(QWidget* owner = nullptr);

    // Moves every child widget of the source into the centre of the dock site,
    // in their order; a source without children changes nothing.
    void MoveControlsFrom(QWidget* source);
    // The widget that holds the moved controls.
    QWidget* Centre() const { return centre_; }

private:
    void Localise();

    QWidget* centre_;
};
