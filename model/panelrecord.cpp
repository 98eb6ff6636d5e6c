// The PV array's record in the project document: the tagged form written
// today, its nested tracking parameters, and the untagged form of early
// documents with the old way of naming the module type.
#include "core/recordread.h"
#include "model/cadtype.h"
#include "model/panel.h"
#include "platform/codec.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>

namespace {

constexpr int32_t kTextField = Tpvmodule::kTextField;
// Size of the name field in the untagged form; the whole field is read even if the name is
// shorter.
constexpr int32_t kPanelOldNameField = 21;
constexpr int kOldModelLength = 20;

// Tags inside the nested tracking record. The numbers are stored in documents, so they must keep
// their values; the last two tags carry a pair of doubles each.
enum : int32_t {
    kLimitsFirst = 2,
    kLimitsSecond = 3,
    kLimitsThirdFourth = 4,
    kLimitsFifthSixth = 5,
};

// The counts of the data model: at most 400 modules and 40 rows.
bool WithinLimits(const Tpanel& p) {
    const int h = p.ModuleNumberHorizontal;
    const int v = p.ModuleNumberVertical;
    // Bounds each count by itself first. A negative count is turned away here, so the product
    // below is built from values between 0 and 400.
    if (h < 0 || v < 0 || h > Tpanel::kMaxModules || v > Tpanel::kMaxModules) {
        return false;
    }
    // In these shapes the module count is the product, so 30 by 20 fails with 600 although both
    // counts are under 400.
    if ((p.ArrayShape == PANEL_KUKEI || p.ArrayShape == PANEL_HISI) &&
        static_cast<long long>(h) * v > Tpanel::kMaxModules) {
        return false;
    }
    // A rhombus is limited in rows as well; a rectangle may stack up to 400 rows of one module.
    if (p.ArrayShape == PANEL_HISI && v > Tpanel::kMaxRows) {
        return false;
    }
    if (p.FreeRowCount < 0 || p.FreeRowCount > Tpanel::kMaxRows) {
        return false;
    }
    // Summed in 64 bits, so 40 huge row lengths from a damaged document cannot wrap round to a
    // small total.
    long long sum = 0;
    for (int32_t n : p.FreeRowModules) {
        if (n < 0) {
            return false;
        }
        sum += n;
    }
    return sum <= Tpanel::kMaxModules && p.ScatteredModuleCount >= 0 &&
           p.ScatteredModuleCount <= Tpanel::kMaxModules;
}

// Cells beyond the module count and free rows beyond the row count stay cleared.
void ClearUnused(Tpanel& p) {
    // Expects counts that have passed WithinLimits, since GetModuleCount works from them; the
    // clamps keep both starting indexes within their arrays.
    p.ClearCellsFrom(std::clamp(p.GetModuleCount(), 0, Tpanel::kMaxModules));
    for (int j = std::clamp(p.FreeRowCount, 0, Tpanel::kMaxRows); j < Tpanel::kMaxRows; ++j) {
        p.FreeRowModules[static_cast<std::size_t>(j)] = 0;
    }
}

} // namespace

// ---- tracking parameters ----

int32_t TTrackingLimits::Write(HBINFILE file) const {
    // Writes a record of its own inside the caller's section and returns the bytes it took,
    // measured from the position on entry.
    const int32_t start = BinTell(file);
    TWriteRecord record(file);
    record.Begin(kLimitsFirst);
    BinWriteLong(file, First);
    record.Next(kLimitsSecond);
    BinWriteDouble(file, Second);
    record.Next(kLimitsThirdFourth);
    BinWriteDouble(file, Third);
    BinWriteDouble(file, Fourth);
    record.Next(kLimitsFifthSixth);
    BinWriteDouble(file, Fifth);
    BinWriteDouble(file, Sixth);
    return record.End() - start;
}

// Sections may come in any order or be left out; a value that is not read keeps what the object
// held before. Unknown tags are passed over.
TReadResult TTrackingLimits::Read(HBINFILE file) {
    return ReadRecord(file, [this](HBINFILE in, int32_t tag, int32_t) {
        switch (tag) {
        case kLimitsFirst:
            First = BinReadIntOr(in, First);
            break;
        case kLimitsSecond:
            Second = BinReadDoubleOr(in, Second);
            break;
        case kLimitsThirdFourth:
            Third = BinReadDoubleOr(in, Third);
            Fourth = BinReadDoubleOr(in, Fourth);
            break;
        case kLimitsFifthSixth:
            Fifth = BinReadDoubleOr(in, Fifth);
            Sixth = BinReadDoubleOr(in, Sixth);
            break;
        default:
            break;
        }
    });
}

