// The plan's operations on its DXF underlay and their undoable commands.

#include "roofplan/fusezu.h"

#include "core/closure.h"
#include "localisation/transstring.h"

namespace {
namespace fusezudxf_detail {

// Gives the layer at an index the values of a copy; the layer object stays,
// so the items that point at it keep their layer.
class TComSetDxfLayer : public Dvk::Command::TCommand {
public:
    TComSetDxfLayer(TLayerList* layers, int index, const TLayer& value)
        : layers_(layers), index_(index), new_(value) {}

    void Execute() override {
        TLayer& layer = At();
        old_.Assign(layer);
        layer.Assign(new_);
    }
    void Undo() override { At().Assign(old_); }
    std::string GetName() override {
        const auto& strings = *Translation::TransString().GetVesmiraIni();
        return strings.Undo.Set + old_.Name + " " + strings.Fsz_Item.Type;
    }

private:
    TLayer& At() {
        if (index_ < 0 || static_cast<std::size_t>(index_) >= layers_->size()) {
            Dvk::Command::ThrowVectorSubscript();
        }
        return *(*layers_)[static_cast<std::size_t>(index_)];
    }

    TLayerList* layers_;
    int index_;
    TLayer old_;
    TLayer new_;
};

} // namespace fusezudxf_detail
} // namespace

TReadResult TFusezu::ReadDxf(HBINFILE file) {
    return dxf.Read(file, &version);
}

int32_t TFusezu::WriteDxf(HBINFILE file) const {
    return dxf.Write(file);
}

void TFusezu::DrawDxf(TCanvas& canvas, TDvkCanvas& dvkCanvas, const TDrawInfo& view) {
    dxf.Draw(canvas, dvkCanvas, view);
}

TReadResult TFusezu::ImportDxf(HBINFILE file, bool* added) {
    if (added) {
        *added = false;
    }
    // The drawing is added to a scratch copy of the underlay, which then
    // replaces the underlay in one step.
    TDxf scratch(dxf);
    int32_t scratchVersion = version;
    const TReadResult result = scratch.Read(file, &scratchVersion);
    if (result == TReadResult::BadLength) {
        return result;
    }
    // Layers and blocks alone show nothing: a step of them would undo nothing
    // the user sees.
    auto shown = [](const TDxf& underlay) {
        return underlay.Texts.size() + underlay.Lines.size() + underlay.Circles.size() +
               underlay.Inserts.size();
    };
    if (shown(scratch) == shown(dxf)) {
        return result;
    }
    if (added) {
        *added = true;
    }
    const auto& strings = *Translation::TransString().GetVesmiraIni();
    auto* command = new Dvk::Command::TComSetVar<TDxf>(&dxf, scratch);
    command->SetName(strings.Undo.Add + strings.Fusezu.DXF);
    Execute(command);
    return result;
}

void TFusezu::ClearDxf() {
    const auto& strings = *Translation::TransString().GetVesmiraIni();
    TDxf empty;
    empty.Clear();
    auto* command = new Dvk::Command::TComSetVar<TDxf>(&dxf, empty);
    command->SetName(strings.Undo.Del + strings.Fusezu.DXF);
    Execute(command);
}

void TFusezu::SetLayerFlags(int i, int32_t visible, int32_t snap) {
    if (i < 0 || static_cast<std::size_t>(i) >= dxf.Layers.size()) {
        return;
    }
    TLayer value(*dxf.Layers[static_cast<std::size_t>(i)]);
    value.Visible = visible;
    value.Snap = snap;
    Execute(new fusezudxf_detail::TComSetDxfLayer(&dxf.Layers, i, value));
}

void TFusezu::SetLayerTraced(int i) {
    SetLayerFlags(i, 1, 1);
}

void TFusezu::SetLayerVisible(int i) {
    SetLayerFlags(i, 1, 0);
}

void TFusezu::SetLayerHidden(int i) {
    SetLayerFlags(i, 0, 0);
}

void TFusezu::SetAllLayerFlags(void (TFusezu::*set)(int)) {
    const auto& strings = *Translation::TransString().GetVesmiraIni();
    com_manager->BeginGroup();
    for (std::size_t i = 0; i < dxf.Layers.size(); ++i) {
        (this->*set)(static_cast<int>(i));
    }
    com_manager->EndGroup(strings.Undo.Set + strings.Undo.All + strings.Fusezu.Layer);
    dxf.Rebuild();
}

void TFusezu::TraceAllLayers() {
    SetAllLayerFlags(&TFusezu::SetLayerTraced);
}

void TFusezu::ShowAllLayers() {
    SetAllLayerFlags(&TFusezu::SetLayerVisible);
}

void TFusezu::HideAllLayers() {
    SetAllLayerFlags(&TFusezu::SetLayerHidden);
}
