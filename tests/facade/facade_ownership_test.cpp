// Who destroys what: owning objects destroy their wexo object once, weak ones
// forget it; destructors log instead of throwing; construct functions register
// what they make with the allocation tracker.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ConsoleLines.h"
#include "Wexo_Wrapper/Tracking.h"
#include "Wexo_Wrapper/WexoBaseCtrlsAPI.h"
#include "Wexo_Wrapper/WexoComCtrlsAPI.h"
#include "Wexo_Wrapper/WexoGdiAPI.h"
#include "Wexo_Wrapper/WexoLayoutAPI.h"

namespace {

// Follows wexo objects through the life of their facade objects and asks wexo's own check
// functions or the allocation tracker whether they still exist. The constructor flag decides the
// outcome: 1, or the form without a flag, owns the handle, while 0 only borrows it. Tests
// therefore keep the raw handle in a variable that outlives the facade object, and destroy by hand
// whatever no object owns any more. Destructor problems show up only as console lines, collected
// with ConsoleLines.
template <typename H>
H Foreign() {
  static int token;
  return reinterpret_cast<H>(&token);
}

std::wstring DataPath(const char* name) {
  // The path is widened byte by byte below, so it has to be plain ASCII.
  std::string path = std::string(VISTREL_TEST_DATA_DIR) + "/" + name;
  return std::wstring(path.begin(), path.end());
}

struct DestructorCase {
  const char* label;
  std::function<void()> destroy;
  // The exact errors in order; an empty list means the destructor must log nothing.
  std::vector<std::wstring> errors;
};

}  // namespace

TEST(FacadeOwnership, DestructorsLogTheirClassesMessages) {
  // Each lambda's object dies at the end of the lambda's body, so calling it runs exactly the
  // destructor under test.
  const std::vector<DestructorCase> cases = {
      {"owning Wnd without handle", [] { Wnd w(nullptr, 1); },
       {L"Wnd::~Wnd() Member '_pGenericWindowImp' must not be NULL.\n"}},
      {"owning Blank without handle", [] { Blank b(nullptr, 1); },
       {L"Blank::~Blank() Member '_pGenericWindowImp' must not be NULL.\n"}},
      {"owning TreeView with a handle wexo refuses", [] { TreeView t(Foreign<PWEXO_WND>(), 1); },
       {L"TreeView::~TreeView() Destruction failed.\n"}},
      {"owning PropGridCtl with a handle wexo refuses", [] { PropGridCtl g(Foreign<PWEXO_WND>(), 1); },
       {L"PropGridCtl::~PropGridCtl() Destruction failed.\n"}},
      {"owning RowLayouter with a handle wexo refuses", [] { RowLayouter l(Foreign<PWEXO_LAYOUTER>(), 1); },
       {L"RowLayouter::~RowLayouter() Destruction failed.\n"}},
      {"Icon without handle", [] { Icon i(nullptr); }, {L"Icon::DestructUnique() Member '_pIconImp' must not be NULL!"}},
      {"Icon with a handle wexo refuses", [] { Icon i(Foreign<PWEXO_ICON>()); },
       {L"Icon::DestructUnique() Destruction failed!"}},
      {"weak objects without handle stay quiet", [] {
         Wnd w(nullptr, 0);
         TreeView t(nullptr, 0);
         RowLayouter l(nullptr, 0);
       }, {}},
  };
  for (const DestructorCase& c : cases) {
    // A new collector for each case keeps one case's messages out of the next comparison.
    ConsoleLines console;
    c.destroy();
    EXPECT_EQ(console.Errors(), c.errors) << c.label;
  }
}

TEST(FacadeOwnership, OwningFrameDestroysItsObjectAndWeakOneLeavesIt) {
  PWEXO_WND kept = nullptr;
  {
    MainFrame weak(0xE8E8E8, 0);
    kept = weak.GetWeakImp();
    ASSERT_TRUE(MainFrame::CheckType(kept));
  }
  EXPECT_TRUE(CMainFrame_CheckType(kept));
  // The weak frame left the object alive, so the test has to destroy it.
  EXPECT_TRUE(CMainFrame_Destruct(kept));
  PWEXO_WND owned = nullptr;
  {
    ConsoleLines console;
    MainFrame owner(0xE8E8E8);
    owned = owner.GetWeakImp();
    EXPECT_TRUE(owner.OwnsImp());
  }
  EXPECT_FALSE(CMainFrame_CheckType(owned));
}

