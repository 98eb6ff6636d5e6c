/*
 * Translates between stored choices and list positions, and decides what survives when the formula
 * changes. The item lists and the index functions describe the same order twice, so a change to
 * one needs the same change in the other. TPowerSettings takes the item of the old formula's list,
 * turns it into a form of the new one and then asks for the recommended coefficients. Those come
 * from the engine's defaults, which also serve as the yardstick for telling the user's own
 * coefficients.
 */
#include "yield/pvtempchoice.h"

namespace PvTemprature {

std::vector<int32_t> FormulaItems(bool withWind, bool japanese) {
    if (!withWind) {
        return {Simple};
    }
    return {Simple, japanese ? Jis : Sandia};
}

// An index of -1 or above 1 gives the simple formula, which needs no wind data.
int32_t FormulaKindFromIndex(int index, bool japanese) {
    if (index == 1) {
        return japanese ? Jis : Sandia;
    }
    return Simple;
}

int FormulaIndex(int32_t formula) {
    switch (formula) {
    case Simple:
        return 0;
    // Both wind formulas share item 1 because an edition offers just one of them.
    case Jis:
    case Sandia:
        return 1;
    default:
        return -1;
    }
}

std::vector<int32_t> InstallModeItems(int32_t formula) {
    switch (formula) {
    case Simple:
        return {Open, OnRoof, BuiltIn, Close, TheOthers};
    case Jis:
        return {Open, OnRoof, BuiltIn, TheOthers};
    case Sandia:
        return {Open, Close, InsulatedBack};
    default:
        return {};
    }
}

// A form the formula does not list is shown as a neighbouring item rather than as none. Example: a
// stored InsulatedBack under the simple formula gives 2, the place of BuiltIn, and Close under JIS
// gives 1, the place of OnRoof.
int InstallModeIndex(int32_t formula, int32_t installMode) {
    switch (formula) {
    case Simple:
        switch (installMode) {
        case OnRoof:
            return 1;
        case BuiltIn:
        case InsulatedBack:
            return 2;
        case Close:
            return 3;
        case TheOthers:
            return 4;
        default:
            return 0;
        }
    case Jis:
        switch (installMode) {
        case OnRoof:
        case Close:
            return 1;
        case BuiltIn:
        case InsulatedBack:
            return 2;
        case TheOthers:
            return 3;
        default:
            return 0;
        }
    case Sandia:
        switch (installMode) {
        case Close:
            return 1;
        case InsulatedBack:
            return 2;
        default:
            return 0;
        }
    default:
        return 0;
    }
}

// Carries the list position over to the new formula, then uses the old form to catch positions
// whose meaning differs between the lists; these mostly fall back to Open. Example: JIS OnRoof is
// item 1 and stays OnRoof under the simple formula, whereas Sandia Close, also item 1, becomes
// Open.
int32_t InstallModeFromIndex(int32_t newFormula, int index, int32_t old, bool previousNotSimple) {
    switch (newFormula) {
    case Simple:
        switch (index) {
        case 0:
            return Open;
        case 1:
            return old == Close ? Open : OnRoof;
        case 2:
            return old == InsulatedBack ? Open : BuiltIn;
        case 3:
            // Item 3 is Close in the simple list but TheOthers in the JIS list; the old form and
            // the previous formula tell which was meant.
            return old == TheOthers && previousNotSimple ? TheOthers : Close;
        case 4:
            return TheOthers;
        default:
            return Open;
        }
    case Jis:
        switch (index) {
        case 0:
            return Open;
        case 1:
            return old == Close ? Open : OnRoof;
        case 2:
            return old == InsulatedBack ? Open : BuiltIn;
        case 3:
            return old == Close ? Open : TheOthers;
        default:
            // Reached from item 4 of the simple list, TheOthers, which has no such position in the
            // JIS list.
            return old == TheOthers ? TheOthers : Open;
        }
    case Sandia:
        switch (index) {
        case 1:
            return old == OnRoof ? Open : Close;
        case 2:
            return old == BuiltIn ? Open : InsulatedBack;
        // Covers items 3 and 4 of the simple list, so Close and TheOthers both become Open here.
        default:
            return Open;
        }
    default:
        return Open;
    }
}

std::vector<int32_t> ModuleItems(int32_t installMode) {
    switch (installMode) {
    case Open:
        return {GCG, GCP, PTS};
    case Close:
        return {GCG};
    case InsulatedBack:
        return {GCP};
    default:
        return {};
    }
}

// Forms other than Open offer at most one construction, so the item is 0 whatever type is stored.
int ModuleKindIndex(int32_t installMode, int32_t moduleType) {
    if (installMode != Open) {
        return 0;
    }
    return moduleType == GCP ? 1 : moduleType == PTS ? 2 : 0;
}

// Forces the type to one the form offers: for Close any index gives GCG, for InsulatedBack any
// index gives GCP.
int32_t ModuleKindFromIndex(int32_t installMode, int index) {
    if (installMode == Open) {
        return index == 1 ? GCP : index == 2 ? PTS : GCG;
    }
    return installMode == InsulatedBack ? GCP : GCG;
}

TSimpleParam RecommendedSimpleParam(int32_t installMode) {
    return TSimpleParam(installMode);
}

TJisParam RecommendedJisParam(int32_t installMode) {
    return GetDefaultJisParam(installMode);
}

TSandiaParam RecommendedSandiaParam(int32_t installMode, int32_t moduleType) {
    return GetDefaultSandiaParam(installMode, moduleType);
}

bool IsUserCoefficients(const TCalcPvTemprature& calc, const TPvTempSelection& selection) {
    if (selection.installMode == TheOthers) {
        return true;
    }
    switch (selection.formulaKind) {
    case Simple: {
        const TSimpleParam held = calc.GetSimpleParam();
        TSimpleParam recommended = RecommendedSimpleParam(selection.installMode);
        // Takes over the held flag so that a difference in annual/monthly mode alone does not
        // count as own coefficients.
        recommended.annual = held.annual;
        return !SameSimpleParam(held, recommended);
    }
    case Jis:
        return !SameJisParam(calc.GetJisParam(), RecommendedJisParam(selection.installMode));
    case Sandia:
        return !SameSandiaParam(
            calc.GetSandiaParam(),
            RecommendedSandiaParam(selection.installMode, selection.moduleType));
    // An unknown formula has no recommended set to compare with.
    default:
        return false;
    }
}

// Replaces the calculator object, so pointers obtained from its setters before this call are no
// longer valid. For TheOthers the simple and JIS sets are all zeros, to be filled in by the user.
void ApplyRecommended(TCalcPvTemprature& calc, const TPvTempSelection& selection) {
    switch (selection.formulaKind) {
    case Jis:
        calc.SetJisCalc(RecommendedJisParam(selection.installMode));
        break;
    case Sandia:
        calc.SetSandiaCalc(RecommendedSandiaParam(selection.installMode, selection.moduleType));
        break;
    default:
        calc.SetSimpleCalc(RecommendedSimpleParam(selection.installMode));
        break;
    }
}

} // namespace PvTemprature
