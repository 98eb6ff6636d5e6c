// The accessors of the yield settings: PV temperature slots, loss factors,
// the JIS block, the spare list and the measured-data checks.
#include "yield/watt.h"

#include "core/message.h"
#include "core/recordread.h"
#include "core/sections.h"
#include "localisation/transstring.h"

#include <algorithm>

using namespace PvTemprature;

// Gives access to the module-temperature parameters, loss factors, JIS coefficients and spare
// integers of the yield settings, and checks that measured data covers the chosen period.
// PvTempSlot turns two flags into the index shared by pvTempCalc and pvTempSelection: standard
// false gives 0 whatever the wind flag, standard without wind gives 1, standard with wind gives 2.
// A slot's selection and its calculator are stored separately and must name the same formula. Loss
// factors use index 0 or 1 by the standard flag alone. The temperature and JIS readers fill local
// copies first and assign them only once the whole block has been read.
int Twatt::PvTempSlot(bool standard, bool withWind) {
    return standard ? (withWind ? 2 : 1) : 0;
}

TSimpleParam Twatt::GetSimpleParam(bool standard, bool withWind) const {
    return pvTempCalc[static_cast<std::size_t>(PvTempSlot(standard, withWind))].GetSimpleParam();
}

TJisParam Twatt::GetJisParam(bool standard, bool withWind) const {
    return pvTempCalc[static_cast<std::size_t>(PvTempSlot(standard, withWind))].GetJisParam();
}

TSandiaParam Twatt::GetSandiaParam(bool standard, bool withWind) const {
    return pvTempCalc[static_cast<std::size_t>(PvTempSlot(standard, withWind))].GetSandiaParam();
}

void Twatt::SetSimplePvTempCalc(const TSimpleParam& param, bool standard, bool withWind) {
    pvTempCalc[static_cast<std::size_t>(PvTempSlot(standard, withWind))].SetSimpleCalc(param);
}

void Twatt::SetJisPvTempCalc(const TJisParam& param, bool standard, bool withWind) {
    pvTempCalc[static_cast<std::size_t>(PvTempSlot(standard, withWind))].SetJisCalc(param);
}

void Twatt::SetSandiaPvTempCalc(const TSandiaParam& param, bool standard, bool withWind) {
    pvTempCalc[static_cast<std::size_t>(PvTempSlot(standard, withWind))].SetSandiaCalc(param);
}

TPvTempSelection Twatt::GetPvTempSelection(bool standard, bool withWind) const {
    return pvTempSelection[static_cast<std::size_t>(PvTempSlot(standard, withWind))];
}

// Records only the choice. The calculator in the same slot stays as it was until a
// Set...PvTempCalc method or EnsureStdPvTempCalc brings it into line.
void Twatt::SetPvTempSelection(int32_t formulaKind, int32_t installMode, int32_t moduleType,
                               bool standard, bool withWind) {
    pvTempSelection[static_cast<std::size_t>(PvTempSlot(standard, withWind))] = {
        formulaKind, installMode, moduleType};
}

// Looks at slot 0 only; the choices in the two standard slots have no influence.
bool Twatt::UsesWindFormula() const {
    const int32_t kind = pvTempSelection[0].formulaKind;
    return kind == Jis || kind == Sandia;
}

// TheOthers is not in this list: it marks coefficients given directly, so ResetPvTempToSimple
// cannot keep it as an install mode.
bool Twatt::IsSimpleInstallMode(int32_t installMode) {
    return installMode == Open || installMode == Close || installMode == OnRoof ||
           installMode == BuiltIn;
}

// Returns early when slot 0 already uses the simple formula, so coefficients entered for it are
// not replaced by those of an install mode.
void Twatt::ResetPvTempToSimple() {
    TPvTempSelection& selection = pvTempSelection[0];
    if (selection.formulaKind == Simple) {
        return;
    }
    // Has to come before the calculator is rebuilt below, because TSimpleParam is constructed from
    // this mode.
    if (!IsSimpleInstallMode(selection.installMode)) {
        selection.installMode = Open;
    }
    selection.formulaKind = Simple;
    pvTempCalc[0].SetSimpleCalc(TSimpleParam(selection.installMode));
}

