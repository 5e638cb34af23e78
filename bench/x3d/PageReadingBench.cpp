// Opening the 100 MB page of 200,000 shapes through the viewer's page reader
// (the loader on a worker thread, the scene built on the calling thread) up
// to a filled scene, beside ReadWorld on the same page and beside
// vistrel-inspect, each timed as one fresh process with its peak resident
// size, and the page reader once more inside this process.
//
// No display is needed: without a running message loop the reader has no
// frames to keep drawing and shows no dialog, so the figures are the reading
// itself plus the hand-over between the threads.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "LargePage.h"
#include "PeakMemory.h"
#include "Wexo_Wrapper/Tracking.h"
#include "X3D/X3DNodeSimple.h"
#include "X3D/X3DParser.h"
#include "app/PageReading.h"

namespace {

constexpr size_t kShapes = 200000;
constexpr size_t kBytesPerShape = 524;  // a page of 100 MB

std::string gPagePath;
LargePageInfo gPage;

String WideText(const std::string& text) { return String(std::wstring(text.begin(), text.end()).c_str()); }

bool ReadPageInto(Scene& scene, const std::string& path) {
  return PageReading::ReadPage(nullptr, WideText(path), scene) == PageReading::Result::Read;
}

bool ReadWorldInto(Scene& scene, const std::string& path) {
  const size_t slash = path.rfind('/');
  return X3D::Parser::ReadWorld(WideText(path.substr(0, slash)), WideText(path.substr(slash + 1)), &scene);
}

// vistrel-inspect beside this program, its output thrown away. Answers the
// seconds from fork to waitpid (negative unless it exits 0) and its peak
// resident size. The peak of a forked child starts at this process's size
// when it forks, so this runs before anything is read here.
double RunInspect(const std::string& page, double& peakMegabytes) {
  char self[4096];
  const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self);
  if (length <= 0) return -1.0;
  std::string program(self, static_cast<size_t>(length));
  program = program.substr(0, program.rfind('/') + 1) + "vistrel-inspect";
  std::fflush(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    const int nowhere = ::open("/dev/null", O_WRONLY);
    ::dup2(nowhere, STDOUT_FILENO);
    ::dup2(nowhere, STDERR_FILENO);
    ::execl(program.c_str(), program.c_str(), page.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  struct rusage usage {};
  const bool reaped = child > 0 && ::wait4(child, &status, 0, &usage) == child;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
  return reaped && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1.0;
}

double gResidentAtInspect = 0.0;

void BM_FreshInspect(benchmark::State& state) {
  gResidentAtInspect = ResidentMegabytes();
  double peak = 0;
  for (auto _ : state) {
    double childPeak = 0;
    const double seconds = RunInspect(gPagePath, childPeak);
    if (seconds < 0) {
      state.SkipWithError("vistrel-inspect failed");
      break;
    }
    peak = std::max(peak, childPeak);
    state.SetIterationTime(seconds);
  }
  state.counters["peak_MB"] = peak;
}

void BM_FreshReadPage(benchmark::State& state) { BenchTiming::TimeFreshChild(state, {"--child-read-page", gPagePath}); }

void BM_FreshReadWorld(benchmark::State& state) {
  BenchTiming::TimeFreshChild(state, {"--child-read-world", gPagePath});
}

void BM_EmptyProcess(benchmark::State& state) { BenchTiming::TimeFreshChild(state, {"--child-none"}); }

// Per pass of BM_ReadPage: the resident size at its start and its peak above that.
std::vector<double> gPassStartMegabytes;
std::vector<double> gPassPeakMegabytes;

// In this process: up to the filled scene; the scene's teardown is left out.
// The passes after the first tell whether the heap hands the previous pass's
// memory back (the worker threads' included) rather than growing.
void BM_ReadPage(benchmark::State& state) {
  for (auto _ : state) {
    const double before = ResidentMegabytes();
    ResetPeakResident();
    Scene* scene = VISTREL_NEW(Scene);
    const auto start = std::chrono::steady_clock::now();
    const bool read = ReadPageInto(*scene, gPagePath);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    gPassStartMegabytes.push_back(before);
    gPassPeakMegabytes.push_back(PeakResidentMegabytes() - before);
    if (!read || scene->GetChildren().size() != kShapes) state.SkipWithError("the page was not read whole");
    VISTREL_DELETE(scene);
  }
}

BENCHMARK(BM_FreshInspect)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();
BENCHMARK(BM_FreshReadPage)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();
BENCHMARK(BM_FreshReadWorld)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();
BENCHMARK(BM_EmptyProcess)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_ReadPage)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

// What a fresh-process run does, answered as its exit status; -1 for none.
int RunChild(int argc, char** argv) {
  const std::string mode = argc >= 2 ? argv[1] : "";
  if (mode == "--child-none" && argc == 2) return 0;
  if ((mode == "--child-read-page" || mode == "--child-read-world") && argc == 3) {
    Scene* scene = VISTREL_NEW(Scene);
    const bool read = mode == "--child-read-page" ? ReadPageInto(*scene, argv[2]) : ReadWorldInto(*scene, argv[2]);
    const bool whole = read && scene->GetChildren().size() == kShapes;
    VISTREL_DELETE(scene);
    return whole ? 0 : 1;
  }
  return -1;
}

// Keeps each run's mean time and peak for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred || run.iterations == 0) continue;
      const std::string name = run.run_name.function_name;
      seconds[name] = run.real_accumulated_time / static_cast<double>(run.iterations);
      for (const char* counter : {"peak_MB", "peak_MB_above_start"}) {
        const auto found = run.counters.find(counter);
        if (found != run.counters.end()) peakMegabytes[name] = found->second.value;
      }

    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> seconds;
  std::map<std::string, double> peakMegabytes;
};

}  // namespace

