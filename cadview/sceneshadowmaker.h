#pragma once
// The drawer's scene-shadow maker over a scene-shadow service: every drawing
// calculates the shadows of its plates under the model's sun and view (with
// reflected light), or, while the service is frozen for a yield step, shows
// the shadows that step used. The lists handed out stay valid until the
// service calculates again.

#include "cadview/sceneshadows.h"

#include <memory>

class TSceneShadowService;

TSceneShadowMaker MakeSceneShadowMaker(std::shared_ptr<TSceneShadowService> service);
// The maker of a CAD view of the program: one shadow calculator of its own
// for every drawing of the view and of the copies of its drawer (the locus
// pictures, the CAD image), which keeps its lists until the next drawing.
TSceneShadowMaker MakeViewShadowMaker();
