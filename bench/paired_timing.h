// Times our code and its baseline in turns inside one benchmark, so that
// whatever else the machine does at that moment weighs on both alike.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>

// Runs `baseline` and `ours` once per benchmark iteration, alternating which
// goes first, and reports (times are this thread's CPU time per run):
//   ratio          median over the iterations of baseline time / our time
//                  (above 1: ours is faster)
//   ours_us, baseline_us   median times in microseconds
//   ours_MiB/s, baseline_MiB/s   when bytesPerRun is not 0
// The benchmark's own time is ours (it must be registered with
// UseManualTime()).
void RunPaired(benchmark::State& state, const std::function<void()>& baseline,
               const std::function<void()>& ours, double bytesPerRun);
