// The console: categories, the prefixes and their colour, UTF-8 output and the sink.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>

#include <string>

#include "ConsoleCapture.h"
#include "StderrCapture.h"
#include "wexo/core.h"

namespace {

using WriteFunction = void (*)(const wchar_t*);

struct CategoryCase {
  const char* name;
  WriteFunction write;
  int category;
  const char* prefix;
};

// Each row pairs a write function with the category the sink must report and the prefix standard
// error must show; a plain message has none.
const CategoryCase kCategoryCases[] = {
    {"Error", CConsole_WriteError, WEXO_CONSOLE_ERROR, "error: "},
    {"Warning", CConsole_WriteWarning, WEXO_CONSOLE_WARNING, "warning: "},
    {"Information", CConsole_WriteInformation, WEXO_CONSOLE_INFORMATION, "info: "},
    {"Message", CConsole_WriteMessage, WEXO_CONSOLE_MESSAGE, ""},
};

class ConsoleCategoryTest : public ::testing::TestWithParam<CategoryCase> {};

// Standard error gets the prefix, while the sink gets the bare text and learns the kind from the
// category. The line count is an ASSERT because Lines()[0] must exist before it is read.
TEST_P(ConsoleCategoryTest, WritesOneLineWithPrefixAndReportsCategoryToSink) {
  const CategoryCase& c = GetParam();
  ConsoleCapture capture;
  StderrCapture err;
  c.write(L"X3D::Parser::ReadWorld(): No 'x3d' object found in HTML document.\n");
  EXPECT_EQ(err.Text(), std::string(c.prefix) + "X3D::Parser::ReadWorld(): No 'x3d' object found in HTML document.\n");
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].category, c.category);
  EXPECT_EQ(capture.Lines()[0].text, L"X3D::Parser::ReadWorld(): No 'x3d' object found in HTML document.\n");
}

// The missing line feed is added on standard error alone; the sink still sees the text as passed.
// The null write must reach neither, which the single expected line checks in both places.
TEST_P(ConsoleCategoryTest, AddsTheMissingLineFeedAndIgnoresNull) {
  const CategoryCase& c = GetParam();
  ConsoleCapture capture;
  StderrCapture err;
  c.write(L"no line feed");
  c.write(nullptr);
  EXPECT_EQ(err.Text(), std::string(c.prefix) + "no line feed\n");
  EXPECT_EQ(capture.Texts(), std::vector<std::wstring>{L"no line feed"});
}

// Row names become part of the test names, so googletest needs them unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Categories, ConsoleCategoryTest, ::testing::ValuesIn(kCategoryCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct Utf8Case {
  const char* name;
  std::wstring text;
  std::string bytes;
};

// U+00FC comes out as C3 BC: 0xC0 plus its top bits 3, then 0x80 plus its low six bits 0x3C. EF BF
// BD is U+FFFD, the replacement character. The Latin1 literal is split before "e" because the hex
// escape would take it as another digit.
const Utf8Case kUtf8Cases[] = {
    {"Ascii", L"abc", "abc"},
    {"Latin1", L"Gr\u00FC\u00DFe", "Gr\xC3\xBC\xC3\x9F" "e"},
    {"ThreeBytes", L"\u20AC", "\xE2\x82\xAC"},
    {"FourBytes", std::wstring(1, static_cast<wchar_t>(0x1F600)), "\xF0\x9F\x98\x80"},
    // an undecodable path byte kept as U+DC00 + byte goes out as that byte
    {"EscapedByte", std::wstring(1, static_cast<wchar_t>(0xDCFF)), "\xFF"},
    {"LoneSurrogate", std::wstring(1, static_cast<wchar_t>(0xD800)), "\xEF\xBF\xBD"},
    {"BeyondUnicode", std::wstring(1, static_cast<wchar_t>(0x110000)), "\xEF\xBF\xBD"},
};

class ConsoleUtf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(ConsoleUtf8Test, EncodesWideTextAsUtf8) {
  StderrCapture err;
  CConsole_WriteMessage((GetParam().text + L"\n").c_str());
  EXPECT_EQ(err.Text(), GetParam().bytes + "\n");
}

INSTANTIATE_TEST_SUITE_P(Texts, ConsoleUtf8Test, ::testing::ValuesIn(kUtf8Cases),
                         [](const auto& info) { return std::string(info.param.name); });

struct FwsCase {
  const char* name;
  const wchar_t* format;
  const wchar_t* text;
  std::wstring expected;
};

