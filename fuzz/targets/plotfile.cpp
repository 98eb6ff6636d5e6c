// Graph-plot record sets (.ksk files and the plot sections of the document):
// any bytes loaded into a six- or eight-axis plot; a refused set leaves the
// plot as it was, a read one is written and read back with the same numbers.

#include "fuzz/fuzztarget.h"

#include "graphs/plotchart.h"
#include "graphs/plotelementfile.h"

namespace FuzzPlotFile {

// Compares the first axes of both plots, so neither may have fewer than that. Loops run to the
// sizes in a and index b alike, and texts are indexed by the count of items. Of the nondisplay
// series only the number is compared.
void CheckSameNumbers(const Tgraph_plot& a, const Tgraph_plot& b, std::size_t axes) {
    VSM_FUZZ_CHECK(a.chartRectPx == b.chartRectPx);
    VSM_FUZZ_CHECK(a.xSource == b.xSource);
    VSM_FUZZ_CHECK(a.is3D == b.is3D);
    VSM_FUZZ_CHECK(a.barLayout == b.barLayout);
    VSM_FUZZ_CHECK(a.nondisplaySeries.size() == b.nondisplaySeries.size());
    for (std::size_t i = 0; i < axes; ++i) {
        for (std::size_t j = 0; j < a.axes[i].series.size(); ++j) {
            VSM_FUZZ_CHECK(a.axes[i].series[j].channel == b.axes[i].series[j].channel);
            VSM_FUZZ_CHECK(a.axes[i].series[j].color == b.axes[i].series[j].color);
        }
    }
    for (std::size_t k = 0; k < a.items.size(); ++k) {
        VSM_FUZZ_CHECK(a.items[k]->visible == b.items[k]->visible);
        VSM_FUZZ_CHECK(a.texts[k]->visible == b.texts[k]->visible);
    }
}

void Read(std::string_view data) {
    const unsigned char mode = Fuzz::Selector(data);
    // The low bit picks the axes and the next bit the tag: mode 0 is six axes without a tag (-1),
    // mode 3 is eight axes under tag 1792.
    const int axes = mode % 2 == 0 ? 6 : 8;
    const int16_t tag = mode % 4 >= 2 ? 1792 : -1;
    Fuzz::TInputFile input(data, ".ksk");
    HBINFILE file = input.Open();
    Tgraph_plot plot(nullptr, axes);
    // Marks that a refused read must leave standing; one that filled the plot before failing would
    // overwrite them.
    plot.titles[0]->labelText = "untouched";
    plot.xSource = 12345;
    const bool read = plot.Read(file, tag);
    VSM_FUZZ_CHECK(BinTell(file) <= BinSize(file));
    if (!read) {
        VSM_FUZZ_CHECK(plot.titles[0]->labelText == "untouched");
        VSM_FUZZ_CHECK(plot.xSource == 12345);
        return;
    }
    // Each nondisplay series has to be backed by 24 bytes of input, so 100 bytes allow at most 4,
    // whatever count a record states.
    VSM_FUZZ_CHECK(plot.nondisplaySeries.size() <= data.size() / 24);
    const std::string path = Fuzz::ScratchPath(".saved.ksk");
    if (!plot.SaveToFile(path)) {
        return;
    }
    Tgraph_plot back(nullptr, axes);
    VSM_FUZZ_CHECK(back.LoadFromFile(path));
    std::remove(path.c_str());
    // Six axes are compared even when the plot has eight.
    CheckSameNumbers(plot, back, 6);
}

void Seeds(const Fuzz::TSeedSink& seed) {
    Tgraph_plot plot(nullptr, 8);
    plot.axes[0].series[0].channel = 6;
    plot.axes[1].series[1].channel = 1;
    plot.axes[1].seriesCount = 1;
    plot.titles[3]->labelText = "日射強度 [kW/m^2]";
    plot.texts[2]->visible = 1;
    plot.texts[2]->labelText = "text\r\nline";
    plot.items[4]->visible = 1;
    plot.items[4]->picturePath = "\\images\\default.bmp";
    plot.nondisplaySeries = {{5, 0xFF, 0.0, 10.0}};
    const std::string path = Fuzz::ScratchPath(".seed.ksk");
    plot.SaveToFile(path);
    seed("ksk-six-axes", std::string(1, '\0') + Fuzz::FileBytes(path));
    std::remove(path.c_str());
    seed("tagged-eight-axes", std::string(1, '\3') + Fuzz::WrittenBytes([&](HBINFILE f) {
                                  BinWriteShort(f, 515);
                                  BinWriteShort(f, 14470);
                                  // 14470 is the low 16 bits of the block's real size, 80006 -
                                  // 65536. A reader that skipped only 14470 bytes would stop among
                                  // the zeros, 65536 bytes short of the plot's records.
                                  const std::string big(80006, '\0');
                                  BinWriteRaw(f, big.data(), static_cast<int32_t>(big.size()));
                                  plot.Write(f, 1792, 8);
                              }));
    // Old records: angles in 22, offsets in 82, style and width in one 42.
    std::string old;
    // Appends a 16-bit value low byte first, so 470 becomes D6 01 and -1 becomes FF FF.
    auto s = [&](int v) {
        old.push_back(static_cast<char>(v & 0xFF));
        old.push_back(static_cast<char>((v >> 8) & 0xFF));
    };
    // Each record is a tag, its payload size in bytes, then the payload: 4 bytes here for the two
    // values 90 and 45.
    s(22);
    s(4);
    s(90);
    s(45);
    s(82);
    s(4);
    s(60);
    s(470);
    s(42);
    s(12);
    // Six values of two bytes make up the 12 bytes stated above; the two must change together.
    for (int v : {0, 13, 5, 0, -1, 30}) {
        s(v);
    }
    s(322);
    s(0);
    s(325);
    s(0);
    seed("old-records", std::string(1, '\0') + old);
}

} // namespace FuzzPlotFile

VSM_FUZZ_TARGET(plotfile, FuzzPlotFile::Read, FuzzPlotFile::Seeds)
