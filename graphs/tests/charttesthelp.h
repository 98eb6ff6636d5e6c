#pragma once
// Shared set-up of the chart tests: a recording canvas of a given size and the
// texts and pixels a drawing left on it.

#include "core/dvkcanvas.h"
#include "core/recordingcanvas.h"
#include "graphs/chartmodel.h"

#include <string>
#include <vector>

struct TChartTestCanvas {
    TRecordingCanvasBackend backend;
    TDvkCanvas canvas;

    explicit TChartTestCanvas(int width = 639, int height = 399, int mappingMode = MM_TEXT) {
        backend.clipRect = {0, 0, width, height};
        backend.mappingMode = mappingMode;
        canvas.SetHandle(&backend);
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const TCanvasCall& c : backend.Of(TCanvasCall::Text)) {
            out.push_back(c.text);
        }
        return out;
    }
    std::vector<TCanvasCall> TextCalls(const std::string& text) const {
        std::vector<TCanvasCall> out;
        for (const TCanvasCall& c : backend.Of(TCanvasCall::Text)) {
            if (c.text == text) {
                out.push_back(c);
            }
        }
        return out;
    }
};

// A chart whose first slot of axis 0 shows channel 0 as a line.
inline void UseSlot(Tgraph& chart, int axis, int slot, int channel, int kind = 0) {
    TjikuSeries& s = chart.axes[static_cast<size_t>(axis)].series[static_cast<size_t>(slot)];
    s.channel = channel;
    s.kind = kind;
}
