// Offscreen frame time of the viewer's frame drawing (immediate mode) against
// the same triangles drawn with glDrawArrays, the cost floor, from client
// arrays and from a buffer object, in the same run on the same context. Every
// timed frame, the viewer's and the floor's, starts from the same viewer state
// set beforehand (projection, lights, lighting on or off, material) and sets
// up its lights and material as the viewer's frame does. Prints ms per frame
// and the ratios.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "FloorGeometry.h"
#include "Wexo_Wrapper/Tracking.h"
#include "X3D/X3DNodeSimple.h"
#include "render/RenderDriver.h"
#include "render/offscreen/OffscreenContext.h"

namespace {

using FrameBench::Floor;
using FrameBench::FloorGeometry;
using FrameBench::kHeight;
using FrameBench::kShapeSize;
using FrameBench::kWidth;
using FrameBench::Piece;

Offscreen::Context& Context() {
  static Offscreen::Context* context = new Offscreen::Context(kWidth, kHeight);
  return *context;
}

// --- the scene: n shapes of the four primitives in turn, on a grid --------------

struct Placement {
  int kind;  // 0 box, 1 cone, 2 cylinder, 3 sphere
  float x, y, z;
  float r, g, b;
};

std::vector<Placement> Layout(int count) {
  std::vector<Placement> placements;
  const int side = static_cast<int>(std::ceil(std::cbrt(static_cast<double>(count))));
  const float spacing = 16.0f / static_cast<float>(side);
  for (int i = 0; i < count; ++i) {
    const int ix = i % side, iy = (i / side) % side, iz = i / (side * side);
    placements.push_back({i % 4, -8.0f + spacing * (ix + 0.5f), -8.0f + spacing * (iy + 0.5f),
                          -8.0f + spacing * (iz + 0.5f), 0.3f + 0.7f * static_cast<float>(ix) / side,
                          0.3f + 0.7f * static_cast<float>(iy) / side, 0.5f});
  }
  return placements;
}

Scene* BuildScene(const std::vector<Placement>& placements) {
  Scene* scene = VISTREL_NEW(Scene);
  for (const Placement& p : placements) {
    // Each solid kShapeSize across, through its own fields.
    X3DSpatialGeometryNode* geometry = nullptr;
    switch (p.kind) {
      case 0:
        geometry = VISTREL_NEW(Box);
        geometry->SetVectorProperty(L"Size", kShapeSize, kShapeSize, kShapeSize);
        break;
      case 1:
        geometry = VISTREL_NEW(Cone);
        geometry->SetFloatProperty(L"BottomRadius", kShapeSize / 2);
        geometry->SetFloatProperty(L"Height", kShapeSize);
        break;
      case 2:
        geometry = VISTREL_NEW(Cylinder);
        geometry->SetFloatProperty(L"Radius", kShapeSize / 2);
        geometry->SetFloatProperty(L"Height", kShapeSize);
        break;
      default:
        geometry = VISTREL_NEW(Sphere);
        geometry->SetFloatProperty(L"Radius", kShapeSize / 2);
        break;
    }
    Appearance* appearance = VISTREL_NEW(Appearance);
    appearance->SetMaterial(VISTREL_NEW(Material, p.r, p.g, p.b));
    Shape* shape = VISTREL_NEW(Shape);
    shape->SetGeometry(geometry);
    shape->SetAppearance(appearance);
    Transform* transform = VISTREL_NEW(Transform, 1.0f, 1.0f, 1.0f, p.x, p.y, p.z);
    transform->AddChild(shape);
    scene->AddChild(transform);
  }
  return scene;
}

// --- the viewer state both sides of a ratio start from ---------------------------

enum FloorKind { kClientArrays = 0, kBufferObject = 1 };
const char* const kFloorNames[] = {"arrays", "vbo"};

// The material every shape of the scene has, as the viewer's frame sets it.
struct SceneMaterial {
  GLfloat emission[4], specular[4];
  GLfloat shininess;
};

const SceneMaterial& MaterialOfShapes() {
  static const SceneMaterial material = [] {
    Material reference(0.5f, 0.5f, 0.5f);
    const SFColor e = reference.GetEmissiveColor(), s = reference.GetSpecularColor();
    return SceneMaterial{{e.r, e.g, e.b, 1.0f}, {s.r, s.g, s.b, 1.0f}, reference.GetShininess() * 128.0f};
  }();
  return material;
}

void SetShapeMaterial() {
  const SceneMaterial& m = MaterialOfShapes();
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, m.emission);
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, m.shininess);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, m.specular);
}

