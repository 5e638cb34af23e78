/*
 * Runs this program again as a child and times it from before fork until it is reaped, with no
 * channel back but the exit status. TimeFreshChild feeds those times to the benchmark library and
 * stops at the first negative one.
 */
#include "FreshProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace BenchProcess {

double RunFreshChild(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  std::string self = "/proc/self/exe";
  argv.push_back(self.data());
  // argv needs writable text, so the constant arguments are copied; the copies must outlive the
  // exec call and not move once pointed to.
  std::vector<std::string> copies = arguments;
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::fflush(nullptr);  // nothing buffered may be written twice
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child < 0) return -1.0;
  // The child leaves by _exit if exec fails, so it runs none of the exit handlers inherited from
  // the parent; the 127 becomes -1 below.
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

double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  // With 1, 2, 3, 4 the middle is 2, so the answer is (2 + 3) / 2 = 2.5.
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace BenchProcess
