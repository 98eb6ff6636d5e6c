/*
 * Converts two public CSV lists into the program's module and inverter databases. Columns are
 * found by the names in the first header line, and rows that are short, repeated or implausible
 * are dropped without a message. Modules are then tuned in parallel by TPVmdl_SetParameters, and
 * those that cannot be tuned are left out. Modules are tested and tuned in the precision of the
 * stored file, so that a kept one still fits after it is read back. Convert runs the whole chain
 * and reports the first file that fails.
 */
#include "equipment/publiclists.h"

#include "core/numutil.h"
#include "equipment/moduledatabase.h"
#include "equipment/moduleoptimiser.h"
#include "platform/files.h"
#include "platform/textfile.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Only the first of these lines is used, for the column names; the other two are skipped.
constexpr int kHeaderLines = 3;

// The data rows of a list's lines, split into fields.
std::vector<std::vector<std::string>> Rows(const std::vector<std::string>& lines) {
    std::vector<std::vector<std::string>> rows;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        if (n < static_cast<std::size_t>(kHeaderLines) || line.empty()) {
            continue;
        }
        std::vector<std::string> fields;
        SplitCsvLine(line, fields);
        rows.push_back(std::move(fields));
    }
    return rows;
}

// Index of each column name of the first header line; a missing name gives
// an index past every row, so that no row is read.
class TColumns {
public:
    explicit TColumns(const std::vector<std::string>& lines);
    std::size_t operator()(const char* name) const {
        const auto found = columns_.find(name);
        return found == columns_.end() ? static_cast<std::size_t>(-1) - 1 : found->second;
    }

private:
    std::map<std::string, std::size_t> columns_;
};

TColumns::TColumns(const std::vector<std::string>& lines) {
    std::vector<std::string> names;
    // An empty list has no front line, so an empty string stands in and no column is found.
    SplitCsvLine(lines.empty() ? std::string() : lines.front(), names);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // If a name occurs twice, the later column wins.
        columns_[names[i]] = i;
    }
}

std::string Trim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The name without a trailing bracketed part.
std::string WithoutBracket(const std::string& name) {
    // Searches from the end, so only the last bracket goes: "Foo X100 [2003]" becomes "Foo X100".
    const std::size_t bracket = name.rfind(" [");
    return Trim(bracket == std::string::npos ? name : name.substr(0, bracket));
}

// Takes the first word as maker and the rest as model; the second word joins the maker if it is in
// the list below, so "Foo Solar X 100" gives "Foo Solar" and "X 100". An empty name leaves both
// empty, and the caller drops the row.
void SplitModuleName(const std::string& name, std::string& maker, std::string& model) {
    std::vector<std::string> words;
    std::istringstream in(WithoutBracket(name));
    for (std::string w; in >> w;) {
        words.push_back(w);
    }
    if (words.size() == 1) {
        // A single word gives both: "AB-100" has maker "AB" and model "AB-100". Without a hyphen
        // the two are the same.
        maker = words[0].substr(0, words[0].find('-'));
        model = words[0];
        return;
    }
    static const std::set<std::string> kMakerWords = {"Solar",    "Baer",          "Fabrik",
                                                      "Frontier", "Semiconductor", "World"};
    std::size_t makerWords = 1;
    // More than two words are required so that at least one is left for the model.
    if (words.size() > 2 && kMakerWords.count(words[1]) != 0) {
        makerWords = 2;
    }
    maker.clear();
    model.clear();
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::string& part = i < makerWords ? maker : model;
        part += (part.empty() ? "" : " ") + words[i];
    }
}

// The numbers index the cell type table of the optimiser, so both must change together. The match
// is exact apart from outer spaces, and an unknown material becomes 0, other.
int32_t CellTypeOf(const std::string& material) {
    static const std::map<std::string, int32_t> kTypes = {
        {"c-Si", 1},   {"mc-Si", 2},          {"EFG mc-Si", 2}, {"a-Si", 3}, {"2-a-Si", 3},
        {"3-a-Si", 3}, {"a-Si / mono-Si", 4}, {"Si-Film", 5},   {"CdTe", 5}, {"HIT-Si", 6},
        {"CIS", 7},    {"CIGS", 8},
    };
    const auto found = kTypes.find(Trim(material));
    return found == kTypes.end() ? 0 : found->second;
}

// Rounds to float and back, as storing does: 0.1 comes back as about 0.1000000015.
double Narrowed(double v) {
    return static_cast<float>(v);
}

// The module as MODULE.MDL gives it back.
Tpvmodule AsStored(const Tpvmodule& m) {
    Tpvmodule stored = m;
    for (double* v : {&stored.Pmax, &stored.Voc, &stored.Isc, &stored.Vpm, &stored.Ipm, &stored.Dn,
                      &stored.CellCount}) {
        *v = Narrowed(*v);
    }
    ModuleDatabase::RepairEntry(stored);
    return stored;
}

// The fit runs on a copy in stored form, so m keeps its full precision and its own fit values.
bool FitsAsStored(const Tpvmodule& m) {
    return AsStored(m).FitDiodeParameters(true);
}

