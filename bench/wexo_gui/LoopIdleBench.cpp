// How much of a core the idle loop costs when nothing is drawn: the program's
// frame pacing (sleep 30 ms, post WM_NULL) through wexo's loop, against the
// same sleeps in a plain loop. The program's target is under 10% of a core.
#include <chrono>
#include <cstdio>
#include <ctime>

#include <benchmark/benchmark.h>

#include "wexo/core.h"
#include "wexo/gui.h"
#include "wexo/testing.h"

namespace {

constexpr int kRunMilliseconds = 2000;

// Set before the loop runs, because PacedIdle is given no window and posts to this one.
HWND g_frame = nullptr;
int g_frames = 0;
// Kept outside the benchmarks so main can print both shares together; a share stays 0 when its
// benchmark is filtered out.
double g_loopShare = 0;
double g_floorShare = 0;

// Sleeps, then queues a message, so the loop has one to fetch after each sleep. At 30 ms a pass, a
// run of 2000 ms holds about 66 passes at most, some 33 a second.
void PacedIdle(int32_t) {
  ++g_frames;
  CMainFrame_Sleep(30);
  PostMessageW(g_frame, WM_NULL, 0, 0);
}

// std::clock counts processor time for the whole process, so work on other threads is included.
double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// Processor seconds over elapsed seconds: 0.04 s used in a 2 s run gives 0.02, or 2% of a core.
// Dividing by the measured time keeps the share right when a run ends late.
template <typename F>
double CpuShare(F&& run) {
  const double cpu = CpuSeconds();
  const auto wall = std::chrono::steady_clock::now();
  run();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
  return (CpuSeconds() - cpu) / seconds;
}

void BM_WexoPacedLoop(benchmark::State& state) {
  PWEXO_WND frame = CMainFrame_Construct(0xE8E8E8);
  if (!CMainFrame_Show(frame, L"Vistrel", L"Loop benchmark", 840, 480, nullptr, nullptr, SW_SHOW)) {
    state.SkipWithError("no window");
    CMainFrame_Destruct(frame);
    return;
  }
  g_frame = CWnd_GetHWnd(frame);
  for (auto _ : state) {
    g_frames = 0;
    g_loopShare = CpuShare([&] {
      // The quit is scheduled first because Run holds this thread until it comes.
      wexo::testing::RunAfter(kRunMilliseconds, [] { CMainFrame_PostQuitMessage(0); });
      CMainFrame_Run(frame, &PacedIdle);
    });
  }
  state.counters["cpu_share"] = g_loopShare;
  state.counters["frames_per_s"] = g_frames * 1000.0 / kRunMilliseconds;
  CWnd_DestroyWindow(g_frame);
  CMainFrame_Destruct(frame);
}
BENCHMARK(BM_WexoPacedLoop)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareSleepLoop(benchmark::State& state) {
  for (auto _ : state) {
    g_floorShare = CpuShare([] {
      const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kRunMilliseconds);
      while (std::chrono::steady_clock::now() < end) CMainFrame_Sleep(30);
    });
  }
  state.counters["cpu_share"] = g_floorShare;
}
BENCHMARK(BM_BareSleepLoop)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  PWEXO_WINAPP app = nullptr;
  try {
    app = CWinApp_Construct(reinterpret_cast<HINSTANCE>(static_cast<intptr_t>(1)));
  } catch (const wchar_t*) {
    std::fprintf(stderr, "wexo_loop_bench: no X display (set DISPLAY, for example to an Xvfb)\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("wexo loop CPU share %.2f%% of a core, bare sleep loop %.2f%%, ratio %.2f (target: under 10%%)\n",
              g_loopShare * 100.0, g_floorShare * 100.0, g_floorShare > 0 ? g_loopShare / g_floorShare : 0.0);
  CWinApp_Destruct(app);
  return 0;
}
