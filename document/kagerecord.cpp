// The document's section of the project file: its sub-sections in the order
// written, the reader that takes each one within its own length, and what
// every read does afterwards.

#include "document/kage.h"
#include "document/kagerecordtags.h"
#include "document/panellinks.h"

#include "core/documentversion.h"
#include "core/sections.h"
#include "model/build.h"
#include "model/free.h"
#include "model/house.h"
#include "model/haikei.h"
#include "model/panel.h"
#include "model/polyhedron.h"
#include "model/section.h"
#include "model/site.h"
#include "model/skyline.h"
#include "model/tower.h"
#include "model/tree.h"
#include "platform/codec.h"

#include <algorithm>
#include <memory>

using namespace KageRecord;

namespace {

// Counted texts are read into a buffer of this many bytes.
constexpr int32_t kCountedTextBuffer = 1024;
// Both the count Write stores and the most Read accepts, so ShadeCurve must have room for indices
// 0 to 100.
constexpr int32_t kShadeCurvePoints = 101;

// The encoded text is cut to 1023 bytes, one below the buffer, so that what is written here passes
// the length test in ReadCountedText.
void WriteCountedText(HBINFILE file, const std::string& text) {
    BinWriteCountedString(file, Platform::Codec::TruncateEncoded(text, kCountedTextBuffer - 1));
}

// False, leaving the text as it was, for a length beyond the buffer or the section.
bool ReadCountedText(HBINFILE file, std::string& text) {
    // The length is looked at first and the position then put back, because BinReadCountedString
    // reads the length itself. After a refusal the position is again at the start of the text.
    const int32_t start = BinTell(file);
    const int32_t length = BinReadInt(file);
    if (length < 0 || length > kCountedTextBuffer || length > BinRemaining(file)) {
        BinSeek(file, start, BIN_BEGIN);
        return false;
    }
    BinSeek(file, start, BIN_BEGIN);
    text = BinReadCountedString(file);
    return true;
}

// Takes four bytes, as the length table below and the readers' BinReadInt expect.
bool WriteBool(HBINFILE file, bool value) {
    return BinWriteInt(file, value ? 1 : 0);
}

// A count of records of at least minBytes each that fits what is left.
bool CountFits(HBINFILE file, int32_t count, int32_t minBytes) {
    // Dividing what is left, rather than multiplying the count, keeps a huge count from
    // overflowing. With 28-byte records and 279 bytes left, 279 / 28 gives 9, so a count of 10 is
    // refused; with 280 bytes it fits.
    return count >= 0 && count <= BinRemaining(file) / minBytes;
}

// The payload a sub-section of fixed fields needs; 0 for the others.
int32_t FixedLength(int32_t tag) {
    // These are minimums: a longer sub-section is accepted and its extra bytes are passed over.
    // The sums follow the widths used in Write and Read, so a field changed there must be changed
    // here too. The settings texts, for example, need 21 + 21 + 101 + 101 + 300 + 4 = 548 bytes.
    switch (tag) {
    case kView:
        return 6 * 8;
    case kPosition:
        return 4 * 8;
    case kSettingsTexts:
        return 21 + 21 + 101 + 101 + 300 + 4;
    case kMapTexts:
        return 2 * 101;
    case kTime:
        return 4;
    case kSun:
        return 2 * 8;
    case kPeriod:
        return 7 * 4;
    case kShadeMode:
    case kReflectionLoci:
    case kPeriodAux:
    case kShadeOption:
    case kMetpvYear:
    case kSnowAlbedo:
        return 4;
    case kAnnualAlbedo:
        return 8;
    case kOldPrintTexts:
        return 100 + 300 + 100 + 500;
    // Lists, counted texts and unknown tags pass with any length; their readers check counts and
    // lengths themselves.
    default:
        return 0;
    }
}

// The layout is a count followed by the records, which is what ReadObjectList takes back.
template <class T> void WriteList(HBINFILE file, const std::vector<const T*>& view) {
    BinWriteInt(file, static_cast<int32_t>(view.size()));
    for (const T* object : view) {
        object->Write(file);
    }
}

} // namespace

