// Offscreen frame time of the viewer's frame drawing (immediate mode) against
// the same triangles drawn from vertex arrays with glDrawArrays, the cost
// floor, in the same run on the same context. Prints ms per frame and ratios.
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

#include "Wexo_Wrapper/Tracking.h"
#include "X3D/X3DNodeSimple.h"
#include "render/AngleTable.h"
#include "render/Primitives.h"
#include "render/RenderDriver.h"
#include "render/offscreen/OffscreenContext.h"

namespace {

constexpr int32_t kWidth = 800, kHeight = 600;
constexpr double kSolidStep = OpenGL::kPi / 30;
constexpr float kShapeSize = 0.6f;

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
    X3DSpatialGeometryNode* geometry = nullptr;
    switch (p.kind) {
      case 0: geometry = VISTREL_NEW(Box); break;
      case 1: geometry = VISTREL_NEW(Cone); break;
      case 2: geometry = VISTREL_NEW(Cylinder); break;
      default: geometry = VISTREL_NEW(Sphere); break;
    }
    geometry->SetVectorProperty(L"Size", kShapeSize, kShapeSize, kShapeSize);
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

// --- the floor: the same triangles, captured once, then drawn from arrays ------

struct TriangleArray {
  std::vector<GLfloat> positions;  // x, y, z per vertex
  std::vector<GLfloat> normals;    // one face normal per triangle, per vertex
  GLsizei count() const { return static_cast<GLsizei>(positions.size() / 3); }
};

// What GL receives from a draw call, through feedback under a known projection.
TriangleArray Capture(const std::function<void()>& draw) {
  constexpr float kExtent = 10.0f;
  std::vector<GLfloat> buffer(1 << 22);
  glViewport(0, 0, kWidth, kHeight);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-kExtent, kExtent, -kExtent, kExtent, -kExtent, kExtent);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_CULL_FACE);
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  const GLint used = glRenderMode(GL_RENDER);
  TriangleArray array;
  for (GLint i = 0; i < used;) {
    const auto token = static_cast<GLint>(buffer[i++]);
    if (token != GL_POLYGON_TOKEN) break;
    const auto n = static_cast<GLint>(buffer[i++]);
    for (GLint v = 0; v < n; ++v, i += 3) {
      array.positions.push_back((buffer[i] / (kWidth / 2.0f) - 1) * kExtent);
      array.positions.push_back((buffer[i + 1] / (kHeight / 2.0f) - 1) * kExtent);
      array.positions.push_back(-(2 * buffer[i + 2] - 1) * kExtent);
    }
  }
  for (size_t t = 0; t + 9 <= array.positions.size(); t += 9) {
    const GLfloat* p = &array.positions[t];
    const float ux = p[3] - p[0], uy = p[4] - p[1], uz = p[5] - p[2];
    const float vx = p[6] - p[0], vy = p[7] - p[1], vz = p[8] - p[2];
    for (int k = 0; k < 3; ++k) {
      array.normals.push_back(uy * vz - uz * vy);
      array.normals.push_back(uz * vx - ux * vz);
      array.normals.push_back(ux * vy - uy * vx);
    }
  }
  return array;
}

struct FloorGeometry {
  TriangleArray solids[4];
  TriangleArray arrow;
  TriangleArray marker;
};

const FloorGeometry& Floor() {
  static const FloorGeometry* floor = [] {
    auto* g = new FloorGeometry();
    const float h = kShapeSize / 2;
    g->solids[0] = Capture([&] { OpenGL::DrawBox(h, h, h, false); });
    g->solids[1] = Capture([&] { OpenGL::DrawCone(h, h, h, kSolidStep, nullptr, false); });
    g->solids[2] = Capture([&] { OpenGL::DrawCylinder(h, h, h, kSolidStep, nullptr, false); });
    g->solids[3] = Capture([&] { OpenGL::DrawSphere(h, h, h, kSolidStep, false); });
    g->arrow = Capture([] {
      OpenGL::DrawCylinder(0.1f, 6.0f, 0.1f, 2 * OpenGL::kPi / 180, nullptr, false);
      glTranslatef(0, 6, 0);
      OpenGL::DrawCone(0.25f, 0.4f, 0.25f, 2 * OpenGL::kPi / 180, nullptr, false);
    });
    g->marker = Capture([] {
      OpenGL::DrawCylinder(0.2f, 0.3f, 0.2f, OpenGL::kPi / 10, nullptr, false);
      glTranslatef(0, -0.1f, 0);
      OpenGL::DrawCone(0.4f, 0.4f, 0.4f, OpenGL::kPi / 20, nullptr, false);
    });
    return g;
  }();
  return *floor;
}

void DrawArray(const TriangleArray& array) {
  glVertexPointer(3, GL_FLOAT, 0, array.positions.data());
  glNormalPointer(GL_FLOAT, 0, array.normals.data());
  glDrawArrays(GL_TRIANGLES, 0, array.count());
}

