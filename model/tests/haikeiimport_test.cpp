/*
 * Checks how CAD faces become background sets, first in memory, then from binary files, then from
 * a drawing. MakeBackgroundSets groups the faces, places them and raises them to the ground;
 * ReadFaces reads tagged sections and appends the resulting sets to a list. TLoadCADData stands in
 * front of this: ValidateInput turns typed texts into a unit and a placement, and LoadFile then
 * works with those, so it has to be called second. LoadFile leaves its unit in the program-wide
 * DXF settings, which is why the tests that call it reset them.
 */
#include "model/haikeiimport.h"

#include "cadimport/cad3dface.h"
#include "cadimport/caditem.h"
#include "core/binfile.h"
#include "core/sections.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace model_haikeiimport_test_file {

namespace {

namespace fs = std::filesystem;

// A tilted square at x; faces apart share no edge, so none are joined.
T3Dface ImportFace(const std::string& layer, TColor color, double x = 0.0, double z = 0.0) {
    T3Dface face;
    face.LayerName = layer;
    face.Color = color;
    // The lower edge lies at z and the upper at z + 1, so the bottom of an unplaced face is z
    // itself.
    face.SetCorner(0, {x, 0, z});
    face.SetCorner(1, {x + 1, 0, z});
    face.SetCorner(2, {x + 1, 1, z + 1});
    face.SetCorner(3, {x, 1, z + 1});
    return face;
}

// Tells which face a set begins with, as the tests give their faces different x. The checked at()
// throws on an empty set instead of reading past its end.
double FirstX(const THaikei& set) {
    return set.GetFaces().at(0).points.at(0).x;
}

// The intermediate file as the DXF reader writes it: one section per face,
// ended by the bare tag 1.
std::string ImportFileBytes(const std::vector<T3Dface>& faces, bool bareEnd = true) {
    HBINFILE memory = BinOpenMemory();
    for (const T3Dface& face : faces) {
        // Carries the section's place from BinBeginSection to BinEndSection, so each section has
        // its own.
        int32_t position = 0;
        BinBeginSection(memory, kTag3DfaceRecord, position);
        face.Write(memory);
        BinEndSection(memory, position);
    }
    // A section the import does not know is passed over.
    int32_t position = 0;
    BinBeginSection(memory, kTagSenRecord, position);
    BinWriteLong(memory, 7);
    BinEndSection(memory, position);
    // The list may end in the tag alone or in a whole end section with its length; the import has
    // to take both.
    if (bareEnd) {
        BinWriteLong(memory, kEndSectionTag);
    } else {
        BinWriteEndSection(memory);
    }
    // The bytes are taken into a string of their own before BinClose ends the memory file.
    std::string bytes(BinMemoryBytes(memory));
    BinClose(memory);
    return bytes;
}

// Puts bytes into a temporary file that lives as long as the object. The path holds no suffix of
// its own, so a second object in the same test overwrites the first one's file; the first must
// have been read by then.
class TImportFile {
public:
    explicit TImportFile(const std::string& bytes) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = (fs::temp_directory_path() /
                 ("vsm_haikeiimport_" + std::to_string(::getpid()) + "_" + info->name() + ".fsz"))
                    .string();
        // The unnamed stream is closed at the end of the statement, so the bytes are on disk
        // before ReadInto opens the file.
        std::ofstream(path_, std::ios::binary) << bytes;
    }
    ~TImportFile() { fs::remove(path_); }
    const std::string& Path() const { return path_; }
    // Reads the file into the list; the result of ReadFaces.
    TReadResult ReadInto(std::vector<THaikei>& list, const Haikei::TImportPlacement& placement,
                         int* added = nullptr) const {
        HBINFILE file = BinOpen(path_, "rb");
        EXPECT_NE(file, nullptr);
        const TReadResult result = Haikei::ReadFaces(file, placement, list, added);
        BinClose(file);
        return result;
    }

private:
    std::string path_;
};

