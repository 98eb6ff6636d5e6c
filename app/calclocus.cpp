// The shadow locus run's day list and the refusals before its dialog.

#include "app/calccommands.h"

#include "app/applicationcore.h"
#include "app/calcmessages.h"

#include <algorithm>

namespace App {

void TCalcCommands::BuildLocusTimeList(const Tkage& document,
                                       std::vector<Shadow::TCalcTime>& list) {
    auto add = [&](int month, int day) {
        Shadow::TCalcTime entry{document.SimStart, document.SimEnd, document.SimStep};
        entry.Start.SetMonthDay(month, day);
        entry.End.SetMonthDay(month, day);
        list.push_back(entry);
    };
    switch (document.PeriodMode) {
    case 0:
        add(3, 21);
        add(6, 21);
        add(9, 23);
        add(12, 22);
        break;
    case 1:
        for (int month = 1; month <= 12; ++month) {
            add(month, 15);
        }
        break;
    case 2: {
        const std::size_t rows = std::min({document.PeriodStarts.size(), document.PeriodEnds.size(),
                                           document.PeriodSteps.size()});
        for (std::size_t i = 0; i < rows; ++i) {
            list.push_back(
                {document.PeriodStarts[i], document.PeriodEnds[i], document.PeriodSteps[i]});
        }
        break;
    }
    case 3:
        add(document.GetTime().GetMonth(), document.GetTime().GetDay());
        break;
    default:
        break;
    }
}

bool TCalcCommands::CanStartLocus() {
    Call(Window.CancelRotation);
    RefreshIntersections();
    const TCadManager& model = core_.GetDocument()->GetCadManager();
    // Overlaps explained by sun tracking or by the foliage of trees depend on
    // the date: the run's pre-checks walk them.
    if (model.HasBlockingIntersection() && model.HasTreeIntersection()) {
        CalcMessages::Error(CalcMessages::Texts().Message.ObjectIntersectError);
        return false;
    }
    return true;
}

} // namespace App
