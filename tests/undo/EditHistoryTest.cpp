// The edit history on its own: sequences of edits, undos, redos and save points,
// then every value (bit for bit, texts included) and the modified state.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "X3D/X3DNodeSimple.h"
#include "app/EditHistory.h"
#include "wexo/core.h"

namespace {

// A value as a case writes it; nullText: a text value without a block.
struct Value {
  // Decides which other fields count: a, b and c for Vector and Color, a alone for Float, i for
  // Bool and Int, text for Text. The rest keep their defaults and are not read.
  PropertyKind kind;
  float a = 0, b = 0, c = 0;
  int32_t i = 0;
  // Not owned: the cases point it at string literals, which outlive the tests.
  const wchar_t* text = nullptr;
};

// These helpers fill Value by position, so its field order matters: Bool(true) is {Bool, 0, 0, 0,
// 1}, with the three zeros skipping a, b and c.
Value Vec(float x, float y, float z) { return {PropertyKind::Vector, x, y, z}; }
Value Col(float r, float g, float b) { return {PropertyKind::Color, r, g, b}; }
Value Flt(float f) { return {PropertyKind::Float, f}; }
Value Bool(bool on) { return {PropertyKind::Bool, 0, 0, 0, on ? 1 : 0}; }
Value Int(int32_t i) { return {PropertyKind::Int, 0, 0, 0, i}; }
Value Txt(const wchar_t* text) { return {PropertyKind::Text, 0, 0, 0, 0, text}; }

// Goes through the node's setter for the kind. A kind without a case here is stored as text.
void Store(X3DNode& node, const wchar_t* name, const Value& v) {
  switch (v.kind) {
    case PropertyKind::Vector:
      node.SetVectorProperty(name, v.a, v.b, v.c);
      break;
    case PropertyKind::Color:
      node.SetColorProperty(name, v.a, v.b, v.c);
      break;
    case PropertyKind::Float:
      node.SetFloatProperty(name, v.a);
      break;
    case PropertyKind::Bool:
      node.SetBoolProperty(name, v.i != 0);
      break;
    case PropertyKind::Int:
      node.SetIntProperty(name, v.i);
      break;
    default:
      node.SetTextProperty(name, v.text);
      break;
  }
}

// Copies the representation so that floats compare as integers: 0.0f and -0.0f are equal as floats
// but differ here (0 and 0x80000000), and a NaN equals itself.
uint32_t Bits(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

// A failed ASSERT leaves this function alone; the calling test goes on with its next value.
void ExpectValue(const X3DNode& node, const wchar_t* name, const Value& v) {
  // Narrows the name one character at a time, which suits the plain ASCII property names used
  // here.
  SCOPED_TRACE(std::string(name, name + std::wcslen(name)));
  const PropertyValue* stored = node.FindProperty(name);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->kind, v.kind);
  switch (v.kind) {
    case PropertyKind::Vector:
    case PropertyKind::Color:
      EXPECT_EQ(stored->w1.u, Bits(v.a));
      EXPECT_EQ(stored->w2.u, Bits(v.b));
      EXPECT_EQ(stored->w3.u, Bits(v.c));
      break;
    case PropertyKind::Float:
      // Compares the whole word, so where intptr_t is wider than 32 bits the upper half must be
      // zero.
      EXPECT_EQ(stored->w1.bits, static_cast<intptr_t>(Bits(v.a)));
      break;
    case PropertyKind::Bool:
    case PropertyKind::Int:
      // The step through uint32_t prevents sign extension: for -3 the expected word is 0xFFFFFFFD
      // with zeros above it, not a word of all high ones.
      EXPECT_EQ(stored->w1.bits, static_cast<intptr_t>(static_cast<uint32_t>(v.i)));
      break;
    default:
      if (v.text == nullptr) {
        EXPECT_EQ(stored->w1.text, nullptr);
      } else {
        ASSERT_NE(stored->w1.text, nullptr);
        EXPECT_STREQ(stored->w1.text, v.text);
        // Matching characters are not enough: the block must also be known to the tracker whose
        // live count the sequence test compares.
        EXPECT_TRUE(CMemoryTracker_IsLive(stored->w1.text)) << "the restored text is not tracked";
      }
      break;
  }
}

enum class Act { Edit, Undo, Redo, Save, Clear };

// property and value are read for Act::Edit; the other acts leave them at their defaults.
struct Op {
  Act act;
  const wchar_t* property = nullptr;
  Value value{PropertyKind::Int};
};

Op Edit(const wchar_t* property, Value value) { return {Act::Edit, property, value}; }
const Op undo{Act::Undo};
const Op redo{Act::Redo};
const Op save{Act::Save};
const Op clear{Act::Clear};

struct Expected {
  const wchar_t* property;
  Value value;
};

struct HistoryCase {
  const char* label;
  std::vector<Op> ops;
  // Checked after the last op. A property left out of this list is not checked.
  std::vector<Expected> values;
  bool modified;
  bool canUndo;
  bool canRedo;
  const wchar_t* nextUndo;  // the name of the step Undo would take back; null: none
};

// The values every case starts from.
const Expected kStart[] = {
    {L"V", Vec(1, 2, 3)},  {L"C", Col(0.5f, 0.25f, 1)}, {L"F", Flt(0.0f)}, {L"B", Bool(true)},
    {L"I", Int(7)},        {L"T", Txt(L"first")},       {L"N", Txt(nullptr)},
};

const float nan1 = std::numeric_limits<float>::quiet_NaN();

const HistoryCase kCases[] = {
    {"UndoRestoresEveryKind",
     {Edit(L"V", Vec(-1, 0, 9)), Edit(L"C", Col(1, 1, 1)), Edit(L"F", Flt(0.75f)), Edit(L"B", Bool(false)),
      Edit(L"I", Int(-3)), Edit(L"T", Txt(L"second")), undo, undo, undo, undo, undo, undo},
     {{L"V", Vec(1, 2, 3)}, {L"C", Col(0.5f, 0.25f, 1)}, {L"F", Flt(0)}, {L"B", Bool(true)}, {L"I", Int(7)},
      {L"T", Txt(L"first")}},
     false, false, true, nullptr},
    {"RedoGivesEveryEditBack",
     {Edit(L"V", Vec(-1, 0, 9)), Edit(L"B", Bool(false)), Edit(L"T", Txt(L"second")), undo, undo, undo, redo, redo,
      redo},
     {{L"V", Vec(-1, 0, 9)}, {L"B", Bool(false)}, {L"T", Txt(L"second")}},
     true, true, false, L"T"},
    {"SeveralEditsOfOneValueStepBackOneByOne",
     {Edit(L"T", Txt(L"a")), Edit(L"T", Txt(L"b")), Edit(L"T", Txt(L"c")), undo},
     {{L"T", Txt(L"b")}},
     true, true, true, L"T"},
    {"NewEditAfterUndoDropsTheRedoSteps",
     {Edit(L"F", Flt(0.1f)), Edit(L"F", Flt(0.2f)), undo, Edit(L"I", Int(1)), undo, undo},
     {{L"F", Flt(0)}, {L"I", Int(7)}},
     false, false, true, nullptr},
    {"NothingToUndoOrRedoChangesNothing",
     {undo, redo},
     {{L"V", Vec(1, 2, 3)}, {L"T", Txt(L"first")}},
     false, false, false, nullptr},
    {"EditToTheSameValueIsNoStep",
     {Edit(L"C", Col(0.5f, 0.25f, 1)), Edit(L"T", Txt(L"first"))},
     {{L"C", Col(0.5f, 0.25f, 1)}},
     false, false, false, nullptr},
    {"SignOfZeroAndNaNAreChanges",
     {Edit(L"F", Flt(-0.0f)), Edit(L"V", Vec(nan1, 2, 3)), undo},
     {{L"F", Flt(-0.0f)}, {L"V", Vec(1, 2, 3)}},
     true, true, true, L"F"},
    {"NullTextAndEmptyTextStayApart",
     {Edit(L"N", Txt(L"")), Edit(L"T", Txt(nullptr)), undo, undo, redo},
     {{L"N", Txt(L"")}, {L"T", Txt(L"first")}},
     true, true, true, L"N"},
    {"SavePointIsNotModified", {Edit(L"I", Int(1)), save}, {{L"I", Int(1)}}, false, true, false, L"I"},
    {"UndoBeforeTheSavePointIsModified",
     {Edit(L"I", Int(1)), save, undo},
     {{L"I", Int(7)}},
     true, false, true, nullptr},
    {"RedoBackToTheSavePointIsNotModified",
     {Edit(L"I", Int(1)), Edit(L"I", Int(2)), save, undo, undo, redo, redo},
     {{L"I", Int(2)}},
     false, true, false, L"I"},
    {"RedoPastTheSavePointIsModified",
     {Edit(L"I", Int(1)), Edit(L"I", Int(2)), undo, save, redo},
     {{L"I", Int(2)}},
     true, true, false, L"I"},
    {"SavePointThatCannotComeBackStaysModified",
     {Edit(L"I", Int(1)), save, undo, Edit(L"I", Int(1)), undo},
     {{L"I", Int(7)}},
     true, false, true, nullptr},
    {"ClearKeepsTheValuesAndForgetsTheSteps",
     {Edit(L"B", Bool(false)), Edit(L"T", Txt(L"kept")), clear},
     {{L"B", Bool(false)}, {L"T", Txt(L"kept")}},
     false, false, false, nullptr},
};

class EditHistoryCases : public ::testing::TestWithParam<HistoryCase> {};

// Each edited property must already be on the node, because the result of FindProperty is
// dereferenced unchecked.
void Play(EditHistory& history, X3DNode& node, const std::vector<Op>& ops) {
  for (const Op& op : ops) {
    switch (op.act) {
      case Act::Edit: {
        // The old value has to be kept before Store overwrites it; after is filled in below.
        PropertyChange change{&node, op.property, KeptValue::Of(*node.FindProperty(op.property)), {}};
        Store(node, op.property, op.value);
        // Read back from the node, so the step holds the words the setter really stored.
        change.after = KeptValue::Of(*node.FindProperty(op.property));
        // Recorded even when before and after are equal: dropping such a step is left to the
        // history, as EditToTheSameValueIsNoStep expects. The step takes the property's name,
        // which nextUndo is compared with.
        history.Record(EditStep{op.property, {change}});
        break;
      }
      case Act::Undo:
        history.Undo();
        break;
      case Act::Redo:
        history.Redo();
        break;
      case Act::Save:
        history.MarkSaved();
        break;
      case Act::Clear:
        history.Clear();
        break;
    }
  }
}

}  // namespace

