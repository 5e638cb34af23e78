// A page with one IndexedFaceSet of N quads:
//   BM_ReadMeshPage/N   ReadWorld of the page of N faces and of the page of 2N,
//                       in turn, each with the scene's teardown: the time must
//                       grow linearly (the median ratio within 2.2).
//   BM_BuildArrays/N    building the triangle arrays of the read mesh (once per
//                       change in the viewer).
//   BM_PairedFrame/N    one viewer frame of the page (arrays already built)
//                       against its floor: the same frame without the scene,
//                       then glDrawArrays of the same triangles from a prebuilt
//                       array, under the same light and colour; each timed on
//                       its own, in turn (the order alternating), each ending
//                       with glFinish; the median of the per-frame ratios.
//   BM_FreshReadMeshPage/N, BM_EmptyProcess
//                       the same pairs, each read in a fresh process, and what
//                       an empty process costs.
// Prints the ratios at the end. The page folder goes at the end of the run;
// with --child-read FOLDER FILE (or --child-none) this program is one such
// fresh process.
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "MeshPage.h"
#include "Wexo_Wrapper/Tracking.h"
#include "X3D/MeshNodes.h"
#include "X3D/X3DParser.h"
#include "render/MeshArrays.h"
#include "render/MeshRendering.h"
#include "render/RenderDriver.h"
#include "render/offscreen/OffscreenContext.h"

namespace {

constexpr int32_t kWidth = 800, kHeight = 600;

Offscreen::Context& Context() {
  static Offscreen::Context* context = new Offscreen::Context(kWidth, kHeight);
  return *context;
}

std::string Folder() {
  static const std::string folder = [] {
    const auto path = std::filesystem::temp_directory_path() / ("vistrel-mesh-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    return path.string();
  }();
  return folder;
}

// The page of faces quads, written on first use.
std::string PageFile(size_t faces) {
  static std::map<size_t, std::string> written;
  auto found = written.find(faces);
  if (found != written.end()) return found->second;
  const std::string name = "mesh_" + std::to_string(faces) + ".htm";
  size_t bytes = 0;
  if (!WriteMeshPage(Folder() + "/" + name, faces, bytes)) return "";
  std::printf("Page of %zu faces: %.1f MB\n", faces, static_cast<double>(bytes) / 1e6);
  return written[faces] = name;
}

Scene* ReadPage(size_t faces) {
  Scene* scene = VISTREL_NEW(Scene);
  const std::string folder = Folder(), name = PageFile(faces);
  X3D::Parser::ReadWorld(String(std::wstring(folder.begin(), folder.end()).c_str()),
                         String(std::wstring(name.begin(), name.end()).c_str()), scene);
  return scene;
}

IndexedFaceSet* MeshOf(Scene& scene) {
  auto* shape = scene.GetChildren().empty() ? nullptr : dynamic_cast<Shape*>(scene.GetChildren()[0]);
  return shape != nullptr ? dynamic_cast<IndexedFaceSet*>(shape->GetGeometry()) : nullptr;
}

// Per N: the mean ms of the read of N and of 2N faces, and the median ratio of the pairs.
struct ReadPair {
  double smallMs = 0, largeMs = 0, ratio = 0;
};
std::map<int64_t, ReadPair> gReads, gFreshReads;
double gEmptyProcessMs = 0;
std::map<int64_t, double> gFrameRatio, gViewerMs, gFloorMs;

// Reads the page of N faces and the page of 2N in turn, each with its scene's
// teardown; the median of the per-pair ratios (2N over N) is the figure.
void BM_ReadMeshPage(benchmark::State& state) {
  const auto faces = static_cast<size_t>(state.range(0));
  if (PageFile(faces).empty() || PageFile(2 * faces).empty()) {
    state.SkipWithError("cannot write the page");
    return;
  }
  const auto read = [](size_t count) {
    return [count] {
      return BenchTiming::SecondsOf([count] {
        Scene* scene = ReadPage(count);
        const bool read = MeshOf(*scene) != nullptr;
        VISTREL_DELETE(scene);
        return read;
      });
    };
  };
  BenchTiming::TimePaired(state, read(faces), read(2 * faces));
  gReads[state.range(0)] = {state.counters["ours_ms"], state.counters["peer_ms"], state.counters["ratio"]};
}

// The same pairs, each read in a fresh process (this program run again), as a
// user opening the page pays for it: a heap that grows from empty, no pages
// left over from the previous read.
void BM_FreshReadMeshPage(benchmark::State& state) {
  const auto faces = static_cast<size_t>(state.range(0));
  const std::string small = PageFile(faces), large = PageFile(2 * faces);
  if (small.empty() || large.empty()) {
    state.SkipWithError("cannot write the page");
    return;
  }
  BenchTiming::TimePaired(state, [&] { return BenchTiming::RunFreshChild({"--child-read", Folder(), small}); },
                          [&] { return BenchTiming::RunFreshChild({"--child-read", Folder(), large}); });
  gFreshReads[state.range(0)] = {state.counters["ours_ms"], state.counters["peer_ms"], state.counters["ratio"]};
}

// What a fresh process costs without reading anything.
void BM_EmptyProcess(benchmark::State& state) {
  std::vector<double> seconds;
  for (auto _ : state) seconds.push_back(BenchTiming::RunFreshChild({"--child-none"}));
  gEmptyProcessMs = BenchTiming::Median(seconds) * 1e3;
}

void BM_BuildArrays(benchmark::State& state) {
  Scene* scene = ReadPage(static_cast<size_t>(state.range(0)));
  IndexedFaceSet* mesh = MeshOf(*scene);
  OpenGL::MeshArrays arrays;
  for (auto _ : state) {
    OpenGL::BuildMeshArrays(*mesh, arrays);
    benchmark::DoNotOptimize(arrays.positions.data());
  }
  state.counters["triangles"] = static_cast<double>(arrays.VertexCount() / 3);
  VISTREL_DELETE(scene);
}

// The floor's part after the empty frame: what the viewer's mesh drawing must
// do at the least, in the same state (lit, both sides, culling off).
void DrawFloorTriangles(const std::vector<float>& positions, const std::vector<float>& normals) {
  glPushAttrib(GL_ENABLE_BIT | GL_LIGHTING_BIT);
  glDisable(GL_CULL_FACE);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
  glColor3f(0.8f, 0.6f, 0.3f);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, positions.data());
  glNormalPointer(GL_FLOAT, 0, normals.data());
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(positions.size() / 3));
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  glPopAttrib();
}

