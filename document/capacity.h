#pragma once
// Installed PV capacity and module counts of the document's PV arrays. A
// module cell counts as placed when it is not excluded and has its string and
// its position in the string; only the array's first GetModuleCount cells are
// looked at. The module's rated maximum power comes from the equipment data
// (RatedPower, in W); module sizes are the array's, in metres.

#include <functional>
#include <string>
#include <vector>

class Tmodule;
class Tpanel;

using TPanels = std::vector<const Tpanel*>;
// The rated maximum power in W of the array's module.
using TRatedPower = std::function<double(const Tpanel&)>;

namespace Capacity {

bool IsPlaced(const Tmodule& cell);
int CountPlaced(const Tpanel& panel);
// Placed cells whose inverter (circuit) number is the given one.
int CountPlacedOf(const Tpanel& panel, int inverter);

// kW.
double GetSystemCapacity(const TPanels& panels, const TRatedPower& ratedPower);
double GetSystemCapacityOf(const TPanels& panels, const TRatedPower& ratedPower, int inverter);
int GetPlacedModuleCount(const TPanels& panels);
// m².
double GetModuleArea(const TPanels& panels);
// The capacity as the facility record shows it: two decimals; "0.00" above
// 1000000 kW.
std::string FormatCapacityText(double kilowatts);

} // namespace Capacity
