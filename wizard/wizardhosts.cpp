// What the arrays of a build stand on: the house, the building under the
// stands or behind the facade, the building drawn as a flat-roof plan; and
// the wizard's site around them and, in a new project, the view framed on
// them.

#include "wizard/calccadwizard.h"
#include "wizard/wizardsite.h"

#include "document/kage.h"
#include "localisation/transstring.h"
#include "model/build.h"
#include "model/cadtype.h"
#include "model/house.h"
#include "model/namemaker.h"
#include "model/site.h"
#include "roofplan/yane.h"
#include "roofplan/yanemen.h"
#include "sitetools/siteaccess.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Places what carries the arrays of a build and the ground around it. MakeHouse, MakeBuilding and
// MakePlanBuilding each take the element at their running serial, give it position, name and group
// number, and advance the serial. The sizes they use, extentX and extentY or cornerA, cornerB and
// fieldHeight, come from the array layout, so that has to run first. Wizard y runs opposite to the
// y of the site and the view, which is why originY and the corners' y are negated here. The wizard
// keeps one marked site, which is replaced or deleted on a rebuild, and newProject lets the view
// be framed once.
int FindWizardSite(const TSiteAccess& sites) {
    for (int i = 0; i < sites.GetCount(); ++i) {
        if (sites.Get(i)->GetIsWizardSite()) {
            return i;
        }
    }
    return -1;
}

// Starts from a wizard copy of the template and swaps only the points, so whatever the copy
// carries over survives a new outline.
Tsikiti MakeWizardSite(const std::vector<TPoint2>& outline, const Tsikiti& templ) {
    Tsikiti site = Tsikiti::MakeWizardCopy(templ);
    site.ClearPoints();
    for (const TPoint2& p : outline) {
        site.AddPoint(p);
    }
    return site;
}

std::string MakeUniqueSiteName(const TSiteAccess& sites) {
    std::vector<std::string> names;
    for (int i = 0; i < sites.GetCount(); ++i) {
        names.push_back(sites.Get(i)->GetName());
    }
    return TButtaiNameMaker(names, Tsikiti::GetDefaultName(), 1).GetName();
}

// An existing wizard site is replaced at its own index, with itself as the template. Only a site
// added for the first time gets a name chosen against the names in use.
void SetWizardSiteOutline(TSiteAccess& sites, const std::vector<TPoint2>& outline) {
    const int i = FindWizardSite(sites);
    if (i >= 0) {
        sites.Set(i, MakeWizardSite(outline, *sites.Get(i)));
        return;
    }
    Tsikiti site = MakeWizardSite(outline, Tsikiti());
    site.SetName(MakeUniqueSiteName(sites));
    sites.Add(site);
}

void SetWizardSite(Tkage& document, const std::vector<TPoint2>& outline) {
    TSiteAccess sites(&document.GetCadManager());
    SetWizardSiteOutline(sites, outline);
}

void DeleteWizardSite(Tkage& document) {
    TSiteAccess sites(&document.GetCadManager());
    const int i = FindWizardSite(sites);
    if (i >= 0) {
        sites.Delete(i);
    }
}

// Expects p1 to be the low corner and p2 the high one; swapped corners would turn the margin of 10
// inwards. The points run round the rectangle: p1 (0, -5) and p2 (12, 3) give (-10, -15), (-10,
// 13), (22, 13), (22, -15).
std::vector<TPoint2> WizardSiteOutline(const TPoint2& p1, const TPoint2& p2) {
    return {TPoint2(p1.x - 10.0, p1.y - 10.0), TPoint2(p1.x - 10.0, p2.y + 10.0),
            TPoint2(p2.x + 10.0, p2.y + 10.0), TPoint2(p2.x + 10.0, p1.y - 10.0)};
}

