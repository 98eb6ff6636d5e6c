#pragma once
// Where the time of a yield run goes, summed over its threads, for the
// benchmarks. Measured only when asked for.

#include <chrono>

struct TYieldRunTimes {
    double shadowSeconds = 0.0;     // the scene's shadows
    double samplingSeconds = 0.0;   // shade sampled onto the modules
    double weatherSeconds = 0.0;    // the days' weather loaded
    double electricalSeconds = 0.0; // the electrical step

    TYieldRunTimes& operator+=(const TYieldRunTimes& other) {
        shadowSeconds += other.shadowSeconds;
        samplingSeconds += other.samplingSeconds;
        weatherSeconds += other.weatherSeconds;
        electricalSeconds += other.electricalSeconds;
        return *this;
    }
};

// Adds the seconds of its lifetime to a sum; does nothing without one.
class TRunTimer {
public:
    explicit TRunTimer(double* sum) : sum_(sum) {
        if (sum_) {
            start_ = std::chrono::steady_clock::now();
        }
    }
    ~TRunTimer() {
        if (sum_) {
            *sum_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start_)
                         .count();
        }
    }
    TRunTimer(const TRunTimer&) = delete;
    TRunTimer& operator=(const TRunTimer&) = delete;

private:
    double* sum_;
    std::chrono::steady_clock::time_point start_;
};
