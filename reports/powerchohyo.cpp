/*
 * Builds the power report from the engine's yield result: the offered channels with their names
 * and units, the standard column order, and the title and subtitle. UpdateSummary drives the
 * refresh: it records the system summary, then BuildItemNames makes the title and the channel list
 * from the engine. MakeStandardLayout reads that list, so it has to run afterwards, as the
 * constructor does. The column edits at the end translate between channel numbers and the base
 * table's item numbers, which are one higher.
 */
#include "reports/powerchohyo.h"

#include "document/kage.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "platform/codec.h"
#include "platform/locale.h"
#include "yield/channels.h"
#include "yield/coveredperiod.h"
#include "yield/watt.h"

namespace {
namespace powerchohyo_detail {

// The title texts were written into a buffer of 300 bytes.
constexpr std::size_t kTitleBytes = 299;

// Places are relative to the columns inserted so far, so the final order depends on channels being
// visited in ascending number.
enum TLayoutPlace { kNoColumn, kAppend, kBeforeLast, kBeforeLastThree };

struct TLayoutRule {
    int32_t summaryKind;
    TLayoutPlace place;
};

// Where the standard layout puts a channel's column, and its summaries.
TLayoutRule LayoutRuleOf(int32_t channel) {
    // Channels 14 and 15, 23 and those from 37 up fall to the default: they are offered for
    // columns but get none in the standard layout.
    switch (channel) {
    case 0:
    case 2:
    case 5:
    case 6:
    case 12:
    case 13:
        return {5, kAppend};
    case 1:
    case 3:
    case 4:
        return {5, kBeforeLast};
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
        return {4, kAppend};
    case 16:
        return {4, kBeforeLastThree};
    default:
        return {0, kNoColumn};
    }
}

// Tests only the gaps in the numbering. There is no lower or upper bound here, so the caller's
// loop has to stay within 0 to kChannelCount - 1.
bool IsOfferedChannel(int32_t channel) {
    if (channel >= 17 && channel <= 22) {
        return false;
    }
    if (channel >= 24 && channel <= 36) {
        return false;
    }
    return channel != 37 || Platform::IsJapaneseEdition();
}

std::string TitleText(const std::string& text) {
    return Platform::Codec::TruncateEncoded(text, kTitleBytes);
}

} // namespace powerchohyo_detail
} // namespace

// UpdateSummary runs first because it fills itemNames_, from which MakeStandardLayout takes its
// columns. A null document just gives an empty array list.
TPowerChohyo::TPowerChohyo(Twatt* watt, TResultConditionSource* conditions, const Tkage* document)
    : watt_(watt), conditions_(conditions), document_(document) {
    std::vector<const Tpanel*> arrays;
    if (document_) {
        for (unsigned i = 0; i < document_->GetPanelCount(); ++i) {
            arrays.push_back(document_->GetPanel(i));
        }
    }
    UpdateSummary(arrays, true);
    items.assign(kItemCount, Tchoitem{});
    plainSummary = 0;
    MakeStandardLayout();
    rowCount = 0;
}

// The base is default constructed, so whatever Assign leaves out starts at its default here, while
// in an assignment the target keeps its own value.
TPowerChohyo::TPowerChohyo(const TPowerChohyo& other) : Tchohyo() {
    Assign(other);
}

TPowerChohyo& TPowerChohyo::operator=(const TPowerChohyo& other) {
    if (this != &other) {
        Assign(other);
    }
    return *this;
}

TPowerChohyo::~TPowerChohyo() = default;

// Copies member by member, so a new field has to be added here or copies will lack it. The three
// pointers are shared: a copy reads the same engine and document as its source.
void TPowerChohyo::Assign(const TPowerChohyo& other) {
    columnCount = other.columnCount;
    rowCount = other.rowCount;
    watt_ = other.watt_;
    conditions_ = other.conditions_;
    document_ = other.document_;
    items = other.items;
    plainSummary = other.plainSummary;
    columns = other.columns;
    itemNames_ = other.itemNames_;
    title_ = other.title_;
    subtitle_ = other.subtitle_;
}