// The world's lights where the viewer's frame puts them (orbited by the
// current angle), or lighting off; the calls the viewer's frame makes.
void SetWorldLights(World& world) {
  constexpr int kLights = 8;
  const int count = world.IsLightingEnabled() ? std::min(world.GetLightSourceCount(), kLights) : 0;
  for (int i = 0; i < kLights; ++i) {
    const GLenum light = GL_LIGHT0 + static_cast<GLenum>(i);
    if (i >= count) {
      glDisable(light);
      continue;
    }
    LightSource* source = world.GetLightSource(i);
    const SFVec3f p = source->GetLightSourcePosition();
    const SFColor colors[3] = {source->GetAmbientLightColor(), source->GetDiffuseLightColor(),
                               source->GetSpecularLightColor()};
    const GLenum names[3] = {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR};
    const GLfloat position[4] = {p.x, p.y, p.z, 0.001f};
    glEnable(light);
    glPushMatrix();
    glRotatef(OpenGL::lightOrbitAngle, 1.0f, 1.0f, 0.0f);
    glLightfv(light, GL_POSITION, position);
    glPopMatrix();
    for (int k = 0; k < 3; ++k) {
      const GLfloat rgba[4] = {colors[k].r, colors[k].g, colors[k].b, 1.0f};
      glLightfv(light, names[k], rgba);
    }
  }
  if (count == 0) {
    glDisable(GL_LIGHTING);
    return;
  }
  glEnable(GL_LIGHTING);
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  glEnable(GL_COLOR_MATERIAL);
}

// Set before every timed frame, the viewer's and the floor's alike: the
// projection the viewer keeps between frames, its depth and face set-up, the
// lights, the shapes' material and no array or buffer left enabled.
void ApplyViewerState(World& world, bool lighting, int32_t& lastWidth, int32_t& lastHeight) {
  world.SetLightingEnabled(lighting);
  const float halfExtent = 10.0f / world.GetZoom();
  OpenGL::SetProjection(kWidth, kHeight, world.IsOrthographic(), halfExtent, halfExtent, -100.0, 100.0);
  world.SetProjectionChanged(false);
  lastWidth = kWidth;
  lastHeight = kHeight;
  glLoadIdentity();
  glShadeModel(GL_SMOOTH);
  glEnable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_TEXTURE_2D);
  SetWorldLights(world);
  SetShapeMaterial();
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  if (FrameBench::Buffers().bindBuffer != nullptr) FrameBench::Buffers().bindBuffer(GL_ARRAY_BUFFER, 0);
}

// --- the floor frame -------------------------------------------------------------

// The same frame as the viewer's with the same lights and material calls,
// every solid as a range of the one array, from client memory or the buffer.
void DrawFloorFrame(World& world, const std::vector<Placement>& placements, FloorKind kind) {
  static const GLfloat kGlow[4] = {0.8f, 0.8f, 0.6f, 1.0f};
  const FloorGeometry& floor = Floor();
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  SetWorldLights(world);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  if (kind == kBufferObject) {
    const auto normalsOffset = static_cast<uintptr_t>(floor.all.positions.size() * sizeof(GLfloat));
    FrameBench::Buffers().bindBuffer(GL_ARRAY_BUFFER, floor.buffer);
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    glNormalPointer(GL_FLOAT, 0, reinterpret_cast<const void*>(normalsOffset));
  } else {
    glVertexPointer(3, GL_FLOAT, 0, floor.all.positions.data());
    glNormalPointer(GL_FLOAT, 0, floor.all.normals.data());
  }
  const auto draw = [](const Piece& piece) { glDrawArrays(GL_TRIANGLES, piece.first, piece.count); };
  const float arrowTurns[3][4] = {{-90, 0, 0, 1}, {0, 0, 1, 0}, {90, 1, 0, 0}};
  for (const auto& turn : arrowTurns) {
    glPushMatrix();
    glRotatef(turn[0], turn[1], turn[2], turn[3]);
    glColor3f(0.5f, 0.5f, 1.0f);
    draw(floor.arrow);
    glPopMatrix();
  }
  if (world.IsLightingEnabled()) {
    glPushMatrix();
    glTranslatef(-4, 4, -4);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, kGlow);
    draw(floor.marker);
    glPopMatrix();
    SetShapeMaterial();
  }
  for (const Placement& p : placements) {
    glPushMatrix();
    glTranslatef(p.x, p.y, p.z);
    glColor3f(p.r, p.g, p.b);
    draw(floor.solids[p.kind]);
    glPopMatrix();
  }
  if (kind == kBufferObject) FrameBench::Buffers().bindBuffer(GL_ARRAY_BUFFER, 0);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
}

