// What the window shows of the page it read: the problems part, the file name
// and the shape count in the status bar, the list that View › Problems and a
// click on the part open, and the message box for an XML error that stopped
// the read. This executable lives in a folder of its own whose
// Resources/sample_01.htm is the page named by VISTREL_PROBLEMS_PAGE.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "ConsoleCapture.h"
#include "Wexo_Wrapper/PathEx.h"
#include "Wexo_Wrapper/Tracking.h"
#include "X3D/X3DParser.h"
#include "support/ViewerSession.h"

using namespace wexo::testing;

namespace {

struct ProblemsCase {
  const char* page;
  // The problem lines as kept, "{page}" standing for the page's path.
  std::vector<std::wstring> lines;
  const wchar_t* countText;
  const wchar_t* shapesText;
  // The texts of the message boxes of the first read, "{page}" as above.
  std::vector<std::wstring> messageBoxes;
  // Which of the lines are warnings (the others are errors).
  std::vector<size_t> warnings = {};
};

const ProblemsCase kCases[] = {
    {"start", {}, L"", L"5 shapes", {}},
    // Not well-formed XML: read again as HTML, which reads every shape; the read did not stop.
    {"xml_error",
     {L"Xml::XmlDocument::Load() Unexpected end tag. at row 12 at column 9."},
     L"1 problem",
     L"3 shapes",
     {}},
    // The same fault in a page the HTML route refuses (not UTF-8): the read stopped there.
    {"xml_error_latin1",
     {L"Xml::XmlDocument::Load() Unexpected end tag. at row 13 at column 9.",
      L"Xml::LoadPage() sample_01.htm is not well-formed XML and its encoding is not UTF-8, the only one the "
      L"HTML reading takes."},
     L"2 problems",
     L"2 shapes",
     {L"Reading {page} stopped at row 13, column 9:\nUnexpected end tag.\n\n"
      L"The scene shows what was read before that point."},
     {1}},
    {"reader_messages",
     {L"X3D::Parser::ReadTransformContent(): Unexpected attribute 'pivot' found.",
      L"X3D::Parser::ReadSceneContent(): Unexpected node 'inline' found."},
     L"2 problems",
     L"1 shape",
     {}},
    // Found at the first frame, after the read; reported once, though every frame tries again.
    {"missing_texture",
     {L"OpenGL::LoadFile() Failed to load texture image file!",
      L"OpenGL::LoadFile() '{folder}/Resources/no_such_texture.bmp' cannot be opened (No such file or directory).",
      L" OpenGL::AddTexture() Failed to assign bitmap to new texture (name/id)!"},
     L"3 problems",
     L"1 shape",
     {},
     {1}},
    {"missing_page", {L"The page {page} was not found."}, L"1 problem", L"0 shapes", {}},
};

void PrintTo(const ProblemsCase& c, std::ostream* os) { *os << c.page; }

std::vector<ProblemsCase> ThisPage() {
  std::vector<ProblemsCase> pages;
  for (const ProblemsCase& c : kCases) {
    if (std::strcmp(c.page, VISTREL_PROBLEMS_PAGE) == 0) pages.push_back(c);
  }
  return pages;
}

std::wstring InFolder(const wchar_t* file) {
  std::wstring path = PathEx::GetModulePath().GetBuffer();
  return path + L"/" + file;
}

std::wstring StartPagePath() { return InFolder(L"Resources/sample_01.htm"); }

// "{page}" stands for the page's path, "{folder}" for this executable's folder.
std::wstring WithPage(std::wstring text) {
  const size_t at = text.find(L"{page}");
  if (at != std::wstring::npos) text.replace(at, 6, StartPagePath());
  const size_t folderAt = text.find(L"{folder}");
  if (folderAt != std::wstring::npos) text.replace(folderAt, 8, InFolder(L"").substr(0, InFolder(L"").size() - 1));
  return text;
}

std::vector<std::wstring> WithPage(const std::vector<std::wstring>& texts) {
  std::vector<std::wstring> out;
  for (const std::wstring& text : texts) out.push_back(WithPage(text));
  return out;
}

// The list shows each line after its console category.
std::vector<std::wstring> AsListed(const std::vector<std::wstring>& lines, const std::vector<size_t>& warnings) {
  std::vector<std::wstring> listed;
  for (size_t i = 0; i < lines.size(); ++i) {
    const bool warning = std::find(warnings.begin(), warnings.end(), i) != warnings.end();
    listed.push_back((warning ? L"warning: " : L"error: ") + lines[i]);
  }
  return listed;
}

std::vector<std::wstring> TextsOf(const std::vector<MessageBoxRecord>& boxes) {
  std::vector<std::wstring> texts;
  for (const MessageBoxRecord& box : boxes) texts.push_back(box.text);
  return texts;
}

// The dialogs record what they would show for the whole run.
class ProblemsTest : public ::testing::TestWithParam<ProblemsCase> {
protected:
  void SetUp() override {
    SetMessageBoxAutoAnswer(true);
    SetListDialogAutoAnswer(true);
    TakeMessageBoxRecords();
    TakeListDialogRecords();
  }
  void TearDown() override {
    SetMessageBoxAutoAnswer(false);
    SetListDialogAutoAnswer(false);
  }
};

TEST_P(ProblemsTest, TheStatusBarCountsThePagesProblemsAndTheListShowsThem) {
  const ProblemsCase* c = &GetParam();
  ConsoleCapture console;
  const ViewerRun run = RunViewer(
      {{400,
        [c](VistrelMainFrame& frame) {
          const HWND window = FrameWindow(frame);
          const std::vector<MessageBoxRecord> boxes = TakeMessageBoxRecords();
          EXPECT_EQ(TextsOf(boxes), WithPage(c->messageBoxes));
          for (const MessageBoxRecord& box : boxes) EXPECT_EQ(box.title, L"Page not read completely");
          EXPECT_EQ(frame.GetPageProblems().Lines(), WithPage(c->lines));
          EXPECT_EQ(frame.GetPageProblems().Count(), c->lines.size());
          EXPECT_EQ(GetStatusText(window, 0), L"Ready.");
          EXPECT_EQ(GetStatusText(window, PageProblems::countPart), c->countText);
          EXPECT_EQ(GetStatusText(window, PageProblems::filePart), L"sample_01.htm");
          EXPECT_EQ(GetStatusText(window, PageProblems::shapesPart), c->shapesText);

          // View › Problems and a click on the count open the list; a click elsewhere does not.
          ASSERT_TRUE(ActivateMenuCommand(window, IDM_VIEW_PROBLEMS));
          ASSERT_TRUE(ClickStatusPart(window, PageProblems::countPart));
          ASSERT_TRUE(ClickStatusPart(window, PageProblems::filePart));
          const std::vector<ListDialogRecord> lists = TakeListDialogRecords();
          ASSERT_EQ(lists.size(), 2u);
          for (const ListDialogRecord& list : lists) {
            EXPECT_EQ(list.title, L"Problems of sample_01.htm");
            EXPECT_EQ(list.lines, AsListed(WithPage(c->lines), c->warnings));
          }
        }},
       // More frames, the same problems.
       {300, [c](VistrelMainFrame& frame) {
          EXPECT_EQ(frame.GetPageProblems().Lines(), WithPage(c->lines));
          EXPECT_EQ(GetStatusText(FrameWindow(frame), PageProblems::countPart), c->countText);
        }}});
  EXPECT_EQ(run.trackedAfter, run.trackedBefore) << "tracked objects left alive";
  // Every console line the problems came from still reached the listener set before.
  const std::vector<std::wstring> lines = WithPage(c->lines);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::wstring& line = lines[i];
    if (line.rfind(L"The page ", 0) == 0) continue;  // the window's own line, not a console line
    const bool warning = std::find(c->warnings.begin(), c->warnings.end(), i) != c->warnings.end();
    EXPECT_TRUE(console.Contains(line + L"\n", warning ? WEXO_CONSOLE_WARNING : WEXO_CONSOLE_ERROR))
        << std::string(line.begin(), line.end());
  }
}

