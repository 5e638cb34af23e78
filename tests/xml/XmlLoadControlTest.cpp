// A controlled load: progress in pieces up to the file's size, a cancel seen
// at any point without a console line or a leak, and the error line either
// written as a plain load writes it or kept for the caller.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "ConsoleCapture.h"
#include "Wexo_Wrapper/Tracking.h"
#include "XML/XmlDocument.h"
#include "XML/XmlLoadControl.h"

namespace {

// A file of its own per test, removed at the end.
class TempFile {
public:
  explicit TempFile(const std::string& bytes) {
    // The counter separates files within one process and the process id separates test processes
    // running side by side, which share the temporary directory.
    static int serial = 0;
    _path = ::testing::TempDir() + "xml_load_control_" + std::to_string(::getpid()) + "_" + std::to_string(++serial) +
            ".xml";
    // The stream is a temporary, so it is flushed and closed by the end of this statement, before
    // a test opens the path. Binary mode keeps the file size equal to bytes.size(), which the
    // progress checks rely on.
    std::ofstream(_path, std::ios::binary) << bytes;
  }
  // The result is ignored, because the missing-file case has already removed the file itself.
  ~TempFile() { std::remove(_path.c_str()); }
  const char* Path() const { return _path.c_str(); }

private:
  std::string _path;
};

// About a megabyte: many pieces, a few thousand elements.
std::string LargeDocument() {
  std::string bytes = "<?xml version=\"1.0\"?>\n<root>\n";
  // Each line is about 250 bytes, so a megabyte takes around 4200 items with two elements each,
  // well above the 4000 elements the test asks for.
  for (int i = 0; bytes.size() < 1024 * 1024; ++i) {
    bytes += "  <item id=\"" + std::to_string(i) + "\" padding=\"" + std::string(200, 'x') + "\"><leaf></leaf></item>\n";
  }
  bytes += "</root>\n";
  return bytes;
}

// The node passed in is not counted, so a document gives the number of its elements:
// <a><b></b></a> gives 2.
size_t CountElements(const Xml::XmlNode& node) {
  size_t count = 0;
  for (uint32_t i = 0; i < node.GetChildren().GetCount(); ++i) count += 1 + CountElements(*node.GetChildren().GetAt(i));
  return count;
}

TEST(LoadControl, ProgressRisesInPiecesToTheFileSizeAndTheTreeIsAPlainLoads) {
  const std::string bytes = LargeDocument();
  TempFile file(bytes);
  Xml::XmlDocument plain;
  plain.Load(file.Path());

  ConsoleCapture console;
  Xml::XmlDocument document;
  Xml::LoadControl control;
  std::vector<uint64_t> seen;
  control.onProgress = [&](uint64_t read, uint64_t total) {
    EXPECT_EQ(total, bytes.size());
    seen.push_back(read);
  };
  EXPECT_EQ(document.Load(file.Path(), control), Xml::LoadResult::Loaded);

  // Fewer than three reports would mean the file came in one piece, and then the step checks below
  // would prove little.
  ASSERT_GE(seen.size(), 3u);
  // The first report comes before any byte has been read.
  EXPECT_EQ(seen.front(), 0u);
  for (size_t i = 1; i < seen.size(); ++i) {
    // Strictly greater, so no count is reported twice, not even at the end of the file.
    EXPECT_GT(seen[i], seen[i - 1]) << i;
    EXPECT_LE(seen[i] - seen[i - 1], Xml::LoadControl::kPieceBytes) << i;
  }
  EXPECT_EQ(seen.back(), bytes.size());
  EXPECT_EQ(control.BytesRead(), bytes.size());
  EXPECT_EQ(control.TotalBytes(), bytes.size());
  EXPECT_EQ(CountElements(document), CountElements(plain));
  EXPECT_GT(CountElements(document), 4000u);
  EXPECT_EQ(console.Count(), 0u);
}

// Where the cancel is made: before the load, or from the progress callback
// once this many bytes have been read (0: at the opening call).
struct CancelCase {
  const char* label;
  bool beforeLoad;
  uint64_t atBytes;
};

std::ostream& operator<<(std::ostream& out, const CancelCase& c) { return out << c.label; }

class LoadCancel : public ::testing::TestWithParam<CancelCase> {};

TEST_P(LoadCancel, EndsCancelledSilentlyAndTheDocumentFreesEverything) {
  const CancelCase& c = GetParam();
  const std::string bytes = LargeDocument();
  TempFile file(bytes);
  // The table can't know the file's size, so UINT64_MAX stands for it.
  const uint64_t atBytes = c.atBytes == UINT64_MAX ? bytes.size() : c.atBytes;

  ConsoleCapture console;
  const size_t before = CMemoryTracker_GetLiveCount();
  uint64_t readWhenCancelled = 0;
  {
    Xml::XmlDocument document;
    Xml::LoadControl control;
    if (c.beforeLoad) control.Cancel();
    control.onProgress = [&](uint64_t read, uint64_t) {
      // After a cancel the callback may repeat the same count but not a higher one. When the
      // cancel came before the load, readWhenCancelled is still 0, so any byte read fails.
      EXPECT_FALSE(control.IsCancelled() && read > readWhenCancelled) << "a piece was read after the cancel";
      // Acts once only, which keeps the count of the first cancel. With atBytes 1 the opening
      // report of 0 passes by and the first piece triggers it.
      if (!control.IsCancelled() && read >= atBytes) {
        readWhenCancelled = read;
        control.Cancel();
      }
    };
    // This holds even when the cancel comes with the last byte: having read the whole file does
    // not turn the result into Loaded.
    EXPECT_EQ(document.Load(file.Path(), control), Xml::LoadResult::Cancelled);
    EXPECT_EQ(control.BytesRead(), c.beforeLoad ? 0u : readWhenCancelled);
    // Only here is the tree known to be empty; a later cancel may leave elements behind, which the
    // document frees with itself.
    if (c.beforeLoad) {
      EXPECT_EQ(document.GetChildren().GetCount(), 0u);
    }
  }
  EXPECT_EQ(CMemoryTracker_GetLiveCount(), before);
  EXPECT_EQ(console.Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Points, LoadCancel,
                         ::testing::Values(CancelCase{"before_the_load", true, 0},
                                           CancelCase{"before_the_first_byte", false, 0},
                                           CancelCase{"after_the_first_piece", false, 1},
                                           CancelCase{"half_way", false, 512 * 1024},
                                           CancelCase{"at_the_last_piece", false, UINT64_MAX}),
                         [](const ::testing::TestParamInfo<CancelCase>& info) { return info.param.label; });

// A fault and a missing file give the plain load's line, written or kept.
struct FailureCase {
  const char* label;
  const char* bytes;  // null: no file at all
};

std::ostream& operator<<(std::ostream& out, const FailureCase& c) { return out << c.label; }

class LoadFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(LoadFailure, WritesThePlainLoadsLineOrKeepsIt) {
  const FailureCase& c = GetParam();
  TempFile file(c.bytes != nullptr ? c.bytes : "");
  // Creating the file and then removing it gives a path that is unique to this test and surely
  // absent.
  if (c.bytes == nullptr) std::remove(file.Path());

  std::vector<std::wstring> plainLines;
  {
    // The plain load has a capture of its own that ends with this block, so its line is not
    // counted among those of the controlled loads.
    ConsoleCapture console;
    Xml::XmlDocument plain;
    plain.Load(file.Path());
    plainLines = console.Texts(WEXO_CONSOLE_ERROR);
  }
  // A single line is required here because plainLines[0] is read below.
  ASSERT_EQ(plainLines.size(), 1u);

  // The line must end up in exactly one place, so each mode also checks that the other place stays
  // empty.
  for (bool keep : {false, true}) {
    ConsoleCapture console;
    Xml::XmlDocument document;
    Xml::LoadControl control;
    control.keepErrorLine = keep;
    EXPECT_EQ(document.Load(file.Path(), control), Xml::LoadResult::Failed);
    if (keep) {
      EXPECT_EQ(console.Count(), 0u);
      EXPECT_EQ(control.ErrorLine(), plainLines[0]);
    } else {
      EXPECT_EQ(console.Texts(WEXO_CONSOLE_ERROR), plainLines);
      EXPECT_TRUE(control.ErrorLine().empty());
    }
  }
}

// The mismatched tag lies on the second row, so the compared lines also have to agree on a
// position away from the start.
INSTANTIATE_TEST_SUITE_P(Faults, LoadFailure,
                         ::testing::Values(FailureCase{"unclosed_root", "<a><b></b>"},
                                           FailureCase{"mismatched_end_tag", "<a>\n  <b></c></a>"},
                                           FailureCase{"missing_file", nullptr}),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.label; });

}  // namespace
