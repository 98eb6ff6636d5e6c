/*
 * Builds the entries of the layer and trace menus, applies layer choices to the plan, and steps
 * the grid unit up and down. A layer's state is derived from its two flags each time it is needed,
 * so menu and plan cannot disagree when the entries are built afresh.
 */
#include "roofplan/planlayermenu.h"

#include "core/numformat.h"
#include "localisation/transstring.h"
#include "roofplan/fusezu.h"

#include <algorithm>
#include <cmath>

namespace Cad::Fusezu {

TLayerState LayerState(const TLayer& layer) {
    // Visible is tested first: a hidden layer counts as hidden even if its Snap flag is set.
    if (layer.Visible == 0) {
        return kLayerHidden;
    }
    return layer.Snap != 0 ? kLayerTraced : kLayerShown;
}

std::string LayerMenuCaption(const std::string& name, int index) {
    if (name.empty()) {
        return {};
    }
    // The access key is the character with code 48 + index: index 3 gives "(&3)", 17 gives "(&A)"
    // and 42 gives "(&Z)". Later layers show the bare name.
    const int code = 48 + index;
    if (index < 0 || code > 90) {
        return name;
    }
    return name + "(&" + std::string(1, static_cast<char>(code)) + ")";
}

std::vector<TLayerMenuEntry> LayerMenuEntries(const TDxfUnderlay& underlay) {
    const auto& texts = Translation::Texts().Fusezu;
    std::vector<TLayerMenuEntry> entries = {
        {texts.Msg11, -1, -1, -1}, {texts.Msg12, -1, -1, -1}, {texts.Msg13, -1, -1, -1}};
    for (std::size_t i = 0; i < underlay.Layers.size(); ++i) {
        const int index = static_cast<int>(i);
        entries.push_back({LayerMenuCaption(underlay.Layers[i]->Name, index), index,
                           LayerState(*underlay.Layers[i]), index < 10 ? index : -1});
    }
    return entries;
}

void CycleLayer(TFusezu& plan, int index) {
    // This also ignores the -1 that the three leading menu entries carry as their index.
    if (index < 0 || static_cast<std::size_t>(index) >= plan.dxf.Layers.size()) {
        return;
    }
    switch (LayerState(*plan.dxf.Layers[static_cast<std::size_t>(index)])) {
    case kLayerHidden: plan.SetLayerVisible(index); break;
    case kLayerShown: plan.SetLayerTraced(index); break;
    case kLayerTraced: plan.SetLayerHidden(index); break;
    }
    plan.dxf.Rebuild();
}

void SetAllLayers(TFusezu& plan, int state) {
    switch (state) {
    case kLayerHidden: plan.HideAllLayers(); break;
    case kLayerShown: plan.ShowAllLayers(); break;
    case kLayerTraced: plan.TraceAllLayers(); break;
    default: break;
    }
}

std::vector<TTraceMenuEntry> TraceMenuEntries(int traceKinds) {
    const auto& texts = Translation::Texts().Fusezu;
    std::vector<TTraceMenuEntry> entries = {{"Menu_insorbable", texts.Msg14, 0, false},
                                            {"Menu_sorbable", texts.Msg13, 0, false}};
    for (const auto& [caption, bit] :
         {std::pair{"LINE", 1}, std::pair{"POINT", 2}, std::pair{"CIRCLE", 4}}) {
        // Each kind has its own bit, so a traceKinds of 5 ticks LINE and CIRCLE but not POINT.
        entries.push_back({"", caption, bit, (traceKinds & bit) != 0});
    }
    return entries;
}

namespace {

double ClampGridUnit(double g) {
    return std::clamp(g, TFusezu_info::kMinGridUnit, TFusezu_info::kMaxGridUnit);
}

} // namespace

double GridUnitIncreased(double g) {
    if (!(g > 0.0)) {
        return TFusezu_info::kMinGridUnit;
    }
    if (g >= 1.0) {
        return ClampGridUnit(g + 1.0);
    }
    // The steps below 1 are the unit fractions; a tiny tolerance keeps 1/3
    // computed as 0.333... on its own step.
    const double n = std::floor(1.0 / g + 1e-9);
    // The denominator drops by one: 1/3 becomes 1/2, and 1/2 becomes 1. A value between 1/2 and 1
    // gives n = 1, and the test avoids dividing by 0 by going to 1.
    return n - 1.0 <= 0.0 ? 1.0 : ClampGridUnit(1.0 / (n - 1.0));
}

double GridUnitDecreased(double g) {
    if (!(g > 0.0)) {
        return TFusezu_info::kMinGridUnit;
    }
    // Exactly 1 takes the fraction path and becomes 1/2, as subtracting would give 0. From there
    // the denominator grows by one, so 1/2 becomes 1/3.
    if (g > 1.0) {
        return ClampGridUnit(g - 1.0);
    }
    return ClampGridUnit(1.0 / (1.0 / g + 1.0));
}

std::string GridUnitLabel(double g) {
    return FormatFixed(g, 3) + "P";
}

} // namespace Cad::Fusezu