void BM_PairedFrame(benchmark::State& state) {
  Context().MakeCurrent();
  Scene* scene = ReadPage(static_cast<size_t>(state.range(0)));
  World world;
  int32_t lastWidth = 0, lastHeight = 0;
  const HDC dc = Context().GetDC();
  OpenGL::DrawFrame(world, scene, dc, kWidth, kHeight, lastWidth, lastHeight);  // builds the arrays
  glFinish();
  const OpenGL::MeshArrays& built = OpenGL::MeshCache().Arrays(*MeshOf(*scene));
  const std::vector<float> positions = built.positions, normals = built.normals;

  const auto viewer = [&] {
    return BenchTiming::SecondsOf([&] {
      OpenGL::DrawFrame(world, scene, dc, kWidth, kHeight, lastWidth, lastHeight);
      glFinish();
      return true;
    });
  };
  const auto floor = [&] {
    return BenchTiming::SecondsOf([&] {
      OpenGL::DrawFrame(world, nullptr, dc, kWidth, kHeight, lastWidth, lastHeight);
      DrawFloorTriangles(positions, normals);
      glFinish();
      return true;
    });
  };
  // Ours is the floor, so the ratio (peer / ours) reads as viewer / floor.
  BenchTiming::TimePaired(state, floor, viewer);
  gFrameRatio[state.range(0)] = state.counters["ratio"];
  gViewerMs[state.range(0)] = state.counters["peer_ms"];
  gFloorMs[state.range(0)] = state.counters["ours_ms"];
  state.counters["triangles"] = static_cast<double>(positions.size() / 9);
  VISTREL_DELETE(scene);
}

BENCHMARK(BM_ReadMeshPage)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(BM_FreshReadMeshPage)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(BM_EmptyProcess)->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(BM_BuildArrays)->Arg(100000)->Arg(200000)->Arg(400000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PairedFrame)->Arg(200000)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace

// A fresh-process run (BenchTiming::RunFreshChild): its exit status, or -1
// when the arguments name none.
int RunChild(int argc, char** argv) {
  const std::string mode = argc >= 2 ? argv[1] : "";
  if (mode == "--child-none" && argc == 2) return BenchTiming::ReportPeakToParent(0);
  if (mode != "--child-read" || argc != 4) return -1;
  const std::string folder = argv[2], name = argv[3];
  Scene* scene = VISTREL_NEW(Scene);
  const bool read = X3D::Parser::ReadWorld(String(std::wstring(folder.begin(), folder.end()).c_str()),
                                           String(std::wstring(name.begin(), name.end()).c_str()), scene) &&
                    MeshOf(*scene) != nullptr;
  VISTREL_DELETE(scene);
  return BenchTiming::ReportPeakToParent(read ? 0 : 1);
}

int main(int argc, char** argv) {
  const int childStatus = RunChild(argc, argv);
  if (childStatus >= 0) return childStatus;
  benchmark::Initialize(&argc, argv);
  if (!Context().IsValid()) {
    std::fprintf(stderr, "No OSMesa context.\n");
    return 1;
  }
  std::printf("Renderer: %s, %d x %d\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)), kWidth, kHeight);
  benchmark::RunSpecifiedBenchmarks();
  std::printf("\nReading N and 2N faces in turn (mean ms; median ratio of the pairs; target within 2.2):\n");
  for (const auto& [faces, pair] : gReads) {
    std::printf("  %7lld faces %9.1f ms, %7lld faces %9.1f ms: ratio %.2f\n", static_cast<long long>(faces),
                pair.smallMs, static_cast<long long>(2 * faces), pair.largeMs, pair.ratio);
  }
  std::printf("\nThe same, each read in a fresh process (an empty one takes %.1f ms):\n", gEmptyProcessMs);
  for (const auto& [faces, pair] : gFreshReads) {
    std::printf("  %7lld faces %9.1f ms, %7lld faces %9.1f ms: ratio %.2f, %.2f without the empty process\n",
                static_cast<long long>(faces), pair.smallMs, static_cast<long long>(2 * faces), pair.largeMs,
                pair.ratio, (pair.largeMs - gEmptyProcessMs) / (pair.smallMs - gEmptyProcessMs));
  }
  std::printf("\nFrame against its floor (paired, median):\n");
  for (const auto& [faces, ratio] : gFrameRatio) {
    std::printf("  %7lld faces: viewer %.2f ms, floor %.2f ms, ratio %.2f (target within 1.3)\n",
                static_cast<long long>(faces), gViewerMs[faces], gFloorMs[faces], ratio);
  }
  std::filesystem::remove_all(Folder());
  benchmark::Shutdown();
  return 0;
}
