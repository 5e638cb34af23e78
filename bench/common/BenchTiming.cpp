#include "BenchTiming.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace BenchTiming {

double RunFreshChild(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  std::string self = "/proc/self/exe";
  argv.push_back(self.data());
  std::vector<std::string> copies = arguments;
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::fflush(nullptr);  // nothing buffered may be written twice
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child < 0) return -1.0;
  if (child == 0) {
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return -1.0;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1.0;
}

void TimeFreshChild(benchmark::State& state, const std::vector<std::string>& arguments) {
  for (auto _ : state) {
    const double seconds = RunFreshChild(arguments);
    if (seconds < 0) {
      state.SkipWithError("the child process failed");
      break;
    }
    state.SetIterationTime(seconds);
  }
}

void TimePaired(benchmark::State& state, const std::function<double()>& ours, const std::function<double()>& peer) {
  std::vector<double> ratios;
  double oursSeconds = 0, peerSeconds = 0;
  bool oursFirst = true;
  for (auto _ : state) {
    double a = 0, b = 0;
    if (oursFirst) {
      a = ours();
      b = peer();
    } else {
      b = peer();
      a = ours();
    }
    oursFirst = !oursFirst;
    if (a <= 0 || b <= 0) {
      state.SkipWithError("a timed run failed");
      break;
    }
    oursSeconds += a;
    peerSeconds += b;
    ratios.push_back(b / a);
  }
  const double runs = ratios.empty() ? 1.0 : static_cast<double>(ratios.size());
  state.counters["ours_ms"] = oursSeconds * 1e3 / runs;
  state.counters["peer_ms"] = peerSeconds * 1e3 / runs;
  state.counters["ratio"] = Median(ratios);
}

double SecondsOf(const std::function<bool()>& work) {
  const auto start = std::chrono::steady_clock::now();
  const bool ok = work();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return ok ? seconds : -1.0;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace BenchTiming
