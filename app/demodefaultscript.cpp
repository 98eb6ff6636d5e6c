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
    days(kPlant, "太陽の方向を追尾する太陽電池も", texts.CanThought);
    add({kDemoOpenCAD, 0, kHouse}, "太陽電池パネルによる反射光も",
        "　　CAD画面上に表示することができます。");
    days(kHouse, "太陽電池パネルによる反射光も", "　　CAD画面上に表示することができます。");
    const std::string arch1 = "アーチ型のようなパネルの配置を";
    const std::string arch2 = "　　　　支援する機能をご提供します。";
    add({kDemoOpenCAD, 0, kHouse}, arch1, arch2);
    days(kHouse, arch1, arch2);
    const std::string arch3 =
        "with function supporting the panel layout such as arch shaped panels";
    add({kDemoOpenCAD, 0, kHouse}, "", arch3);
    days(kHouse, "", arch3);
    add({kDemoDrawIV, 2, kHouse}, "", arch3);
    add({kDemoOpenInvGrp, 2, kHouse}, "", arch3);
    add({kDemoOpenRecovGrp, 2, kHouse}, "", arch3);
    add({kDemoOpenChargeGrp, 2, kHouse}, "", arch3);
    return script;
}

} // namespace App
