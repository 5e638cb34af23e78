// Throughput in MB/s of the pull parser's Read loop and of XmlDocument::Load
// on three generated 50 MB documents, beside libexpat parsing the same files
// in the same run and the UTF-8 decoder alone (the floor under Read); the
// ratios to expat are printed at the end. Load counts the tree's teardown as
// expat's figure counts its parser's. The paired figures time ours and expat
// in turn, in this process and as one fresh process each (this program again,
// with --child-load PATH or --child-expat PATH). A forked child
// also loads the X3DOM-like page alone to report its peak memory beside the
// size of the tree it built.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchmarkDocuments.h"
#include "PeerParsers.h"
#include "BenchTiming.h"
#include "Wexo_Wrapper/Tracking.h"
#include "XML/Encoding/CharactersReader.h"
#include "XML/Encoding/EncodingNames.h"
#include "XML/XmlDocument.h"
#include "XML/XmlFileStream.h"
#include "XML/XmlPullParser.h"
#include "wexo/core.h"

namespace {

using XmlBench::DocumentShape;
using XmlBench::ExpatCounts;
using XmlBench::ExpatParseFile;
using XmlBench::kExpatChunkBytes;
using XmlBench::LoadOnce;

constexpr size_t kDocumentBytes = 50 * 1024 * 1024;
const DocumentShape kShapes[] = {DocumentShape::X3domPage, DocumentShape::TextHeavy, DocumentShape::AttributeHeavy};

struct Document {
  std::string path;
  size_t size = 0;
};
std::map<DocumentShape, Document> documents;

void ReadLoop(benchmark::State& state, const Document& document) {
  for (auto _ : state) {
    Xml::XmlPullParser parser(document.path.c_str());
    uint64_t nodes = 0;
    while (parser.Read()) ++nodes;
    if (parser.GetErrorCode() != 0) state.SkipWithError(parser.GetErrorMessage());
    benchmark::DoNotOptimize(nodes);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document.size));
}

// The decoder alone, one call per code point: the floor under the Read loop.
void DecodeOnly(benchmark::State& state, const Document& document) {
  for (auto _ : state) {
    Xml::FileInputStream file;
    if (!file.Open(document.path.c_str())) state.SkipWithError("cannot open");
    Xml::Encoding::CharactersReader* reader = Xml::Encoding::CreateReader(Xml::Encoding::EncodingUtf8, &file);
    uint32_t codePoint = 0;
    uint64_t count = 0;
    while (reader->ReadCharacter(codePoint) == Xml::Encoding::ReadResult::Character) ++count;
    VISTREL_DELETE(reader);
    benchmark::DoNotOptimize(count);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document.size));
}

// One load as the program does it, the tree's teardown included. After the
// first pass the heap hands back the slabs the previous tree freed, so this is
// the steady state of a process that loads again and again.
void Load(benchmark::State& state, const Document& document) {
  for (auto _ : state) {
    if (!LoadOnce(document.path.c_str())) state.SkipWithError("the document did not load");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document.size));
}

void ExpatParse(benchmark::State& state, const Document& document) {
  std::vector<char> buffer(kExpatChunkBytes);
  for (auto _ : state) {
    ExpatCounts counts;
    if (!ExpatParseFile(document.path.c_str(), buffer, counts)) state.SkipWithError("expat failed");
    benchmark::DoNotOptimize(counts);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document.size));
}

// How ours is timed in a pairing with expat (whose parser free is always timed).
enum class Pairing { InProcess, BuildOnly, FreshProcess };

// Seconds for building the tree alone, its teardown after the timing.
double BuildSeconds(const char* path) {
  auto tree = std::make_unique<Xml::XmlDocument>();
  const double seconds = BenchTiming::SecondsOf([&] {
    tree->Load(path);
    return tree->GetChildren().GetCount() == 1;
  });
  tree.reset();
  return seconds;
}

// Ours and expat in turn on the same document: in this process with the
// tree's teardown timed or left out, or one fresh process each.
void Paired(benchmark::State& state, const Document& document, Pairing pairing) {
  std::vector<char> buffer(kExpatChunkBytes);
  const char* path = document.path.c_str();
  const bool fresh = pairing == Pairing::FreshProcess;
  const auto ours = [&] {
    if (pairing == Pairing::BuildOnly) return BuildSeconds(path);
    return fresh ? BenchTiming::RunFreshChild({"--child-load", path})
                 : BenchTiming::SecondsOf([&] { return LoadOnce(path); });
  };
  const auto expat = [&] {
    ExpatCounts counts;
    return fresh ? BenchTiming::RunFreshChild({"--child-expat", path})
                 : BenchTiming::SecondsOf([&] { return ExpatParseFile(path, buffer, counts); });
  };
  BenchTiming::TimePaired(state, ours, expat);
}

// What a child run does, answered as its exit status.
int RunChild(const std::string& mode, const char* path) {
  if (mode == "--child-load") return LoadOnce(path) ? 0 : 1;
  std::vector<char> buffer(kExpatChunkBytes);
  ExpatCounts counts;
  return ExpatParseFile(path, buffer, counts) ? 0 : 1;
}

