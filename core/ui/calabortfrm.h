#pragma once
// The progress window of long calculations: what is being calculated and a
// Cancel button. Cancel sets the abort flag that the calculation reads after
// every step (core/progress.h has the protocol); it never interrupts anything
// itself. The window is shown non-modally and freed when the loop ends:
//
//   TCalAbort_frm progress(this);
//   progress.setWindowTitle(...);
//   progress.RadioGroup->hide();
//   progress.resize(320, progress.height());
//   progress.SetAlphaBlend(false);
//   progress.show();
//   for (...) {
//       progress.Cal_lbl->setText(...);
//       progress.Cal_lbl->repaint();
//       Step();
//       if (abort.Poll()) break;
//   }

#include "core/progress.h"

#include <QDialog>

class QLabel;
class QPushButton;
class TRadioGroup;

class TCalAbort_frm : public QDialog {
    Q_OBJECT
public:
    // Opening clears the abort flag unless another progress window is shown
    // (a hidden one that was never freed does not count).
    explicit TCalAbort_frm(QWidget* owner);

    // Sets the abort flag; while a demonstration plays, also stops it.
    void cancel_btn_clkExecute();
    // A slim bar on the owner's lower edge, shown non-modally; clears the
    // abort flag unless another progress window is shown.
    void ShowCompact();

    // The design's translucency (230 of 255) on or off.
    void SetAlphaBlend(bool on);
    bool AlphaBlend() const { return alphaBlend_; }

    QLabel* Cal_lbl;
    QPushButton* CancelBtn;
    QPushButton* OkBtn;
    TRadioGroup* RadioGroup;

protected:
    // Escape and closing the window by the user act as Cancel.
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Cancel();
    void SetCancelTop(int top);

    Progress::TProgressScope scope_;
    QWidget* owner_;
    int cancelBottomGap_ = 0;   // the Cancel button's distance to the bottom edge
    double cancelCentre_ = 0.5; // its centre as a part of the window's width
    bool alphaBlend_ = true;
};

// Lets long calculations deliver pending events through the Qt event loop.
// The program calls it once its application object exists.
void InstallQtProcessEventsHook();
