#pragma once
// The document's seven result plots (the I-V chart, the day, month and year
// power plots, the three economy plots): their defaults for a new or read
// document, bound to the document's result files and the calculators, and
// their document sections (8 to 14 and the second day plot, 24; the money
// units of the economy plots, 19 to 21).

#include "graphs/plotchart.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TIV;
class Twatt;
class TEcono;
struct TCarriedSection;

namespace App {

class TDocumentPlots {
public:
    TDocumentPlots();

    Tgraph_plot IVPlot;
    Tgraph_plot PowerDayPlot;
    Tgraph_plot PowerMonthPlot;
    Tgraph_plot PowerYearPlot;
    TGraphPlotEconomy EcoYearlyPlot;
    TGraphPlotEconomy EcoRecoveryPlot;
    TGraphPlotEconomy EcoChargePlot;
    // 0 day, 1 month, 2 year: the power graph last shown.
    int PowerGraphKind = 0;

    // The defaults of a new or read document, in the program's order: I-V,
    // power, the three economy plots, the power layouts. Each takes the
    // default plot file of programFolder's Env_data when it can be read; a
    // fresh object holds the built-in looks.
    void Reset(const std::string& programFolder, const std::string& documentPath, const TIV& iv,
               Twatt& watt, const TEcono& econo);
    void ResetIVPlot(const std::string& programFolder, const TIV& iv);
    // The periods are placeholders around now (total seconds, local clock).
    // The channel names are those of the engine's results.
    void ResetPowerPlots(const std::string& programFolder, const std::string& documentPath,
                         int32_t now, const Twatt& watt);
    // The economy plots take the engine's channel names and units in their
    // money units.
    void ResetEcoYearlyPlot(const std::string& programFolder, const std::string& documentPath,
                            const TEcono& econo);
    void ResetEcoRecoveryPlot(const std::string& programFolder, const std::string& documentPath,
                              const TEcono& econo);
    void ResetEcoChargePlot(const std::string& programFolder, const std::string& documentPath,
                            const TEcono& econo);
    // Money units back to the defaults: ones for the yearly and charge plots,
    // the display currency's default for the recovery plot.
    void ResetEcoCurrencyScales(const TEcono& econo);
    // The economy plots' channel names and units anew in their money units.
    void NameEconomyChannels(const TEcono& econo);
    // Plot area and axis places back to the defaults of each power plot.
    void ResetPowerPlotLayouts(Twatt& watt);

    // ---- document sections ----
    static bool IsPlotSection(int32_t tag);
    // The plot of the section, read from its payload; false (the plot as it
    // was) for a payload that does not hold the plot's records.
    bool ReadSection(const TCarriedSection& section);
    // The plot of the tag from its 16-bit section, looked for from the file position.
    bool ReadSection(HBINFILE file, int32_t tag);
    // The plot of the tag as its section writes it; nullopt when it could
    // not be written (or the tag holds no plot).
    std::optional<TCarriedSection> PlotSection(int32_t tag) const;
    // Remembers the plots as they are now with the document's plot sections
    // (read or not), so that plots left so are written back byte for byte.
    void KeepReadSections(const std::vector<TCarriedSection>& sections);
    // The plot sections in tag order: those the document had and those of
    // plots no longer at their defaults; nullopt when one could not be written.
    std::optional<std::vector<TCarriedSection>> Sections() const;

    // The money units of the yearly, recovery and charge plots: sections 19
    // to 21, each holding one tagged record (326 to 328). A section without
    // its record leaves the default (ones; the currency's for the recovery plot).
    static bool IsMoneyUnitSection(int32_t tag);
    void ReadMoneyUnitSections(const std::vector<TCarriedSection>& sections, const TEcono& econo);
    // Written with every document, a unit as read as the file had it;
    // nullopt when one could not be written.
    std::optional<std::vector<TCarriedSection>> MoneyUnitSections() const;

    // The power and economy plots' sections (9 to 14, 24) and the economy
    // plots' money units as the plots write them, for an undo step's image;
    // nullopt when a plot could not be written. Reading the image back puts
    // each plot and unit as they were when it was taken. The I-V plot is
    // none of them: its drawing sets it from the calculator.
    std::optional<std::vector<char>> StepImage() const;
    void ReadStepImage(const std::vector<char>& image);

private:
    struct TSectionImage {
        int32_t tag = 0;
        std::optional<std::vector<char>> asRead; // the payload of the file, if it had one
        std::vector<char> asWritten;             // what is written for the plot unchanged
    };
    std::vector<TSectionImage> images_;
    struct TMoneyUnitImage {
        int32_t tag = 0;
        int32_t unit = 0;
        std::vector<char> asRead;
    };
    std::vector<TMoneyUnitImage> moneyUnitsRead_;
    Tgraph_plot* PlotOf(int32_t tag);
    const Tgraph_plot* PlotOf(int32_t tag) const;
};

// The section tags and the 16-bit section ids of the plots inside them.
int16_t PlotSectionId(int32_t tag);

} // namespace App