INSTANTIATE_TEST_SUITE_P(Page, ProblemsTest, ::testing::ValuesIn(ThisPage()),
                         [](const ::testing::TestParamInfo<ProblemsCase>& info) { return info.param.page; });

// The page read again (a reload: no message box) and then a page without
// problems: the count follows the page that was read last.
TEST_F(ProblemsTest, ReadingAgainReplacesTheLastPagesProblems) {
  if (std::strcmp(VISTREL_PROBLEMS_PAGE, "xml_error") != 0) GTEST_SKIP() << "read again on the XML error page";
  RunViewer({{400, [](VistrelMainFrame& frame) {
                const HWND window = FrameWindow(frame);
                TakeMessageBoxRecords();
                PageProblems& problems = frame.GetPageProblems();
                const auto read = [&problems](const std::wstring& path, const wchar_t* file) {
                  Scene* scene = VISTREL_NEW(Scene);
                  problems.BeginRead(path);
                  X3D::Parser::ReadWorld(PathEx::GetModulePath(), file, scene);
                  problems.EndRead(false, static_cast<int>(scene->GetChildren().size()));
                  VISTREL_DELETE(scene);
                };

                read(StartPagePath(), L"Resources/sample_01.htm");
                EXPECT_EQ(problems.Count(), 1u);
                EXPECT_EQ(GetStatusText(window, PageProblems::countPart), L"1 problem");
                EXPECT_TRUE(TakeMessageBoxRecords().empty()) << "a page read again shows no message box";

                read(InFolder(L"Pages/good.htm"), L"Pages/good.htm");
                EXPECT_EQ(problems.Count(), 0u);
                EXPECT_EQ(GetStatusText(window, PageProblems::countPart), L"");
                EXPECT_EQ(GetStatusText(window, PageProblems::filePart), L"good.htm");
                EXPECT_EQ(GetStatusText(window, PageProblems::shapesPart), L"5 shapes");
                ASSERT_TRUE(ActivateMenuCommand(window, IDM_VIEW_PROBLEMS));
                const std::vector<ListDialogRecord> lists = TakeListDialogRecords();
                ASSERT_EQ(lists.size(), 1u);
                EXPECT_EQ(lists[0].title, L"Problems of good.htm");
                EXPECT_TRUE(lists[0].lines.empty());
              }}});
}

