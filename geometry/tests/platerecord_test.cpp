/*
 * Fixes the stored form of a plate, byte by byte when written and field by field when read back. A
 * record is a run of sections, each a 32-bit tag, a 32-bit byte length and that many bytes of
 * data, closed by tag 1 with length 0. The length lets a reader pass over what it does not know or
 * cannot use. Hand-written records then show which irregular input is tolerated and which makes
 * the read fail with the plate unchanged.
 */
#include "core/sections.h"
#include "core/tests/scratchfile.h"
#include "geometry/plate.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace geometry_platerecord_test_file {

namespace {

// Sets each stored attribute to a value of its own, so swapped fields show up. The shadow flag and
// link role are set as well, to show that they are not stored.
Tplate Triangle() {
    Tplate plate;
    plate.SetPoints({{1.5, -2.25, 3.0}, {4.0, 0.1, 0.0}, {-1.0, 2.0, 0.5}});
    plate.kind = 4;
    plate.serial = 17;
    plate.objectKind = 11;
    plate.objectIndex = 3;
    plate.color = 0x00A0B0C0;
    plate.shadeColor = 0x00102030;
    plate.plateIndex = 2;
    plate.inShadow = true;
    plate.linkRole = 2;
    return plate;
}

// Rewinds and reads the whole file, which leaves the position at its end.
std::vector<uint8_t> Bytes(TScratchFile& file) {
    const int32_t n = BinSize(file);
    std::vector<uint8_t> bytes(static_cast<std::size_t>(n));
    file.Rewind();
    BinReadRaw(file, bytes.data(), n);
    return bytes;
}

// Lowest byte first whatever the host's byte order: 30 gives 1E 00 00 00. Shifting the unsigned
// value keeps negative numbers well defined.
void Put32(std::vector<uint8_t>& out, int32_t v) {
    for (int k = 0; k < 4; ++k) {
        out.push_back(static_cast<uint8_t>((static_cast<uint32_t>(v) >> (8 * k)) & 0xFF));
    }
}

// Copies the bit pattern and does not convert the number: 1.5f is 0x3FC00000 and goes out as 00 00
// C0 3F.
void PutFloat(std::vector<uint8_t>& out, float f) {
    int32_t v;
    std::memcpy(&v, &f, 4);
    Put32(out, v);
}

void PutInt(std::vector<uint8_t>& out, int32_t tag, int32_t value) {
    Put32(out, tag);
    Put32(out, 4);
    Put32(out, value);
}

TEST(PlateRecord, ThreePointRecordBytes) {
    TScratchFile file;
    Triangle().Write(file);
    std::vector<uint8_t> expected;
    // Tag 2 holds the capacity, 30 although three points are in use, and tag 3 the point count.
    // The whole record takes 24 + 60 + 84 + 8 = 176 bytes.
    PutInt(expected, 2, 30);
    PutInt(expected, 3, 3);
    const float coords[3][3] = {{1.5f, -2.25f, 3.0f}, {4.0f, 0.1f, 0.0f}, {-1.0f, 2.0f, 0.5f}};
    for (const auto& c : coords) {
        Put32(expected, 4);
        Put32(expected, 12);
        PutFloat(expected, c[0]);
        PutFloat(expected, c[1]);
        PutFloat(expected, c[2]);
    }
    PutInt(expected, 5, 4);
    PutInt(expected, 6, 17);
    PutInt(expected, 7, 11);
    PutInt(expected, 8, 3);
    PutInt(expected, 9, 0x00A0B0C0);
    PutInt(expected, 10, 0x00102030);
    PutInt(expected, 11, 2);
    // The end section has a tag and a zero length, and no data.
    Put32(expected, 1);
    Put32(expected, 0);
    EXPECT_EQ(Bytes(file), expected);
}

TEST(PlateRecord, ReadRestoresWorldPointsAndAttributes) {
    TScratchFile file;
    Triangle().Write(file);
    BinWriteLong(file, 12345); // whatever follows the record stays unread
    file.Rewind();
    Tplate plate;
    ASSERT_TRUE(plate.Read(file));
    EXPECT_EQ(BinReadLong(file), 12345);
    EXPECT_EQ(plate.GetCapacity(), 30);
    ASSERT_EQ(plate.GetPointCount(), 3);
    // Coordinates are stored as 32-bit floats, so 0.1 comes back as the nearest float and not as
    // the double that was written.
    EXPECT_EQ(plate.points[1].y, static_cast<double>(0.1f));
    EXPECT_EQ(plate.points[2].z, 0.5);
    // View points are not in the record and have to be projected again after reading.
    EXPECT_EQ(plate.GetViewPoint(0).x, 0.0);
    EXPECT_EQ(plate.kind, 4);
    EXPECT_EQ(plate.serial, 17);
    EXPECT_EQ(plate.objectKind, 11);
    EXPECT_EQ(plate.objectIndex, 3);
    EXPECT_EQ(plate.color, 0x00A0B0C0u);
    EXPECT_EQ(plate.shadeColor, 0x00102030u);
    EXPECT_EQ(plate.plateIndex, 2);
    EXPECT_FALSE(plate.inShadow); // not stored
    EXPECT_EQ(plate.linkRole, -1);
    EXPECT_EQ(plate.owner, nullptr);
}

// A record written section by section, for the damaged forms.
struct TRecordWriter {
    // Held by reference, so the file must outlive the writer.
    TScratchFile& file;
    void Int(int32_t tag, int32_t value) {
        BinWriteLong(file, tag);
        BinWriteLong(file, 4);
        BinWriteLong(file, value);
    }
    void Point(float x, float y, float z) {
        BinWriteLong(file, 4);
        BinWriteLong(file, 12);
        BinWriteFloat(file, x);
        BinWriteFloat(file, y);
        BinWriteFloat(file, z);
    }
    void End() { BinWriteEndSection(file); }
};

TEST(PlateRecord, UnknownSectionsAndExtraPointsAreSkipped) {
    TScratchFile file;
    TRecordWriter w{file};
    w.Int(2, 2);
    w.Int(3, 2);
    w.Point(1, 2, 3);
    w.Point(4, 5, 6);
    w.Point(7, 8, 9); // beyond the capacity
    // This value arrives only if the reader stepped over the surplus point by its full 12 bytes.
    w.Int(8, 5);
    BinWriteLong(file, 77); // unknown, 6 bytes
    // The length is all the reader has to get past tag 77; a wrong skip would garble the colour
    // section after it.
    BinWriteLong(file, 6);
    BinWriteRaw(file, "abcdef", 6);
    w.Int(9, 0x0000FF);
    w.End();
    file.Rewind();
    Tplate plate;
    ASSERT_TRUE(plate.Read(file));
    EXPECT_EQ(plate.GetCapacity(), 2);
    ASSERT_EQ(plate.GetPointCount(), 2);
    EXPECT_EQ(plate.points[1].x, 4.0);
    EXPECT_EQ(plate.objectIndex, 5);
    EXPECT_EQ(plate.color, 0x0000FFu);
}

TEST(PlateRecord, ARecordCutShortEndsQuietly) {
    TScratchFile file;
    TRecordWriter w{file};
    w.Int(3, 1);
    w.Point(1, 2, 3);
    w.Int(5, 9);
    // There is no end section: the file simply stops after a whole section, and what was read up
    // to there is kept.
    file.Rewind();
    Tplate plate;
    ASSERT_TRUE(plate.Read(file));
    EXPECT_EQ(plate.GetCapacity(), 30); // no capacity section: the plate keeps its own
    EXPECT_EQ(plate.GetPointCount(), 1);
    EXPECT_EQ(plate.points[0].z, 3.0);
    EXPECT_EQ(plate.kind, 9);
}

TEST(PlateRecord, BadCapacitiesAndCountsAreReadErrors) {
    struct Case {
        const char* name;
        int32_t capacity;
        int32_t count;
    };
    const Case cases[] = {
        {"negative capacity", -1, 0},
        {"huge capacity", 2000000000, 1},
        {"negative count", 4, -3},
        {"count above capacity", 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TScratchFile file;
        TRecordWriter w{file};
        w.Int(2, c.capacity);
        // The count is held against the capacity given just before it, so 3 points in a capacity
        // of 2 fail.
        w.Int(3, c.count);
        w.Point(1, 2, 3);
        w.Int(5, 9);
        w.End();
        file.Rewind();
        // Starts from a filled plate, so a partly applied record would show: the sections after
        // the bad one would set kind to 9 and the first x to 1.
        Tplate plate = Triangle();
        EXPECT_FALSE(plate.Read(file));
        EXPECT_TRUE(BinFailed(file));
        // Nothing changed.
        EXPECT_EQ(plate.GetPointCount(), 3);
        EXPECT_EQ(plate.GetCapacity(), 30);
        EXPECT_EQ(plate.kind, 4);
        EXPECT_EQ(plate.points[0].x, 1.5);
    }
    // A section too short for its value is no damage: the value stays.
    TScratchFile file;
    // Kind needs 4 bytes and this section has 2. They are skipped, and the end section after them
    // is still found.
    BinWriteLong(file, 5);
    BinWriteLong(file, 2);
    BinWriteShort(file, 7);
    BinWriteEndSection(file);
    file.Rewind();
    Tplate plate;
    plate.kind = 6;
    EXPECT_TRUE(plate.Read(file));
    EXPECT_FALSE(BinFailed(file));
    EXPECT_EQ(plate.kind, 6);
}

} // namespace

}  // namespace geometry_platerecord_test_file
