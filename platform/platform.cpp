/*
 * Implements the Platform services on POSIX and the standard library: local date and time of day,
 * steady-clock waits by sleeping, a seeded pseudo-random generator, detached process start and
 * fixed font metrics.
 */
#include "platform/platform.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <chrono>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace plat {

std::string shortDate(int year, int month, int day) {
    char buf[32];
    // The year folds into 0..99 even when negative: 3/7/2024 gives "3/7/24", and year -1 gives 99.
    std::snprintf(buf, sizeof buf, "%d/%d/%02d", month, day, ((year % 100) + 100) % 100);
    return buf;
}

SystemPlatform::SystemPlatform() {
    // Seeded from milliseconds since midnight; runs started in the same millisecond produce the
    // same sequence.
    state_ = static_cast<unsigned long long>(secondsSinceMidnight() * 1000.0) * 2654435761ULL + 1;
}

std::string SystemPlatform::dateText() {
    std::time_t t = std::time(nullptr);
    std::tm tm {};
    localtime_r(&t, &tm);
    return shortDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

double SystemPlatform::secondsSinceMidnight() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm {};
    localtime_r(&t, &tm);
    // tm holds whole seconds only, so the fraction comes from the epoch seconds.
    double frac = std::chrono::duration<double>(now.time_since_epoch()).count();
    frac -= std::floor(frac);
    return tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec + frac;
}

double SystemPlatform::monotonic() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SystemPlatform::wait(double seconds) {
    // Zero or negative waits return at once.
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

double SystemPlatform::random() {
    // 64-bit linear congruential generator; plenty for scrambling letters.
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    // Only the high bits are used, because a linear congruential generator's low bits cycle with
    // short periods.
    return static_cast<double>(state_ >> 11) / 9007199254740992.0;
}

void SystemPlatform::startProgram(const std::string& path) {
    // Started directly (no shell) in a session of its own; the game ends right
    // after, so the child is never waited for.
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, path.c_str(), nullptr, &attr, argv, environ);
    posix_spawnattr_destroy(&attr);
    // posix_spawn returns its error number instead of setting errno, so rc goes to strerror.
    if (rc != 0) throw std::runtime_error("cannot start \"" + path + "\": " + std::strerror(rc));
}

// The font name is ignored: 8.25 points gives 189.75 twips.
double SystemPlatform::lineHeight(const std::string&, double size) {
    // About 1.15 line spacing at 20 twips per point.
    return size * 23.0;
}

}  // namespace plat
