// The roof-plan record as owners nest it: any bytes read into a plan that
// already holds an item. A damaged record leaves the plan as it was; what
// was read holds only placed items and arrays with modules, and writes back
// to a record that reads to the same lists.

#include "fuzz/fuzztarget.h"

#include "roofplan/fusezu.h"

namespace FuzzRoofPlanRecord {

std::string Stored(const TFusezu& plan) {
    return Fuzz::WrittenBytes([&](HBINFILE f) { plan.Write(f); });
}

TFusezu Prefilled() {
    TFusezu plan;
    auto roof = std::make_unique<TYane>();
    std::vector<TPoint2> outline = {{0, 0}, {0, 6}, {10, 6}, {10, 0}, {0, 0}};
    roof->SetOutline(outline);
    plan.AddItem(std::move(roof));
    return plan;
}

void Read(std::string_view data) {
    Fuzz::TInputFile input(data);
    TFusezu plan = Prefilled();
    const std::string before = Stored(plan);
    const TReadResult result = plan.Read(input.Open());
    if (result == TReadResult::BadLength) {
        VSM_FUZZ_CHECK(Stored(plan) == before);
        return;
    }
    for (const TPlanItem* item : plan.GetItems()) {
        VSM_FUZZ_CHECK(item->GetKind() != kPlanItemYanemen);
    }
    for (const TF_Panel* panel : plan.GetPanelList()) {
        VSM_FUZZ_CHECK(panel->type >= 0 && panel->maisu >= 1);
    }
    for (const TDemado* dormer : plan.GetDemadoList()) {
        VSM_FUZZ_CHECK(dormer->DormerKind >= 0);
    }
    const std::string bytes = Stored(plan);
    Fuzz::TInputFile again(bytes, ".again");
    TFusezu reread;
    VSM_FUZZ_CHECK(reread.Read(again.Open()) == TReadResult::Ok);
    VSM_FUZZ_CHECK(reread.items.size() == plan.items.size());
    VSM_FUZZ_CHECK(reread.pictures.size() == plan.pictures.size());
    VSM_FUZZ_CHECK(Stored(reread).size() == bytes.size());
    // What the owner does next: refit the items to the first roof's faces.
    Tplate face;
    face.SetPoints({TPoint3(0, 0, 0), TPoint3(0, 6, 3), TPoint3(10, 6, 3), TPoint3(10, 0, 0)});
    plan.SetRoofFaces(0, &face, 1);
    plan.RefitItemsToRoof();
    plan.BuildLayoutAreas();
    plan.MakeChimneyPlates(0);
    plan.MakeDormerPlates(0);
    plan.AnyObstaclesCollide();
}

void Seeds(const Fuzz::TSeedSink& seed) {
    seed("new-plan", Stored(TFusezu()));
    TFusezu plan = Prefilled();
    Tplate face;
    face.SetPoints({TPoint3(0, 0, 0), TPoint3(0, 6, 3), TPoint3(10, 6, 3), TPoint3(10, 0, 0)});
    plan.SetRoofFaces(0, &face, 1);
    TYanemen* roofFace = plan.GetYane(0)->GetYanemen(0);
    auto dormer = std::make_unique<TDemado>();
    dormer->Place(TPoint2(1, 1), TPoint2(3, 3), *roofFace, true);
    plan.AddItem(std::move(dormer));
    auto chimney = std::make_unique<TEntotu>();
    chimney->Place(TPoint2(5, 1), TPoint2(6, 2), *roofFace, true, 0, 0.0);
    plan.AddItem(std::move(chimney));
    auto area = std::make_unique<TShogai>();
    std::vector<TPoint2> points = {{7, 1}, {7, 3}, {9, 3}, {7, 1}};
    area->Place(points, *roofFace, true);
    plan.AddItem(std::move(area));
    auto panel = std::make_unique<TF_Panel>(0);
    panel->mdl_xw = 1.0;
    panel->mdl_yw = 0.5;
    panel->Place(TPoint2(0.5, 4.0), 0, 0, roofFace->GetPanelFace(), true, 0, -1);
    plan.AddItem(std::move(panel));
    plan.AddPicture(TDraftPicture());
    seed("every-kind", Stored(plan));
}

} // namespace FuzzRoofPlanRecord

VSM_FUZZ_TARGET(roofplanrecord, FuzzRoofPlanRecord::Read, FuzzRoofPlanRecord::Seeds)
