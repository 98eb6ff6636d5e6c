#pragma once
// How model objects relate to each other in plan: the point at which an
// object stands, whether a point lies over another object's plates, the object
// another one stands on, and the name label drawn at the middle of a plate.

#include "core/point.h"
#include "geometry/plate.h"
#include "model/buttai.h"

#include <string>
#include <vector>

class Tpanel;

// The point at which an object stands in plan (user frame): its position, or
// for a building or section in plan mode the middle of its first plate seen
// from above. z is the position's z. Also the anchor of building name labels.
TPoint3 GetPlanCentre(const Tbuttai& object);
// Where the locate dialog takes hold of an object to move it: its plan centre.
TPoint3 GetLocatePoint(const Tbuttai& object);

// The winding angle of the plate's world outline around (x, y) (internal
// frame) is one full turn; a point on a vertex is not enclosed.
bool PlateEnclosesPoint(double x, double y, const Tplate& plate);
bool ObjectEnclosesPoint(double x, double y, const Tbuttai& other);
// The object's plan centre lies over the other object's plates.
bool IsPlanCentreOver(const Tbuttai& object, const Tbuttai& other);
// The objects whose plates enclose the object's plan centre, in list order
// (the object itself may be among them).
std::vector<Tbuttai*> CollectObjectsUnder(const std::vector<Tbuttai*>& objects,
                                          const Tbuttai& object);
// The object it stands on: of those under its plan centre, the one with the
// highest top above 0 and not above the object's base height; the earlier one
// on a tie. Null when none.
Tbuttai* FindSupportingObject(const std::vector<Tbuttai*>& objects, const Tbuttai& object);

// A PV array mounted on a host object (its HostId is set); the project
// document does not let such arrays be selected on their own.
bool IsRoofPanel(const Tpanel* panel);
bool IsRoofPanelObject(const Tbuttai* object);

// The object's name at the middle of the label plate's view extents, after
// the view transform; nothing for a plate without points or while the
// shadow-locus display is on.
void DrawNameOnPlate(const TNameLabelView& view, Tplate label, const std::string& name);