// The same frame with the same state set-up, every solid from its array.
void DrawFloorFrame(const std::vector<Placement>& placements) {
  const FloorGeometry& floor = Floor();
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  glEnable(GL_COLOR_MATERIAL);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  const float arrowTurns[3][4] = {{-90, 0, 0, 1}, {0, 0, 1, 0}, {90, 1, 0, 0}};
  for (const auto& turn : arrowTurns) {
    glPushMatrix();
    glRotatef(turn[0], turn[1], turn[2], turn[3]);
    glColor3f(0.5f, 0.5f, 1.0f);
    DrawArray(floor.arrow);
    glPopMatrix();
  }
  glPushMatrix();
  glTranslatef(-4, 4, -4);
  DrawArray(floor.marker);
  glPopMatrix();
  for (const Placement& p : placements) {
    glPushMatrix();
    glTranslatef(p.x, p.y, p.z);
    glColor3f(p.r, p.g, p.b);
    DrawArray(floor.solids[p.kind]);
    glPopMatrix();
  }
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
}

void SetUpViewerState() {
  OpenGL::SetProjection(kWidth, kHeight, true, 10.0, 10.0, -100.0, 100.0);
  glShadeModel(GL_SMOOTH);
  glEnable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
}

void BM_ViewerFrame(benchmark::State& state) {
  Context().MakeCurrent();
  const auto placements = Layout(static_cast<int>(state.range(0)));
  Scene* scene = BuildScene(placements);
  World world;
  int32_t lastWidth = 0, lastHeight = 0;
  OpenGL::DrawFrame(world, scene, Context().GetDC(), kWidth, kHeight, lastWidth, lastHeight);  // warm up
  glFinish();
  for (auto _ : state) {
    OpenGL::DrawFrame(world, scene, Context().GetDC(), kWidth, kHeight, lastWidth, lastHeight);
    glFinish();
  }
  VISTREL_DELETE(scene);
}

void BM_VertexArrayFloor(benchmark::State& state) {
  Context().MakeCurrent();
  const auto placements = Layout(static_cast<int>(state.range(0)));
  Floor();
  SetUpViewerState();
  DrawFloorFrame(placements);  // warm up
  glFinish();
  for (auto _ : state) {
    DrawFloorFrame(placements);
    glFinish();
  }
}

// Both frames in turn, each timed on its own: a busy machine slows both alike,
// so the median of the per-iteration ratios is the figure to trust.
void BM_PairedRatio(benchmark::State& state) {
  Context().MakeCurrent();
  const auto placements = Layout(static_cast<int>(state.range(0)));
  Scene* scene = BuildScene(placements);
  Floor();
  World world;
  int32_t lastWidth = 0, lastHeight = 0;
  std::vector<double> ratios;
  double viewerSeconds = 0, floorSeconds = 0;
  auto timed = [](const std::function<void()>& draw) {
    const auto start = std::chrono::steady_clock::now();
    draw();
    glFinish();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  const auto drawViewer = [&] {
    OpenGL::DrawFrame(world, scene, Context().GetDC(), kWidth, kHeight, lastWidth, lastHeight);
  };
  const auto drawFloor = [&] { DrawFloorFrame(placements); };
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
  state.counters["arrays_ms"] = floorSeconds * 1e3 / iterations;
  state.counters["ratio"] = ratios.empty() ? 0.0 : ratios[ratios.size() / 2];
}

// llvmpipe rasterises on the calling thread offscreen unless LP_NUM_THREADS
// asks for workers, so wall-clock time is what counts; the median of several
// repetitions keeps a busy machine from deciding the ratio.
BENCHMARK(BM_ViewerFrame)->Arg(1)->Arg(100)->Arg(1000)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_VertexArrayFloor)->Arg(1)->Arg(100)->Arg(1000)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_PairedRatio)->Arg(1)->Arg(100)->Arg(1000)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Keeps each benchmark's median time per frame, and the paired figures, so
// that main can print the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_name.function_name == "BM_PairedRatio" && run.run_type == Run::RT_Iteration) {
        const int shapes = std::stoi(run.run_name.args);
        paired[shapes] = {run.counters.at("viewer_ms").value, run.counters.at("arrays_ms").value,
                          run.counters.at("ratio").value};
        continue;
      }
      if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median" || run.iterations == 0) continue;
      const std::string name = run.run_name.function_name;
      const double ms = run.real_accumulated_time * 1e3 / static_cast<double>(run.iterations);
      times[name][std::stoi(run.run_name.args)] = ms;
    }
  }
  std::map<std::string, std::map<int, double>> times;
  std::map<int, std::array<double, 3>> paired;  // viewer ms, arrays ms, median ratio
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
  const auto& viewer = reporter.times["BM_ViewerFrame"];
  const auto& floor = reporter.times["BM_VertexArrayFloor"];
  std::printf("\nSeparate runs (median of 5):\n%8s %14s %14s %8s\n", "shapes", "viewer ms", "arrays ms", "ratio");
  for (const auto& [shapes, ms] : viewer) {
    const auto found = floor.find(shapes);
    if (found == floor.end()) continue;
    std::printf("%8d %14.3f %14.3f %8.2f\n", shapes, ms, found->second, ms / found->second);
  }
  std::printf("\nPaired frames (median ratio of each iteration's two frames):\n%8s %14s %14s %8s\n", "shapes",
              "viewer ms", "arrays ms", "ratio");
  for (const auto& [shapes, figures] : reporter.paired) {
    std::printf("%8d %14.3f %14.3f %8.2f\n", shapes, figures[0], figures[1], figures[2]);
  }
  std::printf("Target: ratio within 1.3 at 100 and at 1000 shapes.\n");
  benchmark::Shutdown();
  return 0;
}
