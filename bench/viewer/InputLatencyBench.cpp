// How soon the viewer handles a command posted while a large frame is drawn:
// the viewer runs in this process under X (an Xvfb will do), opens a page and,
// while its frames are drawn, posts Zoom in or Zoom out through the message
// queue 20 times; a step timed 1 ms later finds it handled and takes the time
// since the post. Drawn whole frames, one a pass, as the first version did,
// then in the window's slices.
//   viewer_input_bench [--benchmark_filter=...] [PAGE]   (PAGE: the large page
//   of bench/x3d's --write-page; without it a page of 20,000 shapes is written)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "support/ViewerSession.h"

namespace {

std::string pagePath;

// The large page's pattern, fewer shapes: textured solids of the four kinds, scaled by 0.5.
std::string WritePage(const std::filesystem::path& folder, int shapes) {
  const char* const kinds[] = {"box", "cone", "cylinder", "sphere"};
  const std::filesystem::path page = folder / "input_latency.htm";
  std::ofstream out(page);
  out << "<html><body><x3d><scene>\n";
  for (int i = 0; i < shapes; ++i) {
    out << "<transform translation=\"" << (i % 17) - 8 << " " << ((i / 17) % 13) * 0.5 - 3 << " "
        << (i / 221) % 11 - 5 << "\" scale=\"0.5,0.5,0.5\"><shape><appearance><material diffuseColor=\"0.3 0.4 "
        << (i % 7) / 7.0 << "\" specularColor=\"1 1 1\"></material><imageTexture url=\"Resources/sample_01_tiles.bmp\">"
        << "</imageTexture></appearance><" << kinds[i % 4] << "></" << kinds[i % 4] << "></shape></transform>\n";
  }
  out << "</scene></x3d></body></html>\n";
  return page.string();
}

struct Latencies {
  std::chrono::steady_clock::time_point posted;
  float zoomBefore = 0;
  std::vector<double> ms;
  int unhandled = 0;
  int framesInProgress = 0;
};

void Measure(benchmark::State& state, bool sliced) {
  auto latencies = std::make_shared<Latencies>();
  std::vector<ViewerStep> steps;
  steps.push_back({300, [sliced](VistrelMainFrame& frame) {
                     frame.OpenPage(std::wstring(pagePath.begin(), pagePath.end()));
                     // Whole frames: a budget no frame reaches.
                     if (!sliced) frame.SetFrameSlicing(std::chrono::hours(1), std::numeric_limits<size_t>::max());
                   }});
  for (int i = 0; i < 20; ++i) {
    steps.push_back({i == 0 ? 2000 : 170, [latencies, i](VistrelMainFrame& frame) {
                       latencies->zoomBefore = frame.GetWorld().GetZoom();
                       latencies->posted = std::chrono::steady_clock::now();
                       PostMessageW(FrameWindow(frame), WM_COMMAND, i % 2 == 0 ? IDM_VIEW_ZOOMIN : IDM_VIEW_ZOOMOUT, 0);
                     }});
    steps.push_back({1, [latencies](VistrelMainFrame& frame) {
                       const auto now = std::chrono::steady_clock::now();
                       if (frame.GetWorld().GetZoom() == latencies->zoomBefore) ++latencies->unhandled;
                       if (frame.GetFrameProgress().InProgress()) ++latencies->framesInProgress;
                       latencies->ms.push_back(std::chrono::duration<double, std::milli>(now - latencies->posted).count());
                     }});
  }
  for (auto _ : state) RunViewer(steps, 600000);
  std::vector<double> ms = latencies->ms;
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
  state.counters["max_ms"] = ms.empty() ? 0 : ms.back();
  state.counters["unhandled"] = latencies->unhandled;
  state.counters["in_frame"] = latencies->framesInProgress;
}

void BM_CommandDuringWholeFrames(benchmark::State& state) { Measure(state, false); }
void BM_CommandDuringSlicedFrames(benchmark::State& state) { Measure(state, true); }

BENCHMARK(BM_CommandDuringWholeFrames)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CommandDuringSlicedFrames)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::filesystem::path scratch;
  if (argc > 1) {
    pagePath = argv[1];
  } else {
    scratch = std::filesystem::temp_directory_path() / ("vistrel_latency_" + std::to_string(static_cast<long>(getpid())));
    std::filesystem::create_directories(scratch);
    pagePath = WritePage(scratch, 20000);
  }
  std::printf("page: %s\n", pagePath.c_str());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!scratch.empty()) std::filesystem::remove_all(scratch);
  return 0;
}
