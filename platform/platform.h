#pragma once
#include <string>

namespace plat {

// The services that come from outside the program: date, clocks, waiting,
// random numbers, process start and font metrics. Tests pass a fake.
class Platform {
public:
    virtual ~Platform() = default;

    // Today's date as the short date text M/D/YY (no leading zeros, two-digit year).
    virtual std::string dateText() = 0;
    // Seconds since midnight (the old Timer).
    virtual double secondsSinceMidnight() = 0;
    // A monotonic clock in seconds; waits run on it.
    virtual double monotonic() = 0;
    // The old busy wait: input is held back, painting goes on.
    virtual void wait(double seconds) = 0;
    // A number in [0, 1), from a generator seeded from the seconds since midnight.
    virtual double random() = 0;
    // Start a program by path, directly and detached; throws on failure.
    virtual void startProgram(const std::string& path) = 0;
    // Height in twips of one line of text in this font and size.
    virtual double lineHeight(const std::string& fontName, double size) = 0;
};

// The real services of this machine, with fixed font metrics (the desktop
// replaces those and the wait with its own).
class SystemPlatform : public Platform {
public:
    SystemPlatform();
    std::string dateText() override;
    double secondsSinceMidnight() override;
    double monotonic() override;
    void wait(double seconds) override;
    double random() override;
    void startProgram(const std::string& path) override;
    double lineHeight(const std::string& fontName, double size) override;

private:
    unsigned long long state_;
};

// M/D/YY of a calendar date (year taken modulo 100).
std::string shortDate(int year, int month, int day);

}  // namespace plat