// Keeps each run's throughput so that the ratios can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // With repetitions, the median stands for the benchmark.
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      if (run.error_occurred || run.iterations == 0) continue;
      auto rate = run.counters.find("bytes_per_second");
      const std::string& name = run.run_name.function_name;  // without "/manual_time"
      if (rate != run.counters.end()) throughput[name] = rate->second.value;
      seconds[name] = run.real_accumulated_time / static_cast<double>(run.iterations);
      if (run.counters.count("ratio") != 0) {
        paired[name] = {run.counters.at("ratio").value, run.counters.at("ours_ms").value,
                        run.counters.at("peer_ms").value};
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> throughput;
  std::map<std::string, double> seconds;  // wall time per iteration
  std::map<std::string, std::array<double, 3>> paired;  // median ratio, ours ms, expat ms
};

// Registering and unregistering as many objects as Load makes for the page,
// at the spacing the heap gives them: the tracker's share of Load.
size_t pageObjectCount = 0;

void TrackerShare(benchmark::State& state) {
  const char* base = reinterpret_cast<const char*>(uintptr_t{1} << 40);
  for (auto _ : state) {
    for (size_t i = 0; i < pageObjectCount; ++i) RegisterRecentAlloc(base + i * 80, __FILE__, __LINE__);
    for (size_t i = 0; i < pageObjectCount; ++i) UnregisterRecentFree(base + i * 80, __FILE__, __LINE__);
  }
  state.counters["objects"] = static_cast<double>(pageObjectCount);
}

// The same count at the spacings of objects of mixed sizes: rising addresses
// 48 to 256 bytes apart, drawn from a fixed sequence.
void TrackerShareMixedSpacing(benchmark::State& state) {
  auto forEachObject = [](auto call) {
    uint64_t seed = 1;
    uintptr_t address = uintptr_t{1} << 40;
    for (size_t i = 0; i < pageObjectCount; ++i) {
      seed = seed * 6364136223846793005ull + 1442695040888963407ull;
      address += 48 + 16 * ((seed >> 33) % 14);
      call(reinterpret_cast<const void*>(address));
    }
  };
  for (auto _ : state) {
    forEachObject([](const void* p) { RegisterRecentAlloc(p, __FILE__, __LINE__); });
    forEachObject([](const void* p) { UnregisterRecentFree(p, __FILE__, __LINE__); });
  }
  state.counters["objects"] = static_cast<double>(pageObjectCount);
}

// The tree's own bytes: node and attribute objects, their wide texts and list
// slots; objects counts the nodes and attributes.
size_t TreeBytes(const Xml::XmlNode& root, size_t& objects) {
  size_t bytes = 0;
  objects = 0;
  std::vector<const Xml::XmlNode*> pending{&root};
  while (!pending.empty()) {
    const Xml::XmlNode* node = pending.back();
    pending.pop_back();
    bytes += sizeof(Xml::XmlNode) + (node->GetName().GetLength() + 1) * sizeof(wchar_t);
    const Xml::XmlAttributeList& attributes = node->GetAttributes();
    objects += 1 + attributes.GetCount();
    bytes += attributes.GetCount() * sizeof(void*);
    for (uint32_t i = 0; i < attributes.GetCount(); ++i) {
      const Xml::XmlAttribute* attribute = attributes.GetAt(i);
      bytes += sizeof(Xml::XmlAttribute) + (attribute->GetName().GetLength() + 1) * sizeof(wchar_t) +
               (attribute->GetValue().GetLength() + 1) * sizeof(wchar_t);
    }
    const Xml::XmlNodeList& children = node->GetChildren();
    bytes += children.GetCount() * sizeof(void*);
    for (uint32_t i = 0; i < children.GetCount(); ++i) pending.push_back(children.GetAt(i));
  }
  return bytes;
}

