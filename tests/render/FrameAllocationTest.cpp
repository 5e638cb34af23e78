// A frame allocates nothing once the first frame has built its tables: counted
// through the global operator new of this test program.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "GlTestSupport.h"
#include "SceneBuilders.h"
#include "render/RenderDriver.h"

// The replacements below pair malloc with free; GCC sees only the inlined
// new-expressions and warns about a mismatch that is not there.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<bool> counting{false};
std::atomic<size_t> allocations{0};
}  // namespace

void* operator new(size_t size) {
  if (counting) ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

class FrameAllocation : public GlTest {};

TEST_F(FrameAllocation, AFrameAfterTheFirstAllocatesNothing) {
  const std::wstring url = TextureUrl("red_blue_4x4.bmp");
  OwnedScene scene(With(
      VISTREL_NEW(Scene),
      {With(MakeTransform(1, 2, 1, 1, 0, 0), {MakeShape(VISTREL_NEW(Sphere), MakeAppearance(MakeMaterial(1, 0, 0)))}),
       MakeShape(VISTREL_NEW(Cone), MakeAppearance(MakeMaterial(0, 1, 0), url.c_str())),
       MakeShape(VISTREL_NEW(Cylinder), MakeAppearance(nullptr)), MakeShape(MakeBox(1, 1, 1))}));
  World world;
  int32_t lastWidth = 0, lastHeight = 0;
  OpenGL::DrawFrame(world, scene.get(), dc, 512, 512, lastWidth, lastHeight);
  EXPECT_TRUE(NoGlError());
  for (bool lighting : {true, false}) {
    world.SetLightingEnabled(lighting);
    OpenGL::DrawFrame(world, scene.get(), dc, 512, 512, lastWidth, lastHeight);  // projection renewed
    allocations = 0;
    counting = true;
    OpenGL::DrawFrame(world, scene.get(), dc, 512, 512, lastWidth, lastHeight);
    counting = false;
    EXPECT_TRUE(NoGlError());
    EXPECT_EQ(0u, allocations.load()) << "lighting " << lighting;
  }
}

}  // namespace
