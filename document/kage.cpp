/*
 * Ties the object manager, the undo history, the view and the stored settings together into one
 * document. Object edits go through TCadManager, and the history reports back through
 * HistoryChanged, which shows notices and then calls the outside handler. Objects are addressed
 * either by position in the full list or by kind and index within the kind; GetObjectOfKind and
 * GetIndexInKind convert between pointer and pair, and group storage relies on both agreeing. View
 * point slot 0 receives the current view before another one is recalled or fitted.
 */
#include "document/kage.h"

#include "core/closure.h"
#include "core/message.h"
#include "core/sections.h"
#include "document/directionmark.h"
#include "geometry/plate.h"
#include "geometry/projection.h"
#include "localisation/editiontexts.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "model/build.h"
#include "model/cadtype.h"
#include "model/makeplates.h"
#include "model/namemaker.h"
#include "model/panel.h"
#include "model/polyhedron.h"
#include "model/skyline.h"
#include "model/tower.h"
#include "model/tree.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

// The index is unsigned, so one upper test is enough: a negative number passed in arrives as a
// huge value and throws.
template <class T> const T* Checked(const std::vector<const T*>& view, unsigned index) {
    if (index >= view.size()) {
        Dvk::Command::ThrowVectorSubscript();
    }
    return view[index];
}

bool ValidSlot(int i) {
    return i >= 0 && i < Tkage::kViewPointCount;
}

} // namespace

Tkage::Tkage()
    : CadManager(std::make_unique<TCadManager>()),
      Entities(std::make_unique<Zuzi::TEntityManager>(this)),
      ComManager(new Dvk::Command::TComManager()),
      FacilityInformation(std::make_unique<Report::TFacilityInformation>()) {
    CadManager->SetComManager(ComManager);
    // The callback captures this, so it must not outlive the document; the destructor takes it off
    // again.
    ComManager->OnChange = [this](void*) { HistoryChanged(); };
    // Both ends start from the document's current time and so share its date. Only then are hour
    // and minute set, giving a span from 4:00 to 20:00.
    SimStart = Ttime(GetTime().GetTotalSeconds());
    SimEnd = Ttime(GetTime().GetTotalSeconds());
    SimStart.SetHour(4);
    SimStart.SetMinute(0);
    SimEnd.SetHour(20);
    SimEnd.SetMinute(0);
    const auto& texts = Translation::TransString().GetVesmiraIni()->TotalPrint;
    PrintTitle = texts.DefaultPrintTitle;
    PrintAddress = texts.DefaultPrintAddr;
    FreeTitle = texts.DefaultFreeTitle;
    FreeWords = texts.DefaultFreeWords;
    // Default lookups that read the values of the panel's own module. GetSystemCapacity passes
    // RatedPower on at each call, so a replacement takes effect with the next query.
    RatedPower = [](const Tpanel& panel) { return panel.Module.Pmax; };
    TemperatureCoefficient = [](const Tpanel& panel) { return panel.Module.TempCoef; };
}

void Tkage::ShowStoredPrintTexts() {
    const auto& texts = Translation::TransString().GetVesmiraIni()->TotalPrint;
    PrintTitle = Translation::ShownStoredText(PrintTitle, texts.DefaultPrintTitle);
    PrintAddress = Translation::ShownStoredText(PrintAddress, texts.DefaultPrintAddr);
    FreeTitle = Translation::ShownStoredText(FreeTitle, texts.DefaultFreeTitle);
    FreeWords = Translation::ShownStoredText(FreeWords, texts.DefaultFreeWords);
}

Tkage::~Tkage() {
    // The history's last change notice comes when it is destroyed, after the
    // model it would ask.
    ComManager->OnChange = nullptr;
}

void Tkage::HistoryChanged() {
    // The handler below runs even when no wiring was cleared, after the message if there is one.
    const std::vector<std::string> cleared = CadManager->TakeWiringClearedNotice();
    if (!cleared.empty()) {
        std::string names;
        for (const std::string& name : cleared) {
            // The separator goes before every name but the first: "P1" and "P2" give "P1, P2".
            names += (names.empty() ? "" : ", ") + name;
        }
        Message::TInfoDialog().Show(Localisation::FormatText(
            Translation::TransString().GetVesmiraIni()->Undo.WiringCleared, names));
    }
    if (HistoryChangeHandler) {
        HistoryChangeHandler();
    }
}

