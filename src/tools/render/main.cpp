// vistrel-render: one frame of the viewer's first view of a page, offscreen,
// written as a PNG. Exit status 0 page read, 1 page not read (image still
// written), 2 no image.
#include <cstdio>
#include <string>

#include "Wexo_Wrapper/String.h"
#include "Wexo_Wrapper/Tracking.h"
#include "X3D/X3DNodeSimple.h"
#include "X3D/X3DParser.h"
#include "render/RenderDriver.h"
#include "render/Textures.h"
#include "render/offscreen/OffscreenContext.h"
#include "tools/render/PngWriter.h"
#include "tools/render/RenderOptions.h"

namespace {

constexpr int kPageRead = 0;
constexpr int kPageNotRead = 1;
constexpr int kNoImage = 2;

int Fail(const std::string& message) {
  std::fprintf(stderr, "vistrel-render: %s\n", message.c_str());
  return kNoImage;
}

}  // namespace

int main(int argc, char** argv) {
  RenderTool::Options options;
  std::string error;
  switch (RenderTool::ParseArguments(argc, argv, options, error)) {
    case RenderTool::ParseResult::Help:
      std::fputs(RenderTool::UsageText(), stdout);
      return 0;
    case RenderTool::ParseResult::Invalid:
      std::fprintf(stderr, "vistrel-render: %s\n\n%s", error.c_str(), RenderTool::UsageText());
      return kNoImage;
    case RenderTool::ParseResult::Render:
      break;
  }

  Offscreen::Context context(options.width, options.height);
  if (!context.IsValid()) return Fail("no offscreen OpenGL context could be made");

  Scene* scene = VISTREL_NEW(Scene);
  const bool read = X3D::Parser::ReadWorld(String(options.pageDirectory.c_str()),
                                           String(options.pageFileName.c_str()), scene);
  bool written = false;
  {
    // The viewer's first view: a new World, drawn once.
    World world;
    int32_t lastWidth = 0, lastHeight = 0;
    OpenGL::DrawFrame(world, scene, context.GetDC(), options.width, options.height, lastWidth, lastHeight);
    written = RenderTool::WritePng(options.outputPath, context.Pixels(), options.width, options.height, error);
  }
  OpenGL::DeleteAllTextures();
  VISTREL_DELETE(scene);
  if (!written) return Fail(error);
  if (!read) {
    // The reader is silent about a missing file; say why the image is empty.
    std::fprintf(stderr, "vistrel-render: the page could not be read; '%s' shows the empty world.\n",
                 options.outputPath.c_str());
    return kPageNotRead;
  }
  return kPageRead;
}
