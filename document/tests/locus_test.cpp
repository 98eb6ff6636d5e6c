#include "document/kage.h"
#include "document/locus.h"

#include "core/tests/recordbytes.h"
#include "core/tests/scratchfile.h"

#include <gtest/gtest.h>

namespace document_locus_test_file {

namespace {

using namespace RecordBytes;
using Cad::Draw::Locus::TKiseki_1day;
using Cad::Draw::Locus::TKiseki_p;

TKiseki_1day SmallLocus(int32_t x) {
    TKiseki_1day locus;
    locus.rect = {0, 0, 640, 480};
    locus.reserved = 7;
    locus.stepCount = 3;
    locus.points = {TKiseki_p{x, 2, 0, -1, 1, -1, 2}, TKiseki_p{x + 1, 2, -1, -1, -1, 0, 1}};
    locus.times = {540, 600};
    return locus;
}

std::string FileBytes(TScratchFile& file) {
    const int32_t size = BinSize(file);
    file.Rewind();
    std::string bytes(static_cast<std::size_t>(size), '\0');
    BinReadRaw(file, bytes.data(), size);
    return bytes;
}

void Put(TScratchFile& file, const std::string& bytes) {
    BinWriteRaw(file, bytes.data(), static_cast<int32_t>(bytes.size()));
    file.Rewind();
}

TEST(Locus, RecordHasTheSectionsInOrder) {
    TScratchFile file;
    TKiseki_1day locus = SmallLocus(5);
    locus.points.resize(1);
    Tkage doc;
    doc.Loci = {locus};
    const int32_t written = doc.WriteLocus(file);
    const std::string expected =
        Section(2, Le32(0) + Le32(0) + Le32(640) + Le32(480)) + Section(3, Le32(7) + Le32(3)) +
        Section(4, Le32(5) + Le32(2) + Le32(0) + Le32(-1) + Le32(1) + Le32(-1) + Le32(2)) +
        Section(5, Le32(2) + Le32(540) + Le32(600)) + EndSection();
    EXPECT_EQ(FileBytes(file), expected);
    EXPECT_EQ(written, static_cast<int32_t>(expected.size()));
}

TEST(Locus, EveryLocusIsKept) {
    TScratchFile file;
    Tkage doc;
    EXPECT_EQ(doc.WriteLocus(file), 0);
    EXPECT_EQ(BinSize(file), 0);

    doc.Loci = {SmallLocus(1), SmallLocus(10), SmallLocus(20)};
    doc.WriteLocus(file);
    file.Rewind();
    Tkage back;
    EXPECT_TRUE(back.ReadLocus(file));
    ASSERT_EQ(back.Loci.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(back.Loci[i] == doc.Loci[i]) << i;
    }
}

TEST(Locus, PartialRecordsReadWhatTheyHold) {
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t points;
        int32_t stepCount;
        std::size_t times;
    };
    const Case cases[] = {
        {"empty file", "", 0, 0, 0},
        {"no points", Section(3, Le32(0) + Le32(4)) + Section(5, Le32(1) + Le32(60)) + EndSection(),
         0, 4, 1},
        {"no end section", Section(4, std::string(28, '\0')) + Section(3, Le32(0) + Le32(2)), 1, 2,
         0},
        {"unknown and over-long sections",
         Section(77, "xyz") + Section(3, Le32(0) + Le32(6) + "extra") + EndSection(), 0, 6, 0},
    };
    for (const Case& c : cases) {
        TScratchFile file;
        Put(file, c.bytes);
        Tkage doc;
        doc.Loci = {SmallLocus(1), SmallLocus(2)};
        EXPECT_TRUE(doc.ReadLocus(file)) << c.what;
        ASSERT_EQ(doc.Loci.size(), 1u) << c.what;
        EXPECT_EQ(doc.Loci[0].points.size(), c.points) << c.what;
        EXPECT_EQ(doc.Loci[0].stepCount, c.stepCount) << c.what;
        EXPECT_EQ(doc.Loci[0].times.size(), c.times) << c.what;
    }
}

TEST(Locus, DamagedSectionsAreReported) {
    for (const std::string& bytes :
         {Section(5, Le32(1000) + Le32(1)) + EndSection(), // more legend times than bytes
          Le32(4) + Le32(5000) + std::string(28, '\0'),    // a length beyond the file
          Section(2, Le32(1)) + EndSection()}) {           // a rectangle cut short
        TScratchFile file;
        Put(file, bytes);
        Tkage doc;
        EXPECT_FALSE(doc.ReadLocus(file));
        ASSERT_EQ(doc.Loci.size(), 1u);
        EXPECT_TRUE(doc.Loci[0].times.empty());
        EXPECT_EQ(doc.Loci[0].rect.left, 0);
    }
}

} // namespace

}  // namespace document_locus_test_file