TEST_P(EditHistoryCases, ValuesAndStateAfterTheSequence) {
  const HistoryCase& c = GetParam();
  // Taken before the node and history exist and compared after the inner scope has destroyed both,
  // so a text block left behind by either one shows up.
  const size_t trackedBefore = CMemoryTracker_GetLiveCount();
  {
    Material node(0.8f, 0.8f, 0.8f);
    // Stored without recording, so the history starts empty and unmodified.
    for (const Expected& start : kStart) Store(node, start.property, start.value);
    // Declared after the node, so it is destroyed first, while the node its changes point to still
    // exists.
    EditHistory history;
    Play(history, node, c.ops);
    for (const Expected& expected : c.values) ExpectValue(node, expected.property, expected.value);
    EXPECT_EQ(history.IsModified(), c.modified);
    EXPECT_EQ(history.CanUndo(), c.canUndo);
    EXPECT_EQ(history.CanRedo(), c.canRedo);
    const EditStep* next = history.NextUndo();
    if (c.nextUndo == nullptr) {
      EXPECT_EQ(next, nullptr);
    } else {
      ASSERT_NE(next, nullptr);
      EXPECT_EQ(next->name, c.nextUndo);
    }
  }
  EXPECT_EQ(CMemoryTracker_GetLiveCount(), trackedBefore) << "tracked blocks left alive";
}

