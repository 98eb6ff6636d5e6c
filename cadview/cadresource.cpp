/*
 * Collects what one paint of a CAD view needs and draws it layer by layer. The Make functions copy
 * lists of pointers out of the document, the plate lists and the shadow calculation, and
 * DrawCadResource then passes them to the drawer from the bottom layer to the top. The lists are
 * copies but the things they point to are not, so the document must not change between making a
 * resource and drawing it.
 */
#include "cadview/cadresource.h"

#include "cadview/caddrawer.h"
#include "cadview/sceneshadows.h"
#include "document/cadmanager.h"
#include "roofplan/draftpicture.h"
#include "model/site.h"

namespace Cad::Draw {

namespace {

// The site coordinates' label size of a whole view.
constexpr int kGridFontSize = 12;

// Called once for the background and once for the foreground. Pictures of the same order keep
// their place in the list, so a later one is drawn after an earlier one.
void DrawPicturesOfOrder(const TCadResource& resource, const TCadDrawer& drawer, int order) {
    for (const TDraftPicture* picture : resource.pictures) {
        if (picture->GetDrawOrder() == order) {
            drawer.DrawPicture(*picture);
        }
    }
}

} // namespace

void TCadResource::SetPictures(const TCadManager& model) {
    const auto& list = model.GetDraftPictures().Elements();
    pictures.assign(list.begin(), list.end());
}

void TCadResource::SetSites(const TCadManager& model) {
    const auto& list = model.GetSites().Elements();
    sites.assign(list.begin(), list.end());
}

void TCadResource::SetObjects(const TCadManager& model) {
    const auto& list = model.Elements();
    objects.assign(list.begin(), list.end());
}

TButtaiResource MakeButtaiResource(const std::vector<Tplate*>& objectPlates, TSceneShadows* shadows,
                                   const std::vector<int>& order) {
    TButtaiResource resource;
    resource.objectPlates = objectPlates;
    // Without shadows both shadow lists stay empty.
    if (shadows) {
        resource.faceShadowPlates = shadows->GetFaceShadowPlates();
        resource.moduleShadowPlates = shadows->GetModuleShadowPlates();
    }
    resource.order = order;
    return resource;
}

TCadResource MakeCadResource(const TCadManager& model, const TButtaiResource& objects,
                             const std::vector<Tplate*>& sectionPlates) {
    TCadResource resource;
    resource.SetPictures(model);
    resource.SetSites(model);
    resource.SetSectionPlates(sectionPlates);
    resource.SetButtaiResource(objects);
    resource.SetObjects(model);
    return resource;
}

TCadResource MakeCadResource(TCadManager& model, const TButtaiResource& objects,
                             const TColorSetting& colours) {
    // The plate vector as third argument selects the overload above, so this does not call itself.
    return MakeCadResource(model, objects, model.MakeSectionPlates(colours));
}

void DrawCadResource(TCadResource& resource, const TCadDrawer& drawer, const TDrawFlags& flags) {
    DrawPicturesOfOrder(resource, drawer, TDraftPicture::kBackground);
    for (const Tsikiti* site : resource.sites) {
        drawer.DrawSite(*site, flags);
    }
    drawer.DrawGroundPlates(resource.sectionPlates, flags);
    drawer.DrawScaleGrid(kGridFontSize);
    TButtaiResource& objects = resource.GetButtaiResource();
    // Only the lengths are compared: three plates with an empty order go to DrawSorted, three
    // plates with three indexes are drawn as ordered. The order must therefore have been made for
    // this very plate list.
    if (objects.order.size() == objects.objectPlates.size()) {
        drawer.DrawScenePlates(objects.objectPlates, objects.faceShadowPlates,
                               objects.moduleShadowPlates, objects.order, false, flags);
    } else {
        drawer.DrawSorted(objects.objectPlates, objects.faceShadowPlates,
                          objects.moduleShadowPlates, false, flags);
    }
    DrawPicturesOfOrder(resource, drawer, TDraftPicture::kForeground);
    // Names need loops of their own after all other layers, otherwise plates or foreground
    // pictures could cover them.
    for (const Tsikiti* site : resource.sites) {
        drawer.DrawSiteName(*site, flags);
    }
    for (const Tbuttai* object : resource.objects) {
        drawer.DrawObjectName(*object, flags);
    }
}

} // namespace Cad::Draw
