/*
 * Sends a background set through a DXF round trip and checks what comes back. WriteDxf puts the
 * set's faces into a drawing, TDxfReader converts the drawing into a tagged binary file, and the
 * faces read from that file are compared with plates made from a copy of the same set. The drawing
 * must be closed before it is converted, and writer and reader are given the same unit and locale.
 * The plates hold y negated, so one side has to be turned back before the two can be compared.
 */
#include "model/haikei.h"

#include "cadimport/cad3dface.h"
#include "cadimport/dxfreader.h"
#include "cadimport/dxfwriter.h"
#include "cadimport/platefaces.h"
#include "core/binfile.h"
#include "core/colorsetting.h"
#include "core/sections.h"
#include "platform/tests/codepagescope.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace model_haikeidxf_test_file {

namespace {

namespace fs = std::filesystem;

// A file of the temporary folder for one test, removed afterwards.
class THaikeiDxfPath {
public:
    // The path is made of the process id, the test's name and the suffix, so runs side by side do
    // not meet. Two objects with the same suffix in one test share one path.
    explicit THaikeiDxfPath(const std::string& suffix) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = (fs::temp_directory_path() /
                 ("vsm_haikeidxf_" + std::to_string(::getpid()) + "_" + info->name() + suffix))
                    .string();
        // Clears what an aborted run may have left; removing a file that does not exist is no
        // error.
        fs::remove(path_);
    }
    ~THaikeiDxfPath() { fs::remove(path_); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// One drawing unit stands for 0.001 m.
DxfSettings HaikeiDxfSettings(const std::string& locale = "ENG") {
    DxfSettings s;
    s.Unit = 0.001;
    s.Locale = locale;
    return s;
}

// A level square of area 1 with its corners in order round the edge, so that neighbours such as
// (0, 0) and (1, 0) share a whole edge and can be joined.
T3Dface HaikeiDxfSquare(double x, double y, double z, TColor color) {
    T3Dface face;
    face.SetCorner(0, {x, y, z});
    face.SetCorner(1, {x + 1, y, z});
    face.SetCorner(2, {x + 1, y + 1, z});
    face.SetCorner(3, {x, y + 1, z});
    face.Color = color;
    return face;
}

// Three coplanar squares of one colour that join into an L, and a wall.
THaikei HaikeiDxfSet(const std::string& name) {
    THaikei set;
    set.Name = name;
    T3Dface wall;
    wall.SetCorner(0, {5, 0, 0});
    wall.SetCorner(1, {7, 0, 0});
    wall.SetCorner(2, {7, 0, 3});
    wall.SetCorner(3, {5, 0, 3});
    wall.Color = ColorRGB(0, 0, 255);
    // The wall starts at x = 5, clear of the squares, which end at x = 2, and has its own colour,
    // so it stays a separate face.
    set.SetFaces({HaikeiDxfSquare(0, 0, 1, ColorRGB(255, 0, 0)),
                  HaikeiDxfSquare(1, 0, 1, ColorRGB(255, 0, 0)),
                  HaikeiDxfSquare(0, 1, 1, ColorRGB(255, 0, 0)), wall});
    // The turn and the offsets make placed coordinates differ from the set's own, so a writer that
    // left the placement out would fail the comparison. They do not change any area.
    set.SetTurnAngle(30.0);
    set.SetBiasX(100.0);
    set.SetBiasY(-20.0);
    set.SetBiasZ(2.0);
    return set;
}

// The file the background data dialog writes: a comment and an ENTITIES section.
void HaikeiDxfWriteFile(const std::string& path, const THaikei& set, const DxfSettings& settings) {
    HBINFILE file = BinOpen(path, "w");
    // ASSERT needs a function that returns void and leaves only this helper, not the test that
    // called it.
    ASSERT_NE(file, nullptr);
    DxfWriteComment(file, "Vesmira 4.4.0.1", settings);
    // DXF is a run of pairs of group code and value: code 0 opens or ends a part, code 2 gives the
    // section its name.
    DxfWriteText(file, 0, "SECTION", settings);
    DxfWriteText(file, 2, "ENTITIES", settings);
    set.WriteDxf(file, nullptr, settings);
    DxfWriteText(file, 0, "ENDSEC", settings);
    DxfWriteText(file, 0, "EOF", settings);
    BinClose(file);
}

std::vector<T3Dface> HaikeiDxfReadFaces(const std::string& path) {
    std::vector<T3Dface> faces;
    HBINFILE file = BinOpen(path, "rb");
    // The function returns a value, so ASSERT cannot be used here; the failure is noted and an
    // empty list handed back.
    EXPECT_NE(file, nullptr);
    if (!file) {
        return faces;
    }
    // Sections up to the terminator, the 32-bit 1 without a length.
    while (BinRemaining(file) >= 4) {
        // A tag other than 1 is followed by a length, counted from the byte after the length
        // itself.
        const int32_t tag = BinReadLong(file);
        if (tag == 1) {
            break;
        }
        const int32_t length = BinReadLong(file);
        const int32_t start = BinTell(file);
        EXPECT_GE(length, 0);
        EXPECT_LE(length, BinRemaining(file));
        if (tag == kTag3DfaceRecord) {
            TBinReadLimit limit(file, start + length);
            // The face is read in place, so a record that fails to read still counts in the
            // result.
            faces.emplace_back();
            EXPECT_EQ(faces.back().Read(file), TReadResult::Ok);
        }
        // Goes to the section's end however much was read, which also passes over sections with
        // other tags.
        BinSeek(file, start + length, BIN_BEGIN);
    }
    EXPECT_EQ(BinRemaining(file), 0);
    BinClose(file);
    return faces;
}

TEST(HaikeiDxf, WrittenSetReadsBackAsItsTriangles) {
    const THaikei set = HaikeiDxfSet("Set 1/A");
    ASSERT_EQ(set.GetFaces().size(), 2u); // the L and the wall
    EXPECT_EQ(set.GetFaces()[0].GetPointCount(), 6);
    THaikeiDxfPath dxf(".dxf");
    THaikeiDxfPath fsz(".fsz");
    HaikeiDxfWriteFile(dxf.Path(), set, HaikeiDxfSettings());
    ASSERT_EQ(TDxfReader(HaikeiDxfSettings()).Convert(fsz.Path(), dxf.Path()), 0);
    const std::vector<T3Dface> read = HaikeiDxfReadFaces(fsz.Path());

    // What was written: the placed plates with y back in the drawing's frame,
    // cut into the triangles of the walk.
    THaikei placed(set);
    // MakePlates changes the set it is called on, so a copy is placed and the original stays as it
    // was for the last check.
    placed.MakePlates(0, nullptr);
    std::vector<std::array<TPoint3, 3>> written;
    double plateArea = 0.0;
    for (int i = 0; i < placed.PlateCount; ++i) {
        const Tplate& plate = placed.Plates[static_cast<std::size_t>(i)];
        plateArea += plate.GetArea();
        std::vector<TPoint3> ring;
        for (int k = 0; k < plate.GetPointCount(); ++k) {
            const TPoint3& p = plate.points[static_cast<std::size_t>(k)];
            ring.emplace_back(p.x, -p.y, p.z);
        }
        // The triangles come as index triples into ring. A ring of n corners gives n - 2 of them.
        for (const auto& t : PlateFaceTriangles(ring)) {
            written.push_back({ring[static_cast<std::size_t>(t[0])],
                               ring[static_cast<std::size_t>(t[1])],
                               ring[static_cast<std::size_t>(t[2])]});
        }
    }
    // The L has 6 corners and gives 4 triangles, the wall has 4 and gives 2.
    ASSERT_EQ(written.size(), 4u + 2u);
    ASSERT_EQ(read.size(), written.size());
    double readArea = 0.0;
    for (std::size_t i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(i);
        // The layer takes the set's name with the space turned into an underscore and the slash
        // into a hyphen.
        EXPECT_EQ(read[i].LayerName, "Set_1-A");
        // The faces keep their order through the file: triangles 0 to 3 are the red L, 4 and 5 the
        // blue wall.
        EXPECT_EQ(read[i].Color, i < 4 ? ColorRGB(255, 0, 0) : ColorRGB(0, 0, 255));
        for (int c = 0; c < 4; ++c) {
            // A triangle fills a face of four corners by repeating its third, so corner 3 is
            // compared with point 2 again.
            const TPoint3& expected = written[i][static_cast<std::size_t>(c < 3 ? c : 2)];
            const TPoint3& got = read[i].Corner(c);
            // The intermediate file holds 32-bit floats.
            EXPECT_NEAR(got.x, expected.x, 1e-5 * std::max(1.0, std::fabs(expected.x)));
            // The tolerance grows with the value but not below 1e-5: an expected 100 may be off by
            // 0.001, an expected 0.5 by 0.00001.
            EXPECT_NEAR(got.y, expected.y, 1e-5 * std::max(1.0, std::fabs(expected.y)));
            EXPECT_NEAR(got.z, expected.z, 1e-5 * std::max(1.0, std::fabs(expected.z)));
        }
        const TPoint3& a = read[i].Corner(0);
        const TPoint3& b = read[i].Corner(1);
        const TPoint3& c = read[i].Corner(2);
        // Half the length of the cross product of two edges is the triangle's area.
        const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
        const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
        readArea +=
            0.5 * std::sqrt(std::pow(uy * vz - uz * vy, 2) + std::pow(uz * vx - ux * vz, 2) +
                            std::pow(ux * vy - uy * vx, 2));
    }
    // No triangle of the L lies outside it: together they cover the plates exactly.
    EXPECT_NEAR(readArea, plateArea, 1e-3);
    // Three squares of 1 and a wall of 2 by 3.
    EXPECT_NEAR(plateArea, 3.0 + 6.0, 1e-9);

    // The set itself is untouched by writing.
    EXPECT_EQ(set.GetFaces()[0].GetPointCount(), 6);
}

TEST(HaikeiDxf, SchemeColoursAndJapaneseNames) {
    // The intermediate file holds its texts in the ANSI code page too.
    const PlatformTest::TCodePageScope page(Platform::Codec::TCodePage::Cp932);
    THaikei set = HaikeiDxfSet("背景 1");
    set.SetColorMode(THaikei::kColorModeScheme);
    TColorSetting scheme;
    THaikeiDxfPath dxf(".dxf");
    THaikeiDxfPath fsz(".fsz");
    {
        // Written out here because HaikeiDxfWriteFile passes no scheme, and in this colour mode
        // the colours come from the scheme.
        HBINFILE file = BinOpen(dxf.Path(), "w");
        ASSERT_NE(file, nullptr);
        const DxfSettings settings = HaikeiDxfSettings("JPN");
        DxfWriteText(file, 0, "SECTION", settings);
        DxfWriteText(file, 2, "ENTITIES", settings);
        set.WriteDxf(file, &scheme, settings);
        DxfWriteText(file, 0, "ENDSEC", settings);
        DxfWriteText(file, 0, "EOF", settings);
        BinClose(file);
    }
    ASSERT_EQ(TDxfReader(HaikeiDxfSettings("JPN")).Convert(fsz.Path(), dxf.Path()), 0);
    const std::vector<T3Dface> read = HaikeiDxfReadFaces(fsz.Path());
    ASSERT_EQ(read.size(), 6u);
    THaikei placed(set);
    placed.MakePlates(0, &scheme);
    // The drawing holds a colour number, not the RGB value, so the expected colour goes through
    // the same conversion there and back. One value serves all six triangles, as the scheme
    // replaces the red and the blue.
    const TColor expected = DxfColorToRGB(RGBToDxfColor(placed.Plates[0].color, true), true);
    for (const T3Dface& face : read) {
        EXPECT_EQ(face.LayerName, "背景_1");
        EXPECT_EQ(face.Color, expected);
    }
    // Without a positive unit nothing is written.
    THaikeiDxfPath none(".dxf");
    HBINFILE file = BinOpen(none.Path(), "w");
    ASSERT_NE(file, nullptr);
    DxfSettings zero = HaikeiDxfSettings();
    zero.Unit = 0.0;
    set.WriteDxf(file, nullptr, zero);
    // Position 0 means that WriteDxf put out nothing at all.
    EXPECT_EQ(BinTell(file), 0);
    BinClose(file);
}

} // namespace

} // namespace model_haikeidxf_test_file