// --- the benchmarks: arguments shapes, lighting (1 on, 0 off)[, floor kind] ------

void BM_ViewerFrame(benchmark::State& state) {
  Context().MakeCurrent();
  const auto placements = Layout(static_cast<int>(state.range(0)));
  const bool lighting = state.range(1) != 0;
  Scene* scene = BuildScene(placements);
  World world;
  int32_t lastWidth = 0, lastHeight = 0;
  ApplyViewerState(world, lighting, lastWidth, lastHeight);
  OpenGL::DrawFrame(world, scene, Context().GetDC(), kWidth, kHeight, lastWidth, lastHeight);  // warm up
  glFinish();
  for (auto _ : state) {
    state.PauseTiming();
    ApplyViewerState(world, lighting, lastWidth, lastHeight);
    glFinish();
    state.ResumeTiming();
    OpenGL::DrawFrame(world, scene, Context().GetDC(), kWidth, kHeight, lastWidth, lastHeight);
    glFinish();
  }
  VISTREL_DELETE(scene);
}

void BM_Floor(benchmark::State& state) {
  Context().MakeCurrent();
  const auto placements = Layout(static_cast<int>(state.range(0)));
  const bool lighting = state.range(1) != 0;
  const auto kind = static_cast<FloorKind>(state.range(2));
  if (kind == kBufferObject && Floor().buffer == 0) {
    state.SkipWithError("no buffer objects");
    return;
  }
  World world;
  int32_t lastWidth = 0, lastHeight = 0;
  ApplyViewerState(world, lighting, lastWidth, lastHeight);
  DrawFloorFrame(world, placements, kind);  // warm up
  glFinish();
  for (auto _ : state) {
    state.PauseTiming();
    ApplyViewerState(world, lighting, lastWidth, lastHeight);
    glFinish();
    state.ResumeTiming();
    DrawFloorFrame(world, placements, kind);
    glFinish();
  }
}

// Both frames in turn, each timed on its own after the same state was set: a
// busy machine slows both alike, so the median of the per-iteration ratios is
// the figure to trust.
void BM_PairedRatio(benchmark::State& state) {
  Context().MakeCurrent();
  const auto placements = Layout(static_cast<int>(state.range(0)));
  const bool lighting = state.range(1) != 0;
  const auto kind = static_cast<FloorKind>(state.range(2));
  if (kind == kBufferObject && Floor().buffer == 0) {
    state.SkipWithError("no buffer objects");
    return;
  }
  Scene* scene = BuildScene(placements);
  World world;
  int32_t lastWidth = 0, lastHeight = 0;
  std::vector<double> ratios;
  double viewerSeconds = 0, floorSeconds = 0;
  auto timed = [&](const std::function<void()>& draw) {
    ApplyViewerState(world, lighting, lastWidth, lastHeight);
    glFinish();
    const auto start = std::chrono::steady_clock::now();
    draw();
    glFinish();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  const auto drawViewer = [&] {
    OpenGL::DrawFrame(world, scene, Context().GetDC(), kWidth, kHeight, lastWidth, lastHeight);
  };
  const auto drawFloor = [&] { DrawFloorFrame(world, placements, kind); };
  bool viewerFirst = true;
  for (auto _ : state) {
    // The order alternates, so neither frame always follows the other.
    double viewer = 0, floor = 0;
    if (viewerFirst) {
      viewer = timed(drawViewer);
      floor = timed(drawFloor);
    } else {
      floor = timed(drawFloor);
      viewer = timed(drawViewer);
    }
    viewerFirst = !viewerFirst;
    viewerSeconds += viewer;
    floorSeconds += floor;
    ratios.push_back(viewer / floor);
  }
  VISTREL_DELETE(scene);
  std::sort(ratios.begin(), ratios.end());
  const double iterations = static_cast<double>(state.iterations());
  state.counters["viewer_ms"] = viewerSeconds * 1e3 / iterations;
  state.counters["floor_ms"] = floorSeconds * 1e3 / iterations;
  state.counters["ratio"] = ratios.empty() ? 0.0 : ratios[ratios.size() / 2];
}

// Shapes 1, 100 and 1,000 under lighting on and off; the floor from client
// arrays and from the buffer object.
void FrameArguments(benchmark::internal::Benchmark* b, bool withFloorKind) {
  for (int lighting : {1, 0}) {
    for (int shapes : {1, 100, 1000}) {
      if (!withFloorKind) b->Args({shapes, lighting});
      if (withFloorKind) b->Args({shapes, lighting, kClientArrays})->Args({shapes, lighting, kBufferObject});
    }
  }
}

// llvmpipe rasterises on the calling thread offscreen unless LP_NUM_THREADS
// asks for workers, so wall-clock time is what counts; the median of several
// repetitions keeps a busy machine from deciding the ratio.
BENCHMARK(BM_ViewerFrame)
    ->Apply([](benchmark::internal::Benchmark* b) { FrameArguments(b, false); })
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);
BENCHMARK(BM_Floor)
    ->Apply([](benchmark::internal::Benchmark* b) { FrameArguments(b, true); })
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);
BENCHMARK(BM_PairedRatio)
    ->Apply([](benchmark::internal::Benchmark* b) { FrameArguments(b, true); })
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// Keeps each benchmark's median time per frame, and the paired figures, so
// that main can print the ratios. Keys: shapes, lighting and floor kind.
using FrameKey = std::array<int, 3>;