// -1 marks a value that is not given; zero, negative numbers and NaN all become it.
double Given(double v) {
    return v > 0.0 ? v : -1.0;
}

} // namespace

namespace PublicLists {

Tpv ModulesFromSandiaList(const std::string& csv) {
    // In UTF-8, whatever form the list was saved in.
    const std::vector<std::string> lines = Platform::TextFile::Read(csv).Lines;
    const TColumns column(lines);
    const std::size_t name = column("Name");
    const std::size_t area = column("Area");
    const std::size_t material = column("Material");
    const std::size_t cells = column("Cells in Series");
    const std::size_t isc = column("Isco");
    const std::size_t voc = column("Voco");
    const std::size_t imp = column("Impo");
    const std::size_t vmp = column("Vmpo");
    const std::size_t aimp = column("Aimp");
    const std::size_t bvmpo = column("Bvmpo");
    const std::size_t n = column("N");
    // One missing column makes this larger than any row, so the result is an empty list, not a
    // read past a row's end.
    const std::size_t last =
        std::max({name, area, material, cells, isc, voc, imp, vmp, aimp, bvmpo, n});

    Tpv db;
    std::set<std::pair<std::string, std::string>> seen;
    for (const auto& row : Rows(lines)) {
        if (row.size() <= last) {
            continue;
        }
        Tpvmodule m;
        SplitModuleName(row[name], m.Maker, m.Model);
        // The first row of a name counts. The name is taken even if the row is dropped further
        // down, so a later repeat is not tried in its place.
        if (m.Model.empty() || !seen.insert({m.Maker, m.Model}).second) {
            continue;
        }
        m.Valid = true;
        m.Isc = StrToDouble(row[isc]);
        m.Voc = StrToDouble(row[voc]);
        m.Ipm = StrToDouble(row[imp]);
        m.Vpm = StrToDouble(row[vmp]);
        m.Pmax = m.Ipm * m.Vpm;
        m.CellCount = StrToDouble(row[cells]);
        m.Dn = StrToDouble(row[n]);
        m.CellType = CellTypeOf(row[material]);
        m.HasTempCoef = true;
        // Power is voltage times current, so the relative coefficients add up. With Bvmpo -0.2,
        // Vpm 40 and Aimp 0.0005 this is 100 * (-0.005 + 0.0005) = -0.45 %/degC, kept to three
        // decimals. A Vpm of zero is caught by the check below.
        m.TempCoef = std::round(100.0 * (StrToDouble(row[bvmpo]) / m.Vpm + StrToDouble(row[aimp])) *
                                1000.0) /
                     1000.0;
        const double squareMillimetres = StrToDouble(row[area]) * 1e6;
        // The list has only the area, so the sides are set in the ratio 5 to 3: 0.6 m2 gives 1000
        // by 600 mm.
        m.LongSide = std::round(std::sqrt(squareMillimetres * 5.0 / 3.0));
        m.ShortSide = std::round(squareMillimetres / std::sqrt(squareMillimetres * 5.0 / 3.0));
        // Written as a negation so that NaN is refused too. The fit comes last and runs only for
        // plausible values.
        if (!(m.Isc > m.Ipm && m.Ipm > 0.0 && m.Voc > m.Vpm && m.Vpm > 0.0) || !FitsAsStored(m)) {
            continue;
        }
        db.Modules.push_back(std::move(m));
    }
    db.RebuildMakers();
    return db;
}

Tinv_DataBase InvertersFromCecList(const std::string& csv) {
    // In UTF-8, whatever form the list was saved in.
    const std::vector<std::string> lines = Platform::TextFile::Read(csv).Lines;
    const TColumns column(lines);
    const std::size_t name = column("Name");
    const std::size_t vac = column("Vac");
    const std::size_t paco = column("Paco");
    const std::size_t pdco = column("Pdco");
    const std::size_t vdco = column("Vdco");
    const std::size_t vdcmax = column("Vdcmax");
    const std::size_t idcmax = column("Idcmax");
    const std::size_t mpptLow = column("Mppt_low");
    const std::size_t mpptHigh = column("Mppt_high");
    const std::size_t last =
        std::max({name, vac, paco, pdco, vdco, vdcmax, idcmax, mpptLow, mpptHigh});

    std::vector<Tinv> distinct;
    std::set<std::pair<std::string, std::string>> seen;
    for (const auto& row : Rows(lines)) {
        if (row.size() <= last) {
            continue;
        }
        // The name has the form "maker: model"; a row without the separator cannot be split and is
        // skipped.
        const std::size_t colon = row[name].find(": ");
        if (colon == std::string::npos) {
            continue;
        }
        Tinv v(0.945, -1.0);
        v.Maker = Trim(row[name].substr(0, colon));
        v.Model = WithoutBracket(row[name].substr(colon + 2));
        const double ac = StrToDouble(row[paco]);
        const double dc = StrToDouble(row[pdco]);
        // Requiring ac below dc keeps the efficiency under 1. The insertion stands last, so a row
        // refused by the other tests does not claim the name.
        if (v.Maker.empty() || v.Model.empty() || !(ac > 0.0 && ac < dc) ||
            !seen.insert({v.Maker, v.Model}).second) {
            continue;
        }
        v.NominalAcPower = ac / 1000.0;
        v.Efficiency = ac / dc;
        v.NominalDcVoltage = Given(StrToDouble(row[vdco]));
        v.NominalAcVoltage = Given(StrToDouble(row[vac]));
        v.DcVoltageMax = Given(StrToDouble(row[vdcmax]));
        v.MaxDcCurrent = Given(StrToDouble(row[idcmax]));
        v.MpptVoltageMin = Given(StrToDouble(row[mpptLow]));
        v.MpptVoltageMax = Given(StrToDouble(row[mpptHigh]));
        if (v.Validate()) {
            v.DeriveOutputLimit();
            distinct.push_back(std::move(v));
        }
    }
    // Sorted by power so that the selection below spreads over the whole range; equal powers keep
    // list order.
    std::stable_sort(distinct.begin(), distinct.end(), [](const Tinv& a, const Tinv& b) {
        return a.NominalAcPower < b.NominalAcPower;
    });
    Tinv_DataBase table;
    table.ColumnTitles = Tinv_DataBase::Titles();
    const std::size_t count = distinct.size();
    if (count <= static_cast<std::size_t>(kInverterCount)) {
        table.Inverters = std::move(distinct);
        return table;
    }
    // Takes evenly spaced entries, with the smallest and the largest among them: 1000 entries and
    // room for 10 would give 0, 111, 222 up to 999. As count exceeds the room, the spacing is
    // above 1 and no entry is taken twice.
    for (int i = 0; i < kInverterCount; ++i) {
        const std::size_t at = static_cast<std::size_t>(std::llround(
            static_cast<double>(i) * static_cast<double>(count - 1) / (kInverterCount - 1)));
        table.Inverters.push_back(distinct[at]);
    }
    return table;
}

// Replaces the modules by their tuned records and drops those whose run or final fit fails. power
// is called from several threads at once, so whatever it captures must allow that.
void AdjustModules(Tpv& db, const TModulePowerFunction& power) {
    // Each module's run is its own: a few threads, one optimiser each, take
    // the next module not yet taken (a run takes from a few milliseconds to
    // a second), and the results keep list order. (The converter and the
    // tests run it, without a window whose events the runs would pass on.)
    const std::size_t count = db.Modules.size();
    std::vector<std::optional<Tpvmodule>> results(count);
    // hardware_concurrency may return 0 when the number is unknown; the lower bound then leaves
    // one thread.
    const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        TPVmdl_SetParameters optimiser(power);
        // The atomic increment hands each index to one thread only. Each result slot thus has a
        // single writer, and db.Modules is only read until the threads are joined, so no lock is
        // needed.
        for (std::size_t i = next++; i < count; i = next++) {
            Tpvmodule result;
            // Tuning changes Dn, which is rounded again when stored, so the result has to pass the
            // fit once more in that form.
            if (optimiser.SearchOptimum(AsStored(db.Modules[i]), &result, false) &&
                result.Adjusted && FitsAsStored(result)) {
                results[i] = std::move(result);
            }
        }
    };
    std::vector<std::thread> pool;
    for (std::size_t t = 1; t < threads; ++t) {
        pool.emplace_back(work);
    }
    // The calling thread works too, which is why the pool starts counting at 1.
    work();
    for (std::thread& thread : pool) {
        thread.join();
    }
    db.Modules.clear();
    for (std::optional<Tpvmodule>& result : results) {
        if (result) {
            db.Modules.push_back(std::move(*result));
        }
    }
    db.RebuildMakers();
}

// Both inputs are read before anything is written, so an unreadable list leaves the folder
// untouched. The module file is written first and stays in place if the inverter file then fails.
// error is set only when the result is false.
bool Convert(const std::string& sandiaCsv, const std::string& cecCsv, const std::string& folder,
             const TModulePowerFunction& power, std::string& error) {
    std::string modules;
    std::string inverters;
    if (!Platform::Files::ReadWholeFile(sandiaCsv, modules)) {
        error = "cannot read " + sandiaCsv;
        return false;
    }
    if (!Platform::Files::ReadWholeFile(cecCsv, inverters)) {
        error = "cannot read " + cecCsv;
        return false;
    }
    Tpv database = ModulesFromSandiaList(modules);
    AdjustModules(database, power);
    if (!ModuleDatabase::SaveFile(folder + "/" + ModuleDatabase::kFileName, database)) {
        error = "cannot write " + folder + "/" + ModuleDatabase::kFileName;
        return false;
    }
    if (!InvertersFromCecList(inverters).SaveFile(folder + "/" + Tinv_DataBase::kFileName)) {
        error = "cannot write " + folder + "/" + Tinv_DataBase::kFileName;
        return false;
    }
    return true;
}

} // namespace PublicLists
