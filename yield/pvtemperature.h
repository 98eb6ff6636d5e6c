#pragma once
// PV cell-temperature models: a linear formula with annual or monthly
// coefficients, the wind-dependent formula of JIS C 8907 and the Sandia
// module-temperature model, behind one calculator interface; the holder that
// owns one calculator; the default coefficients per installation form and
// module construction; the comparisons and grid conversions of the settings
// dialog; and the tagged records of all of it.
//
// Units: °C, kW/m², m/s, months 1 to 12.

#include "core/binfile.h"
#include "core/monthly.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace PvTemprature {

enum TPvTempFormula : int32_t { Simple = 0, Jis = 1, Sandia = 2 };

enum TPvInstallMode : int32_t {
    Open = 0,
    Close = 1,
    TheOthers = 2,
    OnRoof = 3,
    BuiltIn = 4,
    InsulatedBack = 5,
};

enum TPvModuleType : int32_t { GCG = 0, GCP = 1, PTS = 2 };

// The display texts (section Watt of the string table); empty for other values.
std::string FormulaText(int32_t formula);
std::string InstallModeText(int32_t mode);
std::string ModuleTypeText(int32_t type);

struct TPvTempSelection {
    int32_t formulaKind = Simple;
    int32_t installMode = Open;
    int32_t moduleType = GCG;
    bool operator==(const TPvTempSelection&) const = default;
};

struct TSimpleCoeff {
    double b1 = 1.0;  // factor on the ambient temperature
    double b2 = 34.0; // rise in °C per kW/m²
    double b3 = 0.0;  // offset in °C
    bool operator==(const TSimpleCoeff&) const = default;
};

struct TSimpleParam {
    bool annual = true;
    TSimpleCoeff annualCoeff;
    std::array<TSimpleCoeff, 12> monthly; // January first

    // Annual, the form's default triple in the annual slot and every month
    // (Open for the default constructor).
    TSimpleParam() : TSimpleParam(Open) {}
    explicit TSimpleParam(int32_t installMode);
    // The triple of the month; the annual triple when the flag is set or the
    // month lies outside 1 to 12.
    const TSimpleCoeff& ForMonth(int month) const;
    bool operator==(const TSimpleParam&) const = default;
};

struct TJisParam {
    double A = 46.0;
    double B = 0.41;
    bool operator==(const TJisParam&) const = default;
};

struct TSandiaParam {
    // glass/cell/glass, open rack (SAND2004-3535, table 1)
    double a = -3.47;
    double b = -0.0594;
    bool operator==(const TSandiaParam&) const = default;
};

class ICalc {
public:
    virtual ~ICalc() = default;
    // The cell temperature. Each model ignores what it does not need.
    virtual double Calc(int month, double ambientTemp, double irradiance, double windSpeed,
                        bool meanDay) const = 0;
};

class TSimpleCalc final : public ICalc {
public:
    explicit TSimpleCalc(const TSimpleParam& param) : param_(param) {}
    // b1 × ambient + d × b2 × irradiance + b3, d = 13/9 on a mean day, else 1.
    double Calc(int month, double ambientTemp, double irradiance, double windSpeed,
                bool meanDay) const override;
    const TSimpleParam& Param() const { return param_; }

private:
    TSimpleParam param_;
};

class TJisCalc final : public ICalc {
public:
    explicit TJisCalc(const TJisParam& param) : param_(param) {}
    // (A / (B × wind^0.8 + 1) + 2) × irradiance + ambient − 2.
    double Calc(int month, double ambientTemp, double irradiance, double windSpeed,
                bool meanDay) const override;
    const TJisParam& Param() const { return param_; }

private:
    TJisParam param_;
};

class TSandiaCalc final : public ICalc {
public:
    explicit TSandiaCalc(const TSandiaParam& param) : param_(param) {}
    // exp(a + b × wind) × 1000 × irradiance + ambient.
    double Calc(int month, double ambientTemp, double irradiance, double windSpeed,
                bool meanDay) const override;
    const TSandiaParam& Param() const { return param_; }

private:
    TSandiaParam param_;
};

