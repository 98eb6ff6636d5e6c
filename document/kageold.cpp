// Project files older than format version 5: a run of 16-bit records from the
// start of the file, with the document's records among the other owners'.

#include "document/kage.h"

#include "core/documentversion.h"
#include "core/sections.h"
#include "core/timeconfig.h"
#include "model/build.h"
#include "model/cadtype.h"
#include "model/free.h"
#include "model/house.h"
#include "model/panel.h"
#include "model/polyhedron.h"
#include "model/site.h"
#include "model/tower.h"
#include "platform/locale.h"

#include <memory>

namespace {

// Loads project files built from 16-bit records, each an int16 tag, an int16 length and a payload.
// ReadFileVersion walks the records only as far as the version one and sets the document format
// version, which the building and free shape readers depend on. ReadOld empties the document,
// walks the records again and hands each to the reader for its tag; objects go into CadManager,
// while settings gather in a local copy that is put back at the end. SplitOldAttachments runs
// after the walk, because it needs all buildings loaded before it turns their roof blocks and
// antennas into objects.
enum : int16_t {
    kOldVersion = 0,
    kOldEnd = 1,
    kOldView = 257,
    kOldPosition = 258,
    kOldTime = 259,
    kOldPanels = 261,
    kOldAngles = 262,
    kOldSun = 263,
    kOldestTowers = 265,
    kOldestHouses = 266,
    kOldestSite = 267,
    kOldBuildingList = 268,
    kOldPeriod = 269,
    kOldHouses = 270,
    kOldFreeShapes = 271,
    kOldSite = 272,
    kOldSettingsShort = 273,
    kOldSettings = 274,
    kOldPanelCount = 275,
    kOldPanel = 276,
    kOldStation = 277,
    kOldTowers = 279,
    kOldAnnualAlbedo = 280,
    kOldShadeMode = 281,
    kOldPolyhedra = 282,
    kOldTimeConfig = 283,
    kOldMetpvVersion = 285,
    kOldPrintTextsTag = 286,
};

// A negative tag or one above this limit ends the walk in ReadOld just as kOldEnd does, without
// marking the file as damaged.
constexpr int16_t kHighestOldTag = 4096;

// The payload a record of fixed fields needs; 0 for the others.
int32_t FixedLength(int16_t tag) {
    // Each sum lists the field widths in the order ReadOld reads them, so the two must change
    // together. The long settings record, for instance, needs 21 + 101 + 101 + 300 + 2 + 21 = 546
    // bytes, the 2 being the int16 meteoDB.
    switch (tag) {
    case kOldVersion:
        return 2;
    case kOldView:
        return 4 * 4;
    // Three floats are the least; a longer record carries two more for the station.
    case kOldPosition:
        return 3 * 4;
    case kOldTime:
        return 4;
    // This is the short form of two int16 values. ReadOld tells the float form from it by the
    // record's length.
    case kOldAngles:
        return 4;
    case kOldSun:
        return 2 * 4;
    case kOldPeriod:
        return 7 * 2;
    case kOldSettingsShort:
        return 21 + 35 + 35 + 300 + 2 + 21;
    case kOldSettings:
        return 21 + 101 + 101 + 300 + 2 + 21;
    case kOldStation:
        return 2 + 21 + 100;
    case kOldAnnualAlbedo:
        return 8;
    case kOldShadeMode:
        return 2;
    case kOldMetpvVersion:
        return 4;
    case kOldPrintTextsTag:
        return 100 + 300 + 100 + 500;
    // Lists and unknown tags pass the length test; lists are held to their own counts instead.
    default:
        return 0;
    }
}

// The smallest record 276: its int16 tag and length and the int16 index.
constexpr int64_t kOldPanelRecordMin = 6;

// An int16 count of records of at least one byte that fits what is left.
int32_t ReadCount(HBINFILE file) {
    // Negative and oversized counts both come back as -1, so callers need only test for a value
    // below zero. With 40 bytes left, a count of 41 is refused before any object is made.
    const int32_t count = BinReadShort(file);
    return (count >= 0 && count <= BinRemaining(file)) ? count : -1;
}

} // namespace