// Keeps the payload as raw bytes, uninterpreted, so that WriteCarriedSection can put them back
// under the same tag. A negative length gives an empty payload.
TCarriedSection ReadCarriedSection(HBINFILE file, int32_t tag, int32_t length) {
    TCarriedSection section{tag, std::vector<char>(static_cast<std::size_t>(std::max(length, 0)))};
    BinReadRaw(file, section.Payload.data(), static_cast<int32_t>(section.Payload.size()));
    return section;
}

void WriteCarriedSection(HBINFILE file, const TCarriedSection& section) {
    // BinBeginSection fills this in and BinEndSection needs it to close the same section.
    int32_t position = 0;
    BinBeginSection(file, section.Tag, position);
    BinWriteRaw(file, section.Payload.data(), static_cast<int32_t>(section.Payload.size()));
    BinEndSection(file, position);
}

// ---- writing ----

int32_t Tkage::Write(HBINFILE file) const {
    // Remembered for the result, which is the number of bytes written, the end section included.
    const int32_t start = BinTell(file);
    const TCadManager& model = *CadManager;
    const Tsetubi& setubi = model.GetSetubi();
    const TViewInfo& view = model.GetView();
    // One variable serves all sub-sections through begin and end, so each must be closed before
    // the next is opened; nesting two with these helpers would lose the outer position.
    int32_t position = 0;
    auto begin = [&](int32_t tag) { BinBeginSection(file, tag, position); };
    auto end = [&] { BinEndSection(file, position); };

    // Six doubles, 48 bytes, which Read takes back in this order: the bounds first, then direction
    // and elevation.
    begin(kView);
    for (double v : {view.GetXMin(), view.GetYMin(), view.GetXMax(), view.GetYMax(),
                     view.GetDirection(), view.GetElevation()}) {
        BinWriteDouble(file, v);
    }
    end();
    begin(kPosition);
    for (double v : {setubi.siteLatitude, setubi.siteLongitude, setubi.stationLatitude,
                     setubi.stationLongitude}) {
        BinWriteDouble(file, v);
    }
    end();
    begin(kSettingsTexts);
    BinWriteFixedString(file, setubi.areaName, 21);
    BinWriteFixedString(file, setubi.placeName, 21);
    BinWriteFixedString(file, setubi.spareText1, 101);
    BinWriteFixedString(file, setubi.spareText2, 101);
    BinWriteFixedString(file, setubi.spareLongText, 300);
    BinWriteInt(file, setubi.meteoDB);
    end();
    begin(kMapTexts);
    BinWriteFixedString(file, setubi.mapAddress, 101);
    BinWriteFixedString(file, setubi.mapSearchText, 101);
    end();
    begin(kTime);
    BinWriteInt(file, GetTime().GetTotalSeconds());
    end();
    begin(kSun);
    BinWriteDouble(file, model.GetSun().Azimuth);
    BinWriteDouble(file, model.GetSun().GetAltitude());
    end();
    begin(kLegacySite);
    // A default site fills the place of the single site here; the real ones follow in kSites. The
    // azimuth after it is what Read takes from this sub-section for the model.
    Tsikiti().Write(file);
    BinWriteDouble(file, model.GetAzimuth());
    end();
    begin(kSites);
    BinWriteInt(file, model.GetSites().Count());
    for (const Tsikiti* site : model.GetSites().Elements()) {
        site->Write(file);
    }
    end();
    begin(kPanels);
    WriteList(file, model.Panels);
    end();
    begin(kHouses);
    // Houses do not go through WriteList because the next object id stands between their count and
    // their records.
    BinWriteInt(file, static_cast<int32_t>(model.Houses.size()));
    // Readers pass the next id over; a document read from a file writes back
    // the one it was stored with.
    BinWriteInt(file, StoredNextId >= 0 ? StoredNextId : model.NextId);
    for (const THouse* house : model.Houses) {
        house->Write(file);
    }
    end();
    begin(kTowers);
    WriteList(file, model.Towers);
    end();
    begin(kFreeShapes);
    WriteList(file, model.FreeShapes);
    end();
    begin(kPolyhedra);
    WriteList(file, model.Polyhedra);
    end();
    begin(kTrees);
    WriteList(file, model.Trees);
    end();
    // Each set gets a sub-section of its own without a count; Read appends one set for each it
    // meets. Draft pictures below are stored in the same way.
    for (const THaikei& set : model.GetHaikeiList()) {
        begin(kBackground);
        set.Write(file);
        end();
    }
    begin(kSkylines);
    WriteList(file, model.Skylines);
    end();
    begin(kSections);
    BinWriteInt(file, static_cast<int32_t>(model.Sections.size()));
    for (const Cad::TSection* section : model.Sections) {
        section->Write(file);
    }
    end();
    begin(kPeriod);
    // Five ints and the two flags make the 7 * 4 bytes that the length table asks for.
    for (int32_t v : {SimStep, SimStart.GetHour(), SimStart.GetMinute(), SimEnd.GetHour(),
                      SimEnd.GetMinute()}) {
        BinWriteInt(file, v);
    }
    WriteBool(file, LociShown);
    WriteBool(file, PeriodFlag);
    end();
    begin(kShadeMode);
    BinWriteInt(file, ShadeMode);
    end();
    begin(kPrintTexts);
    // The texts carry no names in the file, so this order must match the one in Read.
    for (const std::string* text : {&PrintTitle, &PrintAddress, &FreeTitle, &FreeWords}) {
        WriteCountedText(file, *text);
    }
    end();
    begin(kPeriodList);
    BinWriteInt(file, PeriodMode);
    // The shortest of the three lists sets the count, so that each index below exists in all of
    // them. Sizes 3, 3 and 2 give two periods.
    const std::size_t periods =
        std::min({PeriodStarts.size(), PeriodEnds.size(), PeriodSteps.size()});
    BinWriteInt(file, static_cast<int32_t>(periods));
    for (std::size_t i = 0; i < periods; ++i) {
        // Seven ints for each period. The end is stored without month and day, because Read gives
        // it those of the start.
        for (int32_t v : {PeriodStarts[i].GetMonth(), PeriodStarts[i].GetDay(),
                          PeriodStarts[i].GetHour(), PeriodStarts[i].GetMinute(),
                          PeriodEnds[i].GetHour(), PeriodEnds[i].GetMinute(), PeriodSteps[i]}) {
            BinWriteInt(file, v);
        }
    }
    end();
    begin(kReflectionLoci);
    WriteBool(file, ReflectionLoci);
    end();
    begin(kPeriodAux);
    BinWriteInt(file, PeriodAux);
    end();
    begin(kShadeCurve);
    BinWriteInt(file, ShadeCurveKind);
    // The count is stored although it is constant here, since Read also takes curves with fewer
    // points.
    BinWriteInt(file, kShadeCurvePoints);
    for (int32_t i = 0; i < kShadeCurvePoints; ++i) {
        BinWriteInt(file, ShadeCurve[static_cast<std::size_t>(i)]);
    }
    end();
    begin(kBuildings);
    WriteList(file, model.Buildings);
    end();
    begin(kShadeOption);
    BinWriteInt(file, ShadeOption);
    end();
    for (const TDraftPicture* picture : model.GetDraftPictures().Elements()) {
        begin(kPicture);
        picture->Write(file);
        end();
    }
    begin(kAlbedo);
    setubi.albedo.Write(file);
    end();
    begin(kMetpvYear);
    BinWriteInt(file, setubi.GetMetpvYearKind());
    end();
    begin(kSnowAlbedo);
    WriteBool(file, setubi.useSnowData);
    end();
    begin(kViewPoints);
    WriteViewPoints(file);
    end();
    begin(kHorizon);
    model.GetSun().WriteHorizonRecord(file);
    end();
    begin(kGroups);
    WriteGroups(file);
    end();
    // Closes the run of sub-sections as a whole, not just the last one.
    BinWriteEndSection(file);
    return BinTell(file) - start;
}

