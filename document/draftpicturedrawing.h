#pragma once
// Picture underlays drawn through the mappings of the document, the CAD view
// and the plans of objects.

#include "roofplan/draftpicture.h"

class TDocumentDrawer;
class TDrawInfo;
class Tbuttai;
class Tkage;

// Through the document's view (its client positions rounded); hidden pictures
// are left out.
void DrawPictureOnDocument(const TDraftPicture& picture, TCanvas& canvas,
                           TDraftPicturePainter& painter, const Tkage& document);
// Through a CAD view drawer's world-to-screen mapping; hidden pictures are left out.
void DrawPictureOnDrawer(const TDraftPicture& picture, TCanvas& canvas,
                         TDraftPicturePainter& painter, const TDocumentDrawer& drawer);
// In the plan of an object: each corner first taken into the object's own frame
// (relative to its position, turned back by its direction); drawn whether
// visible or not.
void DrawPictureOnPlanOf(const TDraftPicture& picture, TCanvas& canvas,
                         TDraftPicturePainter& painter, const TDrawInfo& plan,
                         const Tbuttai& object);
