// The element tree Load builds, its lists, and the console line for a fault.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ConsoleCapture.h"
#include "Wexo_Wrapper/Tracking.h"
#include "XML/XmlDocument.h"
#include "XML/XmlFileStream.h"

namespace {

// Reading a std::wstring from a null pointer is undefined, so a String without a buffer becomes
// empty text here. The cases below therefore can't tell a null name from an empty one.
std::wstring Wide(const String& text) { return text.GetBuffer() != nullptr ? text.GetBuffer() : L""; }

// The document gathers across loads, while errors holds only what the latest LoadBytes call
// captured.
struct Loaded {
  Xml::XmlDocument document;
  std::vector<std::wstring> errors;
};

// Both the capture and the stream live just for this call. The lines have to be copied out before
// the capture ends, and a second call on the same Loaded adds to the tree but replaces the errors.
void LoadBytes(Loaded& loaded, const std::string& bytes) {
  ConsoleCapture console;
  Xml::MemoryInputStream input(bytes.data(), bytes.size());
  loaded.document.Load(input);
  loaded.errors = console.Texts(WEXO_CONSOLE_ERROR);
}

// The tree written as name(child child …) with attributes as [name=value].
std::wstring Shape(const Xml::XmlNode& node) {
  std::wstring out = Wide(node.GetName());
  for (uint32_t i = 0; i < node.GetAttributes().GetCount(); ++i) {
    const Xml::XmlAttribute* attribute = node.GetAttributes().GetAt(i);
    out += L"[" + Wide(attribute->GetName()) + L"=" + Wide(attribute->GetValue()) + L"]";
  }
  // A leaf gets no parentheses, so <a><b></b></a> comes out as (a(b)): the outer pair belongs to
  // the nameless document node. A document without elements and attributes gives an empty string.
  if (node.GetChildren().GetCount() == 0) return out;
  out += L"(";
  for (uint32_t i = 0; i < node.GetChildren().GetCount(); ++i) {
    if (i > 0) out += L" ";
    // Recurses once per level, which is fine for the small trees here but rules Shape out for the
    // million-level test.
    out += Shape(*node.GetChildren().GetAt(i));
  }
  return out + L")";
}

struct TreeCase {
  const char* label;
  std::string input;
  std::wstring shape;  // of the document node, whose name is empty
  std::wstring error;  // the console line, or empty
};

// GoogleTest prints a parameter through this operator, so a failing case shows its label.
std::ostream& operator<<(std::ostream& out, const TreeCase& c) { return out << c.label; }

class LoadedTree : public ::testing::TestWithParam<TreeCase> {};

// The tree is compared even when an error is expected, since a fault keeps what was read before
// it. Both checks are EXPECT, so one run reports a wrong tree and a wrong line together.
TEST_P(LoadedTree, HoldsTheElementsReadBeforeAnyFault) {
  const TreeCase& c = GetParam();
  Loaded loaded;
  LoadBytes(loaded, c.input);
  EXPECT_EQ(Shape(loaded.document), c.shape);
  if (c.error.empty()) {
    EXPECT_TRUE(loaded.errors.empty());
  } else {
    // Comparing whole vectors also demands that the fault writes exactly one line.
    EXPECT_EQ(loaded.errors, std::vector<std::wstring>{c.error});
  }
}

// Positions count from 1 and point at the start of the offending piece. In <a><b></c></a> the tags
// <a> and <b> fill columns 1 to 6, so the bad end tag is at column 7; in <c z="3" z="4"> the
// second z is at column 10. An unclosed root is reported where its start tag begins, not at the
// end of the input. An element whose own start tag is faulty does not enter the tree, which is why
// c is absent there and b is absent in the namespace case.
const TreeCase kTreeCases[] = {
    {"page with an empty-element scene",
     "<!DOCTYPE html><html><body><x3d><scene/></x3d></body></html>", L"(html(body(x3d(scene))))", L""},
    {"text, comments, CDATA and instructions leave nothing",
     "<?xml version=\"1.0\"?><!--c--><a>t&amp;<![CDATA[x]]><?p q?>&e;<b></b></a>", L"(a(b))", L""},
    {"attributes in the order written", "<a z=\"1\" y=\"2\" x=\"3\"></a>", L"(a[z=1][y=2][x=3])", L""},
    {"attribute names differing in case are both kept", "<a b=\"1\" B=\"2\"></a>", L"(a[b=1][B=2])", L""},
    {"prefix and declaration kept as written", "<p:a xmlns:p=\"u\"></p:a>", L"(p:a[xmlns:p=u])", L""},
    {"root never closed keeps its complete child", "<root>\n  <child></child>\n", L"(root(child))",
     L"Xml::XmlDocument::Load() Unclosed tag. at row 1 at column 1.\n"},
    {"elements open at a fault stay with their attributes",
     "<a x=\"1\"><b y=\"2\">\n<c z=\"3\" z=\"4\"></c></b></a>", L"(a[x=1](b[y=2]))",
     L"Xml::XmlDocument::Load() An attribute name must not appear more than once in the same start-tag or "
     L"empty-element tag. at row 2 at column 10.\n"},
    {"mismatched end tag", "<a><b></c></a>", L"(a(b))", L"Xml::XmlDocument::Load() Unexpected end tag. at row 1 at column 7.\n"},
    {"empty input", "", L"", L"Xml::XmlDocument::Load() Cannot find an element. at row 1 at column 1.\n"},
    {"namespace fault names the XML namespace", "<a><b xmlns:xml=\"u\"></b></a>", L"(a)",
     L"Xml::XmlDocument::Load() Prefix 'xml' is reserved for use by XML and has a fixed namespace URI "
     L"http://www.w3.org/XML/1998/namespace. at row 1 at column 7.\n"},
};
INSTANTIATE_TEST_SUITE_P(Documents, LoadedTree, ::testing::ValuesIn(kTreeCases));

// The document is itself the top node: the root element's parent is the document's address, and
// only the document has no parent.
TEST(DocumentModel, ParentsLinkEachElementToItsContainer) {
  Loaded loaded;
  LoadBytes(loaded, "<a><b></b></a>");
  const Xml::XmlNode* a = loaded.document.GetChildren().GetAt(0);
  // GetAt answers null past the end, so an element that failed to load stops the test here instead
  // of being dereferenced.
  ASSERT_NE(a, nullptr);
  const Xml::XmlNode* b = a->GetChildren().GetAt(0);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(loaded.document.GetParent(), nullptr);
  EXPECT_EQ(a->GetParent(), &loaded.document);
  EXPECT_EQ(b->GetParent(), a);
  EXPECT_TRUE(String::IsNullOrEmpty(loaded.document.GetName()));
}

TEST(DocumentModel, ListsAnswerNullPastTheEnd) {
  Loaded loaded;
  LoadBytes(loaded, "<a x=\"1\" y=\"2\"><b></b><c></c></a>");
  const Xml::XmlNode* a = loaded.document.GetChildren().GetAt(0);
  ASSERT_NE(a, nullptr);
  const Xml::XmlNodeList& children = a->GetChildren();
  ASSERT_EQ(children.GetCount(), 2u);
  // With two children the valid indexes are 0 and 1, so 2 is the first one past the end.
  EXPECT_EQ(children.GetAt(2), nullptr);
  EXPECT_EQ(Wide(children.GetAt(1)->GetName()), L"c");
  const Xml::XmlAttributeList& attributes = a->GetAttributes();
  ASSERT_EQ(attributes.GetCount(), 2u);
  EXPECT_EQ(attributes.GetAt(2), nullptr);
  EXPECT_EQ(Wide(attributes.GetAt(1)->GetName()), L"y");
  // The largest index a uint32_t can hold. A bounds check that added one to it would wrap to 0 and
  // let it through.
  EXPECT_EQ(attributes.GetAt(0xFFFFFFFFu), nullptr);
}

// Load keeps url and URL as two attributes because XML names are case-sensitive, but the lookup
// folds case. Either spelling therefore reaches the first one written, with value 1, and the
// second can be had only by index.
TEST(DocumentModel, FindByNameIgnoresCaseAndTakesTheFirstMatch) {
  Loaded loaded;
  LoadBytes(loaded, "<HTML url=\"1\" URL=\"2\"><Body></Body><body></body></HTML>");
  const Xml::XmlNode* html = loaded.document.GetChildren().FindByName(L"html");
  ASSERT_NE(html, nullptr);
  EXPECT_EQ(html->GetChildren().FindByName(L"BODY"), html->GetChildren().GetAt(0));
  EXPECT_EQ(Wide(html->GetAttributes().FindByName(L"url")->GetValue()), L"1");
  EXPECT_EQ(Wide(html->GetAttributes().FindByName(L"URL")->GetValue()), L"1");
  EXPECT_EQ(html->GetChildren().FindByName(L"head"), nullptr);
  // A name that is merely the beginning of an entry's name does not match.
  EXPECT_EQ(html->GetAttributes().FindByName(L"ur"), nullptr);
}

// Names and values hold code points, whether written as UTF-8 or as
// character references, and at any length of form.
TEST(DocumentModel, NonAsciiArrivesAsCodePoints) {
  Loaded loaded;
  // é is two bytes in UTF-8, the euro sign three and U+1F600 four, so each longer form is covered.
  // A hex escape in a C++ literal runs on for as long as hex digits follow; here each is followed
  // by a character that ends it, and a letter from a to f in that place would be swallowed.
  LoadBytes(loaded,
            "<caf\xC3\xA9 b=\"&#xE9;\" c=\"\xC3\xA9t\xC3\xA9\" d=\"\xE2\x82\xAC&#x1F600;\xF0\x9F\x98\x80\"></caf\xC3\xA9>");
  const Xml::XmlNode* a = loaded.document.GetChildren().GetAt(0);
  ASSERT_NE(a, nullptr);
  // The raw buffer is compared rather than going through Wide, so a null buffer would fail instead
  // of passing for empty text.
  EXPECT_STREQ(a->GetName().GetBuffer(), L"caf\u00E9");
  EXPECT_STREQ(a->GetAttributes().GetAt(0)->GetValue().GetBuffer(), L"\u00E9");
  EXPECT_STREQ(a->GetAttributes().GetAt(1)->GetValue().GetBuffer(), L"\u00E9t\u00E9");
  // The character reference and the four raw bytes must give the same code point, so the value
  // ends in two equal characters.
  EXPECT_STREQ(a->GetAttributes().GetAt(2)->GetValue().GetBuffer(), L"\u20AC\U0001F600\U0001F600");
}

TEST(DocumentModel, EmptyElementTagIsTheSameElementAsAPair) {
  Loaded pair;
  LoadBytes(pair, "<a><box size=\"1 2 3\"></box><c></c></a>");
  Loaded empty;
  LoadBytes(empty, "<a><box size=\"1 2 3\"/><c/></a>");
  EXPECT_EQ(Shape(empty.document), Shape(pair.document));
  // The shape is also written out, because two trees that were wrong in the same way would still
  // equal each other.
  EXPECT_EQ(Shape(empty.document), L"(a(box[size=1 2 3] c))");
  const Xml::XmlNode* box = empty.document.GetChildren().GetAt(0)->GetChildren().GetAt(0);
  EXPECT_STREQ(box->GetAttributes().GetAt(0)->GetValue().GetBuffer(), L"1 2 3");
  EXPECT_EQ(box->GetParent(), empty.document.GetChildren().GetAt(0));
}

// Load does not clear the document first, so a caller who wants only the new tree has to call
// Clear on the children before loading again.
TEST(DocumentModel, SecondLoadAppendsBesideTheFirst) {
  Loaded loaded;
  LoadBytes(loaded, "<a></a>");
  LoadBytes(loaded, "<b></b>");
  EXPECT_EQ(Shape(loaded.document), L"(a b)");
}

TEST(DocumentModel, ClearDestroysTheSubtrees) {
  size_t before = CMemoryTracker_GetLiveCount();
  {
    Loaded loaded;
    LoadBytes(loaded, "<a x=\"1\"><b><c y=\"2\"></c></b></a>");
    EXPECT_GT(CMemoryTracker_GetLiveCount(), before);
    loaded.document.GetChildren().Clear();
    EXPECT_EQ(loaded.document.GetChildren().GetCount(), 0u);
    // Checked while the document is still alive: Clear must free whole subtrees with their
    // attributes at once, not leave them for the destructor. It also shows that the document on
    // the stack adds nothing to the count.
    EXPECT_EQ(CMemoryTracker_GetLiveCount(), before);
  }
  EXPECT_EQ(CMemoryTracker_GetLiveCount(), before);
}

TEST(DocumentModel, EveryObjectLoadMadeIsReleasedWithTheDocument) {
  size_t before = CMemoryTracker_GetLiveCount();
  {
    Loaded loaded;
    // The input ends with a and d still open, which gives the single error. Elements that never
    // saw their end tag must be freed like finished ones, as must whatever Load made in order to
    // read the declared encoding.
    LoadBytes(loaded, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a x=\"1\"><b y=\"2\"><c></c></b><d>");
    EXPECT_EQ(loaded.errors.size(), 1u);
  }
  EXPECT_EQ(CMemoryTracker_GetLiveCount(), before);
}

// Nested a million levels deep: building and tearing down must not recurse.
TEST(DocumentModel, MillionLevelsDeepLoadsAndIsDestroyed) {
  const size_t depth = 1000000;
  std::string bytes;
  // Each level takes seven bytes, three for the start tag and four for the end tag, so the text is
  // built without regrowing.
  bytes.reserve(depth * 7);
  for (size_t i = 0; i < depth; ++i) bytes += "<a>";
  for (size_t i = 0; i < depth; ++i) bytes += "</a>";
  size_t before = CMemoryTracker_GetLiveCount();
  {
    Loaded loaded;
    LoadBytes(loaded, bytes);
    EXPECT_TRUE(loaded.errors.empty());
    size_t levels = 0;
    // Walks down the first children in a loop, because a recursive helper would need a million
    // stack frames. The document itself is the starting point and is not counted, so the levels
    // equal the depth.
    for (const Xml::XmlNode* node = &loaded.document; node->GetChildren().GetCount() > 0;
         node = node->GetChildren().GetAt(0)) {
      ++levels;
    }
    EXPECT_EQ(levels, depth);
  }
  EXPECT_EQ(CMemoryTracker_GetLiveCount(), before);
}

// Lists filled entry by entry through every step of their growth, some after
// a Reserve that leaves them at a capacity of their own.
struct GrowthCase {
  const char* label;
  uint32_t reserved;  // before the first Add; 0 for none
  uint32_t count;
};

std::ostream& operator<<(std::ostream& out, const GrowthCase& c) { return out << c.label; }

class ListGrowth : public ::testing::TestWithParam<GrowthCase> {};

// The string is a temporary that dies at the end of the calling statement. The later lookups by
// name work only because an entry keeps its own copy of the text.
std::string EntryName(uint32_t i) { return "n" + std::to_string(i); }

// The vector serves as the model: after each Add the list must agree with it on count, newest
// entry and end, and after the last Add on every entry again.
TEST_P(ListGrowth, KeepsEveryEntryInOrder) {
  const GrowthCase& c = GetParam();
  const size_t before = CMemoryTracker_GetLiveCount();
  {
    Xml::XmlAttributeList list;
    if (c.reserved > 0) list.Reserve(c.reserved);
    std::vector<const Xml::XmlAttribute*> added;
    for (uint32_t i = 0; i < c.count; ++i) {
      added.push_back(VISTREL_NEW(Xml::XmlAttribute, EntryName(i).c_str(), "v"));
      // The vector holds const pointers for the comparisons, while Add takes over ownership and
      // needs a mutable one. The object was not created const, so casting it away is allowed.
      list.Add(const_cast<Xml::XmlAttribute*>(added.back()));
      ASSERT_EQ(list.GetCount(), i + 1);
      ASSERT_EQ(list.GetAt(i), added.back());
      // Spare capacity beyond the count must not show through, even right after a Reserve or a
      // growth step.
      ASSERT_EQ(list.GetAt(i + 1), nullptr);
    }
    // Growth may move the entries to another block, so the early ones are checked again once all
    // have been added.
    for (uint32_t i = 0; i < c.count; ++i) ASSERT_EQ(list.GetAt(i), added[i]) << i;
    EXPECT_EQ(list.GetAt(c.count), nullptr);
    // An empty case has no front or back, and count - 1 would wrap around to the largest uint32_t.
    if (c.count > 0) {
      // For 17 entries this is N16. The capital letter makes the lookup fold case as well.
      std::wstring last = L"N" + std::to_wstring(c.count - 1);
      EXPECT_EQ(list.FindByName(L"N0"), added.front());
      EXPECT_EQ(list.FindByName(last.c_str()), added.back());
    }
    // Every entry's name starts with n, but none is just n, so this also passes over the whole
    // list.
    EXPECT_EQ(list.FindByName(L"n"), nullptr);
    // One live object per entry: the list's own storage, reserved or grown, does not appear in the
    // count.
    EXPECT_EQ(CMemoryTracker_GetLiveCount(), before + c.count);
  }
  EXPECT_EQ(CMemoryTracker_GetLiveCount(), before);
}

// The counts sit on and just past the capacities named in the labels: one entry needs no block,
// two start the first, four fill it, and five and nine each call for the next. The reserved rows
// begin from another capacity, so their growth runs through different sizes, such as three
// reserved and six added. If the growth steps change, these counts have to follow.
const GrowthCase kGrowthCases[] = {
    {"empty", 0, 0},
    {"one, held in the list itself", 0, 1},
    {"two, the first block", 0, 2},
    {"four, the first block full", 0, 4},
    {"five, the second block", 0, 5},
    {"nine, the third block", 0, 9},
    {"seventeen", 0, 17},
    {"many, past the small blocks", 0, 1000},
    {"reserved for one, then more", 1, 3},
    {"reserved for three, then past it", 3, 6},
    {"reserved exactly", 7, 7},
    {"reserved for more than added", 50, 2},
};
INSTANTIATE_TEST_SUITE_P(Lists, ListGrowth, ::testing::ValuesIn(kGrowthCases));

// A plain test, so it runs as ListGrowth, while the parameterised cases run as Lists/ListGrowth; a
// test filter has to name both.
TEST(ListGrowth, NodeListsGrowLikeAttributeLists) {
  Xml::XmlDocument document;
  std::vector<Xml::XmlNode*> added;
  for (uint32_t i = 0; i < 40; ++i) {
    // Passing the parent to the constructor only sets the link. AddChild is what puts the node
    // into the list, otherwise the count below would be 80 rather than 40.
    added.push_back(document.AddChild(VISTREL_NEW(Xml::XmlNode, EntryName(i).c_str(), &document)));
  }
  ASSERT_EQ(document.GetChildren().GetCount(), 40u);
  for (uint32_t i = 0; i < 40; ++i) EXPECT_EQ(document.GetChildren().GetAt(i), added[i]) << i;
  EXPECT_EQ(document.GetChildren().FindByName(L"N39"), added.back());
}

// Clear and Release each leave an empty list that takes entries again.
TEST(ListLifecycle, ClearDestroysTheEntriesAndTheListCanBeFilledAgain) {
  const size_t before = CMemoryTracker_GetLiveCount();
  Xml::XmlAttributeList list;
  // One list goes through all rounds: a single entry, enough to outgrow the first block, a Clear
  // with nothing to destroy, then a refill after that.
  for (uint32_t count : {1u, 6u, 0u, 2u}) {
    for (uint32_t i = 0; i < count; ++i) list.Add(VISTREL_NEW(Xml::XmlAttribute, EntryName(i).c_str(), "v"));
    EXPECT_EQ(CMemoryTracker_GetLiveCount(), before + count);
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_EQ(list.GetAt(0), nullptr);
    EXPECT_EQ(CMemoryTracker_GetLiveCount(), before);
  }
}

// Release passes ownership to the caller: the list forgets the entries without destroying them, so
// each must be deleted by hand.
TEST(ListLifecycle, ReleaseHandsTheEntriesOverInOrderAlive) {
  for (uint32_t count : {0u, 1u, 3u, 9u}) {
    const size_t before = CMemoryTracker_GetLiveCount();
    Xml::XmlAttributeList list;
    std::vector<Xml::XmlAttribute*> added;
    for (uint32_t i = 0; i < count; ++i) {
      added.push_back(VISTREL_NEW(Xml::XmlAttribute, EntryName(i).c_str(), "v"));
      list.Add(added.back());
    }
    std::vector<Xml::XmlAttribute*> released = list.Release();
    EXPECT_EQ(released, added);
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_EQ(list.GetAt(0), nullptr);
    list.Add(VISTREL_NEW(Xml::XmlAttribute, "again", "v"));
    EXPECT_EQ(list.GetCount(), 1u);
    list.Clear();
    // Clear destroyed only the entry added after the Release; the released ones still count as
    // live.
    EXPECT_EQ(CMemoryTracker_GetLiveCount(), before + count);
    for (Xml::XmlAttribute* attribute : released) {
      EXPECT_TRUE(CMemoryTracker_IsLive(attribute));
      VISTREL_DELETE(attribute);
    }
    EXPECT_EQ(CMemoryTracker_GetLiveCount(), before);
  }
}

TEST(ListLifecycle, ReleasedNodesKeepTheirSubtrees) {
  Loaded loaded;
  LoadBytes(loaded, "<a><b x=\"1\"><c></c></b></a>");
  LoadBytes(loaded, "<d></d>");
  std::vector<Xml::XmlNode*> roots = loaded.document.GetChildren().Release();
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(Shape(*roots[0]), L"a(b[x=1](c))");
  // The document no longer owns the roots and won't free them, so the loop below deletes them,
  // each with its subtree.
  EXPECT_EQ(Shape(loaded.document), L"");
  for (Xml::XmlNode* root : roots) VISTREL_DELETE(root);
}

// Nodes and attributes freed by one document are used again by the next.
TEST(DocumentMemory, LoadingAfterDestroyingGivesTheSameTree) {
  const std::string bytes =
      "<x3d><scene><transform a=\"1\" b=\"2\" c=\"3\"><shape><box size=\"1 1 1\"></box></shape></transform>"
      "<transform></transform></scene></x3d>";
  const size_t before = CMemoryTracker_GetLiveCount();
  std::wstring first;
  // Round 0 sets the expected shape. Later rounds load into memory that earlier ones gave back,
  // where leftovers of an old node would show as a different tree.
  for (int round = 0; round < 3; ++round) {
    Loaded loaded;
    LoadBytes(loaded, bytes);
    if (round == 0) first = Shape(loaded.document);
    EXPECT_EQ(Shape(loaded.document), first);
    loaded.document.GetChildren().GetAt(0)->GetChildren().Clear();
    EXPECT_EQ(Shape(loaded.document), L"(x3d)");
    LoadBytes(loaded, bytes);
    // The first x3d is now a leaf and the new tree follows it. substr(1) drops the opening
    // parenthesis of the reference shape, which is already written in front of the first x3d.
    EXPECT_EQ(Shape(loaded.document), L"(x3d " + first.substr(1));
  }
  EXPECT_EQ(CMemoryTracker_GetLiveCount(), before);
}

// Derived nodes may be larger or more strictly aligned than a plain node;
// each must get room of its own size and alignment and give it back whole.
template <size_t Bytes>
class PaddedNode : public Xml::XmlNode {
public:
  // The fill covers every byte behind the base part, so a neighbour writing into this object's
  // room changes the pattern.
  explicit PaddedNode(Xml::XmlNode* parent) : Xml::XmlNode("padded", parent) { std::memset(_payload, 0xA5, Bytes); }
  bool PayloadIntact() const {
    for (unsigned char byte : _payload) {
      if (byte != 0xA5) return false;
    }
    return true;
  }

private:
  unsigned char _payload[Bytes];
};

// alignas also rounds the size up to a multiple of 64, so this type differs from a plain node in
// size as well as in alignment.
class alignas(64) AlignedNode : public Xml::XmlNode {
public:
  explicit AlignedNode(Xml::XmlNode* parent) : Xml::XmlNode("aligned", parent) {}
};

TEST(DerivedNodes, GetRoomOfTheirOwnSizeAndAlignment) {
  const size_t before = CMemoryTracker_GetLiveCount();
  {
    auto document = std::make_unique<Xml::XmlDocument>();
    auto* small = VISTREL_NEW(PaddedNode<8>, document.get());
    auto* medium = VISTREL_NEW(PaddedNode<100>, document.get());
    auto* large = VISTREL_NEW(PaddedNode<1000>, document.get());
    auto* aligned = VISTREL_NEW(AlignedNode, document.get());
    EXPECT_EQ(reinterpret_cast<uintptr_t>(aligned) % 64, 0u);
    // Handled as plain XmlNode pointers from here on. The document later destroys them through
    // that type too, so each must still be given back at its real size.
    for (Xml::XmlNode* node : std::vector<Xml::XmlNode*>{small, medium, large, aligned}) {
      document->AddChild(node);
      // Plain nodes made around them must not reach into their room.
      node->AddChild(VISTREL_NEW(Xml::XmlNode, "plain", node));
      node->GetAttributes().Add(VISTREL_NEW(Xml::XmlAttribute, "k", "v"));
    }
    EXPECT_TRUE(small->PayloadIntact());
    EXPECT_TRUE(medium->PayloadIntact());
    EXPECT_TRUE(large->PayloadIntact());
    EXPECT_EQ(Shape(*document), L"(padded[k=v](plain) padded[k=v](plain) padded[k=v](plain) aligned[k=v](plain))");
    // Four derived nodes, four plain children and four attributes make 12. The document comes from
    // make_unique, not VISTREL_NEW, and is not counted.
    EXPECT_EQ(CMemoryTracker_GetLiveCount(), before + 12);
  }
  EXPECT_EQ(CMemoryTracker_GetLiveCount(), before);
}

TEST(DerivedNodes, DocumentOnTheHeapHoldsALoadedTree) {
  const size_t before = CMemoryTracker_GetLiveCount();
  auto* document = VISTREL_NEW(Xml::XmlDocument);
  {
    ConsoleCapture console;
    const std::string bytes = "<a x=\"1\"><b></b></a>";
    Xml::MemoryInputStream input(bytes.data(), bytes.size());
    document->Load(input);
  }
  // The byte string and the stream are gone by now, so the tree can't depend on the input it was
  // read from.
  EXPECT_EQ(Shape(*document), L"(a[x=1](b))");
  VISTREL_DELETE(document);
  EXPECT_EQ(CMemoryTracker_GetLiveCount(), before);
}

// The tracker sees a node's attributes go before its children, and the
// subtrees node by node in document order, each just before its attributes.
struct Unregistrations {
  Unregistrations() { CMemoryTracker_SetObserver(&Unregistrations::Observe, this); }
  // The tracker holds a pointer to this object, so it must be withdrawn before the object goes.
  ~Unregistrations() { CMemoryTracker_SetObserver(nullptr, nullptr); }
  // The destructor of a copy would switch the observer off while the original was still recording.
  Unregistrations(const Unregistrations&) = delete;
  Unregistrations& operator=(const Unregistrations&) = delete;

