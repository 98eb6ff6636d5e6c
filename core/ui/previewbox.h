#pragma once
// The paint box of a dialog's preview: its paint event hands a canvas over
// the whole box to OnPaint.

#include <QWidget>

#include <functional>

class TCanvas;
struct TRect;

class TPreviewBox : public QWidget {
public:
    explicit TPreviewBox(QWidget* parent);
    std::function<void(TCanvas&, const TRect&)> OnPaint;

protected:
    void paintEvent(QPaintEvent* event) override;
};
