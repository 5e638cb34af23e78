// Each kind of work at a size N and at 2N: splitting a long number list, the
// pull parser's Read loop, the loader on pages, on many attributes, on a long
// attribute value and on a long text, and the X3D reader on a page of shapes.
// Work that grows in proportion takes about twice as long at 2N; the table
// at the end prints the ratio (the aim: 2.2 at most).
//
//   linear_bench [benchmark flags]     e.g. --benchmark_repetitions=5 on a busy machine
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "BenchmarkDocuments.h"
#include "LargePage.h"
#include "Wexo_Wrapper/StringArray.h"
#include "X3D/X3DNodeSimple.h"
#include "X3D/X3DParser.h"
#include "XML/XmlDocument.h"
#include "XML/XmlPullParser.h"

namespace {

// Scratch directory, without a trailing slash. main sets it before any Add function runs, as they
// build their paths from it.
std::string gDirectory;

// Both pieces are five characters long, so the reserve is exact. They end in different separators:
// a count of 2 gives "1.25 -0.5,".
std::string NumberList(size_t count) {
  std::string text;
  text.reserve(count * 5);
  for (size_t i = 0; i < count; ++i) text += i % 2 == 0 ? "1.25 " : "-0.5,";
  return text;
}

// The unnamed stream is destroyed at the end of its statement, so the file is closed before the
// path is returned.
std::string WriteFile(const std::string& name, const std::string& bytes) {
  const std::string path = gDirectory + "/" + name;
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  return path;
}

// The document is built and destroyed inside the loop, so its teardown is timed along with the
// load.
void LoadFile(benchmark::State& state, const std::string& path) {
  for (auto _ : state) {
    Xml::XmlDocument document;
    document.Load(path.c_str());
    benchmark::DoNotOptimize(document.GetChildren().GetCount());
  }
}

// Each input file is listed here so that main can delete it; the directory must be empty before
// rmdir will take it.
std::vector<std::string> gFiles;

// The list is made once, at registration, and copied into the benchmark, which runs after this
// function has returned. Only Split and Count are timed.
void AddSplit(size_t numbers) {
  const std::wstring wide = [&] {
    const std::string narrow = NumberList(numbers);
    return std::wstring(narrow.begin(), narrow.end());
  }();
  benchmark::RegisterBenchmark(("Split/" + std::to_string(numbers)).c_str(), [wide](benchmark::State& state) {
    const String text(wide.c_str());
    for (auto _ : state) benchmark::DoNotOptimize(text.Split(L" ,", true).Count());
  });
}

// Read and Load work on the same file, so the two can be compared. The shift turns megabytes into
// bytes: 10 becomes 10,485,760.
void AddPageWork(size_t megabytes) {
  const std::string path = gDirectory + "/page_" + std::to_string(megabytes) + ".xml";
  XmlBench::WriteDocument(XmlBench::DocumentShape::X3domPage, path, megabytes << 20);
  gFiles.push_back(path);
  benchmark::RegisterBenchmark(("Read/" + std::to_string(megabytes)).c_str(), [path](benchmark::State& state) {
    for (auto _ : state) {
      Xml::XmlPullParser parser(path.c_str());
      uint64_t nodes = 0;
      while (parser.Read()) ++nodes;
      benchmark::DoNotOptimize(nodes);
    }
  });
  benchmark::RegisterBenchmark(("Load/" + std::to_string(megabytes)).c_str(), LoadFile, path);
}

// One n drives three inputs, scaled so that each is large enough to time: n = 20000 gives 20,000
// distinct attributes, a value of 200,000 numbers and a text of 2,000,000 lines, each with an
// entity to resolve. The names carry the scaled counts, and main's table must list the same ones.
void AddLoaderShapes(size_t n) {
  std::string attributes = "<a";
  for (size_t i = 0; i < n; ++i) attributes += " n" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
  gFiles.push_back(WriteFile("attributes_" + std::to_string(n) + ".xml", attributes + "/>"));
  benchmark::RegisterBenchmark(("LoadAttributes/" + std::to_string(n)).c_str(), LoadFile, gFiles.back());

  gFiles.push_back(WriteFile("value_" + std::to_string(n) + ".xml", "<a v=\"" + NumberList(n * 10) + "\"/>"));
  benchmark::RegisterBenchmark(("LoadValue/" + std::to_string(n * 10)).c_str(), LoadFile, gFiles.back());

  std::string text = "<a>";
  for (size_t i = 0; i < n * 100; ++i) text += "words &amp; more\n";
  gFiles.push_back(WriteFile("text_" + std::to_string(n) + ".xml", text + "</a>"));
  benchmark::RegisterBenchmark(("LoadText/" + std::to_string(n * 100)).c_str(), LoadFile, gFiles.back());
}

// Each pass reads into a new scene, since a reused one would keep the shapes of the pass before.
// Deleting the scene is part of the time.
void AddReader(size_t shapes) {
  const std::string name = "shapes_" + std::to_string(shapes) + ".htm";
  LargePageInfo info;
  WriteLargePage(gDirectory + "/" + name, shapes, 524, info);
  gFiles.push_back(gDirectory + "/" + name);
  benchmark::RegisterBenchmark(("ReadWorld/" + std::to_string(shapes)).c_str(), [name](benchmark::State& state) {
    const std::wstring directory(gDirectory.begin(), gDirectory.end()), file(name.begin(), name.end());
    for (auto _ : state) {
      Scene* scene = VISTREL_NEW(Scene);
      benchmark::DoNotOptimize(X3D::Parser::ReadWorld(String(directory.c_str()), String(file.c_str()), scene));
      VISTREL_DELETE(scene);
    }
  });
}

// Keeps each run's seconds per iteration, by name.
class SecondsReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred || run.iterations == 0) continue;
      // With repetitions, the median of them stands for the work (a shared machine is noisy).
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      // The accumulated time covers all iterations, hence the division. function_name leaves out
      // suffixes such as the repetition count, so the key stays "Split/200000". With repetitions,
      // single runs are stored too, but the median is reported after them and overwrites their
      // value.
      seconds[run.run_name.function_name] = run.real_accumulated_time / static_cast<double>(run.iterations);
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  gDirectory = "/tmp/vistrel_linear_bench_" + std::to_string(::getpid());
  ::mkdir(gDirectory.c_str(), 0700);
  // Kind and sizes must match the names registered below, as the results are looked up by
  // "kind/size". LoadValue and LoadText therefore list 10 and 100 times the n passed to
  // AddLoaderShapes.
  const std::vector<std::pair<std::string, std::pair<size_t, size_t>>> pairs = {
      {"Split", {200000, 400000}},     {"Read", {10, 20}},          {"Load", {10, 20}},
      {"LoadAttributes", {20000, 40000}}, {"LoadValue", {200000, 400000}}, {"LoadText", {2000000, 4000000}},
      {"ReadWorld", {20000, 40000}}};
  for (size_t n : {size_t{200000}, size_t{400000}}) AddSplit(n);
  for (size_t megabytes : {size_t{10}, size_t{20}}) AddPageWork(megabytes);
  for (size_t n : {size_t{20000}, size_t{40000}}) AddLoaderShapes(n);
  for (size_t shapes : {size_t{20000}, size_t{40000}}) AddReader(shapes);

  SecondsReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::printf("\nTime at 2N over time at N (in proportion: 2.0; the aim: at most 2.2)\n");
  std::printf("  %-16s %10s %12s %10s %12s %7s\n", "work", "N", "time at N", "2N", "time at 2N", "ratio");
  for (const auto& [kind, sizes] : pairs) {
    // The lookup yields 0 for a benchmark that was filtered out or failed, and the check below
    // then drops the row, which also avoids dividing by zero. Times of 10 ms and 21 ms would print
    // a ratio of 2.10.
    const double first = reporter.seconds[kind + "/" + std::to_string(sizes.first)];
    const double second = reporter.seconds[kind + "/" + std::to_string(sizes.second)];
    if (first <= 0 || second <= 0) continue;
    std::printf("  %-16s %10zu %9.2f ms %10zu %9.2f ms %7.2f\n", kind.c_str(), sizes.first, first * 1e3, sizes.second,
                second * 1e3, second / first);
  }
  for (const std::string& path : gFiles) std::remove(path.c_str());
  ::rmdir(gDirectory.c_str());
  return 0;
}