// Sets the rule alone; the offsets and the turn keep their defaults, on which the expected heights
// of the tests rest.
Haikei::TImportPlacement Rule(int rule) {
    Haikei::TImportPlacement placement;
    placement.Rule = rule;
    return placement;
}

double LowestZ(const std::vector<THaikei>& sets) {
    // An empty list gives 1e300 back, so a check against the ground fails on it instead of passing
    // by chance.
    double lowest = 1e300;
    for (const THaikei& set : sets) {
        lowest = std::min(lowest, set.GetBottom());
    }
    return lowest;
}

} // namespace

TEST(HaikeiImport, GroupsByEachRule) {
    // The x values 0, 10, 20, 30 and 40 name the faces. The file order differs from the order of
    // layers and of colours, so sorting shows in the result.
    const std::vector<T3Dface> faces = {ImportFace("B", 3, 0), ImportFace("A", 1, 10),
                                        ImportFace("B", 1, 20), ImportFace("roof", 2, 30),
                                        ImportFace("Roof", 2, 40)};
    struct TCase {
        int rule;
        std::vector<std::size_t> faceCounts;
    };
    // Layers: A, B (file order kept), Roof, roof; colours 1 (A, B), 2, 3.
    for (const TCase& c : {TCase{Haikei::kGroupByLayer, {1, 2, 1, 1}},
                           TCase{Haikei::kGroupByColor, {2, 2, 1}},
                           TCase{Haikei::kGroupAll, {5}},
                           TCase{Haikei::kGroupEach, {1, 1, 1, 1, 1}}}) {
        SCOPED_TRACE(c.rule);
        const std::vector<THaikei> sets = Haikei::MakeBackgroundSets(faces, Rule(c.rule));
        // By layer the sets are A {10}, B {0, 20}, Roof {40} and roof {30}: names differing only
        // in case stay apart. By colour they are 1 {10, 20}, 2 {30, 40} and 3 {0}.
        ASSERT_EQ(sets.size(), c.faceCounts.size());
        for (std::size_t i = 0; i < sets.size(); ++i) {
            EXPECT_EQ(sets[i].GetFaces().size(), c.faceCounts[i]) << i;
        }
    }
    // A first; layer B's two faces keep their file order; "Roof" before "roof".
    const std::vector<THaikei> byLayer =
        Haikei::MakeBackgroundSets(faces, Rule(Haikei::kGroupByLayer));
    EXPECT_DOUBLE_EQ(FirstX(byLayer[0]), 10.0);
    EXPECT_DOUBLE_EQ(FirstX(byLayer[1]), 0.0);
    EXPECT_DOUBLE_EQ(FirstX(byLayer[2]), 40.0);
    EXPECT_DOUBLE_EQ(FirstX(byLayer[3]), 30.0);
    // Colour 1: A before the second B, as in the file.
    const std::vector<THaikei> byColor =
        Haikei::MakeBackgroundSets(faces, Rule(Haikei::kGroupByColor));
    EXPECT_DOUBLE_EQ(FirstX(byColor[0]), 10.0);
    // Each face alone, in file order.
    const std::vector<THaikei> each = Haikei::MakeBackgroundSets(faces, Rule(Haikei::kGroupEach));
    for (std::size_t i = 0; i < each.size(); ++i) {
        EXPECT_DOUBLE_EQ(FirstX(each[i]), 10.0 * static_cast<double>(i));
    }
}