void Twatt::SetLegacySimpleCoefficients(const std::vector<Tmonthly_val>& coefficients,
                                        bool standard, bool withWind) {
    // Three sets are needed, one per coefficient. A shorter list leaves the slot untouched, and
    // entries after the third are ignored.
    if (coefficients.size() < 3) {
        return;
    }
    TSimpleParam param;
    for (std::size_t m = 0; m < 12; ++m) {
        // Turns the data round: the input has one object per coefficient with twelve months, the
        // parameter has one triple per month. For m = 4 the triple is monthly[4] of sets 0, 1 and
        // 2.
        param.monthly[m] = {coefficients[0].monthly[m], coefficients[1].monthly[m],
                            coefficients[2].monthly[m]};
    }
    param.annualCoeff = {coefficients[0].annualValue, coefficients[1].annualValue,
                         coefficients[2].annualValue};
    // The annual setting of the first set decides for all three coefficients; that of the other
    // two is not looked at.
    param.annual = coefficients[0].annual;
    SetSimplePvTempCalc(param, standard, withWind);
}

void Twatt::EnsureStdPvTempCalc(int i) {
    if (i != 0 && i != 1) {
        return;
    }
    // The argument counts the standard slots from zero, so 0 means slot 1 and 1 means slot 2. Slot
    // 0 is never altered here.
    const auto slot = static_cast<std::size_t>(i + 1);
    const int32_t kind = pvTempSelection[slot].formulaKind;
    TCalcPvTemprature& calc = pvTempCalc[slot];
    // A calculator that already matches the selection keeps its parameters. Only a mismatch is
    // replaced, and then with default parameters of the selected formula.
    if (calc.IsKind(kind)) {
        return;
    }
    switch (kind) {
    case Simple:
        calc.SetSimpleCalc(TSimpleParam());
        break;
    case Jis:
        calc.SetJisCalc(TJisParam());
        break;
    case Sandia:
        calc.SetSandiaCalc(TSandiaParam());
        break;
    default:
        break;
    }
}

// Copies through the typed getters and setters, so the target takes on the source's formula as
// well as its parameters. A source of none of the three kinds leaves the target unchanged.
void Twatt::CopyPvTempCalc(const TCalcPvTemprature& from, TCalcPvTemprature& to) {
    if (from.IsKind(Simple)) {
        to.SetSimpleCalc(from.GetSimpleParam());
    } else if (from.IsKind(Jis)) {
        to.SetJisCalc(from.GetJisParam());
    } else if (from.IsKind(Sandia)) {
        to.SetSandiaCalc(from.GetSandiaParam());
    }
}

// Returns the number of bytes the file position moved. It cannot be const, since writing the
// standard slots may first replace a calculator.
int32_t Twatt::WritePvTemp(HBINFILE file, bool standards) {
    const int32_t begin = BinTell(file);
    if (!standards) {
        WritePvTempSelection(pvTempSelection[0], file);
        pvTempCalc[0].Write(file, pvTempSelection[0].formulaKind);
    } else {
        for (int i = 0; i < 2; ++i) {
            const auto slot = static_cast<std::size_t>(i + 1);
            WritePvTempSelection(pvTempSelection[slot], file);
            // The calculator is written under the selected formula kind, so the two must agree
            // before Write is called.
            EnsureStdPvTempCalc(i);
            pvTempCalc[slot].Write(file, pvTempSelection[slot].formulaKind);
        }
    }
    return BinTell(file) - begin;
}

