#include "app/PageReading.h"

#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "Wexo_Wrapper/Tracking.h"
#include "Wexo_Wrapper/WexoAPI.h"
#include "Wexo_Wrapper/WexoProgressAPI.h"
#include "X3D/X3DParser.h"
#include "XML/HtmlPage.h"
#include "XML/XmlDocument.h"
#include "XML/XmlLoadControl.h"
#include "app/PageFile.h"

namespace PageReading {

namespace {

constexpr auto kPumpInterval = std::chrono::milliseconds(10);

// What the GUI thread and the worker share. The worker owns the document.
class Job {
public:
  enum class Stage { Loading, Loaded, Released, Finished };

  explicit Job(std::string narrowPath) : _path(std::move(narrowPath)) { control.keepErrorLine = true; }

  Xml::LoadControl control;

  void Work() {
    {
      Xml::XmlDocument document;
      _result = document.Load(_path.c_str(), control);
      _document = &document;
      Advance(Stage::Loaded);
      WaitFor(Stage::Released);
      _document = nullptr;
    }  // the tree goes here, on the thread that built it
    Advance(Stage::Finished);
  }

  // On the GUI thread: turns the loop until the stage is reached; onPass runs
  // once per pass. A small page is done before the first pass is needed.
  template <typename OnPass>
  void PumpUntil(Stage stage, OnPass onPass) {
    std::unique_lock<std::mutex> lock(_mutex);
    while (!_changed.wait_for(lock, kPumpInterval, [&] { return _stage >= stage; })) {
      lock.unlock();
      MessageLoop::Pump();
      onPass();
      lock.lock();
    }
  }

  // After Loaded, until Release.
  Xml::LoadResult LoadResult() const { return _result; }
  const Xml::XmlDocument& Document() const { return *_document; }
  void Release() { Advance(Stage::Released); }

private:
  void Advance(Stage stage) {
    {
      std::lock_guard<std::mutex> lock(_mutex);
      _stage = stage;
    }
    _changed.notify_all();
  }
  void WaitFor(Stage stage) {
    std::unique_lock<std::mutex> lock(_mutex);
    _changed.wait(lock, [&] { return _stage >= stage; });
  }

  const std::string _path;
  std::mutex _mutex;
  std::condition_variable _changed;
  Stage _stage = Stage::Loading;
  Xml::LoadResult _result = Xml::LoadResult::Failed;
  const Xml::XmlDocument* _document = nullptr;
};

uint64_t FileSize(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? static_cast<uint64_t>(status.st_size) : 0;
}

std::string NarrowCopy(const String& path) {
  char* narrow = path.ToNarrow();
  if (narrow == nullptr) return std::string();
  std::string copy(narrow);
  UnregisterGlobalFree(narrow, __FILE__, __LINE__);
  GlobalFree(narrow);
  return copy;
}

std::wstring ProgressMessage(const String& path) {
  return L"Reading " + PageFile::NameOf(path.GetBuffer() != nullptr ? path.GetBuffer() : L"") + L"\u2026";
}

bool gReading = false;

}  // namespace

Result ReadPage(HWND frame, const String& path, X3DGroupingNode& target) {
  if (gReading) return Result::Cancelled;
  if (!String::FileExists(path)) return Result::NotRead;
  gReading = true;

  const std::string narrowPath = NarrowCopy(path);
  Job job(narrowPath);
  std::unique_ptr<ProgressDialog> dialog;
  if (FileSize(narrowPath) >= kProgressDialogBytes) {
    dialog = std::make_unique<ProgressDialog>(frame, L"Reading page", ProgressMessage(path).c_str());
  }
  std::thread worker([&job] { job.Work(); });

  job.PumpUntil(Job::Stage::Loaded, [&] {
    if (dialog == nullptr) return;
    const uint64_t total = job.control.TotalBytes();
    const int permille = total > 0 ? static_cast<int>(job.control.BytesRead() * 1000 / total) : 0;
    if (!dialog->Update(permille)) job.control.Cancel();
  });

  Result result = Result::Cancelled;
  if (job.LoadResult() != Xml::LoadResult::Cancelled) {
    dialog.reset();
    if (!job.control.ErrorLine().empty()) Console::WriteError(job.control.ErrorLine().c_str());
    // A page that is not well-formed XML is read again as HTML, as ReadWorld reads it.
    Xml::XmlDocument html;
    const bool asHtml = Xml::NeedsHtmlRoute(job.control.Error()) && Xml::ReadAgainAsHtml(narrowPath.c_str(), html);
    result = X3D::Parser::ReadDocument(asHtml ? html : job.Document(), target) ? Result::Read : Result::NotRead;
  }
  job.Release();
  // The tree is torn down on the worker meanwhile; frames go on.
  job.PumpUntil(Job::Stage::Finished, [] {});
  worker.join();
  gReading = false;
  return result;
}

}  // namespace PageReading
