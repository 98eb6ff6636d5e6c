#pragma once
// What the locus output window shows of a run: the run's results as the main
// window hands them over, the writer through which it prints and saves them,
// and the texts of the window's tabs, impact table and time legend.

#include "document/locus.h"
#include "shading/calctime.h"
#include "shading/reflectionrecorder.h"

#include <array>
#include <string>
#include <vector>

namespace Shadow {

// The results of one locus run; the window keeps the references. The
// recorder holds one day of results per day run, each with its day; entry i
// of Loci (and of the window's pictures) belongs to the recorder's day i.
struct TLocusResult {
    bool PrinterAvailable = false;
    bool LocusReflection = false;
    int LocusPeriodMode = 0;
    const TReflectionRecorder& Recorder;
    const std::vector<TCalcTime>& Days;
    const std::vector<Cad::Draw::Locus::TKiseki_1day>& Loci;
};

// Printing and saving, done by the main window.
class IZuziAnimationWriter {
public:
    virtual ~IZuziAnimationWriter() = default;
    // One page of loci per calculated day.
    virtual void Print(const std::vector<TCalcTime>& days) = 0;
    // Asks for a file name and writes the recorder's report (CSV or workbook).
    virtual void WriteCsv(const std::vector<TCalcTime>& days,
                          const TReflectionRecorder& recorder) = 0;
};

// "%02d:%02d".
std::string FormatHourMinute(int hour, int minute);
// The caption of the tab of day index of a run in the period mode: the
// season, "n月", "n", or the day's date.
std::string LocusTabCaption(int periodMode, int index, const TCalcTime& day);

constexpr int kImpactRows = 30;
// The impact table of one day: name, start, end and minutes of every result,
// or the "no impact" row; a day not calculated has the "not calculated" row
// first. At least 30 rows, those after the day's empty.
std::vector<std::array<std::string, 4>> ImpactRows(const TReflectionDay& day);

// The legend line of a step time in minutes of the day: "---- %2d:%02d".
std::string LocusLegendLine(int minutes);
// The legend's client height for the number of lines.
int LocusLegendHeight(int lines);
constexpr int kLegendLineHeight = 14;
constexpr int kLegendWidth = 100;

} // namespace Shadow
