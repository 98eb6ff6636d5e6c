// SETTING.SET: the user's defaults and display preferences between runs, one
// tagged record per owner in a fixed order, ending with record 1.

#include "app/applicationcore.h"

#include "app/programvalues.h"
#include "core/damagedfile.h"
#include "core/folders.h"
#include "core/programstate.h"
#include "core/savedtext.h"
#include "core/sections.h"
#include "core/textutil.h"
#include "core/unitconverter.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "platform/codec.h"
#include "platform/files.h"
#include "platform/locale.h"
#include "reports/econochohyo.h"
#include "reports/powerchohyo.h"
#include "weather/setubisettings.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace Files = Platform::Files;

namespace App {

namespace {

// A file with a lower version in record 0 stops ReadSettingFile; a higher one is read as far as
// its records are known, and copied aside before WriteSettingFile replaces it.
constexpr int32_t kSettingVersion = 18;
// Upper bounds for record 17 as well as the counts written: a smaller table is accepted on
// reading, a larger one refused.
constexpr int32_t kShadeRows = 2;
constexpr int32_t kShadeColumns = 101;
constexpr int32_t kSummaryPrintFlags = 4;

// Records whose owners are not built yet: kept as read and written back in
// their place (28 after its count is checked).
constexpr std::array<int32_t, 0> kCarriedTags = {};

// The yield engine's user standards; older files also hold 22, 24 and 25,
// which are read only.
bool IsWattStandardTag(int32_t tag) {
    return tag == 26 || tag == 27 || tag == 32 || tag == 33 || tag == 43 || tag == 44;
}

// A settings file of a later format version at the path is kept beside
// itself as <name>.v<version> before it is written anew in this one, for the
// edition that wrote it (an older one is not read and is kept as damaged).
// False when the copy cannot be made: nothing is then written.
bool KeepLaterVersionBeside(const std::string& fileName, const std::string& bytes) {
    // Tag, length and version of the first record. This relies on record 0 standing first in
    // kWriteOrder, with the version directly after the eight-byte header.
    int32_t head[3] = {};
    // Under twelve bytes there is no version to look at, as with an empty text, so nothing needs
    // keeping.
    if (bytes.size() < sizeof head) {
        return true;
    }
    std::memcpy(head, bytes.data(), sizeof head);
    // With kSettingVersion at 18, a file of version 19 goes on to be copied as ".v19", while 18 or
    // lower returns here.
    if (head[0] != 0 || head[1] < 4 || head[2] <= kSettingVersion) {
        return true;
    }
    const Files::TWriteTarget target = Files::ResolveWriteTarget(fileName);
    return target.Path.empty() ||
           !Files::KeepCopyBeside(target.Path, ".v" + std::to_string(head[2]), bytes).empty();
}

bool IsCarriedTag(int32_t tag) {
    for (int32_t carried : kCarriedTags) {
        if (carried == tag) {
            return true;
        }
    }
    return false;
}

// The order in which the records are written.
constexpr std::array<int32_t, 44> kWriteOrder = {
    0,  2,  3,  4,  6,  7,  8,  9,  10, 11, 12, 13, 14, 16, 17, 18, 19, 20, 21, 26, 27, 28,
    29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 1};

// A record this edition neither writes nor reads (one a later edition wrote):
// kept as read and written back before the end record, so that the next
// write does not drop it.
bool IsUnknownSettingTag(int32_t tag) {
    // ReadSettingRecord still reads these four, though kWriteOrder lacks them. Counted as unknown,
    // they would be written back at the end of the file, and at the next start an old record 5
    // would be applied after record 35 and override the newer time settings.
    if (tag == 5 || tag == 22 || tag == 24 || tag == 25) {
        return false;
    }
    for (int32_t written : kWriteOrder) {
        if (written == tag) {
            return false;
        }
    }
    return true;
}

// Drops the fraction towards zero, so 12.9 gives 12 and -12.9 gives -12. Casting a NaN or a value
// beyond the int32 range is undefined in C++, so those become 0 first.
int32_t Truncated(double value) {
    if (!std::isfinite(value) || std::fabs(value) >= 2147483647.0) {
        return 0;
    }
    return static_cast<int32_t>(value);
}

// Read in place of the user's file when that is missing, and handed to ReadOldSettingFile when the
// settings were not read to their end record.
std::string ShippedSettingPath() {
    return ProgramFolder() + "/SETTING.SET";
}

} // namespace

// The name is appended without a separator, so GetSettingsDir() has to end with one.
std::string TApplicationCore::UserSettingPath() {
    return GetSettingsDir() + "SETTING.SET";
}

// Walks kWriteOrder and frames each record with BinBeginSection and BinEndSection, apart from
// carried ones, which are written as they were read. Needs a document. Nothing is returned on
// failure: the caller has to ask BinFailed afterwards.
void TApplicationCore::WriteSettingRecords(HBINFILE file) const {
    Tkage& document = *document_;
    const TViewSetting& view = document.ViewSetting;
    const double sunRadius = document.GetSun().Radius;
    const TProgramValues& values = ProgramValues();
    auto flag = [&](bool value) { BinWriteInt(file, value ? 1 : 0); };
    int32_t position = 0;
    for (int32_t tag : kWriteOrder) {
        // Unknown records have to go in ahead of the end record, because ReadSettingFile stops at
        // that tag and would not see anything behind it.
        if (tag == kEndSectionTag) {
            for (const TCarriedSection& record : SettingCarry.Records) {
                // SettingCarry also holds records 16 and 28, which have their own place in the
                // order; without this test they would be written twice.
                if (IsUnknownSettingTag(record.Tag)) {
                    WriteCarriedSection(file, record);
                }
            }
            BinWriteEndSection(file);
            break;
        }
        if (tag == 16 && Platform::IsJapaneseEdition()) {
            continue;
        }
        const TCarriedSection* carried = nullptr;
        // Record 28 exists in the file just when one was read earlier. Without a carried copy the
        // tag is passed over, and no empty record is written.
        if (IsCarriedTag(tag) || tag == 28) {
            carried = SettingCarry.Find(tag);
            if (carried) {
                WriteCarriedSection(file, *carried);
            }
            continue;
        }
        BinBeginSection(file, tag, position);
        // These tags have no case in the switch below, so they end in its default after being
        // written here.
        if (IsWattStandardTag(tag)) {
            WriteWattStandard(*watt_, tag, file);
            // Record 32 ends with the I-V calculator's curve option.
            if (tag == 32) {
                flag(iv_->GlobalCurveOption);
            }
        }
        switch (tag) {
        case 0:
            // Has to stay the first value of the first record: KeepLaterVersionBeside looks for it
            // at byte 8 of the file.
            BinWriteInt(file, kSettingVersion);
            break;
        case 2:
            flag(view.SiteCoordinatesVisible);
            break;
        case 3:
            flag(view.ModulesVisible);
            break;
        case 4:
            ColorSetting.WriteGraphColors(file);
            break;
        case 6:
            ColorSetting.WriteCadColors(file);
            break;
        case 7:
            flag(view.SunVisible);
            break;
        case 8:
            // The whole-number form of the radius; record 41 holds the exact one. Since 41 comes
            // later in kWriteOrder, it wins on reading: a radius of 12.75 is stored as 12 here and
            // as 12.75 there. Records 9 and 42 do the same for the sun.
            BinWriteInt(file, Truncated(view.SkyRadius));
            break;
        case 9:
            BinWriteInt(file, Truncated(sunRadius));
            break;
        case 10:
            flag(SettingsFlag);
            break;
        case 11:
            econo_->WriteSummarySettings(file);
            break;
        case 13:
            standardPowerReport_->WriteSettings(file, 0);
            break;
        case 14:
            standardEconomyReport_->WriteSettings(file, 0);
            break;
        case 16:
            econo_->Tariff.WriteDefaults(file);
            break;
        case 48:
            econo_->WriteCurrency(file, 0);
            break;
        case 17:
            // The counts come from the constants but the values from the table itself, so
            // ShadeCurvePresets must have just these dimensions. The full record is 8 + 2 * 101 *
            // 4 = 816 bytes.
            BinWriteInt(file, kShadeRows);
            BinWriteInt(file, kShadeColumns);
            for (const TShadeCurve& row : document.ShadeCurvePresets) {
                for (int32_t value : row) {
                    BinWriteInt(file, value);
                }
            }
            break;
        case 18:
            BinWriteInt(file, view.ModuleColorMode);
            break;
        case 20:
            flag(PhotonData);
            break;
        case SetubiSettings::kMetpvFolderTag:
            SetubiSettings::WriteMetpvFolder(file, document.GetSetubi());
            break;
        case SetubiSettings::kTmy3FolderTag:
            SetubiSettings::WriteTmy3Folder(file, document.GetSetubi());
            break;
        case SetubiSettings::kDefaultAlbedoTag:
            SetubiSettings::WriteDefaultAlbedo(file, document.GetSetubi());
            break;
        case SetubiSettings::kDefaultSnowTag:
            SetubiSettings::WriteDefaultUseSnowData(file, document.GetSetubi());
            break;
        case 30:
            // ReadSettingRecord takes the three folders back by position, so a change of order
            // here needs the same change there.
            BinWriteZString(file, values.DocumentFolder);
            BinWriteZString(file, values.ExportFolder);
            BinWriteZString(file, values.ModuleImportFolder);
            break;
        case 31:
            document.WriteSettings(file);
            break;
        case 34:
            autoSave_->WriteSettings(file);
            break;
        case 35:
            TimeConfig.Write(file);
            break;
        case 36:
            flag(view.UseOverlayForm);
            break;
        case 37:
            flag(view.ObjectFocus);
            break;
        case 38:
            DefaultPlanSettings.Write(file);
            break;
        case 40:
            // Both sets share one record without a marker between them; the reader expects the
            // house roofs first.
            HouseLayoutDefaults.Write(file);
            RackLayoutDefaults.Write(file);
            break;
        case 39:
            // The limit is unsigned but stored as int32, and the reader refuses negative numbers.
            // A limit of 3000000000 is therefore stored as 2147483647 instead of wrapping below
            // zero.
            BinWriteInt(file, static_cast<int32_t>(
                                  std::min<uint32_t>(document.ComManager->GetMaxCount(),
                                                     std::numeric_limits<int32_t>::max())));
            break;
        case 41:
            BinWriteDouble(file, view.SkyRadius);
            break;
        case 42:
            BinWriteDouble(file, sunRadius);
            break;
        case 45:
            CadOption.Write(file);
            break;
        case 46:
            // A flag in the form of a double: the reader needs eight bytes here and takes any
            // value other than zero as metric.
            BinWriteDouble(file, GlobalUnitConverter().IsMetric() ? 1.0 : 0.0);
            break;
        case 47:
            BinWriteInt(file, view.PlaceTimeMode);
            break;
        case 49:
            flag(PeriodChoicePanelVisible);
            break;
        default:
            break;
        }
        BinEndSection(file, position);
    }
}

namespace {

// A note the user reads and closes.
class TFolderNotKeptNote : public Message::TMessageDialog {
public:
    Message::TMsgDlgType GetDialogType() const override { return Message::mtWarning; }
    Message::TMsgDlgButtons GetButtons() const override { return {Message::mbOK}; }
};

} // namespace

// Checks the five stored folders and shows a warning for each that the code page cannot hold,
// naming the characters. It changes no setting and does not stop the write.
void TApplicationCore::SayFoldersNotKept() {
    // The file keeps its folders in the edition's code page: one holding a
    // character the page cannot hold is not found at the next start.
    const TProgramValues& values = ProgramValues();
    const Tsetubi& setubi = document_->GetSetubi();
    for (const std::string& folder :
         {values.DocumentFolder, values.ExportFolder, values.ModuleImportFolder,
          setubi.GetMetpvFolder(), setubi.tmy3Folder}) {
        const TSavedTextCheck check = CheckSavedText(folder);
        // The order of the two tests matters: a folder enters the set just when it has characters
        // to report. The same path is then reported once, even if two settings share it or the
        // file is written again, while a newly chosen path gets its own note.
        if (check.notHeld.empty() || !foldersNotKeptSaid_.insert(folder).second) {
            continue;
        }
        TFolderNotKeptNote().Show(Localisation::FormatText(
            Translation::Texts().Message.FolderNotKept, folder, check.notHeld,
            Platform::Codec::CodePageName(Platform::Codec::AnsiCodePage())));
    }
}

// Passes a row of checks before it opens anything for writing; each one that fails returns false
// with the standing file not yet replaced. True means that BinCommit succeeded.
bool TApplicationCore::WriteSettingFile() {
    // WriteSettingRecords dereferences the document, so there must be one by now.
    if (initialising_ || !document_) {
        return false;
    }
    // Comes before the checks on the standing file, so the user sees the note even when the write
    // is then refused.
    SayFoldersNotKept();
    // A settings file that stands there and cannot be read holds what this
    // run has not seen: it is not written over.
    std::string standing;
    if (Files::ReadFile(UserSettingPath(), standing).IsUnreadable()) {
        return false;
    }
    // Nor one found damaged whose copy could not be made, nor one of a
    // later edition whose copy could not be made.
    if (!DamagedFileMayBeWritten(UserSettingPath()) ||
        !KeepLaterVersionBeside(UserSettingPath(), standing)) {
        return false;
    }
    // From here on the handle has to end in either BinDiscard or BinCommit, as no closer guards
    // it.
    HBINFILE file = BinCreateForSave(UserSettingPath());
    if (!file) {
        return false;
    }
    WriteSettingRecords(file);
    // The record writers called above report nothing back, so the file's own error state is what
    // tells a complete set of records from a broken one, and a broken one must not be committed.
    if (BinFailed(file)) {
        BinDiscard(file);
        return false;
    }
    return BinCommit(file);
}

// Applies one record to its owner. ReadSettingFile has limited reading to the record's bytes and
// moves to its end afterwards, so a case may leave bytes unread. Setting refused makes the caller
// list the record for the user and go on with the next one.
void TApplicationCore::ReadSettingRecord(HBINFILE file, int32_t tag, int32_t length,
                                         bool& refused) {
    Tkage& document = *document_;
    TViewSetting& view = document.GetViewSetting();
    // Each record applies whole or not at all.
    auto readInt = [&](int32_t& value) {
        if (length < 4) {
            refused = true;
            return false;
        }
        value = BinReadInt(file);
        return true;
    };
    auto readFlag = [&](bool& target) {
        int32_t value = 0;
        if (readInt(value)) {
            // The target changes just when a number was there; a record that is too short leaves
            // the present setting.
            target = value != 0;
        }
    };
    auto readDouble = [&](double& value) {
        if (length < 8) {
            refused = true;
            return false;
        }
        value = BinReadDouble(file);
        // Keeps NaN and infinity out of the sky and sun radius, and out of the metric flag, where
        // NaN would count as not equal to zero and so as metric.
        if (!std::isfinite(value)) {
            refused = true;
            return false;
        }
        return true;
    };
    int32_t number = 0;
    double real = 0.0;
    switch (tag) {
    case 2:
        readFlag(view.SiteCoordinatesVisible);
        break;
    case 3:
        readFlag(view.ModulesVisible);
        break;
    case 4:
        // A false result alone is no refusal: the record is reported when the file has failed as
        // well.
        refused = !ColorSetting.ReadGraphColors(file) && BinFailed(file);
        break;
    case 5:
        refused = !TimeConfig.ReadOld(file);
        break;
    case 6:
        refused = !ColorSetting.ReadCadColors(file) && BinFailed(file);
        break;
    case 7:
        readFlag(view.SunVisible);
        break;
    case 8:
        if (readInt(number)) {
            // Stands when the file has no record 41; otherwise that later record replaces it with
            // the exact radius.
            view.SkyRadius = number;
        }
        break;
    case 9:
        if (readInt(number)) {
            document.GetSun().SetRadius(number);
        }
        break;
    case 10:
        readFlag(SettingsFlag);
        break;
    case 11:
        econo_->ReadSummarySettings(file);
        break;
    case 13:
        standardPowerReport_->ReadSettings(file, 0);
        break;
    case 14:
        standardEconomyReport_->ReadSettings(file, 0);
        standardEconomyReport_->InitColumns();
        break;
    case 16:
        if (!Platform::IsJapaneseEdition()) {
            // Kept for the tariffs of the projects still to come.
            const int32_t start = BinTell(file);
            econo_->Tariff.ReadDefaults(file);
            // ReadDefaults has moved the position, so it goes back to the start of the payload for
            // a second pass, which keeps the raw bytes. Without the step back the carried copy
            // would begin behind the tariff.
            BinSeek(file, start, BIN_BEGIN);
            SettingCarry.Put(ReadCarriedSection(file, tag, length));
        }
        break;
    case 48:
        econo_->ReadCurrency(file, 0);
        econo_->CopyDefaultCurrency();
        break;
    case 17: {
        int32_t rows = 0;
        int32_t columns = 0;
        if (length < 8) {
            refused = true;
            break;
        }
        rows = BinReadInt(file);
        columns = BinReadInt(file);
        // A table without rows or columns is passed over without a report, and the present curves
        // stay.
        if (rows <= 0 || columns <= 0) {
            break;
        }
        // The counts are checked against the table before they serve as indexes, and against the
        // record's length before anything is read. The product is taken in 64 bits so that it
        // cannot overflow: 2 rows of 101 columns need 808 bytes after the two counts.
        if (rows > kShadeRows || columns > kShadeColumns ||
            int64_t{rows} * columns * 4 > length - 8) {
            refused = true;
            break;
        }
        // Filled as a copy of the present curves, so cells beyond a smaller table keep their
        // values: a table of 1 by 50 replaces the first 50 values of the first row and nothing
        // else.
        auto tables = document.ShadeCurvePresets;
        for (int32_t r = 0; r < rows; ++r) {
            for (int32_t c = 0; c < columns; ++c) {
                tables[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = BinReadInt(file);
            }
        }
        document.ShadeCurvePresets = tables;
        break;
    }
    case 18:
        if (readInt(number)) {
            view.ModuleColorMode = number;
        }
        break;
    case 20:
        readFlag(PhotonData);
        break;
    case 28:
        if (!readInt(number)) {
            break;
        }
        // Up to four values may follow the count, and they must fit in the record: a count of 4
        // needs a length of at least 4 + 4 * 4 = 20.
        if (number < 0 || number > kSummaryPrintFlags || int64_t{number} * 4 > length - 4) {
            refused = true;
            break;
        }
        // The count has been consumed by the check. Stepping back over its four bytes lets the
        // carried payload start with it, so that all length bytes are kept and the record can be
        // written back unchanged.
        BinSeek(file, -4, BIN_CURRENT);
        SettingCarry.Put(ReadCarriedSection(file, tag, length));
        break;
    case 30: {
        TProgramValues& values = ProgramValues();
        // Same order as in WriteSettingRecords. An empty entry, or a folder that does not exist at
        // this start, becomes the document folder.
        for (std::string* folder :
             {&values.DocumentFolder, &values.ExportFolder, &values.ModuleImportFolder}) {
            const std::string stored = BinReadZString(file);
            *folder = !stored.empty() && Files::DirectoryExists(stored) ? stored : GetDocumentDir();
        }
        break;
    }
    case 31:
        document.ReadSettings(file);
        break;
    case 34:
        refused = !autoSave_->ReadSettings(file);
        break;
    case 35:
        TimeConfig.Read(file);
        break;
    case 36:
        readFlag(view.UseOverlayForm);
        break;
    case 37:
        readFlag(view.ObjectFocus);
        break;
    case 38: {
        // Read into a copy, so a record that fails halfway leaves the present defaults untouched.
        TFusezu_info settings = DefaultPlanSettings;
        if (settings.Read(file)) {
            DefaultPlanSettings = settings;
        } else {
            refused = true;
        }
        break;
    }
    case 40: {
        // House roofs first, racks second; both or neither.
        Tmdl_set_param house = HouseLayoutDefaults;
        Tmdl_set_param racks = RackLayoutDefaults;
        if (house.Read(file) && racks.Read(file)) {
            HouseLayoutDefaults = house;
            RackLayoutDefaults = racks;
        } else {
            refused = true;
        }
        break;
    }
    case 39:
        if (readInt(number)) {
            // The cast to unsigned would turn -1 into 4294967295, practically no limit.
            if (number < 0) {
                refused = true;
            } else {
                document.ComManager->SetMaxCount(static_cast<uint32_t>(number));
            }
        }
        break;
    case 41:
        if (readDouble(real)) {
            view.SkyRadius = real;
        }
        break;
    case 42:
        if (readDouble(real)) {
            document.GetSun().SetRadius(real);
        }
        break;
    case 45:
        // Just a wrong length counts as a refusal; other results of the read are accepted without
        // a report.
        refused = CadOption.Read(file) == TReadResult::BadLength;
        break;
    case 46:
        if (readDouble(real)) {
            GlobalUnitConverter().SetMetricFlag(real != 0.0);
        }
        break;
    case 47:
        if (readInt(number)) {
            view.PlaceTimeMode = number;
        }
        break;
    case 49:
        readFlag(PeriodChoicePanelVisible);
        break;
    case SetubiSettings::kMetpvFolderTag:
    case SetubiSettings::kTmy3FolderTag:
    case SetubiSettings::kDefaultAlbedoTag:
    case SetubiSettings::kDefaultSnowTag: {
        // The reader fills a copy, which replaces the document's settings as a whole when the
        // record is sound. A refused record changes nothing.
        Tsetubi setubi = document.GetSetubi();
        const bool sound =
            tag == SetubiSettings::kMetpvFolderTag  ? SetubiSettings::ReadMetpvFolder(file, setubi)
            : tag == SetubiSettings::kTmy3FolderTag ? SetubiSettings::ReadTmy3Folder(file, setubi)
            : tag == SetubiSettings::kDefaultAlbedoTag
                ? SetubiSettings::ReadDefaultAlbedo(file, setubi)
                : SetubiSettings::ReadDefaultUseSnowData(file, setubi);
        // The path is exchanged just when the stored folder is missing and this copy's TMY3 folder
        // exists; if both are missing, the stored path stays.
        if (sound && tag == SetubiSettings::kTmy3FolderTag &&
            !Files::DirectoryExists(Files::NativePath(setubi.tmy3Folder)) &&
            Files::DirectoryExists(ProgramFolder() + "/TMY3")) {
            // The folder of another copy of the program, or one since removed:
            // the stations of this copy's own folder instead of a dead path.
            setubi.tmy3Folder = ProgramFolder() + "/TMY3";
        }
        if (sound) {
            document.SetSetubi(setubi);
        } else {
            refused = true;
        }
        break;
    }
    case 22:
    case 24:
    case 25:
    case 26:
    case 27:
    case 33:
    case 43:
    case 44:
        if (!ReadWattStandard(*watt_, tag, file)) {
            refused = true;
        }
        break;
    case 32:
        if (!ReadWattStandard(*watt_, tag, file)) {
            refused = true;
        } else if (length >= 8) {
            // The option stands behind the standard in the record. One of fewer than 8 bytes has
            // no room for it, and the present value stays.
            iv_->GlobalCurveOption = BinReadInt(file) != 0;
        }
        break;
    default:
        // Kept for WriteSettingRecords, which puts it back before the end record: a record 50,
        // say, survives a run of this edition.
        if (IsCarriedTag(tag) || IsUnknownSettingTag(tag)) {
            SettingCarry.Put(ReadCarriedSection(file, tag, length));
        }
        // Other tags are skipped.
        break;
    }
}

// Reads the user's file, or the shipped one when there is none, record by record: int32 tag, int32
// length, payload. Problems are collected and shown in one dialog at the end. Records applied
// before a break stay applied, and the result says how far the reading came.
int TApplicationCore::ReadSettingFile() {
    std::string path = UserSettingPath();
    if (!Files::FileExists(path)) {
        path = ShippedSettingPath();
    }
    HBINFILE file = Files::FileExists(path) ? BinOpen(path, "rb") : nullptr;
    if (!file) {
        // One that stands there and cannot be read is no missing file: it is
        // said, and the end of the run leaves it as it is.
        if (Files::FileExists(path)) {
            Message::TMessageList refused;
            refused.Add(DamagedFileNote(path));
            Message::TInfoDialog report;
            refused.ShowIfAny(report, UnescapeNewlines(
                                          Translation::TransString().GetVesmiraIni()->Message.FailureRead));
        }
        return kNoSettingFile;
    }
    TBinFileCloser closer(file);
    Message::TMessageList refused;
    // Assumed until the end record is met, so leaving the loop in any other way, except for an old
    // version, counts as cut short.
    int result = kSettingsCutShort;
    while (BinRemaining(file) > 0) {
        const int32_t start = BinTell(file);
        // Too few bytes for a tag and a length; reading on would make up a header from nothing.
        if (BinRemaining(file) < 8) {
            refused.Add("SETTING.SET (from byte " + std::to_string(start) + ")");
            break;
        }
        const int32_t tag = BinReadInt(file);
        const int32_t length = BinReadInt(file);
        // A negative length would send the seek below backwards and could repeat records without
        // end. The upper bound keeps the record inside the file, so start + 8 + length stays
        // within its size.
        if (length < 0 || length > BinRemaining(file)) {
            refused.Add("SETTING.SET (from byte " + std::to_string(start) + ")");
            break;
        }
        if (tag == kEndSectionTag) {
            result = kSettingsRead;
            break;
        }
        const int32_t end = start + 8 + length;
        if (tag == 0) {
            // A version record too short to hold a number is taken as the present version, and
            // reading goes on. A higher version passes too: its unknown records are carried.
            const int32_t version = length >= 4 ? BinReadInt(file) : kSettingVersion;
            if (version < kSettingVersion) {
                // The defaults replace an older layout: the file is kept first.
                refused.Add("SETTING.SET (format version " + std::to_string(version) + ")");
                // Record 0 is written first, so in such a file no setting has been applied yet
                // when the loop ends here.
                result = kSettingsTooOld;
                break;
            }
        } else {
            // Stops a reader that expects more than the record holds, such as a text without its
            // end, from running on into the next record.
            TBinReadLimit limit(file, end);
            // The cases for the colours ask BinFailed, so an error left from before must not be
            // charged to this record.
            BinClearError(file);
            bool bad = false;
            ReadSettingRecord(file, tag, length, bad);
            if (bad) {
                // One refused record does not change the result: with the end record in place the
                // file still counts as read, and the other records apply.
                refused.Add("SETTING.SET (record " + std::to_string(tag) + ")");
            }
        }
        // A failure inside one record must not spoil the next. The seek goes to the end worked out
        // from the header, however much the reader consumed, which also passes over records that
        // were not read.
        BinClearError(file);
        BinSeek(file, end, BIN_BEGIN);
    }
    // Whole records up to the end of the file and no end record: the file
    // was cut after one of them.
    if (result == kSettingsCutShort && refused.Empty()) {
        refused.Add("SETTING.SET (from byte " + std::to_string(BinTell(file)) + ")");
    }
    // Either branch matters to the later write: WriteSettingFile asks DamagedFileMayBeWritten
    // about the user's file before it replaces it.
    if (refused.Empty()) {
        DamagedFileReadWhole(path);
    } else {
        const auto& texts = Translation::TransString().GetVesmiraIni()->Message;
        // The settings file written at the end of the run replaces this one:
        // what could not be read is kept beside it first. The program
        // folder's shipped file is never written over.
        if (path == UserSettingPath()) {
            refused.Add(DamagedFileNote(path));
        }
        Message::TInfoDialog report;
        refused.ShowIfAny(report, UnescapeNewlines(texts.FailureRead));
    }
    return result;
}

// Loading applies record 48, which ends in CopyDefaultCurrency. The currency at index 1 is
// therefore copied by value first and put back afterwards.
void TApplicationCore::LoadSettingsKeepingProjectCurrency() {
    const TCurrency project = econo_->GetCurrency(1);
    LoadSettings();
    econo_->GetCurrency(1) = project;
}

// Falls back to the shipped file's old format when the settings are missing, unreadable, too old
// or cut short. After a cut, the records already applied stay in force until the old file's values
// are read over them.
void TApplicationCore::LoadSettings() {
    if (ReadSettingFile() != kSettingsRead) {
        ReadOldSettingFile(ShippedSettingPath());
    }
}

} // namespace App