// The label becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Sequences, EditHistoryCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HistoryCase>& info) { return info.param.label; });

// One edit may change several values (a grid row's name prefixes several
// properties); Undo takes them all back, in reverse order, so a value the step
// changed twice ends at its first before.
TEST(EditHistory, OneStepOfSeveralChangesGoesBackWhole) {
  Material node(0.8f, 0.8f, 0.8f);
  node.SetTextProperty(L"T", L"one");
  node.SetFloatProperty(L"F", 1.0f);
  EditStep step{L"Both", {}};
  const auto change = [&](const wchar_t* name, const Value& v) {
    // Keeps the value left by the previous change, so the two changes of T hold one to two and two
    // to three.
    PropertyChange c{&node, name, KeptValue::Of(*node.FindProperty(name)), {}};
    Store(node, name, v);
    c.after = KeptValue::Of(*node.FindProperty(name));
    step.changes.push_back(c);
  };
  // T is changed on both sides of F to make the order visible: undone backwards it goes three,
  // two, one, while undoing forwards would leave it at two.
  change(L"T", Txt(L"two"));
  change(L"F", Flt(2.0f));
  change(L"T", Txt(L"three"));
  EditHistory history;
  history.Record(step);
  ASSERT_NE(history.Undo(), nullptr);
  ExpectValue(node, L"T", Txt(L"one"));
  ExpectValue(node, L"F", Flt(1.0f));
  // An undone step no longer counts as applied, though it can still be redone.
  EXPECT_FALSE(history.HasAppliedChange(&node, L"T"));
  ASSERT_NE(history.Redo(), nullptr);
  ExpectValue(node, L"T", Txt(L"three"));
  ExpectValue(node, L"F", Flt(2.0f));
  EXPECT_TRUE(history.HasAppliedChange(&node, L"F"));
  EXPECT_FALSE(history.HasAppliedChange(&node, L"I"));
}

// A kept value restores the words it was taken with, whatever the kind, and a
// text is its own copy: the node's block may go meanwhile.
TEST(EditHistory, KeptValueIsACopyOfTheWholeRecord) {
  PropertyValue reserved{};
  AssignPropertyText(reserved, L"kept");
  // A kind that Store has no case for, hence the bare record instead of a node.
  reserved.kind = PropertyKind::ReservedText;
  // A word that the text itself does not occupy; it must survive the round trip too.
  reserved.w2.u = 0xDEADBEEFu;
  const KeptValue kept = KeptValue::Of(reserved);
  // Released before the restore, so a kept value that merely shared the pointer would fail below.
  ReleasePropertyText(reserved);

  PropertyValue target{};
  // Starts as another kind with another value, so the restore has to replace the kind as well as
  // the words.
  target.kind = PropertyKind::Int;
  target.w1.i = 5;
  kept.RestoreInto(target);
  EXPECT_EQ(target.kind, PropertyKind::ReservedText);
  EXPECT_EQ(target.w2.u, 0xDEADBEEFu);
  ASSERT_NE(target.w1.text, nullptr);
  EXPECT_STREQ(target.w1.text, L"kept");
  ReleasePropertyText(target);
}
