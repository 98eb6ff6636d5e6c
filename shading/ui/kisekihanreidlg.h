#pragma once
// The legend of the locus pictures: the step times of one day's loci, each in
// the colour of its lines. A small window that stays on top of its owner.

#include "core/rect.h"

#include <QDialog>

#include <cstdint>
#include <vector>

class TCanvas;

class TKiseki_Hanrei_dlg : public QDialog {
    Q_OBJECT
public:
    explicit TKiseki_Hanrei_dlg(QWidget* owner);

    // Placed 100 pixels right of and below the rectangle's corner, 100 wide,
    // lines x 14 + 8 high.
    void SetLegend(int lineCount, const std::vector<int32_t>& times, const TRect& rect);
    // New times and height; the position stays.
    void UpdateLegend(const std::vector<int32_t>& times, int lineCount);
    // White, then "---- h:mm" per step time in the step's series colour.
    void DrawLegend(TCanvas& canvas, const TRect& rect) const;

    const std::vector<int32_t>& Times() const { return times_; }
    int LineCount() const { return lineCount_; }

    QWidget* kiseki_hanrei_pb;

private:
    void SetClientHeight();

    std::vector<int32_t> times_;
    int lineCount_ = 0;
};
