/*
 * Holds the calculator's housekeeping around a calculation: resetting it, refusing unusable
 * inputs, mapping module cells to string positions and summarising the answers. The checks and the
 * system information each have a document overload that gathers the panels and passes them to the
 * overload working on a panel list. The cell map stores positions in that list, so whoever reads
 * it needs the same panels in the same order.
 */
#include "iv/iv.h"

#include "core/message.h"
#include "document/kage.h"
#include "localisation/transstring.h"
#include "model/panel.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kGiven = Tpvmodule::kThreshold;

using Translation::Texts;

class TIvWarningBox : public Message::TMessageDialog {
public:
    Message::TMsgDlgType GetDialogType() const override { return Message::mtWarning; }
    Message::TMsgDlgButtons GetButtons() const override { return {Message::mbOK}; }
};

// Returns true, the checks' value for "stop", so a caller can show the message and leave in one
// statement.
bool Fail(const std::string& text) {
    Message::TErrorDialog().Show(text);
    return true;
}

std::vector<const Tpanel*> PanelsOf(const Tkage& document) {
    std::vector<const Tpanel*> panels;
    for (unsigned i = 0; i < document.GetPanelCount(); ++i) {
        panels.push_back(document.GetPanel(i));
    }
    return panels;
}

// Gives -1 for an empty list. Otherwise the search starts from the first answer, not from 0, so a
// list of negative values still yields its own largest.
template <class F> double MaxOver(const std::vector<TivAns>& answers, F value) {
    if (answers.empty()) {
        return -1.0;
    }
    double best = value(answers.front());
    for (const TivAns& a : answers) {
        best = std::max(best, value(a));
    }
    return best;
}

} // namespace

// Linear in t: 1.035 at 20, and at 25 it gives 1.035 * 1.025 = 1.060875.
double TemperatureFactor(double t) {
    return 1.035 * (1.0 + 0.005 * (t - 20.0));
}

TIV::TIV() : Answers(1) {}

// Everything returns to its initial state except the members saved here, so a new member that must
// survive a reset has to be both saved and restored. The vectors are moved out before the
// assignment overwrites them.
void TIV::Reset() {
    const double shuntFactor = ShuntFactor;
    std::vector<double> standardEstimate = std::move(StandardEstimate);
    const double standardTempRise = StandardTempRise;
    std::vector<TWatt_IV_data> wattIvData = std::move(WattIvData);
    TIvSysInf sysInf = std::move(SysInf);
    const TWarningThreshold threshold = WarningThreshold;
    *this = TIV();
    ShuntFactor = shuntFactor;
    StandardEstimate = std::move(standardEstimate);
    StandardTempRise = standardTempRise;
    WattIvData = std::move(wattIvData);
    SysInf = std::move(sysInf);
    WarningThreshold = threshold;
}

bool TIV::CheckConditions(const Tkage& document) const {
    return CheckConditions(PanelsOf(document));
}

// True means the calculation must not run; the first failing test shows its message and ends the
// check. Conditions written as !(x > 0.0) also reject NaN.
bool TIV::CheckConditions(const std::vector<const Tpanel*>& panels) const {
    const auto& iv = Texts().IV;
    if (!UseCadIrradiance && !(Irradiance > 0.0)) {
        return Fail(iv.ErrMsg4);
    }
    if (StringCount == 0 || SeriesCount == 0) {
        return Fail(iv.ErrMsg5);
    }
    const int inverters = std::min<int>(InverterCount, static_cast<int>(Syst.Inverters.size()));
    for (int i = 0; i < inverters; ++i) {
        if (Syst.Inverters[static_cast<std::size_t>(i)].StringCount == 0) {
            TIvWarningBox().Show(Texts().MainForm.Imperfect);
            return true;
        }
    }
    if (panels.empty()) {
        return Fail(iv.ErrMsg1);
    }
    for (const Tpanel* panel : panels) {
        const Tpvmodule& m = panel->Module;
        // Io is compared with exact zero, so a tiny non-zero current passes where the threshold
        // would refuse it.
        if (std::fabs(m.Df) < kGiven || m.Io == 0.0) {
            return Fail(iv.ErrMsg6);
        }
        if (std::fabs(m.Rp) < kGiven || std::fabs(m.Rs) < kGiven) {
            return Fail(iv.ErrMsg7);
        }
        if (UseBypassDiode != 0 && (!(m.Dfs > 0.0) || !(m.Ios > 0.0))) {
            return Fail(iv.ErrMsg8);
        }
        if (UseBlockingDiode != 0 && (!(m.Dfb > 0.0) || !(m.Iob > 0.0))) {
            return Fail(iv.ErrMsg9);
        }
    }
    return false;
}

void TIV::MapPanelCells(const std::vector<const Tpanel*>& panels) {
    Syst.SetSize(InverterCount, StringCount, SeriesCount);
    for (std::size_t i = 0; i < panels.size(); ++i) {
        const int cells = std::clamp(panels[i]->GetModuleCount(), 0, Tpanel::kMaxModules);
        for (int j = 0; j < cells; ++j) {
            const Tmodule& cell = panels[i]->Cell(j);
            // Cells whose indices fall outside the sized system are skipped. If two cells claim
            // one position, the later one in panel order replaces the earlier.
            if (Syst.IsValidIndex(cell.CircuitIndex, cell.StringIndex, cell.StringPosition)) {
                Syst.At(cell.CircuitIndex, cell.StringIndex, cell.StringPosition) =
                    Tivmodule(false, 0.0, static_cast<int32_t>(i), j, cell.Row);
            }
        }
    }
}

double TIV::MaxAnswerVoc() const {
    return MaxOver(Answers, [](const TivAns& a) { return a.Voc; });
}

double TIV::MaxAnswerIsc() const {
    return MaxOver(Answers, [](const TivAns& a) { return a.Isc; });
}

double TIV::MaxAnswerPmax() const {
    return MaxOver(Answers, [](const TivAns& a) { return a.Pmax; });
}

void TIV::UpdateSysInf(const Tkage& document) {
    UpdateSysInf(PanelsOf(document));
}

void TIV::UpdateSysInf(const std::vector<const Tpanel*>& panels) {
    SysInf.Clear();
    SysInf.Resize(static_cast<int>(panels.size()));
    for (std::size_t i = 0; i < panels.size(); ++i) {
        SysInf.PanelInfos[i].Maker = panels[i]->GetModuleMaker();
        SysInf.PanelInfos[i].Model = panels[i]->GetModuleModelNumber();
    }
    SysInfValid = true;
}
