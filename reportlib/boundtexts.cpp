// Bound text items: which field of which information record a binding
// selects, and the renewal of value and caption memos.

#include "reportlib/autoaddresssize.h"
#include "reportlib/hostcallbacks.h"
#include "reportlib/informationreaders.h"
#include "reportlib/reporteditor.h"

namespace Report::Custom {

namespace {

// A text for a memo that takes tags, every character of it shown as it is:
// "&", "<" and ">" as the renderer's escapes.
std::string TextOutsideTags(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        out += c == '&' ? std::string("&amp;")
               : c == '<' ? std::string("&lt;")
               : c == '>' ? std::string("&gt;")
                          : std::string(1, c);
    }
    return out;
}

using Engine::TReportObject;

// Value or caption of one element of a record read from the host.
enum class TBoundTextPart { Value, Caption };

// Every value is put into its memo, which takes tags, as the text it is: the
// names in it (the user's and the imported ones: facility texts, place,
// makers, models, viewpoints) are never read as markup. Only a value the
// program builds with its own tags (markup) keeps them.
template <class TRecord>
std::string BoundTextMember(const TRecord& record, std::string TRecord::*value,
                            std::string TRecord::*caption, TBoundTextPart part,
                            bool markup = false) {
    if (part == TBoundTextPart::Caption) {
        return record.*caption;
    }
    return markup ? record.*value : TextOutsideTags(record.*value);
}

// The shape all five share: ask, (values of kinds 5, 6 and 8) test the
// status, read, pick. The holder hands the record back on every path.
template <class TRecord, class TRequest, class TReader, class TPick>
std::optional<std::string> BoundTextFetch(TRequest request, TReader reader, bool statusTest,
                                          TPick pick) {
    const TAutoAddressSize holder(request());
    if (statusTest && holder.Status != StatusOk) {
        return std::string(NotRegisteredText);
    }
    const TInformationRead<TRecord> read = reader(holder.Object());
    if (read.Failed()) {
        return std::nullopt;
    }
    return pick(read.Record);
}

std::optional<std::string> TrackImageTextPart(const ReferenceStatus& r, TBoundTextPart part) {
    return BoundTextFetch<TTrackImageInformation>(
        [&] { return HostGetTrackImageInformation(r.Item); }, ReadTrackImageInformation,
        part == TBoundTextPart::Value,
        [&](const TTrackImageInformation& rec) {
            if (r.SubItem != 2) {
                return std::string(NoneText);
            }
            return BoundTextMember(rec, &TTrackImageInformation::trackimagesetting,
                                   &TTrackImageInformation::trackimagesettingCaption, part);
        });
}

std::optional<std::string> ViewPointTextPart(const ReferenceStatus& r, TBoundTextPart part) {
    return BoundTextFetch<TViewPointInformation>(
        [&] { return HostGetViewPointInformation(r.Item); }, ReadViewPointInformation,
        part == TBoundTextPart::Value,
        [&](const TViewPointInformation& rec) {
            switch (r.SubItem) {
            case 0:
                return BoundTextMember(rec, &TViewPointInformation::viewsiten,
                                       &TViewPointInformation::viewsitenCaption, part);
            case 1:
                return BoundTextMember(rec, &TViewPointInformation::viewtime,
                                       &TViewPointInformation::viewtimeCaption, part);
            default:
                return std::string(NoneText);
            }
        });
}

using TSimulationMember =
    std::pair<std::string TSimulationInformation::*, std::string TSimulationInformation::*>;

std::optional<std::string> SimulationTextPart(const ReferenceStatus& r, TBoundTextPart part,
                                              const std::vector<TSimulationMember>& table) {
    return BoundTextFetch<TSimulationInformation>(
        [] { return HostGetSimulationInformation(); }, ReadSimulationInformation, false,
        [&](const TSimulationInformation& rec) {
            if (r.Item < 0 || r.Item >= static_cast<int>(table.size())) {
                return std::string(NoneText);
            }
            const auto& [value, caption] = table[static_cast<std::size_t>(r.Item)];
            // The carbon dioxide's value writes its subscript in tags.
            return BoundTextMember(rec, value, caption, part,
                                   value == &TSimulationInformation::TotalCo2);
        });
}

const std::vector<TSimulationMember>& SimulationSettingMembers() {
    using S = TSimulationInformation;
    // Item 2 is the region and 3 the place, in the order of their captions.
    static const std::vector<TSimulationMember> table = {{&S::ido, &S::idoCaption},
                                                         {&S::kdo, &S::kdoCaption},
                                                         {&S::Country, &S::CountryCaption},
                                                         {&S::PlaceName, &S::PlaceNameCaption},
                                                         {&S::SystemWatt, &S::SystemWattCaption},
                                                         {&S::SeriPara, &S::SeriParaCaption},
                                                         {&S::Manufacture, &S::ManufactureCaption},
                                                         {&S::Model, &S::ModelCaption}};
    return table;
}

const std::vector<TSimulationMember>& SimulationResultMembers() {
    using S = TSimulationInformation;
    static const std::vector<TSimulationMember> table = {
        {&S::TotalPower, &S::TotalPowerCaption},       {&S::TotalLoad, &S::TotalLoadCaption},
        {&S::TotalCostdown, &S::TotalCostdownCaption}, {&S::CostReturn, &S::CostReturnCaption},
        {&S::TotalOil, &S::TotalOilCaption},           {&S::TotalCo2, &S::TotalCo2Caption}};
    return table;
}

// The facility entry of Item and SubItem: its index among the record's 45
// elements, or -1. Categories 0 to 2 are single entries; 3 to 6 hold 14, 9,
// 10 and 9 entries.
int FacilityElementIndex(const ReferenceStatus& r) {
    if (r.Item >= 0 && r.Item <= 2) {
        return r.Item;
    }
    struct TCategory {
        int First;
        int Count;
    };
    static const TCategory categories[] = {{3, 14}, {17, 9}, {26, 10}, {36, 9}};
    if (r.Item >= 3 && r.Item <= 6) {
        const TCategory& c = categories[r.Item - 3];
        if (r.SubItem >= 0 && r.SubItem < c.Count) {
            return c.First + r.SubItem;
        }
    }
    return -1;
}

std::optional<std::string> FacilityTextPart(const ReferenceStatus& r, TBoundTextPart part) {
    return BoundTextFetch<TFacilityInformation>(
        [] { return HostGetFacilityInformation(); }, ReadFacilityInformation, false,
        [&](const TFacilityInformation& rec) {
            const int index = FacilityElementIndex(r);
            const auto& elements = FacilityInformationElements();
            if (index < 0 || index >= static_cast<int>(elements.size())) {
                return std::string(NoneText);
            }
            const auto& e = elements[static_cast<std::size_t>(index)];
            return BoundTextMember(rec, e.Value, e.Caption, part);
        });
}

std::optional<std::string> BoundTextDispatch(const ReferenceStatus& r, TBoundTextPart part,
                                             bool& handled) {
    handled = true;
    switch (r.Kind) {
    case 5:
    case 6:
        return TrackImageTextPart(r, part);
    case 8:
        return ViewPointTextPart(r, part);
    case 9:
        return SimulationTextPart(r, part, SimulationSettingMembers());
    case 10:
        return SimulationTextPart(r, part, SimulationResultMembers());
    case 11:
        return FacilityTextPart(r, part);
    default:
        handled = false;
        return std::nullopt;
    }
}

} // namespace

