/*
 * Gathers hit times per target, folds them into intervals when a day is closed, and renders the
 * closed days as CSV text. CollectTargets has to come first, because AddHit drops a hit that
 * matches no record. CloseDay then turns the gathered times into an entry of days_ and leaves the
 * records in place for the next day. ReportText reads days_ alone, so hits since the last close do
 * not appear in it.
 */
#include "shading/reflectionrecorder.h"

#include "core/message.h"
#include "core/writereason.h"
#include "document/kage.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "model/buttai.h"
#include "model/cadtype.h"
#include "platform/codec.h"
#include "platform/files.h"

#include <array>
#include <cerrno>
#include <cstdio>

namespace Shadow {

namespace {

std::string HourMinute(const Ttime& t) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", t.GetHour(), t.GetMinute());
    return text;
}

// A name that would split the line or its field is quoted, inner quotes doubled.
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (char c : text) {
        quoted += c;
        // The name A"1 becomes "A""1"; a name without a separator, quote or line break never gets
        // here.
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

} // namespace

TReflectionRecorder::TReflectionRecorder(const Tkage& document) : document_(document) {}

bool TReflectionRecorder::IsTargetKind(int kind) {
    return TCadType(kind).CanReflect();
}

void TReflectionRecorder::CollectTargets() {
    // Hit times not yet closed are lost here, while the days already closed stay in days_.
    records_.clear();
    // This order is also the order of the results within each day, since CloseDay walks the
    // records as they were collected.
    constexpr std::array<int, 6> kOrder = {CAD_HOUSE,      CAD_BUILDING,   CAD_TETTO,
                                           CAD_FREE,       CAD_POLYHEDRON, CAD_TREE};
    for (int kind : kOrder) {
        const int count = static_cast<int>(document_.CountOfKind(kind));
        for (int i = 0; i < count; ++i) {
            const Tbuttai* object = document_.GetObjectOfKindInList(kind, i);
            if (object && object->GetReflectionCheckEnabled()) {
                records_.push_back({object->GetCadType(), object->Name, {}});
            }
        }
    }
}

void TReflectionRecorder::AddHit(int kind, const std::string& name) {
    for (TReflectionRecord& record : records_) {
        if (record.Kind == kind && record.Name == name) {
            // Several patches may hit one object at the same model time; the equal times simply
            // join one interval in CloseDay.
            record.Times.push_back(document_.GetTime().GetTotalSeconds());
            return;
        }
    }
}

void TReflectionRecorder::CloseDay(const TCalcTime& day) {
    TReflectionDay closed;
    closed.Day.Start = Ttime(day.Start.GetTotalSeconds());
    closed.Day.End = Ttime(day.End.GetTotalSeconds());
    closed.Day.Interval = day.Interval;
    // Interval is in minutes and the times are in seconds; the 64-bit sum below cannot overflow
    // near the end of the 32-bit range.
    const int64_t gap = 60 * static_cast<int64_t>(day.Interval);
    for (TReflectionRecord& record : records_) {
        const std::vector<int32_t>& times = record.Times;
        auto add = [&](int32_t start, int32_t end) {
            const int minutes = (end - start) / 60;
            if (minutes >= 0) {
                closed.Results.push_back({record.Name, Ttime(start), Ttime(end), minutes});
            }
        };
        std::size_t first = 0;
        for (std::size_t i = 1; i < times.size(); ++i) {
            // With an interval of 10 the gap is 600. Times 36000, 36600 and 37800 give 36000 to
            // 36600 (10 minutes), because a distance of exactly 600 still joins, and then 37800
            // alone.
            if (static_cast<int64_t>(times[i]) > static_cast<int64_t>(times[i - 1]) + gap) {
                add(times[first], times[i - 1]);
                first = i;
            }
        }
        // The loop only adds an interval when a later one begins, so the last is added here; a
        // single hit gives one of 0 minutes.
        if (!times.empty()) {
            add(times[first], times.back());
        }
        record.Times.clear();
    }
    closed.Calculated = !dayFailed_;
    // The failure belongs to one day only, so the next day starts unmarked.
    dayFailed_ = false;
    days_.push_back(std::move(closed));
}

std::string TReflectionRecorder::ReportText() const {
    const auto& t = Translation::TransString().GetVesmiraIni()->ReflectionCheck;
    const std::string kEnd = "\r\n";
    std::string text = t.CsvHeader + kEnd;
    for (std::size_t i = 0; i < days_.size(); ++i) {
        const TCalcTime& d = days_[i].Day;
        const std::string prefix =
            std::to_string(i + 1) + "," +
            Localisation::FormatText(t.MonthDayFormat, d.Start.GetMonth(), d.Start.GetDay()) +
            "," + HourMinute(d.Start) + "," + HourMinute(d.End) + "," +
            std::to_string(d.Interval) + ",";
        if (!days_[i].Calculated) {
            text += prefix + t.CsvFailed + kEnd;
        } else if (days_[i].Results.empty()) {
            text += prefix + t.CsvNone + kEnd;
        }
        // Results gathered before a day failed are still listed after its failure line.
        for (const TReflectionResult& r : days_[i].Results) {
            text += prefix + CsvField(r.Name) + "," + HourMinute(r.Start) + "," +
                    HourMinute(r.End) + "," + std::to_string(r.Minutes) + kEnd;
        }
    }
    return text + kEnd;
}

bool TReflectionRecorder::WriteReport(const std::string& fileName) const {
    // Cleared so that the message cannot show an error left by an earlier call.
    errno = 0;
    if (Platform::Files::WriteFileAtomically(fileName,
                                             Platform::Codec::FromUtf8(ReportText()))) {
        return true;
    }
    Message::ShowFileNotWritten(fileName, errno);
    return false;
}

} // namespace Shadow
