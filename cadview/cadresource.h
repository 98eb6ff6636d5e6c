#pragma once
// The snapshots one paint of a CAD view hands to the drawer: the scene plates,
// the object plates with their shadows and order, and everything a whole view
// draws. Nothing here owns a plate, picture, site or object: they belong to the
// document, its objects and the shadow calculation, so a resource is valid
// within the paint that made it.

#include <cstdint>
#include <utility>
#include <vector>

class TCadDrawer;
class TCadManager;
class TColorSetting;
class TDraftPicture;
class TSceneShadows;
class Tbuttai;
class Tplate;
class Tsikiti;
struct TDrawFlags;

namespace Cad::Draw {

// The plates of a scene: every object but the sections (the sun only when it
// is shown), and the sections apart.
// generation: the model's plate generation they were taken at
// (document/plategeneration.h).
struct TPlates {
    std::vector<Tplate*> objectPlates;
    std::vector<Tplate*> sectionPlates;
    uint64_t generation = 0;
};

// The object plates with the shadows computed for them and the order to draw
// them in (indexes into the object plates, back to front; may be empty).
struct TButtaiResource {
    std::vector<Tplate*> objectPlates;
    std::vector<Tplate*> faceShadowPlates;
    std::vector<Tplate*> moduleShadowPlates;
    std::vector<int> order;
};

// Everything one paint draws.
class TCadResource {
public:
    // Each empties its member and refills it, in the containers' order.
    void SetPictures(const TCadManager& model);
    void SetSites(const TCadManager& model);
    void SetSectionPlates(std::vector<Tplate*> plates) { sectionPlates = std::move(plates); }
    void SetButtaiResource(const TButtaiResource& resource) { objects_ = resource; }
    void SetObjects(const TCadManager& model);

    std::vector<const TDraftPicture*> pictures;
    std::vector<const Tsikiti*> sites;
    std::vector<Tplate*> sectionPlates;
    const TButtaiResource& GetButtaiResource() const { return objects_; }
    TButtaiResource& GetButtaiResource() { return objects_; }
    std::vector<const Tbuttai*> objects;

private:
    TButtaiResource objects_;
};

// The plate list with the shadows' plates (none without shadows) and the order.
TButtaiResource MakeButtaiResource(const std::vector<Tplate*>& objectPlates, TSceneShadows* shadows,
                                   const std::vector<int>& order);
TCadResource MakeCadResource(const TCadManager& model, const TButtaiResource& objects,
                             const std::vector<Tplate*>& sectionPlates);
// The section plates made by the model with the colour scheme.
TCadResource MakeCadResource(TCadManager& model, const TButtaiResource& objects,
                             const TColorSetting& colours);

// The layers, each over the earlier ones: background pictures, sites, section
// plates, site coordinates, objects with their shadows (in the resource's
// order when it has one entry per plate, else sorted for the drawer's view),
// foreground pictures, site names, object names.
void DrawCadResource(TCadResource& resource, const TCadDrawer& drawer, const TDrawFlags& flags);

} // namespace Cad::Draw
