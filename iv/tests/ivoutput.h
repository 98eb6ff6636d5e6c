#pragma once
// Answers, arrays and a recording canvas for the tests of the I-V output.

#include "core/dvkcanvas.h"
#include "core/recordingcanvas.h"
#include "iv/iv.h"
#include "model/panel.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace IvTest {

struct TOutputCanvas {
    TRecordingCanvasBackend backend;
    TDvkCanvas canvas;
    explicit TOutputCanvas(int width = 1200, int height = 1400) {
        backend.clipRect = {0, 0, width, height};
        canvas.SetHandle(&backend);
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const TCanvasCall& c : backend.Of(TCanvasCall::Text)) {
            out.push_back(c.text);
        }
        return out;
    }
    const TCanvasCall* FindText(const std::string& text) const {
        for (const TCanvasCall& c : backend.calls) {
            if (c.kind == TCanvasCall::Text && c.text == text) {
                return &c;
            }
        }
        return nullptr;
    }
};

inline TivDataSeries Point(double r, double v) {
    TivDataSeries p;
    p.LoadResistance = r;
    p.Voltage = v;
    return p;
}

// An answer over the points with its summary values.
inline TivAns Answer(std::vector<TivDataSeries> curve, double pmax = 100.0) {
    TivAns a;
    a.Curve = std::move(curve);
    a.Pmax = pmax;
    a.Vpm = 30.0;
    a.Ipm = pmax / 30.0;
    a.Voc = 40.0;
    a.Isc = 4.0;
    return a;
}

// A rectangular array of k x n modules of the maker and model, cells on
// their grid places and unwired.
inline Tpanel GridArray(int columns, int rows, const std::string& maker = "maker",
                        const std::string& model = "model") {
    Tpanel p;
    p.ArrayShape = PANEL_KUKEI;
    p.ModuleNumberHorizontal = columns;
    p.ModuleNumberVertical = rows;
    p.Module.Maker = maker;
    p.Module.Model = model;
    for (int i = 0; i < columns * rows && i < Tpanel::kMaxModules; ++i) {
        p.Cell(i).Column = i % columns;
        p.Cell(i).Row = i / columns;
    }
    return p;
}

// A path in the temporary folder for one test, removed afterwards.
class TScratchPath {
public:
    explicit TScratchPath(const std::string& extension = ".csv") {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = (std::filesystem::temp_directory_path() /
                 ("vsm_ivout_" + std::to_string(::getpid()) + "_" + info->name() + extension))
                    .string();
    }
    ~TScratchPath() { std::filesystem::remove(path_); }
    TScratchPath(const TScratchPath&) = delete;
    TScratchPath& operator=(const TScratchPath&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

} // namespace IvTest
