// The overlay items' sections of a chart settings file: any bytes as the INI
// text, read into a box item and a text item, drawn, written and read back
// with the same numbers, colours and flags.

#include "fuzz/fuzztarget.h"

#include "core/recordingcanvas.h"
#include "graphs/graphitem.h"
#include "platform/codec.h"
#include "platform/ini.h"

#include <memory>

namespace FuzzGraphItems {

namespace Ini = Platform::Ini;

// Every comparison here is exact. The caller passes the item that was drawn and written as a, and
// the one read back from the serialised text as b.
void CheckSameStored(const Tgraph_item& a, const Tgraph_item& b) {
    VSM_FUZZ_CHECK(a.item_rect == b.item_rect);
    VSM_FUZZ_CHECK(a.style == b.style);
    VSM_FUZZ_CHECK(a.haikei_color == b.haikei_color);
    VSM_FUZZ_CHECK(a.haikei_waku_color == b.haikei_waku_color);
    VSM_FUZZ_CHECK(a.haikei_zuzi_flg == b.haikei_zuzi_flg);
    VSM_FUZZ_CHECK(a.haikei_zuzi_color == b.haikei_zuzi_color);
    const auto* ta = dynamic_cast<const Tgraph_item_text*>(&a);
    const auto* tb = dynamic_cast<const Tgraph_item_text*>(&b);
    // Either both casts succeed or both fail. The branch below tests ta alone and then reads
    // through tb, so it leans on this check.
    VSM_FUZZ_CHECK((ta == nullptr) == (tb == nullptr));
    if (ta) {
        VSM_FUZZ_CHECK(ta->font_size == tb->font_size);
        VSM_FUZZ_CHECK(ta->font_bold == tb->font_bold);
        VSM_FUZZ_CHECK(ta->font_color == tb->font_color);
        VSM_FUZZ_CHECK(ta->font_direct == tb->font_direct);
        VSM_FUZZ_CHECK(ta->font_zuzi_flg == tb->font_zuzi_flg);
        VSM_FUZZ_CHECK(ta->font_zuzi_color == tb->font_zuzi_color);
    }
}

// The returned pointer has the base type while the object may be the text type, so the callers
// find out with dynamic_cast. Read passes the same flag for the written item and the one read
// back, which keeps their types equal.
std::unique_ptr<Tgraph_item> NewItem(bool text) {
    if (text) {
        return std::make_unique<Tgraph_item_text>();
    }
    return std::make_unique<Tgraph_item>();
}

void Read(std::string_view data) {
    const unsigned char mode = Fuzz::Selector(data);
    Ini::TProfile ini;
    ini.Parse(Platform::Codec::ToUtf8(data));
    // A scale just above one (about 1.0016), a quarter, and zero, where all lengths collapse.
    const double scales[3] = {640.0 / 639.0, 0.25, 0.0};
    for (int index = 0; index < 3; ++index) {
        for (bool text : {false, true}) {
            std::unique_ptr<Tgraph_item> item = NewItem(text);
            VSM_FUZZ_CHECK(item->Read(ini, index) == 1);
            if (auto* t = dynamic_cast<Tgraph_item_text*>(item.get())) {
                // Set after the read, so the mode byte decides the alignments. Both lie in 0 to 5:
                // mode 11 gives 11 % 6 = 5 here and 11 / 6 = 1 below.
                t->SetAlignV(mode % 6);
                t->SetAlignH((mode / 6) % 6);
            }
            TRecordingCanvasBackend backend;
            TCanvas canvas(&backend);
            // The mode shifts the second scale against the first. With mode 11, index 0 pairs
            // 640/639 with 0.0, index 1 pairs 0.25 with 640/639, and index 2 pairs 0.0 with 0.25.
            VSM_FUZZ_CHECK(item->Draw(canvas, scales[index], scales[(index + mode) % 3]));
            Ini::TProfile written;
            VSM_FUZZ_CHECK(item->Write(written, index) == 1);
            Ini::TProfile parsed;
            // Going through Serialize and Parse tests the text form too, not just the profile held
            // in memory.
            parsed.Parse(written.Serialize());
            std::unique_ptr<Tgraph_item> back = NewItem(text);
            back->Read(parsed, index);
            CheckSameStored(*item, *back);
        }
    }
}

void Seeds(const Fuzz::TSeedSink& seed) {
    Ini::TProfile ini;
    Tgraph_item box;
    box.SetRect(20, 30, 200, 120);
    box.style = 2;
    box.haikei_zuzi_flg = 1;
    box.Write(ini, 0);
    Tgraph_item_text label;
    label.SetRect(300, 40, 400, 60);
    label.SetText("発電電力量 [kWh]");
    label.font_direct = 2;
    label.font_zuzi_flg = 1;
    // As a signed 32-bit number this colour is negative (-16777201), so the seed covers a colour
    // with its top bit set.
    label.font_color = 0xFF00000F;
    label.style = 1;
    label.Write(ini, 1);
    // A char joined to a string keeps the zero byte, where the literal "\0" would count as empty.
    // Mode 0 gives both alignments 0 and equal scales.
    seed("written", '\0' + ini.Serialize());
    // Holds numbers at both ends of the 32-bit range, a hexadecimal form, a word in place of a
    // number, a 33-letter font name and a section name in lower case.
    seed("value-forms",
         "\x0b[ITEM0]\nitem_kind=TEXT\nitem_rect.Top=$7FFFFFFF\nitem_rect.Left=-2147483648\n"
         "item_rect.Right=2147483647\nitem_rect.Bottom=x\nstyle=2\nhaikei_color=-1\n"
         "font_direct=9\nfont_size=-40\nfont_name=ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456\n"
         "[item1]\nfont_bold=0\nfont_color=4294967295\ntext=\"quoted\"\n");
}

} // namespace FuzzGraphItems

VSM_FUZZ_TARGET(graphitems, FuzzGraphItems::Read, FuzzGraphItems::Seeds)
