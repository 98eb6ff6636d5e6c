#include "equipment/moduledatabase.h"

#include "core/folders.h"
#include "core/damagedfile.h"
#include "core/message.h"
#include "core/programstate.h"
#include "core/textutil.h"
#include "equipment/moduleexchange.h"
#include "equipment/modulefields.h"
#include "equipment/payload.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "platform/files.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace {

enum : int16_t {
    kRecMaker = 258, // starts a module
    kRecModel = 259,
    kRecSheet = 260,
    kRecDn = 261,
    kRecOldCellCount = 262,
    kRecSizes = 263,
    kRecOldTypeAndCoefficients = 265,
    kRecCellType = 266,
    kRecTempCoef = 267,
    kRecExpectedYield = 268,
    kRecUsedValues = 269,
    kRecAdjusted = 270,
    kRecOldKind = 272,
    kRecCellCount = 273,
    kRecLowLight = 275,
    kRecPhotonIndex = 277,
    kRecPrice = 279,
};

constexpr int kText = Tpvmodule::kTextField;

// The groups stored as the exchange files store them, in the order written.
constexpr TModuleFieldsTag kDatabaseFieldRecords[] = {
    {kRecCellType, TModuleFields::CellType},           {kRecTempCoef, TModuleFields::TempCoef},
    {kRecExpectedYield, TModuleFields::ExpectedYield}, {kRecUsedValues, TModuleFields::UsedValues},
    {kRecAdjusted, TModuleFields::Adjusted},           {kRecLowLight, TModuleFields::LowLight},
    {kRecPhotonIndex, TModuleFields::PhotonIndex},     {kRecPrice, TModuleFields::Price},
};
constexpr int16_t kSizesLength = 10; // longer: with AuxValue

void ReadModuleRecord(Tpvmodule& m, int16_t tag, int length, const TRecordPayload& p) {
    if (ReadModuleFieldsRecord(m, kDatabaseFieldRecords, tag, p)) {
        return;
    }
    switch (tag) {
    case kRecModel:
        m.Model = p.Text(2, kText);
        break;
    case kRecSheet:
        ReadModuleFields(m, TModuleFields::Sheet, p, 2);
        break;
    case kRecDn:
        m.Dn = p.Float(2);
        break;
    case kRecOldCellCount:
        m.CellCount = p.Float(2);
        break;
    case kRecSizes:
        m.LongSide = p.Float(2);
        m.ShortSide = p.Float(6);
        if (length > kSizesLength) {
            m.AuxValue = p.Double(10);
        }
        break;
    case kRecOldTypeAndCoefficients:
        m.CellType = p.Short(2);
        m.TempCoef = p.Double(4);
        m.ExpectedYield = p.Double(12);
        break;
    case kRecOldKind: {
        // Old kinds 0..3: amorphous, hybrid, other thin film, polycrystalline.
        static constexpr int32_t kKinds[] = {3, 4, 5, 2};
        const int16_t kind = p.Short(8);
        m.CellType = kind >= 0 && kind < 4 ? kKinds[kind] : 0;
        break;
    }
    case kRecCellCount:
        m.HasCellCount = p.Flag16(0);
        m.CellCount = p.Float(2);
        break;
    default: // 264, 271, 274, 276, 278 and unknown tags: carried as read
        m.DatabaseCarried.emplace_back(p.Record());
        break;
    }
}

void WriteIndexed(HBINFILE file, int16_t tag, int16_t length, int16_t index) {
    WriteRecordHeader16(file, tag, length);
    BinWriteShort(file, index);
}