int main(int argc, char** argv) {
  const int child = RunChild(argc, argv);
  if (child >= 0) return BenchTiming::ReportPeakToParent(child);

  char directory[] = "/tmp/vistrel-page-reading-bench-XXXXXX";
  if (mkdtemp(directory) == nullptr) return 1;
  gPagePath = std::string(directory) + "/large_page.htm";
  if (!WriteLargePage(gPagePath, kShapes, kBytesPerShape, gPage)) return 1;
  const double pageMegabytes = static_cast<double>(gPage.bytes) / (1024.0 * 1024.0);
  std::printf("Page: %zu shapes, %.1f MB\n", gPage.shapes, pageMegabytes);

  benchmark::Initialize(&argc, argv);
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::printf("One open per fresh process, fork to waitpid (start-up and exit included), peak resident size:\n");
  for (const char* name : {"BM_FreshReadPage", "BM_FreshReadWorld", "BM_FreshInspect", "BM_EmptyProcess"}) {
    if (reporter.seconds.count(name) == 0) continue;
    std::printf("  %-18s %6.2f s  %5.0f MB (%.1f x the page)\n", name + 3, reporter.seconds[name],
                reporter.peakMegabytes[name], reporter.peakMegabytes[name] / pageMegabytes);
  }
  if (reporter.seconds.count("BM_FreshInspect") != 0) {
    std::printf("  (vistrel-inspect's peak is its rusage; this process held %.0f MB when it forked)\n",
                gResidentAtInspect);
  }
  if (reporter.seconds.count("BM_ReadPage") != 0) {
    std::printf("ReadPage in this process, up to the filled scene: %.2f s (mean); per pass, resident at its start and "
                "peak above that:\n", reporter.seconds["BM_ReadPage"]);
    for (size_t i = 0; i < gPassStartMegabytes.size(); ++i) {
      std::printf("  pass %zu  %5.0f MB  +%5.0f MB\n", i + 1, gPassStartMegabytes[i], gPassPeakMegabytes[i]);
    }
  }
  std::remove(gPagePath.c_str());
  rmdir(directory);
  return 0;
}