void Tkage::ResetLocusState() {
    LociShown = false;
    Loci.clear();
    ReflectionLoci = false;
    CommandFlags = {false, false};
    PeriodStarts.clear();
    PeriodEnds.clear();
    PeriodSteps.clear();
    PeriodMode = 0;
    PeriodAux = 0;
}

void Tkage::SetViewXMin(double v) {
    TViewInfo& view = CadManager->GetView();
    // SetBounds takes all four limits in the order left x, low y, right x, high y. Each of these
    // setters changes one and passes the other three back unchanged.
    view.SetBounds(v, view.GetYMin(), view.GetXMax(), view.GetYMax());
}
void Tkage::SetViewYMin(double v) {
    TViewInfo& view = CadManager->GetView();
    view.SetBounds(view.GetXMin(), v, view.GetXMax(), view.GetYMax());
}
void Tkage::SetViewXMax(double v) {
    TViewInfo& view = CadManager->GetView();
    view.SetBounds(view.GetXMin(), view.GetYMin(), v, view.GetYMax());
}
void Tkage::SetViewYMax(double v) {
    TViewInfo& view = CadManager->GetView();
    view.SetBounds(view.GetXMin(), view.GetYMin(), view.GetXMax(), v);
}

// ---- objects ----

void Tkage::AddObject(const Tbuttai* object) {
    // The manager receives a clone, so the caller keeps its own object. When no clone can be made,
    // nothing is added.
    if (Tbuttai* clone = CloneButtai(object)) {
        CadManager->Add(clone);
    }
}

void Tkage::SetObject(int index, const Tbuttai* source) {
    if (!source) {
        return;
    }
    // The index counts only objects of the source's own kind, so an object can be replaced only by
    // one of the same kind.
    if (const Tbuttai* target =
            GetObjectOfKind(static_cast<unsigned>(source->GetCadType()), index)) {
        CadManager->Replace(target, source);
    }
}

void Tkage::DeleteObject(int kind, int index) {
    const Tbuttai* object = GetObjectOfKind(static_cast<unsigned>(kind), index);
    // Turns the index within the kind into a position in the full list, which DeleteObject needs.
    // The tree with index 2 may stand at position 7.
    const int position = object ? CadManager->IndexOf(object) : -1;
    if (position >= 0) {
        CadManager->DeleteObject(position);
    }
}

std::vector<std::string> Tkage::GetObjectNames() const {
    std::vector<std::string> names;
    for (const Tbuttai* o : CadManager->Elements()) {
        names.push_back(o->Name);
    }
    return names;
}

std::string Tkage::MakeObjectName(int kind) const {
    return MakeUniqueObjectName(GetObjectNames(), GetCadTypeName(kind), 1);
}

void Tkage::Undo(unsigned count) {
    // The count is cut to the steps available: asking for 10 with 3 in the history undoes 3. Redo
    // passes its count on as it is.
    ComManager->Undo(
        static_cast<uint32_t>(std::min<std::size_t>(count, ComManager->GetUndoCount())));
    DeselectAllObjects();
}

void Tkage::Redo(unsigned count) {
    ComManager->Redo(static_cast<uint32_t>(count));
    DeselectAllObjects();
}

// ---- view points ----

void Tkage::StoreViewPoint(int i) {
    if (!ValidSlot(i)) {
        return;
    }
    ViewPoints[static_cast<std::size_t>(i)] = ViewPointOfNow(i);
    NotifyViewPoint(i);
}

TViewInfo Tkage::ViewPointOfNow(int i) const {
    // Starts from the slot's old contents, so whatever is not set below is carried over. An
    // invalid slot number starts from a default view instead.
    TViewInfo slot = ValidSlot(i) ? ViewPoints[static_cast<std::size_t>(i)] : TViewInfo();
    slot.SetDirection(View().GetDirection());
    slot.SetElevation(View().GetElevation());
    slot.SetBounds(View().GetXMin(), View().GetYMin(), View().GetXMax(), View().GetYMax());
    slot.SetFrontOffset(View().GetFrontOffset());
    slot.GetTime().SetTotalSeconds(GetTime().GetTotalSeconds());
    return slot;
}

