#include "paired_timing.h"

#include <time.h>

#include <algorithm>
#include <vector>

namespace {

// The CPU time of this thread: the machine is shared, and time spent
// waiting for a processor says nothing about either side.
double ThreadSeconds() {
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double SecondsFor(const std::function<void()>& work) {
    const double start = ThreadSeconds();
    work();
    return ThreadSeconds() - start;
}

double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

void RunPaired(benchmark::State& state, const std::function<void()>& baseline,
               const std::function<void()>& ours, double bytesPerRun) {
    // One untimed round of each first: page faults, cold caches.
    baseline();
    ours();

    std::vector<double> ratios, ourTimes, baselineTimes;
    bool oursFirst = false;
    for (auto _ : state) {
        double ourTime, baselineTime;
        if (oursFirst) {
            ourTime = SecondsFor(ours);
            baselineTime = SecondsFor(baseline);
        } else {
            baselineTime = SecondsFor(baseline);
            ourTime = SecondsFor(ours);
        }
        oursFirst = !oursFirst;
        state.SetIterationTime(ourTime);
        ratios.push_back(baselineTime / ourTime);
        ourTimes.push_back(ourTime);
        baselineTimes.push_back(baselineTime);
    }

    const double ourMedian = Median(ourTimes);
    const double baselineMedian = Median(baselineTimes);
    state.counters["ratio"] = Median(ratios);
    state.counters["ours_us"] = ourMedian * 1e6;
    state.counters["baseline_us"] = baselineMedian * 1e6;
    if (bytesPerRun > 0) {
        const double mebibyte = 1024.0 * 1024.0;
        state.counters["ours_MiB/s"] = bytesPerRun / mebibyte / ourMedian;
        state.counters["baseline_MiB/s"] = bytesPerRun / mebibyte / baselineMedian;
    }
}
