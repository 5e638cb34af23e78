// The program's forwards to wexo: texts, console, themes, logging, system information.
#include <gtest/gtest.h>

#include <string>

#include "ConsoleCapture.h"
#include "Wexo_Wrapper/WexoAPI.h"

namespace {

// Calls the program's forwards to wexo and checks that arguments and answers pass through them
// unchanged. Console lines are caught by a ConsoleCapture and compared by category, text and
// order; the other forwards are checked against fixed texts, the wexo call behind them, or each
// other.
std::wstring Text(const String& s) { return s.GetBuffer() != nullptr ? s.GetBuffer() : L""; }

TEST(L10nGetText, AnswersTheDefaultOrEmpty) {
  EXPECT_EQ(Text(L10n::GetText(L"MAINFRAME|Menu|File", L"&File", L"menu", __FILE__)), L"&File");
  // With an empty or null default the answer has no buffer at all, not merely a text of length
  // zero.
  EXPECT_EQ(L10n::GetText(L"MAINFRAME|Menu|File", L"", L"menu", __FILE__).GetBuffer(), nullptr);
  EXPECT_EQ(L10n::GetText(L"MAINFRAME|Menu|File", nullptr, nullptr, nullptr).GetBuffer(), nullptr);
}

TEST(ConsoleForwards, ReachTheRightCategoryUnchanged) {
  ConsoleCapture capture;
  Console::WriteError(L"e\n");
  Console::WriteWarning(L"w\n");
  Console::WriteInformation(L"i\n");
  Console::WriteMessage(L"m\n");
  Console::WriteMessageFws(L"<%ls>\n", L"f");
  const std::vector<ConsoleLine> lines = capture.Lines();
  // Has to stop the test on a mismatch, since the loop below indexes five lines.
  ASSERT_EQ(lines.size(), 5u);
  const ConsoleLine expected[] = {{WEXO_CONSOLE_ERROR, L"e\n"},
                                  {WEXO_CONSOLE_WARNING, L"w\n"},
                                  {WEXO_CONSOLE_INFORMATION, L"i\n"},
                                  {WEXO_CONSOLE_MESSAGE, L"m\n"},
                                  {WEXO_CONSOLE_MESSAGE, L"<f>\n"}};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(lines[i].category, expected[i].category) << i;
    EXPECT_EQ(lines[i].text, expected[i].text) << i;
  }
}

TEST(LoggingForwards, SetAndNameTheLevel) {
  Logging::SetDebugLevel(1);
  EXPECT_EQ(Text(Logging::GetDebugLevelName()), L"Errors");
  // Also leaves logging switched off for whatever runs next in this process.
  Logging::SetDebugLevel(0);
  EXPECT_EQ(Text(Logging::GetDebugLevelName()), L"Off");
}

TEST(InformationForwards, AnswerWhatWexoAnswers) {
  EXPECT_EQ(SystemInfo::GetOsVersion(), CSystemInfo_GetOsVersion());
  EXPECT_TRUE(SystemInfo::GetLibVersion().Contains(L"wexo"));
  EXPECT_TRUE(Themes::Init());
  wchar_t name[64];
  const int result = Themes::GetCurrentThemeName(name, 64);
  // The name lookup answers 0 for success, and it must succeed exactly when Themed reports a
  // theme.
  EXPECT_EQ(result == 0, Themes::Themed());
  Themes::Release();
}

}  // namespace
