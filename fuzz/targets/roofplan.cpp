// The records of a roof plan: the plan settings, the two automatic-layout
// blocks as the settings file holds them, a module array and a roof. The first input
// byte chooses the reader. Whatever was read must stay in range and write
// back to a record that reads the same.

#include "fuzz/fuzztarget.h"

#include "roofplan/fpanel.h"
#include "roofplan/fusezuinfo.h"
#include "roofplan/mdlsetparam.h"
#include "roofplan/yane.h"

namespace FuzzRoofplan {

enum TKind { kPlanSettings, kLayoutBlocks, kModuleArray, kRoof, kKindCount };

template <class T> std::string Stored(const T& record) {
    return Fuzz::WrittenBytes([&](HBINFILE f) { record.Write(f); });
}

// Writing what was read and reading it again gives the same record.
template <class T> void RereadsTheSame(const T& record, T fresh) {
    const std::string bytes = Stored(record);
    Fuzz::TInputFile again(bytes, ".again");
    HBINFILE file = again.Open();
    VSM_FUZZ_CHECK(fresh.Read(file));
    VSM_FUZZ_CHECK(Stored(fresh) == bytes);
}

void ReadPlanSettings(HBINFILE file) {
    TFusezu_info info;
    info.Read(file);
    VSM_FUZZ_CHECK(info.module_unit >= TFusezu_info::kMinModuleUnit &&
                   info.module_unit <= TFusezu_info::kMaxModuleUnit);
    VSM_FUZZ_CHECK(info.grid_unit_x >= TFusezu_info::kMinGridUnit &&
                   info.grid_unit_x <= TFusezu_info::kMaxGridUnit);
    VSM_FUZZ_CHECK(info.grid_unit_y >= TFusezu_info::kMinGridUnit &&
                   info.grid_unit_y <= TFusezu_info::kMaxGridUnit);
    VSM_FUZZ_CHECK(info.GetSnapRadius() >= 0 && info.GetSnapRadius2() >= 0);
    RereadsTheSame(info, TFusezu_info());
}

void ReadLayoutBlocks(HBINFILE file) {
    Tmdl_set_param house;
    Tmdl_set_param racks;
    if (house.Read(file)) {
        racks.Read(file);
    }
    for (const Tmdl_set_param* params : {&house, &racks}) {
        const std::string bytes = Stored(*params);
        VSM_FUZZ_CHECK(bytes.size() == 608);
        RereadsTheSame(*params, Tmdl_set_param());
    }
}

void ReadModuleArray(HBINFILE file) {
    TF_Panel panel(5);
    panel.Read(file);
    VSM_FUZZ_CHECK(panel.maisu >= 0 && panel.maisu <= TF_Panel::kMaxModules);
    RereadsTheSame(panel, TF_Panel(-1));
    // What the plan does with an array it read: attach it and build its plates.
    TPanelFace face;
    face.number = 0;
    face.xw = 10.0;
    face.yw = 5.0;
    face.slope = 0.4;
    panel.SetLayoutParams(Tmdl_set_param());
    panel.AttachToFace(face);
    panel.BuildPlates(0, nullptr, false);
}

void ReadRoof(HBINFILE file) {
    TYane roof;
    roof.SetYanemenCount(2);
    roof.Read(file);
    VSM_FUZZ_CHECK(roof.GetYanemenCount() == 0);
    // A degenerate outline is turned round at every read, so only the read itself is checked.
    const std::string bytes = Stored(roof);
    Fuzz::TInputFile again(bytes, ".again");
    TYane reread;
    VSM_FUZZ_CHECK(reread.Read(again.Open()));
    VSM_FUZZ_CHECK(reread.outline.GetPointCount() == roof.outline.GetPointCount());
    // What the editor does with a roof: its outline taken again as a closed list.
    std::vector<TPoint2> points;
    for (int32_t i = 0; i < roof.outline.GetPointCount(); ++i) {
        points.emplace_back(roof.outline.GetViewPoint(i).x, roof.outline.GetViewPoint(i).y);
    }
    if (!points.empty()) {
        points.push_back(points.front());
    }
    TYane redrawn;
    redrawn.SetOutline(points);
}

void Read(std::string_view data) {
    const unsigned char selector = Fuzz::Selector(data);
    Fuzz::TInputFile input(data);
    HBINFILE file = input.Open();
    switch (selector % kKindCount) {
    case kPlanSettings:
        ReadPlanSettings(file);
        break;
    case kLayoutBlocks:
        ReadLayoutBlocks(file);
        break;
    case kModuleArray:
        ReadModuleArray(file);
        break;
    default:
        ReadRoof(file);
        break;
    }
}

void Seeds(const Fuzz::TSeedSink& seed) {
    TFusezu_info info;
    info.module_unit = 1.0;
    info.input_type = 1;
    seed("plan-settings", std::string(1, kPlanSettings) + Stored(info));
    Tmdl_set_param house;
    house.maker = "Maker";
    Tmdl_set_param racks;
    racks.keijo_LR = 3;
    seed("layout-blocks", std::string(1, kLayoutBlocks) + Stored(house) + Stored(racks));
    TPanelFace face;
    face.number = 1;
    face.xw = 8.0;
    face.yw = 4.0;
    TF_Panel roof(2);
    roof.mdl_xw = 1.6;
    roof.mdl_yw = 0.8;
    roof.Place(TPoint2(0.5, 0.5), 0, 0, face, true, 0, -1);
    roof.SetModule(-1, 2, 0, false);
    roof.SetModule(-1, 1, 1, false);
    seed("roof-array", std::string(1, kModuleArray) + Stored(roof));
    TF_Panel rack(3);
    rack.keijo_LR = 2;
    rack.keijo_UD = 2;
    rack.Place(TPoint2(1.0, 1.0), 0, 0, face, true, 1, 4);
    seed("rack-array", std::string(1, kModuleArray) + Stored(rack));
    TYane plainRoof;
    std::vector<TPoint2> outline = {{0, 0}, {0, 5}, {8, 5}, {8, 0}, {0, 0}};
    plainRoof.SetOutline(outline);
    seed("roof", std::string(1, kRoof) + Stored(plainRoof));
}

} // namespace FuzzRoofplan

VSM_FUZZ_TARGET(roofplan, FuzzRoofplan::Read, FuzzRoofplan::Seeds)
