// The records of the model objects and of the core values stored in project
// documents, in their current and older forms. The first input byte chooses
// the reader. A refused record must leave its object exactly as it was.

#include "fuzz/fuzztarget.h"

#include "core/colorsetting.h"
#include "core/monthly.h"
#include "core/timeconfig.h"
#include "geometry/plate.h"
#include "model/build.h"
#include "model/hanshamoni.h"
#include "model/horizon.h"
#include "model/panel.h"
#include "model/polyhedron.h"
#include "model/pvmodule.h"
#include "model/section.h"
#include "model/site.h"
#include "model/skyline.h"
#include "model/sun.h"
#include "model/tower.h"
#include "model/tree.h"

#include <cmath>

namespace FuzzRecords {

// The bytes an object writes serve both as its snapshot in Checked and as seed material. The two
// plain overloads below win over this template for their types. They must stay above Checked: its
// call finds only overloads declared before it, or in namespaces tied to the argument's type.
template <class T> std::string Stored(const T& object) {
    return Fuzz::WrittenBytes([&](HBINFILE f) { object.Write(f); });
}
// For the sun only the horizon record is written, so a comparison covers what that record holds
// and nothing else in the object.
std::string Stored(const Tsun& sun) {
    return Fuzz::WrittenBytes([&](HBINFILE f) { sun.WriteHorizonRecord(f); });
}
std::string Stored(const TCheckAreas& monitors) {
    return Fuzz::WrittenBytes([&](HBINFILE f) { WriteCheckAreas(f, monitors); });
}

// Reads with a reader that promises to change nothing when it refuses the
// record (its result says damaged, or the file's error flag is set).
template <class T, class TRead> void Checked(T& object, TRead read) {
    // The snapshot has to be taken before the reader runs. Objects are compared by their written
    // bytes, so a change in a field that the record does not write goes unnoticed here.
    const std::string before = Stored(object);
    const bool sound = read(object);
    // A false result brings the comparison into play. After a sound read the object may differ
    // freely, and nothing more is checked at this point.
    if (!sound) {
        VSM_FUZZ_CHECK(Stored(object) == before);
    }
}
// Any result other than BadLength counts as accepted, and the object may then have changed.
bool Sound(TReadResult result) {
    return result != TReadResult::BadLength;
}

// The values are the selector bytes, counted from 0 for kPanel to 22 for kPlate, with kKindCount
// at 23. A kind inserted in the middle moves the later ones, so stored inputs would then reach
// other readers. kKindCount has to stay last, as the modulo in Read depends on it.
enum TKind {
    kPanel,
    kPanelOld,
    kBuilding,
    kBuildingOld,
    kTower,
    kTowerOld,
    kTowerOldest,
    kPolyhedron,
    kPolyhedronOld,
    kTree,
    kSkyline,
    kSection,
    kSite,
    kSiteOld,
    kSiteOldOutline,
    kHorizon,
    kSunHorizon,
    kModule,
    kMonitors,
    kMonthly,
    kTimeConfig,
    kTimeConfigOld,
    kPlate,
    kKindCount
};

// Builds a fresh default object for the chosen kind and reads the rest of the input into it
// through one open file.
void Read(std::string_view data) {
    const unsigned char selector = Fuzz::Selector(data);
    Fuzz::TInputFile input(data);
    HBINFILE file = input.Open();
    const Tpv database;
    const TColorSetting colours;
    // The modulo maps any byte to a kind: 3 and 141 both give kBuildingOld, as 141 is 6 * 23 + 3.
    // The cases that test 0x80 look at the whole selector, so those two bytes still differ there.
    switch (selector % kKindCount) {
    case kPanel: {
        Tpanel panel;
        Checked(panel, [&](Tpanel& p) { return Sound(p.Read(file, database)); });
        break;
    }
    case kPanelOld: {
        Tpanel panel;
        Checked(panel, [&](Tpanel& p) { return p.ReadOldRecord(file, database); });
        break;
    }
    case kBuilding: {
        Tbuild building;
        Checked(building, [&](Tbuild& b) { return Sound(b.Read(file, &colours)); });
        break;
    }
    case kBuildingOld: {
        Tbuild building;
        // Selector 3 passes 4 and selector 141 passes 8. The call does not go through Checked, so
        // no unchanged object is demanded; the run only has to come through the read.
        building.ReadOld(file, selector & 0x80 ? 8 : 4);
        break;
    }
    case kTower: {
        Ttetto tower;
        Checked(tower, [&](Ttetto& t) { return Sound(t.Read(file)); });
        break;
    }
    case kTowerOld: {
        Ttetto tower;
        // Read without Checked, like the old building: nothing is asked of the tower afterwards.
        tower.ReadOld(file);
        break;
    }
    case kTowerOldest: {
        Ttetto tower;
        tower.ReadOldest(file);
        break;
    }
    case kPolyhedron: {
        Tpolyhedron polyhedron;
        Checked(polyhedron, [&](Tpolyhedron& p) { return Sound(p.Read(file)); });
        break;
    }
    case kPolyhedronOld: {
        Tpolyhedron polyhedron;
        polyhedron.ReadOld(file);
        break;
    }
    case kTree: {
        TTree tree;
        Checked(tree, [&](TTree& t) { return Sound(t.Read(file)); });
        break;
    }
    case kSkyline: {
        TSkyline skyline;
        Checked(skyline, [&](TSkyline& s) { return Sound(s.Read(file)); });
        break;
    }
    case kSection: {
        Cad::TSection section;
        Checked(section, [&](Cad::TSection& s) { return Sound(s.Read(file)); });
        break;
    }
    case kSite: {
        Tsikiti site;
        Checked(site, [&](Tsikiti& s) { return Sound(s.Read(file)); });
        break;
    }
    case kSiteOld: {
        Tsikiti site;
        Checked(site, [&](Tsikiti& s) { return s.ReadOld(file); });
        break;
    }
    case kSiteOldOutline: {
        Tsikiti site;
        Checked(site, [&](Tsikiti& s) { return s.ReadOldOutline(file); });
        break;
    }
    case kHorizon: {
        THorizon horizon;
        Checked(horizon, [&](THorizon& h) { return Sound(h.Read(file)); });
        break;
    }
    case kSunHorizon: {
        Tsun sun;
        Checked(sun, [&](Tsun& s) { return Sound(s.ReadHorizonRecord(file)); });
        break;
    }
    case kModule: {
        Tpvmodule module;
        module.Read(file);
        break;
    }
    case kMonitors: {
        // Starts with an element in place rather than an empty list, so a refused read that
        // cleared the list would show in the comparison.
        TCheckAreas monitors(1);
        Checked(monitors, [&](TCheckAreas& m) { return Sound(ReadCheckAreas(file, m)); });
        break;
    }
    case kMonthly: {
        Tmonthly_val monthly;
        // A false result alone is not a refusal here. The object must be unchanged only if Read
        // gives false and the file's error flag is set as well.
        Checked(monthly, [&](Tmonthly_val& m) { return m.Read(file) || !BinFailed(file); });
        break;
    }
    case kTimeConfig: {
        TTimeConfig config;
        Checked(config, [&](TTimeConfig& c) { return c.Read(file) || !BinFailed(file); });
        // Stands outside Checked, so it holds for accepted and refused records alike.
        VSM_FUZZ_CHECK(std::isfinite(config.Longitude) && std::isfinite(config.TimeOffset));
        break;
    }
    case kPlate: {
        Tplate plate;
        Checked(plate, [&](Tplate& p) { return p.Read(file); });
        break;
    }
    // With the modulo above, only kTimeConfigOld (21) arrives here, since the other kinds have a
    // case of their own. A new kind without a case would also land here and be read as an old time
    // record.
    default: {
        TTimeConfig config;
        // The high bit works the other way round from the old building: selector 21 passes 10,
        // while 136, which is 5 * 23 + 21, passes 4.
        Checked(config, [&](TTimeConfig& c) { return c.ReadOld(file, selector & 0x80 ? 4 : 10); });
        // What the record's writer and the sun position take.
        VSM_FUZZ_CHECK(std::fabs(config.TimeOffset) < 24.0f &&
                       std::fabs(config.Longitude) < 360.0f);
        break;
    }
    }
}

// Built by count, as kPanel is 0 and a zero byte would end a C string.
std::string Kind(TKind kind) {
    return std::string(1, static_cast<char>(kind));
}

template <class T> std::string Record(const T& object) {
    return Stored(object);
}

// Puts the kind's byte before a record, taken either from the object's own writer or written value
// by value for the old forms. Objects are reused between seeds, which is fine because each record
// has already been copied into its string.
void Seeds(const Fuzz::TSeedSink& seed) {
    Tpanel panel;
    panel.SetArrayShape(PANEL_KUKEI);
    panel.SetModuleNumberHorizontal(4);
    panel.SetModuleNumberVertical(2);
    seed("panel", Kind(kPanel) + Record(panel));
    Tbuild building;
    building.SetDefaultShape();
    seed("building", Kind(kBuilding) + Record(building));
    // Only the monitors are replaced, so this seed differs from the one before it by what the
    // monitors add to the record.
    building.Monitors = TCheckAreas(2);
    seed("building-monitors", Kind(kBuilding) + Record(building));
    Ttetto tower;
    tower.SetDefaultShape();
    seed("tower", Kind(kTower) + Record(tower));
    tower.Monitors = TCheckAreas(2);
    seed("tower-monitors", Kind(kTower) + Record(tower));
    Tpolyhedron polyhedron;
    polyhedron.SetDefaultShape();
    seed("polyhedron", Kind(kPolyhedron) + Record(polyhedron));
    polyhedron.Monitors = TCheckAreas(2);
    seed("polyhedron-monitors", Kind(kPolyhedron) + Record(polyhedron));
    TTree tree;
    tree.SetDefaultShape();
    seed("tree", Kind(kTree) + Record(tree));
    TSkyline skyline;
    seed("skyline", Kind(kSkyline) + Record(skyline));
    Cad::TSection section;
    seed("section", Kind(kSection) + Record(section));
    Tsikiti site;
    seed("site", Kind(kSite) + Record(site));
    Tsun sun;
    seed("sun-horizon", Kind(kSunHorizon) + Stored(sun));
    Tpvmodule module;
    seed("module", Kind(kModule) + Record(module));
    seed("monitors", Kind(kMonitors) + Stored(TCheckAreas(2)));
    Tmonthly_val monthly;
    seed("monthly", Kind(kMonthly) + Record(monthly));
    TTimeConfig config;
    config.SetTimeOffset(1.0);
    seed("time-config", Kind(kTimeConfig) + Record(config));
    // The untagged forms, byte by byte.
    const std::string oldTime = Fuzz::WrittenBytes([](HBINFILE f) {
        // Nothing in this form names a value, so order and type alone tell the reader what comes
        // next; swapping two lines would give a different record.
        for (int32_t v : {0, 1}) {
            BinWriteInt(f, v);
        }
        BinWriteFloat(f, 135.0);
        BinWriteInt(f, 1);
        BinWriteInt(f, 0);
        BinWriteInt(f, 0);
        BinWriteFloat(f, 1.0);
    });
    // Kind gives 21 with the high bit clear, so this record is read with 10 as the second
    // argument.
    seed("time-config-old", Kind(kTimeConfigOld) + oldTime);
    const std::string oldOutline = Fuzz::WrittenBytes([](HBINFILE f) {
        // The count 3 matches the three pairs that follow: (0, 0), (10, 0) and (10, 8). The short
        // 1 closes the record.
        BinWriteShort(f, 3);
        for (float v : {0.0f, 0.0f, 10.0f, 0.0f, 10.0f, 8.0f}) {
            BinWriteFloat(f, v);
        }
        BinWriteShort(f, 1);
    });
    seed("site-old", Kind(kSiteOld) + oldOutline);
    const std::string oldTower = Fuzz::WrittenBytes([](HBINFILE f) {
        BinWriteShort(f, 2);
        for (float v : {1.0f, 2.0f, 0.5f, 8.0f, 0.0f}) {
            BinWriteFloat(f, v);
        }
        BinWriteShort(f, 1);
    });
    seed("tower-oldest", Kind(kTowerOldest) + oldTower);
    Tplate plate;
    // The four corners lie in one plane, as z equals y in each: a sloping rectangle, 2 along x.
    plate.SetPoints({{0, 0, 0}, {2, 0, 0}, {2, 1, 1}, {0, 1, 1}});
    seed("plate", Kind(kPlate) + Record(plate));
    const std::string oldPanel = Fuzz::WrittenBytes([](HBINFILE f) {
        for (float v : {3.2f, 2.0f, 4.0f, -6.0f, 0.0f, 0.0f, 30.0f}) {
            BinWriteFloat(f, v);
        }
        // From here each entry is a short tag and then its values, with no length between them. A
        // reader has to know the size of each entry, or it would take values for tags.
        BinWriteShort(f, 3); // counts
        BinWriteShort(f, 2);
        BinWriteShort(f, 2);
        BinWriteShort(f, 13); // module size
        BinWriteFloat(f, 1.6);
        BinWriteFloat(f, 1.0);
        BinWriteShort(f, 11); // wiring
        BinWriteShort(f, 1);
        BinWriteShort(f, 1);
        BinWriteShort(f, 0);
        BinWriteShort(f, 1); // end
    });
    seed("panel-old", Kind(kPanelOld) + oldPanel);
    const std::string oldBuilding = Fuzz::WrittenBytes([](HBINFILE f) {
        // After the leading short come four pairs, (1, 2), (5, 2), (5, -3) and (1, -3), which make
        // a 4 by 5 rectangle, and then the single value 6.5. The closing short is cut off again
        // further down to make room for entries.
        BinWriteShort(f, 2);
        for (float v : {1.0f, 2.0f, 5.0f, 2.0f, 5.0f, -3.0f, 1.0f, -3.0f, 6.5f}) {
            BinWriteFloat(f, v);
        }
        BinWriteShort(f, 1);
    });
    seed("building-old", Kind(kBuildingOld) + oldBuilding);
    // The 16-bit tagged entries of the older solids, every entry once: the
    // name (a flag and a terminated text of up to 21 bytes), the direction,
    // the colours, a monitor.
    const std::string monitor = Fuzz::WrittenBytes([](HBINFILE f) { TCheckAreas(1)[0].Write(f); });
    // The tags are parameters, so that solids with other numbering can share the entries. The
    // monitor's bytes are added behind the written part, so its tag must stay the last value
    // written inside.
    const auto oldEntries = [&](int16_t name, int16_t direction, int16_t colours,
                                int16_t monitorTag) {
        return Fuzz::WrittenBytes([&](HBINFILE f) {
            BinWriteShort(f, name);
            BinWriteShort(f, 1);
            BinWriteString(f, "old solid", Tbuttai::kOldNameField);
            BinWriteShort(f, direction);
            BinWriteFloat(f, 30.0);
            BinWriteShort(f, colours);
            BinWriteShort(f, 1);
            BinWriteLong(f, 0x102030);
            BinWriteLong(f, 0x405060);
            BinWriteShort(f, monitorTag);
        }) + monitor;
    };
    const std::string oldTowerTagged = Fuzz::WrittenBytes([](HBINFILE f) {
        BinWriteShort(f, 2);
        for (float v : {1.0f, 2.0f, 0.5f, 8.0f, 0.25f}) {
            BinWriteFloat(f, v);
        }
        // The tower's own entries come before the shared ones. The closing 1 is added at the very
        // end, since entries placed after it would lie beyond the end of the list.
        BinWriteShort(f, 3);
        BinWriteShort(f, 6);
        BinWriteShort(f, 1);
        BinWriteShort(f, 8);
        BinWriteDouble(f, 0.3);
    }) + oldEntries(4, 5, 6, 7) + Fuzz::WrittenBytes([](HBINFILE f) { BinWriteShort(f, 1); });
    seed("tower-old", Kind(kTowerOld) + oldTowerTagged);
    const std::string oldPolyhedron = Fuzz::WrittenBytes([](HBINFILE f) {
        BinWriteShort(f, 2);
        for (float v : {4.5f, -6.5f, 7.25f, 1.75f, 2.5f}) {
            BinWriteFloat(f, v);
        }
        BinWriteShort(f, 3);
        BinWriteShort(f, 2);
        BinWriteShort(f, 1);
    }) + oldEntries(4, 5, 6, 7) + Fuzz::WrittenBytes([](HBINFILE f) { BinWriteShort(f, 1); });
    seed("polyhedron-old", Kind(kPolyhedronOld) + oldPolyhedron);
    // The building's colour entry: 18 bytes in both forms; the selector's
    // high bit reads it as a document of version 8, without it of version 4.
    const std::string oldBuildingEntries =
        oldBuilding.substr(0, oldBuilding.size() - 2) + Fuzz::WrittenBytes([](HBINFILE f) {
            // The old building's last two bytes, its closing short, were removed so that the list
            // goes on here. This entry's value is one short and four longs, 2 + 4 * 4 = 18 bytes.
            BinWriteShort(f, 14);
            BinWriteShort(f, 1);
            for (int32_t c : {0x10, 0x20, 0x30, 0x40}) {
                BinWriteLong(f, c);
            }
            BinWriteShort(f, 13);
            BinWriteFloat(f, 15.0);
            BinWriteShort(f, 17);
            BinWriteShort(f, 3);
            // The tag for the monitor, whose bytes are joined on directly after this block; an
            // entry added below this line would separate the two.
            BinWriteShort(f, 16);
        }) + monitor + Fuzz::WrittenBytes([](HBINFILE f) { BinWriteShort(f, 1); });
    seed("building-old-v4", Kind(kBuildingOld) + oldBuildingEntries);
    // Adding a multiple of kKindCount keeps the remainder 3. Five times would give 118, still
    // without the high bit. The assertion stops the build if a changed number of kinds takes the
    // value out of 128 to 255; with this formula 21 to 42 kinds fit.
    constexpr int kHighBitOld = kBuildingOld + 6 * kKindCount; // 141: the same kind, bit 0x80
    static_assert((kHighBitOld & 0x80) != 0 && kHighBitOld < 256);
    // Kind takes a TKind, so the byte is made by hand. Where char is signed, 141 is stored as a
    // negative value, and reading it as unsigned char gives 141 again.
    seed("building-old-v8", std::string(1, static_cast<char>(kHighBitOld)) + oldBuildingEntries);
}

} // namespace FuzzRecords

VSM_FUZZ_TARGET(records, FuzzRecords::Read, FuzzRecords::Seeds)
