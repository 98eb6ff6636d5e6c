// The code-page conversions at the file boundary.

#include "fuzz/fuzztarget.h"

#include "platform/codec.h"

namespace FuzzCodec {

namespace Codec = Platform::Codec;

// Converts bytes from one of five code pages to UTF-8 and back, checking that the length,
// truncation and sanitising functions agree with each other. The first byte packs two choices: its
// remainder by 5 picks the page and its quotient, 0 to 51, is the byte limit for truncation. Seeds
// builds that byte the same way, so the order of the pages array is part of the input format.
void Read(std::string_view data) {
    const unsigned char mode = Fuzz::Selector(data);
    const Codec::TCodePage pages[] = {Codec::TCodePage::Cp932, Codec::TCodePage::Cp1252,
                                      Codec::TCodePage::Cp949, Codec::TCodePage::Cp950,
                                      Codec::TCodePage::Utf8};
    const Codec::TCodePage page = pages[mode % 5];
    const std::size_t limit = mode / 5;

    const std::string utf8 = Codec::ToUtf8(data, page);
    VSM_FUZZ_CHECK(Codec::SanitizeUtf8(utf8) == utf8);
    const std::string bytes = Codec::FromUtf8(utf8, page);
    VSM_FUZZ_CHECK(Codec::EncodedLength(utf8, page) == bytes.size());
    const std::string cut = Codec::TruncateEncoded(utf8, limit, page);
    VSM_FUZZ_CHECK(Codec::EncodedLength(cut, page) <= limit);
    // A cut may only drop bytes from the end, never rewrite what it keeps.
    VSM_FUZZ_CHECK(utf8.compare(0, cut.size(), cut) == 0);

    // The same on text that need not be valid UTF-8.
    const std::string clean = Codec::SanitizeUtf8(data);
    VSM_FUZZ_CHECK(Codec::SanitizeUtf8(clean) == clean);
    VSM_FUZZ_CHECK(Codec::TruncateUtf8(data, limit).size() <= limit);
    for (std::size_t i = 0; i < data.size(); i += Codec::Utf8SequenceLength(data, i)) {
        // A length of 0 would stop the loop from advancing, so it is caught here before the step
        // uses it.
        VSM_FUZZ_CHECK(Codec::Utf8SequenceLength(data, i) >= 1);
    }
    Codec::EncodedLength(data, page);
    Codec::TruncateEncoded(data, limit, page);
    Codec::FromUtf8(data, page);
}

void Seeds(const Fuzz::TSeedSink& seed) {
    const std::string text = "敷地 Site ～①髙 ¥\\ é";
    seed("shift-jis", '\0' + Codec::FromUtf8(text, Codec::TCodePage::Cp932));
    // 1 + 5 * 6 is 31: 31 % 5 gives page 1, Cp1252, and 31 / 5 gives a limit of 6 bytes.
    seed("cp1252", std::string(1, static_cast<char>(1 + 5 * 6)) +
                       Codec::FromUtf8(text, Codec::TCodePage::Cp1252));
    seed("utf8", std::string(1, static_cast<char>(4 + 5 * 10)) + text);
    // 0x82 is a Shift-JIS lead byte, here with no trail byte after it.
    seed("cut-lead-byte", std::string(1, static_cast<char>(5 * 3)) + "ab\x82");
}

} // namespace FuzzCodec

VSM_FUZZ_TARGET(codec, FuzzCodec::Read, FuzzCodec::Seeds)