bool Tkage::HasViewPoint(int i) const {
    return ValidSlot(i) && ViewPoints[static_cast<std::size_t>(i)].IsValid();
}

void Tkage::RecallViewPoint(int i) {
    if (!HasViewPoint(i)) {
        return;
    }
    // Slot 0 keeps the view being left, so recalling 3 and then 0 brings it back. Recalling 0 must
    // not store first, as that would overwrite the very view asked for.
    if (i != 0) {
        StoreViewPoint(0);
    }
    const TViewInfo slot = ViewPoints[static_cast<std::size_t>(i)];
    SetViewAzimuth(slot.GetDirection());
    SetViewElevation(slot.GetElevation());
    CadManager->GetView().SetBounds(slot.GetXMin(), slot.GetYMin(), slot.GetXMax(), slot.GetYMax());
    CadManager->GetView().SetFrontOffset(slot.GetFrontOffset());
    GetTime().SetTotalSeconds(slot.GetTime().GetTotalSeconds());
}

void Tkage::SetViewPoint(const TViewInfo& source, int i) {
    // Unlike StoreViewPoint, this does not call the handler; a caller that wants it told must call
    // NotifyViewPoint. An invalid slot is ignored.
    if (ValidSlot(i)) {
        ViewPoints[static_cast<std::size_t>(i)] = source;
    }
}

void Tkage::GetViewPoint(TViewInfo& destination, int i) const {
    if (ValidSlot(i)) {
        destination = ViewPoints[static_cast<std::size_t>(i)];
    }
}

TViewInfo Tkage::CopyViewPoint(int i) const {
    // There is no destination to leave untouched here, so an invalid slot throws, where
    // GetViewPoint quietly returns.
    if (!ValidSlot(i)) {
        Dvk::Command::ThrowVectorSubscript();
    }
    return ViewPoints[static_cast<std::size_t>(i)];
}

void Tkage::NotifyViewPoint(int i) {
    if (ValidSlot(i) && OnViewPointStored) {
        OnViewPointStored(ViewPoints[static_cast<std::size_t>(i)], i);
    }
}

void Tkage::WriteViewPoints(HBINFILE file) const {
    // The slots follow each other without a count or number, and ReadViewPoints walks them in the
    // same order. Changing kViewPointCount therefore changes the stored layout.
    for (const TViewInfo& v : ViewPoints) {
        v.Write(file);
    }
}

void Tkage::ReadViewPoints(HBINFILE file) {
    for (TViewInfo& v : ViewPoints) {
        v.Read(file);
    }
}

// ---- fitting ----

void Tkage::CalcBounds() {
    constexpr double kBig = std::numeric_limits<double>::max();
    // Maxima start at the lowest value and minima at the highest, so the first object sets them
    // all. With no objects they stay inverted, which is why FitViewToModel returns before calling
    // this on an empty model.
    TModelBounds b{-kBig, kBig, kBig, -kBig, -kBig};
    for (const Tbuttai* o : CadManager->Elements()) {
        const auto [lo, hi] = o->GetBoundingBox();
        b.XMax = std::max(b.XMax, hi.x);
        b.XMin = std::min(b.XMin, lo.x);
        // The view's y axis runs against the model's, so the limits swap as well as change sign: a
        // box from y 2 to 5 gives -5 to -2.
        b.YMin = std::min(b.YMin, -hi.y);
        b.YMax = std::max(b.YMax, -lo.y);
        b.ZMax = std::max(b.ZMax, hi.z);
    }
    Bounds = b;
}

