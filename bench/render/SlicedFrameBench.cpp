// The frame of a large page, offscreen (OSMesa): the whole frame, the walk of a
// slice that draws nothing (what every slice pays on top of its shapes), and
// the slices a whole frame takes at the window's budget. The scene is built as
// the large page of bench/x3d is written: textured boxes, cones, cylinders and
// spheres in turn, scaled by 0.5, on a lattice of -8..8 x -3..3 x -5..5.
//   render_slice_bench [--benchmark_filter=...]   (sizes 1,000 and 200,000)
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <limits>
#include <string>

#include <unistd.h>

#include "Wexo_Wrapper/Tracking.h"
#include "X3D/X3DNodeSimple.h"
#include "render/FrameSlicing.h"
#include "render/RenderDriver.h"
#include "render/Textures.h"
#include "render/offscreen/OffscreenContext.h"

namespace {

// The viewer's canvas at its first window size.
constexpr int32_t kWidth = 330, kHeight = 390;

Offscreen::Context& Context() {
  static Offscreen::Context* context = new Offscreen::Context(kWidth, kHeight);
  return *context;
}

std::wstring ProgramFolder() {
  char path[PATH_MAX] = {};
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  std::string text(path, length > 0 ? static_cast<size_t>(length) : 0);
  text = text.substr(0, text.rfind('/'));
  return std::wstring(text.begin(), text.end());
}

Scene* BuildPageScene(int count) {
  Scene* scene = VISTREL_NEW(Scene);
  for (int i = 0; i < count; ++i) {
    X3DSpatialGeometryNode* geometry = nullptr;
    switch (i % 4) {
      case 0: geometry = VISTREL_NEW(Box); break;
      case 1: geometry = VISTREL_NEW(Cone); break;
      case 2: geometry = VISTREL_NEW(Cylinder); break;
      default: geometry = VISTREL_NEW(Sphere); break;
    }
    Appearance* appearance = VISTREL_NEW(Appearance);
    Material* material = VISTREL_NEW(Material, 0.1f + 0.8f * static_cast<float>(i % 7) / 7, 0.2f, 0.5f);
    material->SetVectorProperty(L"SpecularColor", 1.0f, 1.0f, 1.0f);
    appearance->SetMaterial(material);
    appearance->SetTexture(VISTREL_NEW(ImageTexture, L"Resources/sample_01_tiles.bmp"));
    Shape* shape = VISTREL_NEW(Shape);
    shape->SetGeometry(geometry);
    shape->SetAppearance(appearance);
    const float x = static_cast<float>(i % 17) - 8.0f;
    const float y = static_cast<float>((i / 17) % 13) * 0.5f - 3.0f;
    const float z = static_cast<float>((i / 221) % 11) - 5.0f;
    Transform* transform = VISTREL_NEW(Transform, 0.5f, 0.5f, 0.5f, x, y, z);
    transform->AddChild(shape);
    scene->AddChild(transform);
  }
  return scene;
}

struct Page {
  explicit Page(int count) : scene(BuildPageScene(count)) {
    Context().MakeCurrent();
    OpenGL::SetPageFolder(ProgramFolder().c_str());
    OpenGL::FrameShapeGate().OpenWholeFrame();
    Slice(true);  // loads the texture
    glFinish();
  }
  ~Page() { VISTREL_DELETE(scene); }
  // One slice as the window draws it; true when the frame is complete.
  bool Slice(bool first) {
    return OpenGL::DrawFrameSlice(world, camera, scene, Context().GetDC(), kWidth, kHeight, lastWidth, lastHeight,
                                  first);
  }
  Scene* scene;
  World world;
  OpenGL::ViewCamera camera;
  int32_t lastWidth = 0, lastHeight = 0;
};

void SetTessellation(benchmark::State& state) {
  OpenGL::FrameShapeGate().SetExactTessellation(state.range(1) != 0);
}

// The whole frame in one walk, as vistrel-render draws it. Argument 1: exact
// tessellation; argument 2: the view zoomed out by that factor (4: the page's
// solids some 5 pixels across).
void BM_WholeFrame(benchmark::State& state) {
  Page page(static_cast<int>(state.range(0)));
  page.world.SetZoom(1.0f / static_cast<float>(state.range(2)));
  page.world.SetProjectionChanged(true);
  SetTessellation(state);
  for (auto _ : state) {
    OpenGL::FrameShapeGate().OpenWholeFrame();
    page.Slice(true);
    glFinish();
  }
  OpenGL::FrameShapeGate().SetExactTessellation(false);
}

// The walk of a slice that draws nothing and has no place to pick up from:
// every group and shape visited (what a slice would cost without resuming).
void BM_EmptySliceWalk(benchmark::State& state) {
  Page page(static_cast<int>(state.range(0)));
  OpenGL::ShapeGate& gate = OpenGL::FrameShapeGate();
  const size_t beyondEveryShape = std::numeric_limits<size_t>::max();
  for (auto _ : state) {
    gate.OpenSlice(0, std::chrono::hours(1), 0, 0);  // forgets where the slice before stopped
    gate.OpenSlice(beyondEveryShape, std::chrono::hours(1), 0, beyondEveryShape);
    page.Slice(false);
    glFinish();
  }
}

// A whole frame in slices of the window's 30 ms budget; counts the slices and
// the longest one (with its glFinish, as the loop waits for nothing else).
void BM_SlicedFrame(benchmark::State& state) {
  Page page(static_cast<int>(state.range(0)));
  double slices = 0, longest = 0;
  for (auto _ : state) {
    OpenGL::FrameProgress progress;
    bool complete = false;
    while (!complete) {
      const auto start = std::chrono::steady_clock::now();
      OpenGL::ShapeGate& gate = OpenGL::FrameShapeGate();
      const bool first = !progress.InProgress();
      gate.OpenSlice(progress.NextShape(), std::chrono::milliseconds(30), 64, std::numeric_limits<size_t>::max());
      complete = page.Slice(first);
      progress.SliceDrawn(complete, gate.NextFirst());
      glFinish();
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      longest = std::max(longest, ms);
      ++slices;
    }
  }
  state.counters["slices"] = slices / static_cast<double>(state.iterations());
  state.counters["longest_slice_ms"] = longest;
}

BENCHMARK(BM_WholeFrame)
    ->Args({1000, 0, 1})
    ->Args({1000, 1, 1})
    ->Args({1000, 0, 4})
    ->Args({1000, 1, 4})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_WholeFrame)
    ->Args({200000, 0, 1})
    ->Args({200000, 0, 4})
    ->Args({200000, 1, 4})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_EmptySliceWalk)->Arg(1000)->Arg(200000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SlicedFrame)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SlicedFrame)->Arg(200000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (!Context().IsValid()) {
    std::fprintf(stderr, "No OSMesa context.\n");
    return 1;
  }
  const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  benchmark::AddCustomContext("renderer", renderer + ", " + std::to_string(kWidth) + " x " + std::to_string(kHeight));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
