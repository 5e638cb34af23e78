// Timings the benchmarks share. A fresh process, this benchmark program run
// again, shows what a user pays for one load: the start-up of an empty heap
// and the teardown at exit, which a loop inside one process hides (after the
// first pass the heap hands back the slabs the previous pass freed). A paired
// timing runs ours and the peer in turn, so that a busy machine slows both.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

namespace BenchTiming {

// Forks, executes this program again with arguments, waits for it. Answers
// the wall time from fork to waitpid in seconds, or a negative number when the
// child could not start or did not exit with status 0. peakMegabytes, when
// given, receives the peak resident size the child reported (0 when none).
double RunFreshChild(const std::vector<std::string>& arguments, double* peakMegabytes = nullptr);

// In a child started by RunFreshChild: sends its peak resident size to the
// parent. Answers exitStatus, or 1 when the size could not be sent.
int ReportPeakToParent(int exitStatus);

// A benchmark body: one fresh child per iteration, timed by hand (wall clock);
// the counter peak_MB is the largest peak resident size of a child.
void TimeFreshChild(benchmark::State& state, const std::vector<std::string>& arguments);

// Per iteration, times ours and the peer, each on its own, the order
// alternating; each answers seconds, negative on failure. Sets the counters
// ours_ms and peer_ms (means) and ratio: the median over the iterations of
// peer / ours (above 1: ours is faster).
void TimePaired(benchmark::State& state, const std::function<double()>& ours, const std::function<double()>& peer);

// The wall time of one call, in seconds; negative when it answers false.
double SecondsOf(const std::function<bool()>& work);

// The median of the values (0 when there are none).
double Median(std::vector<double> values);

}  // namespace BenchTiming
