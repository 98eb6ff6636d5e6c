/*
 * Pins the bytes a CAD option record writes and how reading treats short, unknown or damaged
 * input. Some tests write a record to a scratch file and compare its contents; the others put
 * hand-built sections there and read them into a record whose fields already hold values. The
 * interval snap settings nest inside section 6 as a block with its own tags and its own end
 * section, so the same tag number means different things at the two levels. Writing and reading
 * share one file position, so the file is rewound between them.
 */
#include "cadview/cadoption.h"

#include "core/tests/recordbytes.h"
#include "core/tests/scratchfile.h"

#include <gtest/gtest.h>

#include <string>

namespace cadview_cadoption_test_file {

namespace {

using RecordBytes::EndSection;
using RecordBytes::F64;
using RecordBytes::Le32;
using RecordBytes::Section;

// The flag is passed as a raw integer, not a bool, so that a test can feed a value such as 3. Base
// and interval each put x and y into one section of 16 bytes.
std::string SnapBlock(int32_t enabled, double bx, double by, double ix, double iy) {
    return Section(2, Le32(enabled)) + Section(3, F64(bx) + F64(by)) +
           Section(4, F64(ix) + F64(iy)) + EndSection();
}

// The bytes in the file, then back to its start.
void Fill(TScratchFile& file, const std::string& bytes) {
    BinWriteRaw(file, bytes.data(), static_cast<int32_t>(bytes.size()));
    file.Rewind();
}

std::string Contents(TScratchFile& file) {
    // The size is the current position, so this has to run directly after writing; on a rewound
    // file it would yield an empty string.
    const int32_t size = BinTell(file);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    file.Rewind();
    BinReadRaw(file, bytes.data(), size);
    return bytes;
}

void ExpectDefaults(const Cad::TCadOption& o) {
    EXPECT_EQ(o.SnapRange, 20);
    EXPECT_TRUE(o.VertexSnap);
    EXPECT_TRUE(o.ObjectDrag);
    EXPECT_TRUE(o.ShowHint);
    EXPECT_TRUE(o.IntervalSnap.IsEnabled());
    EXPECT_EQ(o.IntervalSnap.GetBase().x, 0.0);
    EXPECT_EQ(o.IntervalSnap.GetBase().y, 0.0);
    EXPECT_EQ(o.IntervalSnap.GetInterval().x, 20.0);
    EXPECT_EQ(o.IntervalSnap.GetInterval().y, 20.0);
}

TEST(CadOption, FreshRecordHasTheInstallationDefaults) {
    ExpectDefaults(Cad::TCadOption());
}

TEST(CadOption, WritesTheSectionsInTheirOrderAndWidths) {
    Cad::TCadOption o;
    // A negative range checks that the sign survives. Two flags stay true and one turns false, so
    // the expected bytes hold both ones and zeros, each four bytes wide.
    o.SnapRange = -3;
    o.ObjectDrag = false;
    o.IntervalSnap.SetEnabled(false);
    o.IntervalSnap.SetBase({1.5, -2.25});
    o.IntervalSnap.SetInterval({0.5, 12.0});
    TScratchFile file;
    o.Write(file);
    const std::string expected = Section(2, Le32(-3)) + Section(3, Le32(1)) + Section(4, Le32(0)) +
                                 Section(5, Le32(1)) +
                                 Section(6, SnapBlock(0, 1.5, -2.25, 0.5, 12.0)) + EndSection();
    EXPECT_EQ(Contents(file), expected);
}

TEST(CadOption, RoundTripKeepsEveryField) {
    Cad::TCadOption o;
    o.SnapRange = 7;
    o.VertexSnap = false;
    o.ShowHint = false;
    o.IntervalSnap.SetBase({-3.0, 4.0});
    o.IntervalSnap.SetInterval({2.5, 0.75});
    TScratchFile file;
    o.Write(file);
    file.Rewind();
    Cad::TCadOption r;
    // 99 is neither the default 20 nor the written 7, so the later check passes only if Read
    // assigned the field.
    r.SnapRange = 99;
    EXPECT_EQ(r.Read(file), TReadResult::Ok);
    EXPECT_EQ(r.SnapRange, 7);
    EXPECT_FALSE(r.VertexSnap);
    EXPECT_TRUE(r.ObjectDrag);
    EXPECT_FALSE(r.ShowHint);
    EXPECT_TRUE(r.IntervalSnap.IsEnabled());
    EXPECT_EQ(r.IntervalSnap.GetBase().x, -3.0);
    EXPECT_EQ(r.IntervalSnap.GetBase().y, 4.0);
    EXPECT_EQ(r.IntervalSnap.GetInterval().x, 2.5);
    EXPECT_EQ(r.IntervalSnap.GetInterval().y, 0.75);
}

TEST(CadOption, ReadTakesNonZeroFlagsSkipsUnknownAndLongerSections) {
    // Tag 3 holds 2, an unknown section sits between known ones, tag 2 is
    // longer than its value, tag 5 is missing, the interval block has only
    // its enabled flag.
    const std::string bytes = Section(3, Le32(2)) + Section(77, Le32(5) + Le32(6)) +
                              Section(4, Le32(0)) + Section(2, Le32(12) + Le32(999)) +
                              Section(6, Section(2, Le32(0)) + EndSection()) + EndSection() +
                              Section(2, Le32(55)); // after the end: not part of the record
    TScratchFile file;
    Fill(file, bytes);
    Cad::TCadOption r;
    EXPECT_EQ(r.Read(file), TReadResult::Ok);
    // The section holds 12 and then 999. The first four bytes are taken and the rest is skipped by
    // the section's length; otherwise 999 would be read as the next tag.
    EXPECT_EQ(r.SnapRange, 12);
    EXPECT_TRUE(r.VertexSnap);
    EXPECT_FALSE(r.ObjectDrag);
    EXPECT_TRUE(r.ShowHint);
    EXPECT_FALSE(r.IntervalSnap.IsEnabled());
    EXPECT_EQ(r.IntervalSnap.GetInterval().x, 20.0);
    EXPECT_EQ(r.IntervalSnap.GetBase().y, 0.0);
    // The trailing section takes 4 bytes of tag, 4 of length and 4 of value. Read must stop 12
    // bytes before the end, so that whatever follows the record can be read next.
    EXPECT_EQ(BinTell(file), static_cast<int32_t>(bytes.size()) - 12);
}

TEST(CadOption, EmptyRecordKeepsTheDefaults) {
    TScratchFile file;
    Fill(file, EndSection());
    Cad::TCadOption r;
    EXPECT_EQ(r.Read(file), TReadResult::Ok);
    ExpectDefaults(r);
}

TEST(CadOption, IntervalBlockCannotReadIntoTheSectionsAfterIt) {
    // The nested block lacks its end section: it ends with its own section,
    // and the outer record goes on with tag 2.
    const std::string bytes = Section(6, Section(4, F64(3.0) + F64(4.0))) +
                              Section(3, F64(1.0) + F64(1.0)) + Section(2, Le32(9)) + EndSection();
    TScratchFile file;
    Fill(file, bytes);
    Cad::TCadOption r;
    EXPECT_EQ(r.Read(file), TReadResult::Ok);
    EXPECT_EQ(r.IntervalSnap.GetInterval().x, 3.0);
    EXPECT_EQ(r.IntervalSnap.GetInterval().y, 4.0);
    // Inside the block tag 3 is the base, outside it is the vertex snap flag. A nested read that
    // ran on past its section would have set the base to 1.0.
    EXPECT_EQ(r.IntervalSnap.GetBase().x, 0.0);
    EXPECT_EQ(r.SnapRange, 9);
    EXPECT_FALSE(BinFailed(file));
}

TEST(CadOption, DamagedRecordChangesNothing) {
    // The first case claims 400 bytes where 4 follow; the second claims 16 inside a section with 8
    // left. Both begin with a valid section that turns vertex snap off, which shows whether fields
    // are assigned before the whole record has been read.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"length past the end", Section(3, Le32(0)) + Le32(2) + Le32(400) + Le32(5)},
        {"nested length past its section",
         Section(3, Le32(0)) + Section(6, Le32(4) + Le32(16) + F64(1.0)) + EndSection()},
    };
    for (const auto& c : cases) {
        TScratchFile file;
        Fill(file, c.bytes);
        Cad::TCadOption r;
        EXPECT_EQ(r.Read(file), TReadResult::BadLength) << c.what;
        EXPECT_TRUE(BinFailed(file)) << c.what;
        EXPECT_TRUE(r.VertexSnap) << c.what;
        EXPECT_EQ(r.IntervalSnap.GetBase().x, 0.0) << c.what;
    }
}

TEST(CadOption, FieldsPastAShortSectionsEndKeepTheirValues) {
    TScratchFile file;
    Fill(file, Section(3, Le32(0)) + Section(2, "ab") +
                   Section(6, Section(3, F64(5.0)) + EndSection()) + EndSection());
    Cad::TCadOption r;
    // Presets that differ from the defaults tell a kept value apart from one reset to its default.
    r.SnapRange = 7;
    r.IntervalSnap.SetBase(TPoint2(1.0, 2.0));
    EXPECT_EQ(r.Read(file), TReadResult::Ok);
    EXPECT_FALSE(BinFailed(file));
    EXPECT_FALSE(r.VertexSnap);
    EXPECT_EQ(r.SnapRange, 7);
    EXPECT_EQ(r.IntervalSnap.GetBase().x, 5.0);
    // The base section has 8 bytes, enough for x alone, so y keeps its preset 2.0 while x becomes
    // 5.0.
    EXPECT_EQ(r.IntervalSnap.GetBase().y, 2.0);
}

TEST(IntervalSnapInfo, ReadsItsBlockOnItsOwn) {
    TScratchFile file;
    Fill(file, Section(9, "xyz") + SnapBlock(3, -1.0, 2.0, 0.25, 8.0));
    TIntervalSnapInfo s;
    // Switched off first, so that the true below can only come from the flag value 3 in the block.
    s.SetEnabled(false);
    EXPECT_EQ(s.Read(file), TReadResult::Ok);
    EXPECT_TRUE(s.IsEnabled());
    EXPECT_EQ(s.GetBase().x, -1.0);
    EXPECT_EQ(s.GetBase().y, 2.0);
    EXPECT_EQ(s.GetInterval().x, 0.25);
    EXPECT_EQ(s.GetInterval().y, 8.0);
}

} // namespace

}  // namespace cadview_cadoption_test_file
