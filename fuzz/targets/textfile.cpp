// Text files as editors write them: the form of any bytes, their lines, their
// decoding and their raw lines.

#include "fuzz/fuzztarget.h"

#include "platform/codec.h"
#include "platform/textfile.h"

#include <algorithm>
#include <string>
#include <vector>

namespace FuzzTextFile {

namespace TextFile = Platform::TextFile;

// No byte is taken off as a selector: the whole input is the text, and both code pages are tried
// on it.
void Read(std::string_view data) {
    for (Platform::Codec::TCodePage page :
         {Platform::Codec::TCodePage::Cp1252, Platform::Codec::TCodePage::Cp932}) {
        const TextFile::TForm form = TextFile::FormOf(data, page);
        // The mark is part of the data, so skipping it can never lead past the end, even for an
        // input of one or two bytes.
        VSM_FUZZ_CHECK(form.MarkSize() <= data.size());
        // Decoded text is UTF-8, whatever the bytes.
        const std::string text = TextFile::Decode(data, form);
        VSM_FUZZ_CHECK(Platform::Codec::IsValidUtf8(text));
        const TextFile::TText read = TextFile::Read(data, page);
        VSM_FUZZ_CHECK(read.Form == form);
        for (const std::string& line : read.Lines) {
            VSM_FUZZ_CHECK(line.find('\n') == std::string::npos);
        }
        // Raw lines are still bytes of the file. In a wide form a 0x0A byte can be half of another
        // character, as in U+010A, so this byte test would not hold there.
        if (!form.IsWide()) {
            for (const std::string& line : TextFile::RawLines(data, form)) {
                VSM_FUZZ_CHECK(line.find('\n') == std::string::npos);
            }
        }
        // Read piece by piece, in pieces that cut everywhere: the same form
        // and lines where the whole text is within the part that tells the
        // form; a line cut at the limit never longer than it.
        for (const std::size_t chunk : {std::size_t{1}, std::size_t{7}}) {
            // Counts the bytes handed out. The callback holds it by reference, so each call goes
            // on where the last one stopped, and at the end of the data it returns 0.
            std::size_t given = 0;
            TextFile::TLineReader reader(
                [&data, &given](char* buffer, std::size_t size) -> std::ptrdiff_t {
                    const std::size_t n = std::min(size, data.size() - given);
                    std::copy_n(data.data() + given, n, buffer);
                    given += n;
                    return static_cast<std::ptrdiff_t>(n);
                },
                page, chunk);
            std::vector<std::string> lines;
            std::string line;
            while (reader.Next(line)) {
                lines.push_back(line);
            }
            // Next must have ended because the input ran out: no failure reported and no bytes
            // left unasked for.
            VSM_FUZZ_CHECK(!reader.Failed() && given == data.size());
            if (data.size() <= TextFile::TLineReader::kFormProbe) {
                VSM_FUZZ_CHECK(reader.Form() == form);
                VSM_FUZZ_CHECK(lines == read.Lines);
            }
        }
        // A new count from zero, since this reader goes through the same data again.
        std::size_t given = 0;
        TextFile::TLineReader limited(
            [&data, &given](char* buffer, std::size_t size) -> std::ptrdiff_t {
                const std::size_t n = std::min(size, data.size() - given);
                std::copy_n(data.data() + given, n, buffer);
                given += n;
                return static_cast<std::ptrdiff_t>(n);
            },
            page, 3);
        std::string line;
        // The limit of 5 applies before decoding, while line is UTF-8, where one byte can become
        // three: 0x80 in Cp1252 is the euro sign. Hence up to 15 bytes.
        while (limited.Next(line, 5)) {
            VSM_FUZZ_CHECK(line.size() <= 5 * 3 && line.find('\n') == std::string::npos);
        }
    }
}

void Seeds(const Fuzz::TSeedSink& seed) {
    seed("crlf", "OpenVsm a.vsm\r\nCalculation\r\n");
    seed("cr-only", "MoveFile a b\rMoveFile c d\r");
    seed("utf8-bom", "\xEF\xBB\xBF" "OutPowerCSV \xE7\xB5\x90\xE6\x9E\x9C.csv\n");
    // The length is given because the text holds zero bytes, at which a plain literal would end.
    // The literal is split because the a would otherwise be read as a further digit of \xFE.
    seed("utf16le-bom", std::string("\xFF\xFE" "a\0b\0\r\0\n\0", 10));
    seed("utf16le-japanese", std::string("\x50\x5B\x9C\x67\r\0\n\0", 8));
    seed("utf32be", std::string("\0\0\xFE\xFF\0\0\0a\0\0\0\n", 12));
    seed("cp932", Platform::Codec::FromUtf8("方位角\r\n", Platform::Codec::TCodePage::Cp932));
    seed("cr-lf-cut", "a\r\r\nb\r\n\r\n\rc");
    // A lone CR between two surrogate pairs. Chunks of 1 and 7 bytes cut through the pairs as well
    // as through single units.
    seed("utf16be-surrogates", std::string("\xFE\xFF\xD8\x3D\xDE\x00\0\r\xD8\x3D\xDE\x01", 12));
}

} // namespace FuzzTextFile

VSM_FUZZ_TARGET(textfile, FuzzTextFile::Read, FuzzTextFile::Seeds)
