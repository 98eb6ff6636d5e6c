/*
 * Moves modules between the database and two text or record formats: the maker list with its
 * per-maker text files, and single-module .MD0 files. Importing the list goes from ListLines
 * through the line parsers into the database, which is then saved as a whole. An .MD0 import reads
 * records into a scratch module, tests and repairs it, and only then hands it to the database. The
 * exports pick entries through ExportWhere and write each one with WriteMD0. Nothing here keeps
 * state between calls, except that a failed write reports its cause through errno, which has to be
 * read straight after it.
 */
#include "equipment/moduleexchange.h"

#include "core/binfile.h"
#include "equipment/modulefields.h"
#include "equipment/payload.h"
#include "platform/codec.h"
#include "platform/files.h"
#include "platform/textfile.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

namespace {

// The tags are the on-disk format, so their values must stay as they are. They hold for .MD0 files
// only: 258 is the model name here, while in MODULE.MDL it starts a module.
enum : int16_t {
    kMd0Maker = 257,
    kMd0Model = 258,
    kMd0Sheet = 259,
    kMd0CellsAndDn = 260,
    kMd0Sizes = 261,
    kMd0CellType = 262,
    kMd0TempCoef = 263,
    kMd0ExpectedYield = 264,
    kMd0UsedValues = 265,
    kMd0Adjusted = 266,
    kMd0HasCellCount = 267,
    kMd0Aux = 268,
    kMd0LowLight = 269,
    kMd0PhotonIndex = 270,
    kMd0Price = 279,
};

// The text length in bytes, used both for the header and payload when writing and for the read, so
// the two sides stay in step.
constexpr int kExchangeText = Tpvmodule::kTextField;

// The groups stored as MODULE.MDL stores them, with the cell count's flag, in
// the order written.
constexpr TModuleFieldsTag kExchangeFieldRecords[] = {
    {kMd0CellType, TModuleFields::CellType},
    {kMd0TempCoef, TModuleFields::TempCoef},
    {kMd0ExpectedYield, TModuleFields::ExpectedYield},
    {kMd0UsedValues, TModuleFields::UsedValues},
    {kMd0Adjusted, TModuleFields::Adjusted},
    {kMd0HasCellCount, TModuleFields::HasCellCount},
    {kMd0LowLight, TModuleFields::LowLight},
    {kMd0PhotonIndex, TModuleFields::PhotonIndex},
    {kMd0Price, TModuleFields::Price},
};
constexpr std::size_t kMakerLineLimit = 120;
constexpr std::size_t kModuleLineLimit = 200;

// The lines of the maker list or of a maker's module file as the bytes of the
// code page the line parsers take, whatever form the file was saved in (a
// character the code page lacks becomes '?', as the database would store
// it); a line keeps its first limit bytes. False when it cannot be read.
bool ListLines(const std::string& path, std::size_t limit, std::vector<std::string>& lines) {
    namespace TextFile = Platform::TextFile;
    std::string bytes;
    if (!Platform::Files::ReadWholeFile(path, bytes)) {
        return false;
    }
    const Platform::Codec::TCodePage page = Platform::Codec::AnsiCodePage();
    const TextFile::TForm form = TextFile::FormOf(bytes, page);
    // Text already in the code page is split as raw bytes, which spares it a round trip through
    // UTF-8. Any other form is decoded first and then converted, so the limit below counts code
    // page bytes in both cases.
    if (form.Encoding == TextFile::TEncoding::CodePage) {
        lines = TextFile::RawLines(bytes, form);
    } else {
        lines.clear();
        for (const std::string& line : TextFile::Read(bytes, page).Lines) {
            lines.push_back(Platform::Codec::FromUtf8(line, page));
        }
    }
    for (std::string& line : lines) {
        if (line.size() > limit) {
            line.resize(limit);
        }
    }
    return true;
}

// The range from tab to carriage return covers the five control characters that C's isspace
// accepts. Comparing directly avoids the locale and the undefined result isspace has for negative
// char values.
bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// scanf's "%Ns": blanks skipped, then at most width characters up to a blank.
bool ScanWord(const std::string& text, std::size_t& at, std::size_t width, std::string& word) {
    while (at < text.size() && IsBlank(text[at])) {
        ++at;
    }
    const std::size_t start = at;
    while (at < text.size() && at - start < width && !IsBlank(text[at])) {
        ++at;
    }
    word = text.substr(start, at - start);
    return !word.empty();
}

// scanf's "%Nf": blanks skipped, then the number in at most width characters.
bool ScanNumber(const std::string& text, std::size_t& at, std::size_t width, double& value) {
    while (at < text.size() && IsBlank(text[at])) {
        ++at;
    }
    // The copy keeps strtod from reading past the column width: "123456789" with width 6 gives
    // 123456 and leaves "789" for the next field. At the end of the text the copy is empty, strtod
    // consumes nothing and the scan fails with value untouched. strtod also accepts "inf" and
    // "nan", so callers test the result.
    const std::string field = text.substr(at, width);
    char* end = nullptr;
    const double v = std::strtod(field.c_str(), &end);
    if (end == field.c_str()) {
        return false;
    }
    value = v;
    at += static_cast<std::size_t>(end - field.c_str());
    return true;
}

// The groups shared with MODULE.MDL are tried first through the table; the switch handles the
// records laid out only for this format. An unknown tag is ignored, so a file with additional
// records still loads.
void ReadMd0Record(Tpvmodule& m, int16_t tag, const TRecordPayload& p) {
    if (ReadModuleFieldsRecord(m, kExchangeFieldRecords, tag, p)) {
        return;
    }
    switch (tag) {
    case kMd0Maker:
        m.Maker = p.Text(0, kExchangeText);
        break;
    case kMd0Model:
        m.Model = p.Text(0, kExchangeText);
        break;
    case kMd0Sheet:
        ReadModuleFields(m, TModuleFields::Sheet, p);
        break;
    case kMd0CellsAndDn:
        m.CellCount = p.Float(0);
        m.Dn = p.Float(4);
        break;
    case kMd0Sizes:
        m.LongSide = p.Float(0);
        m.ShortSide = p.Float(4);
        break;
    case kMd0Aux:
        m.AuxValue = p.Double(0);
        for (int i = 0; i < 3; ++i) {
            // Three doubles behind the first one, at bytes 8, 16 and 24.
            m.AuxData[static_cast<std::size_t>(i)] = p.Double(8 + 8 * i);
        }
        break;
    default:
        break;
    }
}

bool Acceptable(const Tpvmodule& m) {
    if (m.Maker.empty() || m.Model.empty()) {
        return false;
    }
    for (double v :
         {m.Pmax, m.Voc, m.Isc, m.Vpm, m.Ipm, m.CellCount, m.LongSide, m.ShortSide, m.Dn}) {
        // Written as a negated >= so that NaN, for which every comparison is false, is refused
        // along with negatives. Zero passes, so a sheet value that is absent from the file does
        // not by itself reject the module.
        if (!(v >= 0.0) || !std::isfinite(v)) {
            return false;
        }
    }
    // Every other number the file gives is a number too: NaN passed the sign
    // test, and a NaN Voc was swapped with Vpm, a NaN Pmax shown as 0.00 and
    // a NaN price stored as 0.
    return ModuleNumbersFinite(m);
}

template <typename Select>
ModuleExchange::TExportCount ExportWhere(const Tpv& database, const std::string& folder,
                                         Select select) {
    ModuleExchange::TExportCount count;
    for (const Tpvmodule& m : database.Modules) {
        if (!m.Valid || !select(m)) {
            continue;
        }
        // Cleared for each entry so that a value left by an earlier call is not reported as this
        // write's error.
        errno = 0;
        if (ModuleExchange::WriteMD0(folder, m)) {
            ++count.written;
        } else if (count.failed++ == 0) {
            // errno is saved before MD0Path runs, since building the path allocates and may change
            // it. The post-increment in the condition makes this branch run for the first failure
            // only; later ones are just counted.
            count.firstError = errno;
            count.firstFailed = ModuleExchange::MD0Path(folder, m);
        }
    }
    return count;
}

} // namespace

