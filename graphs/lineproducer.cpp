/*
 * Builds the 33 half-hour values of the control line from a day's rate changes, or nothing when
 * the null producer or a null source is used. TGraphLineProducer asks its source for the pairs of
 * the graph's day and hands them to ProduceControlLine, which expects them in time order.
 */
#include "graphs/lineproducer.h"

IGraphLineProducer& GetNullLineProducer() {
    static TDoNothing producer;
    return producer;
}

namespace {

int32_t TimeOfDaySeconds(const Ttime& t) {
    return t.GetHour() * 3600 + t.GetMinute() * 60 + t.GetSecond();
}

void AppendLevel(std::vector<double>& out, size_t base, double level, int64_t count) {
    // The line ends with its 33rd value; a change after 20:00 does not lengthen it.
    while (count-- > 0 && out.size() - base < kControlLineValues) {
        out.push_back(level);
    }
}

} // namespace

void ProduceControlLine(const std::vector<TControlPair>& pairs, std::vector<double>& out) {
    const size_t base = out.size();
    int32_t last = 4 * 3600;
    double level = 100.0;
    for (const TControlPair& pair : pairs) {
        const int32_t tod = TimeOfDaySeconds(pair.first);
        const double rate = pair.second;
        // A change before 04:00 adds no values and only sets the level the line opens with.
        if (tod < last) {
            level = rate;
            continue;
        }
        if (rate == level) {
            continue;
        }
        // Whole half hours only: a first change at 06:20 gives 8400 / 1800 = 4 values of the old
        // level.
        AppendLevel(out, base, level, (tod - last) / 1800);
        last = tod;
        level = rate;
    }
    AppendLevel(out, base, level, kControlLineValues - static_cast<int64_t>(out.size() - base));
}

void TGraphLineProducer::Produce(std::vector<double>& out) {
    if (!source_) {
        return;
    }
    Ttime date(1970, 1, 1, 0, 0, 0);
    date.SetMonthDay(source_->GraphMonth(), source_->GraphDay());
    ProduceControlLine(source_->ControlPairs(date), out);
}
