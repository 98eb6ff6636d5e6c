#pragma once
// A task of the sweep queue (iv/sweepqueue.h).

class TSweepTask {
public:
    virtual void Run() = 0;

protected:
    ~TSweepTask() = default;
};
