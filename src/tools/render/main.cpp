// vistrel-render: one frame of the viewer's first view of a page, offscreen,
// written as a PNG. Exit status 0 page read, 1 page not read (image still
// written), 2 no image.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "Wexo_Wrapper/String.h"
#include "Wexo_Wrapper/Tracking.h"
#include "X3D/X3DNodeSimple.h"
#include "X3D/X3DParser.h"
#include "XML/XmlDocument.h"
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

  // Read as the viewer's reader reads (it would say nothing of a missing file,
  // which was refused above). A file without an html element is no page at
  // all; a page without x3d still gives the empty world.
  Xml::XmlDocument document;
  document.Load(ReaderPath(options).c_str());
  if (document.GetChildren().FindByName(L"html") == nullptr) {
    return Fail("'" + options.pagePath + "' is not a page: it has no html element");
  }
  Scene* scene = VISTREL_NEW(Scene);
  const bool read = X3D::Parser::ReadDocument(document, *scene);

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
    std::fprintf(stderr, "vistrel-render: the page could not be read; %s shows the empty world.\n", image.c_str());
    return kPageNotRead;
  }
  return kPageRead;
}