// ---- reading ----

void Tkage::ClearForRead() {
    // Both readers begin here, so nothing of the former document mixes with what is loaded.
    // Settings are not reset: a value the file lacks keeps its former content.
    TCadManager& model = *CadManager;
    ComManager->BeginGroup();
    // A host takes the arrays on it along, so always the last one.
    while (model.Count() > 0) {
        model.Delete(model.Count() - 1);
    }
    // The count is asked again after each deletion, and going from the end keeps the remaining
    // indices valid.
    while (model.GetDraftPictures().Count() > 0) {
        model.DeleteDraftPicture(model.GetDraftPictures().Count() - 1);
    }
    ComManager->EndGroup("");
    // Comes after the deletions, so that numbering starts afresh on an empty model.
    model.ResetIdCounter();
    model.SetReservedIds({});
    model.GetHaikeiList().clear();
    UnconvertedRecords.clear();
    // Stands for "no stored id": Write then uses the model's own next id, and the maximum in
    // FinishRead ignores it.
    StoredNextId = -1;
}

// Runs once all sub-sections are in, since renumbering and roof panels concern the model as a
// whole.
void Tkage::FinishRead() {
    ShowStoredPrintTexts();
    ComManager->Clear();
    CadManager->RenumberIds();
    // Must follow the renumbering. The counter is only raised, so new objects start no lower than
    // the stored id: 12 after renumbering with 40 stored gives 40, while 12 with -1 stays 12.
    CadManager->NextId = std::max(CadManager->NextId, StoredNextId);
    CadManager->SyncRoofPanels(PanelLinks::HostPlans());
}