double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

FrameKey KeyOf(const std::string& args, bool withFloorKind) {
  FrameKey key{0, 0, -1};
  std::sscanf(args.c_str(), "%d/%d/%d", &key[0], &key[1], &key[2]);
  if (!withFloorKind) key[2] = -1;
  return key;
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const std::string& name = run.run_name.function_name;
      if (run.error_occurred || run.iterations == 0) continue;
      if (name == "BM_PairedRatio" && run.run_type == Run::RT_Iteration) {
        auto& figures = paired[KeyOf(run.run_name.args, true)];
        figures[0].push_back(run.counters.at("viewer_ms").value);
        figures[1].push_back(run.counters.at("floor_ms").value);
        figures[2].push_back(run.counters.at("ratio").value);
        continue;
      }
      if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
      const double ms = run.real_accumulated_time * 1e3 / static_cast<double>(run.iterations);
      if (name == "BM_ViewerFrame") viewer[KeyOf(run.run_name.args, false)] = ms;
      if (name == "BM_Floor") floor[KeyOf(run.run_name.args, true)] = ms;
    }
  }
  std::map<FrameKey, double> viewer, floor;
  // Per repetition: viewer ms, floor ms, median ratio.
  std::map<FrameKey, std::array<std::vector<double>, 3>> paired;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!Context().IsValid()) {
    std::fprintf(stderr, "No OSMesa context.\n");
    return 1;
  }
  std::printf("Renderer: %s, %d x %d\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)), kWidth, kHeight);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const char* header = "%8s %9s %7s %12s %12s %8s\n";
  std::printf("\nSeparate runs (medians), the same viewer state set before every frame:\n");
  std::printf(header, "shapes", "lighting", "floor", "viewer ms", "floor ms", "ratio");
  for (const auto& [key, floorMs] : reporter.floor) {
    const auto found = reporter.viewer.find(FrameKey{key[0], key[1], -1});
    if (found == reporter.viewer.end()) continue;
    std::printf("%8d %9s %7s %12.3f %12.3f %8.2f\n", key[0], key[1] ? "on" : "off", kFloorNames[key[2]],
                found->second, floorMs, found->second / floorMs);
  }
  std::printf("\nPaired frames (median ratio of each iteration's two frames; median over repetitions):\n");
  std::printf(header, "shapes", "lighting", "floor", "viewer ms", "floor ms", "ratio");
  for (const auto& [key, figures] : reporter.paired) {
    std::printf("%8d %9s %7s %12.3f %12.3f %8.2f\n", key[0], key[1] ? "on" : "off", kFloorNames[key[2]],
                Median(figures[0]), Median(figures[1]), Median(figures[2]));
  }
  std::printf("Target: ratio within 1.3 at 100 and at 1000 shapes.\n");
  benchmark::Shutdown();
  return 0;
}