// At the window's first size the first part holds "Ready." and the grid's
// reasons for a refused number, the others their longest usual texts.
TEST_F(ProblemsTest, EveryPartIsWideEnoughForItsTexts) {
  if (std::strcmp(VISTREL_PROBLEMS_PAGE, "start") != 0) GTEST_SKIP() << "measured on the start page";
  RunViewer({{400, [](VistrelMainFrame& frame) {
                const HWND window = FrameWindow(frame);
                const std::vector<int> widths = GetStatusPartWidths(window);
                ASSERT_EQ(widths.size(), 7u);
                const std::vector<std::pair<int, const wchar_t*>> texts = {
                    {0, L"Enter a number from 0 to 1"},
                    {PageProblems::countPart, L"12 problems"},
                    {PageProblems::filePart, L"sample_01.htm"},
                    {PageProblems::shapesPart, L"25 shapes"},
                    {4, L"Zoom \u00D70.25"},
                    {5, L"Orthographic"},
                    {6, L"60.0 frames/s"}};
                constexpr int margins = 10;  // the bar leaves this much of a part's width free of text
                constexpr int grip = 18;     // the size grip in the last part
                for (const auto& [part, text] : texts) {
                  const int room = widths[part] - margins - (part == 6 ? grip : 0);
                  EXPECT_GE(room, GetStatusTextWidth(window, text)) << "part " << part;
                }
              }}});
}

}  // namespace
