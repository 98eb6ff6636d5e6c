// Records whose section ends before its reader's last field: the fields before
// the end are read, the ones after keep the values the object held, the rest of
// the record is read in its place; a length beyond the file refuses the record.

#include "core/tests/recordbytes.h"
#include "core/tests/scratchfile.h"
#include "model/pvmodule.h"
#include "model/site.h"
#include "model/skyline.h"
#include "model/tower.h"
#include "model/tree.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace model_shortsection_test_file {

using namespace RecordBytes;

namespace {

// The record's bytes with top-level section number index (from 0) cut to keep
// bytes of its payload; its length field says claimed bytes when given.
std::string CutSection(const std::string& bytes, int index, int32_t keep, int32_t claimed = -1) {
    std::size_t pos = 0;
    for (int i = 0; pos + 8 <= bytes.size(); ++i) {
        int32_t tag = 0;
        int32_t length = 0;
        std::memcpy(&tag, bytes.data() + pos, 4);
        std::memcpy(&length, bytes.data() + pos + 4, 4);
        if (tag == 1) {
            break;
        }
        const std::size_t next = pos + 8 + static_cast<std::size_t>(length);
        if (i == index) {
            const std::string payload = bytes.substr(pos + 8, static_cast<std::size_t>(keep));
            return bytes.substr(0, pos) + Le32(tag) +
                   Le32(claimed >= 0 ? claimed : static_cast<int32_t>(payload.size())) + payload +
                   bytes.substr(next);
        }
        pos = next;
    }
    ADD_FAILURE() << "no section " << index;
    return bytes;
}

std::string WrittenBytes(const std::function<void(HBINFILE)>& write) {
    TScratchFile file;
    write(file);
    const int32_t size = BinTell(file);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    file.Rewind();
    BinReadRaw(file, bytes.data(), size);
    return bytes;
}

struct TCase {
    const char* what;
    int section;  // the section cut short
    int32_t keep; // the bytes it keeps
    // Writes the stored object, whose values differ from the read one's.
    std::function<void(HBINFILE)> write;
    // Reads over an object holding known values; false when the record is refused.
    std::function<bool(HBINFILE)> read;
    // Checks the object read: the fields before the cut stored, the ones
    // after as they were, the sections after the cut stored.
    std::function<void()> check;
};

} // namespace