void WriteModuleRecords(HBINFILE file, const Tpvmodule& m, int16_t index) {
    WriteIndexed(file, kRecMaker, 2 + kText, index);
    WriteTextField(file, m.Maker, kText);
    WriteIndexed(file, kRecModel, 2 + kText, index);
    WriteTextField(file, m.Model, kText);
    WriteIndexed(file, kRecSheet, 2 + ModuleFieldsLength(TModuleFields::Sheet), index);
    WriteModuleFields(file, m, TModuleFields::Sheet);
    WriteIndexed(file, kRecDn, 6, index);
    BinWriteFloat(file, m.Dn);
    WriteRecordHeader16(file, kRecCellCount, 6);
    BinWriteShort(file, m.HasCellCount ? 1 : 0);
    BinWriteFloat(file, m.CellCount);
    WriteIndexed(file, kRecSizes, kSizesLength, index);
    BinWriteFloat(file, m.LongSide);
    BinWriteFloat(file, m.ShortSide);
    WriteModuleFieldsRecords(file, m, kDatabaseFieldRecords);
    for (const std::string& record : m.DatabaseCarried) {
        BinWriteRaw(file, record.data(), static_cast<int32_t>(record.size()));
    }
}

// Whether the file was cut at a record boundary inside its last module: the
// records that module holds are the first of those the module before it
// holds, and the first it lacks is one the writer writes for every module
// (a module without the older records another one carries is whole).
bool LastModuleCut(const std::vector<int16_t>& last, const std::vector<int16_t>& previous) {
    static constexpr int16_t kEveryModule[] = {
        kRecModel,      kRecSheet,    kRecDn,       kRecCellCount,   kRecSizes,
        kRecCellType,   kRecTempCoef, kRecExpectedYield, kRecUsedValues, kRecAdjusted,
        kRecLowLight,   kRecPhotonIndex, kRecPrice};
    if (last.empty() || last.size() >= previous.size() ||
        !std::equal(last.begin(), last.end(), previous.begin())) {
        return false;
    }
    const int16_t lacked = previous[last.size()];
    return std::find(std::begin(kEveryModule), std::end(kEveryModule), lacked) !=
           std::end(kEveryModule);
}

void ShowMessage(const std::string& text) {
    Message::TErrorDialog().Show(UnescapeNewlines(text));
}

} // namespace

TEquipmentFolders DefaultEquipmentFolders() {
    return {GetSettingsDir(), ProgramFolder()};
}

std::string EquipmentFilePath(const std::string& folder, const std::string& name) {
    std::string path = folder;
    if (!path.empty() && path.back() != '/' && path.back() != '\\') {
        path += '/';
    }
    return Platform::Files::NativePath(path + name);
}