TEST(FacadeOwnership, GivingUpOwnershipKeepsTheObjectAlive) {
  auto* frame = new MainFrame(0);
  // Gives up ownership but keeps the pointer, so the frame still knows its handle and its
  // destructor leaves the object alone.
  PWEXO_WND imp = frame->ReleaseImp();
  EXPECT_FALSE(frame->OwnsImp());
  EXPECT_EQ(frame->GetWeakImp(), imp);
  delete frame;
  EXPECT_TRUE(CMainFrame_CheckType(imp));
  CMainFrame_Destruct(imp);
}

TEST(FacadeOwnership, RegisteredLayouterBelongsToTheFrame) {
  MainFrame frame(0);
  auto* layouter = VISTREL_NEW(RowLayouter);
  PWEXO_LAYOUTER imp = layouter->GetWeakImp();
  ASSERT_NE(imp, nullptr);
  EXPECT_TRUE(RowLayouter::CheckType(imp));
  // From here on the frame owns the layout, and the layouter object only refers to it.
  ASSERT_TRUE(frame.RegisterLayouter(layouter));
  // Deleting the layouter object afterwards leaves the layout with the frame.
  VISTREL_DELETE(layouter);
  EXPECT_TRUE(CRowLayouter_CheckType(imp));
  // Deregistering destroys the layout; the second call returns false because nothing is registered
  // any more.
  EXPECT_TRUE(frame.DeregisterLayouter());
  EXPECT_FALSE(CRowLayouter_CheckType(imp));
  EXPECT_FALSE(frame.DeregisterLayouter());
}

TEST(FacadeOwnership, LayouterBaseHasNoHandleOfItsOwn) {
  RowLayouter row;
  Layouter& base = row;
  // The call through the base class must reach the handle held by the derived object.
  EXPECT_EQ(base.GetWeakImp(), row.GetWeakImp());
  PWEXO_LAYOUTER imp = row.ReleaseImp();
  ASSERT_NE(imp, nullptr);
  // After ReleaseImp the row layouter no longer destroys this handle, so the test does.
  EXPECT_TRUE(CRowLayouter_Destruct(imp));
}

TEST(FacadeOwnership, RowsAreTrackedFacadeObjects) {
  RowLayouter layouter;
  LayouterRow* row = layouter.AddRowVariableHeight(1.0f, 60);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(CMemoryTracker_IsLive(row));
  VISTREL_DELETE(row);
  EXPECT_FALSE(CMemoryTracker_IsLive(row));
}

TEST(FacadeIcons, IconFileImagesAreFoundBySize) {
  Icon* icon = Icon::ConstructUniqueFromFile(DataPath("two_sizes.ico").c_str());
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(CMemoryTracker_IsLive(icon));
  EXPECT_EQ(icon->FindImageIndex(WEXO_PACK_SIZE(16, 16)), 0);
  EXPECT_EQ(icon->FindImageIndex(WEXO_PACK_SIZE(32, 32)), 1);
  // The file holds a 16 and a 32 pixel image, at index 0 and 1; an absent size gives -1.
  EXPECT_EQ(icon->FindImageIndex(WEXO_PACK_SIZE(48, 48)), -1);
  HICON small = icon->GetImageAsDDBIcon(0);
  ASSERT_NE(small, nullptr);
  // Index 2 is the first past the end, and -1 is what a failed size search returns, so passing
  // that result straight on yields null.
  EXPECT_EQ(icon->GetImageAsDDBIcon(2), nullptr);
  EXPECT_EQ(icon->GetImageAsDDBIcon(-1), nullptr);
  VISTREL_DELETE(icon);
  EXPECT_TRUE(DestroyIcon(small));  // the icon outlives the file object
}

TEST(FacadeIcons, MissingOrBrokenFileGivesNoIconAndNoMessage) {
  ConsoleLines console;
  EXPECT_EQ(Icon::ConstructUniqueFromFile(DataPath("missing.ico").c_str()), nullptr);
  EXPECT_EQ(Icon::ConstructUniqueFromFile(DataPath("not_an_icon.ico").c_str()), nullptr);
  // Checks lines of every category, not only errors.
  EXPECT_TRUE(console.Lines().empty());
}

TEST(FacadeGrid, UserDataStartsAtZeroAndNeverReachesWexo) {
  // The grid has no handle, so user data can work only if the facade object stores it itself.
  PropGridCtl grid(nullptr, 0);
  EXPECT_EQ(grid.GetUserData(), 0);
  grid.SetUserData(17);
  EXPECT_EQ(grid.GetUserData(), 17);
  EXPECT_STREQ(PropGridCtl::GetColorFormatTemplate(), CPropGridCtl_COLOR_FORMAT_TEMPLATE());
  EXPECT_STREQ(PropGridCtl::GetVectorFormatTemplate(), CPropGridCtl_VECTOR_FORMAT_TEMPLATE());
}
