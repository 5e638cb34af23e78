// Throughput in MB/s of the pull parser's Read loop and of XmlDocument::Load
// on three generated 50 MB documents, beside libexpat parsing the same files
// in the same run and the UTF-8 decoder alone (the floor under Read); the
// ratios to expat are printed at the end. A forked child
// also loads the X3DOM-like page alone to report its peak memory beside the
// size of the tree it built.
#include <benchmark/benchmark.h>
#include <expat.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchmarkDocuments.h"
#include "Wexo_Wrapper/Tracking.h"
#include "XML/Encoding/CharactersReader.h"
#include "XML/Encoding/EncodingNames.h"
#include "XML/XmlDocument.h"
#include "XML/XmlFileStream.h"
#include "XML/XmlPullParser.h"
#include "wexo/core.h"

namespace {

using XmlBench::DocumentShape;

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

void Load(benchmark::State& state, const Document& document) {
  for (auto _ : state) {
    auto tree = std::make_unique<Xml::XmlDocument>();
    tree->Load(document.path.c_str());
    if (tree->GetChildren().GetCount() != 1) state.SkipWithError("the document did not load");
    state.PauseTiming();  // tearing the tree down is not part of building it
    tree.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document.size));
}

// Expat with handlers for what the pull parser hands out: tags, attributes, text.
struct ExpatCounts {
  uint64_t elements = 0;
  uint64_t attributes = 0;
  uint64_t textBytes = 0;
};

void ExpatParse(benchmark::State& state, const Document& document) {
  std::vector<char> buffer(256 * 1024);
  for (auto _ : state) {
    ExpatCounts counts;
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, &counts);
    XML_SetElementHandler(
        parser,
        [](void* data, const XML_Char*, const XML_Char** attributes) {
          auto* c = static_cast<ExpatCounts*>(data);
          ++c->elements;
          for (const XML_Char** a = attributes; *a != nullptr; a += 2) ++c->attributes;
        },
        [](void* data, const XML_Char*) { ++static_cast<ExpatCounts*>(data)->elements; });
    XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char*, int length) {
      static_cast<ExpatCounts*>(data)->textBytes += static_cast<uint64_t>(length);
    });
    int descriptor = ::open(document.path.c_str(), O_RDONLY);
    bool ok = descriptor >= 0;
    for (;;) {
      ssize_t count = ok ? ::read(descriptor, buffer.data(), buffer.size()) : 0;
      if (count < 0) ok = false;
      bool last = count <= 0;
      if (XML_Parse(parser, buffer.data(), static_cast<int>(count > 0 ? count : 0), last) != XML_STATUS_OK) ok = false;
      if (last || !ok) break;
    }
    if (descriptor >= 0) ::close(descriptor);
    XML_ParserFree(parser);
    if (!ok) state.SkipWithError("expat failed");
    benchmark::DoNotOptimize(counts);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document.size));
}

// Keeps each run's throughput so that the ratios can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // With repetitions, the median stands for the benchmark.
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      auto rate = run.counters.find("bytes_per_second");
      if (!run.error_occurred && rate != run.counters.end()) throughput[run.run_name.str()] = rate->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> throughput;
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
  }
  if (pageObjectCount > 0) benchmark::RegisterBenchmark("Tracker/x3dom_page_objects", TrackerShare)->Unit(benchmark::kMillisecond);
  if (pageObjectCount > 0) {
    benchmark::RegisterBenchmark("Tracker/x3dom_page_objects_mixed_spacing", TrackerShareMixedSpacing)
        ->Unit(benchmark::kMillisecond);
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf("\nThroughput against expat on the same bytes (targets: Read 1.5x on the X3DOM-like and "
              "attribute-heavy documents, 1.0x on the text-heavy one; Load 1.0x on the X3DOM-like page)\n");
  for (DocumentShape shape : kShapes) {
    std::string name = XmlBench::ShapeName(shape);
    double expat = reporter.throughput["Expat/" + name];
    if (expat <= 0) continue;
    for (const char* kind : {"Decode", "Read", "Load"}) {
      double ours = reporter.throughput[std::string(kind) + "/" + name];
      if (ours <= 0) continue;  // filtered out
      std::printf("  %-6s %-16s %7.1f MB/s  expat %7.1f MB/s  ratio %.2f\n", kind, name.c_str(), ours / 1048576.0,
                  expat / 1048576.0, ours / expat);
    }
  }
  for (const auto& entry : documents) std::remove(entry.second.path.c_str());
  ::rmdir(directory.c_str());
  benchmark::Shutdown();
  return 0;
}