void ReportLoadMemory(const Document& page) {
  int channel[2];
  if (::pipe(channel) != 0) return;
  pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    rusage before{};
    ::getrusage(RUSAGE_SELF, &before);
    Xml::XmlDocument tree;
    tree.Load(page.path.c_str());
    rusage after{};
    ::getrusage(RUSAGE_SELF, &after);
    size_t objects = 0;
    size_t treeBytes = TreeBytes(tree, objects);
    long figures[4] = {before.ru_maxrss, after.ru_maxrss, static_cast<long>(treeBytes), static_cast<long>(objects)};
    ssize_t written = ::write(channel[1], figures, sizeof(figures));
    ::_exit(written == sizeof(figures) ? 0 : 1);
  }
  ::close(channel[1]);
  long figures[4] = {0, 0, 0, 0};
  ssize_t received = ::read(channel[0], figures, sizeof(figures));
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (received != sizeof(figures)) return;
  pageObjectCount = static_cast<size_t>(figures[3] - 1);  // the document itself lives on the stack
  std::printf("\nLoad of the %.1f MB X3DOM-like page: peak resident %.1f MB (%.1f MB above the process at start), "
              "tree %.1f MB in %zu tracked nodes and attributes\n",
              page.size / 1048576.0, figures[1] / 1024.0, (figures[1] - figures[0]) / 1024.0,
              figures[2] / 1048576.0, pageObjectCount);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]).rfind("--child-", 0) == 0) return RunChild(argv[1], argv[2]);
  if (argc == 2 && std::string(argv[1]) == "--child-none") return 0;
  benchmark::Initialize(&argc, argv);
  std::string directory = "/tmp/vistrel_xml_bench_" + std::to_string(::getpid());
  ::mkdir(directory.c_str(), 0700);
  for (DocumentShape shape : kShapes) {
    Document document;
    document.path = directory + "/" + XmlBench::ShapeName(shape) + ".xml";
    document.size = XmlBench::WriteDocument(shape, document.path, kDocumentBytes);
    if (document.size == 0) {
      std::fprintf(stderr, "cannot write %s\n", document.path.c_str());
      return 1;
    }
    documents[shape] = document;
  }
  ReportLoadMemory(documents[DocumentShape::X3domPage]);

  for (DocumentShape shape : kShapes) {
    const Document& document = documents[shape];
    std::string name = XmlBench::ShapeName(shape);
    benchmark::RegisterBenchmark(("Expat/" + name).c_str(), ExpatParse, document)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Read/" + name).c_str(), ReadLoop, document)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Load/" + name).c_str(), Load, document)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Decode/" + name).c_str(), DecodeOnly, document)->Unit(benchmark::kMillisecond);
    const std::pair<const char*, Pairing> pairings[] = {
        {"LoadPaired/", Pairing::InProcess}, {"BuildOnlyPaired/", Pairing::BuildOnly}, {"FreshPaired/", Pairing::FreshProcess}};
    for (const auto& [kind, pairing] : pairings) {
      benchmark::RegisterBenchmark((kind + name).c_str(), Paired, document, pairing)
          ->Iterations(3)
          ->UseRealTime()
          ->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::RegisterBenchmark("EmptyProcess", BenchTiming::TimeFreshChild, std::vector<std::string>{"--child-none"})
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  if (pageObjectCount > 0) benchmark::RegisterBenchmark("Tracker/x3dom_page_objects", TrackerShare)->Unit(benchmark::kMillisecond);
  if (pageObjectCount > 0) {
    benchmark::RegisterBenchmark("Tracker/x3dom_page_objects_mixed_spacing", TrackerShareMixedSpacing)
        ->Unit(benchmark::kMillisecond);
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf("\nThroughput against expat on the same bytes, above 1 faster (targets: Read 1.5x on the X3DOM-like "
              "and attribute-heavy documents, 1.0x on the text-heavy one; Load 1.0x on the X3DOM-like page)\n"
              "  Load: in one process, the tree's teardown timed (expat's parser free likewise); the heap reuses "
              "what the previous pass freed\n");
  for (DocumentShape shape : kShapes) {
    std::string name = XmlBench::ShapeName(shape);
    for (const char* kind : {"Decode", "Read", "Load"}) {
      double expat = reporter.throughput["Expat/" + name];
      double ours = reporter.throughput[std::string(kind) + "/" + name];
      if (ours <= 0 || expat <= 0) continue;  // filtered out
      std::printf("  %-15s %-16s %7.1f MB/s  expat %7.1f MB/s  ratio %.2f\n", kind, name.c_str(), ours / 1048576.0,
                  expat / 1048576.0, ours / expat);
    }
  }
  const double empty = reporter.seconds.count("EmptyProcess") != 0 ? reporter.seconds["EmptyProcess"] : 0.0;
  std::printf("\nPaired with expat, expat's parser free timed, median of the per-iteration ratios (expat time / ours)\n"
              "  LoadPaired: both in this process, in turn, the tree's teardown timed\n"
              "  BuildOnlyPaired: the same with the tree's teardown left out of our timing (build share only)\n"
              "  FreshPaired: one fresh process each, fork to waitpid, start-up and exit included\n");
  if (empty > 0) std::printf("  (the last column leaves out an empty process's %.1f ms)\n", empty * 1e3);
  for (DocumentShape shape : kShapes) {
    std::string name = XmlBench::ShapeName(shape);
    for (const char* kind : {"LoadPaired", "BuildOnlyPaired", "FreshPaired"}) {
      const auto found = reporter.paired.find(std::string(kind) + "/" + name);
      if (found == reporter.paired.end()) continue;
      const auto& [ratio, ours, expat] = found->second;
      std::printf("  %-15s %-16s %7.0f ms  expat %7.0f ms  ratio %.2f", kind, name.c_str(), ours, expat, ratio);
      if (std::string(kind) == "FreshPaired" && empty > 0 && ours > empty * 1e3 && expat > empty * 1e3) {
        std::printf("  without start-up (means) %.2f", (expat - empty * 1e3) / (ours - empty * 1e3));
      }
      std::printf("\n");
    }
  }
  for (const auto& entry : documents) std::remove(entry.second.path.c_str());
  ::rmdir(directory.c_str());
  benchmark::Shutdown();
  return 0;
}