// ---- current form ----

int32_t Tpanel::Write(HBINFILE file) const {
    // Writes the sections in a fixed order and returns the record's size in bytes. Read handles
    // them as they come, and the shape has to precede the cells, because Read looks at the shape
    // to decide what the number of cells means.
    const int32_t start = BinTell(file);
    TWriteRecord record(file);
    record.Begin(kTagBase);
    WriteBaseRecord(file);
    record.Next(kTagPlacement);
    BinWriteDouble(file, Position.x);
    BinWriteDouble(file, Position.y);
    // The document holds the plan azimuth rather than Direction; Read turns it back through
    // SetPlanAzimuth.
    BinWriteDouble(file, GetPlanAzimuth());
    BinWriteDouble(file, Tilt);
    record.Next(kTagModuleType);
    // The text is cut to one less than the field, which leaves the last byte for the terminator
    // that Read expects.
    BinWriteFixedString(file, Platform::Codec::TruncateEncoded(Module.Maker, kTextField - 1),
                        kTextField);
    BinWriteFixedString(file, Platform::Codec::TruncateEncoded(Module.Model, kTextField - 1),
                        kTextField);
    BinWriteDouble(file, ModuleWidth);
    BinWriteDouble(file, ModuleHeight);
    BinWriteLong(file, ModuleOrientation);
    record.Next(kTagShape);
    BinWriteLong(file, ArrayShape);
    BinWriteDouble(file, ArrayWidth);
    BinWriteDouble(file, ArrayDepth);
    record.Next(kTagCells);
    // The written count and the loop use the same clamped number, so the reader finds as many
    // cells as the count announces.
    const int count = std::clamp(GetModuleCount(), 0, kMaxModules);
    BinWriteLong(file, count);
    for (int i = 0; i < count; ++i) {
        Cell(i).Write(file);
    }
    record.Next(kTagCounts);
    BinWriteLong(file, ModuleNumberHorizontal);
    BinWriteLong(file, ModuleNumberVertical);
    BinWriteLong(file, RhombusDirection);
    // Holds the place of a value that Read takes in and drops; without it the integer after it
    // would be read from the wrong position.
    BinWriteDouble(file, 0.0);
    BinWriteLong(file, RhombusDifference);
    record.Next(kTagFreeRows);
    // As with the cells, the count and the number of entries that follow must agree.
    const int rows = std::clamp(FreeRowCount, 0, kMaxRows);
    BinWriteLong(file, FreeArrayJustification);
    BinWriteLong(file, rows);
    for (int j = 0; j < rows; ++j) {
        BinWriteLong(file, FreeRowModules[static_cast<std::size_t>(j)]);
    }
    record.Next(kTagTransmittance);
    BinWriteDouble(file, LightTransmittance);
    record.Next(kTagReflectedLight);
    BinWriteLong(file, ReflectedLightVisible ? 1 : 0);
    record.Next(kTagTracking);
    BinWriteLong(file, TrackingType);
    // A complete nested record with its own tags and end, following the tracking type in the same
    // section.
    TrackingLimits.Write(file);
    record.Next(kTagArch);
    BinWriteLong(file, ArchChecked ? 1 : 0);
    BinWriteDouble(file, ArchRadius);
    BinWriteDouble(file, ArchTiltStart);
    BinWriteDouble(file, ArchTiltEnd);
    record.Next(kTagRoofMaterial);
    BinWriteLong(file, RoofMaterialChecked ? 1 : 0);
    BinWriteDouble(file, RoofMaterialTilt);
    BinWriteDouble(file, RoofMaterialInterval);
    record.Next(kTagColors);
    BinWriteLong(file, static_cast<int32_t>(ColorMain));
    BinWriteLong(file, static_cast<int32_t>(ColorMainShade));
    BinWriteLong(file, static_cast<int32_t>(ColorOfFrame));
    record.Next(kTagPitches);
    BinWriteDouble(file, PitchHorizontal);
    BinWriteDouble(file, PitchVertical);
    record.Next(kTagModuleRecord);
    // The full module record. Read prefers it to the maker and model names above, which serve as
    // the fallback for looking the module up in the database.
    Module.Write(file);
    record.Next(kTagHost);
    BinWriteLong(file, HostKind);
    BinWriteLong(file, HostId);
    BinWriteLong(file, HostItem);
    record.Next(kTagModuleOrder);
    BinWriteLong(file, FreeArrayModuleOrder);
    record.Next(kTagTrackingSetting);
    BinWriteLong(file, TrackingSetting);
    record.Next(kTagTrackingPosX);
    BinWriteDouble(file, TrackingDetailPosX);
    record.Next(kTagTrackingPosY);
    BinWriteDouble(file, TrackingDetailPosY);
    record.Next(kTagTrackingBasicPos);
    BinWriteLong(file, TrackingBasicPos);
    record.Next(kTagFreeModuleSum);
    // A derived value, which Read passes over; it counts the modules from the row lengths again.
    BinWriteLong(file, GetFreeModuleCount());
    record.Next(kTagReflectedLightColor);
    BinWriteLong(file, static_cast<int32_t>(ColorReflectedLight));
    record.Next(kTagTiltExtension);
    BinWriteLong(file, TiltExtension ? 1 : 0);
    record.Next(kTagRelativeDirection);
    BinWriteDouble(file, RelativeDirection);
    record.Next(kTagRelativeTilt);
    BinWriteDouble(file, RelativeTilt);
    return record.End() - start;
}

