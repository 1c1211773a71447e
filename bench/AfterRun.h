#pragma once

#include <functional>
#include <vector>

namespace palmora::bench {

// Summaries a benchmark file prints once every case has run, after the benchmark library's own
// report: each takes the figures its cases kept.
inline std::vector<std::function<void()>>& afterRun() {
    static std::vector<std::function<void()>> reports;
    return reports;
}

}  // namespace palmora::bench
