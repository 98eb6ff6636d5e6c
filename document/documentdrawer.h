#pragma once
// What the project document asks of the drawer the CAD view paints with: its
// scales and origin, by which view-plane points become client positions. The
// drawer belongs to the view layer above the document; the document keeps a
// pointer to the CAD frame's drawer (not owned) and maps through it.

#include "core/point.h"

class TDocumentDrawer {
public:
    virtual ~TDocumentDrawer() = default;

    // A view-plane point (x', y') lies at (ox + sx x', oy + sy y') on the client.
    virtual double GetScaleX() const = 0;
    virtual double GetScaleY() const = 0;
    virtual TPoint2 GetOrigin() const = 0;

protected:
    TDocumentDrawer() = default;
    TDocumentDrawer(const TDocumentDrawer&) = default;
    TDocumentDrawer& operator=(const TDocumentDrawer&) = default;
};
