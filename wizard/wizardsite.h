#pragma once
// The wizard's site: the first site of the document flagged as the wizard's,
// kept around the installation the wizard builds. Every change is an undoable
// edit of the document's site list; sites without the flag are never changed.
// Outlines are plan coordinates (y north).

#include "core/point.h"

#include <string>
#include <vector>

class Tkage;
class Tsikiti;
class TSiteAccess;

// Index of the first site flagged as the wizard's, -1 when none.
int FindWizardSite(const TSiteAccess& sites);
// A copy of the template flagged as the wizard's, with the outline given.
Tsikiti MakeWizardSite(const std::vector<TPoint2>& outline, const Tsikiti& templ);
// The first of Site-001, Site-002, ... (the Items/Site text) that no site has.
std::string MakeUniqueSiteName(const TSiteAccess& sites);
// The wizard site takes the outline, keeping its name and other settings; or
// a new wizard site with the outline and a free name is added.
void SetWizardSiteOutline(TSiteAccess& sites, const std::vector<TPoint2>& outline);
void SetWizardSite(Tkage& document, const std::vector<TPoint2>& outline);
// Deletes the wizard site; nothing without one.
void DeleteWizardSite(Tkage& document);
// Rectangle p1-p2 (plan coordinates) with a 10 m margin on every side, in the
// order (x1-10, y1-10), (x1-10, y2+10), (x2+10, y2+10), (x2+10, y1-10).
std::vector<TPoint2> WizardSiteOutline(const TPoint2& p1, const TPoint2& p2);