TEST(HaikeiImport, RaisesTheImportOnlyWhenItLiesBelowGround) {
    // The lowest point of the whole import is -2, so every set goes up by the same 2: A from -2 to
    // 0, B from 1 to 3. Raising each set by itself would lose the heights between them.
    const std::vector<T3Dface> low = {ImportFace("A", 1, 0, -2.0), ImportFace("B", 1, 10, 1.0)};
    std::vector<THaikei> sets = Haikei::MakeBackgroundSets(low, Rule(Haikei::kGroupByLayer));
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_NEAR(sets[0].GetBottom(), 0.0, 1e-9);
    EXPECT_NEAR(sets[1].GetBottom(), 3.0, 1e-9); // kept 3 m above the other

    // Nothing lies below 0 here, so the face stays at 0.5 and is not pulled down to the ground.
    const std::vector<T3Dface> high = {ImportFace("A", 1, 0, 0.5)};
    sets = Haikei::MakeBackgroundSets(high, Rule(Haikei::kGroupByLayer));
    EXPECT_NEAR(sets[0].GetBottom(), 0.5, 1e-9);

    // An offset below ground is taken back as well.
    Haikei::TImportPlacement sunk = Rule(Haikei::kGroupAll);
    // The face at 0.5 would come to lie at -3.5; the offset counts before the import is raised,
    // and the raise of 3.5 brings it to 0.
    sunk.OffsetZ = -4.0;
    sets = Haikei::MakeBackgroundSets(high, sunk);
    EXPECT_NEAR(LowestZ(sets), 0.0, 1e-9);
}

TEST(HaikeiImport, PlacesEverySetByTheOffsetsAndTheTurn) {
    Haikei::TImportPlacement placement = Rule(Haikei::kGroupEach);
    placement.OffsetX = 10.0;
    placement.OffsetY = -3.0; // a typed 3 north
    placement.OffsetZ = 1.0;
    placement.Rotation = 90.0;
    const std::vector<THaikei> sets =
        Haikei::MakeBackgroundSets({ImportFace("A", 1), ImportFace("A", 1, 10)}, placement);
    ASSERT_EQ(sets.size(), 2u);
    for (const THaikei& set : sets) {
        EXPECT_DOUBLE_EQ(set.GetBiasX(), 10.0);
        EXPECT_DOUBLE_EQ(set.GetBiasY(), -3.0);
        EXPECT_DOUBLE_EQ(set.GetBiasZ(), 1.0);
        EXPECT_DOUBLE_EQ(set.GetTurnAngle(), 90.0);
        // The faces start at 0 and the offset lifts them to 1. That is above ground, so nothing is
        // added to the height; a turn about the vertical leaves it alone.
        EXPECT_NEAR(set.GetBottom(), 1.0, 1e-9);
    }
}

TEST(HaikeiImport, ReadsTheReadersFileAndAppendsInOrder) {
    for (bool bareEnd : {true, false}) {
        SCOPED_TRACE(bareEnd);
        const TImportFile file(ImportFileBytes({ImportFace("B", 1), ImportFace("A", 1, 10), ImportFace("B", 1, 20)},
                                               bareEnd));
        // Starts with one set in the list, to show that the import appends and does not replace.
        std::vector<THaikei> list(1);
        list[0].Name = "kept";
        // A value no import can give, so the check on added fails if ReadFaces does not write it.
        int added = -1;
        EXPECT_NE(file.ReadInto(list, Rule(Haikei::kGroupByLayer), &added),
                  TReadResult::BadLength);
        // Layer A comes first with its one face, then B with two: two sets added to the one
        // already there.
        EXPECT_EQ(added, 2);
        ASSERT_EQ(list.size(), 3u);
        EXPECT_EQ(list[0].Name, "kept");
        EXPECT_EQ(list[1].GetFaces().size(), 1u);
        EXPECT_EQ(list[2].GetFaces().size(), 2u);
    }
}

