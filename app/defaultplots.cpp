/*
 * Builds each default chart in a short-lived plot and saves it; the table supplies file name and
 * axis count, and the position in it selects the look.
 */
#include "app/defaultplots.h"

#include "graphs/plotchart.h"
#include "graphs/plotdefaults.h"
#include "iv/ivgraph.h"

#include <filesystem>
#include <memory>

namespace App {

const std::vector<TDefaultPlotName>& DefaultPlotNames() {
    static const std::vector<TDefaultPlotName> names = {
        {"IV.ksk", 6},    {"Watt0.ksk", 8}, {"Watt1.ksk", 6}, {"Watt2.ksk", 6},
        {"Cost0.ksk", 6}, {"Cost1.ksk", 6}, {"Cost2.ksk", 6},
    };
    return names;
}

bool WriteDefaultPlotFiles(const std::string& folder) {
    bool written = true;
    const std::vector<TDefaultPlotName>& names = DefaultPlotNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        Tgraph_plot plot(nullptr, names[i].Axes);
        if (i == 0) {
            SetDefaultIvPlot(plot);
            plot.timeStart.SetTotalSeconds(0);
            plot.timeEnd.SetTotalSeconds(86400);
        } else if (i <= 3) {
            // Indices 1 to 3 become kinds 0 to 2 here, and 4 to 6 do so below, so reordering the
            // table would store looks under other names.
            SetDefaultPowerPlot(plot, static_cast<int>(i) - 1);
        } else {
            SetDefaultEconomyPlot(plot, static_cast<int>(i) - 4);
        }
        const std::string path = (std::filesystem::path(folder) / names[i].FileName).string();
        // SaveToFile stands left of && so that the remaining files are still written after a
        // failure.
        written = plot.SaveToFile(path) && written;
    }
    return written;
}

} // namespace App
