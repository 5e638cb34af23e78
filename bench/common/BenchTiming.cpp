/*
 * Times work on the steady clock, either in a fresh copy of this program or as two calls compared
 * within one iteration. For a fresh copy, RunFreshChild names the write end of a pipe in the
 * environment, and the child sends its peak memory through it by ReportPeakToParent once its work
 * is done. Failure travels as a negative time, which the two benchmark bodies turn into a skipped
 * run.
 */
#include "BenchTiming.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace BenchTiming {

namespace {

// The child finds where to write its peak resident size in this variable.
constexpr const char* kPeakChannel = "VISTREL_BENCH_PEAK_FD";

}  // namespace

double RunFreshChild(const std::vector<std::string>& arguments, double* peakMegabytes) {
  int channel[2];
  if (::pipe(channel) != 0) return -1.0;
  std::vector<std::string> strings{"/proc/self/exe"};
  strings.insert(strings.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // Pointers are taken only once strings is complete: a growing vector moves its strings and would
  // leave them dangling. envp below follows the same rule.
  for (std::string& text : strings) argv.push_back(text.data());
  argv.push_back(nullptr);
  // Goes ahead of the inherited entries, so that getenv finds this descriptor first even if the
  // parent was given one too.
  std::vector<std::string> environment{std::string(kPeakChannel) + "=" + std::to_string(channel[1])};
  for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
  std::vector<char*> envp;
  for (std::string& text : environment) envp.push_back(text.data());
  envp.push_back(nullptr);
  std::fflush(nullptr);  // nothing buffered may be written twice
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(channel[1]);
  int status = 0;
  const bool reaped = child > 0 && ::waitpid(child, &status, 0) == child;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The rusage of a child would count the pages it shared with this process
  // before exec; the child measures itself instead.
  double peak = 0;
  // Returns even when the child sent nothing, because the parent has closed its own write end; end
  // of file or an error then counts as 0.
  if (::read(channel[0], &peak, sizeof(peak)) != sizeof(peak)) peak = 0;
  ::close(channel[0]);
  if (peakMegabytes != nullptr) *peakMegabytes = peak;
  return reaped && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1.0;
}

int ReportPeakToParent(int exitStatus) {
  const char* channel = std::getenv(kPeakChannel);
  if (channel == nullptr) return exitStatus;
  std::ifstream status("/proc/self/status");
  std::string line;
  double peak = 0;
  while (std::getline(status, line)) {
    // A line "VmHWM: 204800 kB" gives 200.0: stod skips the blanks and stops at the unit.
    if (line.rfind("VmHWM:", 0) == 0) peak = std::stod(line.substr(6)) / 1024.0;
  }
  // A failed send turns success into 1 but keeps a status that already tells of a failure.
  if (::write(std::atoi(channel), &peak, sizeof(peak)) != sizeof(peak)) return exitStatus == 0 ? 1 : exitStatus;
  return exitStatus;
}

void TimeFreshChild(benchmark::State& state, const std::vector<std::string>& arguments) {
  double peak = 0;
  for (auto _ : state) {
    double childPeak = 0;
    const double seconds = RunFreshChild(arguments, &childPeak);
    peak = std::max(peak, childPeak);
    if (seconds < 0) {
      state.SkipWithError("the child process failed");
      break;
    }
    // The library counts this time only for benchmarks registered with UseManualTime.
    state.SetIterationTime(seconds);
  }
  state.counters["peak_MB"] = peak;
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
    // Zero is refused along with negative times, since a is the divisor below.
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
  // One disturbed pair barely moves the median: ours at 2 ms each and the peer at 3, 10 and 3.2 ms
  // give 1.6, while the means would give 2.7.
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
