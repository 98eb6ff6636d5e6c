/*
 * Sets up the seven result plots of a document and moves them to and from document sections and an
 * in-memory step image. The reset methods load a default plot file into a plot and bind the plot
 * to the document: result path, channel texts, periods, money unit. KeepReadSections then stores
 * what each plot would write at that moment, and Sections compares a fresh write with it to leave
 * a section out, return its original bytes or write it anew. Sections read later need another
 * KeepReadSections, or the comparison still runs against the defaults. Money units travel apart
 * from the plots, with their own kept bytes.
 */
#include "app/documentplots.h"

#include "app/programvalues.h"
#include "app/sectionpayload.h"
#include "core/moneyscale.h"
#include "core/ttime.h"
#include "economics/econo.h"
#include "graphs/economygraphs.h"
#include "graphs/graphconfig.h"
#include "graphs/plotdefaults.h"
#include "iv/iv.h"
#include "iv/ivgraph.h"
#include "platform/codec.h"
#include "yield/resultrows.h"
#include "yield/watt.h"

#include <algorithm>

namespace App {

namespace {

constexpr int kIvAxes = 6;
constexpr int kDayAxes = 8;
constexpr int kPeriodAxes = 6;
// Handed to Write, not to the constructors. The day plot is built with 8 axes, but section 9
// writes it with 6; section 24 writes the same plot again with all 8.
constexpr int kSectionAxes = 6;
constexpr int kSecondDaySectionAxes = 8;
// The text item of the recovery plot that says the payback period.
constexpr std::size_t kPaybackTextItem = 3;

std::string EnvDataFile(const std::string& programFolder, const char* name) {
    return JoinPath(JoinPath(programFolder, "Env_data"), name);
}

// The result file's name: the document's with the extension, or the bare
// extension without a document path.
std::string ResultFileName(const std::string& documentPath, const char* extension) {
    return documentPath.empty() ? std::string(extension)
                                : ReplaceExtension(documentPath, extension);
}

// Copies as many channels as the shorter of the two arrays holds; texts beyond that stay empty.
TChartChannelTexts ChannelTextsOf(const Tch& row) {
    TChartChannelTexts texts;
    for (std::size_t i = 0; i < texts.names.size() && i < row.names.size(); ++i) {
        texts.names[i] = row.names[i];
        texts.units[i] = row.units[i];
    }
    return texts;
}

// The channel names and units of an economy graph in the plot's money unit;
// the channels the graph does not name keep theirs.
void NameEconomyPlot(TGraphPlotEconomy& plot, const TEcono& econo, int32_t kind) {
    Tch row;
    // Seeds the row with the plot's present texts, so that a channel SetSeriesHeader leaves alone
    // comes back unchanged in the assignment below.
    for (std::size_t i = 0; i < row.names.size() && i < plot.dataRow.names.size(); ++i) {
        row.names[i] = plot.dataRow.names[i];
        row.units[i] = plot.dataRow.units[i];
    }
    // The header is made for the unit the plot has at this moment. Callers therefore set the money
    // unit first, and a later change of unit needs the naming done again.
    econo.SetSeriesHeader(row, kind, plot.GetMoneyUnit());
    plot.dataRow = ChannelTextsOf(row);
}

constexpr int32_t kMoneyUnitTags[] = {19, 20, 21};

// The plot of a money-unit section, const or not with the plots.
template <typename TPlots> auto& MoneyUnitPlot(TPlots& plots, int32_t tag) {
    // A tag other than 19 or 20 falls through to the charge plot, so callers pass only values of
    // kMoneyUnitTags.
    return tag == 19 ? plots.EcoYearlyPlot : tag == 20 ? plots.EcoRecoveryPlot : plots.EcoChargePlot;
}

// The 32-bit record inside a money-unit section.
int32_t MoneyUnitId(int32_t tag) {
    // Tag 19 gives 326, tag 20 gives 326 + 20 - 19 = 327 and tag 21 gives 328.
    return 326 + tag - 19;
}

// Keeps the date of the given total seconds and clears only the clock fields.
Ttime Midnight(int32_t now) {
    Ttime t(now);
    t.SetHour(0);
    t.SetMinute(0);
    t.SetSecond(0);
    return t;
}

} // namespace

// Tags 8 to 14 map to 1792 to 1798, and tag 24 takes the next id, 1799. The result 0 means that
// the tag holds no plot; IsPlotSection relies on it.
int16_t PlotSectionId(int32_t tag) {
    if (tag >= 8 && tag <= 14) {
        return static_cast<int16_t>(1792 + tag - 8);
    }
    return tag == 24 ? 1799 : 0;
}

TDocumentPlots::TDocumentPlots()
    : IVPlot(nullptr, kIvAxes), PowerDayPlot(nullptr, kDayAxes),
      PowerMonthPlot(nullptr, kPeriodAxes), PowerYearPlot(nullptr, kPeriodAxes),
      EcoYearlyPlot(nullptr, 0, false, kPeriodAxes),
      EcoRecoveryPlot(nullptr, 0, false, kPeriodAxes),
      EcoChargePlot(nullptr, 0, false, kPeriodAxes) {
    // The built-in looks are set only here. The reset methods do not repeat them, so a plot whose
    // default file cannot be read goes on with the look it already has.
    SetDefaultIvPlot(IVPlot);
    SetDefaultPowerPlot(PowerDayPlot, 0);
    SetDefaultPowerPlot(PowerMonthPlot, 1);
    SetDefaultPowerPlot(PowerYearPlot, 2);
    SetDefaultEconomyPlot(EcoYearlyPlot, 0);
    SetDefaultEconomyPlot(EcoRecoveryPlot, 1);
    SetDefaultEconomyPlot(EcoChargePlot, 2);
}

void TDocumentPlots::Reset(const std::string& programFolder, const std::string& documentPath,
                           const TIV& iv, Twatt& watt, const TEcono& econo) {
    ResetIVPlot(programFolder, iv);
    ResetPowerPlots(programFolder, documentPath, Ttime::Now(), watt);
    ResetEcoYearlyPlot(programFolder, documentPath, econo);
    ResetEcoRecoveryPlot(programFolder, documentPath, econo);
    ResetEcoChargePlot(programFolder, documentPath, econo);
    // Follows ResetPowerPlots because it starts from what each plot holds after its default file
    // was loaded.
    ResetPowerPlotLayouts(watt);
    // With no sections given, each kept image lacks file bytes, so Sections leaves a plot out
    // until it differs from this state. This has to stay the last step: a reset running after it
    // would make untouched plots look changed.
    KeepReadSections({});
}

void TDocumentPlots::ResetIVPlot(const std::string& programFolder, const TIV& iv) {
    LoadDefaultPlotFile(IVPlot, EnvDataFile(programFolder, "IV.ksk"));
    // Comes after the load, so that the ranges taken from iv have the last word over those of the
    // default file.
    SetIvPlotRanges(IVPlot, iv);
}

void TDocumentPlots::ResetPowerPlots(const std::string& programFolder,
                                     const std::string& documentPath, int32_t now,
                                     const Twatt& watt) {
    const std::string results = ResultFileName(documentPath, ".wdt");
    Tch channels;
    // One row is filled from the engine's items and its texts serve all three power plots.
    FillChFromItemData(channels, watt.items, 0);
    const TChartChannelTexts texts = ChannelTextsOf(channels);
    for (Tgraph_plot* plot : {&PowerDayPlot, &PowerMonthPlot, &PowerYearPlot}) {
        plot->dataPath = results;
    }

    LoadDefaultPlotFile(PowerDayPlot, EnvDataFile(programFolder, "Watt0.ksk"));
    // Assigned after the load, so the engine's channel texts replace any the default file brought;
    // the month and year plots follow the same order.
    PowerDayPlot.dataRow = texts;
    // The day plot covers one day: with now at 14:30 on 10 May it runs from 10 May 00:00 to 11 May
    // 00:00.
    PowerDayPlot.periodRange.start = Midnight(now);
    PowerDayPlot.periodRange.end = PowerDayPlot.periodRange.start;
    PowerDayPlot.periodRange.end.SetDay(PowerDayPlot.periodRange.end.GetDay() + 1);

    LoadDefaultPlotFile(PowerMonthPlot, EnvDataFile(programFolder, "Watt1.ksk"));
    PowerMonthPlot.dataRow = texts;
    Ttime month(now);
    // The day becomes 1 before the month is advanced, because the first exists in every month
    // while the 31st does not. For 10 May the range is 1 May 00:00 to 1 June 00:00.
    month.SetDay(1);
    month = Midnight(month.GetTotalSeconds());
    PowerMonthPlot.periodRange.start = month;
    month.SetMonth(month.GetMonth() + 1);
    PowerMonthPlot.periodRange.end = month;

    LoadDefaultPlotFile(PowerYearPlot, EnvDataFile(programFolder, "Watt2.ksk"));
    PowerYearPlot.dataRow = texts;
    Ttime year(now);
    // January has 31 days, so whatever day now has stays valid while the month changes first. The
    // range then runs from 15 January at midnight to the same date one year later.
    year.SetMonth(1);
    year.SetDay(15);
    year = Midnight(year.GetTotalSeconds());
    PowerYearPlot.periodRange.start = year;
    year.SetYear(year.GetYear() + 1);
    PowerYearPlot.periodRange.end = year;

    PowerGraphKind = 0;
}

void TDocumentPlots::ResetPowerPlotLayouts(Twatt& watt) {
    TWattGraphConfig config;
    for (Tgraph_plot* plot : {&PowerDayPlot, &PowerMonthPlot, &PowerYearPlot}) {
        // The config is shared by the three passes and refilled here from each plot, so that
        // ApplyTo hands a plot its own settings back with only the layout reset.
        config.ReadFrom(*plot, watt);
        config.ResetLayout();
        config.ApplyTo(*plot, watt);
    }
}

namespace {

// Spans one year from second zero of Ttime. The dates are placeholders and say nothing about the
// document's own year.
void ResetEconomyPeriod(Tgraph_plot& plot) {
    plot.periodRange.start.SetTotalSeconds(0);
    plot.periodRange.end.SetTotalSeconds(0);
    plot.periodRange.end.SetYear(plot.periodRange.end.GetYear() + 1);
}

} // namespace

void TDocumentPlots::ResetEcoYearlyPlot(const std::string& programFolder,
                                        const std::string& documentPath, const TEcono& econo) {
    EcoYearlyPlot.dataPath = ResultFileName(documentPath, ".cd0");
    LoadDefaultPlotFile(EcoYearlyPlot, EnvDataFile(programFolder, "Cost0.ksk"));
    EcoYearlyPlot.SetMoneyUnit(0);
    ResetEconomyPeriod(EcoYearlyPlot);
    // Named last, because the texts depend on the money unit set above.
    NameEconomyPlot(EcoYearlyPlot, econo, TEcono::MonthlySeriesKind);
}

void TDocumentPlots::ResetEcoRecoveryPlot(const std::string& programFolder,
                                          const std::string& documentPath, const TEcono& econo) {
    EcoRecoveryPlot.dataPath = ResultFileName(documentPath, ".cd1");
    EcoRecoveryPlot.SetMoneyUnit(DefaultScaleKind(econo.GetCurrency(1)));
    LoadDefaultPlotFile(EcoRecoveryPlot, EnvDataFile(programFolder, "Cost1.ksk"));
    // The axis counts years and ends at one and a half times the payback period, which puts the
    // payback point at two thirds of the width. For 120 months xMax is 120 * 1.5 / 12 = 15 years,
    // with payback at 10.
    const int months = econo.GetPaybackMonths();
    EcoRecoveryPlot.xMin = 0.0f;
    EcoRecoveryPlot.xMax = static_cast<float>(months * 1.5 / 12.0);
    // The texts can come from the default plot file, which may hold fewer of them; index 3 needs
    // at least four.
    if (EcoRecoveryPlot.texts.size() > kPaybackTextItem) {
        EcoRecoveryPlot.texts[kPaybackTextItem]->labelText =
            Platform::Codec::TruncateEncoded(RecoveryPayOffText(econo.PaybackMonths),
                                             kLabelTextBytes);
    }
    NameEconomyPlot(EcoRecoveryPlot, econo, TEcono::CostRecoverySeriesKind);
}

void TDocumentPlots::ResetEcoChargePlot(const std::string& programFolder,
                                        const std::string& documentPath, const TEcono& econo) {
    EcoChargePlot.dataPath = ResultFileName(documentPath, ".cd2");
    LoadDefaultPlotFile(EcoChargePlot, EnvDataFile(programFolder, "Cost2.ksk"));
    EcoChargePlot.SetMoneyUnit(0);
    ResetEconomyPeriod(EcoChargePlot);
    NameEconomyPlot(EcoChargePlot, econo, TEcono::ChargeSeriesKind);
}

// Changes the units alone. The channel texts still name the former units until NameEconomyChannels
// runs.
void TDocumentPlots::ResetEcoCurrencyScales(const TEcono& econo) {
    EcoYearlyPlot.SetMoneyUnit(0);
    EcoRecoveryPlot.SetMoneyUnit(DefaultScaleKind(econo.GetCurrency(1)));
    EcoChargePlot.SetMoneyUnit(0);
}

void TDocumentPlots::NameEconomyChannels(const TEcono& econo) {
    NameEconomyPlot(EcoYearlyPlot, econo, TEcono::MonthlySeriesKind);
    NameEconomyPlot(EcoRecoveryPlot, econo, TEcono::CostRecoverySeriesKind);
    NameEconomyPlot(EcoChargePlot, econo, TEcono::ChargeSeriesKind);
}

// ---- document sections ----

bool TDocumentPlots::IsPlotSection(int32_t tag) {
    return PlotSectionId(tag) != 0;
}

Tgraph_plot* TDocumentPlots::PlotOf(int32_t tag) {
    // The cast only takes off the const added by as_const; the plot is a member of this non-const
    // object. Both overloads thus share one tag table.
    return const_cast<Tgraph_plot*>(std::as_const(*this).PlotOf(tag));
}

const Tgraph_plot* TDocumentPlots::PlotOf(int32_t tag) const {
    switch (tag) {
    case 8: return &IVPlot;
    // Two tags lead to the day plot, so reading section 24 after section 9 reads into the same
    // plot a second time.
    case 9: case 24: return &PowerDayPlot;
    case 10: return &PowerMonthPlot;
    case 11: return &PowerYearPlot;
    case 12: return &EcoYearlyPlot;
    case 13: return &EcoRecoveryPlot;
    case 14: return &EcoChargePlot;
    default: return nullptr;
    }
}

bool TDocumentPlots::ReadSection(const TCarriedSection& section) {
    Tgraph_plot* plot = PlotOf(section.Tag);
    if (!plot) {
        return false;
    }
    // The tag picks both the plot and the id looked for in the payload: tag 12 reads EcoYearlyPlot
    // under id 1792 + 12 - 8 = 1796.
    const int16_t id = PlotSectionId(section.Tag);
    return ReadSectionPayload(section, [&](HBINFILE file) { return plot->Read(file, id); });
}

bool TDocumentPlots::ReadSection(HBINFILE file, int32_t tag) {
    Tgraph_plot* plot = PlotOf(tag);
    return plot && plot->Read(file, PlotSectionId(tag));
}

namespace {

// Writing can fail in two ways: WrittenSection yields no section, or the plot's own Write returns
// false inside the callback. The flag carries the second one out, and both end as nullopt.
std::optional<TCarriedSection> WrittenPlot(const Tgraph_plot& plot, int32_t tag) {
    bool fits = true;
    std::optional<TCarriedSection> section = WrittenSection(tag, [&](HBINFILE file) {
        fits = plot.Write(file, PlotSectionId(tag), tag == 24 ? kSecondDaySectionAxes : kSectionAxes);
    });
    return fits ? section : std::nullopt;
}

// The order here is the order of the sections that Sections returns. Each tag must have a plot in
// PlotOf, since the loops dereference its result without a test.
constexpr int32_t kPlotTags[] = {8, 9, 10, 11, 12, 13, 14, 24};
// This order is also the layout of the step image, shared by StepImage and ReadStepImage. The day
// plot appears twice, and its 8-axis form comes last so that it is read after the 6-axis one.
constexpr int32_t kStepPlotTags[] = {9, 10, 11, 12, 13, 14, 24};

} // namespace

std::optional<TCarriedSection> TDocumentPlots::PlotSection(int32_t tag) const {
    const Tgraph_plot* plot = PlotOf(tag);
    if (!plot) {
        return std::nullopt;
    }
    return WrittenPlot(*plot, tag);
}

void TDocumentPlots::KeepReadSections(const std::vector<TCarriedSection>& sections) {
    images_.clear();
    for (int32_t tag : kPlotTags) {
        std::optional<TCarriedSection> written = WrittenPlot(*PlotOf(tag), tag);
        // A plot that cannot be written gets no image, so Sections later has nothing to compare it
        // with and treats it as changed.
        if (!written) {
            continue;
        }
        TSectionImage image{tag, std::nullopt, std::move(written->Payload)};
        for (const TCarriedSection& section : sections) {
            if (section.Tag == tag) {
                // When several sections carry the same tag, the payload of the last one is kept.
                image.asRead = section.Payload;
            }
        }
        images_.push_back(std::move(image));
    }
}

std::optional<std::vector<TCarriedSection>> TDocumentPlots::Sections() const {
    std::vector<TCarriedSection> sections;
    for (int32_t tag : kPlotTags) {
        std::optional<TCarriedSection> written = WrittenPlot(*PlotOf(tag), tag);
        // One plot that cannot be written voids the whole list, so the caller gets no partial set
        // of sections.
        if (!written) {
            return std::nullopt;
        }
        const auto image = std::find_if(images_.begin(), images_.end(),
                                        [tag](const TSectionImage& kept) { return kept.tag == tag; });
        // Compares with what this code wrote when the image was kept, not with the file's bytes,
        // which may differ for an identical plot. Tags 9 and 24 are judged separately although
        // they share a plot.
        if (image != images_.end() && image->asWritten == written->Payload) {
            // A plot as the document had it goes back as the file had it,
            // records of later writers (or bytes it could not read) included;
            // one the file did not hold stays out, as its reader takes the
            // same defaults.
            if (!image->asRead) {
                continue;
            }
            written->Payload = *image->asRead;
        }
        sections.push_back(std::move(*written));
    }
    return sections;
}

bool TDocumentPlots::IsMoneyUnitSection(int32_t tag) {
    return tag >= 19 && tag <= 21;
}

void TDocumentPlots::ReadMoneyUnitSections(const std::vector<TCarriedSection>& sections,
                                           const TEcono& econo) {
    const int currencyUnit = DefaultScaleKind(econo.GetCurrency(1));
    moneyUnitsRead_.clear();
    for (int32_t tag : kMoneyUnitTags) {
        TGraphPlotEconomy& plot = MoneyUnitPlot(*this, tag);
        const int32_t id = MoneyUnitId(tag);
        const bool useCurrencyUnit = tag == 20;
        // The default goes in before the sections are searched, so a document without the section
        // does not inherit the unit of the one before. Only tag 20, the recovery plot, follows the
        // currency. The channel texts are not renewed here.
        plot.SetMoneyUnitFromCurrency(currencyUnit, useCurrencyUnit);
        for (const TCarriedSection& section : sections) {
            if (section.Tag == tag) {
                ReadSectionPayload(section, [&](HBINFILE file) {
                    plot.ReadMoneyUnit(file, id, currencyUnit, useCurrencyUnit);
                    return true;
                });
                // Keeps the payload beside the unit that resulted from it, even if that is still
                // the default, for MoneyUnitSections to match later.
                moneyUnitsRead_.push_back({tag, plot.GetMoneyUnit(), section.Payload});
            }
        }
    }
}

std::optional<std::vector<TCarriedSection>> TDocumentPlots::MoneyUnitSections() const {
    std::vector<TCarriedSection> sections;
    for (int32_t tag : kMoneyUnitTags) {
        const TGraphPlotEconomy& plot = MoneyUnitPlot(*this, tag);
        bool written = false;
        std::optional<TCarriedSection> section = WrittenSection(
            tag, [&](HBINFILE file) { written = plot.WriteMoneyUnit(file, MoneyUnitId(tag)); });
        if (!section || !written) {
            return std::nullopt;
        }
        // A unit as the document had it goes back as the file had it.
        for (const TMoneyUnitImage& read : moneyUnitsRead_) {
            // Only the value counts: a unit read as 1, changed to 2 and set back to 1 gets the
            // file's bytes again. With repeated tags the last matching payload wins.
            if (read.tag == tag && read.unit == plot.GetMoneyUnit()) {
                section->Payload = read.asRead;
            }
        }
        sections.push_back(std::move(*section));
    }
    return sections;
}

std::optional<std::vector<char>> TDocumentPlots::StepImage() const {
    // The image holds, for each tag of kStepPlotTags, a 32-bit length and the payload, followed by
    // the three money units as 32-bit integers. It carries no tags, so the reader depends on the
    // same order.
    HBINFILE file = BinOpenMemory();
    bool written = true;
    for (int32_t tag : kStepPlotTags) {
        const std::optional<TCarriedSection> plot = WrittenPlot(*PlotOf(tag), tag);
        if (!plot) {
            written = false;
            // Leaves the loop instead of returning, so that the file is still closed below.
            break;
        }
        BinWriteInt(file, static_cast<int32_t>(plot->Payload.size()));
        BinWriteRaw(file, plot->Payload.data(), static_cast<int32_t>(plot->Payload.size()));
    }
    for (int32_t tag : kMoneyUnitTags) {
        BinWriteInt(file, MoneyUnitPlot(*this, tag).GetMoneyUnit());
    }
    written = written && !BinFailed(file);
    const std::string_view bytes = BinMemoryBytes(file);
    // The bytes are only a view of the memory file, so they are copied before BinClose.
    std::vector<char> image(bytes.begin(), bytes.end());
    BinClose(file);
    if (!written) {
        return std::nullopt;
    }
    return image;
}

// Takes an image made by StepImage and consumes it in the same order; each plot goes through
// ReadSection as a document section would.
void TDocumentPlots::ReadStepImage(const std::vector<char>& image) {
    HBINFILE file = BinOpenBytes(std::string_view(image.data(), image.size()));
    for (int32_t tag : kStepPlotTags) {
        TCarriedSection section{tag, {}};
        section.Payload.resize(static_cast<std::size_t>(BinReadInt(file)));
        BinReadRaw(file, section.Payload.data(), static_cast<int32_t>(section.Payload.size()));
        ReadSection(section);
    }
    for (int32_t tag : kMoneyUnitTags) {
        MoneyUnitPlot(*this, tag).SetMoneyUnit(BinReadInt(file));
    }
    BinClose(file);
}

} // namespace App