// Lists the modules that loaded panels use but the given list lacks. Only maker and model are
// compared, so a module whose other values differ from the listed one still counts as known.
void Tkage::CollectExtraModules(const Tpv& modules, std::vector<Tpvmodule>& extraModules) const {
    extraModules.clear();
    auto same = [](const Tpvmodule& a, const Tpvmodule& b) {
        return a.Maker == b.Maker && a.Model == b.Model;
    };
    for (const Tpanel* panel : CadManager->Panels) {
        const Tpvmodule& module = panel->Module;
        auto known = [&](const std::vector<Tpvmodule>& list) {
            return std::any_of(list.begin(), list.end(),
                               [&](const Tpvmodule& m) { return same(m, module); });
        };
        // The second test keeps the list free of repeats: ten panels with the same unlisted module
        // add it once.
        if (!known(modules.Modules) && !known(extraModules)) {
            extraModules.push_back(module);
        }
    }
}

namespace {

// Reads an object list of one kind: the count, then each record with the
// kind's reader; each object is added to the model. False for a count that
// cannot fit the section (records of at least minBytes each) or a damaged
// record (the list ends there).
template <class T, class ReadOne>
bool ReadObjectList(HBINFILE file, TCadManager& model, ReadOne readOne, int32_t minBytes = 8) {
    const int32_t count = BinReadIntOr(file, 0); // no count: nothing is added
    if (!CountFits(file, count, minBytes)) {
        return false;
    }
    // An object whose record fails is freed by its unique_ptr; those read before it already belong
    // to the model and stay.
    for (int32_t i = 0; i < count; ++i) {
        auto object = std::make_unique<T>();
        if (!readOne(*object)) {
            return false;
        }
        model.Add(object.release());
    }
    return true;
}

// Milder than Whole below: used where a sub-section holds a single object, so that one which
// merely ends early is kept and only a bad length counts as damage.
bool Sound(TReadResult result) {
    return result != TReadResult::BadLength;
}

// An object of a list read to its end section: one cut by the list's section
// end is an object the count promised and the list does not hold.
bool Whole(TReadResult result) {
    return result == TReadResult::Ok;
}

} // namespace

