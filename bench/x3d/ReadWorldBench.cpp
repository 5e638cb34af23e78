// How long the viewer takes to read a 100 MB page with 200,000 shapes, and how
// much memory it needs for it, beside expat parsing the same file (which
// builds nothing, so it marks the floor for reading the bytes). ReadWorld is
// timed with the scene's teardown, as expat with its parser's free; the
// fresh-process pair runs this program again for one read each.
//
//   x3d_read_bench                      generate the page, run, print the ratios
//   x3d_read_bench --write-page PATH    only write the page (for /usr/bin/time -v vistrel-inspect PATH)
//   x3d_read_bench --child-read-world DIR FILE, --child-expat PATH, --child-none
//                                       one fresh-process run (the benchmark starts these itself)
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
#include <map>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "LargePage.h"
#include "PeakMemory.h"
#include "X3D/X3DNodeSimple.h"
#include "X3D/X3DParser.h"
#include "XML/XmlDocument.h"
#include "wexo/core.h"

namespace {

constexpr size_t kShapes = 200000;
constexpr size_t kBytesPerShape = 524;  // 200,000 of these make a page of 100 MB

std::string gDirectory;
std::string gFileName;
LargePageInfo gPage;
// Seconds per iteration, over every repetition; the medians make the ratios.
std::vector<double> gExpatSeconds;
std::vector<double> gReadWorldSeconds;          // the read alone
std::vector<double> gReadWorldTeardownSeconds;  // the read and the scene's teardown
double gReadWorldPeakMegabytes = 0.0;
double gBaselineMegabytes = std::numeric_limits<double>::max();

std::string PagePath() { return gDirectory + "/" + gFileName; }

bool ReadWorldInto(Scene* scene, const std::string& directory, const std::string& fileName) {
  return X3D::Parser::ReadWorld(String(std::wstring(directory.begin(), directory.end()).c_str()),
                                String(std::wstring(fileName.begin(), fileName.end()).c_str()), scene);
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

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

// Parses the file, counting start tags, then frees the parser (its teardown).
bool ExpatParseFile(const std::string& path, size_t& elements) {
  std::vector<char> chunk(1 << 16);
  XML_Parser parser = XML_ParserCreate(nullptr);
  elements = 0;
  XML_SetUserData(parser, &elements);
  XML_SetElementHandler(parser, CountStartElement, IgnoreEndElement);
  std::ifstream file(path, std::ios::binary);
  bool ok = true;
  while (ok && file) {
    file.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    const auto got = static_cast<int>(file.gcount());
    ok = XML_Parse(parser, chunk.data(), got, got == 0 || !file ? 1 : 0) == XML_STATUS_OK;
  }
  XML_ParserFree(parser);
  return ok;
}

void BM_ExpatParse(benchmark::State& state) {
  size_t elements = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!ExpatParseFile(PagePath(), elements)) state.SkipWithError("expat refused the page");
    gExpatSeconds.push_back(SecondsSince(start));
  }
  state.counters["elements"] = static_cast<double>(elements);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * gPage.bytes));
}

// The read and the scene's teardown are timed; measuring the peak and
// counting the nodes in between are not.
void BM_ReadWorld(benchmark::State& state) {
  size_t nodes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ResetPeakResident();
    const double before = ResidentMegabytes();
    state.ResumeTiming();

    const auto start = std::chrono::steady_clock::now();
    Scene* scene = VISTREL_NEW(Scene);
    const bool read = ReadWorldInto(scene, gDirectory, gFileName);
    const double readSeconds = SecondsSince(start);

    state.PauseTiming();
    if (!read) state.SkipWithError("ReadWorld answered false");
    gReadWorldPeakMegabytes = std::max(gReadWorldPeakMegabytes, PeakResidentMegabytes() - before);
    gBaselineMegabytes = std::min(gBaselineMegabytes, before);
    nodes = CountNodes(*scene);
    state.ResumeTiming();

    const auto teardownStart = std::chrono::steady_clock::now();
    VISTREL_DELETE(scene);
    gReadWorldTeardownSeconds.push_back(readSeconds + SecondsSince(teardownStart));
    gReadWorldSeconds.push_back(readSeconds);
  }
  state.counters["nodes"] = static_cast<double>(nodes);
  state.counters["peak_MB_above_start"] = gReadWorldPeakMegabytes;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * gPage.bytes));
}

void BM_FreshExpat(benchmark::State& state) { BenchTiming::TimeFreshChild(state, {"--child-expat", PagePath()}); }

void BM_FreshReadWorld(benchmark::State& state) {
  BenchTiming::TimeFreshChild(state, {"--child-read-world", gDirectory, gFileName});
}

void BM_EmptyProcess(benchmark::State& state) { BenchTiming::TimeFreshChild(state, {"--child-none"}); }

// What a fresh-process run does, answered as its exit status; -1 when the
// arguments name no such run.
int RunChild(int argc, char** argv) {
  const std::string mode = argc >= 2 ? argv[1] : "";
  if (mode == "--child-none" && argc == 2) return 0;
  if (mode == "--child-expat" && argc == 3) {
    size_t elements = 0;
    return ExpatParseFile(argv[2], elements) ? 0 : 1;
  }
  if (mode == "--child-read-world" && argc == 4) {
    Scene* scene = VISTREL_NEW(Scene);
    const bool read = ReadWorldInto(scene, argv[2], argv[3]);
    VISTREL_DELETE(scene);
    return read ? 0 : 1;
  }
  return -1;
}

