#pragma once
// What every bundled sample shares: the site at the bundled TMY3 station, the
// currency of the default edition and the year-run settings; and the bundled
// databases' module and inverter for an inverter of a given size.

#include <string>

class TIV;
class Tinv;
class Tkage;
class Tpvmodule;
class Twatt;

namespace App {
class TApplicationCore;
} // namespace App

namespace App::Samples::Detail {

// The site and its weather source: the station of the bundled TMY3 file.
void SetGreensboro(Tkage& document);
// The currency of the default edition, whatever string table runs.
void SetDollars(TApplicationCore& core);
// The whole year with shading linked and the inverter model of the record on
// every one of the inverters.
void YearRun(Twatt& watt, const Tinv& inverter, int inverters);
// The first crystalline-sized module whose string of 15 fits an inverter of
// about modulesPerInverter x 250 W, and that inverter; an empty text, or what
// could not be found.
std::string FindEquipment(const std::string& dataFolder, int modulesPerInverter,
                          Tpvmodule& module, Tinv& inverter);

} // namespace App::Samples::Detail
