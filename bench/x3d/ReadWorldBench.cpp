// How long the viewer takes to read a 100 MB page with 200,000 shapes, and how
// much memory it needs for it, beside expat parsing the same file (which
// builds nothing, so it marks the floor for reading the bytes).
//
//   x3d_read_bench                      generate the page, run, print the ratios
//   x3d_read_bench --write-page PATH    only write the page (for /usr/bin/time -v vistrel-inspect PATH)
#include <benchmark/benchmark.h>
#include <expat.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "LargePage.h"
#include "X3D/X3DNodeSimple.h"
#include "X3D/X3DParser.h"
#include "XML/XmlDocument.h"

namespace {

constexpr size_t kShapes = 200000;
constexpr size_t kBytesPerShape = 524;  // 200,000 of these make a page of 100 MB

std::string gDirectory;
std::string gFileName;
LargePageInfo gPage;
double gExpatSeconds = std::numeric_limits<double>::max();
double gReadWorldSeconds = std::numeric_limits<double>::max();
double gReadWorldPeakMegabytes = 0.0;
double gBaselineMegabytes = std::numeric_limits<double>::max();

std::string PagePath() { return gDirectory + "/" + gFileName; }

// The process's peak resident size since the last reset, in megabytes.
double PeakResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0.0;
}

double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0.0;
}

// Lets the next peak be measured on its own (Linux 4.0 and later).
void ResetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

size_t CountNodes(X3DNode& node) {
  size_t count = 1;
  if (auto* group = dynamic_cast<X3DGroupingNode*>(&node)) {
    for (X3DBoundedObject* child : group->GetChildren()) count += CountNodes(*child);
  } else if (auto* shape = dynamic_cast<X3DShapeNode*>(&node)) {
    if (shape->GetAppearance() != nullptr) count += CountNodes(*shape->GetAppearance());
    if (shape->GetGeometry() != nullptr) count += CountNodes(*shape->GetGeometry());
  } else if (auto* appearance = dynamic_cast<Appearance*>(&node)) {
    count += (appearance->GetMaterial() != nullptr ? 1 : 0) + (appearance->GetTexture() != nullptr ? 1 : 0);
  }
  return count;
}

void CountStartElement(void* userData, const XML_Char*, const XML_Char**) { ++*static_cast<size_t*>(userData); }
void IgnoreEndElement(void*, const XML_Char*) {}

void BM_ExpatParse(benchmark::State& state) {
  std::vector<char> chunk(1 << 16);
  size_t elements = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    XML_Parser parser = XML_ParserCreate(nullptr);
    elements = 0;
    XML_SetUserData(parser, &elements);
    XML_SetElementHandler(parser, CountStartElement, IgnoreEndElement);
    std::ifstream file(PagePath(), std::ios::binary);
    bool ok = true;
    while (ok && file) {
      file.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
      const auto got = static_cast<int>(file.gcount());
      ok = XML_Parse(parser, chunk.data(), got, got == 0 || !file ? 1 : 0) == XML_STATUS_OK;
    }
    XML_ParserFree(parser);
    if (!ok) state.SkipWithError("expat refused the page");
    gExpatSeconds = std::min(gExpatSeconds, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["elements"] = static_cast<double>(elements);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * gPage.bytes));
}

void BM_ReadWorld(benchmark::State& state) {
  size_t nodes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ResetPeakResident();
    const double before = ResidentMegabytes();
    Scene* scene = VISTREL_NEW(Scene);
    state.ResumeTiming();

    const auto start = std::chrono::steady_clock::now();
    const bool read = X3D::Parser::ReadWorld(String(std::wstring(gDirectory.begin(), gDirectory.end()).c_str()),
                                             String(std::wstring(gFileName.begin(), gFileName.end()).c_str()), scene);
    gReadWorldSeconds = std::min(gReadWorldSeconds, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());

    state.PauseTiming();
    if (!read) state.SkipWithError("ReadWorld answered false");
    gReadWorldPeakMegabytes = std::max(gReadWorldPeakMegabytes, PeakResidentMegabytes() - before);
    gBaselineMegabytes = std::min(gBaselineMegabytes, before);
    nodes = CountNodes(*scene);
    VISTREL_DELETE(scene);
    state.ResumeTiming();
  }
  state.counters["nodes"] = static_cast<double>(nodes);
  state.counters["peak_MB_above_start"] = gReadWorldPeakMegabytes;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * gPage.bytes));
}

// Heap bytes in use, in megabytes (unlike the resident size, not blurred by
// memory the allocator keeps after a free).
double HeapInUseMegabytes() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// The reader's own share: walking a document already in memory. Also tells
// the heap the element tree and the scene graph take apart.
void BM_ReadDocumentOnly(benchmark::State& state) {
  const double start = HeapInUseMegabytes();
  Xml::XmlDocument document;
  document.Load(PagePath().c_str());
  const double documentMegabytes = HeapInUseMegabytes() - start;
  double sceneMegabytes = 0.0;
  for (auto _ : state) {
    const double before = HeapInUseMegabytes();
    Scene* scene = VISTREL_NEW(Scene);
    X3D::Parser::ReadDocument(document, *scene);
    state.PauseTiming();
    sceneMegabytes = HeapInUseMegabytes() - before;
    VISTREL_DELETE(scene);
    state.ResumeTiming();
  }
  state.counters["document_heap_MB"] = documentMegabytes;
  state.counters["scene_heap_MB"] = sceneMegabytes;
}

BENCHMARK(BM_ExpatParse)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadWorld)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadDocumentOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--write-page") == 0) {
    LargePageInfo info;
    if (!WriteLargePage(argv[2], kShapes, kBytesPerShape, info)) return 1;
    std::printf("%s: %zu shapes, %zu bytes\n", argv[2], info.shapes, info.bytes);
    return 0;
  }

  char directory[] = "/tmp/vistrel-x3d-bench-XXXXXX";
  if (mkdtemp(directory) == nullptr) return 1;
  gDirectory = directory;
  gFileName = "large_page.htm";
  if (!WriteLargePage(PagePath(), kShapes, kBytesPerShape, gPage)) return 1;
  std::printf("Page: %zu shapes, %.1f MB\n", gPage.shapes, static_cast<double>(gPage.bytes) / (1024.0 * 1024.0));

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  if (gExpatSeconds < std::numeric_limits<double>::max() && gReadWorldSeconds < std::numeric_limits<double>::max()) {
    std::printf("ReadWorld %.2f s, expat %.2f s: ReadWorld / expat = %.1fx\n", gReadWorldSeconds, gExpatSeconds,
                gReadWorldSeconds / gExpatSeconds);
    std::printf("ReadWorld peak memory above start: %.0f MB (%.1f x the page's size; process at start %.0f MB)\n",
                gReadWorldPeakMegabytes,
                gReadWorldPeakMegabytes / (static_cast<double>(gPage.bytes) / (1024.0 * 1024.0)), gBaselineMegabytes);
  }
  std::remove(PagePath().c_str());
  rmdir(directory);
  return 0;
}
