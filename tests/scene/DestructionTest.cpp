// Destruction of whole graphs, observed through the allocation tracker: what
// goes, in which order, and that nothing stays behind.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ConsoleCapture.h"
#include "Wexo_Wrapper/Tracking.h"
#include "X3D/X3DNodeSimple.h"
#include "wexo/core.h"

namespace {

// Builds small scene graphs, deletes them and checks what the memory tracker and the console
// report. TrackerRecorder receives the tracker's events as addresses, and GraphLabels turns the
// addresses of released blocks into readable names that a test compares with a written list. Nodes
// therefore have to be labelled while they are alive, before the delete. The later tests need no
// labels: they look at the leak report, at the warning from the root class, and at the live count
// before and after.
struct TrackerEvent {
  // Serves as an identity only. By the time a test reads the event the block may be gone, so it
  // must not be dereferenced.
  const void* p;
  bool registered;
};

// Records every registration and unregistration while it lives.
class TrackerRecorder {
public:
  // The tracker keeps this object's address as its context, so the recorder must stay where it is;
  // that is why copying is deleted.
  TrackerRecorder() { CMemoryTracker_SetObserver(&TrackerRecorder::Observe, this); }
  // Detaches before the events vector is destroyed; otherwise the next tracked allocation would
  // push into a dead object.
  ~TrackerRecorder() { CMemoryTracker_SetObserver(nullptr, nullptr); }
  TrackerRecorder(const TrackerRecorder&) = delete;
  TrackerRecorder& operator=(const TrackerRecorder&) = delete;

  std::vector<TrackerEvent> events;

private:
  // Static, so that it can be passed as a plain function pointer; the context argument brings the
  // recorder back.
  static void Observe(const void* p, BOOL registered, const char* /*file*/, int /*line*/, void* context) {
    static_cast<TrackerRecorder*>(context)->events.push_back({p, registered != FALSE});
  }
};

// Names a node, its data record and its text blocks, so the order in which
// the tracker sees them go can be compared with the expected one.
class GraphLabels {
public:
  // Returns the node so that a call can wrap an allocation inside a setter, as in
  // SetMaterial(g.Add(...)). It labels only the text blocks the record holds at this moment, so a
  // text set afterwards would show up as "?".
  template <typename Node>
  Node* Add(const std::string& label, Node* node) {
    // Assignment replaces an earlier label, so an address that is reused for a new node carries
    // the new name.
    labels[Tracking::AddressOf(node)] = label;
    NodeData* record = node->GetData();
    labels[Tracking::AddressOf(record)] = label + " record";
    for (const auto& entry : record->properties) {
      if (entry.second.IsText() && entry.second.w1.text != nullptr) labels[entry.second.w1.text] = label + " text";
    }
    return node;
  }

  // The labels of the unregistrations the recorder saw.
  std::vector<std::string> Released() const {
    std::vector<std::string> released;
    for (const TrackerEvent& event : recorder.events) {
      if (event.registered) continue;
      auto found = labels.find(event.p);
      // An unknown block keeps its place in the list as "?", so an unexpected release fails the
      // comparison instead of disappearing from it.
      released.push_back(found != labels.end() ? found->second : "?");
    }
    return released;
  }

