#pragma once
// The default plot files of the program folder: Env_data\IV.ksk (the I-V
// chart), Watt0.ksk to Watt2.ksk (the power charts of one day, one month and
// one year) and Cost0.ksk to Cost2.ksk (the economy charts), written from the
// built-in looks. New documents load them into their seven charts; the
// program's data folder holds them as tools/makedefaultplots writes them.

#include <string>
#include <vector>

namespace App {

// "IV.ksk", "Watt0.ksk" .. "Watt2.ksk", "Cost0.ksk" .. "Cost2.ksk", in the
// document's chart order, with the axis count of each chart.
struct TDefaultPlotName {
    std::string FileName;
    int Axes;
};
const std::vector<TDefaultPlotName>& DefaultPlotNames();

// Writes the seven files into the folder; false when one could not be written.
bool WriteDefaultPlotFiles(const std::string& folder);

} // namespace App