// The first %ls takes the text and %% becomes one percent sign, while a second %ls comes out as
// written. Null text counts as empty.
const FwsCase kFwsCases[] = {
    {"Substitutes", L"Loading '%ls'.\n", L"sample_01.htm", L"Loading 'sample_01.htm'.\n"},
    {"OnlyFirstOccurrence", L"%ls and %ls\n", L"a", L"a and %ls\n"},
    {"PercentPercent", L"100%% %ls\n", L"done", L"100% done\n"},
    // conversions other than %ls are not formats here: they stay as written
    {"OtherConversionsStay", L"%s %d %n %ls\n", L"x", L"%s %d %n x\n"},
    {"NullText", L"[%ls]\n", nullptr, L"[]\n"},
    {"NoPlaceholder", L"plain\n", L"unused", L"plain\n"},
};

class ConsoleFwsTest : public ::testing::TestWithParam<FwsCase> {};

TEST_P(ConsoleFwsTest, ExpandsOnlyTheTextPlaceholder) {
  ConsoleCapture capture;
  CConsole_WriteMessageFws(GetParam().format, GetParam().text);
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].category, WEXO_CONSOLE_MESSAGE);
  EXPECT_EQ(capture.Lines()[0].text, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Formats, ConsoleFwsTest, ::testing::ValuesIn(kFwsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConsoleFws, NullFormatWritesNothing) {
  ConsoleCapture capture;
  CConsole_WriteMessageFws(nullptr, L"x");
  EXPECT_TRUE(capture.Lines().empty());
}

// The inner block ends the first capture before the second is made, so "third" is seen by the
// later one alone. Contains must match text and category together: "second" is found as a message,
// not as an error.
TEST(ConsoleSink, KeepsOrderAndStopsWhenRemoved) {
  {
    ConsoleCapture capture;
    CConsole_WriteError(L"first\n");
    CConsole_WriteMessage(L"second\n");
    EXPECT_EQ(capture.Texts(), (std::vector<std::wstring>{L"first\n", L"second\n"}));
    EXPECT_EQ(capture.Count(WEXO_CONSOLE_ERROR), 1u);
    EXPECT_TRUE(capture.Contains(L"second", WEXO_CONSOLE_MESSAGE));
    EXPECT_FALSE(capture.Contains(L"second", WEXO_CONSOLE_ERROR));
    capture.Clear();
    EXPECT_TRUE(capture.Lines().empty());
  }
  ConsoleCapture later;
  CConsole_WriteMessage(L"third\n");
  EXPECT_EQ(later.Texts(), std::vector<std::wstring>{L"third\n"});
}

// A sink that logs itself must not dead-lock the console.
TEST(ConsoleSink, SinkMayWriteToTheConsole) {
  // The sink is a plain function pointer, so its lambda can capture nothing and uses a static
  // counter. The counter is zeroed because a static keeps its value when the test is repeated in
  // one process.
  static int calls = 0;
  calls = 0;
  CConsole_SetSink(
      [](int, const wchar_t*, void*) {
        // "outer" makes call 1, which writes once more; that line makes call 2, which writes
        // nothing, so the recursion ends at two.
        if (++calls == 1) CConsole_WriteMessage(L"from the sink\n");
      },
      nullptr);
  CConsole_WriteMessage(L"outer\n");
  CConsole_SetSink(nullptr, nullptr);
  EXPECT_EQ(calls, 2);
}

// The inner capture passes its line on, so the outer one holds both in order. The write after the
// inner has gone shows that the outer is the sink again.
TEST(ConsoleSink, NestedCapturesPassLinesOutwardAndRestoreTheOuter) {
  ConsoleCapture outer;
  {
    ConsoleCapture inner;
    CConsole_WriteWarning(L"inner\n");
    EXPECT_EQ(inner.Texts(), std::vector<std::wstring>{L"inner\n"});
  }
  CConsole_WriteMessage(L"outer\n");
  EXPECT_EQ(outer.Texts(), (std::vector<std::wstring>{L"inner\n", L"outer\n"}));
}

// Sets an environment variable, or unsets it for nullptr, and restores it after.
class ScopedEnvironment {
public:
  ScopedEnvironment(const char* name, const char* value) : _name(name) {
    const char* old = std::getenv(name);
    _had = old != nullptr;
    // The old value is copied because setenv may invalidate the pointer getenv gave. _had keeps an
    // empty value apart from an unset one.
    if (_had) _old = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    if (_had) {
      setenv(_name, _old.c_str(), 1);
    } else {
      unsetenv(_name);
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
  const char* _name;
  bool _had = false;
  std::string _old;
};

// The order and texts must match kPlainLines and kColouredLines.
void WriteOneOfEach() {
  CConsole_WriteError(L"bad\n");
  CConsole_WriteWarning(L"careful\n");
  CConsole_WriteInformation(L"note\n");
  CConsole_WriteMessage(L"plain\n");
}

// What the console writes while standard error is a pseudo terminal; empty when none can be opened.
std::string WrittenToTerminal(bool& opened) {
  int master = -1, slave = -1;
  opened = openpty(&master, &slave, nullptr, nullptr, nullptr) == 0;
  if (!opened) return std::string();
  struct termios mode;
  tcgetattr(slave, &mode);
  cfmakeraw(&mode);  // no "\n" to "\r\n" translation
  tcsetattr(slave, TCSANOW, &mode);
  // Flushed before and after the swap, so that text buffered earlier stays out of the terminal and
  // the four lines do not end up in the restored stream.
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  dup2(slave, STDERR_FILENO);
  // Nothing reads the master until all four lines are written, so they must fit the terminal's
  // buffer.
  WriteOneOfEach();
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  close(slave);  // the master then reads what was written, then end of file
  std::string seen;
  char buffer[256];
  for (;;) {
    struct pollfd ready = {master, POLLIN, 0};
    if (poll(&ready, 1, 2000) <= 0) break;  // a wrong, shorter output must not hang the test
    const ssize_t n = read(master, buffer, sizeof buffer);
    // Once the slave is closed and drained, Linux reports an error from read rather than 0; both
    // end the loop.
    if (n <= 0) break;
    seen.append(buffer, static_cast<size_t>(n));
  }
  close(master);
  return seen;
}

const char kPlainLines[] = "error: bad\nwarning: careful\ninfo: note\nplain\n";
// The prefix's word is coloured; the text after it and plain messages are not.
const char kColouredLines[] =
    "\x1b[31merror:\x1b[0m bad\n\x1b[33mwarning:\x1b[0m careful\n\x1b[36minfo:\x1b[0m note\nplain\n";

struct ColourCase {
  const char* name;
  bool terminal;
  const char* noColor;  // nullptr: unset
  const char* term;
  bool coloured;
};

// All twelve mixes of output, NO_COLOR (unset, empty, set) and TERM. Colour needs a terminal, a
// TERM other than dumb and NO_COLOR unset or empty, which leaves two rows.
const ColourCase kColourCases[] = {
    {"TerminalNoColorUnsetXterm", true, nullptr, "xterm", true},
    {"TerminalNoColorEmptyXterm", true, "", "xterm", true},
    {"TerminalNoColorSetXterm", true, "1", "xterm", false},
    {"TerminalNoColorUnsetDumb", true, nullptr, "dumb", false},
    {"TerminalNoColorEmptyDumb", true, "", "dumb", false},
    {"TerminalNoColorSetDumb", true, "1", "dumb", false},
    {"FileNoColorUnsetXterm", false, nullptr, "xterm", false},
    {"FileNoColorEmptyXterm", false, "", "xterm", false},
    {"FileNoColorSetXterm", false, "1", "xterm", false},
    {"FileNoColorUnsetDumb", false, nullptr, "dumb", false},
    {"FileNoColorEmptyDumb", false, "", "dumb", false},
    {"FileNoColorSetDumb", false, "1", "dumb", false},
};

class ConsoleColourTest : public ::testing::TestWithParam<ColourCase> {};

// Both variables are set before the write and restored on each way out, the skip included. When
// the cases share a process, a colour choice kept from an earlier case would show up as a failure.
TEST_P(ConsoleColourTest, AlwaysWritesThePrefixAndColoursItOnlyOnAShowingTerminal) {
  const ColourCase& c = GetParam();
  ScopedEnvironment noColor("NO_COLOR", c.noColor);
  ScopedEnvironment term("TERM", c.term);
  std::string seen;
  if (c.terminal) {
    bool opened = false;
    seen = WrittenToTerminal(opened);
    if (!opened) GTEST_SKIP() << "no pseudo terminal";
  } else {
    StderrCapture err;
    WriteOneOfEach();
    seen = err.Text();
  }
  EXPECT_EQ(seen, c.coloured ? kColouredLines : kPlainLines);
}

INSTANTIATE_TEST_SUITE_P(Outputs, ConsoleColourTest, ::testing::ValuesIn(kColourCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AllocConsole, SucceedsWithoutDoingAnything) { EXPECT_EQ(AllocConsole(), TRUE); }

}  // namespace