namespace ModuleExchange {

bool ParseMakerLine(const std::string& line, std::string& maker, std::string& fileName) {
    std::size_t at = 0;
    std::string makerBytes;
    std::string nameBytes;
    if (!ScanWord(line, at, 20, makerBytes) || !ScanWord(line, at, 100, nameBytes)) {
        return false;
    }
    const std::size_t dot = nameBytes.find('.');
    if (dot != std::string::npos) {
        // Keeps the dot and up to three characters: in "modules.mdlx" the dot is at 7, so 11
        // characters remain, "modules.mdl". A shorter extension is kept whole, because substr
        // stops at the end of the string.
        nameBytes = nameBytes.substr(0, dot + 4);
    }
    maker = Platform::Codec::ToUtf8(makerBytes);
    fileName = Platform::Codec::ToUtf8(nameBytes);
    // The name comes from a text file: it may only name a file of the folder.
    return fileName.find_first_of("/\\") == std::string::npos && fileName != "." &&
           fileName != "..";
}

bool ParseModuleLine(const std::string& line, Tpvmodule& m) {
    std::size_t at = 0;
    std::string model;
    if (!ScanWord(line, at, 20, model)) {
        return false;
    }
    m.Model = Platform::Codec::ToUtf8(model);
    double dropped = 0.0;
    // The columns in file order, paired by index with kWidths, so both lists must change together.
    // The five columns aimed at dropped are not kept but must still be scanned to bring at to the
    // cell count.
    double* const targets[] = {&m.Pmax,  &m.Voc,   &m.Isc,   &m.Vpm,   &m.Ipm,       &dropped,
                               &dropped, &dropped, &dropped, &dropped, &m.CellCount, &m.LongSide};
    static constexpr std::size_t kWidths[] = {6, 6, 6, 6, 6, 7, 9, 9, 6, 8, 4, 4};
    // A field that reads as infinity or NaN is no value: the line is refused,
    // where one that ends early keeps the cleared values.
    for (std::size_t i = 0; i < std::size(targets); ++i) {
        if (!ScanNumber(line, at, kWidths[i], *targets[i])) {
            return true;
        }
        if (!std::isfinite(*targets[i])) {
            return false;
        }
    }
    // The sides are written as "990x660". The 4-wide field for the long side is "990x", where
    // strtod stops at the x, leaving at on it; the short side is then read from behind it. Without
    // the x the line is still accepted, with no short side or Dn.
    if (at >= line.size() || line[at] != 'x') {
        return true;
    }
    ++at;
    if (ScanNumber(line, at, 4, m.ShortSide)) {
        if (!std::isfinite(m.ShortSide)) {
            return false;
        }
        if (ScanNumber(line, at, 4, m.Dn) && !std::isfinite(m.Dn)) {
            return false;
        }
    }
    return true;
}

// Clearing comes first, so the database ends up empty even when there is no list. A maker line
// that does not parse, or a maker file that cannot be read, skips that maker alone.
bool ImportMakerList(Tpv& database, const TEquipmentFolders& folders) {
    database.Modules.clear();
    database.Makers.clear();
    database.DatabaseLead.clear();
    std::vector<std::string> makers;
    if (!ListLines(EquipmentFilePath(folders.Program, kMakerListName), kMakerLineLimit, makers)) {
        return true;
    }
    // The first line of each file is its heading.
    for (std::size_t i = 1; i < makers.size(); ++i) {
        std::string maker;
        std::string fileName;
        if (!ParseMakerLine(makers[i], maker, fileName)) {
            continue;
        }
        std::vector<std::string> lines;
        if (!ListLines(EquipmentFilePath(folders.Program, fileName), kModuleLineLimit, lines)) {
            continue;
        }
        for (std::size_t k = 1; k < lines.size(); ++k) {
            const std::string& line = lines[k];
            Tpvmodule m;
            if (!ParseModuleLine(line, m)) {
                continue;
            }
            // Only valid entries are saved, so without this flag the save at the end would drop
            // the module.
            m.Valid = true;
            m.Maker = maker;
            database.Modules.push_back(std::move(m));
        }
    }
    for (Tpvmodule& m : database.Modules) {
        // The text files have no column for the values used, so they start out equal to the data
        // sheet's.
        m.UsedVoc = m.Voc;
        m.UsedIsc = m.Isc;
        if (m.LongSide < m.ShortSide) {
            std::swap(m.LongSide, m.ShortSide);
        }
    }
    return ModuleDatabase::SaveToFile(database, folders);
}

bool ReadMD0(HBINFILE file, Tpvmodule& module) {
    // Records go into a copy that replaces module only once the whole file has been read, so a
    // damaged file changes nothing. Fields without a record keep what module held on entry.
    Tpvmodule read = module;
    if (!ReadRecords16(file, [&read](int16_t tag, int, const TRecordPayload& p) {
            ReadMd0Record(read, tag, p);
        })) {
        return false;
    }
    module = std::move(read);
    return true;
}

TMd0Result ImportMD0(Tpv& database, const std::string& path, Tpvmodule& module) {
    module.Clear();
    HBINFILE file = BinOpen(path, "rb");
    if (!file) {
        return TMd0Result::Unreadable;
    }
    TBinFileCloser closer(file);
    Tpvmodule read;
    if (!ReadMD0(file, read)) {
        return TMd0Result::Damaged;
    }
    if (!Acceptable(read)) {
        return TMd0Result::Rejected;
    }
    // Repair follows the check because it derives values from the data sheet, which must be finite
    // and not negative by then.
    ModuleDatabase::RepairEntry(read);
    // Acceptable lets a negative price through, and all of them become the single value -1: a
    // price of -0.5 is stored as -1.
    if (read.Price < 0.0) {
        read.Price = -1.0;
    }
    module = read;
    database.AddModule(module);
    module.Valid = true;
    return TMd0Result::Imported;
}

// Each length in a header must equal the bytes written after it, or a reader would look for the
// next header in the wrong place; the 8s stand for two 4-byte floats. Write errors are not tested
// here: WriteMD0 returns the outcome of BinCommit.
void WriteMD0Records(HBINFILE file, const Tpvmodule& m) {
    WriteRecordHeader16(file, kMd0Maker, kExchangeText);
    WriteTextField(file, m.Maker, kExchangeText);
    WriteRecordHeader16(file, kMd0Model, kExchangeText);
    WriteTextField(file, m.Model, kExchangeText);
    WriteModuleRecord(file, kMd0Sheet, m, TModuleFields::Sheet);
    WriteRecordHeader16(file, kMd0CellsAndDn, 8);
    BinWriteFloat(file, m.CellCount);
    BinWriteFloat(file, m.Dn);
    WriteRecordHeader16(file, kMd0Sizes, 8);
    BinWriteFloat(file, m.LongSide);
    BinWriteFloat(file, m.ShortSide);
    WriteModuleFieldsRecords(file, m, kExchangeFieldRecords);
}

std::string SafeFileName(const std::string& text) {
    // Also true for an empty text, which has nothing to escape and comes back empty.
    const bool onlyDots = text.find_first_not_of('.') == std::string::npos;
    std::string out;
    for (char c : text) {
        // Unsigned, because with a signed char the bytes of UTF-8 letters would be negative, pass
        // the control character test and be escaped. "A/B" becomes "A%2FB" and ".." becomes
        // "%2E%2E". Escaping '%' itself keeps a maker really named "A%2FB" from sharing that
        // folder.
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == '%' || u < 0x20 || u == 0x7F || (onlyDots && c == '.')) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", u);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

std::string MD0Path(const std::string& folder, const Tpvmodule& module) {
    return (std::filesystem::path(folder) / SafeFileName(module.Maker) /
            (SafeFileName(module.Model) + kExtension))
        .string();
}

bool WriteMD0(const std::string& folder, const Tpvmodule& module) {
    const std::filesystem::path makerFolder =
        std::filesystem::path(folder) / SafeFileName(module.Maker);
    std::error_code error;
    // The result is not tested: an existing folder is fine, and a missing one makes creating the
    // file below fail. Only one level is made, so folder itself must exist. errno is cleared
    // afterwards so that the error reported belongs to the file and not to this step.
    std::filesystem::create_directory(makerFolder, error);
    errno = 0;
    HBINFILE file = BinCreateForSave(MD0Path(folder, module));
    if (!file) {
        return false;
    }
    WriteMD0Records(file, module);
    return BinCommit(file);
}

TExportCount ExportModuleMD0(const Tpv& database, const std::string& folder,
                             const std::string& maker, const std::string& model) {
    return ExportWhere(database, folder,
                       [&](const Tpvmodule& m) { return m.Maker == maker && m.Model == model; });
}

TExportCount ExportMakerMD0(const Tpv& database, const std::string& folder,
                            const std::string& maker) {
    return ExportWhere(database, folder,
                       [&](const Tpvmodule& m) { return m.Maker == maker && !m.Model.empty(); });
}

TExportCount ExportAllMD0(const Tpv& database, const std::string& folder) {
    return ExportWhere(database, folder,
                       [](const Tpvmodule& m) { return !m.Maker.empty() && !m.Model.empty(); });
}

} // namespace ModuleExchange