TEST(ShortSection, FieldsPastTheEndKeepTheirValuesAndTheRecordStands) {
    Ttetto tower;
    TTree tree;
    Tsikiti site;
    Tpvmodule module;
    TSkyline skyline;
    const TCase cases[] = {
        {"tower size: height, then radius cut inside", 1, 12,
         [](HBINFILE f) {
             Ttetto t;
             t.Height = 7.0;
             t.Radius = 2.0;
             t.UpperRadius = 1.5;
             t.Kakusu = 9;
             t.Write(f);
         },
         [&](HBINFILE f) {
             tower = Ttetto();
             tower.Height = 3.0;
             tower.Radius = 4.0;
             tower.UpperRadius = 0.5;
             tower.Kakusu = 5;
             return tower.Read(f) != TReadResult::BadLength;
         },
         [&] {
             EXPECT_EQ(tower.Height, 7.0);
             EXPECT_EQ(tower.Radius, 4.0);
             EXPECT_EQ(tower.UpperRadius, 0.5);
             EXPECT_EQ(tower.Kakusu, 9u);
         }},
        {"tree geometry: x and y, then nothing", 0, 16,
         [](HBINFILE f) {
             TTree t;
             t.X = 1.0;
             t.Y = 2.0;
             t.SetBaseHeight(3.0);
             t.TreeHeight = 8.0;
             t.TrunkRadius = 0.3;
             t.Kakusu = 7;
             t.Write(f);
         },
         [&](HBINFILE f) {
             tree = TTree();
             tree.X = -1.0;
             tree.Y = -2.0;
             tree.SetBaseHeight(0.5);
             tree.TreeHeight = 4.0;
             tree.TrunkRadius = 0.1;
             tree.Kakusu = 4;
             return tree.Read(f) != TReadResult::BadLength;
         },
         [&] {
             EXPECT_EQ(tree.X, 1.0);
             EXPECT_EQ(tree.Y, 2.0);
             EXPECT_EQ(tree.GetBaseHeight(), 0.5);
             EXPECT_EQ(tree.TreeHeight, 4.0);
             EXPECT_EQ(tree.TrunkRadius, 0.1);
             EXPECT_EQ(tree.Kakusu, 7u);
         }},
        {"site origin: x, then y cut inside", 2, 12,
         [](HBINFILE f) {
             Tsikiti s;
             s.X = 10.0;
             s.Y = 20.0;
             s.Angle = 30.0;
             s.Write(f);
         },
         [&](HBINFILE f) {
             site = Tsikiti();
             site.X = 1.0;
             site.Y = 2.0;
             site.Angle = 3.0;
             return site.Read(f) != TReadResult::BadLength;
         },
         [&] {
             EXPECT_EQ(site.X, 10.0);
             EXPECT_EQ(site.Y, 2.0);
             EXPECT_EQ(site.Angle, 30.0);
         }},
        {"module sheet: two values, then the third cut inside", 1, 20,
         [](HBINFILE f) {
             Tpvmodule m;
             m.Pmax = 300.0;
             m.Voc = 40.0;
             m.Isc = 9.0;
             m.Vpm = 33.0;
             m.Ipm = 8.5;
             m.CellType = 2;
             m.Write(f);
         },
         [&](HBINFILE f) {
             module = Tpvmodule();
             module.Pmax = 100.0;
             module.Voc = 20.0;
             module.Isc = 5.0;
             module.Vpm = 16.0;
             module.Ipm = 4.5;
             module.CellType = 1;
             return module.Read(f) != TReadResult::BadLength;
         },
         [&] {
             EXPECT_EQ(module.Pmax, 300.0);
             EXPECT_EQ(module.Voc, 40.0);
             EXPECT_EQ(module.Isc, 5.0);
             EXPECT_EQ(module.Vpm, 16.0);
             EXPECT_EQ(module.Ipm, 4.5);
             EXPECT_EQ(module.CellType, 2);
         }},
        {"skyline name: the flag, then the text cut inside", 1, 6,
         [](HBINFILE f) {
             TSkyline s;
             s.NameVisible = true;
             s.Name = "ridge";
             s.ColorMain = 0x123456;
             s.Write(f);
         },
         [&](HBINFILE f) {
             skyline = TSkyline();
             skyline.NameVisible = false;
             skyline.Name = "hill";
             skyline.ColorMain = 0x654321;
             return skyline.Read(f) != TReadResult::BadLength;
         },
         [&] {
             EXPECT_TRUE(skyline.NameVisible);
             EXPECT_EQ(skyline.Name, "hill");
             EXPECT_EQ(skyline.ColorMain, 0x123456u);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string cut = CutSection(WrittenBytes(c.write), c.section, c.keep);
        TScratchFile in;
        BinWriteRaw(in, cut.data(), static_cast<int32_t>(cut.size()));
        in.Rewind();
        EXPECT_TRUE(c.read(in));
        EXPECT_FALSE(BinFailed(in));
        EXPECT_EQ(BinTell(in), static_cast<int32_t>(cut.size()));
        c.check();
    }
}

TEST(ShortSection, ALengthBeyondTheFileRefusesTheRecord) {
    // The tower's size section claims more bytes than the file holds.
    Ttetto stored;
    stored.Height = 7.0;
    stored.Kakusu = 9;
    const std::string damaged =
        CutSection(WrittenBytes([&](HBINFILE f) { stored.Write(f); }), 1, 24, 100000);
    TScratchFile in;
    BinWriteRaw(in, damaged.data(), static_cast<int32_t>(damaged.size()));
    in.Rewind();
    Ttetto read;
    read.Height = 3.0;
    read.Kakusu = 5;
    EXPECT_EQ(read.Read(in), TReadResult::BadLength);
    EXPECT_TRUE(BinFailed(in));
    EXPECT_EQ(read.Height, 3.0);
    EXPECT_EQ(read.Kakusu, 5u);
}

}  // namespace model_shortsection_test_file