bool Twatt::ReadPvTemp(HBINFILE file, bool standards) {
    // Every block is read before anything changes.
    const int count = standards ? 2 : 1;
    std::array<TPvTempSelection, 2> selections;
    std::array<TCalcPvTemprature, 2> calcs;
    for (int i = 0; i < count; ++i) {
        const auto slot = static_cast<std::size_t>(standards ? i + 1 : 0);
        // Starts from the slot's present selection, not from a blank one, before the file's values
        // are read over it.
        selections[static_cast<std::size_t>(i)] = pvTempSelection[slot];
        if (!ReadPvTempSelection(selections[static_cast<std::size_t>(i)], file) ||
            !calcs[static_cast<std::size_t>(i)].Read(
                file, selections[static_cast<std::size_t>(i)].formulaKind)) {
            BinSetError(file);
            return false;
        }
    }
    // Reached only when all blocks were read, so with standards set a failure in the second block
    // leaves the first slot unchanged too.
    for (int i = 0; i < count; ++i) {
        const auto slot = static_cast<std::size_t>(standards ? i + 1 : 0);
        pvTempSelection[slot] = selections[static_cast<std::size_t>(i)];
        if (standards) {
            // Runs after the new selection is stored and before the copy: if the calculator read
            // has no known kind, CopyPvTempCalc does nothing and the slot still matches its
            // selection.
            EnsureStdPvTempCalc(i);
        }
        CopyPvTempCalc(calcs[static_cast<std::size_t>(i)], pvTempCalc[slot]);
    }
    return true;
}

double Twatt::CalcPvTemperature(int month, double ambientTemperature, double irradiance,
                                double windSpeed, bool hourlyData, bool meanDay) const {
    // The last argument is true only for a mean day with neither hourly data nor a measured file;
    // either of these turns it off.
    return pvTempCalc[0].Calc(month, ambientTemperature, irradiance, windSpeed,
                              meanDay && !hourlyData && !useMeasuredFile);
}

std::vector<Tmonthly_val> Twatt::GetLossFactors(bool standard) const {
    const TLossFactor& set = lossFactors[standard ? 1 : 0];
    std::vector<Tmonthly_val> factors;
    // Factor counts positions from 1 while the vector counts from 0, so position 1 lands in
    // factors[0] and position 5 in factors[4]. SetLossFactors relies on the same order.
    for (int position = 1; position <= 5; ++position) {
        factors.push_back(*set.Factor(position));
    }
    return factors;
}

void Twatt::SetLossFactors(const std::vector<Tmonthly_val>& factors, bool standard) {
    TLossFactor& set = lossFactors[standard ? 1 : 0];
    // A short list sets only the leading positions: three entries replace positions 1 to 3 and
    // keep 4 and 5. Entries after the fifth are ignored.
    for (int position = 1; position <= 5 && position <= static_cast<int>(factors.size());
         ++position) {
        *set.Factor(position) = factors[static_cast<std::size_t>(position - 1)];
    }
}

bool Twatt::ReadLossFactors(HBINFILE file, bool standard) {
    return lossFactors[standard ? 1 : 0].Read(file);
}

int32_t Twatt::WriteLossFactors(HBINFILE file, bool standard) const {
    return lossFactors[standard ? 1 : 0].Write(file);
}

void Twatt::ResetLossFactors(bool standard) {
    lossFactors[standard ? 1 : 0].SetDefaults();
}

int32_t TJisCoefficients::Write(HBINFILE file) const {
    const int32_t begin = BinTell(file);
    TWriteRecord record(file);
    record.Begin(2);
    BinWriteDouble(file, annualIrradiationVariation);
    BinWriteDouble(file, ageing);
    record.Next(3);
    BinWriteDouble(file, arrayCircuit);
    BinWriteDouble(file, arrayLoadMatching);
    return record.End() - begin;
}