// The document format version must be set before the call, since it selects the readers. A damaged
// sub-section does not stop the others: what was read stays, the result is false and the file's
// error flag is set.
bool Tkage::Read(HBINFILE file, const Tpv& modules, std::vector<Tpvmodule>& extraModules) {
    ClearForRead();
    TCadManager& model = *CadManager;
    // A copy that gathers the settings of several sub-sections; it goes back to the model once, at
    // the end, after the station has been chosen.
    Tsetubi setubi = model.GetSetubi();
    // Files before version 9 store sites, towers, polyhedra and free shapes in another layout
    // under the same tags, so those cases choose between ReadOld and Read.
    const bool older = DocumentFormatVersion() < 9;
    bool sound = true;

    // Each sub-section is read within its own length; a length beyond the
    // file ends the read, since nothing after it can be trusted.
    const TReadResult result = ReadRecord(file, [&](HBINFILE, int32_t tag, int32_t length) {
        // Makes the BinFailed test at the end speak for this sub-section only; earlier failures
        // are already held in sound.
        BinClearError(file);
        // A sub-section too short for its fixed fields changes nothing.
        bool ok = length >= FixedLength(tag);
        if (ok) {
            switch (tag) {
            case kView: {
                double v[6];
                for (double& d : v) {
                    d = BinReadDouble(file);
                }
                model.GetView().SetBounds(v[0], v[1], v[2], v[3]);
                SetViewAzimuth(v[4]);
                SetViewElevation(v[5]);
                break;
            }
            case kPosition:
                for (double* d : {&setubi.siteLatitude, &setubi.siteLongitude,
                                  &setubi.stationLatitude, &setubi.stationLongitude}) {
                    *d = BinReadDouble(file);
                }
                break;
            case kSettingsTexts:
                // The station choice of the weather data names area and place
                // again; until then they are kept as stored.
                setubi.areaName = BinReadTerminatedString(file, 21);
                setubi.placeName = BinReadTerminatedString(file, 21);
                setubi.spareText1 = BinReadTerminatedString(file, 101);
                setubi.spareText2 = BinReadTerminatedString(file, 101);
                setubi.spareLongText = BinReadTerminatedString(file, 300);
                setubi.meteoDB = BinReadInt(file);
                break;
            case kMapTexts:
                setubi.mapAddress = BinReadTerminatedString(file, 101);
                setubi.mapSearchText = BinReadTerminatedString(file, 101);
                break;
            case kTime:
                // The period cases below take their date from this time, which is why Write stores
                // it ahead of them.
                GetTime().SetTotalSeconds(BinReadInt(file));
                break;
            case kSun: {
                const double azimuth = BinReadDouble(file);
                const double altitude = BinReadDouble(file);
                model.GetSun().Azimuth = azimuth;
                model.GetSun().SetAltitude(altitude);
                break;
            }
            case kLegacySite: {
                Tsikiti site;
                ok = older ? site.ReadOld(file) : Sound(site.Read(file));
                if (ok && site.IsValid()) {
                    model.AddSite(new Tsikiti(site));
                }
                // The azimuth stands right behind the site, so it can be found only if the site
                // was read properly. When it is absent, the model keeps its present azimuth.
                if (ok) {
                    model.SetAzimuth(BinReadDoubleOr(file, model.GetAzimuth()));
                }
                break;
            }
            case kSites: {
                const int32_t count = BinReadIntOr(file, 0); // no count: nothing is added
                ok = CountFits(file, count, 8);
                for (int32_t i = 0; ok && i < count; ++i) {
                    auto site = std::make_unique<Tsikiti>();
                    // A site cut short is dropped and ends the list; the complete ones before it
                    // stay.
                    ok = Whole(site->Read(file));
                    if (ok) {
                        model.AddSite(site.release());
                    }
                }
                break;
            }
            case kPanels:
                ok = ReadObjectList<Tpanel>(file, model, [&](Tpanel& panel) {
                    // Set before the record is read, as in the reader for the older files.
                    panel.SetAzimuthOffsetCallback(model.AzimuthOffsetCallback);
                    return Whole(panel.Read(file, modules));
                });
                break;
            case kTowers:
                ok = ReadObjectList<Ttetto>(file, model, [&](Ttetto& tower) {
                    return older ? tower.ReadOld(file) : Whole(tower.Read(file));
                });
                break;
            case kPolyhedra:
                ok = ReadObjectList<Tpolyhedron>(file, model, [&](Tpolyhedron& polyhedron) {
                    return older ? polyhedron.ReadOld(file) : Whole(polyhedron.Read(file));
                });
                break;
            case kTrees:
                ok = ReadObjectList<TTree>(file, model,
                                           [&](TTree& tree) { return Whole(tree.Read(file)); });
                break;
            case kSkylines:
                ok = ReadObjectList<TSkyline>(
                    file, model, [&](TSkyline& skyline) { return Whole(skyline.Read(file)); });
                break;
            case kSections:
                ok = ReadObjectList<Cad::TSection>(
                    file, model, [&](Cad::TSection& section) { return Whole(section.Read(file)); });
                break;
            case kBuildings:
                ok = ReadObjectList<Tbuild>(file, model, [&](Tbuild& building) {
                    return Whole(building.Read(file, ColorSetting));
                });
                break;
            // The older building layout has its own tag, so the choice does not depend on older as
            // it does for towers; the format version is passed on for ReadOld to use.
            case kOldBuildings:
                ok = ReadObjectList<Tbuild>(file, model, [&](Tbuild& building) {
                    return building.ReadOld(file, DocumentFormatVersion());
                });
                break;
            case kBackground: {
                // Read in place: a set keeps all it was stored with.
                std::vector<THaikei>& sets = model.GetHaikeiList();
                // The new set is appended first and read where it stands, so a failed read has to
                // take it off again.
                sets.emplace_back();
                ok = Sound(sets.back().Read(file));
                if (!ok) {
                    sets.pop_back();
                }
                break;
            }
            case kFreeShapes: {
                // The smallest record differs with the layout: with 100 bytes left, an older file
                // may announce up to 50 shapes, a newer one up to 12.
                const int version = DocumentFormatVersion();
                // A record of the code layout holds at least its end code.
                ok = ReadObjectList<Tfree>(
                    file, model,
                    [&](Tfree& shape) {
                        return older ? shape.ReadOld(file, version) : Whole(shape.Read(file));
                    },
                    older ? 2 : 8);
                break;
            }
            case kHouses: {
                // The count, the next object id, the records.
                const int32_t count = BinReadIntOr(file, 0);
                // Keeps the -1 from ClearForRead if the sub-section ends after the count.
                // FinishRead and Write both use this value.
                StoredNextId = BinReadIntOr(file, StoredNextId);
                ok = CountFits(file, count, 8);
                for (int32_t i = 0; ok && i < count; ++i) {
                    auto house = std::make_unique<THouse>();
                    ok = Whole(house->Read(file));
                    if (ok) {
                        model.Add(house.release());
                    }
                }
                break;
            }
            case kPeriod: {
                const int32_t step = BinReadInt(file);
                SimStep = (step < 1 || step > 180) ? 60 : step;
                // Both times start from the document's time, and only hour and minute are then
                // replaced, so they share its date.
                SimStart = Ttime(GetTime().GetTotalSeconds());
                SimEnd = Ttime(GetTime().GetTotalSeconds());
                SimStart.SetHour(BinReadInt(file));
                SimStart.SetMinute(BinReadInt(file));
                SimEnd.SetHour(BinReadInt(file));
                SimEnd.SetMinute(BinReadInt(file));
                LociShown = BinReadInt(file) != 0;
                PeriodFlag = BinReadInt(file) != 0;
                break;
            }
            case kShadeMode:
                ShadeMode = BinReadInt(file);
                break;
            case kPrintTexts:
                for (std::string* text : {&PrintTitle, &PrintAddress, &FreeTitle, &FreeWords}) {
                    // Stops at the first text that is refused, since the place of the next one is
                    // then unknown. Texts already read keep their new value.
                    ok = ok && ReadCountedText(file, *text);
                }
                break;
            case kPeriodList: {
                // Held back until the count has been accepted, so a damaged list leaves both the
                // mode and the periods as they were.
                const int32_t mode = BinReadIntOr(file, PeriodMode);
                if (BinRemaining(file) < 4) {
                    PeriodMode = mode; // no count: the periods stay
                    break;
                }
                const int32_t count = BinReadInt(file);
                ok = CountFits(file, count, 7 * 4);
                if (!ok) {
                    break;
                }
                PeriodMode = mode;
                // The three lists are emptied and filled together, because a period is made of the
                // entries with the same index.
                PeriodStarts.clear();
                PeriodEnds.clear();
                PeriodSteps.clear();
                for (int32_t i = 0; i < count; ++i) {
                    Ttime time(GetTime().GetTotalSeconds());
                    // Month and day are read into variables first: C++ does not fix the order in
                    // which arguments are evaluated, so two reads inside the call could be
                    // swapped.
                    const int32_t month = BinReadInt(file);
                    const int32_t day = BinReadInt(file);
                    time.SetMonthDay(month, day);
                    time.SetHour(BinReadInt(file));
                    time.SetMinute(BinReadInt(file));
                    PeriodStarts.push_back(time);
                    // The same time object is reused, so the end keeps the month and day of the
                    // start. A period stored as 6, 21, 8, 0, 16, 30 runs on 21 June from 8:00 to
                    // 16:30.
                    time.SetHour(BinReadInt(file));
                    time.SetMinute(BinReadInt(file));
                    PeriodEnds.push_back(time);
                    PeriodSteps.push_back(BinReadInt(file));
                }
                break;
            }
            case kReflectionLoci:
                ReflectionLoci = BinReadInt(file) != 0;
                break;
            case kPeriodAux:
                PeriodAux = BinReadInt(file);
                break;
            case kShadeCurve: {
                // As with the period list, the kind is taken over only when the count is absent or
                // acceptable.
                const int32_t kind = BinReadIntOr(file, ShadeCurveKind);
                if (BinRemaining(file) < 4) {
                    ShadeCurveKind = kind; // no count: the curve stays
                    break;
                }
                const int32_t count = BinReadInt(file);
                ok = count >= 0 && count <= kShadeCurvePoints && CountFits(file, count, 4);
                if (ok) {
                    ShadeCurveKind = kind;
                    // Fewer than 101 points replace only the beginning: with a count of 51, points
                    // 0 to 50 are new and 51 to 100 keep their values.
                    for (int32_t i = 0; i < count; ++i) {
                        ShadeCurve[static_cast<std::size_t>(i)] = BinReadInt(file);
                    }
                }
                break;
            }
            case kShadeOption:
                ShadeOption = BinReadInt(file);
                break;
            case kPicture: {
                // Read into a local picture, so a damaged one does not reach the model.
                TDraftPicture picture;
                ok = picture.Read(file);
                if (ok) {
                    model.AddDraftPicture(picture);
                }
                break;
            }
            case kAlbedo:
                ok = setubi.albedo.Read(file);
                break;
            case kMetpvYear:
                setubi.SetMetpvYearKind(BinReadInt(file));
                break;
            case kSnowAlbedo:
                setubi.useSnowData = BinReadInt(file) != 0;
                break;
            case kViewPoints:
                ReadViewPoints(file);
                break;
            case kHorizon:
                ok = Sound(model.GetSun().ReadHorizonRecord(file));
                break;
            case kGroups:
                ReadGroups(file);
                break;
            // Known but without effect; it has the same outcome as an unknown tag.
            case kIgnored:
                break;
            case kAnnualAlbedo:
                // Sets the same albedo as kAlbedo from one yearly value; if a file has both, the
                // one that comes later decides.
                setubi.albedo.SetAnnual(BinReadDouble(file));
                break;
            case kOldPrintTexts:
                // The same four texts as kPrintTexts, here in fixed widths that add up to the 1000
                // bytes tested above.
                PrintTitle = BinReadTerminatedString(file, 100);
                PrintAddress = BinReadTerminatedString(file, 300);
                FreeTitle = BinReadTerminatedString(file, 100);
                FreeWords = BinReadTerminatedString(file, 500);
                break;
            case kReportTitles:
                // The second title follows directly on the first, so it is read only if the first
                // was accepted.
                ok = ReadCountedText(file, PowerReportTitle) &&
                     ReadCountedText(file, ReflectionReportTitle);
                break;
            default:
                break; // unknown: skipped by its length
            }
        }
        // A field that ran past the section's end reads as 0 and flags the file.
        sound = sound && ok && !BinFailed(file);
    });
    // Adds damage that ReadRecord found in the framing itself, which no case above can see.
    sound = sound && result != TReadResult::BadLength;
    BinClearError(file);

    FinishRead();
    // Needs the panels in the model, so it comes after the read; panels from a damaged file that
    // were kept are included.
    CollectExtraModules(modules, extraModules);
    // HASP needs its file, which a document does not carry.
    if (Meteo::IsNotInCategory(setubi.meteoDB, 6) || setubi.meteoDB == 6) {
        setubi.meteoDB = 12;
    }
    // The station is chosen again from the stored search point.
    setubi.SelectNearestStation();
    setubi.RefreshMonthlyMeteo();
    // The model receives the settings only now, with the station and its monthly values brought
    // into line with them.
    SetSetubi(setubi);
    NotifyViewPoint(0);
    // The error flag was cleared after the record was read, so the outcome is put back for callers
    // that check the file.
    if (!sound) {
        BinSetError(file);
    }
    return sound;
}
