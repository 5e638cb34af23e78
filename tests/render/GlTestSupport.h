// Shared pieces of the GL tests: one OSMesa context for the whole run, the
// fixture bitmaps copied beside the test executable (texture urls are relative
// to it), projecting a point to its window pixel, and the GL error check.
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Wexo_Wrapper/PathEx.h"
#include "Wexo_Wrapper/Tracking.h"
#include "X3D/X3DNodeSimple.h"
#include "render/NodeRendering.h"
#include "render/Textures.h"
#include "render/offscreen/OffscreenContext.h"

// Folder (under the executable's directory) that receives the fixture bitmaps.
inline const wchar_t* kTextureFolder = L"render_test_textures";

inline Offscreen::Context& SharedContext() {
  static Offscreen::Context* context = new Offscreen::Context(512, 512);  // lives for the run
  context->MakeCurrent();
  return *context;
}

inline void CopyFixtureBitmapsBesideExecutable() {
  namespace fs = std::filesystem;
  const std::wstring module = PathEx::GetModulePath().GetBuffer();
  const fs::path target = fs::path(module) / kTextureFolder;
  fs::create_directories(target);
  // Test processes run in parallel: each copies under its own name, then
  // renames, so a reader never sees a file half written.
  const std::string suffix = ".part" + std::to_string(static_cast<long>(getpid()));
  for (const auto& entry : fs::directory_iterator(VISTREL_TEST_DATA_DIR)) {
    const fs::path extension = entry.path().extension();
    if (extension == ".bmp" || extension == ".png" || extension == ".jpg" || extension == ".gif") {
      const fs::path part = target / (entry.path().filename().string() + suffix);
      fs::copy_file(entry.path(), part, fs::copy_options::overwrite_existing);
      fs::rename(part, target / entry.path().filename());
    }
  }
}

inline std::wstring TextureUrl(const char* file) {
  const std::string name(file);
  return std::wstring(kTextureFolder) + L"/" + std::wstring(name.begin(), name.end());
}

// Success when GL has flagged no error since the last call. Drains every flag,
// so a failure names them all and leaves none behind for the next check.
// After each frame a test draws: EXPECT_TRUE(NoGlError()).
inline testing::AssertionResult NoGlError() {
  std::vector<GLenum> errors;
  for (GLenum error = glGetError(); error != GL_NO_ERROR && errors.size() < 8; error = glGetError()) {
    errors.push_back(error);
  }
  if (errors.empty()) return testing::AssertionSuccess();
  testing::AssertionResult failure = testing::AssertionFailure();
  failure << "GL error";
  for (GLenum error : errors) failure << " 0x" << std::hex << error;
  return failure;
}

// Every GL test starts from a fresh default state as far as it matters and
// leaves no textures registered. The nodes draw with GL even where a test
// calls Render itself, outside a frame.
class GlTest : public testing::Test {
protected:
  static void SetUpTestSuite() {
    SharedContext();
    CopyFixtureBitmapsBesideExecutable();
  }
  void SetUp() override {
    ASSERT_TRUE(SharedContext().IsValid());
    dc = SharedContext().GetDC();
    OpenGL::InstallNodeDrawing();
  }
  void TearDown() override {
    OpenGL::DeleteAllTextures();
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
  }
  HDC dc = nullptr;
};

struct WindowPoint {
  int x, y;
};

// The window pixel of an object point under the current projection and viewport,
// with the identity model-view that every frame starts from.
inline WindowPoint ProjectToWindow(double x, double y, double z) {
  GLdouble m[16];
  GLint viewport[4];
  glGetDoublev(GL_PROJECTION_MATRIX, m);
  glGetIntegerv(GL_VIEWPORT, viewport);
  const double cx = m[0] * x + m[4] * y + m[8] * z + m[12];
  const double cy = m[1] * x + m[5] * y + m[9] * z + m[13];
  const double cw = m[3] * x + m[7] * y + m[11] * z + m[15];
  return {static_cast<int>(std::lround(viewport[0] + (cx / cw + 1) * viewport[2] / 2)),
          static_cast<int>(std::lround(viewport[1] + (cy / cw + 1) * viewport[3] / 2))};
}

struct Rgb {
  int r, g, b;
};

inline Rgb PixelColor(Offscreen::Context& context, WindowPoint p) {
  const uint32_t v = context.PixelAt(p.x, p.y);
  return {static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF)};
}

inline bool Near(Rgb actual, Rgb expected, int tolerance = 2) {
  return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
         std::abs(actual.b - expected.b) <= tolerance;
}

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline const Rgb kBlack{0, 0, 0};
inline const Rgb kRed{255, 0, 0};
inline const Rgb kGreen{0, 255, 0};
inline const Rgb kBlue{0, 0, 255};

// A scene the test owns: deleted, with everything below it, when it goes.
struct SceneDeleter {
  void operator()(X3DNode* node) const { VISTREL_DELETE(node); }
};
using OwnedScene = std::unique_ptr<Scene, SceneDeleter>;
