/*
 * Gives the yield engine its starting state and moves groups of its members to other places.
 * Project values and user standards begin equal. The record and copy methods write current
 * settings and module areas into resultConditions, which describes the stored results apart from
 * later edits, and the snapshot methods fill the two view selections. Because an engine cannot be
 * copied, dialogs edit one of their own and the two free functions carry over just the members
 * concerned.
 */
#include "yield/watt.h"

#include "yield/channels.h"

Twatt::Twatt() {
    shadowLinked = stdShadowLinked = 1;
    displayMode = stdDisplayMode = 0;
    intervalMinutes = stdIntervalMinutes = 10;
    useJwaFile = false;
    showCadWindow = true;
    useMeasuredFile = false;
    measuredResultsLoaded = false;
    useHaspFile = false;
    userFileText.clear();
    useInverterModels = false;
    fixedInverterEfficiency = 0.945;
    for (auto& calc : pvTempCalc) {
        calc.SetSimpleCalc(PvTemprature::TSimpleParam());
    }
    lossFactors[1].SetDefaults();
    lossFactors[0].SetDefaults();
    jisCoefficients = stdJisCoefficients = TJisCoefficients();
    defaultInverterRating = -1.0;
    // The snapshots below are taken in one-day mode; the twelve representative
    // days become the mode only after them.
    calcMode = 0;
    calcYear = dialogYear = Ttime(Ttime::Now()).GetYear();
    calcMonth = dialogMonth = 1;
    calcDay = dialogDay = 15;
    monthSelected.fill(true);
    inverters.clear();
    // The list starts with one inverter made from the efficiency and rating set above, so both
    // must be assigned first.
    inverters.emplace_back(fixedInverterEfficiency, defaultInverterRating);
    NameItems();
    items.data.chCount = 0;
    totalModuleArea = 0.0;
    inverterModuleAreas.clear();
    averageDayPattern = 0;
    resultsFromMonthlyMeanData = false;
    selectedInverter = -1;
    graphAutoRange = {true, true, true};
    graphControlRateReference = false;
    resultConditionsLoaded = false;
    spareIntList.clear();
    printing = false;
    // Cleared here because a snapshot leaves valid as it is; true would mark the selection as read
    // from the document.
    reportSelection.valid = pageSelection.valid = false;
    SnapshotReportSelection();
    SnapshotPageSelection();
    calcMode = 2;
}

void Twatt::NameItems() {
    for (int32_t c = 0; c < kChannelCount; ++c) {
        // These two channels get no name or unit here and keep what items already holds.
        if (c == ChAcBeforeControl || c == ChReserved) {
            continue;
        }
        const auto i = static_cast<std::size_t>(c);
        items.names[i] = GetChannelName(c);
        items.units[i] = FitUnitText(GetChannelTableUnit(c));
    }
}

void Twatt::CopyModuleAreasToConditions() {
    resultConditions.moduleArea = totalModuleArea;
    resultConditions.inverterModuleAreas = inverterModuleAreas;
}

void Twatt::RecordRunMonths() {
    resultConditions.param.months = monthSelected;
    resultConditions.param.monthsRecorded = true;
}

// After RecordRunMonths a changed selection no longer affects the result: a run over June still
// reports June when July is ticked later. Without a record the returned reference is to the live
// selection and follows its edits.
const std::array<bool, 12>& Twatt::GetResultMonths() const {
    return resultConditions.param.monthsRecorded ? resultConditions.param.months : monthSelected;
}

void Twatt::RecordFileConditions() {
    resultConditions.param.calcMode = calcMode;
    resultConditions.param.useHaspFile = useHaspFile;
    resultConditions.param.useJwaFile = useJwaFile;
}

namespace {

void SnapshotSelection(TResultViewSelection& selection, const Twatt& watt) {
    selection.periodKind = watt.calcMode;
    selection.inverter = watt.selectedInverter;
    selection.year = watt.calcYear;
    selection.month = watt.calcMonth;
    selection.day = watt.calcDay;
    selection.dayKind = 0;
}

} // namespace

void Twatt::SnapshotReportSelection() {
    SnapshotSelection(reportSelection, *this);
}

void Twatt::SnapshotPageSelection() {
    SnapshotSelection(pageSelection, *this);
}

void CopyYieldDialogMembers(const Twatt& from, Twatt& to, bool standards) {
    to.shadowLinked = from.shadowLinked;
    to.displayMode = from.displayMode;
    to.intervalMinutes = from.intervalMinutes;
    to.stdShadowLinked = from.stdShadowLinked;
    to.stdDisplayMode = from.stdDisplayMode;
    to.stdIntervalMinutes = from.stdIntervalMinutes;
    to.userFileText = from.userFileText;
    to.useMeasuredFile = from.useMeasuredFile;
    to.useHaspFile = from.useHaspFile;
    to.useJwaFile = from.useJwaFile;
    to.jisCoefficients = from.jisCoefficients;
    to.stdJisCoefficients = from.stdJisCoefficients;
    to.lossFactors = from.lossFactors;
    // standards holds back only slots 1 and 2 of the PV temperature; the other user standards
    // above are copied either way.
    const std::size_t slots = standards ? 3 : 1;
    for (std::size_t slot = 0; slot < slots; ++slot) {
        to.pvTempSelection[slot] = from.pvTempSelection[slot];
        Twatt::CopyPvTempCalc(from.pvTempCalc[slot], to.pvTempCalc[slot]);
    }
}

void CopyCircuitDialogMembers(const Twatt& from, Twatt& to) {
    to.useInverterModels = from.useInverterModels;
    to.fixedInverterEfficiency = from.fixedInverterEfficiency;
    to.defaultInverterRating = from.defaultInverterRating;
    // Replaces the whole list, so references to the former inverters of the target must not be
    // used afterwards.
    to.inverters = from.inverters;
}
