// The checks and window steps that the calculation commands share.

#include "app/calccommands.h"

#include "app/applicationcore.h"
#include "app/calcmessages.h"
#include "iv/yieldruncheck.h"
#include "model/panel.h"

namespace App {

bool TCalcCommands::IsIvSystemReady() const {
    return RunCheck::IsWiringComplete(*core_.GetDocument(), core_.GetIV());
}

RunCheck::TSubject TCalcCommands::RunCheckSubject() {
    RunCheck::TSubject subject = core_.RunCheckSubject();
    // Passes on the command object's own test, so a replaced CollisionTest also reaches the checks
    // made through this subject.
    subject.Collide = CollisionTest;
    return subject;
}

// Returns false in every case, so callers can return its result as their own. The answer to a
// collision only decides where the model is left; the run stops either way. A collision finding
// without an instant shows nothing.
bool TCalcCommands::ShowRefusal(const RunCheck::TFinding& finding) {
    switch (finding.Rule) {
    case RunCheck::TRule::Wiring:
        CalcMessages::Warn(finding.Text);
        break;
    case RunCheck::TRule::TrackingCollision:
    case RunCheck::TRule::TreeCollision:
        if (finding.At) {
            AnswerCollisionAt(finding.Text, *finding.At);
        }
        break;
    default:
        // A period kind the engine does not know stops without a word.
        if (!finding.Text.empty()) {
            CalcMessages::Error(finding.Text);
        }
        break;
    }
    return false;
}

bool TCalcCommands::AnswerCollisionAt(const std::string& text, const Ttime& instant) {
    Tkage& document = *core_.GetDocument();
    // The instant must be kept before the model moves, or Cancel would have nothing to go back to.
    // The lambda may capture locals by reference because AnswerCollision calls it before
    // returning.
    const RunCheck::TModelInstant kept = RunCheck::KeepModelInstant(document);
    RunCheck::MoveModelTo(document, instant, &core_.ColorSetting);
    ShowModelTime();
    return AnswerCollision(text, [&] {
        RunCheck::RestoreModelInstant(document, kept, &core_.ColorSetting);
        ShowModelTime();
    });
}

bool TCalcCommands::PassesRunCheck(RunCheck::TStage stage) {
    const std::vector<RunCheck::TFinding> findings =
        RunCheck::CheckYieldRun(RunCheckSubject(), stage);
    // Refusals come first, so the user is not asked about anything in a run that cannot start.
    if (const RunCheck::TFinding* refusal = RunCheck::FindRefusal(findings)) {
        return ShowRefusal(*refusal);
    }
    for (const RunCheck::TFinding& finding : findings) {
        // A station far from the site gives the site weather it does not have;
        // modules in a margin kept free run where the user put them.
        const std::string question =
            finding.Text + "\n" +
            (finding.Rule == RunCheck::TRule::ModulePlacement
                 ? CalcMessages::Texts().Fusezu.msg_ModulesInMarginRun
                 : CalcMessages::Texts().Zuzi_Setubi_Form.FarStationRun);
        // Any answer but Yes stops the run, and the remaining findings are not asked about.
        if (Message::TConfirmDialog().Show(question) != Message::mrYes) {
            return false;
        }
    }
    return true;
}

bool TCalcCommands::PassesRunRule(RunCheck::TRule rule) {
    const std::optional<RunCheck::TFinding> finding =
        RunCheck::CheckYieldRule(RunCheckSubject(), rule);
    // No finding passes; any finding fails, since ShowRefusal returns false. The collision checks
    // negate this result.
    return !finding || ShowRefusal(*finding);
}

void TCalcCommands::RefreshIntersections() {
    core_.GetDocument()->GetCadManager().MakeScenePlates(core_.ColorSetting, false);
}

void TCalcCommands::ShowPage(int page) {
    // Calling an empty std::function throws, so a hook that is not installed has to be skipped.
    if (Window.ShowPage) {
        Window.ShowPage(page);
    }
}

void TCalcCommands::ShowModelTime() {
    if (Window.SetupPageControls) {
        Window.SetupPageControls(0);
    }
    Call(Window.InvalidateView);
    Call(Window.SetTimeTrackBars);
}

bool TCalcCommands::AnswerCollision(const std::string& text,
                                    const std::function<void()>& restore) {
    CalcMessages::TErrorOkCancelBox box;
    if (box.Show(text) == Message::mrOk) {
        ShowPage(0);
    } else {
        restore();
    }
    // True means that a collision was found, not that the user accepted it.
    return true;
}

} // namespace App