// Heap bytes in use, malloc's and the task heap's, in megabytes (unlike the
// resident size, not blurred by memory the allocators keep after a free).
double HeapInUseMegabytes() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd + CTaskHeap_GetBytesInUse()) / (1024.0 * 1024.0);
}

// The reader's own share: walking a document already in memory. Also tells
// the heap the element tree and the scene graph take apart.
void BM_ReadDocumentOnly(benchmark::State& state) {
  const double start = HeapInUseMegabytes();
  Xml::XmlDocument document;
  document.Load(PagePath().c_str());
  const double documentMegabytes = HeapInUseMegabytes() - start;
  double sceneMegabytes = 0.0;
  std::vector<double> readSeconds, teardownSeconds;
  for (auto _ : state) {
    const double before = HeapInUseMegabytes();
    const auto start = std::chrono::steady_clock::now();
    Scene* scene = VISTREL_NEW(Scene);
    X3D::Parser::ReadDocument(document, *scene);
    readSeconds.push_back(SecondsSince(start));
    state.PauseTiming();
    sceneMegabytes = HeapInUseMegabytes() - before;
    const auto teardownStart = std::chrono::steady_clock::now();
    VISTREL_DELETE(scene);
    teardownSeconds.push_back(SecondsSince(teardownStart));
    state.ResumeTiming();
  }
  state.counters["document_heap_MB"] = documentMegabytes;
  state.counters["scene_heap_MB"] = sceneMegabytes;
  state.counters["scene_x_page"] = sceneMegabytes / (static_cast<double>(gPage.bytes) / (1024.0 * 1024.0));
  state.counters["read_ms"] = BenchTiming::Median(readSeconds) * 1e3;
  state.counters["teardown_ms"] = BenchTiming::Median(teardownSeconds) * 1e3;
}

BENCHMARK(BM_ExpatParse)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadWorld)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadDocumentOnly)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FreshExpat)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();
BENCHMARK(BM_FreshReadWorld)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();
BENCHMARK(BM_EmptyProcess)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

// Keeps the median wall time per iteration of the fresh-process runs.
class FreshReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if ((single || median) && !run.error_occurred && run.iterations > 0) {
        seconds[run.run_name.function_name] = run.real_accumulated_time / static_cast<double>(run.iterations);
        const auto peak = run.counters.find("peak_MB");
        if (peak != run.counters.end()) peakMegabytes[run.run_name.function_name] = peak->second.value;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> seconds;
  std::map<std::string, double> peakMegabytes;  // of one child
};

}  // namespace

int main(int argc, char** argv) {
  const int child = RunChild(argc, argv);
  if (child >= 0) return BenchTiming::ReportPeakToParent(child);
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
  FreshReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const double expat = BenchTiming::Median(gExpatSeconds);
  if (expat > 0 && !gReadWorldSeconds.empty()) {
    const double read = BenchTiming::Median(gReadWorldSeconds);
    const double withTeardown = BenchTiming::Median(gReadWorldTeardownSeconds);
    std::printf("Medians over every iteration (expat's parser free timed in all forms):\n");
    std::printf("  ReadWorld with the scene's teardown %.2f s, expat %.2f s: ReadWorld / expat = %.2fx\n",
                withTeardown, expat, withTeardown / expat);
    std::printf("  ReadWorld, teardown untimed         %.2f s, expat %.2f s: ReadWorld / expat = %.2fx\n", read,
                expat, read / expat);
    // In-process, the heap keeps what earlier benchmarks freed: the figure holds when ReadWorld runs first.
    std::printf("ReadWorld peak memory above start: %.0f MB (%.1f x the page's size; process at start %.0f MB)\n",
                gReadWorldPeakMegabytes,
                gReadWorldPeakMegabytes / (static_cast<double>(gPage.bytes) / (1024.0 * 1024.0)), gBaselineMegabytes);
  }
  const double freshRead = reporter.seconds["BM_FreshReadWorld"], freshExpat = reporter.seconds["BM_FreshExpat"];
  if (freshRead > 0 && freshExpat > 0) {
    const double empty = reporter.seconds["BM_EmptyProcess"];
    std::printf("One read per fresh process (fork to waitpid): ReadWorld %.2f s, expat %.2f s: ReadWorld / expat = "
                "%.2fx; %.2fx without an empty process's %.0f ms\n",
                freshRead, freshExpat, freshRead / freshExpat, (freshRead - empty) / (freshExpat - empty), empty * 1e3);
    std::printf("  peak resident of one fresh ReadWorld %.0f MB (%.1f x the page's size), of an empty process %.0f MB\n",
                reporter.peakMegabytes["BM_FreshReadWorld"],
                reporter.peakMegabytes["BM_FreshReadWorld"] / (static_cast<double>(gPage.bytes) / (1024.0 * 1024.0)),
                reporter.peakMegabytes["BM_EmptyProcess"]);
  }
  std::remove(PagePath().c_str());
  rmdir(directory);
  return 0;
}