namespace ModuleDatabase {

bool ReadModules(HBINFILE file, bool photon, std::vector<Tpvmodule>& modules,
                 std::vector<std::string>* lead) {
    std::vector<Tpvmodule> read;
    std::vector<std::string> leadRead;
    Tpvmodule working;
    bool started = false;
    bool finite = true;
    // The record tags of the module being read and of the one before it.
    std::vector<int16_t> tags;
    std::vector<int16_t> previousTags;
    auto commit = [&]() {
        // A NaN or an infinity in any entry, of either list, is damage.
        finite = finite && ModuleNumbersFinite(working);
        if ((working.PhotonIndex >= 0) == photon) {
            read.push_back(working);
        }
    };
    const bool sound = ReadRecords16(file, [&](int16_t tag, int length, const TRecordPayload& p) {
        if (tag == kRecMaker) {
            if (started) {
                commit();
                working.Clear();
                previousTags = std::move(tags);
                tags.clear();
            } else {
                // Before the first maker record: the file's, no module's.
                leadRead = std::move(working.DatabaseCarried);
                working.DatabaseCarried.clear();
            }
            started = true;
            tags.push_back(tag);
            working.Maker = p.Text(2, kText);
            working.Valid = true;
            return;
        }
        if (started) {
            tags.push_back(tag);
        }
        ReadModuleRecord(working, tag, length, p);
    });
    if (!sound || LastModuleCut(tags, previousTags)) {
        return false;
    }
    if (started) {
        commit();
    } else {
        leadRead = std::move(working.DatabaseCarried);
    }
    if (!finite) {
        return false;
    }
    modules = std::move(read);
    if (lead) {
        *lead = std::move(leadRead);
    }
    return true;
}

bool WriteModules(HBINFILE file, const std::vector<Tpvmodule>& modules) {
    int16_t index = 0;
    for (const Tpvmodule& m : modules) {
        if (m.Valid) {
            WriteModuleRecords(file, m, index++);
        }
    }
    return !BinFailed(file);
}

void RepairEntry(Tpvmodule& m) {
    if (m.UsedVoc < Tpvmodule::kThreshold) {
        m.UsedVoc = m.Voc;
    }
    if (m.UsedIsc < Tpvmodule::kThreshold) {
        m.UsedIsc = m.Isc;
    }
    if (m.LongSide < m.ShortSide) {
        std::swap(m.LongSide, m.ShortSide);
    }
}

bool LoadFile(const std::string& path, bool photon, Tpv& database) {
    HBINFILE file = BinOpen(path, "rb");
    if (!file) {
        return false;
    }
    TBinFileCloser closer(file);
    std::vector<Tpvmodule> modules;
    std::vector<std::string> lead;
    if (!ReadModules(file, photon, modules, &lead)) {
        return false;
    }
    for (Tpvmodule& m : modules) {
        RepairEntry(m);
    }
    database.Modules = std::move(modules);
    database.DatabaseLead = std::move(lead);
    database.RebuildMakers();
    return true;
}

bool LoadFromFile(Tpv& database, bool photon, const TEquipmentFolders& folders) {
    std::string path;
    if (photon) {
        path = EquipmentFilePath(folders.Program, kPhotonFileName);
    } else {
        path = EquipmentFilePath(folders.User, kFileName);
        if (!Platform::Files::FileExists(path)) {
            path = EquipmentFilePath(folders.Program, kFileName);
        }
    }
    if (!Platform::Files::FileExists(path)) {
        if (photon) {
            database.Modules.clear();
            database.Makers.clear();
            database.DatabaseLead.clear();
            return true;
        }
        return ModuleExchange::ImportMakerList(database, folders);
    }
    if (!LoadFile(path, photon, database)) {
        const auto& texts = Translation::TransString().GetVesmiraIni()->Message;
        // The user's database is written anew by the next save of the module
        // dialog or the module conversion: the damaged one is kept first.
        if (path == EquipmentFilePath(folders.User, kFileName)) {
            ShowMessage(texts.FailureRead + "\n" + DamagedFileNote(path));
        } else {
            ShowMessage(texts.FailureRead);
        }
        return false;
    }
    DamagedFileReadWhole(path);
    return true;
}

bool SaveFile(const std::string& path, const Tpv& database) {
    HBINFILE file = BinCreateForSave(path);
    if (!file) {
        return false;
    }
    for (const std::string& record : database.DatabaseLead) {
        BinWriteRaw(file, record.data(), static_cast<int32_t>(record.size()));
    }
    if (!WriteModules(file, database.Modules)) {
        BinDiscard(file);
        return false;
    }
    return BinCommit(file);
}

bool SaveToFile(Tpv& database, const TEquipmentFolders& folders) {
    // A user's database that stands there and cannot be read, or was found
    // damaged and could not be kept, is not written over with the list in
    // memory, which does not hold it.
    const std::string path = EquipmentFilePath(folders.User, kFileName);
    std::string standing;
    if (Platform::Files::ReadFile(path, standing).IsUnreadable() ||
        !DamagedFileMayBeWritten(path)) {
        const auto& texts = Translation::TransString().GetVesmiraIni()->Message;
        ShowMessage(texts.CantSave + "\n" + Localisation::FormatText(texts.DamagedNotKept, path));
        return false;
    }
    const bool saved = SaveFile(path, database);
    database.RebuildMakers();
    if (!saved) {
        ShowMessage(Translation::TransString().GetVesmiraIni()->Message.CantSave);
    }
    return saved;
}

} // namespace ModuleDatabase
