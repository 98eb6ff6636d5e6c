/*
 * Combines caller-held plan settings and layout parameters with the document's underlay pictures
 * into the inputs that open a roof-plan editor. The house and building variants do the same work
 * on different layout parameters, and the third wraps the building input together with the site
 * settings.
 */
#include "roofplan/ui/planinputs.h"

#include "document/kage.h"

namespace Cad::Fusezu {

namespace {
namespace planinputs_detail {

std::vector<const TDraftPicture*> PicturesOf(const Tkage& document) {
    const std::vector<TDraftPicture*>& list = document.GetDraftPictureList();
    // Built from iterators because a vector of plain pointers does not convert to a vector of
    // pointers to const. Just the pointers are copied.
    return std::vector<const TDraftPicture*>(list.begin(), list.end());
}

} // namespace planinputs_detail
} // namespace

TInputInfo GetHouseInputInfo(const TFusezu_info& settings, const Tmdl_set_param& houseLayout,
                             const Tkage& document) {
    return TInputInfo(settings, houseLayout, planinputs_detail::PicturesOf(document));
}

TInputInfo GetBuildingInputInfo(const TFusezu_info& settings, const Tmdl_set_param& rackLayout,
                                const Tkage& document) {
    return TInputInfo(settings, rackLayout, planinputs_detail::PicturesOf(document));
}

TInputInfoForBuilding GetInputInfoForBuilding(const TFusezu_info& settings,
                                              const Tmdl_set_param& rackLayout,
                                              const Tkage& document) {
    return TInputInfoForBuilding(GetBuildingInputInfo(settings, rackLayout, document),
                                 &document.GetSetubi());
}

} // namespace Cad::Fusezu
