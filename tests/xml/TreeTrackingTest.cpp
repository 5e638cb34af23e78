// The tree's nodes and attributes live in task-heap blocks, whose
// registrations the tracker keeps beside them: each is still one object to
// the tracker, and one left behind is named in the leak report.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ConsoleCapture.h"
#include "Wexo_Wrapper/Tracking.h"
#include "XML/XmlDocument.h"
#include "XML/XmlFileStream.h"

namespace {

std::wstring PointerText(const void* p) {
  wchar_t buffer[32];
  std::swprintf(buffer, 32, L"0x%lx", reinterpret_cast<unsigned long>(p));
  return buffer;
}

bool Reports(const ConsoleCapture& capture, const void* p) {
  // The space after the address keeps a shorter address from matching the start of a longer one.
  // The text stops before the file and line, which may vary.
  return capture.Contains(L"CheckForMemoryLeaks(): Leaked object " + PointerText(p) + L" registered at ");
}

TEST(TreeTracking, ALeakedSubtreeIsReportedObjectByObject) {
  const size_t before = CMemoryTracker_GetLiveCount();
  std::vector<Xml::XmlNode*> released;
  {
    Xml::XmlDocument document;
    const std::string bytes = "<a x=\"1\"><b y=\"2\"/></a><!-- -->";
    Xml::MemoryInputStream input(bytes.data(), bytes.size());
    ASSERT_EQ(document.Load(input), Xml::XmlError::None);
    // The four are the elements a and b and the attributes x and y. The comment and the document
    // object add nothing to the count.
    EXPECT_EQ(CMemoryTracker_GetLiveCount(), before + 4);
    // Release takes the nodes out of the document, so they outlive its destruction at the end of
    // this block and the caller has to delete them.
    released = document.GetChildren().Release();
  }
  ASSERT_EQ(released.size(), 1u);
  Xml::XmlNode* a = released[0];
  Xml::XmlNode* b = a->GetChildren().GetAt(0);
  // Collected while the tree is alive. After the delete the pointers serve only as addresses to
  // look for and are not followed.
  const std::vector<const void*> objects = {a, a->GetAttributes().GetAt(0), b, b->GetAttributes().GetAt(0)};
  EXPECT_EQ(CMemoryTracker_GetLiveCount(), before + 4);
  {
    ConsoleCapture capture;
    CheckForMemoryLeaks();
    for (const void* object : objects) {
      EXPECT_TRUE(Reports(capture, object)) << object;
      EXPECT_EQ(CMemoryTracker_IsLive(object), TRUE);
    }
    EXPECT_TRUE(capture.Contains(L"XmlDocument.cpp("));
  }
  VISTREL_DELETE(a);
  // Deleting a also removed b and both attributes, since all four registrations are gone.
  EXPECT_EQ(CMemoryTracker_GetLiveCount(), before);
  ConsoleCapture capture;
  CheckForMemoryLeaks();
  for (const void* object : objects) EXPECT_FALSE(Reports(capture, object)) << object;
}

}  // namespace
