#pragma once
// What the tools that open a roof-plan editor hand it: snapshots of the
// user's plan settings and automatic-layout parameters, the document's
// underlay pictures (not owned: they belong to the document and outlive the
// editor) and, for the building editor, the project's site settings (not
// owned, may be null). The editor copies what it needs when it is built.
// roofplan/ui/planinputs.h fills them from the document.

#include "roofplan/draftpicture.h"
#include "roofplan/fusezuinfo.h"
#include "roofplan/mdlsetparam.h"

#include <vector>

class Tsetubi;

namespace Cad::Fusezu {

class TInputInfo {
public:
    TFusezu_info fusezu_info;
    Tmdl_set_param mdl_set_param;
    std::vector<const TDraftPicture*> pictures;

    TInputInfo(const TFusezu_info& settings, const Tmdl_set_param& params,
               const std::vector<const TDraftPicture*>& documentPictures)
        : fusezu_info(settings), mdl_set_param(params), pictures(documentPictures) {}
};

class TInputInfoForBuilding {
public:
    TFusezu_info fusezu_info;
    Tmdl_set_param mdl_set_param;
    std::vector<const TDraftPicture*> pictures;
    const Tsetubi* setubi;

    TInputInfoForBuilding(const TInputInfo& info, const Tsetubi* site)
        : fusezu_info(info.fusezu_info), mdl_set_param(info.mdl_set_param),
          pictures(info.pictures), setubi(site) {}
};

} // namespace Cad::Fusezu