namespace {

// A 4:3 window around rectangle p1-p2 with at least 10 m on every side.
void FrameView(Tkage& document, const TPoint2& p1, const TPoint2& p2) {
    // g is half the window's width, taken from whichever direction needs more. For 20 by 12 the
    // width asks for 20 and the depth for 16 * 4/3 = 21.33, so g is 21.33 and the half height 0.75
    // * g is 16, which is 6 plus the margin.
    const double g = std::max((p2.x - p1.x) / 2.0 + 10.0, ((p2.y - p1.y) / 2.0 + 10.0) * 4.0 / 3.0);
    const double cx = (p1.x + p2.x) / 2.0;
    const double cy = (p1.y + p2.y) / 2.0;
    document.SetViewXMin(cx - g);
    document.SetViewXMax(cx + g);
    document.SetViewYMin(cy - 0.75 * g);
    document.SetViewYMax(cy + 0.75 * g);
}

std::string SerialName(const std::string& base, int serial) {
    return base + std::to_string(serial + 1);
}

} // namespace

// Kinds 0 to 4 get a roof sized from the layout; kind 5 keeps the roof drawn in its plan and only
// supplies its outline.
void TCalcCADWizard::MakeHouse(int kind) {
    // Houses from an earlier build are reused in order. A new one is made only when the serial has
    // run past the list, and the serial then points at that last element.
    if (houseSerial >= static_cast<int>(houses.size())) {
        houses.push_back(std::make_unique<THouse>());
        houseSerial = static_cast<int>(houses.size()) - 1;
    }
    THouse& house = *houses[static_cast<std::size_t>(houseSerial)];
    TPoint2 p1, p2;
    if (kind == 5) {
        p1 = TPoint2(originX + house.OutlineMin.x, house.OutlineMin.y - originY);
        p2 = TPoint2(originX + house.OutlineMax.x, house.OutlineMax.y - originY);
    } else {
        // The arrays occupy wizard y from originY - extentY to originY, which becomes -originY to
        // extentY - originY once the sign is turned.
        p1 = TPoint2(originX, -originY);
        p2 = TPoint2(originX + extentX, extentY - originY);
    }
    if (newProject) {
        FrameView(*zuzi, p1, p2);
        newProject = false;
    }
    if (drawGround) {
        SetWizardSite(*zuzi, WizardSiteOutline(p1, p2));
    } else {
        DeleteWizardSite(*zuzi);
    }
    house.X = originX;
    house.Y = originY;
    house.SetDirection(0.0);
    house.SetBaseHeight(0.0);
    // A name already there is kept, so reused houses do not change names between builds. Serial 0
    // gives the number 1.
    if (house.Name.empty()) {
        house.Name =
            SerialName(Translation::TransString().GetVesmiraIni()->Items.House, houseSerial);
    }
    if (kind >= 0 && kind <= 4) {
        house.SetRoofShape(kind);
        // The eave is added at both ends, so the extents are the part of the roof inside the
        // eaves.
        house.RoofWidth = extentX + 2.0 * house.EaveWidth2;
        house.RoofDepth = extentY + 2.0 * house.EaveWidth1;
        house.SetEaveHeight(kEaveHeight);
        const double slope = tilt * std::numbers::pi / 180.0;
        house.SetRoofTilt(slope);
        house.SetRoofTiltLeft(slope);
        house.SetRoofTiltRight(slope);
        house.NeedsRebuild = true;
    } else if (house.Id < 0) {
        house.Id = zuzi->GetNextObjectId();
    }
    house.SetDefaultColor(zuzi->ColorSetting);
    house.GroupNo = houseSerial;
    zuzi->AddObject(&house);
    ++houseSerial;
}

void TCalcCADWizard::MakeBuilding() {
    if (mountKind == 8) {
        return;
    }
    if (buildingSerial >= static_cast<int>(buildings.size())) {
        buildings.push_back(std::make_unique<Tbuild>());
        buildingSerial = static_cast<int>(buildings.size()) - 1;
    }
    Tbuild& building = *buildings[static_cast<std::size_t>(buildingSerial)];
    // The corners are those LayOutArrays computed from the stands, spacings and margins.
    building.BasePoint = cornerA;
    // Clears vertices left from an earlier shape, since the building may be reused; only the first
    // four are filled, in order round the rectangle.
    building.Vertices.fill(TPoint2(Tbuild::kUnset, Tbuild::kUnset));
    building.Vertices[0] = cornerA;
    building.Vertices[1] = TPoint2(cornerA.x, cornerB.y);
    building.Vertices[2] = cornerB;
    building.Vertices[3] = TPoint2(cornerB.x, cornerA.y);
    building.VertexCount = 4;
    building.SetHeight(fieldHeight);
    building.SetBaseHeight(0.0);
    building.SetDirection(0.0);
    building.ParapetChecked = true;
    building.SetParapetHeight(standH);
    // The height is read back after the setter and, below 0.01, counts as no parapet: 0.005
    // switches it off and stores 0.
    if (std::fabs(building.ParapetHeight) < 0.01) {
        building.ParapetChecked = false;
        building.SetParapetHeight(0.0);
    }
    if (building.Name.empty()) {
        building.Name =
            SerialName(Translation::TransString().GetVesmiraIni()->Items.Building, buildingSerial);
    }
    building.SetDefaultColor(zuzi->ColorSetting);
    building.GroupNo = buildingSerial;
    zuzi->AddObject(&building);
    ++buildingSerial;
}

