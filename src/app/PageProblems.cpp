/*
 * Collects the console's error and warning lines for the current page and shows them in the status
 * bar, a list and a message box. BeginRead sets the last page's lines aside and, the first time,
 * hooks ReceiveLine into the console; ReceiveLine hands each line to Keep and then to the earlier
 * listener. EndRead shows the result, while CancelRead puts the old page back. lines and
 * categories run in parallel, so a change to one needs the same change to the other.
 */
#include "app/PageProblems.h"

#include <algorithm>
#include <exception>

#include "Wexo_Wrapper/String.h"
#include "Wexo_Wrapper/WexoAPI.h"
#include "app/LocalizedTexts.h"
#include "app/PageFile.h"
#include "wexo/core.h"

// The console calls through this link, not through the object: when another
// listener was set on top of ours and is still there as the object goes, the
// link stays behind and only passes lines on.
struct PageProblems::SinkLink {
  WexoConsoleSink previous = nullptr;
  void* previousContext = nullptr;
  PageProblems* owner = nullptr;
};

namespace {

constexpr wchar_t loadErrorPrefix[] = L"Xml::XmlDocument::Load() ";
constexpr wchar_t rowMarker[] = L" at row ";
constexpr wchar_t htmlRouteMarker[] = L"; read as HTML.";
constexpr wchar_t columnMarker[] = L" at column ";

// The loader's line for an error that stopped the read:
// "Xml::XmlDocument::Load() <message> at row <row> at column <column>."
struct LoadError {
  // Row and column stay text, as they are only put into the message again.
  std::wstring message, row, column;
};

// Cuts from the end, so a message that itself contains " at row " stays whole.
// "Xml::XmlDocument::Load() Bad tag at row 12 at column 5." gives "Bad tag", "12" and "5"; the
// last length leaves out the closing full stop.
std::optional<LoadError> ParseLoadError(const std::wstring& line) {
  if (line.rfind(loadErrorPrefix, 0) != 0 || line.empty() || line.back() != L'.') return std::nullopt;
  const size_t columnAt = line.rfind(columnMarker);
  const size_t rowAt = columnAt != std::wstring::npos ? line.rfind(rowMarker, columnAt) : std::wstring::npos;
  const size_t messageAt = std::size(loadErrorPrefix) - 1;
  // With an empty message the row marker would begin at the prefix's own last blank, one place
  // before messageAt; such a line is refused, which also keeps the length below from wrapping
  // around.
  if (rowAt == std::wstring::npos || rowAt < messageAt) return std::nullopt;
  const size_t rowStart = rowAt + std::size(rowMarker) - 1;
  const size_t columnStart = columnAt + std::size(columnMarker) - 1;
  return LoadError{line.substr(messageAt, rowAt - messageAt), line.substr(rowStart, columnAt - rowStart),
                   line.substr(columnStart, line.size() - 1 - columnStart)};
}

String Formatted(const LocalizedText& text, const std::wstring& a0 = L"", const std::wstring& a1 = L"",
                 const std::wstring& a2 = L"", const std::wstring& a3 = L"") {
  return String::Format(Texts::Get(text).GetBuffer(), a0.c_str(), a1.c_str(), a2.c_str(), a3.c_str());
}

// "1 problem", "N problems"; the same for shapes.
String Counted(int count, const LocalizedText& one, const LocalizedText& many) {
  // Zero takes the plural text; ShowCount blanks its part before that can happen for problems.
  return count == 1 ? Texts::Get(one) : Formatted(many, std::to_wstring(count));
}

// The pointer is good only while text lives. A temporary may be passed within a single call, but
// the result must not be stored.
const wchar_t* TextOf(const String& text) { return text.GetBuffer() != nullptr ? text.GetBuffer() : L""; }

}  // namespace

PageProblems::~PageProblems() {
  // The click handler holds a pointer to this object, so it is taken back first.
  if (statusBar) statusBar->SetClickProc(nullptr, nullptr);
  if (sink == nullptr) return;
  WexoConsoleSink current = nullptr;
  void* currentContext = nullptr;
  CConsole_GetSink(&current, &currentContext);
  // The function alone does not tell whose hook is on top, as every PageProblems registers the
  // same one; the link does.
  if (current == &PageProblems::ReceiveLine && currentContext == sink) {
    CConsole_SetSink(sink->previous, sink->previousContext);
    delete sink;
  } else {
    sink->owner = nullptr;  // still called by a later listener: it only passes lines on now
  }
  sink = nullptr;
}

void PageProblems::Attach(StatusBar* bar, HWND frame) {
  frameWindow = frame;
  statusBar.reset();
  if (bar == nullptr) return;
  statusBar.emplace(*bar);
  statusBar->SetClickProc(&PageProblems::OnPartClicked, this);
}

