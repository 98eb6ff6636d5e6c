/*
 * Reads the plan catalogues of the utilities, one CSV file per utility and customer kind, and
 * looks up the chosen residential plan in them. A load runs through LoadCatalogues for each
 * company number, then the reader of that catalogue type, then ReadCatalogue, which turns lines
 * into plans. The lookup only searches what is already loaded, so LoadResidentialPlans has to run
 * before GetResidentialPlanInfo can find a plan.
 */
#include "economics/energyprice.h"

#include "core/csv.h"
#include "core/programstate.h"
#include "localisation/transstring.h"
#include "platform/codec.h"
#include "platform/files.h"
#include "platform/textfile.h"

#include <charconv>

namespace {
namespace plancatalogue_detail {

constexpr const char* kResidentialFolder = "Env_data\\ElectricityPlan\\Residential\\";
constexpr const char* kIndustryFolder = "Env_data\\ElectricityPlan\\Industry\\";

// The catalogue file of the company, as a native path in the program folder.
std::string CataloguePath(const char* folder, int company) {
    return Platform::Files::NativePath(ProgramFolder() + "/" + folder + std::to_string(company) +
                                       ".csv");
}

// The catalogue lines split into fields. The catalogues are shipped in the
// Japanese code page whatever the locale; one an editor saved in UTF-8 reads
// as such.
bool ReadCatalogueLines(const std::string& path, std::vector<std::vector<std::string>>& lines) {
    std::string bytes;
    if (!Platform::Files::ReadWholeFile(path, bytes)) {
        return false;
    }
    // Cleared only once the file has been read, so a failure leaves the caller's list as it was.
    lines.clear();
    for (const std::string& line :
         Platform::TextFile::Read(bytes, Platform::Codec::TCodePage::Cp932).Lines) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::vector<std::string> fields;
        TCsv::SplitQuotedLine(line, true, fields);
        lines.push_back(std::move(fields));
    }
    return true;
}

// A decimal integer (blanks before it allowed), else the fallback.
int32_t IntegerOr(const std::string& text, int32_t fallback) {
    // from_chars takes neither leading blanks nor a plus sign, so both are stepped over here: '
    // +7' gives 7.
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return fallback;
    }
    if (text[first] == '+') {
        ++first;
    }
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data() + first, end, value);
    // The number has to reach the end of the text and fit 32 bits; '7a', '7 ' and 99999999999 give
    // the fallback.
    return result.ec == std::errc() && result.ptr == end ? value : fallback;
}

// The field's text, or nothing when the line lacks it.
const std::string* Field(const std::vector<std::string>& fields, std::size_t column) {
    return column < fields.size() ? &fields[column] : nullptr;
}

// There are two outcomes without a number: a field that is present but unreadable takes the
// fallback, while a field the line lacks leaves the plan's initial value.
void TakeInteger(const std::vector<std::string>& fields, std::size_t column, int32_t fallback,
                 int32_t& value) {
    if (const std::string* f = Field(fields, column)) {
        value = IntegerOr(*f, fallback);
    }
}

// An empty field does overwrite the text; only a lacking one leaves it.
void TakeText(const std::vector<std::string>& fields, std::size_t column, std::string& value) {
    if (const std::string* f = Field(fields, column)) {
        value = *f;
    }
}

// One plan a catalogue line, each filled by take(fields, plan).
template <typename TPlan, typename TTake>
bool ReadCatalogue(const std::string& path, std::vector<TPlan>& plans, const TTake& take) {
    std::vector<std::vector<std::string>> lines;
    if (!ReadCatalogueLines(path, lines)) {
        return false;
    }
    plans.clear();
    for (const auto& fields : lines) {
        TPlan plan;
        take(fields, plan);
        plans.push_back(std::move(plan));
    }
    return true;
}

// Each utility's catalogue of the folder by read(path, plans); a utility
// whose catalogue cannot be read has no entry.
template <typename TPlans, typename TRead>
void LoadCatalogues(TPlans& catalogues, const char* folder, const TRead& read) {
    catalogues.clear();
    for (int company = 0; company < TEnergyPrice::kCompanyCount; ++company) {
        typename TPlans::mapped_type plans;
        // A file with no plan lines still gets an entry, with an empty list.
        if (read(CataloguePath(folder, company), plans)) {
            catalogues[company] = std::move(plans);
        }
    }
}

} // namespace plancatalogue_detail
} // namespace