// Starts at the beginning of the file wherever the position was, and leaves it wherever the search
// stopped. Without a version record it returns 0 and leaves the current format version as it was.
int Tkage::ReadFileVersion(HBINFILE file) {
    BinSeek(file, 0, BIN_BEGIN);
    // Four bytes are a record's tag and length; anything shorter cannot start a record.
    while (BinRemaining(file) >= 4) {
        const int32_t start = BinTell(file);
        const int16_t tag = BinReadShort(file);
        const int16_t stored = BinReadShort(file);
        if (tag == kOldVersion) {
            const int version = BinReadShort(file);
            SetDocumentFormatVersion(version);
            return version;
        }
        const int32_t length = SectionLength16(tag, stored);
        // The sum is made in 64 bits so that a large length cannot wrap round and pass the test
        // below. A record at 100 with a length of 16 puts the next one at 120.
        const int64_t next = int64_t{start} + 4 + length;
        if (length < 0 || next > BinSize(file)) {
            break;
        }
        BinSeek(file, static_cast<int32_t>(next), BIN_BEGIN);
    }
    return 0;
}

// Damage in one record does not undo the others: what could be read stays in the document, and the
// result is false with the file's error flag set. Only a length that cannot be followed ends the
// walk early.
bool Tkage::ReadOld(HBINFILE file, const Tpv& modules) {
    ClearForRead();
    TCadManager& model = *CadManager;
    // A working copy: values without a record in the file keep what the document had, and the
    // model gets the settings only once they are complete.
    Tsetubi setubi = model.GetSetubi();
    std::vector<std::unique_ptr<Tpanel>> announced; // record 275's arrays
    // Stays 0.0 without its record, which leaves the weather data choice below unchanged.
    double metpvVersion = 0.0;
    bool sound = true;

    // The callback is set before the record is read. The model takes the panel over only after a
    // good read; until then the unique_ptr frees it on failure. Records 261 and 276 both come
    // through here.
    auto addPanel = [&](std::unique_ptr<Tpanel> panel) {
        panel->SetAzimuthOffsetCallback(model.AzimuthOffsetCallback);
        if (!panel->ReadOldRecord(file, modules)) {
            return false;
        }
        model.Add(panel.release());
        return true;
    };
    // Houses; their attached shapes are not converted, so a save of the
    // document is asked for first.
    auto readHouses = [&](int16_t tag) {
        const int32_t count = ReadCount(file);
        if (count < 0) {
            return false;
        }
        bool attachments = false;
        // A damaged house ends the list, since the start of the next one is then unknown; the
        // houses before it stay in the model.
        for (int32_t i = 0; i < count; ++i) {
            auto house = std::make_unique<THouse>();
            house->SetDefaultColor(ColorSetting);
            if (!(tag == kOldestHouses ? house->ReadOldest(file) : house->ReadOld(file))) {
                return false;
            }
            attachments = attachments || house->HasLegacyAttachments();
            model.Add(house.release());
        }
        // One entry with an empty payload stands for the whole record, however many of its houses
        // have attachments.
        if (attachments) {
            UnconvertedRecords.push_back(TCarriedSection{tag, {}});
        }
        return true;
    };
    // The outline is read into a local object and copied to the heap only if it is valid. A site
    // that reads well but is not valid is left out without counting as damage.
    auto readSite = [&](bool oldest) {
        Tsikiti site;
        const bool ok = oldest ? site.ReadOldOutline(file) : site.ReadOld(file);
        if (ok && site.IsValid()) {
            model.AddSite(new Tsikiti(site));
        }
        return ok;
    };
    // The maker is passed in so that a caller can prepare an object, such as setting its colour,
    // before the record is read. Objects read before a damaged one stay in the model.
    auto readList = [&](auto make, auto readOne) {
        const int32_t count = ReadCount(file);
        if (count < 0) {
            return false;
        }
        for (int32_t i = 0; i < count; ++i) {
            auto object = make();
            if (!readOne(*object)) {
                return false;
            }
            model.Add(object.release());
        }
        return true;
    };

    BinSeek(file, 0, BIN_BEGIN);
    const int32_t fileSize = BinSize(file);
    while (BinRemaining(file) >= 4) {
        const int32_t start = BinTell(file);
        const int16_t tag = BinReadShort(file);
        const int16_t stored = BinReadShort(file);
        // This is a normal end: sound is left alone, and whatever follows in the file is not
        // looked at.
        if (tag == kOldEnd || tag < 0 || tag > kHighestOldTag) {
            break;
        }
        const int32_t length = SectionLength16(tag, stored);
        const int64_t next = int64_t{start} + 4 + length;
        // Without a usable length the next record cannot be found, so the walk ends here and the
        // file counts as damaged.
        if (length < 0 || next > fileSize) {
            sound = false;
            break;
        }
        // Clears what an earlier record left, so that the BinFailed test below speaks for this
        // record alone; earlier damage is already held in sound.
        BinClearError(file);
        // A record too short for its fixed fields changes nothing.
        bool ok = length >= FixedLength(tag);
        if (ok) {
            // Holds reads to this record's end, so a damaged list cannot eat into its neighbour.
            // It goes out of scope before the seek to the next record.
            TBinReadLimit record(file, static_cast<int32_t>(next));
            switch (tag) {
            case kOldVersion:
                SetDocumentFormatVersion(BinReadShort(file));
                break;
            case kOldView: {
                double v[4];
                for (double& d : v) {
                    d = BinReadFloat(file);
                }
                model.GetView().SetBounds(v[0], v[1], v[2], v[3]);
                break;
            }
            case kOldPosition: {
                const double a = BinReadFloat(file);
                const double b = BinReadFloat(file);
                const double c = BinReadFloat(file);
                // One position serves both site and station; a record longer than 12 bytes then
                // overwrites the station with its own. The third value goes to the model, not to
                // the settings.
                setubi.siteLatitude = setubi.stationLatitude = a;
                setubi.siteLongitude = setubi.stationLongitude = b;
                model.SetAzimuth(c);
                if (length > 12) {
                    setubi.stationLatitude = BinReadFloat(file);
                    setubi.stationLongitude = BinReadFloat(file);
                }
                break;
            }
            case kOldTime:
                GetTime().SetTotalSeconds(BinReadInt(file));
                break;
            case kOldPanels: {
                const int32_t count = ReadCount(file);
                ok = count >= 0;
                for (int32_t i = 0; ok && i < count; ++i) {
                    ok = addPanel(std::make_unique<Tpanel>());
                }
                break;
            }
            case kOldAngles:
                // Four bytes hold two whole int16 angles; a longer record holds two floats.
                if (length <= 4) {
                    SetViewAzimuth(BinReadShort(file));
                    SetViewElevation(BinReadShort(file));
                } else {
                    SetViewAzimuth(BinReadFloat(file));
                    SetViewElevation(BinReadFloat(file));
                }
                break;
            case kOldSun: {
                const double azimuth = BinReadFloat(file);
                const double altitude = BinReadFloat(file);
                model.GetSun().Azimuth = azimuth;
                model.GetSun().SetAltitude(altitude);
                break;
            }
            case kOldestTowers:
            case kOldTowers:
                ok = readList([] { return std::make_unique<Ttetto>(); },
                              [&](Ttetto& tower) {
                                  return tag == kOldestTowers ? tower.ReadOldest(file)
                                                              : tower.ReadOld(file);
                              });
                break;
            case kOldestHouses:
            case kOldHouses:
                ok = readHouses(tag);
                break;
            case kOldFreeShapes: {
                const int version = DocumentFormatVersion();
                ok = readList([] { return std::make_unique<Tfree>(); },
                              [&](Tfree& shape) { return shape.ReadOld(file, version); });
                break;
            }
            case kOldestSite:
            case kOldSite:
                ok = readSite(tag == kOldestSite);
                break;
            case kOldBuildingList:
                ok = readList(
                    [&] {
                        auto building = std::make_unique<Tbuild>();
                        building->SetDefaultColor(ColorSetting);
                        return building;
                    },
                    [&](Tbuild& building) {
                        return building.ReadOld(file, DocumentFormatVersion());
                    });
                break;
            case kOldPeriod: {
                const int32_t step = BinReadShort(file);
                // A step outside 1 to 180 becomes 60: 0 and 200 are replaced, 180 is kept.
                SimStep = (step < 1 || step > 180) ? 60 : step;
                SimStart.SetHour(BinReadShort(file));
                SimStart.SetMinute(BinReadShort(file));
                SimEnd.SetHour(BinReadShort(file));
                SimEnd.SetMinute(BinReadShort(file));
                LociShown = BinReadShort(file) != 0;
                PeriodFlag = BinReadShort(file) != 0;
                break;
            }
            case kOldSettingsShort:
            case kOldSettings: {
                const int32_t n = tag == kOldSettingsShort ? 35 : 101;
                // The first and last 21-byte texts are read only to move past them; leaving out
                // the first would shift the fields after it.
                BinReadTerminatedString(file, 21);
                setubi.spareText1 = BinReadTerminatedString(file, n);
                setubi.spareText2 = BinReadTerminatedString(file, n);
                setubi.spareLongText = BinReadTerminatedString(file, 300);
                setubi.meteoDB = BinReadShort(file);
                BinReadTerminatedString(file, 21);
                break;
            }
            case kOldPanelCount: {
                // The arrays come in the later records 276, each at least its
                // record head and index: the count is held against the rest
                // of the file, not against this record, which holds only it.
                const int32_t count = BinReadShort(file);
                ok = count >= 0 && int64_t{count} * kOldPanelRecordMin <= fileSize - next;
                // A second count record drops the arrays of an earlier one that were not read yet.
                announced.clear();
                for (int32_t i = 0; ok && i < count; ++i) {
                    announced.push_back(std::make_unique<Tpanel>());
                    announced.back()->SetDefaultColor(ColorSetting);
                }
                break;
            }
            case kOldPanel: {
                // The bounds are tested before the slot is looked at. Moving the pointer out
                // leaves the slot null, which is how a repeated index is recognised.
                const int32_t index = BinReadShort(file);
                // An index the count record did not announce (or one already
                // read) names no array: the record is skipped.
                ok = index >= 0 && index < static_cast<int32_t>(announced.size()) &&
                     announced[static_cast<std::size_t>(index)] &&
                     addPanel(std::move(announced[static_cast<std::size_t>(index)]));
                break;
            }
            case kOldStation:
                BinReadShort(file);
                setubi.placeName = BinReadTerminatedString(file, 21);
                BinReadTerminatedString(file, 100);
                break;
            case kOldAnnualAlbedo:
                setubi.albedo.SetAnnual(BinReadDouble(file));
                break;
            case kOldShadeMode:
                ShadeMode = BinReadShort(file);
                break;
            case kOldPolyhedra:
                ok = readList([] { return std::make_unique<Tpolyhedron>(); },
                              [&](Tpolyhedron& polyhedron) { return polyhedron.ReadOld(file); });
                break;
            case kOldTimeConfig: {
                TTimeConfig scratch;
                // Without a timeConfig the record is still read, into an object that is then
                // dropped, so damage in it is noticed all the same.
                ok = (setubi.timeConfig ? *setubi.timeConfig : scratch).ReadOld(file);
                break;
            }
            case kOldMetpvVersion:
                // Only kept here: the weather data number it bears on may come in a later record,
                // so the two are compared after the walk.
                metpvVersion = BinReadFloat(file);
                break;
            case kOldPrintTextsTag:
                PrintTitle = BinReadTerminatedString(file, 100);
                PrintAddress = BinReadTerminatedString(file, 300);
                FreeTitle = BinReadTerminatedString(file, 100);
                FreeWords = BinReadTerminatedString(file, 500);
                break;
            default:
                break;
            }
        }
        sound = sound && ok && !BinFailed(file);
        // Goes to the computed start of the next record, however much of this one its reader used.
        BinSeek(file, static_cast<int32_t>(next), BIN_BEGIN);
    }
    BinClearError(file);

    // ComManager is cleared before and after the split, so that nothing loading or converting left
    // in it outlasts the read.
    ComManager->Clear();
    CadManager->RenumberIds();
    SplitOldAttachments();
    ComManager->Clear();

    // The limit lies just below 2, so a version stored as 2.0 passes: meteoDB 2 becomes 3 with it,
    // but stays 2 with 1.5 or with no version record.
    if (setubi.meteoDB == 2 && metpvVersion > 1.99) {
        setubi.meteoDB = 3;
    }
    if (DocumentFormatVersion() <= 3 && !Platform::IsJapaneseEdition() && setubi.meteoDB == 0) {
        setubi.meteoDB = 5;
    }
    // HASP needs its file, which a document does not carry.
    if (Meteo::IsNotInCategory(setubi.meteoDB, 6) || setubi.meteoDB == 6) {
        setubi.meteoDB = 12;
    }
    // The station is chosen again from the stored search point.
    setubi.SelectNearestStation();
    // The order matters: meteoDB has its final value before the station is chosen, the monthly
    // values follow the station, and the model gets the finished copy last.
    setubi.RefreshMonthlyMeteo();
    SetSetubi(setubi);
    ShowStoredPrintTexts();
    // The flag was cleared after the walk, so it is set again here for callers that look at the
    // file rather than the result.
    if (!sound) {
        BinSetError(file);
    }
    return sound;
}

