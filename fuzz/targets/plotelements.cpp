// The blocks of a chart's labels and items inside a graph-plot record: any
// bytes read as a label, an extended text or a chart item up to the end of
// their record; the reader stays inside it, and what it read comes back the
// same after a write.

#include "fuzz/fuzztarget.h"

#include "graphs/plotelementfile.h"

#include <algorithm>

namespace FuzzPlotElements {

void Read(std::string_view data) {
    const unsigned char mode = Fuzz::Selector(data);
    Fuzz::TInputFile input(data);
    HBINFILE file = input.Open();
    const int32_t end = static_cast<int32_t>(data.size()) - (mode / 3) % 8;
    Titem item(nullptr);
    item.labelText = "before";
    switch (mode % 3) {
    case 0:
        ReadPlotText(file, item, end);
        break;
    case 1:
        ReadPlotTextEx(file, item, end, false);
        break;
    default:
        ReadPlotItem(file, item, end, false);
        break;
    }
    VSM_FUZZ_CHECK(BinTell(file) <= std::max<int32_t>(end, 0) || BinTell(file) == 0);
    const std::string bytes = Fuzz::WrittenBytes([&](HBINFILE f) { WritePlotItem(f, item); });
    Fuzz::TInputFile again(bytes, ".again");
    Titem back(nullptr);
    HBINFILE f = again.Open();
    ReadPlotItem(f, back, static_cast<int32_t>(bytes.size()), false);
    VSM_FUZZ_CHECK(BinTell(f) == static_cast<int32_t>(bytes.size()));
    VSM_FUZZ_CHECK(back.Rect() == item.Rect());
    VSM_FUZZ_CHECK(back.fillColor == item.fillColor);
    VSM_FUZZ_CHECK(back.separator == item.separator);
    VSM_FUZZ_CHECK(back.textColor == item.textColor);
    VSM_FUZZ_CHECK(back.colorC == item.colorC);
    VSM_FUZZ_CHECK(back.extraRectB == item.extraRectB);
    VSM_FUZZ_CHECK(back.pictureWidth == item.pictureWidth);
    VSM_FUZZ_CHECK(back.keepAspect == item.keepAspect);
}

void Seeds(const Fuzz::TSeedSink& seed) {
    Titem item(nullptr);
    item.left = -10;
    item.right = 300;
    item.labelText = "発電電力量\r\n[kWh]";
    item.separator[1] = 1;
    item.picturePath = "C:\\pictures\\logo.bmp";
    item.pictureWidth = 80;
    item.showCaption = 1;
    const std::string bytes = Fuzz::WrittenBytes([&](HBINFILE f) { WritePlotItem(f, item); });
    seed("item", std::string(1, '\2') + bytes);
    TText label(nullptr);
    label.labelText = "label";
    label.direction = 1;
    seed("label",
         std::string(1, '\0') + Fuzz::WrittenBytes([&](HBINFILE f) { WritePlotText(f, label); }));
    // A block without its opening record, then one whose stated end is far away.
    std::string odd;
    auto s = [&](int v) {
        odd.push_back(static_cast<char>(v & 0xFF));
        odd.push_back(static_cast<char>((v >> 8) & 0xFF));
    };
    s(340);
    s(4);
    s(0x00FF);
    s(0);
    s(337);
    s(0);
    s(336);
    s(4);
    s(0x7FFF);
    s(0x7FFF);
    s(342);
    s(8);
    s(1);
    s(1);
    s(1);
    s(1);
    s(0);
    s(20000);
    seed("odd-blocks", std::string(1, '\1') + odd);
}

} // namespace FuzzPlotElements

VSM_FUZZ_TARGET(plotelements, FuzzPlotElements::Read, FuzzPlotElements::Seeds)