// If the engine or the conditions are null, recording is skipped but names and title are still
// rebuilt. Existing columns keep their headings, since only the name list changes.
void TPowerChohyo::UpdateSummary(const std::vector<const Tpanel*>& arrays, bool refreshHourlyFlag) {
    if (watt_ && conditions_) {
        watt_->RecordSystemInformation(*conditions_, arrays, refreshHourlyFlag);
    }
    BuildItemNames();
}

// The list skips channels, so a position in it is not a channel number: entry 16 is channel 16,
// but entry 17 is channel 23. Use entry.channel to find the channel.
void TPowerChohyo::BuildItemNames() {
    MakeTitle();
    itemNames_.clear();
    for (int32_t channel = 0; channel < kChannelCount; ++channel) {
        if (!powerchohyo_detail::IsOfferedChannel(channel)) {
            continue;
        }
        Tch_name entry;
        entry.channel = channel;
        // Without an engine the entries stay in the list with empty texts, so the standard layout
        // still gets the same columns.
        if (watt_) {
            entry.instName = GetInstantaneousChannelName(watt_->items, channel);
            entry.name = watt_->items.names[static_cast<size_t>(channel)];
            entry.unit = watt_->items.units[static_cast<size_t>(channel)];
        }
        itemNames_.push_back(entry);
    }
}

// Gives one heading for the label item, two for a channel (period table first, time steps second)
// and none for an item out of range. The texts come from the channel tables, not from the result's
// stored names, so no engine is needed.
std::vector<TFieldConfig> TPowerChohyo::StandardHeadings(int32_t item) const {
    TFieldConfig period;
    if (item == 0) {
        const auto& report = Translation::TransString().GetVesmiraIni()->Report;
        period.SetTitle(report.Time);
        period.SetUnit(report.Hour_Min);
        return {period};
    }
    if (item < 1 || item > kChannelCount) {
        return {};
    }
    const int32_t channel = item - 1;
    const TItemData items; // the per-step texts come from the current tables
    const std::string instName = GetInstantaneousChannelName(items, channel);
    period.SetTitle(GetChannelName(channel));
    period.SetUnit(FitUnitText(GetChannelTableUnit(channel)));
    period.SetInstName(instName);
    TFieldConfig step;
    step.SetTitle(instName);
    step.SetUnit(GetInstantaneousChannelUnit(items, channel));
    step.SetInstName(instName);
    return {period, step};
}

// With L as the label column, channels 0 to 4 build up as L 0, L 1 0, L 1 0 2, L 1 0 3 2, L 1 0 3
// 4 2. Channels 5 to 13 are appended, then 16 goes before the last three, giving L 1 0 3 4 2 5 6 7
// 8 9 10 16 11 12 13: sixteen columns.
void TPowerChohyo::MakeStandardLayout() {
    namespace detail = powerchohyo_detail;
    const auto& report = Translation::TransString().GetVesmiraIni()->Report;
    columns.clear();
    TFieldConfig label;
    label.SetItemNo(0);
    label.SetTitle(report.Time);
    label.SetUnit(report.Hour_Min);
    columns.push_back(label);
    for (const Tch_name& entry : itemNames_) {
        const detail::TLayoutRule rule = detail::LayoutRuleOf(entry.channel);
        if (rule.place == detail::kNoColumn) {
            continue;
        }
        TFieldConfig setting;
        setting.SetItemNo(entry.channel + 1);
        setting.SetInstName(entry.instName);
        setting.SetTitle(entry.name);
        setting.SetUnit(entry.unit);
        setting.SetDecimals(2);
        setting.SetSummaryKind(rule.summaryKind);
        // Worked out anew for each channel, because an insert invalidates earlier iterators.
        // Channel 0 is appended before channel 1 asks for the place before the last, which keeps
        // the label column in front.
        auto at = columns.end();
        if (rule.place == detail::kBeforeLast && !columns.empty()) {
            at = columns.end() - 1;
        } else if (rule.place == detail::kBeforeLastThree) {
            // The minimum keeps the iterator from moving before the start when there are fewer
            // than three columns.
            at = columns.end() -
                 std::min<std::ptrdiff_t>(3, static_cast<std::ptrdiff_t>(columns.size()));
        }
        columns.insert(at, setting);
    }
    columnCount = static_cast<int32_t>(columns.size());
}

