// The key filters and live checks of the wizard's numeric edits: a filter
// swallows what cannot occur in the edit's kind of value; a live check
// paints the edit yellow while its text is not acceptable. Neither stores
// anything: the exit handlers convert, limit and store.

#include "wizard/wizardform.h"

#include "core/inputcheck.h"
#include "core/numformat.h"
#include "core/unitconverter.h"

#include <cmath>
#include <map>

namespace {

// Two tables keyed by control name drive the two entry points: FilterKey judges one key press,
// LiveCheck judges the whole text and writes only the control's yellow flag. Both tables are built
// on first use and then shared by all forms, so a limit that depends on a form's unitFactor has to
// be worked out at the time of the call. A name found in neither table passes unhindered, so a
// misspelt entry gives no error and simply has no effect.
enum TFilter { kInteger, kUnsigned, kSigned, kSmallLength, kLength, kSignedLength };

const std::map<std::string, TFilter>& Filters() {
    static const std::map<std::string, TFilter> filters = [] {
        std::map<std::string, TFilter> f;
        for (const char* name :
             {"StandW_LblEdt", "StandL_LblEdt",   "ModulesL_LblEdt", "ModulesW_LblEdt",
              "LblEdt_Sw",     "LblEdt_Sl",       "LblEdt_St",       "LblEdt_Nw",
              "LblEdt_Nl",     "LblEdt_Nt",       "LblEdt_Ew",       "LblEdt_El",
              "LblEdt_Et",     "LblEdt_Ww",       "LblEdt_Wl",       "LblEdt_Wt",
              "Inv_su_LblEdt", "Parallel_LblEdt", "Serial_LblEdt",   "wiring_total_LblEdt"}) {
            f[name] = kInteger;
        }
        for (const char* name :
             {"Dst_kW_Edt", "Dst_Area_Edt", "House_Keisha_edt", "House_Keisha1_edt",
              "House_Keisha2_edt", "House_Keisha_sun_edt", "House_Keisha1_sun_edt",
              "House_Keisha2_sun_edt", "edt_keisha_deg"}) {
            f[name] = kUnsigned;
        }
        f["Azimuth_LblEdt"] = kSigned;
        f["edt_keisha_sun"] = kSigned;
        f["Edt_pitch_LR"] = kSmallLength;
        f["Edt_pitch_UD"] = kSmallLength;
        for (const char* name :
             {"House_WHight_edt", "House_Rof_w_edt", "House_Rof_l_edt", "LabeledEdit_Bil_height",
              "LabeledEdit_parapet", "FIntervalA_LblEdt", "FIntervalB_LblEdt", "FIntervalC_LblEdt",
              "StandZ_LblEdt", "StandH_LblEdt", "bil_width_edt", "bil_depth_edt",
              "bil_height_edt"}) {
            f[name] = kLength;
        }
        f["ORG_pointX_LblEdt"] = kSignedLength;
        f["ORG_pointY_LblEdt"] = kSignedLength;
        return f;
    }();
    return filters;
}

// The limits stand here as lo, hi, while CheckInputValue takes hi before lo and mode before kind;
// keep the two orders apart when adding a row.
struct TCheck {
    int kind;
    int mode;
    double lo;
    double hi; // a negative hi of the area check: 500000 / unitFactor^2
};

// Each name in this table also has a key filter, but not the reverse: the House_ edits,
// StandW_LblEdt, StandL_LblEdt, Dst_kW_Edt and wiring_total_LblEdt have no row, so LiveCheck
// leaves them alone.
const std::map<std::string, TCheck>& Checks() {
    static const std::map<std::string, TCheck> checks = [] {
        std::map<std::string, TCheck> c;
        c["Edt_pitch_LR"] = c["Edt_pitch_UD"] = {1, 0, 0.0, 10.0};
        c["LabeledEdit_Bil_height"] = {0, 2, 0.0, 10000.0};
        c["LabeledEdit_parapet"] = c["StandH_LblEdt"] = {0, 0, 0.0, 10000.0};
        for (const char* name : {"FIntervalA_LblEdt", "FIntervalB_LblEdt", "FIntervalC_LblEdt",
                                 "bil_width_edt", "bil_depth_edt", "bil_height_edt"}) {
            c[name] = {0, 0, 0.0, 100.0};
        }
        c["StandZ_LblEdt"] = {0, 0, 0.0, 10000.0};
        // The upper limit matches the one in degrees below: 10 * tan(89.97 degrees) is about
        // 19098.59. TakeTilt limits the stored tilt to the same range, 0.02 to 89.97.
        c["edt_keisha_sun"] = {3, 0, 0.0, 19098.59};
        c["edt_keisha_deg"] = {3, 0, 0.02, 89.97};
        c["Azimuth_LblEdt"] = {3, 3, -360.0, 360.0};
        c["ORG_pointX_LblEdt"] = c["ORG_pointY_LblEdt"] = {0, 0, -10000.0, 10000.0};
        for (const char* name :
             {"ModulesL_LblEdt", "ModulesW_LblEdt", "LblEdt_Sw", "LblEdt_St", "LblEdt_Nw",
              "LblEdt_Nt", "LblEdt_Ew", "LblEdt_Et", "LblEdt_Ww", "LblEdt_Wt"}) {
            c[name] = {2, 2, 0.0, 400.0};
        }
        for (const char* name : {"LblEdt_Sl", "LblEdt_Nl", "LblEdt_El", "LblEdt_Wl"}) {
            c[name] = {2, 2, 0.0, 40.0};
        }
        c["Inv_su_LblEdt"] = {2, 2, 0.0, 400.0};
        // This bounds one count alone. How the inverter, parallel and series counts fit together
        // is tested when the edit is left.
        c["Parallel_LblEdt"] = {2, 2, 0.0, 320000.0};
        c["Serial_LblEdt"] = {2, 2, 0.0, 320000.0};
        c["Dst_Area_Edt"] = {3, 2, 0.0, -1.0};
        return c;
    }();
    return checks;
}

} // namespace

void TWizardForm::LiveCheck(const std::string& name) {
    const auto found = Checks().find(name);
    if (found == Checks().end()) {
        return;
    }
    const TCheck& check = found->second;
    // With unitFactor 1 the limit is 500000, with 10 it is 5000. Since any negative hi selects
    // this formula, a real upper limit below zero cannot be entered in the table.
    const double hi = check.hi < 0.0 ? 500000.0 / (unitFactor * unitFactor) : check.hi;
    C(name).yellow = !CheckInputValue(C(name).text, hi, check.lo, check.mode, check.kind);
}

bool TWizardForm::FilterKey(const std::string& name, char key) const {
    const auto found = Filters().find(name);
    if (found == Filters().end()) {
        return true;
    }
    const auto& units = GlobalUnitConverter();
    // The digit and decimal filters report a refused key by setting it to 0, so they work on a
    // copy.
    char k = key;
    switch (found->second) {
    case kInteger:
        FilterDigitKey(k);
        return k != 0;
    case kUnsigned:
        FilterDecimalKey(k);
        return k != 0;
    case kSigned:
        return FilterNumericKey(k);
    case kSmallLength:
        return units.IsMetric() ? units.IsNumberKey(key) : units.IsInchKey(key);
    case kLength:
        return units.IsMetric() ? units.IsNumberKey(key) : units.IsLengthKey(key);
    // Stands for kSignedLength. A new TFilter value without its own case would land here too.
    default:
        return units.IsMetric() ? units.IsSignedNumberKey(key) : units.IsSignedLengthKey(key);
    }
}
