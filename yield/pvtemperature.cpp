/*
 * Computes the module temperature from ambient temperature, irradiance and wind speed by one of
 * three formulas. TCalcPvTemprature owns at most one calculator; its setters replace that object,
 * Calc forwards to it, and the getters recover the parameters by testing its actual type. The
 * formula named in a TPvTempSelection is stored separately, so callers must keep the two in step.
 * The rest supplies default coefficients per installation form, comparisons with a tolerance, and
 * conversion to and from the monthly tables used for editing.
 */
#include "yield/pvtemperature.h"

#include "localisation/transstring.h"

#include <cmath>

namespace PvTemprature {

namespace {

// About 1.444; TSimpleCalc multiplies the irradiance term by it when asked for a mean-day value.
constexpr double kMeanDayFactor = 13.0 / 9.0;

// Back-surface temperature coefficients of the Sandia array performance model
// (King, Boyson, Kratochvil, SAND2004-3535, table 1).
constexpr TSandiaParam kSandiaGlassGlassOpenRack{-3.47, -0.0594};
constexpr TSandiaParam kSandiaGlassGlassCloseRoof{-2.98, -0.0471};
constexpr TSandiaParam kSandiaGlassPolymerOpenRack{-3.56, -0.0750};
constexpr TSandiaParam kSandiaGlassPolymerInsulatedBack{-2.81, -0.0455};
constexpr TSandiaParam kSandiaPolymerThinFilmSteelOpenRack{-3.58, -0.113};

const Dovuvaz_VesmiraIni::_Watt& WattTexts() {
    return Translation::TransString().GetVesmiraIni()->Watt;
}

} // namespace

// A value outside the three formulas gives an empty text, as unknown values do in the two
// functions below.
std::string FormulaText(int32_t formula) {
    const auto& t = WattTexts();
    switch (formula) {
    case Simple:
        return t.PV_TempFomula_Simple;
    case Jis:
        return t.PV_TempFomula_Jis;
    case Sandia:
        return t.PV_TempFomula_Sandia;
    default:
        return {};
    }
}

std::string InstallModeText(int32_t mode) {
    const auto& t = WattTexts();
    switch (mode) {
    case Open:
        return t.PV_InstallMode_Open;
    case Close:
        return t.PV_InstallMode_Close;
    case TheOthers:
        return t.PV_InstallMode_TheOthers;
    case OnRoof:
        return t.PV_InstallMode_OnRoof;
    case BuiltIn:
        return t.PV_InstallMode_BuiltIn;
    case InsulatedBack:
        return t.PV_InstallMode_InsulatedBack;
    default:
        return {};
    }
}

std::string ModuleTypeText(int32_t type) {
    const auto& t = WattTexts();
    switch (type) {
    case GCG:
        return t.PV_ModuleType_GCG;
    case GCP:
        return t.PV_ModuleType_GCP;
    case PTS:
        return t.PV_ModuleType_PTS;
    default:
        return {};
    }
}

// Fills all twelve months with the annual set, so a fresh parameter gives the same result
// whichever way the annual flag stands.
TSimpleParam::TSimpleParam(int32_t installMode) {
    annualCoeff = GetDefaultSimpleCoeff(installMode);
    monthly.fill(annualCoeff);
}

// Months count from 1, so January is monthly[0]. A month outside 1 to 12 gets the annual set
// instead of reading past the array.
const TSimpleCoeff& TSimpleParam::ForMonth(int month) const {
    if (annual || month < 1 || month > 12) {
        return annualCoeff;
    }
    return monthly[static_cast<std::size_t>(month - 1)];
}

// Linear, and independent of wind. Example with the Open set, 25 degrees and irradiance 0.8: 25 +
// 34 * 0.8 = 52.2; as a mean-day value the middle term grows to about 39.3, giving 64.3.
double TSimpleCalc::Calc(int month, double ambientTemp, double irradiance, double,
                         bool meanDay) const {
    const TSimpleCoeff& c = param_.ForMonth(month);
    const double d = meanDay ? kMeanDayFactor : 1.0;
    return c.b1 * ambientTemp + d * c.b2 * irradiance + c.b3;
}

double TJisCalc::Calc(int, double ambientTemp, double irradiance, double windSpeed, bool) const {
    return (param_.A / (param_.B * std::pow(windSpeed, 0.8) + 1.0) + 2.0) * irradiance +
           ambientTemp - 2.0;
}

// The model expects W/m2, hence the factor 1000 on irradiance in kW/m2. Example for glass/glass on
// an open rack at wind 1, irradiance 1 and 20 degrees: exp(-3.5294) * 1000 is about 29.3, so the
// result is 49.3.
double TSandiaCalc::Calc(int, double ambientTemp, double irradiance, double windSpeed, bool) const {
    return std::exp(param_.a + param_.b * windSpeed) * (1000.0 * irradiance) + ambientTemp;
}

double TCalcPvTemprature::Calc(int month, double ambientTemp, double irradiance, double windSpeed,
                               bool meanDay) const {
    if (calc_) {
        return calc_->Calc(month, ambientTemp, irradiance, windSpeed, meanDay);
    }
    // Used while no calculator has been set, so a new holder can already be evaluated. It is built
    // once, at the first such call.
    static const TSimpleCalc fallback{TSimpleParam()};
    return fallback.Calc(month, ambientTemp, irradiance, windSpeed, meanDay);
}

// The returned pointer is not owning and ends with the next call of any of the three setters.
const ICalc* TCalcPvTemprature::SetSimpleCalc(const TSimpleParam& param) {
    calc_ = std::make_unique<TSimpleCalc>(param);
    return calc_.get();
}

const ICalc* TCalcPvTemprature::SetJisCalc(const TJisParam& param) {
    calc_ = std::make_unique<TJisCalc>(param);
    return calc_.get();
}

const ICalc* TCalcPvTemprature::SetSandiaCalc(const TSandiaParam& param) {
    calc_ = std::make_unique<TSandiaCalc>(param);
    return calc_.get();
}

// Gives default parameters when the holder is empty or holds another formula; the caller cannot
// tell this from a real result, so it should go by the matching selection or IsKind.
TSimpleParam TCalcPvTemprature::GetSimpleParam() const {
    const auto* held = dynamic_cast<const TSimpleCalc*>(calc_.get());
    return held ? held->Param() : TSimpleParam();
}

TJisParam TCalcPvTemprature::GetJisParam() const {
    const auto* held = dynamic_cast<const TJisCalc*>(calc_.get());
    return held ? held->Param() : TJisParam();
}

TSandiaParam TCalcPvTemprature::GetSandiaParam() const {
    const auto* held = dynamic_cast<const TSandiaCalc*>(calc_.get());
    return held ? held->Param() : TSandiaParam();
}

// An empty holder is of no kind, because dynamic_cast of a null pointer yields null.
bool TCalcPvTemprature::IsKind(int32_t formula) const {
    switch (formula) {
    case Simple:
        return dynamic_cast<const TSimpleCalc*>(calc_.get()) != nullptr;
    case Jis:
        return dynamic_cast<const TJisCalc*>(calc_.get()) != nullptr;
    case Sandia:
        return dynamic_cast<const TSandiaCalc*>(calc_.get()) != nullptr;
    default:
        return false;
    }
}

// Only the simple formula uses the held coefficients and the month. JIS takes a fixed b2 by
// installation form, the same numbers as in GetDefaultSimpleCoeff, and ignores the held A and B.
// Sandia and unknown formulas give 0.
double TCalcPvTemprature::GetMeanTemperatureRise(int month,
                                                 const TPvTempSelection& selection) const {
    switch (selection.formulaKind) {
    case Simple:
        return MeanRiseOfCoefficient(GetSimpleParam().ForMonth(month).b2);
    case Jis:
        switch (selection.installMode) {
        case OnRoof:
            return MeanRiseOfCoefficient(37.55);
        case BuiltIn:
            return MeanRiseOfCoefficient(42.02);
        default:
            return MeanRiseOfCoefficient(34.0);
        }
    default:
        return 0.0;
    }
}

TSimpleCoeff GetDefaultSimpleCoeff(int32_t installMode) {
    switch (installMode) {
    case Close:
        return {1.0, 45.0, 0.0};
    case TheOthers:
        // All zeros, so the simple formula returns 0 until coefficients are entered.
        return {0.0, 0.0, 0.0};
    case OnRoof:
        return {1.0, 37.55, 0.0};
    case BuiltIn:
        return {1.0, 42.02, 0.0};
    default: // Open, InsulatedBack and any other value
        return {1.0, 34.0, 0.0};
    }
}

TJisParam GetDefaultJisParam(int32_t installMode) {
    switch (installMode) {
    case TheOthers:
        return {0.0, 0.0};
    case OnRoof:
        return {50.0, 0.38};
    case BuiltIn:
        return {57.0, 0.33};
    default: // Open, Close, InsulatedBack and any other value
        return {46.0, 0.41};
    }
}

// Falls through from form to form by changing the local installMode, so the three tests must stay
// in this order. Example: Close with GCP finds no row under Close, goes on as InsulatedBack and
// gets {-2.81, -0.0455}.
TSandiaParam GetDefaultSandiaParam(int32_t installMode, int32_t moduleType) {
    // Open with an unknown construction is taken as Close, Close with anything
    // but glass/glass as InsulatedBack, which has a row for glass/polymer only.
    if (installMode == Open) {
        switch (moduleType) {
        case GCG:
            return kSandiaGlassGlassOpenRack;
        case GCP:
            return kSandiaGlassPolymerOpenRack;
        case PTS:
            return kSandiaPolymerThinFilmSteelOpenRack;
        default:
            installMode = Close;
            break;
        }
    }
    if (installMode == Close) {
        if (moduleType == GCG) {
            return kSandiaGlassGlassCloseRoof;
        }
        installMode = InsulatedBack;
    }
    if (installMode == InsulatedBack && moduleType == GCP) {
        return kSandiaGlassPolymerInsulatedBack;
    }
    // Last resort for what no row matched, such as Close with PTS, or a form outside the Sandia
    // list like OnRoof.
    return kSandiaGlassPolymerOpenRack;
}

double MeanRiseOfCoefficient(double b2) {
    return ((45.0 - b2) * 18.4 + (b2 - 34.0) * 28.0) / 11.0;
}

// Compares magnitudes with a tolerance just under one unit of the last digit: 0.009 for two
// digits. So 34.005 matches 34.0, while 34.01 does not.
bool NearlyEqual(double x, double y, int digits) {
    return std::fabs(std::fabs(x) - std::fabs(y)) < 9.0 * std::pow(10.0, -(digits + 1));
}

bool SameSimpleCoeff(const TSimpleCoeff& p, const TSimpleCoeff& q) {
    return NearlyEqual(p.b1, q.b1, 2) && NearlyEqual(p.b2, q.b2, 2) && NearlyEqual(p.b3, q.b3, 2);
}

// The flag of p alone picks the annual or the monthly comparison; q's flag is not looked at, and
// the sets not in use may differ.
bool SameSimpleParam(const TSimpleParam& p, const TSimpleParam& q) {
    if (p.annual) {
        return SameSimpleCoeff(p.annualCoeff, q.annualCoeff);
    }
    for (std::size_t m = 0; m < 12; ++m) {
        if (!SameSimpleCoeff(p.monthly[m], q.monthly[m])) {
            return false;
        }
    }
    return true;
}

bool SameJisParam(const TJisParam& p, const TJisParam& q) {
    return NearlyEqual(p.A, q.A, 2) && NearlyEqual(p.B, q.B, 2);
}

bool SameSandiaParam(const TSandiaParam& p, const TSandiaParam& q) {
    // b needs four digits because its values are small: the tolerance is 0.00009, so -0.0471 and
    // -0.0472 count as different.
    return NearlyEqual(p.a, q.a, 2) && NearlyEqual(p.b, q.b, 4);
}

// Turns the data around: from one coefficient triple per month to one monthly table per
// coefficient, in the order b1, b2, b3 that MonthlyToSimpleParam relies on. The annual flag is not
// carried over.
std::vector<Tmonthly_val> SimpleParamToMonthly(const TSimpleParam& param) {
    std::vector<Tmonthly_val> values(3);
    values[0].annualValue = param.annualCoeff.b1;
    values[1].annualValue = param.annualCoeff.b2;
    values[2].annualValue = param.annualCoeff.b3;
    for (std::size_t m = 0; m < 12; ++m) {
        values[0].monthly[m] = param.monthly[m].b1;
        values[1].monthly[m] = param.monthly[m].b2;
        values[2].monthly[m] = param.monthly[m].b3;
    }
    return values;
}

std::vector<Tmonthly_val> DefaultSimpleMonthly(int32_t installMode) {
    return SimpleParamToMonthly(TSimpleParam(installMode));
}

void MonthlyToSimpleParam(TSimpleParam& param, const std::vector<Tmonthly_val>& values) {
    // With fewer than three tables param is left untouched, not partly filled.
    if (values.size() < 3) {
        return;
    }
    // Only coefficients are replaced; param.annual keeps its value, so the caller sets the mode
    // itself.
    param.annualCoeff = {values[0].annualValue, values[1].annualValue, values[2].annualValue};
    for (std::size_t m = 0; m < 12; ++m) {
        param.monthly[m] = {values[0].monthly[m], values[1].monthly[m], values[2].monthly[m]};
    }
}

} // namespace PvTemprature
