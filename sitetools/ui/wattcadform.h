#pragma once
// The calculation view window ("計算連動映像"): a small semi-transparent
// window beside the main window that shows the document while a yield run
// goes on. It is a view only: the run calculates its shading headless. Its CAD
// frame takes no input, paints only when the window was made for the main
// window's page 2, and repaints at most a few times a second however often the
// run asks.

#include <QDialog>
#include <QElapsedTimer>

class QScrollBar;
class TColorSetting;
class TFrameCadMain;
class Tkage;

class TWatt_CAD_Form : public QDialog {
    Q_OBJECT
public:
    // The least time between two repaints of the view.
    static constexpr int kRepaintIntervalMs = 250;

    TWatt_CAD_Form(QWidget* owner, int mode, Tkage* document, const TColorSetting* colours);
    ~TWatt_CAD_Form() override;

    bool PaintsView() const { return paintsView_; }
    // A repaint of the view now, or when the interval since the last one has
    // passed; requests meanwhile are one.
    void RequestViewRepaint();
    int GetRepaintCount() const { return repaints_; }

    QWidget* Zuzi_pnl;
    QScrollBar* CAD_y_sclb;
    QScrollBar* CAD_x_sclb;
    TFrameCadMain* Frame3dCad;

private:
    void RepaintNow();

    Tkage* document_;
    bool paintsView_;
    bool repaintPending_ = false;
    int repaints_ = 0;
    QElapsedTimer lastRepaint_;
};
