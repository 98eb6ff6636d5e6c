// The snapshot of a result's conditions: weather source, site, inverters and
// their efficiencies, loss factors, sizes, arrays and the wiring per inverter.
#include "yield/resultconditionsource.h"
#include "yield/watt.h"

#include "localisation/transstring.h"
#include "model/meteokind.h"
#include "model/panel.h"
#include "model/setubi.h"
#include "weather/meteodb.h"

#include <algorithm>
#include <cstdio>

namespace {

// Turns a recorded year kind into its translated label in parentheses. A value outside 0 to 2,
// such as the -1 of a site that never recorded one, gives an empty string, so the caller can
// append the result without testing it.
std::string MetpvYearText(int32_t yearKind) {
    const auto& report = Translation::TransString().GetVesmiraIni()->Report;
    const std::string* name = nullptr;
    switch (yearKind) {
    case 0:
        name = &report.METPV_data_Average;
        break;
    case 1:
        name = &report.METPV_data_Sunniness;
        break;
    case 2:
        name = &report.METPV_data_Poor;
        break;
    default:
        return {};
    }
    // The default case has already returned, so name points at one of the three labels here.
    return "(" + *name + ")";
}

TSysInf::TPanelInfo PanelInfoOf(const Tpanel& panel) {
    TSysInf::TPanelInfo info;
    info.name = panel.Name;
    info.makerModel = {panel.GetModuleMaker(), panel.GetModuleModelNumber()};
    info.tilt = panel.GetSurfaceTilt();
    info.azimuth = panel.GetAzimuth();
    info.shape = panel.ArrayShape;
    info.moduleCount = panel.GetModuleCount();
    return info;
}

// Shown in place of the weather source when the results were made from loaded
// measured-output data.
constexpr const char* kNedoSourceText = "NEDOデータ使用";

} // namespace

// Fills resultConditions step by step, and the order matters: the database kind is stored before
// the monthly-mean flag is derived from it, and the wiring is read only after PrepareSystem.
// Without withHourlyFlag, hourlyData keeps the value it had.
void Twatt::RecordSystemInformation(TResultConditionSource& source,
                                    const std::vector<const Tpanel*>& arrays, bool withHourlyFlag) {
    TSysInf& info = resultConditions;
    const Tsetubi& setubi = source.GetSetubi();

    // Weather source and site.
    info.facilities.areaName = setubi.areaName;
    info.facilities.placeName = setubi.GetPlaceName();
    std::string yearText;
    info.facilities.meteoDB = setubi.meteoDB;
    // Only a METPV database has a year kind to record; for the others yearText stays empty and the
    // source name stands alone.
    if (setubi.IsMetpvDB()) {
        info.facilities.metpvYearKind = setubi.GetMetpvYearKind();
        yearText = MetpvYearText(info.facilities.metpvYearKind);
    }
    // The measured-output text replaces only the displayed name; facilities.meteoDB still holds
    // the kind set in the document.
    const std::string sourceText =
        useNedoData ? std::string(kNedoSourceText) : Meteo::GetMeteoDBName(info.facilities.meteoDB);
    info.meteoName = sourceText + yearText;
    info.nedoData = useNedoData;

    // Both calls work from the inverter records when useInverterModels is set, and otherwise from
    // the one fixed efficiency.
    RecordInverterEfficiencies(source);
    info.inverterEfficiencyFromModels = useInverterModels;
    CheckUniformEfficiency(source);

    info.param.shadowLinked = shadowLinked;
    info.param.lossFactors = lossFactors[0];
    info.param.tempCharacteristic = source.UsesTemperature();
    info.param.useMeasuredFile = useMeasuredFile;
    info.param.windDataUse = UsesWindFormula();
    if (withHourlyFlag) {
        info.param.hourlyData = setubi.HasHourlyData();
    }
    info.param.useJwaFile = useJwaFile;
    info.param.useHaspFile = useHaspFile;
    // The records are of their run's period and kind of day, which a report's
    // record of the design as it stands keeps: a setting changed or undone
    // since does not make a day's records a month's.
    if (results.empty()) {
        info.param.averageDayPattern = averageDayPattern;
        info.param.calcMode = calcMode;
    }
    // Reads the kind stored above, so it has to follow that assignment.
    resultsFromMonthlyMeanData = Meteo::IsInCategory(info.facilities.meteoDB, 0);

    // Sizes.
    const int32_t inverterCount = source.InverterCount();
    info.spec.capacity = source.GetSystemCapacity();
    info.spec.inverterCapacities.clear();
    for (int q = 0; q < inverterCount; ++q) {
        info.spec.inverterCapacities.push_back(source.GetSystemCapacityOf(q));
    }
    info.spec.inverterCount = inverterCount;
    info.spec.seriesCount = source.SeriesCount();
    info.spec.parallelCount = source.StringCount();
    // Read only the inverters the tree holds.
    const int32_t treeInverters = std::min(inverterCount, source.TreeInverterCount());
    // A single inverter is described by seriesCount and parallelCount alone; the lists per
    // inverter are rebuilt only when there are several.
    if (inverterCount > 1) {
        info.spec.inverterSeriesCounts.clear();
        info.spec.inverterParallelCounts.clear();
        for (int i = 0; i < treeInverters; ++i) {
            info.spec.inverterSeriesCounts.push_back(source.TreeSeriesCount(i));
            info.spec.inverterParallelCounts.push_back(source.TreeStringCount(i));
        }
    }
    info.spec.moduleCount = source.GetPlacedModuleCount();

    info.panelInfos.resize(arrays.size());
    for (std::size_t k = 0; k < arrays.size(); ++k) {
        // A null array still takes its slot, with default values, so that index k means the same
        // array in panelInfos as in arrays.
        info.panelInfos[k] = arrays[k] != nullptr ? PanelInfoOf(*arrays[k]) : TSysInf::TPanelInfo();
    }
    info.annealEffect = source.FitFlag();
    info.spec.arrayCount = source.GetPanelCount();

    // The wiring per inverter, from the tree brought in line with the document.
    source.PrepareSystem();
    info.spec.stringLengths.clear();
    // The limit is worked out anew because PrepareSystem may have changed the number of inverters
    // in the tree since treeInverters was taken.
    const int32_t wiredInverters = std::min(inverterCount, source.TreeInverterCount());
    for (int i = 0; i < wiredInverters; ++i) {
        std::vector<int32_t> strings;
        // The stated count is held to the strings the tree has room for: a count of 5 with a size
        // of 3 reads 3, and a negative count reads none. std::clamp needs the size itself to be
        // zero or more.
        const int32_t count = std::clamp(source.TreeStringCount(i), 0, source.TreeStringSize(i));
        for (int s = 0; s < count; ++s) {
            const int32_t modules =
                std::clamp(source.TreeModuleCount(i, s), 0, source.TreePositionSize(i, s));
            // Strings without modules are left out, so a position in this list need not equal the
            // string's index in the tree.
            if (modules > 0) {
                strings.push_back(modules);
            }
        }
        // Pushed even when empty, because the position in stringLengths is the inverter number by
        // which LengthCounts selects.
        info.spec.stringLengths.push_back(std::move(strings));
    }
    if (inverterCount > 1) {
        info.inverterArrayModules.clear();
        const int32_t refreshed = std::min(inverterCount, source.TreeInverterCount());
        for (int i = 0; i < refreshed; ++i) {
            std::map<int32_t, int32_t> counts;
            const int32_t strings =
                std::clamp(source.TreeStringCount(i), 0, source.TreeStringSize(i));
            for (int s = 0; s < strings; ++s) {
                const int32_t modules =
                    std::clamp(source.TreeModuleCount(i, s), 0, source.TreePositionSize(i, s));
                for (int m = 0; m < modules; ++m) {
                    // A new key starts at zero, so modules of arrays 0, 0 and 1 end up as two for
                    // array 0 and one for array 1. Counts add up over all strings of the inverter.
                    ++counts[source.TreeArrayIndex(i, s, m)];
                }
            }
            info.inverterArrayModules.push_back(std::move(counts));
        }
    }
    CopyModuleAreasToConditions();
}