// Reads into a copy and assigns it to this object only after every check has passed, so a damaged
// record leaves the array as it was. Sections not in the document keep the values this object had,
// apart from the module and the pivot setting, which are reset first.
TReadResult Tpanel::Read(HBINFILE file, const Tpv& database) {
    auto read = std::make_unique<Tpanel>(*this);
    Tpanel& p = *read;
    // Cleared so that Module.Valid tells after reading whether the document brought a module
    // record, not whether this object had one before.
    p.Module.Clear();
    // Documents from before the pivot settings use the old pivot.
    p.TrackingSetting = tsLegacy;
    bool placed = false;
    double planAzimuth = 0.0;
    // An error from before this record must not count as damage to it, so the earlier state is
    // noted here and compared afterwards.
    const bool failedBefore = BinFailed(file);
    // The handler returns false for a section it cannot accept, such as a count out of range or a
    // nested record with a bad length.
    const TReadResult result = ReadSoundRecord(file, [&](HBINFILE in, int32_t tag, int32_t) {
        switch (tag) {
        case kTagBase:
            return p.ReadBaseRecord(in) != TReadResult::BadLength;
        case kTagPlacement:
            p.Position.x = BinReadDoubleOr(in, p.Position.x);
            p.Position.y = BinReadDoubleOr(in, p.Position.y);
            // The number as stored is kept beside the converted direction, because it is handed to
            // storedPlanAzimuth_ at the end.
            planAzimuth = BinReadDoubleOr(in, p.GetPlanAzimuth());
            p.SetPlanAzimuth(planAzimuth);
            p.Tilt = BinReadDoubleOr(in, p.Tilt);
            placed = true;
            break;
        case kTagModuleType:
            // The last byte of each field is its terminator, as the writer keeps it.
            p.Module.Maker = BinReadTerminatedStringOr(in, kTextField, p.Module.Maker);
            p.Module.Model = BinReadTerminatedStringOr(in, kTextField, p.Module.Model);
            p.ModuleWidth = BinReadDoubleOr(in, p.ModuleWidth);
            p.ModuleHeight = BinReadDoubleOr(in, p.ModuleHeight);
            p.ModuleOrientation = static_cast<TModuleOrientation>(
                BinReadIntOr(in, static_cast<int32_t>(p.ModuleOrientation)));
            break;
        case kTagShape:
            p.SetArrayShape(static_cast<TArrayShape>(BinReadIntOr(in, p.ArrayShape)));
            p.ArrayWidth = BinReadDoubleOr(in, p.ArrayWidth);
            p.ArrayDepth = BinReadDoubleOr(in, p.ArrayDepth);
            break;
        case kTagCells: {
            // Checked before it is used as an index: -1 or 401 ends the reading without a cell
            // being touched.
            const int32_t n = BinReadLong(in);
            if (n < 0 || n > kMaxModules) {
                return false;
            }
            // A scattered array has no rows or columns to multiply, so the length of the cell list
            // is its module count. This relies on the shape section having been read already.
            if (p.ArrayShape == PANEL_BARA) {
                p.ScatteredModuleCount = n;
            }
            for (int i = 0; i < n; ++i) {
                // The copy still holds this object's old cells; clearing keeps them from showing
                // through where the stored cell lacks a section.
                p.Cell(i).Clear();
                // A cell block cut by the section's end is a cell the count
                // promised and the list does not hold.
                if (p.Cell(i).Read(in) != TReadResult::Ok) {
                    return false;
                }
            }
            break;
        }
        case kTagCounts:
            p.ModuleNumberHorizontal = BinReadIntOr(in, p.ModuleNumberHorizontal);
            p.ModuleNumberVertical = BinReadIntOr(in, p.ModuleNumberVertical);
            p.RhombusDirection = static_cast<TRhombusDirection>(
                BinReadIntOr(in, static_cast<int32_t>(p.RhombusDirection)));
            // Steps over the unused double that Write puts here as 0.0.
            BinReadDouble(in);
            // A negative difference becomes 0; the direction of the lean is held in
            // RhombusDirection.
            p.RhombusDifference = std::max(BinReadIntOr(in, p.RhombusDifference), 0);
            break;
        case kTagFreeRows: {
            p.FreeArrayJustification = static_cast<TFreeJustification>(
                BinReadIntOr(in, static_cast<int32_t>(p.FreeArrayJustification)));
            // Checked before the loop, which uses it as the index bound for FreeRowModules.
            const int32_t rows = BinReadLong(in);
            if (rows < 0 || rows > kMaxRows) {
                return false;
            }
            p.FreeRowCount = rows;
            for (int j = 0; j < rows; ++j) {
                int32_t& modules = p.FreeRowModules[static_cast<std::size_t>(j)];
                modules = BinReadIntOr(in, modules);
            }
            break;
        }
        case kTagTransmittance:
            p.LightTransmittance = BinReadDoubleOr(in, p.LightTransmittance);
            break;
        case kTagReflectedLight:
            p.ReflectedLightVisible = BinReadIntOr(in, p.ReflectedLightVisible) != 0;
            break;
        case kTagTracking:
            p.TrackingType =
                static_cast<TTrackingType>(BinReadIntOr(in, static_cast<int32_t>(p.TrackingType)));
            // Only a bad length spoils the array's record; other outcomes of the nested read are
            // accepted. The base and module records are treated alike.
            return p.TrackingLimits.Read(in) != TReadResult::BadLength;
        case kTagArch:
            p.ArchChecked = BinReadIntOr(in, p.ArchChecked) != 0;
            p.ArchRadius = BinReadDoubleOr(in, p.ArchRadius);
            p.ArchTiltStart = BinReadDoubleOr(in, p.ArchTiltStart);
            p.ArchTiltEnd = BinReadDoubleOr(in, p.ArchTiltEnd);
            break;
        case kTagRoofMaterial:
            p.RoofMaterialChecked = BinReadIntOr(in, p.RoofMaterialChecked) != 0;
            p.RoofMaterialTilt = BinReadDoubleOr(in, p.RoofMaterialTilt);
            p.RoofMaterialInterval = BinReadDoubleOr(in, p.RoofMaterialInterval);
            break;
        case kTagColors:
            p.ColorMain = static_cast<TColor>(BinReadIntOr(in, static_cast<int32_t>(p.ColorMain)));
            p.ColorMainShade =
                static_cast<TColor>(BinReadIntOr(in, static_cast<int32_t>(p.ColorMainShade)));
            p.ColorOfFrame =
                static_cast<TColor>(BinReadIntOr(in, static_cast<int32_t>(p.ColorOfFrame)));
            break;
        // An older section that names the host without its kind. An id of 0 or more is taken as a
        // house; a negative id leaves HostKind as it was.
        case kTagOldHost:
            p.HostId = BinReadIntOr(in, p.HostId);
            p.HostItem = BinReadIntOr(in, p.HostItem);
            if (p.HostId >= 0) {
                p.HostKind = CAD_HOUSE;
            }
            break;
        case kTagPitches:
            p.PitchHorizontal = BinReadDoubleOr(in, p.PitchHorizontal);
            p.PitchVertical = BinReadDoubleOr(in, p.PitchVertical);
            break;
        case kTagModuleRecord:
            return p.Module.Read(in) != TReadResult::BadLength;
        // Carries the kind as well, so nothing has to be inferred from the id.
        case kTagHost:
            p.HostKind = BinReadIntOr(in, p.HostKind);
            p.HostId = BinReadIntOr(in, p.HostId);
            p.HostItem = BinReadIntOr(in, p.HostItem);
            break;
        case kTagModuleOrder:
            p.FreeArrayModuleOrder = static_cast<TModuleOrder>(
                BinReadIntOr(in, static_cast<int32_t>(p.FreeArrayModuleOrder)));
            break;
        case kTagTrackingSetting:
            p.TrackingSetting = static_cast<TTrackingSetting>(
                BinReadIntOr(in, static_cast<int32_t>(p.TrackingSetting)));
            break;
        case kTagTrackingPosX:
            p.TrackingDetailPosX = BinReadDoubleOr(in, p.TrackingDetailPosX);
            break;
        case kTagTrackingPosY:
            p.TrackingDetailPosY = BinReadDoubleOr(in, p.TrackingDetailPosY);
            break;
        case kTagTrackingBasicPos:
            p.TrackingBasicPos = static_cast<TTrackingPosition>(
                BinReadIntOr(in, static_cast<int32_t>(p.TrackingBasicPos)));
            break;
        case kTagReflectedLightColor:
            p.ColorReflectedLight =
                static_cast<TColor>(BinReadIntOr(in, static_cast<int32_t>(p.ColorReflectedLight)));
            break;
        case kTagTiltExtension:
            p.TiltExtension = BinReadIntOr(in, p.TiltExtension) != 0;
            break;
        case kTagRelativeDirection:
            p.RelativeDirection = BinReadDoubleOr(in, p.RelativeDirection);
            break;
        case kTagRelativeTilt:
            p.RelativeTilt = BinReadDoubleOr(in, p.RelativeTilt);
            break;
        default: // 25 (the free-row sum) and unknown tags
            break;
        }
        return true;
    });
    // Fields read beyond the end of the file damage the block too. The counts
    // are checked before anything multiplies them.
    const bool ranOut = !failedBefore && BinFailed(file);
    // The limits come before ClearUnused and the assignment, so counts out of range do not reach
    // code that multiplies them or indexes with them. On failure the file is marked as failed and
    // this object is not touched.
    if (result == TReadResult::BadLength || ranOut || !WithinLimits(p)) {
        BinSetError(file);
        return TReadResult::BadLength;
    }
    ClearUnused(p);
    if (!p.Module.Valid) {
        p.SetModule(database); // by the names of the module-type section
    }
    // Whether the cells are shown belongs to this object, not to the document, so the setting is
    // carried across Assign.
    const bool cellsVisible = ModuleCellsVisible;
    Assign(p);
    ModuleCellsVisible = cellsVisible;
    // Set on this object after Assign, so the copy's own values cannot overwrite them. Without a
    // placement section both members are left to Assign.
    if (placed) {
        planAzimuthPending_ = true;
        storedPlanAzimuth_ = planAzimuth;
    }
    return result;
}

