#pragma once
// The conditions under which a set of yield results was made: the weather
// data, the site, the system's size and wiring, the inverter efficiencies, the
// loss factors and the switches of the calculation. Stored with the yield
// settings in the project document as nested 32-bit tagged blocks.

#include "core/binfile.h"
#include "yield/lossfactor.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class TSysInf {
public:
    struct TFacilities {
        std::string areaName;
        std::string placeName;
        int32_t meteoDB = -1;       // Meteo::EMeteoDB; -1 never recorded
        int32_t metpvYearKind = -1; // 0 average, 1 sunny, 2 cloudy year
        void Write(HBINFILE file) const;
        bool Read(HBINFILE file);
    };

    struct TParam {
        double inverterEfficiency = 0.945;
        std::vector<double> inverterEfficiencies;
        TLossFactor lossFactors;
        int32_t shadowLinked = 0;
        bool tempCharacteristic = true;
        bool useMeasuredFile = false;
        bool useHaspFile = false;
        bool useJwaFile = false;
        int32_t averageDayPattern = 0;
        bool windDataUse = false;
        bool hourlyData = false;
        int32_t calcMode = 2;
        bool calcModeStored = false; // set by Read: the block held calcMode
        // The months a run of twelve days or of selected months took in,
        // January first; stored (section 20) only once a run or a read
        // document recorded them.
        std::array<bool, 12> months{true, true, true, true, true, true,
                                    true, true, true, true, true, true};
        bool monthsRecorded = false;
        void Write(HBINFILE file) const;
        bool Read(HBINFILE file);
    };

    struct TSpec {
        double capacity = 0.0; // kW
        std::vector<double> inverterCapacities;
        int32_t inverterCount = 0;
        int32_t seriesCount = 0;
        int32_t parallelCount = 0;
        std::vector<int32_t> inverterSeriesCounts;
        std::vector<int32_t> inverterParallelCounts;
        int32_t arrayCount = 0;
        int32_t moduleCount = 0;
        // Per inverter, the module count of each string the wiring held;
        // empty for results recorded before the strings were.
        std::vector<std::vector<int32_t>> stringLengths;
        // The parallel strings of the whole system: parallelCount counts one
        // inverter's, so with several inverters their own counts are summed.
        int32_t SystemParallelCount() const;
        // The strings the wiring held, of inverter k or (k < 0) of the whole
        // system: its parallel strings and their modules in series while all
        // are of one length (the configured counts while none were recorded).
        int32_t HeldParallelCount(int k) const;
        int32_t HeldSeriesCount(int k) const;
        // "" while the strings are of one length; else each length's count
        // and modules, longest first: strings of 10, 10, 10 and 1 modules
        // read "3x10+1x1".
        std::string UnequalStringsText(int k) const;
        void Write(HBINFILE file) const;
        bool Read(HBINFILE file);
    };

    struct TPanelInfo {
        std::string name;
        std::pair<std::string, std::string> makerModel;
        double tilt = 0.0;    // degrees
        double azimuth = 0.0; // degrees
        int32_t shape = 0;    // 0 rectangle, 1 free, 2 parallelogram, 3 house attached
        int32_t moduleCount = 0;
        void Write(HBINFILE file) const;
        bool Read(HBINFILE file);
    };

    std::string meteoName;
    TFacilities facilities;
    TParam param;
    TSpec spec;
    std::vector<TPanelInfo> panelInfos;
    double moduleArea = 0.0; // m²
    std::vector<double> inverterModuleAreas;
    // Per inverter: array index → modules of that array wired to it.
    std::vector<std::map<int32_t, int32_t>> inverterArrayModules;
    bool uniformInverterEfficiency = false;
    bool inverterEfficiencyFromModels = false;
    bool annealEffect = false;
    bool nedoData = false; // in memory only

    void Write(HBINFILE file) const;
    // Reads a block at the current position. Tags may come in any order, a
    // missing tag keeps its member, a block cut off before its end keeps what
    // was read. A damaged block (a bad length, a count beyond what the file
    // holds, a field running past its section) changes nothing, sets the
    // file's error flag and returns false.
    bool Read(HBINFILE file);

    // The recorded weather-database kind supplies hourly data.
    bool HasHourlyData() const;
};
