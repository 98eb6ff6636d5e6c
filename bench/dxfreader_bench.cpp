// The DXF reader over a generated drawing of about 40 MB: lines on a few
// layers with a polyline outline and a text now and then, as a site plan
// exported from a CAD program looks. Reported as bytes per second.

#include "cadimport/dxfreader.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string BenchDxfPath(const char* suffix) {
    return (std::filesystem::temp_directory_path() /
            ("vsm_dxf_bench_" + std::to_string(::getpid()) + suffix))
        .string();
}

// About 40 MB: 480,000 lines, every 100th entity a 12-vertex LWPOLYLINE and
// every 250th a TEXT.
std::string BenchDxfText() {
    std::string dxf = "  0\nSECTION\n  2\nENTITIES\n";
    dxf.reserve(42u << 20);
    char buf[256];
    for (int i = 0; i < 480000; ++i) {
        const double x = (i % 1000) * 1234.5678;
        const double y = (i / 1000) * 987.6543;
        std::snprintf(buf, sizeof buf,
                      "  0\nLINE\n  8\nWALL_%d\n 62\n%d\n 10\n%.4f\n 20\n%.4f\n 30\n0.0\n"
                      " 11\n%.4f\n 21\n%.4f\n 31\n0.0\n",
                      i % 7, 1 + i % 9, x, y, x + 500.25, y + 250.125);
        dxf += buf;
        if (i % 100 == 0) {
            dxf += "  0\nLWPOLYLINE\n  8\nOUTLINE\n 90\n12\n 70\n1\n";
            for (int v = 0; v < 12; ++v) {
                std::snprintf(buf, sizeof buf, " 10\n%.4f\n 20\n%.4f\n", x + v * 100.5, y + (v % 3) * 75.25);
                dxf += buf;
            }
        }
        if (i % 250 == 0) {
            std::snprintf(buf, sizeof buf, "  0\nTEXT\n  8\nTEXT\n 10\n%.4f\n 20\n%.4f\n 40\n250.0\n  1\nROOM %d\n",
                          x, y, i);
            dxf += buf;
        }
    }
    dxf += "  0\nENDSEC\n  0\nEOF\n";
    return dxf;
}

void BM_DxfReaderFile(benchmark::State& state) {
    const std::string in = BenchDxfPath(".dxf");
    const std::string out = BenchDxfPath(".fsz");
    const std::string dxf = BenchDxfText();
    std::ofstream(in, std::ios::binary) << dxf;
    DxfSettings settings;
    settings.Locale = "ENG";
    settings.HeaderTablePath = "/nonexistent/DXF_Head.CSV";
    for (auto _ : state) {
        TDxfReader reader(settings);
        if (reader.Convert(out, in) != 0) {
            state.SkipWithError("conversion failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(dxf.size()));
    std::filesystem::remove(in);
    std::filesystem::remove(out);
}
BENCHMARK(BM_DxfReaderFile)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