void Tkage::FitViewToModel(int key) {
    // 38 fits the view from elevation 90 and 40 the one from elevation 0; other keys do nothing.
    if (CadManager->Count() == 0 || (key != 38 && key != 40)) {
        return;
    }
    CalcBounds();
    const double cy = (Bounds.YMax + Bounds.YMin) / 2;
    const double h = std::fabs(Bounds.YMax - Bounds.YMin) / 2;
    const double cx = (Bounds.XMax + Bounds.XMin) / 2;
    const double w = std::fabs(Bounds.XMax - Bounds.XMin) / 2;
    // Written as a negated comparison so that a NaN size also counts as no size.
    if (!(w > 0) && !(h > 0)) {
        return; // no plates made yet: nothing to fit to
    }
    const TViewInfo& view = View();
    // Height to width of the current view, which the fitted width is chosen by. It must be read
    // before the bounds are replaced below.
    const double t =
        std::fabs((view.GetYMax() - view.GetYMin()) / (view.GetXMax() - view.GetXMin()));
    // Saved before the angles change, so recalling slot 0 returns to the view from before the fit.
    StoreViewPoint(0);
    SetViewAzimuth(0);
    SetViewElevation(key == 38 ? 90 : 0);
    // From elevation 0 the model's height is what shows upright, so the top of the bounds takes
    // the place of the half depth.
    const double height = key == 38 ? h : Bounds.ZMax;
    // a model without width fits its height (the ratio is infinite)
    const double half = height / (1.2 * w) > t ? 1.2 * height / t : 1.2 * w;
    CadManager->GetView().SetBounds(cx - half, cy - 1.2 * h, cx + half, cy + 1.2 * h);
    CadManager->GetView().SetFrontOffset(0); // the heights about the middle again
}

// ---- projection ----

TPoint2 Tkage::WorldToScreen(const TPoint3& point) const {
    // Scale and origin come from the drawer, so without one there is no screen position. Callers
    // must test for NaN, since every ordered comparison with it is false.
    if (!Drawer) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return {nan, nan};
    }
    const TViewInfo& view = View();
    TPoint3 p;
    // y is mirrored as in CalcBounds, and the view's angles are turned from degrees into radians.
    ProjectPoint3({point.x, -point.y, point.z}, p, view.GetDirection() * std::numbers::pi / 180.0,
                  view.GetElevation() * std::numbers::pi / 180.0, view.GetCenterX(),
                  view.GetCenterY());
    const TPoint2 o = Drawer->GetOrigin();
    // With scale 2, origin 100 and a projected x of 30, the screen x is 160.
    return {Drawer->GetScaleX() * p.x + o.x, Drawer->GetScaleY() * p.y + o.y};
}

bool Tkage::HitDirectionMark(double x, double y, const TRect& rect) const {
    // The mark scales with the width: a rectangle 1280 wide gives s = 2, which puts the centre 64
    // in from the right edge and 64 below the top.
    const double s = (rect.right - rect.left) * 0.0015625;
    const Tplate mark = MakeDirectionMark(s, GetAzimuth(), GetViewAzimuth(), GetViewElevation());
    // The half sizes never fall below 10, so the mark can still be hit when it is small or seen
    // edge on.
    double dx = 10.0;
    double dy = 10.0;
    for (int i = 0; i < 9; ++i) {
        // Only the largest positive offsets count, and the hit box extends as far to the opposite
        // side.
        dx = std::max(dx, mark.GetViewPoint(i).x);
        dy = std::max(dy, mark.GetViewPoint(i).y);
    }
    const double centreX = rect.right - 32 * s;
    const double centreY = rect.top + 32 * s;
    // The lower edge is exclusive and the other three are inclusive: with centreY 64 and dy 10, y
    // 54 hits and y 74 does not.
    return centreX - dx <= x && x <= centreX + dx && centreY - dy <= y && y < centreY + dy;
}

// ---- settings ----

void Tkage::WriteSettings(HBINFILE file) const {
    TWriteRecord record(file);
    record.Begin(6);
    // The order of values within each section must match ReadSettings, which knows them only by
    // position.
    BinWriteInt(file, LegacyBlock.First);
    BinWriteDouble(file, LegacyBlock.Value);
    record.Next(7);
    BinWriteDouble(file, LegacyBlock.Point.x);
    BinWriteDouble(file, LegacyBlock.Point.y);
    BinWriteDouble(file, LegacyBlock.Point.z);
    BinWriteInt(file, LegacyBlock.Second);
    record.Next(8);
    BinWriteInt(file, LegacyBlock.Flag ? 1 : 0);
    record.End();
}