// ---- old form ----

void Tpanel::SetModuleFromOldIndex(int makerIndex, int modelIndex,
                                   const TOldModuleListReader& oldLists) {
    // Both indexes come straight from the document and are checked before they reach the name
    // tables; out of range, the module names stay as they are.
    if (makerIndex < 0 || makerIndex >= TOldPvHash::kCount || modelIndex < 0 ||
        modelIndex >= TOldPvHash::kCount) {
        return;
    }
    // Set before the list is opened, so the maker is known even if the model line cannot be read.
    Module.Maker = TOldPvHash::MakerName(makerIndex);
    std::string line;
    // The line asked for is two past the index: model 0 asks for 2 and model 5 for 7.
    if (!oldLists || !oldLists(TOldPvHash::FileName(makerIndex), modelIndex + 2, line)) {
        return; // the list cannot be read: the model text stays
    }
    // The cast matters for bytes above 127: isspace is undefined for negative values other than
    // EOF, and char may be signed.
    auto isBlank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    // Takes the first word of the line: "  AB-120  1.2" gives "AB-120". A blank line leaves the
    // model text unchanged.
    const auto begin = std::find_if_not(line.begin(), line.end(), isBlank);
    const auto end = std::find_if(begin, line.end(), isBlank);
    if (begin == end) {
        return;
    }
    Module.Model = Platform::Codec::TruncateEncoded(std::string(begin, end), kOldModelLength);
}