std::optional<std::string> GetTrackImageText(const ReferenceStatus& r) {
    return TrackImageTextPart(r, TBoundTextPart::Value);
}
std::optional<std::string> GetViewPointText(const ReferenceStatus& r) {
    return ViewPointTextPart(r, TBoundTextPart::Value);
}
std::optional<std::string> GetSimulationSettingText(const ReferenceStatus& r) {
    return SimulationTextPart(r, TBoundTextPart::Value, SimulationSettingMembers());
}
std::optional<std::string> GetSimulationResultText(const ReferenceStatus& r) {
    return SimulationTextPart(r, TBoundTextPart::Value, SimulationResultMembers());
}
std::optional<std::string> GetFacilityText(const ReferenceStatus& r) {
    return FacilityTextPart(r, TBoundTextPart::Value);
}
std::optional<std::string> GetTrackImageCaption(const ReferenceStatus& r) {
    return TrackImageTextPart(r, TBoundTextPart::Caption);
}
std::optional<std::string> GetViewPointCaption(const ReferenceStatus& r) {
    return ViewPointTextPart(r, TBoundTextPart::Caption);
}
std::optional<std::string> GetSimulationSettingCaption(const ReferenceStatus& r) {
    return SimulationTextPart(r, TBoundTextPart::Caption, SimulationSettingMembers());
}
std::optional<std::string> GetSimulationResultCaption(const ReferenceStatus& r) {
    return SimulationTextPart(r, TBoundTextPart::Caption, SimulationResultMembers());
}
std::optional<std::string> GetFacilityCaption(const ReferenceStatus& r) {
    return FacilityTextPart(r, TBoundTextPart::Caption);
}

void RefreshBoundText(TReportObject& memo) {
    memo.Restrictions = Engine::rfDontEdit;
    memo.AllowHTMLTags = true;
    ReferenceStatus record;
    if (!record.Parse(memo.TagStr)) {
        return; // a tag text that is no record: the memo keeps its text
    }
    bool handled = false;
    if (std::optional<std::string> text =
            BoundTextDispatch(record, TBoundTextPart::Value, handled)) {
        memo.Text = std::move(*text);
    }
}

void FillBoundCaption(TReportObject& memo) {
    ReferenceStatus record;
    if (record.Parse(memo.TagStr)) {
        bool handled = false;
        if (std::optional<std::string> text =
                BoundTextDispatch(record, TBoundTextPart::Caption, handled)) {
            memo.Text = std::move(*text);
        }
    }
    memo.TagStr = std::string(FreeObjectTag);
}

} // namespace Report::Custom