void Tkage::ReadSettings(HBINFILE file) {
    // Starts from the present values, so a section that is absent or too short leaves its part as
    // it was.
    TLegacyBlock block = LegacyBlock;
    ReadRecord(file, [&](HBINFILE f, int32_t tag, int32_t length) {
        // The smallest lengths are the sizes of what is read: 4 + 8 = 12 here, 3 * 8 + 4 = 28 for
        // tag 7 and 4 for tag 8. Longer sections are accepted and the rest is not used.
        if (tag == 6 && length >= 12) {
            block.First = BinReadInt(f);
            block.Value = BinReadDouble(f);
        } else if (tag == 7 && length >= 28) {
            block.Point.x = BinReadDouble(f);
            block.Point.y = BinReadDouble(f);
            block.Point.z = BinReadDouble(f);
            block.Second = BinReadInt(f);
        } else if (tag == 8 && length >= 4) {
            block.Flag = BinReadInt(f) != 0;
        }
    });
    LegacyBlock = block;
}

// ---- groups ----

void Tkage::WriteGroups(HBINFILE file) const {
    // Members are stored by their index within the kind, so the objects must come back in the same
    // order for the pairs to fit.
    Groups::WriteGroups(file, CadManager->GetGroups(),
                        [this](const Tbuttai* o) { return GetIndexInKind(o); });
}

void Tkage::ReadGroups(HBINFILE file) {
    TGroups groups;
    // Pairs are resolved while reading, so the objects must be in the document before this is
    // called; a pair without an object is dropped.
    if (Groups::ReadGroups(file, groups, [this](int kind, int index) {
            return kind < 0 ? nullptr : GetObjectOfKind(static_cast<unsigned>(kind), index);
        })) {
        CadManager->SetGroups(groups);
    }
}

// ---- object access ----

unsigned Tkage::GetObjectCount() const {
    return static_cast<unsigned>(CadManager->Count());
}

Tbuttai* Tkage::GetObject(unsigned index) const {
    // A negative position cast to unsigned by a caller, as the group commands do, fails this test
    // too and throws.
    if (index >= GetObjectCount()) {
        Dvk::Command::ThrowVectorSubscript();
    }
    return CadManager->At(static_cast<int>(index));
}

const Tpanel* Tkage::GetPanel(unsigned i) const {
    return Checked(CadManager->Panels, i);
}
unsigned Tkage::GetPanelCount() const {
    return static_cast<unsigned>(CadManager->Panels.size());
}
const Tbuild* Tkage::GetBuilding(unsigned i) const {
    return Checked(CadManager->Buildings, i);
}
unsigned Tkage::GetBuildingCount() const {
    return static_cast<unsigned>(CadManager->Buildings.size());
}
const Ttetto* Tkage::GetTower(unsigned i) const {
    return Checked(CadManager->Towers, i);
}
unsigned Tkage::GetTowerCount() const {
    return static_cast<unsigned>(CadManager->Towers.size());
}
const Tpolyhedron* Tkage::GetPolyhedron(unsigned i) const {
    return Checked(CadManager->Polyhedra, i);
}
unsigned Tkage::GetPolyhedronCount() const {
    return static_cast<unsigned>(CadManager->Polyhedra.size());
}
const TTree* Tkage::GetTree(unsigned i) const {
    return Checked(CadManager->Trees, i);
}
unsigned Tkage::GetTreeCount() const {
    return static_cast<unsigned>(CadManager->Trees.size());
}
const TSkyline* Tkage::GetSkyline(unsigned i) const {
    return Checked(CadManager->Skylines, i);
}
unsigned Tkage::GetSkylineCount() const {
    return static_cast<unsigned>(CadManager->Skylines.size());
}

Tbuttai* Tkage::GetObjectOfKindInList(int kind, int index) const {
    if (index < 0) {
        return nullptr;
    }
    int n = 0;
    for (Tbuttai* o : CadManager->Elements()) {
        // n advances only on a matching kind, because && skips the increment otherwise. In the
        // list tree, panel, tree, index 1 of the trees is the third element.
        if (o->GetCadType() == kind && n++ == index) {
            return o;
        }
    }
    return nullptr;
}

unsigned Tkage::CountOfKind(int kind) const {
    const auto& list = CadManager->Elements();
    return static_cast<unsigned>(std::count_if(
        list.begin(), list.end(), [kind](const Tbuttai* o) { return o->GetCadType() == kind; }));
}

