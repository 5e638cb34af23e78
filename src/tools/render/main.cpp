// vistrel-render: one frame of the viewer's first view of a page, offscreen,
// written as a PNG. Exit status 0 page read, 1 page not read (no x3d element;
// the image is still written), 2 no image.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "Wexo_Wrapper/String.h"
#include "Wexo_Wrapper/Tracking.h"
#include "X3D/X3DNodeSimple.h"
#include "X3D/X3DParser.h"
#include "render/FrameSlicing.h"
#include "render/PageView.h"
#include "render/RenderDriver.h"
#include "render/Textures.h"
#include "render/offscreen/OffscreenContext.h"
#include "tools/common/ReadableFile.h"
#include "tools/render/ImageOutput.h"
#include "tools/render/RenderOptions.h"
#include "wexo/utf8.h"

namespace {

constexpr int kPageRead = 0;
constexpr int kPageNotRead = 1;
constexpr int kNoImage = 2;

int Fail(const std::string& message) {
  std::fprintf(stderr, "vistrel-render: %s\n", message.c_str());
  return kNoImage;
}

// The file the viewer's reader opens for this page: folder + "/" + name.
std::string ReaderPath(const RenderTool::Options& options) {
  return wexo::utf8::Encode(options.pageDirectory + L"/" + options.pageFileName);
}

// Everything that keeps an image from being made, said before any drawing.
std::string Refusal(const RenderTool::Options& options) {
  if (options.ToStandardOutput() && isatty(STDOUT_FILENO)) {
    return "will not write a PNG image to a terminal; redirect standard output or name a file";
  }
  const std::string problem = CommandLine::ReadProblem(ReaderPath(options));
  return problem.empty() ? problem : "cannot read '" + options.pagePath + "': " + problem;
}

bool WriteImage(const RenderTool::Options& options, const std::vector<uint8_t>& pixels, std::string& error) {
  return options.ToStandardOutput() ? RenderTool::WritePngToStandardOutput(pixels, options.width, options.height, error)
                                    : RenderTool::WritePngFile(options.outputPath, pixels, options.width,
                                                               options.height, error);
}

}  // namespace

int main(int argc, char** argv) {
  RenderTool::Options options;
  std::string error;
  switch (RenderTool::ParseArguments(argc, argv, options, error)) {
    case RenderTool::ParseResult::Help:
      return CommandLine::ShowHelp(RenderTool::Program());
    case RenderTool::ParseResult::Version:
      return CommandLine::ShowVersion(RenderTool::Program());
    case RenderTool::ParseResult::Invalid:
      return CommandLine::Refuse(RenderTool::Program(), error);
    case RenderTool::ParseResult::Render:
      break;
  }
  const std::string refusal = Refusal(options);
  if (!refusal.empty()) return Fail(refusal);

  // Read as the viewer reads (ReadWorld would say nothing of a missing file,
  // which was refused above): strict XML, else HTML; the first x3d in the
  // body, or an X3D file's root. Without one the empty world is still drawn.
  Scene* scene = VISTREL_NEW(Scene);
  const bool read = X3D::Parser::ReadWorld(String(options.pageDirectory.c_str()),
                                           String(options.pageFileName.c_str()), scene);
  // Textures beside the page first, then beside this program, as in the viewer.
  OpenGL::SetPageFolder(options.pageDirectory.c_str());

  bool written = false;
  {
    Offscreen::Context context(options.width, options.height);
    if (context.IsValid()) {
      // The viewer's first view: a new World, the page's viewpoint and
      // headlight when it has them, drawn once.
      World world;
      OpenGL::ViewCamera camera;
      OpenGL::ApplyFirstPageView(world, camera, scene);
      int32_t lastWidth = 0, lastHeight = 0;
      OpenGL::FrameShapeGate().SetExactTessellation(options.exact);
      OpenGL::DrawFrame(world, camera, scene, context.GetDC(), options.width, options.height, lastWidth, lastHeight);
      written = WriteImage(options, context.Pixels(), error);
      OpenGL::DeleteAllTextures();
    } else {
      error = "no offscreen OpenGL context could be made";
    }
  }
  VISTREL_DELETE(scene);
  if (!written) return Fail(error);
  if (!read) {
    const std::string image = options.ToStandardOutput() ? "the image" : "'" + options.outputPath + "'";
    std::fprintf(stderr,
                 "vistrel-render: no x3d element was found in '%s' (in its body, or as the root of an X3D file); "
                 "%s shows the empty world.\n",
                 options.pagePath.c_str(), image.c_str());
    return kPageNotRead;
  }
  return kPageRead;
}
