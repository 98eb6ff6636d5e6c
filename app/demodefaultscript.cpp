// The script editor's built-in demonstration: yield days on the samples with
// captions over the 3D view, then the result pages of the first sample.
//
// Only two samples ship (house and plant); each step names the one that shows
// what its caption says (data/demo/README.md).

#include "app/demodirector.h"

#include "localisation/transstring.h"

namespace App {

namespace {

constexpr const char* kHouse = "house.vsm";
constexpr const char* kPlant = "plant.vsm";

struct TDefaultRow {
    int32_t command;
    int32_t wait;
    const char* file;
};

} // namespace

std::vector<TDemoAction> DefaultDemoScript() {
    const auto& texts = Translation::TransString().GetVesmiraIni()->DemoSettings_frm;
    std::vector<TDemoAction> script;
    // One action carried through the rows: SetCaption ignores an empty text,
    // so a row without a caption of its own keeps the row before's.
    TDemoAction action;
    const auto add = [&](const TDefaultRow& row, const std::string& first,
                         const std::string& second) {
        action.SetCommand(row.command);
        action.SetWait(row.wait);
        action.SetFile(DemoFolderFile(row.file));
        action.SetCaption(0, first);
        action.SetCaption(1, second);
        script.push_back(action);
    };
    const auto days = [&](const char* file, const std::string& first, const std::string& second) {
        add({kDemoDrawPowerSum, 1, file}, first, second);
        add({kDemoDrawPowerAut, 1, file}, first, second);
        add({kDemoDrawPowerWin, 1, file}, first, second);
    };
    add({kDemoOpenCAD, 0, kHouse}, "", texts.LinkedCalc);
    days(kHouse, "", texts.LinkedCalc);
    add({kDemoOpenCAD, 0, kHouse}, texts.DifferentInfluence, texts.Multilateral);
    days(kHouse, texts.DifferentInfluence, texts.Multilateral);
    add({kDemoOpenCAD, 0, kPlant}, texts.PanelParapet, texts.CanCalc);
    days(kPlant, texts.PanelParapet, texts.CanCalc);
    add({kDemoOpenCAD, 0, kPlant}, texts.TrackingArray, texts.CanThought);
    days(kPlant, texts.TrackingArray, texts.CanThought);
    add({kDemoOpenCAD, 0, kHouse}, texts.ReflectedLight, texts.ShownOnCad);
    days(kHouse, texts.ReflectedLight, texts.ShownOnCad);
    add({kDemoOpenCAD, 0, kHouse}, texts.ArchLayout, texts.ArchSupport);
    days(kHouse, texts.ArchLayout, texts.ArchSupport);
    const std::string& arch3 = texts.ArchFunction;
    add({kDemoOpenCAD, 0, kHouse}, "", arch3);
    days(kHouse, "", arch3);
    add({kDemoDrawIV, 2, kHouse}, "", arch3);
    add({kDemoOpenInvGrp, 2, kHouse}, "", arch3);
    add({kDemoOpenRecovGrp, 2, kHouse}, "", arch3);
    add({kDemoOpenChargeGrp, 2, kHouse}, "", arch3);
    return script;
}

} // namespace App