void PageProblems::BeginRead(const std::wstring& path) {
  previousPath = std::move(pagePath);
  previousLines = std::move(lines);
  previousCategories = std::move(categories);
  pagePath = path;
  // Moving from a vector does not promise to leave it empty, so both are cleared.
  lines.clear();
  categories.clear();
  reading = true;
  readAsHtml = false;
  if (sink != nullptr) return;
  sink = new SinkLink;
  sink->owner = this;
  // The earlier listener is stored before ours is set, because ReceiveLine forwards through the
  // link from its first line on.
  CConsole_GetSink(&sink->previous, &sink->previousContext);
  CConsole_SetSink(&PageProblems::ReceiveLine, sink);
}

void PageProblems::EndRead(bool firstRead, int shapeCount) {
  reading = false;
  // The reader says nothing about a page that is not there.
  if (!String::FileExists(String(pagePath.c_str()))) {
    // Put in front, so the missing page heads the list.
    lines.insert(lines.begin(), TextOf(Formatted(Texts::PageNotFound, pagePath)));
    categories.insert(categories.begin(), WEXO_CONSOLE_ERROR);
  }
  ShowParts(shapeCount);
  // A reload passes false for firstRead and so raises no box, only the count.
  if (firstRead && !readAsHtml) ShowReadStopped();
}

// Lines collected by the cancelled read are dropped as the saved ones are moved back over them.
void PageProblems::CancelRead(int shapeCount) {
  reading = false;
  pagePath = std::move(previousPath);
  lines = std::move(previousLines);
  categories = std::move(previousCategories);
  ShowParts(shapeCount);
}

void PageProblems::ShowParts(int shapeCount) {
  if (!statusBar) return;
  ShowCount();
  statusBar->SetText(filePart, FileName().c_str());
  statusBar->SetText(shapesPart, TextOf(Counted(shapeCount, Texts::StatusOneShape, Texts::StatusShapes)));
}

void PageProblems::Show() {
  std::vector<std::wstring> shown;
  for (size_t i = 0; i < lines.size(); ++i) {
    shown.push_back((categories[i] == WEXO_CONSOLE_ERROR ? L"error: " : L"warning: ") + lines[i]);
  }
  // A second pass, because adding to shown may move its strings and leave earlier pointers
  // dangling.
  std::vector<const wchar_t*> texts;
  for (const std::wstring& line : shown) texts.push_back(line.c_str());
  const String title = Formatted(Texts::ProblemsTitle, FileName());
  Wnd::ShowListDialog(frameWindow, TextOf(title), texts.data(), static_cast<int>(texts.size()));
}

void PageProblems::ReceiveLine(int category, const wchar_t* text, void* context) {
  auto* link = static_cast<SinkLink*>(context);
  if (link->owner != nullptr && text != nullptr) link->owner->Keep(category, text);
  if (link->previous != nullptr) link->previous(category, text, link->previousContext);
}

void PageProblems::OnPartClicked(void* context, int part) {
  if (part != countPart) return;
  // The click arrives inside the toolkit's event handling: nothing may leave here.
  try {
    static_cast<PageProblems*>(context)->Show();
  } catch (const wchar_t* text) {
    Console::WriteError(text != nullptr ? text : L"");
  } catch (const std::exception&) {
    Console::WriteError(L"PageProblems::OnPartClicked() Showing the problems failed.\n");
  }
}

void PageProblems::Keep(int category, std::wstring text) {
  // "Xml::LoadPage() <file> is not well-formed XML; read as HTML."
  if (reading && category == WEXO_CONSOLE_INFORMATION && text.find(htmlRouteMarker) != std::wstring::npos) {
    // Noted ahead of the filter below, which drops information lines; EndRead then holds back the
    // message box.
    readAsHtml = true;
  }
  if (pagePath.empty() || (category != WEXO_CONSOLE_ERROR && category != WEXO_CONSOLE_WARNING)) return;
  // The line feed goes before the comparison, since the stored lines have none and a repeat would
  // not match.
  if (!text.empty() && text.back() == L'\n') text.pop_back();
  if (!reading && std::find(lines.begin(), lines.end(), text) != lines.end()) return;
  lines.push_back(std::move(text));
  categories.push_back(category);
  // During a read the count waits for ShowParts, called when the read ends or is cancelled.
  if (!reading && statusBar) ShowCount();
}

// Uses statusBar unchecked; ShowParts and Keep test it before calling.
void PageProblems::ShowCount() {
  const int count = static_cast<int>(lines.size());
  statusBar->SetText(countPart,
                     count == 0 ? L"" : TextOf(Counted(count, Texts::StatusOneProblem, Texts::StatusProblems)));
}

// Shows the first error line that ParseLoadError accepts and passes over the others, such as a
// missing page, so there is one box at most.
void PageProblems::ShowReadStopped() {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (categories[i] != WEXO_CONSOLE_ERROR) continue;
    if (const std::optional<LoadError> error = ParseLoadError(lines[i])) {
      const String text = Formatted(Texts::ReadStoppedMessage, pagePath, error->row, error->column, error->message);
      Wnd::MessageBox(frameWindow, TextOf(text), TextOf(Texts::Get(Texts::ReadStoppedTitle)), MB_OK);
      return;
    }
  }
}

std::wstring PageProblems::FileName() const { return PageFile::NameOf(pagePath); }
