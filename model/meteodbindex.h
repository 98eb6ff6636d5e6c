#pragma once
// The weather-database kinds a locale offers, in the order of the selection
// frame's radio items, as the site and weather settings (model/setubi.h) hold
// them. The operations are defined by the weather library (weather/meteodb.cpp).

#include "model/meteokind.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Meteo {

// The kinds offered as radio items for the current locale, and the default.
class TMeteoDBIndexTable {
public:
    std::vector<EMeteoDB> kinds;
    int32_t defaultKind = -1;

    // Clears the list and fills it for the active locale ("JPN", "TWN"/"KOR",
    // any other).
    void BuildForLocale();
    int Count() const { return static_cast<int>(kinds.size()); }
    // The radio position of the kind; kind 13 is looked up as kind 8. A kind not
    // in the list gives the position of the default kind, or -1.
    int IndexOf(EMeteoDB kind) const;
    // The kind at a radio position; the default kind outside the list.
    EMeteoDB KindAt(int index) const;
    bool AnyInCategory(int32_t category) const;
    // Kind 13 counts as present when kind 8 is.
    bool Contains(EMeteoDB kind) const;
    // Replaces the items by the display names of the kinds in list order;
    // returns their count.
    int FillRadioItems(std::vector<std::string>& items) const;

private:
    int Find(EMeteoDB kind) const;
};

} // namespace Meteo
