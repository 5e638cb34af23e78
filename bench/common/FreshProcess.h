// One run of this benchmark program as a fresh process: what a user pays for
// one load, with the start-up of an empty heap and the teardown at exit, which
// a loop inside one process hides (after the first pass the heap hands back
// the slabs the previous pass freed).
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace BenchProcess {

// Forks, executes this program again with arguments, waits for it. Answers
// the wall time from fork to waitpid in seconds, or a negative number when the
// child could not start or did not exit with status 0.
double RunFreshChild(const std::vector<std::string>& arguments);

// A benchmark body: one fresh child per iteration, timed by hand (wall clock).
void TimeFreshChild(benchmark::State& state, const std::vector<std::string>& arguments);

// The median of the values (0 when there are none).
double Median(std::vector<double> values);

}  // namespace BenchProcess
