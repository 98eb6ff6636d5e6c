// The DXF underlay of a roof plan as the plan editor imports it from the DXF
// reader's intermediate file: any bytes imported into a plan whose underlay
// already holds a drawing. A damaged file leaves the underlay as it was; an
// import points every item at a layer and every insert at a block of the
// underlay itself, writes back to a record that reads to the same lists, and
// expands and draws within its step budget.

#include "fuzz/fuzztarget.h"

#include "core/canvas.h"
#include "core/drawinfo.h"
#include "core/dvkcanvas.h"
#include "core/recordingcanvas.h"
#include "roofplan/fusezu.h"

#include <algorithm>

namespace FuzzDxfUnderlay {

std::string Stored(const TFusezu& plan) {
    return Fuzz::WrittenBytes([&](HBINFILE f) { plan.WriteDxf(f); });
}

template <class T> void AddSection(HBINFILE file, int32_t tag, const T& object) {
    int32_t position = 0;
    BinBeginSection(file, tag, position);
    object.Write(file);
    BinEndSection(file, position);
}

// A drawing with a layer, a block holding a line, a circle, a text and an
// insert of itself, and the drawing's own line, text and insert of the block;
// ended with the intermediate file's bare terminator.
std::string Drawing() {
    return Fuzz::WrittenBytes([](HBINFILE f) {
        TLayer layer;
        layer.Name = "Walls";
        layer.Color = 0xFF;
        AddSection(f, kTagLayerRecord, layer);
        TBlock block;
        block.Name = "Door";
        AddSection(f, kTagBlockRecord, block);
        TSen line;
        line.Kind = 1;
        line.LayerName = "Walls";
        line.BlockNumber = 0;
        line.End.Set(1.0, 0.0);
        AddSection(f, kTagSenRecord, line);
        TCircle circle;
        circle.Kind = 1;
        circle.BlockNumber = 0;
        circle.Radius = 0.5;
        circle.EndAngle = 1.5;
        AddSection(f, kTagCircleRecord, circle);
        TMoji text;
        text.Kind = 0;
        text.BlockNumber = 0;
        text.Text = "D";
        AddSection(f, kTagMojiRecord, text);
        TInsert self;
        self.Kind = 0;
        self.BlockNumber = 0;
        self.BlockIndex = 0;
        AddSection(f, kTagInsertRecord, self);
        line.BlockNumber = -1;
        line.Start.Set(2.0, 2.0);
        AddSection(f, kTagSenRecord, line);
        text.Kind = 1;
        text.BlockNumber = -1;
        text.Text = "\\A1;plan\\Pnote";
        text.Height = 0.3f;
        AddSection(f, kTagMojiRecord, text);
        TInsert insert;
        insert.Kind = 0;
        insert.BlockIndex = 0;
        insert.Offset.Set(5.0, 0.0);
        insert.Angle = 30.0;
        AddSection(f, kTagInsertRecord, insert);
        BinWriteShort(f, 1);
        BinWriteShort(f, 0);
    });
}

template <class T> bool Holds(const std::vector<std::unique_ptr<T>>& list, const T* object) {
    return std::any_of(list.begin(), list.end(),
                       [&](const std::unique_ptr<T>& own) { return own.get() == object; });
}

void CheckLinks(const TFusezu::TDxf& dxf) {
    VSM_FUZZ_CHECK(!dxf.Layers.empty() && dxf.Layers[0]->Name == "0");
    const auto item = [&](const TItem& i) { VSM_FUZZ_CHECK(Holds(dxf.Layers, i.Layer)); };
    const auto insert = [&](const TInsert& i) {
        item(i);
        VSM_FUZZ_CHECK(i.Block == nullptr || Holds(dxf.Blocks, i.Block));
    };
    const auto each = [](const auto& list, const auto& check) {
        for (const auto& x : list) {
            check(*x);
        }
    };
    for (const auto& block : dxf.Blocks) {
        each(block->Lines, item);
        each(block->Texts, item);
        each(block->Circles, item);
        each(block->Inserts, insert);
    }
    each(dxf.Lines, item);
    each(dxf.Texts, item);
    each(dxf.Circles, item);
    each(dxf.Inserts, insert);
    each(dxf.ExplodedLines, item);
    each(dxf.ExplodedCircles, item);
    VSM_FUZZ_CHECK(dxf.ExplodedLines.size() + dxf.ExplodedCircles.size() <=
                   dxf.Lines.size() + dxf.Circles.size() + TInsert::kMaxExpandSteps);
}

void Read(std::string_view data) {
    TFusezu plan;
    {
        const std::string drawing = Drawing();
        Fuzz::TInputFile first(drawing, ".first");
        VSM_FUZZ_CHECK(plan.ImportDxf(first.Open()) == TReadResult::Ok);
    }
    const std::string before = Stored(plan);
    Fuzz::TInputFile input(data);
    if (plan.ImportDxf(input.Open()) == TReadResult::BadLength) {
        VSM_FUZZ_CHECK(Stored(plan) == before);
        return;
    }
    CheckLinks(plan.dxf);
    // The record read back into a plan of its own has the same lists.
    const std::string bytes = Stored(plan);
    Fuzz::TInputFile again(bytes, ".again");
    TFusezu reread;
    VSM_FUZZ_CHECK(reread.ReadDxf(again.Open()) == TReadResult::EndOfFile);
    CheckLinks(reread.dxf);
    VSM_FUZZ_CHECK(reread.dxf.Layers.size() == plan.dxf.Layers.size());
    VSM_FUZZ_CHECK(reread.dxf.Blocks.size() == plan.dxf.Blocks.size());
    VSM_FUZZ_CHECK(reread.dxf.Lines.size() == plan.dxf.Lines.size());
    VSM_FUZZ_CHECK(reread.dxf.Texts.size() == plan.dxf.Texts.size());
    VSM_FUZZ_CHECK(reread.dxf.ExplodedLines.size() == plan.dxf.ExplodedLines.size());
    VSM_FUZZ_CHECK(Stored(reread).size() == bytes.size());
    // What the editor does next: draw it, switch its layers, undo nothing.
    TRecordingCanvasBackend backend;
    TCanvas canvas(&backend);
    TDvkCanvas dvk;
    dvk.SetHandle(&backend);
    dvk.SetTransform(20.0, 0.0, 20.0, 0.0, 0, 0, 320, 240);
    plan.DrawDxf(canvas, dvk, TDrawInfo(0.0, 0.0, 20.0, TRect(0, 0, 320, 240)));
    plan.HideAllLayers();
    plan.TraceAllLayers();
    plan.ClearDxf();
    VSM_FUZZ_CHECK(!plan.HasDxfGeometry());
}

void Seeds(const Fuzz::TSeedSink& seed) {
    seed("drawing", Drawing());
    seed("terminator", std::string("\x01\0\0\0", 4));
    TFusezu plan;
    {
        const std::string drawing = Drawing();
        Fuzz::TInputFile first(drawing, ".first");
        plan.ImportDxf(first.Open());
    }
    seed("plan-underlay", Stored(plan));
}

} // namespace FuzzDxfUnderlay

VSM_FUZZ_TARGET(dxfunderlay, FuzzDxfUnderlay::Read, FuzzDxfUnderlay::Seeds)