void TCalcCADWizard::MakeFieldSite() {
    if (drawGround) {
        // cornerB has the smaller wizard y, so after the change of sign it is the upper edge.
        // Corners (0, 0) and (20, -12) give a site from (-10, -10) to (30, 22).
        SetWizardSite(*zuzi, {TPoint2(cornerA.x - 10.0, -cornerA.y - 10.0),
                              TPoint2(cornerA.x - 10.0, -cornerB.y + 10.0),
                              TPoint2(cornerB.x + 10.0, -cornerB.y + 10.0),
                              TPoint2(cornerB.x + 10.0, -cornerA.y - 10.0)});
    } else {
        DeleteWizardSite(*zuzi);
    }
    if (newProject) {
        const double x1 = cornerA.x - 10.0;
        const double x2 = cornerB.x + 10.0;
        const double cx = (x1 + x2) / 2.0;
        const double half = (x2 - x1) / 2.0 * 1.25;
        zuzi->SetViewXMin(cx - half);
        zuzi->SetViewXMax(cx + half);
        // The y range is derived from the x range just stored, so x must be set first. The corners
        // above give a width of 50 around x = 10, and 0.375 * 50 = 18.75 either side of y = 6,
        // again 4:3.
        const double w = zuzi->GetViewXMax() - zuzi->GetViewXMin();
        const double cy = -(cornerA.y + cornerB.y) / 2.0;
        zuzi->SetViewYMin(cy - 0.375 * w);
        zuzi->SetViewYMax(cy + 0.375 * w);
        newProject = false;
    }
}

// Works only on a building that already exists and whose first roof has a number and at least one
// face. If something is missing it returns before touching the view, the site or the serial.
void TCalcCADWizard::MakePlanBuilding() {
    if (buildingSerial >= static_cast<int>(buildings.size()) || buildings.empty()) {
        return;
    }
    Tbuild& first = *buildings.front();
    const TYane* roof = first.Plan.GetYaneCount() > 0 ? first.Plan.GetYane(0) : nullptr;
    if (!roof || roof->roof_no < 0 || roof->GetYanemenCount() == 0) {
        return;
    }
    // The plates are made before the face's outline is looked up, because the rectangle below is
    // measured on that outline.
    first.MakePlates(0, zuzi->ColorSetting);
    const TYanemen* face = roof->GetYanemen(0);
    if (!face || !face->outline) {
        return;
    }
    const Tplate& plate = *face->outline;
    const TPoint2 p1(plate.GetMinX() + originX, plate.GetMinY() - originY);
    const TPoint2 p2(plate.GetMaxX() + originX, plate.GetMaxY() - originY);
    if (newProject) {
        FrameView(*zuzi, p1, p2);
        newProject = false;
    }
    if (drawGround) {
        SetWizardSite(*zuzi, WizardSiteOutline(p1, p2));
    } else {
        DeleteWizardSite(*zuzi);
    }
    Tbuild& building = *buildings[static_cast<std::size_t>(buildingSerial)];
    building.SetPosition(TPoint3(originX, -originY, 0.0));
    building.SetDirection(0.0);
    building.SetBaseHeight(0.0);
    if (building.Name.empty()) {
        building.Name =
            SerialName(Translation::TransString().GetVesmiraIni()->Items.Building, buildingSerial);
    }
    building.SetDefaultColor(zuzi->ColorSetting);
    if (building.Id < 0) {
        building.Id = zuzi->GetNextObjectId();
    }
    building.GroupNo = buildingSerial;
    ++buildingSerial;
}