Tbuttai* Tkage::GetObjectOfKind(unsigned kind, int index) const {
    switch (kind) {
    case CAD_BUILDING:
    case CAD_PANEL:
    case CAD_HOUSE:
    case CAD_FREE:
    case CAD_TETTO:
    case CAD_POLYHEDRON:
    case CAD_TREE:
    case CAD_SKYLINE:
    case CAD_SECTION:
        return GetObjectOfKindInList(static_cast<int>(kind), index);
    case CAD_HAIKEI: {
        // These are held by value in a vector of their own, so the returned pointer is good only
        // until that vector grows or shrinks.
        std::vector<THaikei>& sets = CadManager->GetHaikeiList();
        return index >= 0 && index < static_cast<int>(sets.size())
                   ? &sets[static_cast<std::size_t>(index)]
                   : nullptr;
    }
    default:
        return nullptr;
    }
}

int Tkage::GetIndexInKind(const Tbuttai* object) const {
    if (!object) {
        return -1;
    }
    const int kind = object->GetCadType();
    if (kind == CAD_HAIKEI) {
        const std::vector<THaikei>& sets = CadManager->GetHaikeiList();
        for (std::size_t i = 0; i < sets.size(); ++i) {
            // Compared by address: a copy of a set, even an equal one, is not found.
            if (&sets[i] == object) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    if (!GetObjectOfKind(static_cast<unsigned>(kind), 0)) {
        return -1; // no object of the kind, or a kind without a list
    }
    // Counts the same way as GetObjectOfKindInList, so the number returned here leads back to the
    // same object there.
    int n = 0;
    for (const Tbuttai* o : CadManager->Elements()) {
        if (o->GetCadType() == kind) {
            if (o == object) {
                return n;
            }
            ++n;
        }
    }
    return -1;
}

bool Tkage::HasShadowObjects() const {
    if (GetPanelCount() + CountOfKind(CAD_HOUSE) + GetBuildingCount() + GetTowerCount() +
            GetPolyhedronCount() + GetTreeCount() >
        0) {
        return true;
    }
    for (const Tbuttai* o : CadManager->Elements()) {
        // A free shape counts only when it is not a reflection screen. A document holding just
        // skylines and reflection screens therefore returns false.
        if (o->GetCadType() == CAD_FREE && !o->IsReflectionScreen()) {
            return true;
        }
    }
    return false;
}

// ---- capacity ----

TPanels Tkage::PanelList() const {
    return CadManager->Panels;
}

std::vector<Tpanel*> Tkage::WritablePanels() const {
    std::vector<Tpanel*> panels;
    for (Tbuttai* o : CadManager->Elements()) {
        if (o->GetCadType() == CAD_PANEL) {
            // The manager's Panels view gives const pointers, so writable ones are gathered from
            // the full list. The cast relies on every object of kind CAD_PANEL being a Tpanel.
            panels.push_back(static_cast<Tpanel*>(o));
        }
    }
    return panels;
}

double Tkage::GetSystemCapacity() const {
    return Capacity::GetSystemCapacity(PanelList(), RatedPower);
}
double Tkage::GetSystemCapacityOf(int inverter) const {
    return Capacity::GetSystemCapacityOf(PanelList(), RatedPower, inverter);
}
int Tkage::GetPlacedModuleCount() const {
    return Capacity::GetPlacedModuleCount(PanelList());
}
double Tkage::GetModuleArea() const {
    return Capacity::GetModuleArea(PanelList());
}

// ---- shadow animation and module shade ----

bool Tkage::RunShadowAnimation(const TShadowAnimationHooks& hooks) {
    // A step of 0 would never get from SimStart to SimEnd. This counts as success, with no hook
    // called and the loci still shown.
    if (SimStep < 1) {
        return true;
    }
    LociShown = false;
    // The leading :: picks the free function; without it the name would mean this member, which
    // takes other arguments.
    return ::RunShadowAnimation(GetTime(), SimStart, SimEnd, SimStep, hooks);
}

void Tkage::CalcModuleShade(TModuleShadeSystem& system, const std::vector<const Tplate*>& pieces) {
    // The panel list is built anew for each run, so panels added or deleted since the last one are
    // accounted for. shadeContext_ is a member and lasts from one run to the next.
    ModuleShade::CalcModuleShade(WritablePanels(), GetSun(), pieces, ShadeMode, ShadeCurve, system,
                                 shadeContext_);
}

void Tkage::ClearModuleShade(TModuleShadeSystem& system) {
    ModuleShade::ClearModuleShade(WritablePanels(), system);
}
