// What a user pays for one load: a fresh process that loads one file and
// exits, timed from outside (fork to waitpid, start-up, teardown and exit
// included), beside an expat and a pugixml process doing the same on the
// same file, the three in turn, on the three generated 50 MB documents. Each
// child reports its peak resident size.
//
// Then the memory a long text costs the loader: a page with one text node of
// --text-mb megabytes (200 unless given) beside the same page without it.
//
//   xml_process_bench [--text-mb N] [benchmark flags]
//   xml_process_bench --child-load|--child-expat|--child-pugixml PATH   one child run
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "BenchmarkDocuments.h"
#include "PeerParsers.h"

namespace {

using XmlBench::DocumentShape;

// Sizes are binary megabytes: 50 * 1024 * 1024 is 52,428,800 bytes, asked of WriteDocument for
// each shape.
constexpr size_t kDocumentBytes = 50 * 1024 * 1024;
constexpr size_t kTextPageBytes = 10 * 1024 * 1024;
constexpr int kRounds = 5;

// The three sides, in the order of their columns.
const char* const kSides[] = {"--child-load", "--child-expat", "--child-pugixml"};
// Index 0 is ours, 1 expat and 2 pugixml in kSides, kSideNames and ProcessFigures::sides alike.
// The ratios and the final table use these positions directly, so a change of order must be made
// in all of them.
const char* const kSideNames[] = {"ours", "expat", "pugixml"};

// Gives the child's exit status, 0 for a file that was read and 1 for one that was not. An unknown
// mode gives -1, which main takes as a sign to go on as an ordinary run.
int RunChild(const std::string& mode, const char* path) {
  if (mode == "--child-load") return XmlBench::LoadOnce(path) ? 0 : 1;
  if (mode == "--child-pugixml") return XmlBench::PugixmlLoadFile(path) ? 0 : 1;
  if (mode == "--child-expat") {
    std::vector<char> buffer(XmlBench::kExpatChunkBytes);
    XmlBench::ExpatCounts counts;
    return XmlBench::ExpatParseFile(path, buffer, counts) ? 0 : 1;
  }
  return -1;
}

// Over the rounds, the time is a median while the memory is the largest peak seen.
struct SideFigures {
  double medianSeconds = 0;
  double peakMegabytes = 0;
};

struct ProcessFigures {
  std::array<SideFigures, 3> sides;
  double versusExpat = 0;    // median over the rounds of expat's time / ours
  double versusPugixml = 0;  // likewise
};
// Filled by Process under the shape's name and read by main once all benchmarks have run. A shape
// that the benchmark flags filter out has no entry, and a repeated run replaces the earlier one.
std::map<std::string, ProcessFigures> processFigures;

// Per round, each side once, the order turning round by round.
void Process(benchmark::State& state, const std::string& name, const std::string& path) {
  std::array<std::vector<double>, 3> seconds;
  std::array<double, 3> peaks{};
  std::vector<double> versusExpat, versusPugixml;
  int round = 0;
  for (auto _ : state) {
    std::array<double, 3> times{};
    for (int k = 0; k < 3; ++k) {
      // Round 0 runs sides 0, 1, 2, round 1 runs 1, 2, 0 and round 2 runs 2, 0, 1, so no side
      // always gets the file cache as the same neighbour left it. Results are stored by side, not
      // by k, which keeps the ratios independent of the order.
      const int side = (k + round) % 3;
      double peak = 0;
      times[side] = BenchTiming::RunFreshChild({kSides[side], path}, &peak);
      peaks[side] = std::max(peaks[side], peak);
    }
    ++round;
    // A failed round is left before any of its times are stored, so the time and ratio vectors
    // keep equal lengths. The figures below then come from the rounds completed before it.
    if (times[0] <= 0 || times[1] <= 0 || times[2] <= 0) {
      state.SkipWithError("a child run failed");
      break;
    }
    for (int side = 0; side < 3; ++side) seconds[side].push_back(times[side]);
    // Dividing within a round compares runs made close together, so a machine that slows down over
    // the benchmark weighs on both sides. With expat at 300 ms and ours at 200 ms the ratio is
    // 1.5.
    versusExpat.push_back(times[1] / times[0]);
    versusPugixml.push_back(times[2] / times[0]);
    // Only our time becomes the benchmark's own time; the peers appear in the counters alone.
    state.SetIterationTime(times[0]);
  }
  ProcessFigures figures;
  for (int side = 0; side < 3; ++side) {
    figures.sides[side] = {BenchTiming::Median(seconds[side]), peaks[side]};
    state.counters[std::string(kSideNames[side]) + "_ms"] = figures.sides[side].medianSeconds * 1e3;
    state.counters[std::string(kSideNames[side]) + "_MB"] = peaks[side];
  }
  figures.versusExpat = BenchTiming::Median(versusExpat);
  figures.versusPugixml = BenchTiming::Median(versusPugixml);
  state.counters["vs_expat"] = figures.versusExpat;
  state.counters["vs_pugixml"] = figures.versusPugixml;
  processFigures[name] = figures;
}

// The same page with one long text node in its body.
bool WritePageWithText(const std::string& from, const std::string& to, size_t textBytes) {
  std::ifstream in(from, std::ios::binary);
  std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The last closing tag is taken, so the new paragraph ends the body. A source that could not be
  // read gives an empty page, finds no tag and fails here too.
  const size_t body = page.rfind("</body>");
  if (body == std::string::npos) return false;
  std::ofstream out(to, std::ios::binary | std::ios::trunc);
  out.write(page.data(), static_cast<std::streamsize>(body));
  out << "<p>";
  const std::string line = "A long text that no tree keeps, written line by line &amp; with a reference.\n";
  // Whole lines are written until the target is reached, so the text can run over by less than one
  // line. At 77 bytes a line, 1 MB takes 13,618 lines, 10 bytes over. The size counts bytes in the
  // file, with the reference at its written length.
  for (size_t written = 0; written < textBytes; written += line.size()) out << line;
  out << "</p>\n";
  out.write(page.data() + body, static_cast<std::streamsize>(page.size() - body));
  return static_cast<bool>(out);
}

struct TextFigures {
  double without = 0, with = 0;
};
// Largest peaks over the iterations. Zero means no pair of runs succeeded, which main checks
// before printing the ratio.
TextFigures textFigures;

// Both pages are loaded by fresh children, since a peak never falls within a process and a shared
// one would hide the difference. The page without the text is run for its memory; only the other's
// time is reported.
void TextNodeMemory(benchmark::State& state, const std::string& without, const std::string& with) {
  for (auto _ : state) {
    double peakWithout = 0, peakWith = 0;
    const double a = BenchTiming::RunFreshChild({"--child-load", without}, &peakWithout);
    const double b = BenchTiming::RunFreshChild({"--child-load", with}, &peakWith);
    if (a <= 0 || b <= 0) {
      state.SkipWithError("a child run failed");
      break;
    }
    textFigures.without = std::max(textFigures.without, peakWithout);
    textFigures.with = std::max(textFigures.with, peakWith);
    state.SetIterationTime(b);
  }
  state.counters["peak_without_MB"] = textFigures.without;
  state.counters["peak_with_MB"] = textFigures.with;
  state.counters["ratio"] = textFigures.without > 0 ? textFigures.with / textFigures.without : 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Child runs must be answered before anything else: the parent starts this same program, and a
  // child that went further would write documents and run benchmarks itself.
  if (argc == 3 && std::strncmp(argv[1], "--child-", 8) == 0) {
    const int status = RunChild(argv[1], argv[2]);
    if (status >= 0) return BenchTiming::ReportPeakToParent(status);
  }
  // Does no parsing, so EmptyProcess shows the start-up and exit cost contained in every other
  // child's time.
  if (argc == 2 && std::strcmp(argv[1], "--child-none") == 0) return BenchTiming::ReportPeakToParent(0);
  size_t textMegabytes = 200;
  // Takes --text-mb out of the arguments before the benchmark library parses them. The program
  // name stays first, as Initialize expects.
  std::vector<char*> rest{argv[0]};
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--text-mb") == 0 && i + 1 < argc) {
      textMegabytes = std::strtoul(argv[++i], nullptr, 10);
    } else {
      rest.push_back(argv[i]);
    }
  }
  int restCount = static_cast<int>(rest.size());
  benchmark::Initialize(&restCount, rest.data());

  // The process id keeps runs going on at the same time in separate directories.
  const std::string directory = "/tmp/vistrel_process_bench_" + std::to_string(::getpid());
  ::mkdir(directory.c_str(), 0700);
  std::vector<std::string> written;
  for (DocumentShape shape : {DocumentShape::X3domPage, DocumentShape::TextHeavy, DocumentShape::AttributeHeavy}) {
    const std::string name = XmlBench::ShapeName(shape);
    const std::string path = directory + "/" + name + ".xml";
    if (XmlBench::WriteDocument(shape, path, kDocumentBytes) == 0) return 1;
    written.push_back(path);
    // The iteration count is fixed so that the library does not choose its own, and each iteration
    // is one round of three children.
    benchmark::RegisterBenchmark(("Process/" + name).c_str(), Process, name, path)
        ->Iterations(kRounds)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  const std::string without = directory + "/page.xml", with = directory + "/page_with_text.xml";
  // The plain page must be written first, as the second call reads it. The shift turns megabytes
  // into bytes: 200 << 20 is 209,715,200.
  if (XmlBench::WriteDocument(DocumentShape::X3domPage, without, kTextPageBytes) == 0 ||
      !WritePageWithText(without, with, textMegabytes << 20)) {
    return 1;
  }
  written.push_back(without);
  written.push_back(with);
  benchmark::RegisterBenchmark(("TextNodeMemory/" + std::to_string(textMegabytes) + "MB").c_str(), TextNodeMemory,
                               without, with)
      ->Iterations(2)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("EmptyProcess", BenchTiming::TimeFreshChild, std::vector<std::string>{"--child-none"})
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  std::printf("\nOne fresh process per load, fork to waitpid; medians of %d rounds, the order turning each round\n"
              "(vs: the peer's time / ours, median of the per-round ratios; above 1 ours is faster)\n",
              kRounds);
  // Printed in the map's order, by name, not in the order of registration.
  for (const auto& [name, figures] : processFigures) {
    std::printf("  %-16s ours %6.0f ms %6.0f MB | expat %6.0f ms %6.0f MB | pugixml %6.0f ms %6.0f MB | "
                "vs expat %.2f  vs pugixml %.2f\n",
                name.c_str(), figures.sides[0].medianSeconds * 1e3, figures.sides[0].peakMegabytes,
                figures.sides[1].medianSeconds * 1e3, figures.sides[1].peakMegabytes,
                figures.sides[2].medianSeconds * 1e3, figures.sides[2].peakMegabytes, figures.versusExpat,
                figures.versusPugixml);
  }
  if (textFigures.without > 0) {
    std::printf("A %zu MB text node: peak %.0f MB with it, %.0f MB without, ratio %.2f\n", textMegabytes,
                textFigures.with, textFigures.without, textFigures.with / textFigures.without);
  }
  // Each file made above must be in this list, because rmdir removes only an empty directory.
  for (const std::string& path : written) std::remove(path.c_str());
  ::rmdir(directory.c_str());
  return 0;
}