bool TJisCoefficients::Read(HBINFILE file) {
    // Works on a copy of the current values, so a section absent from the file keeps its two
    // coefficients, and a damaged record changes none of the four.
    TJisCoefficients next = *this;
    const bool sound = ReadRecordChecked(file, [&next](HBINFILE f, int32_t tag, int32_t) {
        if (tag == 2) {
            next.annualIrradiationVariation = BinReadDouble(f);
            next.ageing = BinReadDouble(f);
        } else if (tag == 3) {
            next.arrayCircuit = BinReadDouble(f);
            next.arrayLoadMatching = BinReadDouble(f);
        }
    });
    if (!sound) {
        BinSetError(file);
        return false;
    }
    *this = next;
    return true;
}

void Twatt::WriteSpareIntList(HBINFILE file) const {
    BinWriteInt(file, static_cast<int32_t>(spareIntList.size()));
    for (int32_t value : spareIntList) {
        BinWriteInt(file, value);
    }
}

bool Twatt::ReadSpareIntList(HBINFILE file) {
    const int32_t count = BinReadInt(file);
    // Checks the count before memory is reserved for it. Each entry takes 4 bytes, so 10 remaining
    // bytes allow at most 2 entries; dividing the remainder avoids the overflow that count * 4
    // could cause.
    if (BinFailed(file) || count < 0 || count > BinRemaining(file) / 4) {
        BinSetError(file);
        return false;
    }
    spareIntList.clear();
    spareIntList.reserve(static_cast<std::size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        spareIntList.push_back(BinReadInt(file));
    }
    return true;
}

namespace {

// A record of the file lies in [start, end).
bool HoldsRecordIn(const TMeasuredMeteo& meteo, const Ttime& start, const Ttime& end) {
    const auto& records = meteo.GetRecords();
    TMeasuredMeteo::TRecord key;
    key.time = start;
    // The binary search needs the records sorted by TimeLess. It finds the first record not
    // earlier than start, and that one alone decides: if it is not before end, no later one is
    // either.
    const auto it = std::lower_bound(records.begin(), records.end(), key, TMeasuredMeteo::TimeLess);
    return it != records.end() && it->time < end;
}

bool HoldsDay(const TMeasuredMeteo& meteo, int year, int month, int day) {
    const Ttime start(year, month, day, 0, 0, 0);
    Ttime end = start;
    end.SetDay(day + 1);
    return HoldsRecordIn(meteo, start, end);
}

bool HoldsMonth(const TMeasuredMeteo& meteo, int year, int month) {
    const Ttime start(year, month, 1, 0, 0, 0);
    Ttime end = start;
    end.SetMonth(month + 1);
    return HoldsRecordIn(meteo, start, end);
}

} // namespace

int Twatt::CheckMeasuredCoverage() const {
    constexpr int kNotCovered = 3;
    switch (calcMode) {
    case 0:
        return HoldsDay(measuredMeteo, calcYear, calcMonth, calcDay) ? 0 : kNotCovered;
    case 1:
        return HoldsMonth(measuredMeteo, calcYear, calcMonth) ? 0 : kNotCovered;
    case 2:
    case 3:
        // Every selected month needs at least one record; gaps within a month are not detected.
        // With no month selected the result is 0.
        for (int month = 1; month <= 12; ++month) {
            if (monthSelected[static_cast<std::size_t>(month - 1)] &&
                !HoldsMonth(measuredMeteo, calcYear, month)) {
                return kNotCovered;
            }
        }
        return 0;
    default:
        return 0;
    }
}

// Takes the codes of the measured-data checks, among them the 3 that CheckMeasuredCoverage
// returns. Codes other than 1, 2 and 3, including 0 for success, show nothing.
void ShowMeasuredDataError(int code) {
    const auto& texts = Translation::TransString().GetVesmiraIni()->Watt_Date_frm;
    const std::string* text = code == 1   ? &texts.CantOpen
                              : code == 2 ? &texts.NotFigure
                              : code == 3 ? &texts.NoFile
                                          : nullptr;
    if (text) {
        Message::TErrorDialog().Show(*text);
    }
}
