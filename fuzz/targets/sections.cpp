// Tagged sections: 32-bit blocks with nested blocks, 16-bit records, the
// section search and the checked readers.

#include "fuzz/fuzztarget.h"

#include "core/recordread.h"
#include "core/sections.h"

namespace FuzzSections {

// Feeds arbitrary bytes to the section readers and checks that they stay inside the file and
// restore its read limit. Read picks one of four modes by the selector modulo 4: the two recursive
// walkers, a tag search, or the checked readers in turn. Seeds builds its inputs with the matching
// writers and puts the mode byte in front.
void ReadBlock(HBINFILE file, int depth) {
    ReadRecord(file, [depth](HBINFILE f, int32_t tag, int32_t) {
        if (tag % 2 == 0 && depth < 4) {
            ReadBlock(f, depth + 1);
            return;
        }
        BinReadInt(f);
        BinReadCountedString(f);
        VSM_FUZZ_CHECK(BinTell(f) <= BinSize(f)); // the file ends at the section's end
    });
    VSM_FUZZ_CHECK(BinTell(file) <= BinSize(file));
}

void ReadBlock16(HBINFILE file, int depth) {
    ReadRecord16(file, 1, [depth](HBINFILE f, int32_t tag, int32_t) {
        // As in ReadBlock, only depths 0 to 3 descend. At depth 4 an even tag is read as plain
        // values, so the recursion ends however deep the input nests.
        if (tag % 2 == 0 && depth < 4) {
            ReadBlock16(f, depth + 1);
            return;
        }
        BinReadShort(f);
        BinReadFloat(f);
    });
}

void Read(std::string_view data) {
    const unsigned char mode = Fuzz::Selector(data);
    Fuzz::TInputFile input(data);
    HBINFILE file = input.Open();
    switch (mode % 4) {
    case 0:
        ReadBlock(file, 0);
        break;
    case 1:
        ReadBlock16(file, 0);
        break;
    case 2: {
        int32_t length = 0;
        // The tags sought cycle through 2, 3, 4. The cap of 64 bounds the loop whatever the input
        // holds.
        for (int i = 0; i < 64 && FindSection16(file, static_cast<int16_t>(2 + i % 3), &length);
             ++i) {
            VSM_FUZZ_CHECK(length >= 0 && length <= BinRemaining(file));
            // Steps over the found payload, so the next search starts behind it and not inside it.
            BinSeek(file, length, BIN_CURRENT);
        }
        break;
    }
    default: {
        // Refuses a negative number through the file's error flag; the lambda for ReadSoundRecord
        // refuses the same values by returning false.
        const auto handler = [](HBINFILE f, int32_t, int32_t) {
            if (BinReadInt(f) < 0) {
                BinSetError(f);
            }
        };
        for (int i = 0; i < 8 && !BinEof(file); ++i) {
            const int32_t before = BinTell(file);
            if (i % 2 == 0) {
                ReadRecordChecked(file, handler);
            } else {
                ReadSoundRecord(file,
                                [](HBINFILE f, int32_t, int32_t) { return BinReadInt(f) >= 0; });
            }
            // A turn that moved nothing ends the loop.
            if (BinTell(file) == before) {
                break;
            }
        }
        break;
    }
    }
    // No reader leaves its section's read limit behind.
    VSM_FUZZ_CHECK(BinGetReadLimit(file) == -1);
}

void Seeds(const Fuzz::TSeedSink& seed) {
    const std::string nested = Fuzz::WrittenBytes([](HBINFILE f) {
        TWriteRecord outer(f);
        // Tag 2 is even, so ReadBlock descends into it and reads tag 3 as values; tag 5 is odd and
        // is read without descending.
        outer.Begin(2);
        TWriteRecord inner(f);
        inner.Begin(3);
        BinWriteInt(f, 7);
        BinWriteCountedString(f, "text");
        inner.End();
        outer.Next(5);
        BinWriteInt(f, -1);
        BinWriteCountedString(f, "");
        outer.End();
    });
    seed("nested-block", '\0' + nested);
    seed("checked-blocks", '\3' + nested + nested);
    const std::string sixteen = Fuzz::WrittenBytes([](HBINFILE f) {
        int32_t position = 0;
        BinBeginSection16(f, 2, position);
        // Each open section needs its own start position; the outer variable is used again only
        // after its section has ended.
        int32_t inner = 0;
        BinBeginSection16(f, 3, inner);
        BinWriteShort(f, 4);
        BinWriteFloat(f, 1.5);
        BinEndSection16(f, inner);
        BinWriteShort(f, 1);
        BinWriteShort(f, 0);
        BinEndSection16(f, position);
        BinBeginSection16(f, 4, position);
        BinWriteShort(f, 9);
        BinEndSection16(f, position);
        BinWriteShort(f, 1);
        BinWriteShort(f, 0);
    });
    seed("sixteen-bit", '\1' + sixteen);
    seed("sixteen-bit-search", '\2' + sixteen);
}

} // namespace FuzzSections

VSM_FUZZ_TARGET(sections, FuzzSections::Read, FuzzSections::Seeds)
