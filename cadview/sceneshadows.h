#pragma once
// The shadows of one scene as the shadow calculator computes them: the shadows
// cast on the faces of the scene and those on the PV modules, matched to their
// faces by serial number, and where the reflected light among the face plates
// came from: the mirror piece of every reflected-light plate and each PV
// array's reflected-light plates. The plates belong to whatever computed them
// and stay valid while it lives.

#include "shading/reflection.h"
#include "shading/sceneshadowservice.h"

#include <functional>
#include <memory>
#include <vector>

class TCadManager;
class TColorSetting;
class Tplate;

class TSceneShadows {
public:
    virtual ~TSceneShadows() = default;
    virtual std::vector<Tplate*>& GetFaceShadowPlates() = 0;
    virtual std::vector<Tplate*>& GetModuleShadowPlates() = 0;
    // Empty unless reflected light was calculated.
    virtual const TRefTable& GetReflectionSources() const;
    virtual const TRefListTable& GetReflectionLists() const;
};

// Computes the shadows of the object plates for the model's sun, site azimuth
// and view, with the colour scheme, as the request asks (the views ask for
// the default: with reflected light). Installed on the drawer by the
// program; a drawer without one draws its scenes with the ground shadows it
// makes itself and no face or module shadows.
using TSceneShadowMaker = std::function<std::unique_ptr<TSceneShadows>(
    const TCadManager& model, std::vector<Tplate*>& objectPlates, const TColorSetting& colours,
    const TViewShadowRequest& request)>;
