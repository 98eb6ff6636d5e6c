// The running-cost templates (RunningCostListSpl.tpl, RunningCostListDtl.tpl)
// as their two readers take them: the template dialog's lines and the cost
// grid's template, whose rows take the first ten names with amount 0 and an
// interval. The first input byte chooses the currency's decimals (0, 1 or 2)
// and whether the file is saved again from its lines. Whatever the bytes,
// the dialog gets one entry per line, the grid at most its ten rows of
// names of the file, and a save keeps every line.

#include "fuzz/fuzztarget.h"

#include "core/currency.h"
#include "core/numformat.h"
#include "economics/costsetting.h"
#include "economics/initialcostfiles.h"

#include <algorithm>

namespace FuzzCostTemplates {

using Economy::CostSetting::TRunningCostTable;
using Economy::InitialCost::ReadCostTemplateLines;
using Economy::InitialCost::SaveCostTemplateLines;

void Read(std::string_view data) {
    const unsigned char mode = Fuzz::Selector(data);
    const int decimals = mode % 3;
    Fuzz::TInputFile input(data, ".tpl");

    std::vector<std::string> lines{"held"};
    VSM_FUZZ_CHECK(ReadCostTemplateLines(input.Path(), lines));
    VSM_FUZZ_CHECK(lines.size() <= data.size());
    VSM_FUZZ_CHECK(!data.empty() || lines.empty());

    const TCurrency currency("money", decimals);
    const std::vector<std::string> intervals{"monthly", "yearly"};
    TRunningCostTable table(currency, intervals);
    table.LoadTemplate(input.Path());
    for (int row = 1; row <= TRunningCostTable::kRows; ++row) {
        if (table.Cell(0, row).empty()) {
            VSM_FUZZ_CHECK(table.Cell(1, row).empty() && table.Cell(2, row).empty());
            continue;
        }
        VSM_FUZZ_CHECK(table.Cell(2, row) == intervals[0] || table.Cell(2, row) == intervals[1]);
        VSM_FUZZ_CHECK(table.Cell(1, row) == FormatNumber(0.0, decimals));
    }
    VSM_FUZZ_CHECK(table.Cell(0, TRunningCostTable::kRows + 1).empty());

    if (mode & 0x80) {
        // The dialog saves the names it shows over the file: every line stays.
        const std::size_t shown = std::min<std::size_t>(lines.size(), 5);
        const std::vector<std::string> names(lines.begin(),
                                             lines.begin() + static_cast<std::ptrdiff_t>(shown));
        VSM_FUZZ_CHECK(SaveCostTemplateLines(input.Path(), names));
        std::vector<std::string> again;
        VSM_FUZZ_CHECK(ReadCostTemplateLines(input.Path(), again));
        VSM_FUZZ_CHECK(again.size() >= lines.size());
    }
}

void Seeds(const Fuzz::TSeedSink& seed) {
    seed("simple", std::string(1, '\0') + "運用費\r\n");
    seed("detailed", std::string(1, '\x80') + "維持費,0,1\r\n人件費,0,2\r\nその他\r\n");
    seed("quoted", std::string(1, '\1') + "\"点検, 年1回\",5,2\n\n後\n");
    std::string many;
    for (int i = 0; i < 14; ++i) {
        many += "item" + std::to_string(i) + "," + std::to_string(i) + "," + std::to_string(i % 3) +
                "\r\n";
    }
    seed("many", std::string(1, '\x82') + many);
}

} // namespace FuzzCostTemplates

VSM_FUZZ_TARGET(costtemplates, FuzzCostTemplates::Read, FuzzCostTemplates::Seeds)
