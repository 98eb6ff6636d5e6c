// The records of the items that stand on a roof face: a dormer, a chimney or
// roof-top structure, a no-install area. The first input byte chooses the
// reader. What was read writes back to a record that reads the same, and the
// plan's use of a read item (fitting it to its face, building its plates and
// the face's layout areas) survives whatever the record held.

#include "fuzz/fuzztarget.h"

#include "roofplan/demado.h"
#include "roofplan/entotu.h"
#include "roofplan/mdlsetparam.h"
#include "roofplan/shogai.h"
#include "roofplan/yanemen.h"

#include <cmath>

namespace FuzzRoofItems {

enum TKind { kDormer, kChimney, kArea, kKindCount };

template <class T> std::string Stored(const T& record) {
    return Fuzz::WrittenBytes([&](HBINFILE f) { record.Write(f); });
}

template <class T> T Reread(const std::string& bytes) {
    Fuzz::TInputFile again(bytes, ".again");
    T fresh;
    VSM_FUZZ_CHECK(fresh.Read(again.Open()));
    return fresh;
}

// A sloped face of 10 x 6 m turned on the plan.
TYanemen Face() {
    const double t = std::tan(0.5);
    Tplate outline;
    outline.SetPoints(
        {TPoint3(1, 2, 0), TPoint3(1, 8, 6 * t), TPoint3(11, 8, 6 * t), TPoint3(11, 2, 0)});
    TYanemen face;
    face.number = 0;
    face.SetPlate(outline);
    return face;
}

void UseOnFace(TPlanItem& item, std::vector<TEntotu*> chimneys, std::vector<TDemado*> dormers,
               std::vector<TShogai*> areas) {
    TYanemen face = Face();
    item.face_index = 0;
    item.SetFace(&face);
    face.BuildLayoutAreas(Tmdl_set_param(), chimneys, dormers, areas);
    Tplate cell;
    cell.SetRect(2.0, 2.0, 3.0, 3.0);
    cell.UpdateEdgeEquations();
    face.CanPlace(cell);
}

void ReadDormer(HBINFILE file) {
    TDemado dormer;
    dormer.Read(file);
    VSM_FUZZ_CHECK(dormer.RoofSlope >= 0.0004 && dormer.RoofSlope <= 1.5703963267948966);
    VSM_FUZZ_CHECK(dormer.SecondSlope >= 0.0004 && dormer.SecondSlope <= 1.5703963267948966);
    const std::string bytes = Stored(dormer);
    VSM_FUZZ_CHECK(bytes.size() == 108);
    VSM_FUZZ_CHECK(Stored(Reread<TDemado>(bytes)) == bytes);
    UseOnFace(dormer, {}, {&dormer}, {});
    dormer.BuildPlates(0, false);
}

void ReadChimney(HBINFILE file) {
    TEntotu chimney;
    chimney.Read(file);
    const std::string bytes = Stored(chimney);
    VSM_FUZZ_CHECK(bytes.size() == 96);
    VSM_FUZZ_CHECK(Stored(Reread<TEntotu>(bytes)) == bytes);
    UseOnFace(chimney, {&chimney}, {}, {});
    chimney.BuildPlates(0, false);
}

void ReadArea(HBINFILE file) {
    TShogai area;
    area.Read(file);
    const std::string bytes = Stored(area);
    VSM_FUZZ_CHECK(bytes.size() == 36 + 16 * static_cast<std::size_t>(area.Area.GetPointCount()));
    // A degenerate polygon is turned round at every read, so only its size is checked.
    VSM_FUZZ_CHECK(Reread<TShogai>(bytes).Area.GetPointCount() == area.Area.GetPointCount());
    UseOnFace(area, {}, {}, {&area});
    // What the editor does with an area it shows: place it again from its polygon.
    TYanemen face = Face();
    TShogai placed;
    placed.PlaceFromPlate(area.Area, face, true);
}

void Read(std::string_view data) {
    const unsigned char selector = Fuzz::Selector(data);
    Fuzz::TInputFile input(data);
    HBINFILE file = input.Open();
    switch (selector % kKindCount) {
    case kDormer:
        ReadDormer(file);
        break;
    case kChimney:
        ReadChimney(file);
        break;
    default:
        ReadArea(file);
        break;
    }
}

void Seeds(const Fuzz::TSeedSink& seed) {
    const TYanemen face = Face();
    TDemado dormer;
    dormer.Place(TPoint2(1, 1), TPoint2(3, 4), face, true);
    seed("dormer", std::string(1, kDormer) + Stored(dormer));
    TEntotu chimney;
    chimney.Place(TPoint2(5, 1), TPoint2(6, 2), face, true, 0, 0.0);
    seed("chimney", std::string(1, kChimney) + Stored(chimney));
    TEntotu structure;
    structure.Place(TPoint2(2, 3), TPoint2(6, 4), face, false, 1, 30.0);
    seed("structure", std::string(1, kChimney) + Stored(structure));
    TShogai area;
    std::vector<TPoint2> points = {{7, 1}, {7, 3}, {9, 3}, {8, 1}, {7, 1}};
    area.Place(points, face, true);
    seed("area", std::string(1, kArea) + Stored(area));
}

} // namespace FuzzRoofItems

VSM_FUZZ_TARGET(roofitems, FuzzRoofItems::Read, FuzzRoofItems::Seeds)