// The report period's kind picks the text: 0 a day, 1 a month, 2 and 3 a year. The result's
// calculation mode matters only for the day of largest or smallest energy.
void TPowerChohyo::MakeTitle() {
    namespace detail = powerchohyo_detail;
    title_.clear();
    subtitle_.clear();
    if (!watt_) {
        return;
    }
    const auto& report = Translation::TransString().GetVesmiraIni()->Report;
    const TResultViewSelection& period = watt_->reportSelection;
    const int kind = period.periodKind;
    const int selection = period.dayKind;
    const int mode = watt_->GetResultCalcMode();
    const int year = watt_->calcYear;
    const int month = period.month;
    const int day = period.day;
    // Only results from measured weather or a HASP file show a year in the title; the others are
    // titled by month and day alone.
    const bool dated = watt_->UsesMeasuredMeteo() || watt_->UsesHaspFile();
    const bool yearly = mode == 2 || mode == 3;
    const bool monthly = mode == 1;
    using Localisation::FormatText;
    std::string title;
    if (kind == 0) {
        if (selection == 1 || selection == 2) {
            const bool max = selection == 1;
            if (dated && yearly) {
                title = FormatText(max ? report.DayRepMax0 : report.DayRepMin0, year, month, day);
            } else if (dated && monthly) {
                title = FormatText(max ? report.DayRepMax1 : report.DayRepMin1, year, month, day);
            } else if (yearly) {
                title = FormatText(max ? report.DayRepMax2 : report.DayRepMin2, month, day);
            } else if (monthly) {
                title = FormatText(max ? report.DayRepMax3 : report.DayRepMin3, month, day);
            }
        } else if (dated) {
            title = FormatText(report.DayRep0, year, month, day);
        } else {
            title = FormatText(report.DayRep1, month, day);
        }
        // The fine or average day note is for a day report whose weather is neither dated, hourly
        // nor NEDO data. Other day kinds leave the subtitle empty.
        if (!dated && !watt_->ResultUsesHourlyDB() && !watt_->UsesNedoData()) {
            const int dayKind = watt_->GetResultDayKind();
            if (dayKind == 0) {
                subtitle_ = detail::TitleText(report.FineDay);
            } else if (dayKind == 1) {
                subtitle_ = detail::TitleText(report.AveDay);
            }
        }
    } else if (kind == 1) {
        title = dated ? FormatText(report.MntRep0, year, month) : FormatText(report.MntRep1, month);
    } else if (kind == 2 || kind == 3) {
        title = dated ? FormatText(report.YearRep, year) : FormatText(report.Yearlydate);
    }
    title_ = detail::TitleText(title);
    const std::string cut = ViewPeriodText(*watt_, kind == 2 || kind == 3);
    if (!cut.empty()) {
        // Joined to the day note by two spaces when there is one. The limit is applied again
        // because the joined text can exceed it even if the first part did not.
        subtitle_ = detail::TitleText(subtitle_.empty() ? cut : subtitle_ + "  " + cut);
    }
}

// Channel 4 is stored as item 5. The base class must be named in the call, since the plain name
// would find this method again.
void TPowerChohyo::SetColumn(int column, int32_t channel, const std::string& title,
                             const std::string& unit, int32_t decimals, int32_t summaryKind,
                             bool inUse) {
    if (column == 0) {
        return;
    }
    Tchohyo::SetColumn(column, channel + 1, title, unit, decimals, summaryKind, inUse);
}

// Works on a copy, as the caller's setting keeps its channel number. Channel -1 becomes item 0,
// the row labels.
void TPowerChohyo::PutColumn(int column, const TFieldConfig& setting) {
    TFieldConfig copy = setting;
    copy.SetItemNo(setting.GetItemNo() + 1);
    Tchohyo::PutColumn(column, copy);
}

// The reverse of PutColumn: item 5 comes back as channel 4 and the label item as -1, so a copied
// setting can be put back unchanged. When the base call fails, the number is not converted.
bool TPowerChohyo::CopyColumn(int column, TFieldConfig& setting) const {
    if (!Tchohyo::CopyColumn(column, setting)) {
        return false;
    }
    setting.SetItemNo(setting.GetItemNo() - 1);
    return true;
}