// Sets both the single efficiency and the list per inverter. With models, the single value is that
// of the first inverter record, or the fixed efficiency while there are no records.
void Twatt::RecordInverterEfficiencies(const TResultConditionSource& source) {
    TSysInf::TParam& param = resultConditions.param;
    param.inverterEfficiencies.clear();
    const int32_t inverterCount = source.InverterCount();
    if (useInverterModels) {
        // Only the inverter records that exist.
        param.inverterEfficiency =
            inverters.empty() ? fixedInverterEfficiency : inverters.front().Efficiency;
        // The count is raised to at least zero before the cast, since a negative one would become
        // a huge unsigned number. With 3 inverters and 2 records the list gets 2 entries.
        const std::size_t n =
            std::min(static_cast<std::size_t>(std::max(inverterCount, 0)), inverters.size());
        for (std::size_t i = 0; i < n; ++i) {
            param.inverterEfficiencies.push_back(inverters[i].Efficiency);
        }
    } else {
        param.inverterEfficiency = fixedInverterEfficiency;
        for (int i = 0; i < inverterCount; ++i) {
            param.inverterEfficiencies.push_back(fixedInverterEfficiency);
        }
    }
}

// Fixed efficiencies, or fewer than two inverters, count as uniform without any comparison.
void Twatt::CheckUniformEfficiency(const TResultConditionSource& source) {
    bool uniform = true;
    const int32_t inverterCount = source.InverterCount();
    if (useInverterModels && inverterCount >= 2) {
        const std::size_t n = std::min(static_cast<std::size_t>(inverterCount), inverters.size());
        // Comparing neighbours is enough, as one difference settles it: 0.95, 0.95, 0.96 stops at
        // i = 2 with false. The comparison is exact, without a tolerance.
        for (std::size_t i = 1; i < n; ++i) {
            if (inverters[i].Efficiency != inverters[i - 1].Efficiency) {
                uniform = false;
                break;
            }
        }
    }
    resultConditions.uniformInverterEfficiency = uniform;
}

// Goes by the kind recorded with the results, not by the document's present setting, which may
// have changed since.
bool Twatt::ResultUsesMetpvDB() const {
    const Meteo::EMeteoDB kind = resultConditions.facilities.meteoDB;
    return Meteo::IsMeteoDB(kind, 2) || Meteo::IsMeteoDB(kind, 3) || Meteo::IsMeteoDB(kind, 4) ||
           Meteo::IsMeteoDB(kind, 10);
}

// Takes in every kind that ResultUsesMetpvDB accepts and adds further ones.
bool Twatt::ResultUsesHourlyDB() const {
    const Meteo::EMeteoDB kind = resultConditions.facilities.meteoDB;
    return ResultUsesMetpvDB() || Meteo::IsMeteoDB(kind, 6) || Meteo::IsMeteoDB(kind, 11) ||
           Meteo::IsMeteoDB(kind, 9) || Meteo::IsMeteoDB(kind, 13);
}
