#pragma once
// What the report library's picture requests need of the project without
// drawing: the period a power graph or power report picture shows, made from
// the request and put into the power result's graph setting (the power
// page's selection) or sheet setting (the power report's); the overlap and
// locus tests; and the legend of a locus picture.
//
// Every reason why a picture cannot be made is a status bit of the
// library's record (StatusKind 1 ... StatusLocusPending 64); a status is only
// ever added to, so several reasons can show at once.

#include "core/rect.h"

#include <cstdint>
#include <vector>

class TCanvas;
class Tkage;
class Twatt;
struct TResultViewSelection;

namespace ReportPictureDrawer {

// The calculated months of the result: per month its number, then its days.
using TDateList = std::vector<std::vector<int>>;

// A picture request's period: choice 0 the power page's period, 1 the whole
// period, 2 a month, 3 a day, 4 and 5 the day of the largest and smallest
// daily energy, 6 the power report's period.
struct TPeriodRequest {
    int choice = 0;
    int month = 1;
    int day = 1;
    int inverter = -1; // -1 all inverters
};
// From the request's item and its first three parameters (month - 1,
// day - 1, inverter number with 0 for all).
TPeriodRequest MakePeriodRequest(int item, int p1, int p2, int p3);

// Applies the request to the setting and returns the status: 16 for an
// inverter the result does not have (below -1 too), 2 for a period kind the
// result lacks, 4 (with 8 for a day) for a month or day not calculated.
int ApplyPeriodRequest(const Twatt& watt, TResultViewSelection& setting,
                       const TPeriodRequest& request, const TDateList& dates);
// The request applied to a copy of the graph (sheet) setting, which is
// written back whatever the status.
int SetGraphPeriod(Twatt& watt, const TPeriodRequest& request, const TDateList& dates);
int SetSheetPeriod(Twatt& watt, const TPeriodRequest& request, const TDateList& dates);

// The model's overlap test that refuses loci and CAD pictures: objects
// overlap (the overlaps of the last collision check).
bool HasObjectOverlap(const Tkage& document);
// No locus of the kind (5 shadow, 6 reflected light) can be made: objects
// overlap, nothing casts a shadow, or (kind 6) no PV array reflects.
bool IsLocusUnavailable(const Tkage& document, int kind);

// The locus times of the legend: minutes of the day from the locus start to
// its end by its step while the sun is up.
std::vector<int32_t> LocusLegendTimes(const Tkage& document);
// The legend on white: "---- %2d:%02d" per time at x 5, y 14 i + 2, in the
// series colours, clipped to the rectangle.
void DrawLocusLegend(TCanvas& canvas, const std::vector<int32_t>& times, const TRect& rect);
void DrawLocusLegend(TCanvas& canvas, const Tkage& document, const TRect& rect);

} // namespace ReportPictureDrawer