TEST(HaikeiImport, AFifthCornerAndWideEdgeFlagsAreIgnored) {
    // A face record with five corners and edge flags 16 after 9.
    HBINFILE memory = BinOpenMemory();
    int32_t outer = 0;
    BinBeginSection(memory, kTag3DfaceRecord, outer);
    {
        TWriteRecord record(memory);
        record.Begin(kTagItemPart);
        ImportFace("A", 1).WriteItemPart(memory);
        for (int i = 0; i < 5; ++i) {
            record.Next(T3Dface::kTagCorner);
            // Corner i lies at (i, 2i, 0), the fifth at (4, 8, -50). An x of 3 at corner 3
            // therefore shows that the fifth did not take the fourth one's place.
            TPoint3(i, 2.0 * i, i == 4 ? -50.0 : 0.0).Write(memory);
        }
        record.Next(T3Dface::kTagEdgeFlags);
        BinWriteLong(memory, 9);
        record.Next(T3Dface::kTagEdgeFlags);
        // The value 9 fits into four bits and 16 does not. Coming second, it would replace the 9
        // if it were accepted.
        BinWriteLong(memory, 16);
        record.End();
    }
    BinEndSection(memory, outer);
    BinWriteLong(memory, kEndSectionTag);
    const TImportFile file{std::string(BinMemoryBytes(memory))};
    BinClose(memory);

    HBINFILE in = BinOpen(file.Path(), "rb");
    ASSERT_NE(in, nullptr);
    std::vector<T3Dface> faces;
    // Read3DFaces gives the faces before they are grouped, so their corners and flags can be
    // looked at directly.
    EXPECT_EQ(Haikei::Read3DFaces(in, faces), TReadResult::Ok);
    BinClose(in);
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_DOUBLE_EQ(faces[0].Corner(3).x, 3.0);
    EXPECT_DOUBLE_EQ(faces[0].Corner(3).z, 0.0);
    EXPECT_EQ(faces[0].GetEdgeFlags(), 9);
    // The import stays on the ground: the fifth corner's -50 is not part of it.
    std::vector<THaikei> list;
    file.ReadInto(list, Rule(Haikei::kGroupAll));
    ASSERT_EQ(list.size(), 1u);
    // If the raise were measured from -50 but applied to the four kept corners, the bottom would
    // lie at 50.
    EXPECT_NEAR(list[0].GetBottom(), 0.0, 1e-9);
}

TEST(HaikeiImport, ADamagedFileAddsNothing) {
    const std::string sound = ImportFileBytes({ImportFace("A", 1), ImportFace("B", 2, 10)});
    // Cut inside the second record: its length runs past the end.
    const TImportFile cut(sound.substr(0, sound.size() / 2 + 10));
    // Two sets that have to survive. The first record in the cut file is whole, yet it is not
    // added either: the import takes everything or nothing.
    std::vector<THaikei> list(2);
    EXPECT_EQ(cut.ReadInto(list, Rule(Haikei::kGroupByLayer)), TReadResult::BadLength);
    EXPECT_EQ(list.size(), 2u);

    // No face at all: nothing added, no damage.
    const TImportFile empty(ImportFileBytes({}));
    int added = -1;
    EXPECT_EQ(empty.ReadInto(list, Rule(Haikei::kGroupByLayer), &added), TReadResult::Ok);
    EXPECT_EQ(added, 0);
    EXPECT_EQ(list.size(), 2u);
}

} // namespace model_haikeiimport_test_file

