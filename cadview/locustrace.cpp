/*
 * Traces the outlines of black areas in a series of pictures and draws the result as coloured
 * lines. StampEdges runs once per step and leaves its marks in the records, which CollectPoints
 * gathers after the last step; DrawLocusLines then maps those points onto another rectangle. Mask
 * and records share one layout, in which pixel (x, y) sits at column x + 1 and row y + 1.
 * CalcLocusTimes works without the raster and lists only minutes.
 */
#include "cadview/locustrace.h"

#include "core/canvas.h"
#include "core/palette.h"
#include "core/rect.h"
#include "core/ttime.h"
#include "model/sun.h"

#include <array>
#include <cmath>

namespace Cad::Draw::Locus {

// Rounds the size plus a one-pixel frame on each side up to whole cells: a width of 98 gives 10
// columns and a stride of 100, a width of 99 gives 11 and 110. The initialisers rely on the
// declaration order, since stride_ is computed from columns_.
TLocusRaster::TLocusRaster(int width, int height)
    : width_(width), height_(height), columns_((width + kCell + 1) / kCell),
      rows_((height + kCell + 1) / kCell), stride_(columns_ * kCell) {
    const std::size_t positions = static_cast<std::size_t>(stride_) * rows_ * kCell;
    mask_.assign(positions, 0);
    counts_.assign(static_cast<std::size_t>(columns_) * rows_, 0);
    records_.resize(positions);
    for (int i = 0; i < rows_ * kCell; ++i) {
        for (int j = 0; j < stride_; ++j) {
            TKiseki_p& r = records_[static_cast<std::size_t>(i) * stride_ + j];
            r.x = j - 1;
            r.y = i - 1;
        }
    }
}

void TLocusRaster::StampEdges(const TLocusPixels& picture, int step) {
    const int f = stride_;
    std::fill(counts_.begin(), counts_.end(), 0);
    const int w = std::min(width_, picture.Width());
    const int h = std::min(height_, picture.Height());
    for (int y = 1; y <= h - 2; ++y) {
        const uint8_t* line = picture.ScanLine(y);
        for (int x = 1; x <= w - 2; ++x) {
            const uint8_t* px = line + 3 * x;
            const int32_t black = (px[0] == 0 && px[1] == 0 && px[2] == 0) ? 1 : 0;
            // Only inner pixels are written, so the frame stays 0 and a neighbour lookup never
            // leaves the mask. Writing 0 as well as 1 is what clears the previous step's mark.
            mask_[static_cast<std::size_t>(y + 1) * f + x + 1] = black;
            if (black) {
                ++counts_[static_cast<std::size_t>((y + 1) / kCell) * columns_ + (x + 1) / kCell];
            }
        }
    }
    // The eight neighbours of a mask position, from up-right clockwise.
    const std::array<int, 8> ring{-f + 1, 1, f + 1, f, f - 1, -1, -f - 1, -f};
    for (int y = 1; y <= h - 2; ++y) {
        for (int x = 1; x <= w - 2; ++x) {
            const int p = (y + 1) * f + x + 1;
            // A filled hole has eight marked neighbours and so counts as interior below; left
            // open, its surroundings would be stamped as an edge.
            bool closed = true;
            for (int d : ring) {
                closed = closed && mask_[static_cast<std::size_t>(p + d)] == 1;
            }
            if (closed) {
                mask_[static_cast<std::size_t>(p)] = 1;
            }
        }
    }
    for (int cr = 0; cr < rows_; ++cr) {
        for (int cc = 0; cc < columns_; ++cc) {
            // Skipping cells without black saves time. A filled hole needs no count of its own, as
            // it is never an edge.
            if (counts_[static_cast<std::size_t>(cr) * columns_ + cc] == 0) {
                continue;
            }
            for (int i = cr * kCell; i < (cr + 1) * kCell; ++i) {
                for (int j = cc * kCell; j < (cc + 1) * kCell; ++j) {
                    const int p = i * f + j;
                    if (mask_[static_cast<std::size_t>(p)] != 1) {
                        continue;
                    }
                    std::array<bool, 8> on{};
                    int count = 0;
                    for (int k = 0; k < 8; ++k) {
                        on[static_cast<std::size_t>(k)] =
                            mask_[static_cast<std::size_t>(p +
                                                           ring[static_cast<std::size_t>(k)])] == 1;
                        count += on[static_cast<std::size_t>(k)] ? 1 : 0;
                    }
                    if (count < 1 || count > 7) {
                        continue; // isolated or interior
                    }
                    TKiseki_p& r = records_[static_cast<std::size_t>(p)];
                    r.step = step;
                    int32_t* links[4] = {&r.linkUpRight, &r.linkRight, &r.linkDownRight,
                                         &r.linkDown};
                    // A line is kept only if one of the two ring neighbours beside its direction
                    // is unmarked, which keeps lines out of the interior. On a straight top edge,
                    // right qualifies because up-right is empty, while down-right and down have
                    // marked neighbours on both sides. Four directions are enough, since the
                    // opposite four would be the same lines from their other end.
                    for (std::size_t d = 0; d < 4; ++d) {
                        if (on[d] && (!on[d + 1] || !on[(d + 7) % 8])) {
                            *links[d] = step;
                        }
                    }
                }
            }
        }
    }
}

std::vector<TKiseki_p> TLocusRaster::CollectPoints() const {
    std::vector<TKiseki_p> points;
    for (const TKiseki_p& r : records_) {
        if (r.step >= 0) {
            points.push_back(r);
        }
    }
    return points;
}

void DrawLocusLines(const TRect& source, const TRect& destination, TCanvas& canvas,
                    const TKiseki_1day& locus) {
    if (destination.Width() == 0 || source.Width() == 0) {
        return;
    }
    const double s = static_cast<double>(destination.Width()) / source.Width();
    const double sx = (source.left + source.right) / 2.0;
    const double sy = (source.top + source.bottom) / 2.0;
    const double dx = (destination.left + destination.right) / 2.0;
    const double dy = (destination.top + destination.bottom) / 2.0;
    // With a source of 0 to 1000 and a destination of 0 to 500 the scale is 0.5 and x = 600 goes
    // to 300. Adding 0.5 and taking the floor rounds the same way on both sides of zero, which a
    // plain cast would not.
    auto map = [&](int x, int y) {
        return TPoint{static_cast<int>(std::floor((x - sx) * s + dx + 0.5)),
                      static_cast<int>(std::floor((y - sy) * s + dy + 0.5))};
    };
    for (const TKiseki_p& p : locus.points) {
        if (p.step < 0) {
            continue;
        }
        const TPoint from = map(p.x, p.y);
        canvas.Pen.Color = SeriesColor(p.step);
        canvas.MoveTo(from.x, from.y);
        canvas.LineTo(from.x, from.y);
        const int32_t links[4] = {p.linkUpRight, p.linkRight, p.linkDownRight, p.linkDown};
        const TPoint ends[4] = {
            {p.x + 1, p.y - 1}, {p.x + 1, p.y}, {p.x + 1, p.y + 1}, {p.x, p.y + 1}};
        for (int d = 0; d < 4; ++d) {
            if (links[d] < 0) {
                continue;
            }
            const TPoint to = map(ends[d].x, ends[d].y);
            // A link keeps its index until it is stamped again, so it can stem from an earlier
            // step than its point and needs its own colour.
            canvas.Pen.Color = SeriesColor(links[d]);
            canvas.MoveTo(from.x, from.y);
            canvas.LineTo(to.x, to.y);
        }
    }
}

std::vector<int32_t> CalcLocusTimes(const Tsetubi& site, const Ttime& modelTime, const Ttime& start,
                                    const Ttime& end, int step) {
    std::vector<int32_t> times;
    if (step < 1) {
        return times; // a step of 0 would never reach the end
    }
    const Ttime first(modelTime.GetYear(), modelTime.GetMonth(), modelTime.GetDay(),
                      start.GetHour(), start.GetMinute(), start.GetSecond());
    const Ttime last(modelTime.GetYear(), modelTime.GetMonth(), modelTime.GetDay(), end.GetHour(),
                     end.GetMinute(), end.GetSecond());
    Tsun sun; // no horizon profile of its own
    Ttime t = first;
    while (t <= last) {
        sun.CalcPosition(site, t);
        if (sun.IsAboveHorizon(true)) {
            times.push_back(t.GetHour() * 60 + t.GetMinute());
        }
        // The loop relies on Ttime carrying minutes past 59 into the hour: 8:50 plus 15 is set as
        // minute 65 and has to read as 9:05.
        t.SetMinute(t.GetMinute() + step);
    }
    return times;
}

} // namespace Cad::Draw::Locus
