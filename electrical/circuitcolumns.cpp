/*
 * Supplies the captions, cell texts and sort order of the array list's columns, each column being
 * named by a tag. CellText and CompareArrays share the helpers for counts, corners, height, width
 * and length, so such a cell and its sorting rest on one value. Arrays are looked up by Id in the
 * context's panel list, and that position leads to the wiring model's counts. The last functions
 * keep the column layout as a list of tags in display order, where an absent tag means a hidden
 * column.
 */
#include "electrical/circuitcolumns.h"

#include "core/numformat.h"
#include "geometry/plate.h"
#include "localisation/transstring.h"
#include "model/cadtype.h"
#include "model/panel.h"
#include "model/wiringcontrol.h"
#include "platform/codec.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace CircuitColumns {

namespace {

const auto& Texts() {
    return Translation::TransString().GetVesmiraIni()->IV_mdl_Kousei_frm;
}

enum class TKey { Text, Int, Real, Flag };

std::string OnOff(bool on) {
    return on ? "ON" : "OFF";
}

std::string Real3(std::optional<double> v) {
    return v ? FormatFixed(*v, 3) : "---";
}

template <typename T> int Compare(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// A missing value sorts before every number.
int Compare(std::optional<double> a, std::optional<double> b) {
    // has_value gives bools, false before true, so two missing values are equal. The calls here
    // with bool and double match the template exactly and therefore do not come back to this
    // overload.
    if (!a || !b) {
        return Compare(a.has_value(), b.has_value());
    }
    return Compare(*a, *b);
}

// For PANEL_BARA the corner comes from the map by array Id, and an Id not in the map gives no
// value, shown as "---" and sorted first. Other shapes use their own position.
std::optional<double> Corner(const Tpanel& a, const THouseArrayCorners& corners, bool x) {
    if (a.ArrayShape != PANEL_BARA) {
        const TPoint3 at = a.GetPosition();
        return x ? at.x : at.y;
    }
    const auto it = corners.find(a.Id);
    if (it == corners.end()) {
        return std::nullopt;
    }
    return x ? it->second.X : it->second.Y;
}

// panelIndex is a position in the context's panel list; the wiring model has its own panel
// numbers, so it is translated first. An array the model does not know counts 0, and a negative
// count is raised to 0.
int StateCount(const TColumnContext& c, int panelIndex, int state) {
    const int panel = c.Wiring.FindPanelByArrayIndex(panelIndex);
    return panel < 0 ? 0 : std::max(0, c.Wiring.CountPanelModulesInState(panel, state));
}

} // namespace

std::string ColumnCaption(int tag) {
    const auto& t = Texts();
    switch (tag) {
    case ColName:
        return t.Name;
    case ColMaker:
        return t.Maker;
    case ColModel:
        return t.Model;
    case ColUnwired:
        return t.Unwired;
    case ColWired:
        return t.Wired;
    case ColX:
        return t.X;
    case ColY:
        return t.Y;
    case ColZ:
        return t.Z;
    case ColDirection:
        return t.Direction;
    case ColTilt:
        return t.Tilt;
    case ColShape:
        return t.Shape;
    case ColWidth:
        return t.Width;
    case ColHeight:
        return t.Height;
    case ColColumns:
        return t.Columns;
    case ColRows:
        return t.Rows;
    case ColReflection:
        return t.Reflection;
    case ColTracking:
        return t.Tracking;
    case ColArch:
        return t.Arch;
    case ColBipv:
        return t.Bipv;
    case ColCreation:
        return t.Creation;
    default:
        return {};
    }
}

bool IsRightAligned(int tag) {
    switch (tag) {
    case ColName:
    case ColMaker:
    case ColModel:
    case ColShape:
    case ColReflection:
    case ColTracking:
    case ColArch:
    case ColBipv:
        return false;
    default:
        return true;
    }
}

// Compares Ids, not addresses, so a copy of a panel is found too. With a repeated Id the first
// position wins; the list itself must hold no null.
int FindPanelIndex(const std::vector<const Tpanel*>& panels, const Tpanel* panel) {
    if (panel == nullptr) {
        return -1;
    }
    for (std::size_t i = 0; i < panels.size(); ++i) {
        if (panels[i]->Id == panel->Id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int CountUnwiredModules(const TColumnContext& c, int panelIndex) {
    return StateCount(c, panelIndex, 0);
}

// Only state 2 counts here and only state 0 in CountUnwiredModules, so a module in another state
// would appear in neither column.
int CountWiredModules(const TColumnContext& c, int panelIndex) {
    return StateCount(c, panelIndex, 2);
}

std::optional<double> ArrayXValue(const Tpanel& a, const THouseArrayCorners& corners) {
    return Corner(a, corners, true);
}

std::optional<double> ArrayYValue(const Tpanel& a, const THouseArrayCorners& corners) {
    return Corner(a, corners, false);
}

double ArrayZValue(const Tpanel& a) {
    if (a.ArrayShape != PANEL_BARA) {
        return a.GetBaseHeight();
    }
    double z = std::numeric_limits<double>::infinity();
    const int plates = std::min<int>(a.PlateCount, static_cast<int>(a.Plates.size()));
    for (int i = 0; i < plates; ++i) {
        for (const TPoint3& p : a.Plates[static_cast<std::size_t>(i)].points) {
            z = std::min(z, p.z);
        }
    }
    // Infinity left over means that no plate point was seen, and the base height stands in;
    // otherwise the infinity would reach the cell and the sorting.
    return z == std::numeric_limits<double>::infinity() ? a.GetBaseHeight() : z;
}

double ArrayWidth(const Tpanel& a) {
    const double pitch = a.ModuleWidth + a.PitchHorizontal;
    const int c = a.ModuleNumberHorizontal;
    switch (a.ArrayShape) {
    case PANEL_BARA:
        return a.ArrayWidth;
    case PANEL_HISI:
        // A slanted array grows by half of RhombusDifference, in pitches, per row after the first:
        // difference 0.5, 4 rows, 10 columns and pitch 1 give (0.5 * 0.5 * 3 + 10) * 1 = 10.75.
        return (0.5 * a.RhombusDifference * (a.ModuleNumberVertical - 1) + c) * pitch;
    default:
        return pitch * c;
    }
}

// Uses the row count for every shape, PANEL_BARA included, though ArrayWidth reads a stored width
// for that one.
double ArrayLength(const Tpanel& a) {
    return (a.ModuleHeight + a.PitchVertical) * a.ModuleNumberVertical;
}

// The host is asked first: an array on a building or section shows that text whatever its
// ArrayShape.
std::string ShapeText(const Tpanel& a) {
    if (a.HostKind == CAD_BUILDING) {
        return Texts().BuildingArray;
    }
    if (a.HostKind == CAD_SECTION) {
        return Texts().SectionArray;
    }
    const auto& m = Translation::TransString().GetVesmiraIni()->ModuleData;
    switch (static_cast<int>(a.ArrayShape)) {
    case PANEL_KUKEI:
        return m.Rectangle;
    case PANEL_NINI:
        return m.Free;
    case PANEL_HISI:
        return m.Parallelogram;
    case PANEL_BARA:
        return m.HouseAttached;
    default:
        return "---";
    }
}

std::string TrackingText(const Tpanel& a) {
    const auto& t = Texts();
    switch (static_cast<int>(a.TrackingType)) {
    case PANEL_TUIBI_NASI:
        return t.NoTracking;
    case PANEL_TUIBI_HOI:
        return t.HorizontalTracking;
    case PANEL_TUIBI_BOTH:
        return t.TwoAxisTracking;
    case PANEL_TUIBI_KSYA:
        return t.VerticalTracking;
    default:
        return "---";
    }
}

std::string CellText(int tag, const TColumnContext& c, const Tpanel* panel) {
    // The lookup doubles as the null check: a null panel, or one whose Id is not in the list,
    // gives an empty cell before the pointer is dereferenced.
    const int index = FindPanelIndex(c.Panels, panel);
    if (index < 0) {
        return {};
    }
    const Tpanel& a = *panel;
    switch (tag) {
    case ColName:
        return a.Name;
    case ColMaker:
        return a.GetModuleMaker();
    case ColModel:
        return a.GetModuleModelNumber();
    case ColUnwired:
        return std::to_string(CountUnwiredModules(c, index));
    case ColWired:
        return std::to_string(CountWiredModules(c, index));
    case ColX:
        return Real3(ArrayXValue(a, c.Corners));
    case ColY:
        return Real3(ArrayYValue(a, c.Corners));
    case ColZ:
        return FormatFixed(ArrayZValue(a), 3);
    case ColDirection:
        return FormatFixed(a.Direction, 2);
    case ColTilt:
        return FormatFixed(a.Tilt, 2);
    case ColShape:
        return ShapeText(a);
    case ColWidth:
        return FormatFixed(ArrayWidth(a), 3);
    case ColHeight:
        return FormatFixed(ArrayLength(a), 3);
    case ColColumns:
        return std::to_string(a.ModuleNumberHorizontal);
    case ColRows:
        return std::to_string(a.ModuleNumberVertical);
    case ColReflection:
        return OnOff(a.ReflectedLightVisible);
    case ColTracking:
        return TrackingText(a);
    case ColArch:
        return OnOff(a.ArchChecked);
    case ColBipv:
        return OnOff(a.RoofMaterialChecked);
    case ColCreation:
        return std::to_string(index + 1);
    default:
        return {};
    }
}

// Orders by the bytes of code page 932, not by Unicode: 亜 (88 9F) comes before 一 (88 EA), the
// reverse of their code points. Case matters, and digits compare as characters, so "PV10" comes
// before "PV2". When one text begins the other, the shorter goes first.
int CompareText(const std::string& a, const std::string& b) {
    const std::string x = Platform::Codec::FromUtf8(a, Platform::Codec::TCodePage::Cp932);
    const std::string y = Platform::Codec::FromUtf8(b, Platform::Codec::TCodePage::Cp932);
    const std::size_t n = std::min(x.size(), y.size());
    const int r = n == 0 ? 0 : std::memcmp(x.data(), y.data(), n);
    if (r != 0) {
        return r < 0 ? -1 : 1;
    }
    return Compare(x.size(), y.size());
}

// Returns -1, 0 or 1. Both pointers must be non-null, as they are dereferenced at once. Equal
// values and unknown tags give 0, so the order among such arrays is up to the sort that uses this.
int CompareArrays(int tag, const TColumnContext& c, const Tpanel* pa, const Tpanel* pb) {
    const Tpanel& a = *pa;
    const Tpanel& b = *pb;
    switch (tag) {
    case ColName:
        return CompareText(a.Name, b.Name);
    case ColMaker:
        return CompareText(a.GetModuleMaker(), b.GetModuleMaker());
    case ColModel:
        return CompareText(a.GetModuleModelNumber(), b.GetModuleModelNumber());
    case ColUnwired:
        return Compare(CountUnwiredModules(c, FindPanelIndex(c.Panels, pa)),
                       CountUnwiredModules(c, FindPanelIndex(c.Panels, pb)));
    case ColWired:
        return Compare(CountWiredModules(c, FindPanelIndex(c.Panels, pa)),
                       CountWiredModules(c, FindPanelIndex(c.Panels, pb)));
    case ColX:
        return Compare(ArrayXValue(a, c.Corners), ArrayXValue(b, c.Corners));
    case ColY:
        return Compare(ArrayYValue(a, c.Corners), ArrayYValue(b, c.Corners));
    case ColZ:
        return Compare(ArrayZValue(a), ArrayZValue(b));
    case ColDirection:
        return Compare(a.Direction, b.Direction);
    case ColTilt:
        return Compare(a.Tilt, b.Tilt);
    case ColShape:
        // Sorts by the shape code, not by the text shown: the host kind, which ShapeText looks at
        // first, plays no part.
        return Compare<int>(a.ArrayShape, b.ArrayShape);
    case ColWidth:
        return Compare(ArrayWidth(a), ArrayWidth(b));
    case ColHeight:
        return Compare(ArrayLength(a), ArrayLength(b));
    case ColColumns:
        return Compare(a.ModuleNumberHorizontal, b.ModuleNumberHorizontal);
    case ColRows:
        return Compare(a.ModuleNumberVertical, b.ModuleNumberVertical);
    case ColReflection:
        return Compare(a.ReflectedLightVisible, b.ReflectedLightVisible);
    case ColTracking:
        return Compare<int>(a.TrackingType, b.TrackingType);
    case ColArch:
        return Compare(a.ArchChecked, b.ArchChecked);
    case ColBipv:
        return Compare(a.RoofMaterialChecked, b.RoofMaterialChecked);
    case ColCreation:
        return Compare(FindPanelIndex(c.Panels, pa), FindPanelIndex(c.Panels, pb));
    default:
        return 0;
    }
}

std::vector<int> InitialColumnOrder() {
    std::vector<int> order(kColumnCount);
    for (int i = 0; i < kColumnCount; ++i) {
        order[static_cast<std::size_t>(i)] = i;
    }
    return order;
}

bool IsShown(const std::vector<int>& order, int tag) {
    return std::find(order.begin(), order.end(), tag) != order.end();
}

// The tag doubles as the place to insert: showing 2 in {0, 1, 3, 4} gives {0, 1, 2, 3, 4}, while 3
// in {0, 5} lies past the end and is appended. Unknown tags and ones already shown change nothing,
// so no repeats are added.
void ShowColumn(std::vector<int>& order, int tag) {
    if (tag < 0 || tag >= kColumnCount || IsShown(order, tag)) {
        return;
    }
    if (static_cast<int>(order.size()) > tag) {
        order.insert(order.begin() + tag, tag);
    } else {
        order.push_back(tag);
    }
}

void HideColumn(std::vector<int>& order, int tag) {
    if (tag == ColName) {
        return;
    }
    order.erase(std::remove(order.begin(), order.end(), tag), order.end());
}

// tags and widths run in parallel; a column of width 0, or without a width, counts as hidden and
// is left out.
std::vector<int> ReadColumnOrder(const std::vector<int>& tags, const std::vector<int>& widths) {
    std::vector<int> order;
    for (std::size_t i = 0; i < tags.size(); ++i) {
        if (i < widths.size() && widths[i] > 0) {
            order.push_back(tags[i]);
        }
    }
    return order;
}

} // namespace CircuitColumns