namespace model_haikeiimport_test_file {

namespace {

// Texts as they are typed, all acceptable, so that a case changes just the field it is about.
Haikei::TLoadCADData::TInput LoadInput(const std::string& path) {
    Haikei::TLoadCADData::TInput input;
    input.Equivalent = "1";
    input.BiasX = "0";
    input.BiasY = "0";
    input.BiasZ = "0";
    input.Muki = "0";
    input.FilePath = path;
    return input;
}

const std::string kMinimalDxf =
    std::string(VSM_SHARED_DATA_DIR) + "/../cadimport/tests/data/dxf/Minimal_DXF_AC1006.dxf";

} // namespace

TEST(LoadCADData, ValidatesTheFieldsInTheirOrder) {
    using T = Haikei::TLoadCADData::TInput;
    // The edit is a plain function pointer, so the lambdas in the table cannot capture anything.
    // Code 4 stands for a path without the .dxf ending, 5 for a number that cannot be used.
    struct TCase {
        const char* what;
        void (*edit)(T&);
        unsigned code;
    };
    const TCase cases[] = {
        {"sound", [](T&) {}, 0},
        {"upper-case extension", [](T& t) { t.FilePath = "/a/b.DXF"; }, 0},
        {"mixed case", [](T& t) { t.FilePath = "b.DxF"; }, 0},
        {"dwg", [](T& t) { t.FilePath = "b.dwg"; }, 4},
        {"no extension", [](T& t) { t.FilePath = "/a.dxf/b"; }, 4},
        {"empty factor", [](T& t) { t.Equivalent = ""; }, 5},
        {"zero factor", [](T& t) { t.Equivalent = "0"; }, 5},
        {"negative factor", [](T& t) { t.Equivalent = "-0.001"; }, 5},
        {"factor with text", [](T& t) { t.Equivalent = "0.001m"; }, 5},
        {"bad z before a bad path", [](T& t) { t.BiasZ = "x"; t.FilePath = "b.dwg"; }, 5},
        {"bad turn", [](T& t) { t.Muki = "-"; }, 5},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Input and loader are new for each case, so no value is left over from the one before.
        // The drawing need not exist: only the path's ending is looked at. A dot in a folder's
        // name, as in "/a.dxf/b", is no ending.
        T input = LoadInput("/data/site.dxf");
        c.edit(input);
        Haikei::TLoadCADData load;
        EXPECT_EQ(load.ValidateInput(input), c.code);
    }
    // The y offset is stored negated; the values before a bad field stay.
    T input = LoadInput("x.dxf");
    // Blanks around a number are accepted, while text behind it, as in "0.001m", is not.
    input.Equivalent = " 0.0254 ";
    input.BiasX = "5";
    input.BiasY = "3";
    input.BiasZ = "-1";
    input.Muki = "12.5";
    input.Rule = Haikei::kGroupEach;
    Haikei::TLoadCADData load;
    ASSERT_EQ(load.ValidateInput(input), 0u);
    EXPECT_DOUBLE_EQ(load.Equivalent(), 0.0254);
    EXPECT_DOUBLE_EQ(load.Placement().OffsetX, 5.0);
    EXPECT_DOUBLE_EQ(load.Placement().OffsetY, -3.0);
    EXPECT_DOUBLE_EQ(load.Placement().OffsetZ, -1.0);
    EXPECT_DOUBLE_EQ(load.Placement().Rotation, 12.5);
    EXPECT_EQ(load.Placement().Rule, Haikei::kGroupEach);
    // The same loader is used again: the bad y ends the check with 5, and the x offset still reads
    // 5.
    input.BiasY = "north";
    EXPECT_EQ(load.ValidateInput(input), 5u);
    EXPECT_DOUBLE_EQ(load.Placement().OffsetX, 5.0);
}

TEST(LoadCADData, LoadsTheDrawingsFacesAndSetsTheProgramsUnit) {
    // Starts from the default settings, so that the unit of 2 found afterwards can only come from
    // this load.
    ResetProgramDxfSettings();
    Haikei::TLoadCADData load;
    Haikei::TLoadCADData::TInput input = LoadInput(kMinimalDxf);
    input.Equivalent = "2";
    input.Rule = Haikei::kGroupAll;
    ASSERT_EQ(load.ValidateInput(input), 0u);
    std::vector<THaikei> list(1);
    ASSERT_EQ(load.LoadFile(list), 0u);
    EXPECT_EQ(load.Added(), 1);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].GetFaces().size() >= 1, true);
    // The drawing's corners at z = -0.5 units, 2 m each: raised onto the ground.
    EXPECT_NEAR(list[1].GetBottom(), 0.0, 1e-6);
    // The factor stays in the program's settings after the load. The corners at -0.5 became -1
    // with it and were then raised by 1.
    EXPECT_DOUBLE_EQ(ProgramDxfSettings().Unit, 2.0);
    // Gives later tests the default unit back.
    ResetProgramDxfSettings();
}

TEST(LoadCADData, AMissingDrawingAddsNothing) {
    Haikei::TLoadCADData load;
    // Validation passes although there is no such file; LoadFile is the first to notice and
    // answers 1.
    ASSERT_EQ(load.ValidateInput(LoadInput("/nonexistent/folder/site.dxf")), 0u);
    std::vector<THaikei> list;
    EXPECT_EQ(load.LoadFile(list), 1u);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(load.SkippedMessage().empty());
    ResetProgramDxfSettings();
}

} // namespace model_haikeiimport_test_file
