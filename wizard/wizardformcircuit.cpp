// Step 5: tilt, azimuth, the installation's reference point, the site
// outline and the electrical configuration, with the circuit proposed for a
// project that had none.

#include "wizard/wizardform.h"
#include "model/wiringcontrol.h"

#include "core/unitconverter.h"
#include "wizard/wizardformtext.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace WizardText;

// Each exit handler of this step parses its edit, corrects or refuses the value, and writes the
// accepted form back through Set, which also clears the changed flag. The tilt is kept once, in
// degrees, and shown in two edits; the origin's Y is stored with the opposite sign of what is
// shown. The three circuit counts meet in SetCircuit, which owns the rebuilding of the per-string
// table. While noWiring holds, TotalChanged proposes those counts; a count typed by the user ends
// that.
void TWizardForm::ShowStep5Inputs() {
    const auto& units = GlobalUnitConverter();
    C("edt_keisha_sun").visible = hooks_.Locale == "JPN";
    C("Hoko_RG").index = wizard_.wiringLeftRight ? 0 : 1;
    RefreshTilt();
    Set("Azimuth_LblEdt", Fixed2(wizard_.azimuth));
    Set("ORG_pointX_LblEdt", units.LengthToString(wizard_.originX));
    Set("ORG_pointY_LblEdt", units.LengthToString(-wizard_.originY));
    C("DrowGround_CB").checked = wizard_.drawGround;
    Set("Inv_su_LblEdt", std::to_string(wizard_.inverterCount));
    Set("Parallel_LblEdt", std::to_string(wizard_.parallelCount));
    Set("Serial_LblEdt", std::to_string(wizard_.seriesCount));
}

// Takes radians and stores degrees cut to two decimals. The 0.001 keeps a value such as
// 2999.9999999 from dropping to 29.99 after the trip through radians. A rise of 4 in 10 gives
// 21.8014 degrees, stored as 21.80.
void TWizardForm::TakeTilt(double radians) {
    const double r = std::clamp(radians, 0.0004, 1.5703963267948966);
    wizard_.tilt = std::floor(r / kRadian * 100.0 + 0.001) * 0.01;
}

void TWizardForm::RefreshTilt() {
    Set("edt_keisha_deg", Fixed2(wizard_.tilt));
    Set("edt_keisha_sun", Fixed2(10.0 * std::tan(wizard_.tilt * kRadian)));
    ShowArraySize();
}

void TWizardForm::TiltDegreesExit() {
    // The flag must be read before RefreshTilt, whose Set calls clear it.
    if (!Control("edt_keisha_deg").modified) {
        return;
    }
    double d = 0.0;
    // Zero, a negative or an unreadable text keeps the old tilt, which RefreshTilt then shows
    // again. A typed 95 is limited to 89.97.
    if (Number(Control("edt_keisha_deg").text, d) && d > 0.0) {
        TakeTilt(d * kRadian);
    }
    RefreshTilt();
}

void TWizardForm::TiltSunExit() {
    // Without this, merely leaving the edit would shift the tilt: 30.00 degrees shows as 5.77,
    // which converts back to 29.98.
    if (!Control("edt_keisha_sun").modified) {
        return;
    }
    const double s = LeadingNumber(Control("edt_keisha_sun").text);
    // Zero is accepted here, unlike in degrees, and TakeTilt raises it to 0.02 degrees.
    if (s >= 0.0) {
        TakeTilt(std::atan2(s, 10.0));
    }
    RefreshTilt();
}

void TWizardForm::AzimuthExit() {
    double v = 0.0;
    if (!Number(Control("Azimuth_LblEdt").text, v)) {
        v = 0.0;
    }
    // Folded only beyond a whole turn; inside it the typed value stays.
    if (std::fabs(v) >= 360.0) {
        // The sign survives the folding: 725 becomes 5, -725 becomes -5, and both 360 and -360
        // become 0.
        while (v >= 360.0) {
            v -= 360.0;
        }
        while (v <= -360.0) {
            v += 360.0;
        }
        v = ParseNumber(Fixed2(v));
    }
    wizard_.azimuth = v;
    Set("Azimuth_LblEdt", Fixed2(wizard_.azimuth));
}

void TWizardForm::OriginExit(bool y) {
    const auto& units = GlobalUnitConverter();
    const char* name = y ? "ORG_pointY_LblEdt" : "ORG_pointX_LblEdt";
    const std::string& text = Control(name).text;
    // Starts from the stored value in its shown sign, so an empty, invalid or too large entry
    // brings the old one back.
    double value = y ? -wizard_.originY : wizard_.originX;
    if (!text.empty() && units.IsValidLength(text)) {
        const double v = units.StringToLength(text);
        if (std::fabs(v) <= 10000.0) {
            value = v;
        }
    }
    Set(name, units.LengthToString(value));
    // The text is read back after formatting, so the record holds exactly the value on display.
    const double shown = units.StringToLength(Control(name).text);
    if (y) {
        wizard_.originY = -shown;
    } else {
        wizard_.originX = shown;
    }
}

