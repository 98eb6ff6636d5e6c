// The equipment files: the module record, the module database (MODULE.MDL and
// the outside publisher's MODULE.MDLP), single-module exchange files, the old
// maker list with its maker files, the inverter record, the inverter table
// and the outside inverter table. The first input byte chooses the reader. A
// refused file must leave the database as it was.

#include "fuzz/fuzztarget.h"

#include "equipment/inverterdatabase.h"
#include "equipment/moduleexchange.h"
#include "platform/tests/textforms.h"

#include <filesystem>
#include <utility>

namespace FuzzEquipment {

// The values double as the first byte of each seed and as the case chosen after the modulo, so
// reordering them makes stored inputs reach other readers. kKindCount has to stay last because it
// is the divisor: with eight kinds, a first byte of 10 gives 2, kPhotonModules.
enum TKind {
    kModule,
    kModuleDatabase,
    kPhotonModules,
    kExchangeFile,
    kMakerList,
    kInverter,
    kInverterTable,
    kPhotonInverters,
    kKindCount
};

// Separates the maker list from its maker file in a kMakerList input.
constexpr char kMakerFileMark = '\x01';
// The maker file is always stored under this name, so it can be found only when the list in the
// same input mentions it.
constexpr const char* kMakerFileName = "A.MDL";

// Gives the database a known content before a reader runs, so that IsPreloaded can tell afterwards
// whether a refused file changed it. Both functions must be edited together.
Tpv Preloaded() {
    Tpv database;
    Tpvmodule m;
    m.Valid = true;
    m.Maker = "Kept";
    m.Model = "K";
    database.Modules.push_back(m);
    database.Makers = {"Kept"};
    return database;
}

// Compares the module count, the maker, the valid flag and the maker list with what Preloaded
// sets. An extra, lost or replaced record shows up through these.
bool IsPreloaded(const Tpv& database) {
    return database.Modules.size() == 1 && database.Modules[0].Maker == "Kept" &&
           database.Modules[0].Valid && database.Makers == std::vector<std::string>{"Kept"};
}

// Turns a record into its written bytes, so two states can be compared without an equality
// operator. Only what Write stores takes part in the comparison.
template <class T> std::string Stored(const T& record) {
    return Fuzz::WrittenBytes([&](HBINFILE f) { record.Write(f); });
}

// Splits the input at the first mark into a maker list and one maker file, puts both into the
// program folder of a scratch tree and imports them. The user folder exists but stays empty.
void ReadMakerList(std::string_view data) {
    namespace fs = std::filesystem;
    const fs::path root = Fuzz::ScratchPath(".equipment");
    // The error_code overloads keep a failing file operation from throwing. A step that fails just
    // leaves the import with fewer files to find.
    std::error_code error;
    fs::create_directories(root / "user", error);
    fs::create_directories(root / "program", error);
    const TEquipmentFolders folders{(root / "user").string(), (root / "program").string()};
    // Without a mark, find gives npos and substr(0, npos) takes the whole input, so the list is
    // then read with no maker file beside it.
    const std::size_t mark = data.find(kMakerFileMark);
    {
        Fuzz::TInputFile list(data.substr(0, mark));
        fs::rename(list.Path(), root / "program" / ModuleExchange::kMakerListName, error);
    }
    if (mark != std::string_view::npos) {
        Fuzz::TInputFile makerFile(data.substr(mark + 1));
        fs::rename(makerFile.Path(), root / "program" / kMakerFileName, error);
    }
    Tpv database = Preloaded();
    ModuleExchange::ImportMakerList(database, folders);
    // The loop also covers the preloaded record while it is still held, so its default sides must
    // satisfy the same order.
    for (const Tpvmodule& m : database.Modules) {
        VSM_FUZZ_CHECK(m.Valid && !m.Maker.empty() && m.LongSide >= m.ShortSide);
    }
    fs::remove_all(root, error);
}

// Each case makes its own input file, because the suffix depends on the reader and the maker list
// needs two files. Readers that can refuse start from a marked object, and the checks look for
// that mark after a refusal.
void Read(std::string_view data) {
    const unsigned char selector = Fuzz::Selector(data);
    switch (selector % kKindCount) {
    case kModule: {
        Fuzz::TInputFile input(data);
        Tpvmodule module;
        module.Maker = "Kept";
        const std::string before = Stored(module);
        // Only BadLength promises an untouched record. After other results the content may differ,
        // so it is not compared.
        if (module.Read(input.Open()) == TReadResult::BadLength) {
            VSM_FUZZ_CHECK(Stored(module) == before);
        }
        break;
    }
    case kModuleDatabase:
    case kPhotonModules: {
        // Both module databases go through the same loader; this flag picks the suffix and tells
        // the loader which of the two it is reading.
        const bool photon = selector % kKindCount == kPhotonModules;
        Fuzz::TInputFile input(data, photon ? ".MDLP" : ".MDL");
        Tpv database = Preloaded();
        if (!ModuleDatabase::LoadFile(input.Path(), photon, database)) {
            VSM_FUZZ_CHECK(IsPreloaded(database));
        } else {
            // What was read can be saved.
            const std::string saved = Fuzz::ScratchPath(".saved.MDL");
            VSM_FUZZ_CHECK(ModuleDatabase::SaveFile(saved, database));
            std::remove(saved.c_str());
        }
        break;
    }
    case kExchangeFile: {
        Fuzz::TInputFile input(data, ".MD0");
        Tpv database = Preloaded();
        Tpvmodule record;
        // The record is an output as well, so a refusal must leave it without a maker in addition
        // to keeping the database.
        if (ModuleExchange::ImportMD0(database, input.Path(), record) !=
            ModuleExchange::TMd0Result::Imported) {
            VSM_FUZZ_CHECK(IsPreloaded(database) && record.Maker.empty());
        }
        break;
    }
    case kMakerList:
        ReadMakerList(data);
        break;
    case kInverter: {
        Fuzz::TInputFile input(data);
        Tinv inverter;
        inverter.Maker = "Kept";
        const std::string before = Stored(inverter);
        if (inverter.Read(input.Open()) == TReadResult::BadLength) {
            VSM_FUZZ_CHECK(Stored(inverter) == before);
        }
        break;
    }
    case kInverterTable: {
        Fuzz::TInputFile input(data, ".inv");
        Tinv_DataBase table;
        // The result of the load is not looked at, because the rules below hold for whatever rows
        // the table ends up with, including none. A NaN efficiency would fail both comparisons, so
        // it is ruled out too.
        table.LoadFile(input.Path());
        for (const Tinv& v : table.Inverters) {
            VSM_FUZZ_CHECK(!v.Maker.empty() && v.Efficiency >= 0.0 && v.Efficiency <= 1.0);
        }
        const std::string saved = Fuzz::ScratchPath(".saved.inv");
        // Saving must succeed even for a table left without rows.
        VSM_FUZZ_CHECK(table.SaveFile(saved));
        std::remove(saved.c_str());
        break;
    }
    // Of the values 0 to 7 only kPhotonInverters is left here. The vector starts with one marked
    // record, so a refused read that cleared, extended or overwrote it would be noticed.
    default: {
        Fuzz::TInputFile input(data, ".invp");
        std::vector<Tinv> records(1);
        records[0].Maker = "Kept";
        if (!Tinv_DataBase::ReadPhoton(input.Open(), records)) {
            VSM_FUZZ_CHECK(records.size() == 1 && records[0].Maker == "Kept");
        }
        break;
    }
    }
}

// Every kind is below kKindCount, so the modulo in Read gives the same kind back.
std::string Kind(TKind kind) {
    return std::string(1, static_cast<char>(kind));
}

// The seeds pass -1 as photonIndex for ordinary modules and 0, 1 for the two of the outside
// publisher.
Tpvmodule SampleModule(const char* maker, const char* model, int32_t photonIndex) {
    Tpvmodule m;
    m.Valid = true;
    m.Maker = maker;
    m.Model = model;
    m.Pmax = 250.0;
    m.Voc = 37.5;
    m.Isc = 8.9;
    m.Vpm = 30.2;
    m.Ipm = 8.3;
    m.LongSide = 1650.0;
    m.ShortSide = 990.0;
    m.PhotonIndex = photonIndex;
    return m;
}

Tinv SampleInverter(const char* maker, const char* model) {
    Tinv v;
    v.Init(0.96, 202.0);
    v.Maker = maker;
    v.Model = model;
    return v;
}

void Seeds(const Fuzz::TSeedSink& seed) {
    const Tpvmodule module = SampleModule("Sunrise", "SR-250", -1);
    seed("module", Kind(kModule) + Stored(module));
    Tpv database;
    database.Modules = {module, SampleModule("Daybreak", "DB-1", -1)};
    // Modules is assigned directly, so the maker list has to be rebuilt before the database is
    // saved.
    database.RebuildMakers();
    const std::string path = Fuzz::ScratchPath(".seed.MDL");
    ModuleDatabase::SaveFile(path, database);
    seed("module-database", Kind(kModuleDatabase) + Fuzz::FileBytes(path));
    database.Modules = {SampleModule("Photon", "PH-1", 0), SampleModule("Photon", "PH-2", 1)};
    database.RebuildMakers();
    ModuleDatabase::SaveFile(path, database);
    seed("photon-modules", Kind(kPhotonModules) + Fuzz::FileBytes(path));
    std::remove(path.c_str());
    seed("exchange-file", Kind(kExchangeFile) + Fuzz::WrittenBytes([&](HBINFILE f) {
                              ModuleExchange::WriteMD0Records(f, module);
                          }));
    // The first entry has an X straight after the file name, and the second names a file that
    // ReadMakerList never creates. After the mark come a full module row and two shorter lines.
    seed("maker-list", Kind(kMakerList) + "maker list\nSunrise " + kMakerFileName +
                           "X\nNobody NOFILE.MDL\n" + kMakerFileMark +
                           "model Pmax Voc Isc Vpm Ipm\n"
                           "SR-100 100.0 21.5 6.30 17.4 5.75 1.0 2.0 3.0 4.0 5.0 36 1580x808 1.3\n"
                           "W 123456789\nP 50 20\n");
    // As editors save the list and its maker file again.
    const std::string list = std::string("maker list\n京セラ ") + kMakerFileName + "\n";
    const std::string makerFile = "model Pmax Voc Isc Vpm Ipm\n"
                                  "太陽-100 100.0 21.5 6.30 17.4 5.75 1.0 2.0 3.0 4.0 5.0 36 1580x808 1.3\n";
    const std::pair<const char*, const char*> forms[] = {
        {"maker-list-cr", "CR"}, {"maker-list-utf8-mark", "UTF-8 mark"}, {"maker-list-utf16le", "UTF-16LE mark"}};
    for (const auto& [label, form] : forms) {
        // List and maker file are converted separately and the mark is added between them as a raw
        // byte. Converting the joined text would widen the mark in UTF-16 and give the second file
        // no byte order mark of its own.
        seed(label, Kind(kMakerList) + PlatformTest::InForm(list, form) + kMakerFileMark +
                        PlatformTest::InForm(makerFile, form));
    }
    const Tinv inverter = SampleInverter("Acme, Inc.", "AP-55");
    seed("inverter", Kind(kInverter) + Stored(inverter));
    Tinv_DataBase table;
    table.ColumnTitles = Tinv_DataBase::Titles();
    table.Inverters = {inverter, SampleInverter("Calm Power", "CP-3")};
    const std::string tablePath = Fuzz::ScratchPath(".seed.inv");
    table.SaveFile(tablePath);
    seed("inverter-table", Kind(kInverterTable) + Fuzz::FileBytes(tablePath));
    std::remove(tablePath.c_str());
    // The outside table: a header section, then the records in one section.
    const std::string records = Stored(inverter) + Stored(SampleInverter("Photon PCS", "PP-4"));
    const std::string photon = Fuzz::WrittenBytes([&](HBINFILE f) {
        // The fifth number is the length of the record section: 4 bytes for the long that follows
        // it plus all record bytes, so 600 bytes of records give 604. It must be computed from the
        // stored records, or the section would end in the wrong place.
        for (int32_t v : {0, 4, 0, 2, static_cast<int32_t>(4 + records.size()), 2}) {
            BinWriteLong(f, v);
        }
        BinWriteRaw(f, records.data(), static_cast<int32_t>(records.size()));
        BinWriteLong(f, 1);
        BinWriteLong(f, 0);
    });
    seed("photon-inverters", Kind(kPhotonInverters) + photon);
}

} // namespace FuzzEquipment

VSM_FUZZ_TARGET(equipment, FuzzEquipment::Read, FuzzEquipment::Seeds)
