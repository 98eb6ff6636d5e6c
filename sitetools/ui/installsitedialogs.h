#pragma once
// The site tools' dialogs that the project document opens on its own data:
// the site azimuth, the sites and the PV installation sections.

#include <functional>
#include <vector>

class QWidget;
class TColorSetting;
class TFusezu;
class Tkage;
class Tpv;
class Tsikiti;

namespace Cad {
class TSection;
}

// The plan editors the site and section dialogs open (the plan adapters of
// the roof-plan editor, which lies above the site tools): 1 after OK with
// the edited plan in plan (and for a section the array index map in indices),
// else anything else with both untouched. Without one a dialog says the
// editor is unavailable.
struct TSitePlanEditors {
    std::function<int(Tkage& document, const Tsikiti& site, TFusezu& plan)> Site;
    std::function<int(Tkage& document, const Cad::TSection& section, const Tpv* modules,
                      TFusezu& plan, std::vector<int>& indices)>
        Section;
};

// colours: the program's colour scheme at the time a dialog opens (none: the
// default scheme).
void InstallSiteDialogs(Tkage& document, QWidget* owner,
                        std::function<const TColorSetting*()> colours = {},
                        TSitePlanEditors plans = {});