  TrackerRecorder recorder;

private:
  std::map<const void*, std::string> labels;
};

// The expected order shows each node's own entry first, then its children with everything below
// them, and its record last. For S1 that means S1, then A1 with M1 and X1, then B1, and finally
// "S1 record".
TEST(SceneDestruction, DeletesTheGraphDepthFirstInChildOrder) {
  const size_t baseline = CMemoryTracker_GetLiveCount();
  // Declared outside the block because the labels and the recorder end with it, while the
  // comparison comes after.
  std::vector<std::string> released;
  {
    GraphLabels g;
    Scene* scene = g.Add("Scene", VISTREL_NEW(Scene));
    Transform* transform =
        g.Add("T", VISTREL_NEW(Transform, 1.f, 1.f, 1.f, 0.f, 0.f, 0.f));
    Shape* s1 = g.Add("S1", VISTREL_NEW(Shape));
    Appearance* a1 = g.Add("A1", VISTREL_NEW(Appearance));
    a1->SetMaterial(g.Add("M1", VISTREL_NEW(Material, 0.55f, 0.475f, 0.475f)));
    a1->SetTexture(g.Add("X1", VISTREL_NEW(ImageTexture, L"brick.bmp")));
    s1->SetAppearance(a1);
    s1->SetGeometry(g.Add("B1", VISTREL_NEW(Box)));
    Shape* s2 = g.Add("S2", VISTREL_NEW(Shape));  // neither appearance nor geometry
    transform->AddChild(s1);
    transform->AddChild(s2);
    scene->AddChild(transform);

    Shape* s3 = g.Add("S3", VISTREL_NEW(Shape));
    s3->SetAppearance(g.Add("A3", VISTREL_NEW(Appearance)));
    s3->SetGeometry(g.Add("C3", VISTREL_NEW(Cone)));
    scene->AddChild(s3);
    Shape* s4 = g.Add("S4", VISTREL_NEW(Shape));
    s4->SetGeometry(g.Add("Y4", VISTREL_NEW(Cylinder)));
    scene->AddChild(s4);
    Shape* s5 = g.Add("S5", VISTREL_NEW(Shape));
    s5->SetGeometry(g.Add("P5", VISTREL_NEW(Sphere)));
    scene->AddChild(s5);

    // Capturing starts only after the graph is built, so the count covers the deletion alone.
    ConsoleCapture console;
    VISTREL_DELETE(scene);
    released = g.Released();
    EXPECT_EQ(console.Count(), 0u);  // neither warnings nor tracker complaints
  }
  const std::vector<std::string> expected = {
      "Scene",
      "T",
      "S1", "A1", "M1", "M1 record", "X1", "X1 text", "X1 record", "A1 record", "B1", "B1 record", "S1 record",
      "S2", "S2 record",
      "T record",
      "S3", "A3", "A3 record", "C3", "C3 record", "S3 record",
      "S4", "Y4", "Y4 record", "S4 record",
      "S5", "P5", "P5 record", "S5 record",
      "Scene record",
  };
  EXPECT_EQ(released, expected);
  EXPECT_EQ(CMemoryTracker_GetLiveCount(), baseline);
}

TEST(WorldDestruction, DeletesItsLightsFirstToLastThenItsRecord) {
  const size_t baseline = CMemoryTracker_GetLiveCount();
  std::vector<std::string> released;
  {
    GraphLabels g;
    World* world = g.Add("World", VISTREL_NEW(World));
    // The world already owns this light, so it is labelled through the getter rather than
    // allocated here. The light added next is therefore the second one and is expected to go
    // second.
    g.Add("L1", world->GetLightSource(0));  // the default light
    world->AddLightSource(
        g.Add("L2", VISTREL_NEW(LightSource, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f)));
    VISTREL_DELETE(world);
    released = g.Released();
  }
  const std::vector<std::string> expected = {"World", "L1", "L1 record", "L2", "L2 record", "World record"};
  EXPECT_EQ(released, expected);
  EXPECT_EQ(CMemoryTracker_GetLiveCount(), baseline);
}

TEST(LeakReport, NamesTheFileAndLineOfANodeNeverDeleted) {
  // Holds the line of the very next statement, which the report must name. Nothing may be inserted
  // between the two.
  const int line = __LINE__ + 1;
  auto* forgotten = VISTREL_NEW(Box);
  ConsoleCapture console;
  CheckForMemoryLeaks();
  EXPECT_TRUE(console.Contains(L"DestructionTest.cpp(" + std::to_wstring(line) + L")", WEXO_CONSOLE_ERROR));
  // Deleted only after the report was read; freed any earlier, the node would not be listed.
  VISTREL_DELETE(forgotten);
}

// A node whose own class never releases its record, as a class added later
// by mistake would: the root cleans up and says so.
struct UnreleasedNode : X3DNode {
  UnreleasedNode() {
    GetData();
    // Gives the record a text block of its own, so the live count in the test below also shows
    // whether the texts inside a record left behind are released.
    SetTextProperty(L"Note", L"left behind");
  }
};

TEST(RootDestruction, ReleasesARecordLeftBehindAndWarns) {
  const size_t baseline = CMemoryTracker_GetLiveCount();
  ConsoleCapture console;
  auto* node = VISTREL_NEW(UnreleasedNode);
  VISTREL_DELETE(node);
  // Compares the complete list of warnings, so a second warning fails the test just as a missing
  // one does.
  EXPECT_EQ(console.Texts(WEXO_CONSOLE_WARNING), std::vector<std::wstring>{L"X3DNode::~X3DNode() called!\n"});
  EXPECT_EQ(CMemoryTracker_GetLiveCount(), baseline);
}

TEST(RootDestruction, ConcreteNodesNeverWarn) {
  ConsoleCapture console;
  {
    // These objects live on the stack and are destroyed at the closing brace, in reverse order.
    // The count is read after the block, since inside it no destructor would have run yet.
    World world;
    Scene scene;
    Transform transform(1, 1, 1, 0, 0, 0);
    Appearance appearance;
    Material material(1, 1, 1);
    ImageTexture texture(L"t.bmp");
    Texture plain(true, false, L"u.bmp", true);
    Box box;
    Cone cone;
    Cylinder cylinder;
    Sphere sphere;
    Shape shape;
    LightSource light(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  }
  EXPECT_EQ(console.Count(), 0u);
}

}  // namespace