void TWizardForm::InverterExit() {
    // A count the user typed is the user's: no proposal replaces it.
    if (Control("Inv_su_LblEdt").modified) {
        noWiring = false;
    }
    int n = 0;
    if (!Integer(Control("Inv_su_LblEdt").text, n)) {
        Set("Inv_su_LblEdt", "1");
        n = 1;
    }
    const int s = IntegerOr(Control("Serial_LblEdt").text, 0);
    const int p = IntegerOr(Control("Parallel_LblEdt").text, 0);
    long long most = 400;
    if (static_cast<long long>(s) * p > 0) {
        // 20 in series by 50 parallel leaves room for 320 inverters; 10 by 10 would allow 3200 and
        // is held to 400. The product is formed in long long because two int counts can overflow.
        most = std::min<long long>(320000 / (static_cast<long long>(s) * p), 400);
    }
    // A product above 320000 divides to 0; one inverter must still be possible.
    most = std::max<long long>(most, 1);
    if (n <= 0) {
        Set("Inv_su_LblEdt", "1");
    } else if (n > most) {
        Set("Inv_su_LblEdt", std::to_string(most));
    }
    int i = 0, pp = 0, ss = 0;
    if (Integer(Control("Inv_su_LblEdt").text, i) && Integer(Control("Parallel_LblEdt").text, pp) &&
        Integer(Control("Serial_LblEdt").text, ss)) {
        SetCircuit(i, pp, ss);
    }
}

void TWizardForm::SeriesParallelExit(const std::string& name) {
    if (Control(name).modified) {
        noWiring = false;
    }
    int own = 0;
    if (!Integer(Control(name).text, own)) {
        Set(name, "0");
        own = 0;
    }
    const long long i = IntegerOr(Control("Inv_su_LblEdt").text, 0);
    const long long p = IntegerOr(Control("Parallel_LblEdt").text, 0);
    const long long s = IntegerOr(Control("Serial_LblEdt").text, 0);
    // A combination that does not fit resets only the edit being left to 0; it is not reduced to
    // the largest fitting count as in InverterExit.
    if (own < 0 || !TwiringControl::PositionsWithin(i, p, s)) {
        Set(name, "0");
    }
    int ii = 0, pp = 0, ss = 0;
    if (Integer(Control("Inv_su_LblEdt").text, ii) &&
        Integer(Control("Parallel_LblEdt").text, pp) &&
        Integer(Control("Serial_LblEdt").text, ss)) {
        SetCircuit(ii, pp, ss);
    }
}

void TWizardForm::SetCircuit(int inverters, int parallel, int series) {
    // The exit handlers call this even when nothing changed. Returning early keeps string lengths
    // edited in the detail dialog from being overwritten.
    if (inverters == wizard_.inverterCount && parallel == wizard_.parallelCount &&
        series == wizard_.seriesCount) {
        return;
    }
    wizard_.inverterCount = inverters;
    wizard_.parallelCount = parallel;
    wizard_.seriesCount = series;
    wizard_.stringLengths.clear();
    if (inverters > 0) {
        // One row per inverter, one entry per parallel string: 2, 3 and 10 give two rows of 10,
        // 10, 10. A parallel count of 0 or less gives empty rows.
        wizard_.stringLengths.assign(
            static_cast<std::size_t>(inverters),
            std::vector<int>(static_cast<std::size_t>(std::max(parallel, 0)), series));
    }
}

void TWizardForm::TotalChanged() {
    const int total = IntegerOr(Control("total_LblEdt").text, 0) + wizard_.keptModuleCount;
    Set("wiring_total_LblEdt", std::to_string(total));
    if (!noWiring) {
        return;
    }
    int p = 0, s = 0;
    if (Control("wiring_total_LblEdt").text != "0") {
        const double vpm = wizard_.mainModule.Vpm;
        // Both divisions round up. With Vpm 30.5, 300 / 30.5 gives 10 in series, and 45 modules
        // then need 5 strings. A Vpm near zero would make the quotient useless, so 5 is taken
        // instead.
        s = vpm > 0.0004 ? static_cast<int>(std::ceil(300.0 / vpm)) : 5;
        p = (total + s - 1) / s;
    }
    SetCircuit(1, p, s);
    // Set leaves these edits unmarked as user input, so noWiring stays on and the proposal follows
    // the next change of the total.
    Set("Inv_su_LblEdt", std::to_string(wizard_.inverterCount));
    Set("Parallel_LblEdt", std::to_string(wizard_.parallelCount));
    Set("Serial_LblEdt", std::to_string(wizard_.seriesCount));
}

void TWizardForm::StringDetailClick() {
    int i = 0, s = 0, p = 0, total = 0;
    if (!Integer(Control("Inv_su_LblEdt").text, i) || !Integer(Control("Serial_LblEdt").text, s) ||
        !Integer(Control("Parallel_LblEdt").text, p) ||
        !Integer(Control("wiring_total_LblEdt").text, total) || i <= 0 || s <= 0 || p <= 0 ||
        total <= 0) {
        return;
    }
    // The editor gets a copy, so a cancelled dialog or an absent hook leaves the record's table as
    // it was.
    std::vector<std::vector<int>> table = wizard_.stringLengths;
    if (hooks_.EditStrings && hooks_.EditStrings(table, total, s, p)) {
        wizard_.stringLengths = std::move(table);
    }
}

void TWizardForm::WiringDirectionClick() {
    wizard_.wiringLeftRight = Control("Hoko_RG").index != 1;
}
