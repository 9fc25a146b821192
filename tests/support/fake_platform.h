#pragma once
#include <string>
#include <vector>

#include "platform/platform.h"

// Services for tests: a fixed date, a clock that only moves when a wait
// advances it, recorded program starts and fixed font metrics.
class FakePlatform : public plat::Platform {
public:
    std::string date = "12/12/26";
    double clock = 0;        // monotonic seconds
    double midnight = 3600;  // seconds since midnight
    double waited = 0;       // total of all waits
    int waits = 0;
    std::vector<std::string> started;
    double nextRandom = 0.5;

    std::string dateText() override { return date; }
    double secondsSinceMidnight() override { return midnight + clock; }
    double monotonic() override { return clock; }
    void wait(double seconds) override {
        clock += seconds;
        waited += seconds;
        ++waits;
    }
    double random() override { return nextRandom; }
    void startProgram(const std::string& path) override { started.push_back(path); }
    // 20 twips per point: simple and exact for layout tests.
    double lineHeight(const std::string&, double size) override { return size * 20; }
};
