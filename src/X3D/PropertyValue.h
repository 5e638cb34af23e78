// The typed value stored under each property name of a scene node, and the
// descriptor that tells the property grid how to show and edit it.
#pragma once

#include <cstdint>

// Which of the value words carry what (see PropertyValue).
enum class PropertyKind : int32_t {
  Vector = 0,        // w1, w2, w3: x, y, z
  Color = 1,         // w1, w2, w3: red, green, blue, each 0 … 1
  Bool = 2,          // w1: low byte 0 or 1
  Float = 3,         // w1: the float
  Int = 4,           // w1: a signed 32-bit integer
  ReservedText = 5,  // released like Text; nothing creates it
  Text = 6,          // w1: an owned wide text block, or null
  Rotation = 7,      // w1, w2, w3: the axis x, y, z; w4: the angle in radians
};

// Limits of an editable Float or Vector (applied to every component).
enum class BoundCode : int16_t {
  None = 0,     // no limits (Color, Bool, Text)
  Lowest = 1,   // the most negative finite float
  Zero = 2,
  One = 3,
  Highest = 4,  // the largest finite float
  AboveZero = 5,  // greater than 0: the smallest positive normal float
  BelowPi = 6,    // the largest float below pi: pi itself is refused
  HalfPi = 7,     // pi/2, allowed
};

// The float a bound code stands for: the lower and the upper limit of a
// component (the codes that name no limit answer the float range's ends).
// The grid's editors and the page writer's value check use the same limits.
float LowerLimitOf(BoundCode code);
float UpperLimitOf(BoundCode code);

// The first word of a value. It is pointer-sized because a Text value keeps its
// block pointer here; floats, ints and bools use the low 32 bits (u/f/i), and
// every mutator clears the whole word first, so the high half is always zero
// for the 32-bit kinds.
union PropertyWord {
  float f;
  int32_t i;
  uint32_t u;
  wchar_t* text;
  intptr_t bits;
};

// A 32-bit word (the second and third of a value).
union PropertyWord32 {
  float f;
  int32_t i;
  uint32_t u;
};

// A plain record at a stable address inside its node's map: the property grid
// and the scene tree write into it directly, through FindProperty.
struct PropertyValue {
  PropertyKind kind;
  // A rotation's fourth number lives in the room the alignment of w1 leaves
  // after kind, so a value stays as small as a triple.
  PropertyWord32 w4;
  PropertyWord w1;
  PropertyWord32 w2;
  PropertyWord32 w3;

  bool IsText() const { return kind == PropertyKind::Text || kind == PropertyKind::ReservedText; }
  // A stored low byte other than 0 counts as true.
  bool BoolValue() const { return (w1.u & 0xFFu) != 0; }
};

static_assert(sizeof(PropertyValue) == 2 * sizeof(PropertyWord) + 2 * sizeof(PropertyWord32),
              "the fourth word must fit in the padding after kind");

// Releases the owned text block of a Text (or reserved) value and sets w1 to
// null; other kinds are left alone. Use this before overwriting a text in place.
void ReleasePropertyText(PropertyValue& value);

// Makes value a Text holding a tracked copy of text (null stays null),
// releasing the text it held before.
void AssignPropertyText(PropertyValue& value, const wchar_t* text);

struct PropertyDescriptor {
  const wchar_t* name;  // a catalogue text (PropertyCatalog.h)
  PropertyKind kind;    // chooses the grid's editor
  BoundCode lowerBound;
  BoundCode upperBound;
  bool readOnly;
};

// Three floats as the typed accessors answer them (X3D's field type names).
struct SFVec3f {
  float x, y, z;
};

struct SFColor {
  float r, g, b;
};

// An axis and an angle in radians about it, right-handed.
struct SFRotation {
  float x, y, z, angle;
};
