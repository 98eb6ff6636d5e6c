#pragma once
// The extra line of a daily power graph: the output-control level (per cent of
// the allowed output) per half hour from 04:00 to 20:00, 33 values. Daily
// graphs bound to a yield result pass a TGraphLineProducer; monthly, yearly and
// live graphs pass the producer that adds nothing.

#include "core/ttime.h"

#include <utility>
#include <vector>

class IGraphLineProducer {
public:
    virtual ~IGraphLineProducer() = default;
    // Appends the line to out (callers pass an empty vector).
    virtual void Produce(std::vector<double>& out) = 0;
};

class TDoNothing : public IGraphLineProducer {
public:
    void Produce(std::vector<double>&) override {}
};

IGraphLineProducer& GetNullLineProducer();

constexpr int kControlLineValues = 33;

// One control change: its time (only the time of day counts) and rate in per cent.
using TControlPair = std::pair<Ttime, double>;

// What the producer reads of a yield result: the day its graph shows and the
// output-control pattern in force on a date, as (time, rate) pairs in time order.
class IGraphLineSource {
public:
    virtual ~IGraphLineSource() = default;
    virtual int GraphMonth() const = 0;
    virtual int GraphDay() const = 0;
    virtual std::vector<TControlPair> ControlPairs(const Ttime& date) const = 0;
};

class TGraphLineProducer : public IGraphLineProducer {
public:
    explicit TGraphLineProducer(const IGraphLineSource* source) : source_(source) {}
    void Produce(std::vector<double>& out) override;

private:
    const IGraphLineSource* source_;
};

// The line of a pattern: the level in force per half hour from 04:00, 100
// until the first change; exactly 33 values (changes after 20:00 fall outside).
void ProduceControlLine(const std::vector<TControlPair>& pairs, std::vector<double>& out);
