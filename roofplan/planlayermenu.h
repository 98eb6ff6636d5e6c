#pragma once
// The roof-plan editor's menus over the DXF underlay, without the menus: the
// layer menu (three bulk entries, then one entry per layer that a click
// moves from hidden to shown to traced and back) and the trace-point menu
// (which kinds of underlay entities offer snap points). Also the editor's
// two grid-step commands, which change the plan's grid unit directly.

#include <string>
#include <vector>

class TDxfUnderlay;
class TFusezu;
class TLayer;

namespace Cad::Fusezu {

// A layer's state, also the index of its picture in the layer menu.
enum TLayerState : int { kLayerHidden = 0, kLayerShown = 1, kLayerTraced = 2 };
TLayerState LayerState(const TLayer& layer);

struct TLayerMenuEntry {
    std::string Caption;
    int Tag = -1;        // the layer's index; -1 for the bulk entries
    int State = -1;      // TLayerState of a layer entry
    int ShortcutDigit = -1; // Ctrl + this digit, -1 none
};

// "全て非表示", "全て表示", "Trace All", then the layers in order: the name
// with an access key "(&c)", c = the character 48 + i while that is at most
// 'Z', the name alone after that; Ctrl+0 to Ctrl+9 for the first ten.
std::vector<TLayerMenuEntry> LayerMenuEntries(const TDxfUnderlay& underlay);
std::string LayerMenuCaption(const std::string& name, int index);

// Layer i to its next state as one undo step of the plan, the exploded
// lists rebuilt; an index outside the list does nothing.
void CycleLayer(TFusezu& plan, int index);
// The bulk entries 0 (hide), 1 (show) and 2 (trace), one step each.
void SetAllLayers(TFusezu& plan, int state);

// The trace-point kinds: bit 1 lines, 2 points, 4 circles.
constexpr int kTraceAll = 7;
struct TTraceMenuEntry {
    std::string Name; // the component name of the two bulk entries
    std::string Caption;
    int Bit = 0; // 0 for the bulk entries
    bool Checked = false;
};
std::vector<TTraceMenuEntry> TraceMenuEntries(int traceKinds);

// The grid unit one step up (below 1: 1/(n-1) with n = [1/g], 1 when that
// is 0; from 1 on: g + 1) and down (above 1: g - 1; else 1/(1/g + 1)),
// kept within TFusezu_info's grid bounds.
double GridUnitIncreased(double g);
double GridUnitDecreased(double g);
// "#0.000" + "P", the editor's grid label.
std::string GridUnitLabel(double g);

} // namespace Cad::Fusezu
