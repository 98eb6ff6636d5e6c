// The colour scheme of the settings file: its two tagged sections one after
// the other, and the untagged older form.

#include "fuzz/fuzztarget.h"

#include "core/colorsetting.h"
#include "core/programstate.h"

namespace FuzzColorSetting {

std::string Stored(const TColorSetting& colours) {
    return Fuzz::WrittenBytes([&](HBINFILE f) {
        colours.WriteGraphColors(f);
        colours.WriteCadColors(f);
    });
}

void Read(std::string_view data) {
    const unsigned char mode = Fuzz::Selector(data);
    Fuzz::TInputFile input(data);
    HBINFILE file = input.Open();
    EditionCode = (mode & 4) ? 6 : 0;
    TColorSetting colours;
    colours.GraphBack = 0x123456;
    const bool old = (mode & 1) != 0;
    for (int part = 0; part < 2; ++part) {
        const std::string before = Stored(colours);
        const bool failedBefore = BinFailed(file);
        const int32_t start = BinTell(file);
        const TColorSetting previous = colours;
        bool read = false;
        if (part == 0) {
            read = old ? colours.ReadGraphColorsOld(file) : colours.ReadGraphColors(file);
        } else {
            read = old ? colours.ReadCadColorsOld(file) : colours.ReadCadColors(file);
        }
        // A damaged section changes nothing.
        if (!read && !failedBefore && BinFailed(file)) {
            VSM_FUZZ_CHECK(Stored(colours) == before);
        }
        if (old && !read) {
            VSM_FUZZ_CHECK(Stored(colours) == before);
        }
        // The CAD section reads as it would at the start of a fresh file: an
        // earlier damaged section does not change how it is judged.
        if (part == 1 && !old) {
            Fuzz::TInputFile again(data, ".again");
            HBINFILE fresh = again.Open();
            BinSeek(fresh, start, BIN_BEGIN);
            TColorSetting expected = previous;
            const bool freshRead = expected.ReadCadColors(fresh);
            VSM_FUZZ_CHECK(freshRead == read);
            VSM_FUZZ_CHECK(Stored(expected) == Stored(colours));
        }
    }
    EditionCode = 0;
}

void Seeds(const Fuzz::TSeedSink& seed) {
    TColorSetting colours;
    colours.GraphFrame = 0x010203;
    seed("tagged", '\0' + Stored(colours));
    EditionCode = 6;
    seed("tagged-edition-6", '\4' + Stored(colours));
    EditionCode = 0;
    std::string old(1, '\1');
    for (int i = 0; i < 31; ++i) {
        old += std::string{static_cast<char>(i), 0x10, 0x20, 0};
    }
    seed("untagged", old);
}

} // namespace FuzzColorSetting

VSM_FUZZ_TARGET(colorsetting, FuzzColorSetting::Read, FuzzColorSetting::Seeds)
