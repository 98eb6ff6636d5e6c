// The settings file of a model-view chart's views: any bytes as the INI text,
// read into a view (its GRAPH, axis and item sections, legends among the
// items), drawn by the plain, overlapped-bar and 3D views, written and read
// back with the same numbers, colours, flags and items.

#include "fuzz/fuzztarget.h"

#include "core/recordingcanvas.h"
#include "graphs/graphitemlegend.h"
#include "graphs/graphview.h"
#include "graphs/graphview3d.h"
#include "graphs/graphviewkasane.h"
#include "platform/codec.h"
#include "platform/ini.h"

#include <cmath>
#include <memory>

namespace FuzzGraphSettings {

namespace Ini = Platform::Ini;

// NaN never equals itself, so two NaNs are accepted explicitly; otherwise a NaN kept correctly
// through the round trip would fail. Infinities match by sign, and 0.0 matches -0.0.
bool SameReal(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

// Takes the drawn view as a and the view read back from its saved text as b. Settings are compared
// directly, except the axis reals, which go through SameReal.
void CheckSameWritten(const Tgraph_view& a, const Tgraph_view& b) {
    VSM_FUZZ_CHECK(a.auto_scale_flg == b.auto_scale_flg);
    VSM_FUZZ_CHECK(a.sen_naka_flg == b.sen_naka_flg);
    VSM_FUZZ_CHECK(a.back_file_flg == b.back_file_flg);
    VSM_FUZZ_CHECK(a.back_color == b.back_color);
    VSM_FUZZ_CHECK(a.waku_rect == b.waku_rect);
    VSM_FUZZ_CHECK(a.waku_sen_color == b.waku_sen_color);
    VSM_FUZZ_CHECK(a.waku_sen_width == b.waku_sen_width);
    VSM_FUZZ_CHECK(a.waku_sen_style == b.waku_sen_style);
    VSM_FUZZ_CHECK(a.waku_haikei_color == b.waku_haikei_color);
    VSM_FUZZ_CHECK(a.waku_haikei_style == b.waku_haikei_style);
    VSM_FUZZ_CHECK(a.x_jiku.size() == b.x_jiku.size());
    VSM_FUZZ_CHECK(a.memori_x_font_color == b.memori_x_font_color);
    VSM_FUZZ_CHECK(a.memori_x_font_size == b.memori_x_font_size);
    VSM_FUZZ_CHECK(a.memori_x_sen_color == b.memori_x_sen_color);
    VSM_FUZZ_CHECK(a.memori_x_sen_width == b.memori_x_sen_width);
    VSM_FUZZ_CHECK(a.memori_x_sen_style == b.memori_x_sen_style);
    // The loop below indexes both lists up to kGraphJikuCount, so both lengths are checked before
    // it.
    VSM_FUZZ_CHECK(a.y_jiku.size() == static_cast<std::size_t>(kGraphJikuCount));
    VSM_FUZZ_CHECK(b.y_jiku.size() == static_cast<std::size_t>(kGraphJikuCount));
    for (int j = 0; j < kGraphJikuCount; ++j) {
        const Tgraph_view::t_y_jiku& x = a.y_jiku[j];
        const Tgraph_view::t_y_jiku& y = b.y_jiku[j];
        VSM_FUZZ_CHECK(x.x == y.x);
        VSM_FUZZ_CHECK(SameReal(x.min, y.min));
        VSM_FUZZ_CHECK(SameReal(x.max, y.max));
        VSM_FUZZ_CHECK(SameReal(x.haba, y.haba));
        VSM_FUZZ_CHECK(x.font_color == y.font_color);
        VSM_FUZZ_CHECK(x.font_size == y.font_size);
        VSM_FUZZ_CHECK(x.style == y.style);
        VSM_FUZZ_CHECK(x.sen_color == y.sen_color);
        VSM_FUZZ_CHECK(x.sen_width == y.sen_width);
        VSM_FUZZ_CHECK(x.sen_style == y.sen_style);
        VSM_FUZZ_CHECK(x.decimal == y.decimal);
        VSM_FUZZ_CHECK(x.keiretsu.size() == static_cast<std::size_t>(kGraphKeiCount));
        for (int k = 0; k < kGraphKeiCount; ++k) {
            const Tgraph_view::t_keiretsu& s = x.keiretsu[k];
            const Tgraph_view::t_keiretsu& t = y.keiretsu[k];
            VSM_FUZZ_CHECK(s.style == t.style);
            VSM_FUZZ_CHECK(s.sen_pattern == t.sen_pattern);
            VSM_FUZZ_CHECK(s.sen_width == t.sen_width);
            VSM_FUZZ_CHECK(s.sen_color == t.sen_color);
            VSM_FUZZ_CHECK(s.bou_pattern == t.bou_pattern);
            VSM_FUZZ_CHECK(s.bou_color == t.bou_color);
        }
    }
    VSM_FUZZ_CHECK(a.items.size() == b.items.size());
    // Stopping at the shorter list keeps the indexing in range for both. Items are matched by
    // position, so the round trip must also keep their order.
    for (std::size_t i = 0; i < a.items.size() && i < b.items.size(); ++i) {
        VSM_FUZZ_CHECK(a.items[i]->item_kind == b.items[i]->item_kind);
        VSM_FUZZ_CHECK(a.items[i]->item_rect == b.items[i]->item_rect);
        const auto* la = dynamic_cast<const Tgraph_item_legend*>(a.items[i].get());
        const auto* lb = dynamic_cast<const Tgraph_item_legend*>(b.items[i].get());
        VSM_FUZZ_CHECK((la == nullptr) == (lb == nullptr));
        if (la && lb) {
            VSM_FUZZ_CHECK(la->rei.size() == lb->rei.size());
            // A legend points back to the view that holds it. The legend read back must point to
            // b; a pointer to a would tie it to another view's settings and lifetime.
            VSM_FUZZ_CHECK(la->view == &a && lb->view == &b);
        }
    }
}

// Kinds other than 1 and 2 give the plain view. The model is passed as a raw pointer and stays the
// caller's, so it has to outlive the view; Read declares it before both of its views, which
// destroys it after them.
std::unique_ptr<Tgraph_view> NewView(int kind, Tgraph_model* model) {
    if (kind == 1) {
        return std::make_unique<Tgraph_view_3d>(model);
    }
    if (kind == 2) {
        return std::make_unique<Tgraph_view_kasane>(model);
    }
    return std::make_unique<Tgraph_view>(model);
}

void Read(std::string_view data) {
    // One byte is split like a mixed-radix number: 3 kinds, 5 first angles, 5 second angles and 3
    // sizes, 225 combinations, after which the values repeat. Mode 77 gives kind 2, angles -0.6
    // and 0.0, and the 1 x 1 size.
    const unsigned char mode = Fuzz::Selector(data);
    Ini::TProfile ini;
    ini.Parse(Platform::Codec::ToUtf8(data));
    // The same text holds the model's values: they give the views series to draw.
    Tgraph_model model;
    model.LoadFrom(ini);
    const int kind = mode % 3;
    std::unique_ptr<Tgraph_view> view = NewView(kind, &model);
    view->LoadFrom(ini);
    // Has to follow LoadFrom, which can set the flag from the text, and come before Draw.
    view->back_file_flg = false; // no picture files from a fuzzed path
    // The first angle runs from -0.6 to 0.6 in steps of 0.3, the second from 0.0 to 0.8 in steps
    // of 0.2.
    view->SetViewAngles((mode / 3 % 5) * 0.3 - 0.6, (mode / 15 % 5) * 0.2);
    TRecordingCanvasBackend backend;
    TCanvas canvas(&backend);
    // An ordinary size, a single pixel and an empty area, the last two being where divisions by
    // width or height go wrong first.
    const int sizes[3][2] = {{640, 400}, {1, 1}, {0, 0}};
    const int* size = sizes[(mode / 75) % 3];
    VSM_FUZZ_CHECK(view->Draw(canvas, 0, 0, size[0], size[1]));
    // A view may not leave the canvas pointing at another backend once Draw returns.
    VSM_FUZZ_CHECK(canvas.Handle() == &backend);

    Ini::TProfile written;
    // Saved after drawing, so the text holds the view as Draw left it, and the comparison below
    // uses that same state.
    view->SaveTo(written);
    Ini::TProfile parsed;
    parsed.Parse(written.Serialize());
    // The same kind and the same model as the first view, so the settings are all that the round
    // trip can change.
    std::unique_ptr<Tgraph_view> back = NewView(kind, &model);
    back->LoadFrom(parsed);
    // Cleared here as well, so that this view and the first enter the comparison with the same
    // flag.
    back->back_file_flg = false;
    CheckSameWritten(*view, *back);
}

void Seeds(const Fuzz::TSeedSink& seed) {
    Tgraph_model model;
    Tgraph_view view(&model);
    view.SetXLabels({"1", "2", "3", "4", "h"});
    view.SetAxisRange(0, 0, 5, 1);
    // Axes 0 and 7 are the first and the last of the eight, with ranges of very different size.
    view.SetAxisRange(7, 0, 1500, 100);
    view.y_jiku[0].keiretsu[1].style = 2;
    // Just the top bit is set, which is -2147483648 when read as a signed 32-bit number.
    view.waku_haikei_color = 0x80000000;
    auto legend = std::make_unique<Tgraph_item_legend>(&view);
    legend->AddLegendRow(0, 1, "発電電力量");
    legend->AddLegendRow(7, 0, "rate");
    legend->SetRect(400, 40, -1, -1);
    legend->style = 2;
    // The move leaves legend null, so its rows, rectangle and style are filled in beforehand.
    view.items.push_back(std::move(legend));
    auto text = std::make_unique<Tgraph_item_text>();
    text->SetText("Site");
    text->SetRect(100, 10, 300, 30);
    view.items.push_back(std::move(text));
    Ini::TProfile ini;
    view.SaveTo(ini);
    model.SetValues(0, 1, {1.5, 4.25, 3});
    model.SetValues(0, 0, {2, 1e-10, 3});
    model.SetValues(7, 0, {100, 70, 70});
    // The model's sections join the view's in one profile because Read loads both from the same
    // text.
    model.SaveTo(ini);
    // Modes 0, 1 and 2 take the three kinds of view at 640 x 400. Mode 4 is the 3D view with a
    // first angle of -0.3, and 77 is the overlapped-bar view at 1 x 1.
    for (unsigned char mode : {0, 1, 2, 4, 77}) {
        seed("written-" + std::to_string(mode),
             std::string(1, static_cast<char>(mode)) + ini.Serialize());
    }
    // Mode 1 sends this text to the 3D view. Axis 0 has its minimum above its maximum, and max -
    // min overflows a double; the step of 1e-300 is far too small to count along such a range.
    // Legend rows name axis 99 and series -7, both outside the 8 x 5 shape, and one item has an
    // empty kind.
    seed("value-forms",
         "\x01[GRAPH]\nx_jiku=,\nwaku_rect.Top=2147483647\nwaku_rect.Bottom=-2147483648\n"
         "waku_rect.Right=$7FFFFFFF\nback_color=-1\n[0JIKU]\nmin=1e308\nmax=-1e308\n"
         "haba=1e-300\ndecimal=2147483647\nfont_size=-2147483648\n0KEI.style=2\n"
         "[0JIKU\\0KEI]\n0=1e300\n1=-1e300\n2=nan\n[7jiku]\nmax=1e999\nhaba=-1\n"
         "[7JIKU\\0KEI]\n0=5\n1=1e-10\n2=7\n"
         "[ITEM0]\nitem_kind=LEGEND\nrei0.text=a\nrei0.jiku=99\nrei1.text=b\nrei1.kei=-7\n"
         "[ITEM1]\nitem_kind=\n[ITEM2]\nitem_kind=TEXT\nfont_direct=5\n[item3]\nitem_kind=ITEM\n");
}

} // namespace FuzzGraphSettings

VSM_FUZZ_TARGET(graphsettings, FuzzGraphSettings::Read, FuzzGraphSettings::Seeds)