// Owns one calculator, none after construction. The calculator is replaced,
// never changed. An empty holder computes with the default linear formula
// (annual, 1.0, 34.0, 0.0); a getter of a kind the holder does not hold gives
// that kind's default set.
class TCalcPvTemprature {
public:
    TCalcPvTemprature() = default;
    TCalcPvTemprature(const TCalcPvTemprature&) = delete;
    TCalcPvTemprature& operator=(const TCalcPvTemprature&) = delete;

    double Calc(int month, double ambientTemp, double irradiance, double windSpeed,
                bool meanDay) const;

    const ICalc* SetSimpleCalc(const TSimpleParam& param);
    const ICalc* SetJisCalc(const TJisParam& param);
    const ICalc* SetSandiaCalc(const TSandiaParam& param);
    const ICalc* Held() const { return calc_.get(); }

    TSimpleParam GetSimpleParam() const;
    TJisParam GetJisParam() const;
    TSandiaParam GetSandiaParam() const;
    // True when the held calculator is of the formula kind; false for an
    // empty holder and any other value.
    bool IsKind(int32_t formula) const;

    // The weighted-average module temperature rise of the JIS C 8907 estimate.
    double GetMeanTemperatureRise(int month, const TPvTempSelection& selection) const;

    // The holder record, for the formula kind the owner stores in front of it.
    // Read installs a calculator of that kind (kinds 0 to 2) read over the
    // kind's defaults; another kind leaves the holder as it is. A damaged
    // record changes nothing and returns false.
    int32_t Write(HBINFILE file, int32_t formula) const;
    bool Read(HBINFILE file, int32_t formula);

private:
    std::unique_ptr<ICalc> calc_;
};

// Default coefficients.
TSimpleCoeff GetDefaultSimpleCoeff(int32_t installMode);
TJisParam GetDefaultJisParam(int32_t installMode);
TSandiaParam GetDefaultSandiaParam(int32_t installMode, int32_t moduleType);

// R(x): a linear formula's rise coefficient as the weighted-average rise in °C.
double MeanRiseOfCoefficient(double b2);

// True when |x| and |y| differ by less than 9 × 10^-(digits + 1): the
// magnitudes are compared, the signs play no part.
bool NearlyEqual(double x, double y, int digits);
bool SameSimpleCoeff(const TSimpleCoeff& p, const TSimpleCoeff& q);
// By p's annual flag: the annual triples, or the twelve months.
bool SameSimpleParam(const TSimpleParam& p, const TSimpleParam& q);
bool SameJisParam(const TJisParam& p, const TJisParam& q);
bool SameSandiaParam(const TSandiaParam& p, const TSandiaParam& q);

// The twelve-month grid: three values b1, b2, b3, each annual value and
// twelve months; the elements' own annual flags stay as constructed (set).
std::vector<Tmonthly_val> SimpleParamToMonthly(const TSimpleParam& param);
std::vector<Tmonthly_val> DefaultSimpleMonthly(int32_t installMode);
// The inverse; the parameter's annual flag stays. Fewer than three values
// leave the parameter unchanged.
void MonthlyToSimpleParam(TSimpleParam& param, const std::vector<Tmonthly_val>& values);

// The records. Writers return the bytes written. Readers skip unknown tags,
// keep what a missing tag would set, and return false for a damaged record,
// which then changes nothing.
int32_t WritePvTempSelection(const TPvTempSelection& selection, HBINFILE file);
bool ReadPvTempSelection(TPvTempSelection& selection, HBINFILE file);
int32_t WriteSimpleCoeff(const TSimpleCoeff& coeff, HBINFILE file);
// Starts from (1.0, 34.0, 0.0), whatever the triple held.
bool ReadSimpleCoeff(TSimpleCoeff& coeff, HBINFILE file);
int32_t WriteSimpleParam(const TSimpleParam& param, HBINFILE file);
bool ReadSimpleParam(TSimpleParam& param, HBINFILE file);
int32_t WriteJisParam(const TJisParam& param, HBINFILE file);
bool ReadJisParam(TJisParam& param, HBINFILE file);
int32_t WriteSandiaParam(const TSandiaParam& param, HBINFILE file);
bool ReadSandiaParam(TSandiaParam& param, HBINFILE file);

} // namespace PvTemprature