namespace Tariff {

// The column numbers are the file format, so columns cannot be moved without changing them here.
// An unreadable plan id becomes 0 and not -1, which stands for no plan at all.
bool ReadResidentialCatalogue(const std::string& path,
                              std::vector<TEnergyPrice::TResidentialPlanInfo>& plans) {
    using namespace plancatalogue_detail;
    return ReadCatalogue(path, plans, [](const auto& fields, auto& plan) {
        TakeInteger(fields, 0, 0, plan.PlanId);
        TakeText(fields, 1, plan.PlanName);
        TakeText(fields, 2, plan.BandNames[0]);
        TakeText(fields, 3, plan.BandNames[1]);
        TakeText(fields, 4, plan.BandNames[2]);
        TakeInteger(fields, 5, 2, plan.BandCount);
        TakeText(fields, 6, plan.CapacityCaption);
        TakeText(fields, 7, plan.CapacityLabel);
        TakeInteger(fields, 8, 1, plan.PlanKind);
    });
}

bool ReadIndustryCatalogue(const std::string& path,
                           std::vector<TEnergyPrice::TIndustryPlanInfo>& plans) {
    using namespace plancatalogue_detail;
    return ReadCatalogue(path, plans, [](const auto& fields, auto& plan) {
        TakeInteger(fields, 0, -1, plan.PlanPosition);
        TakeInteger(fields, 1, 1, plan.PlanKind);
        TakeInteger(fields, 2, 0, plan.PlanIndex);
        TakeText(fields, 3, plan.PlanName);
        TakeInteger(fields, 4, -1, plan.VoltagePosition);
        TakeText(fields, 5, plan.VoltageName);
    });
}

} // namespace Tariff

// The whole record is reset first, so no name or caption of an earlier plan remains. Kind 0 and
// two bands make CalcMonthlyCharges price bands 0 and 2 at the flat price, and the unused middle
// band is named with dashes.
void TEnergyPrice::TResidentialPlanInfo::SetNone() {
    const auto& texts = Translation::TransString().GetVesmiraIni()->ChUnit;
    *this = TResidentialPlanInfo();
    PlanId = -1;
    BandNames = {texts.DayTime, "---", texts.NightTime};
    BandCount = 2;
    PlanKind = 0;
}

void TEnergyPrice::LoadResidentialPlans() {
    plancatalogue_detail::LoadCatalogues(ResidentialPlans, plancatalogue_detail::kResidentialFolder,
                                         Tariff::ReadResidentialCatalogue);
}

void TEnergyPrice::LoadIndustryPlans() {
    plancatalogue_detail::LoadCatalogues(IndustryPlans, plancatalogue_detail::kIndustryFolder,
                                         Tariff::ReadIndustryCatalogue);
}

// Asking for a company without a catalogue adds an empty list for it. The reference does not
// outlast the next LoadResidentialPlans, which clears the map.
std::vector<TEnergyPrice::TResidentialPlanInfo>&
TEnergyPrice::ResidentialPlansOf(TCompanyIndex company) {
    return ResidentialPlans[company];
}

std::vector<TEnergyPrice::TIndustryPlanInfo>& TEnergyPrice::IndustryPlansOf(TCompanyIndex company) {
    return IndustryPlans[company];
}

// Id -1 gives the built-in plan of SetNone. A company without a catalogue, or an id that is not in
// it, gives a freshly constructed record instead.
TEnergyPrice::TResidentialPlanInfo TEnergyPrice::GetResidentialPlanInfo() const {
    TResidentialPlanInfo result;
    if (ResidentialPlanId == -1) {
        result.SetNone();
        return result;
    }
    const auto it = ResidentialPlans.find(CompanyIndex);
    if (it == ResidentialPlans.end()) {
        return result;
    }
    for (const TResidentialPlanInfo& plan : it->second) {
        // The search runs on after a match, so of two plans with the same id the later one wins.
        if (plan.PlanId == ResidentialPlanId) {
            result = plan;
        }
    }
    return result;
}