void Tkage::SplitOldAttachments() {
    // The attached shapes of old house records stay unconverted: which of their
    // values give which shape is not known. Rooftop blocks become buildings of
    // every building, not only of the last one; a building's antenna becomes
    // a free shape standing on its roof.
    std::vector<Tbuild*> hosts;
    // The hosts are collected first because Add changes the list being walked. It also keeps the
    // buildings made below from being treated as hosts themselves.
    for (Tbuttai* object : CadManager->Elements()) {
        if (object->GetCadType() == CAD_BUILDING) {
            hosts.push_back(static_cast<Tbuild*>(object));
        }
    }
    for (Tbuild* host : hosts) {
        // The clamp keeps the index within LegacyBlocks whatever count the host holds: -3 gives no
        // blocks.
        const int count = std::clamp(host->LegacyBlockCount, 0, Tbuild::kMaxLegacyBlocks);
        for (int i = 0; i < count; ++i) {
            const TLegacyRoofBlock& block = host->LegacyBlocks[static_cast<std::size_t>(i)];
            auto building = std::make_unique<Tbuild>();
            building->SetDefaultColor(ColorSetting);
            // The host's height, Z and first corner go along, since the block is placed in
            // relation to its building.
            building->InitRoofBlock(block.xs.data(), block.ys.data(), block.height,
                                    block.nameVisible, block.name, host->Height, host->Z,
                                    host->Vertices[0]);
            CadManager->Add(building.release());
        }
        host->LegacyBlockCount = 0; // converted: not made again
    }
    // Numbers the antennas made, not the hosts: if only the second and fifth buildings have one,
    // they get 0 and 1.
    int antennas = 0;
    for (Tbuild* host : hosts) {
        const TLegacyAntenna& antenna = host->LegacyAntenna;
        if (!antenna.present) {
            continue;
        }
        // The offsets are from the building's first corner; the disc stands
        // on the roof at the antenna's height.
        auto shape = std::make_unique<Tfree>();
        shape->SetDefaultColor(ColorSetting);
        shape->InitLegacyAntenna(true, static_cast<float>(host->Vertices[0].x),
                                 static_cast<float>(host->Vertices[0].y), antenna.x, antenna.y,
                                 static_cast<float>(host->Height), antenna.size, antenna.height,
                                 static_cast<float>(host->Z), antenna.direction, antennas++);
        CadManager->Add(shape.release());
        // This must come after InitLegacyAntenna: antenna is a reference to this very member, and
        // an earlier reset would wipe the values being passed.
        host->LegacyAntenna = TLegacyAntenna(); // converted: not made again
    }
}
