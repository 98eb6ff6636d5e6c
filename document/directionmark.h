#pragma once
// The direction mark of the CAD views: arrow head, shaft and cross bar
// pointing north, turned by the site azimuth and rotated into the view. Its
// view points are pixel offsets from the mark's centre, unit pixels per point
// of the shape (one unit per 640 pixels of client width).

#include "geometry/plate.h"

Tplate MakeDirectionMark(double unit, double siteAzimuthDegrees, double viewDirectionDegrees,
                         double viewElevationDegrees);
