#pragma once
// The editor inputs of the tools that open a roof-plan editor, from the
// user's defaults (the settings file's plan settings and layout parameters,
// which the application core holds) and the document's underlay pictures.

#include "roofplan/planinputinfo.h"

class Tkage;

namespace Cad::Fusezu {

// The settings and the house-roof layout parameters.
TInputInfo GetHouseInputInfo(const TFusezu_info& settings, const Tmdl_set_param& houseLayout,
                             const Tkage& document);
// The settings and the layout parameters of racks on buildings.
TInputInfo GetBuildingInputInfo(const TFusezu_info& settings, const Tmdl_set_param& rackLayout,
                                const Tkage& document);
// GetBuildingInputInfo with the document's site settings.
TInputInfoForBuilding GetInputInfoForBuilding(const TFusezu_info& settings,
                                              const Tmdl_set_param& rackLayout,
                                              const Tkage& document);

} // namespace Cad::Fusezu
