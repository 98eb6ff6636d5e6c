#pragma once
// The raster side of a one-day locus: the outlines of the pure black areas of
// each step's picture stamped with the step's index, the lines of a traced
// locus drawn onto a canvas, and the legend's step times.

#include "document/locus.h"

#include <cstdint>
#include <vector>

class TCanvas;
class Tsetubi;
class Ttime;
struct TRect;

namespace Cad::Draw::Locus {

// A picture of 3 bytes per pixel, read row by row.
class TLocusPixels {
public:
    virtual ~TLocusPixels() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual const uint8_t* ScanLine(int y) const = 0;
};

// The working data of one computation over a picture of the given size: the
// shadow mask with a one-pixel frame, the counts of 10 x 10 cells and one
// pixel record per mask position. Allocated once, reused by every step.
class TLocusRaster {
public:
    static constexpr int kCell = 10;

    TLocusRaster(int width, int height);

    // Marks the pixels whose three bytes are 0 (leaving out the outermost
    // rows and columns), closes one-pixel holes, then gives every pixel on the
    // edge of the marked area, and its forward lines along that edge, the
    // step index. Later steps overwrite what they stamp again.
    void StampEdges(const TLocusPixels& picture, int step);
    // Every stamped pixel record, in raster order.
    std::vector<TKiseki_p> CollectPoints() const;

    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    int Stride() const { return stride_; }

private:
    int width_;
    int height_;
    int columns_;
    int rows_;
    int stride_;
    std::vector<int32_t> mask_;
    std::vector<int32_t> counts_;
    std::vector<TKiseki_p> records_;
};

// The locus's points scaled from the source rectangle onto the destination
// rectangle (one scale for both axes, from the widths; centres on centres)
// as lines in the step colours, with the canvas's pen otherwise. Nothing for
// a source or destination of zero width.
void DrawLocusLines(const TRect& source, const TRect& destination, TCanvas& canvas,
                    const TKiseki_1day& locus);

// The minutes of the day, from start to end (hours and minutes, on the model
// time's date, the end included) by the step, at which a sun without horizon
// profile stands above the horizon. None for a step below 1.
std::vector<int32_t> CalcLocusTimes(const Tsetubi& site, const Ttime& modelTime, const Ttime& start,
                                    const Ttime& end, int step);

} // namespace Cad::Draw::Locus
