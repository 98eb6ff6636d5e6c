// Batch command files and the text they read: the script's lines and words,
// whole numbers, numbers and ranges, and the azimuth-by-tilt table built from
// a yield study's CSV lines. The first input byte chooses the reader. Every
// malformed value is a batch failure; anything else escaping is a fault.

#include "fuzz/fuzztarget.h"

#include "app/batchscript.h"
#include "app/batchtext.h"

#include <cmath>
#include <string>

namespace FuzzBatch {

enum TKind { kScript, kInteger, kNumber, kRange, kTable, kKindCount };

void Read(std::string_view data) {
    const unsigned char selector = Fuzz::Selector(data);
    const std::string text(data);
    try {
        switch (selector % kKindCount) {
        case kScript:
            App::ParseBatchScript(data);
            break;
        case kInteger: {
            const int value = App::ParseBatchInteger(text);
            VSM_FUZZ_CHECK(App::ParseBatchInteger(std::to_string(value)) == value);
            break;
        }
        case kNumber:
            VSM_FUZZ_CHECK(std::isfinite(App::ParseBatchNumber(text)));
            break;
        case kRange:
            App::ParseBatchRange(text);
            break;
        default: {
            const std::vector<std::string> table =
                App::BatchText::BuildOrientationTable(Platform::TextFile::SplitLines(data), "header");
            VSM_FUZZ_CHECK(table.size() == 29);
            break;
        }
        }
    } catch (const App::TBatchFailure&) {
        // A malformed value, reported to the user.
    }
}

std::string Kind(TKind kind) {
    return std::string(1, static_cast<char>(kind));
}

void Seeds(const Fuzz::TSeedSink& seed) {
    seed("script", Kind(kScript) + "OPEN \"C:\\My Projects\\a.pvd\"\r\nCALC  \t30 -45\r\n"
                                   "SET \"say \"\"hi\"\"\"x\r\nLOOP 1-3\nEND \n");
    seed("script-bom", Kind(kScript) + "\xEF\xBB\xBFOpenVsm a.vsm\r\nCalculation\r\n\r\n\r\n");
    seed("script-utf16", Kind(kScript) + std::string("\xFF\xFEO\0p\0e\0n\0\r\0\n\0", 14));
    seed("script-open-quote", Kind(kScript) + "MoveFile \"a b.csv c.csv\n\nCalculation\n");
    seed("integer", Kind(kInteger) + "-2147483648");
    seed("number", Kind(kNumber) + "-12.5e2");
    seed("range", Kind(kRange) + "3-17");
    std::string table;
    for (int line = 0; line < App::BatchText::kTableInputLines; ++line) {
        table += "\"row " + std::to_string(line) + "\"," + std::to_string(line * 3) + ",b,c,az" +
                 std::to_string(line / 30) + "\r\n";
    }
    seed("table", Kind(kTable) + table);
}

} // namespace FuzzBatch

VSM_FUZZ_TARGET(batch, FuzzBatch::Read, FuzzBatch::Seeds)