  std::vector<const void*> seen;

private:
  // Static, so that it can be passed as a plain function pointer; the object comes back through
  // context. Only the address is stored, as the object behind it is on its way out.
  static void Observe(const void* p, BOOL registered, const char*, int, void* context) {
    if (!registered) static_cast<Unregistrations*>(context)->seen.push_back(p);
  }
};

// Names can't be read once the objects are destroyed, so they are noted by address beforehand. The
// starting node gets no label itself, only its attributes and everything below it.
void LabelTree(const Xml::XmlNode& node, std::map<const void*, std::wstring>& labels) {
  for (uint32_t i = 0; i < node.GetAttributes().GetCount(); ++i) {
    const Xml::XmlAttribute* attribute = node.GetAttributes().GetAt(i);
    labels[attribute] = Wide(attribute->GetName());
  }
  for (uint32_t i = 0; i < node.GetChildren().GetCount(); ++i) {
    const Xml::XmlNode* child = node.GetChildren().GetAt(i);
    labels[child] = Wide(child->GetName());
    LabelTree(*child, labels);
  }
}

TEST(DocumentDestruction, GoesAttributesFirstThenTheSubtreesInDocumentOrder) {
  std::map<const void*, std::wstring> labels;
  std::vector<std::wstring> released;
  {
    auto loaded = std::make_unique<Loaded>();
    LoadBytes(*loaded, "<a p=\"1\" q=\"2\"><b r=\"3\"><c></c><d s=\"4\"></d></b><e></e></a>");
    LoadBytes(*loaded, "<f t=\"5\"></f>");
    ASSERT_TRUE(loaded->errors.empty());
    loaded->document.GetAttributes().Add(VISTREL_NEW(Xml::XmlAttribute, "own", "0"));
    LabelTree(loaded->document, labels);
    // Created after loading, so that it records nothing but the teardown, and on the heap document
    // so that reset() can start that teardown while the recorder is still alive.
    Unregistrations recorder;
    loaded.reset();
    for (const void* p : recorder.seen) {
      auto found = labels.find(p);
      // A question mark stands for an object outside the labelled tree and would make the
      // comparison fail.
      released.push_back(found != labels.end() ? found->second : L"?");
    }
  }
  // The document's own attribute goes first, then a with p and q, b with r, then c, d with s, e,
  // and last the second root f with t.
  EXPECT_EQ(released, (std::vector<std::wstring>{L"own", L"a", L"p", L"q", L"b", L"r", L"c", L"d", L"s", L"e", L"f", L"t"}));
}

// Nothing has been read when the stream fails, so the position is row 0, column 0, unlike the
// empty input above, which is read and reported at row 1.
TEST(LoadFromFile, MissingFileIsAStreamErrorAtRowZero) {
  Loaded loaded;
  ConsoleCapture console;
  loaded.document.Load("/nonexistent/vistrel/page.htm");
  EXPECT_EQ(console.Texts(WEXO_CONSOLE_ERROR),
            std::vector<std::wstring>{L"Xml::XmlDocument::Load() Stream error has occurred. at row 0 at column 0.\n"});
  EXPECT_EQ(loaded.document.GetChildren().GetCount(), 0u);
}

// On Linux a directory can be opened for reading and fails only when it is read, so this can take
// another path than a missing file.
TEST(LoadFromFile, DirectoryIsAStreamError) {
  Loaded loaded;
  ConsoleCapture console;
  loaded.document.Load(VISTREL_TEST_DATA_DIR);
  EXPECT_EQ(console.Texts(WEXO_CONSOLE_ERROR),
            std::vector<std::wstring>{L"Xml::XmlDocument::Load() Stream error has occurred. at row 0 at column 0.\n"});
}

TEST(LoadFromFile, ReadsAnEncodedFixture) {
  Loaded loaded;
  ConsoleCapture console;
  // The path is joined by the compiler from adjacent literals, so the macro must expand to a
  // string literal.
  loaded.document.Load(VISTREL_TEST_DATA_DIR "/utf16be_bom_no_declaration.xml");
  EXPECT_TRUE(console.Texts(WEXO_CONSOLE_ERROR).empty());
  EXPECT_EQ(Shape(loaded.document), L"(a)");
}

}  // namespace
