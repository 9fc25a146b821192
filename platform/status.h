#pragma once
#include <string>
#include <utility>

namespace plat {

// Result of a store call: success, or the error of the step that failed.
struct Status {
    bool ok = true;
    std::string error;

    static Status success() { return {}; }
    static Status failure(std::string why) { return {false, std::move(why)}; }
    explicit operator bool() const { return ok; }
};

}  // namespace plat
