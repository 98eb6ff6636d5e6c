// Format texts from language files: the placeholder signature every loaded
// text is checked by, and the formatter with arguments of every kind.

#include "fuzz/fuzztarget.h"

#include "localisation/formattext.h"

namespace FuzzFormatText {

void Read(std::string_view data) {
    const std::string signature = Localisation::FormatSignature(data);
    // An index below the text's length, then at most three arguments for
    // each placeholder of two bytes or more.
    VSM_FUZZ_CHECK(signature.size() <= data.size() * 5 / 2 + 1);
    const std::string out =
        Localisation::FormatText(data, 42, -7LL, 2.5, "text", std::string("敷地"), 'c', 3u);
    // Each placeholder gives at most two field widths of text.
    VSM_FUZZ_CHECK(out.size() <= (data.size() + 1) * (4 * Localisation::kMaxFieldWidth + 400));
}

void Seeds(const Fuzz::TSeedSink& seed) {
    seed("printf", "%2d/%2d %02d:%-8.3f %s %c %x %%");
    seed("stars", "%*d and %.*f");
    seed("indexed", "%1:s before %0:s %s");
    seed("wide", "%1024.1000f|%-30s|");
}

} // namespace FuzzFormatText

VSM_FUZZ_TARGET(formattext, FuzzFormatText::Read, FuzzFormatText::Seeds)