// Reads the untagged start, then short tags whose sections carry no length. Since a section's size
// is known only from its tag, an unknown tag cannot be skipped and ends the record instead. As in
// Read, the work is done on a copy, and this object changes only on success.
bool Tpanel::ReadOldRecord(HBINFILE file, const Tpv& database,
                           const TOldModuleListReader& oldLists) {
    auto read = std::make_unique<Tpanel>(*this);
    Tpanel& p = *read;
    // A record without the counts section stands for a single module, not for the counts this
    // object had.
    p.ModuleNumberHorizontal = 1;
    p.ModuleNumberVertical = 1;
    // Wiring from sections 11 and 22 is gathered here and goes through ImportWiring at the end,
    // unless section 24 has written the cells directly.
    auto old = std::make_unique<TCells>();
    for (Tmodule& cell : *old) {
        cell.Clear();
        cell.CircuitIndex = 0;
    }
    bool damaged = false;
    bool currentWiring = false;
    bool placed = false;
    double planAzimuth = 0.0;
    double rhombusWidth = 0.0;
    // Called before each read with the bytes it will take. Too few bytes left, or a negative size
    // standing for a bad count, marks the record damaged and makes the caller skip the read.
    auto need = [&](long long bytes) {
        if (bytes < 0 || BinRemaining(file) < bytes) {
            damaged = true;
            return false;
        }
        return true;
    };

    // Seven floats of four bytes each; the fifth and sixth are read only to get past them.
    if (need(28)) {
        p.ArrayWidth = BinReadFloat(file);
        p.ArrayDepth = BinReadFloat(file);
        p.Position.x = BinReadFloat(file);
        p.Position.y = BinReadFloat(file);
        BinReadFloat(file);
        BinReadFloat(file);
        p.Tilt = BinReadFloat(file);
    }
    bool done = damaged;
    // If not even a tag fits any more, need marks the record damaged and the loop ends.
    while (!done && need(2)) {
        const int16_t tag = BinReadShort(file);
        switch (tag) {
        // The regular end of the record; its tag is consumed.
        case 1:
            done = true;
            break;
        case 2:
            if (need(4)) {
                p.SetBaseHeight(BinReadFloat(file));
            }
            break;
        case 3:
            if (need(4)) {
                p.ModuleNumberHorizontal = BinReadShort(file);
                p.ModuleNumberVertical = BinReadShort(file);
            }
            break;
        case 4:
            if (need(kPanelOldNameField)) {
                p.Name = BinReadFixedString(file, kPanelOldNameField);
            }
            break;
        case 5:
            if (need(2)) {
                // The value is dropped, but its two bytes must be read to reach the next tag.
                BinReadShort(file);
            }
            break;
        case 6:
            if (need(4)) {
                planAzimuth = BinReadFloat(file);
                p.SetPlanAzimuth(planAzimuth);
                placed = true;
            }
            break;
        case 7:
            if (need(4)) {
                const int a = BinReadShort(file);
                const int b = BinReadShort(file);
                // Skips a grid with four bytes per entry: 3 by 5 is 60 bytes. The product is taken
                // in 64 bits, since two shorts of 32767 times 4 go past 32 bits. A negative side
                // becomes -1, which need rejects.
                const long long bytes = a < 0 || b < 0 ? -1 : 4LL * a * b;
                if (need(bytes)) {
                    BinSeek(file, static_cast<int32_t>(bytes), BIN_CURRENT);
                }
            }
            break;
        case 8:
            if (need(2)) {
                p.NameVisible = BinReadShort(file) != 0;
            }
            break;
        case 9:
            if (need(4)) {
                const int maker = BinReadShort(file);
                const int model = BinReadShort(file);
                // The module is given by two list numbers here; section 15 gives the names
                // themselves. Whichever comes later in the record stands.
                p.SetModuleFromOldIndex(maker, model, oldLists);
            }
            break;
        case 10:
            if (need(2)) {
                p.ModuleOrientation = static_cast<TModuleOrientation>(BinReadShort(file));
            }
            break;
        case 11:
            if (need(2)) {
                const int n = BinReadShort(file);
                // Four bytes per entry, a string and a position. Entries beyond kMaxModules are
                // still read, so that the next tag is found, but not stored.
                if (need(n < 0 ? -1 : 4LL * n)) {
                    for (int k = 0; k < n; ++k) {
                        const int16_t string = BinReadShort(file);
                        const int16_t position = BinReadShort(file);
                        if (k < kMaxModules) {
                            Tmodule& cell = (*old)[static_cast<std::size_t>(k)];
                            cell.StringIndex = string;
                            cell.StringPosition = position;
                            cell.CircuitIndex = 0;
                        }
                    }
                }
            }
            break;
        case 12:
            if (need(4)) {
                p.FreeArrayJustification = static_cast<TFreeJustification>(BinReadShort(file));
                const int n = BinReadShort(file);
                // Too many rows count as damage here, unlike surplus cells, which are dropped.
                if (n > kMaxRows) {
                    damaged = true;
                } else if (need(n < 0 ? -1 : 2LL * n)) {
                    // Only the row lengths are set; the row count itself comes with section 14.
                    for (int j = 0; j < n; ++j) {
                        p.FreeRowModules[static_cast<std::size_t>(j)] = BinReadShort(file);
                    }
                }
            }
            break;
        case 13:
            if (need(8)) {
                p.ModuleWidth = BinReadFloat(file);
                p.ModuleHeight = BinReadFloat(file);
            }
            break;
        case 14:
            if (need(6)) {
                p.ArrayShape = static_cast<TArrayShape>(BinReadShort(file));
                // An unused short between the shape and the row count.
                BinReadShort(file);
                p.FreeRowCount = BinReadShort(file);
            }
            break;
        case 15:
            if (need(2 * kTextField)) {
                p.Module.Maker = BinReadFixedString(file, kTextField);
                p.Module.Model = BinReadFixedString(file, kTextField);
            }
            break;
        case 16:
            if (need(4)) {
                p.LightTransmittance = BinReadFloat(file);
            }
            break;
        case 17:
            if (need(6)) {
                // Kept aside because turning it into steps needs the module size and the counts,
                // which may come in later sections.
                rhombusWidth = BinReadFloat(file);
                p.RhombusDirection = static_cast<TRhombusDirection>(BinReadShort(file));
            }
            break;
        case 18:
            // Two shorts and three floats make 16 bytes. They fill First, Second, Third and Fifth;
            // Fourth and Sixth keep the values of the copy.
            if (need(16)) {
                p.TrackingType = static_cast<TTrackingType>(BinReadShort(file));
                p.TrackingLimits.First = BinReadShort(file);
                p.TrackingLimits.Second = BinReadFloat(file);
                p.TrackingLimits.Third = BinReadFloat(file);
                p.TrackingLimits.Fifth = BinReadFloat(file);
            }
            break;
        case 19:
            if (need(2)) {
                p.ReflectedLightVisible = BinReadShort(file) != 0;
            }
            break;
        case 20:
            if (need(14)) {
                p.ArchChecked = BinReadShort(file) != 0;
                p.ArchRadius = BinReadFloat(file);
                p.ArchTiltStart = BinReadFloat(file);
                p.ArchTiltEnd = BinReadFloat(file);
            }
            break;
        case 21:
            if (need(10)) {
                p.RoofMaterialChecked = BinReadShort(file) != 0;
                // The interval precedes the tilt here, the other way round from the current form.
                p.RoofMaterialInterval = BinReadFloat(file);
                p.RoofMaterialTilt = BinReadFloat(file);
            }
            break;
        case 22:
            if (need(2)) {
                const int n = BinReadShort(file);
                // Two bytes per module, a flag for exclusion; it goes to the same gathered cells
                // as section 11.
                if (need(n < 0 ? -1 : 2LL * n)) {
                    for (int k = 0; k < n; ++k) {
                        const bool excluded = BinReadShort(file) != 0;
                        if (k < kMaxModules) {
                            (*old)[static_cast<std::size_t>(k)].Excluded = excluded;
                        }
                    }
                }
            }
            break;
        case 23:
            if (need(14)) {
                p.IsOwnColor = BinReadShort(file) != 0;
                p.ColorMain = static_cast<TColor>(BinReadLong(file));
                p.ColorMainShade = static_cast<TColor>(BinReadLong(file));
                p.ColorOfFrame = static_cast<TColor>(BinReadLong(file));
            }
            break;
        case 24:
            if (need(2)) {
                const int n = BinReadShort(file);
                // Four shorts per module, 8 bytes: circuit, string, position and exclusion. They
                // match the present cells and are stored in them directly.
                if (need(n < 0 ? -1 : 8LL * n)) {
                    for (int k = 0; k < n; ++k) {
                        const int16_t circuit = BinReadShort(file);
                        const int16_t string = BinReadShort(file);
                        const int16_t position = BinReadShort(file);
                        const bool excluded = BinReadShort(file) != 0;
                        if (k < kMaxModules) {
                            Tmodule& cell = p.Cell(k);
                            cell.CircuitIndex = circuit;
                            cell.StringIndex = string;
                            cell.StringPosition = position;
                            cell.Excluded = excluded;
                        }
                    }
                    // Set even for an empty list, so that ImportWiring does not run on the
                    // gathered cells once this section was there.
                    currentWiring = true;
                }
            }
            break;
        default:
            // Not ours: the document reader reads this tag next.
            BinSeek(file, -2, BIN_CURRENT);
            done = true;
            break;
        }
        // Damage stops the loop at once, because after a failed read the position of the next tag
        // is unknown.
        done = done || damaged;
    }
    if (!done) {
        damaged = true; // the file ended inside the record
    }

    // Puts the two sizes in the order the orientation asks for, however they were stored: 1.6 and
    // 0.8 become width 0.8 and height 1.6 for TATE, and the reverse otherwise.
    const double larger = std::max(p.ModuleWidth, p.ModuleHeight);
    const double smaller = std::min(p.ModuleWidth, p.ModuleHeight);
    p.ModuleWidth = p.ModuleOrientation == TATE ? smaller : larger;
    p.ModuleHeight = p.ModuleOrientation == TATE ? larger : smaller;

    p.RhombusDifference = 0;
    const int h = p.ModuleNumberHorizontal;
    const int v = p.ModuleNumberVertical;
    // The widening of the whole array if each row moves by half a module against the one below:
    // width 1 and four rows give 0.5 * 3 = 1.5.
    const double step = p.ModuleWidth * 0.5 * (v - 1);
    // One row has no lean, and the test of step keeps the division below from dividing by zero.
    if (p.ArrayShape == PANEL_HISI && v > 1 && step > 0.0) {
        // Recovers the half-module steps per row from the stored overall width, rounded to the
        // nearest whole number. With width 8, five modules of width 1 and a step of 1.5, (8 - 5 +
        // 0.001) / 1.5 + 0.5 is about 2.5, which gives 2.
        const double d = std::floor((rhombusWidth - h * p.ModuleWidth + 0.001) / step + 0.5);
        // Never beyond the largest shift of a row.
        p.RhombusDifference = d > 0.0 ? static_cast<int32_t>(std::min(d, 2.0 * h - 1.0)) : 0;
        // The counts have not been checked yet: with h = 0 the cap above is -1, which becomes 0
        // here.
        p.RhombusDifference = std::max(p.RhombusDifference, 0);
    }

    // Damage and counts out of range end alike: the file is marked as failed and the copy is
    // dropped.
    if (damaged || !WithinLimits(p)) {
        BinSetError(file);
        return false;
    }
    ClearUnused(p);
    // This form has no module record, so the module is looked up by the names read or derived
    // above.
    p.SetModule(database);
    // The gathered wiring is used only when section 24 did not appear. It is imported after the
    // limits are checked and the unused cells cleared.
    if (!currentWiring) {
        p.ImportWiring(*old);
    }
    // The display setting of the cells stays with this object, as in Read.
    const bool cellsVisible = ModuleCellsVisible;
    Assign(p);
    ModuleCellsVisible = cellsVisible;
    // Only section 6 sets this; the opening floats give a position but no azimuth that is kept.
    if (placed) {
        planAzimuthPending_ = true;
        storedPlanAzimuth_ = planAzimuth;
    }
    return true;
}
