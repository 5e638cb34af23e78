/*
 * Converts field values between the scene's typed form and the text a page or the property grid
 * uses. FloatText supplies the number format for both ValueText and the range messages of
 * ParseFieldValue. Parsing goes in steps, each of which can refuse with a phrase in problem: the
 * text is split into numbers, their count is checked, and then bounds or the rotation axis are
 * checked. AttributeNameOf stands apart and decides whether a field has an attribute at all, with
 * an empty name meaning it has none.
 */
#include "edit/FieldText.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cwchar>
#include <vector>

#include "X3D/PropertyCatalog.h"
#include "X3D/X3DNodeSimple.h"
#include "wexo/utf8.h"

namespace Edit {

namespace {

bool NameIs(const wchar_t* name, const wchar_t* catalogued) { return std::wcscmp(name, catalogued) == 0; }

// Whitespace-separated numbers, each a whole decimal number.
bool ReadNumbers(const std::string& text, std::vector<float>& numbers, std::string& problem) {
  // Commas separate just as blanks and tabs do, so "1, 0.5,0" gives 1, 0.5 and 0. Blank text
  // succeeds with no numbers, which is why callers check the count.
  size_t at = 0;
  while (at < text.size()) {
    const size_t start = text.find_first_not_of(" \t,", at);
    if (start == std::string::npos) break;
    size_t end = text.find_first_of(" \t,", start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    float number = 0.0f;
    const auto [stop, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    // from_chars stops at the first character it cannot use, so "1.5x" converts but leaves stop
    // short of the end of the word. It also accepts "inf" and "nan", which isfinite turns away.
    if (error != std::errc() || stop != word.data() + word.size() || !std::isfinite(number)) {
      problem = "'" + word + "' is not a number";
      return false;
    }
    numbers.push_back(number);
    at = end;
  }
  return true;
}

// Both limits are inclusive, and a colour is held to 0 and 1 whatever its descriptor says. The
// problem text doubles as the failure flag, so it must be empty on entry.
bool WithinBounds(const PropertyDescriptor& descriptor, const std::vector<float>& numbers, std::string& problem) {
  const float lower = descriptor.kind == PropertyKind::Color ? 0.0f : LowerLimitOf(descriptor.lowerBound);
  const float upper = descriptor.kind == PropertyKind::Color ? 1.0f : UpperLimitOf(descriptor.upperBound);
  for (float number : numbers) {
    if (number < lower) problem = FloatText(number) + " is below " + FloatText(lower);
    // A lower limit of FLT_MIN stands for "greater than zero". For 0 the line above has already
    // written a message naming that tiny limit, and this one replaces it with "0 is not above 0".
    if (lower == FLT_MIN && !(number > 0.0f)) problem = FloatText(number) + " is not above 0";
    if (number > upper) problem = FloatText(number) + " is above " + FloatText(upper);
    if (!problem.empty()) return false;
  }
  return true;
}

}  // namespace

std::string AttributeNameOf(const X3DNode& node, const PropertyDescriptor& descriptor) {
  if (descriptor.readOnly || descriptor.name == nullptr) return {};
  // The casts match derived classes too, so every kind of light is left out along with the World.
  if (dynamic_cast<const World*>(&node) != nullptr || dynamic_cast<const LightSource*>(&node) != nullptr) return {};
  if (NameIs(descriptor.name, PropertyCatalog::HideChildren()) || NameIs(descriptor.name, PropertyCatalog::Zoom()) ||
      NameIs(descriptor.name, PropertyCatalog::Name())) {
    return {};
  }
  std::string name = wexo::utf8::Encode(std::wstring(descriptor.name));
  // Lower-casing the first letter alone would turn BBoxCenter into bBoxCenter. Here the four
  // letters are replaced as a whole: "bbox" + "Center".
  if (name.rfind("BBox", 0) == 0) return "bbox" + name.substr(4);
  if (!name.empty() && name[0] >= 'A' && name[0] <= 'Z') name[0] = static_cast<char>(name[0] - 'A' + 'a');
  return name;
}

std::string FloatText(float value) {
  if (value == 0.0f) return "0";  // -0 reads back as 0 all the same
  char text[32];
  // Without a precision to_chars gives the shortest text that reads back to the same float, and it
  // ignores the locale, so the point never becomes a comma. The buffer is ample: -1.1754944e-38
  // takes 14 characters.
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::wstring ValueText(const PropertyValue& value) {
  std::string text;
  switch (value.kind) {
    case PropertyKind::Vector:
    case PropertyKind::Color:
      text = FloatText(value.w1.f) + " " + FloatText(value.w2.f) + " " + FloatText(value.w3.f);
      break;
    case PropertyKind::Rotation:
      text = FloatText(value.w1.f) + " " + FloatText(value.w2.f) + " " + FloatText(value.w3.f) + " " +
             FloatText(value.w4.f);
      break;
    case PropertyKind::Bool: text = value.BoolValue() ? "true" : "false"; break;
    case PropertyKind::Float: text = FloatText(value.w1.f); break;
    case PropertyKind::Int: text = std::to_string(value.w1.i); break;
    case PropertyKind::ReservedText:
    // Text returns from here directly, as it may hold characters outside ASCII that must not pass
    // through the narrow string.
    case PropertyKind::Text: return value.w1.text != nullptr ? std::wstring(value.w1.text) : std::wstring();
  }
  // Only digits, signs, points, exponents, blanks and the two Bool words get here, all ASCII, so
  // widening byte by byte is exact.
  return std::wstring(text.begin(), text.end());
}

bool ParseFieldValue(const PropertyDescriptor& descriptor, const std::wstring& text, PropertyValue& value,
                     std::string& problem) {
  // The result is reset first, so after a refusal the caller's earlier value is gone.
  value = PropertyValue{};
  value.kind = descriptor.kind;
  const std::string bytes = wexo::utf8::Encode(text);
  switch (descriptor.kind) {
    case PropertyKind::Vector:
    case PropertyKind::Color:
    case PropertyKind::Float: {
      std::vector<float> numbers;
      if (!ReadNumbers(bytes, numbers, problem)) return false;
      const size_t wanted = descriptor.kind == PropertyKind::Float ? 1 : 3;
      // The count must be settled before numbers is indexed below; blank text ends here with
      // "needs one number" or "needs three numbers".
      if (numbers.size() != wanted) {
        problem = wanted == 1 ? "needs one number" : "needs three numbers";
        return false;
      }
      if (!WithinBounds(descriptor, numbers, problem)) return false;
      value.w1.f = numbers[0];
      if (wanted == 3) {
        value.w2.f = numbers[1];
        value.w3.f = numbers[2];
      }
      return true;
    }
    case PropertyKind::Rotation: {
      std::vector<float> numbers;
      if (!ReadNumbers(bytes, numbers, problem)) return false;
      if (numbers.size() != 4) {
        problem = "needs four numbers: an axis and an angle";
        return false;
      }
      // An axis of zero length gives no direction to turn about. Other axes are kept as typed,
      // without normalizing, and the angle is not checked against the descriptor's bounds.
      if (numbers[0] == 0.0f && numbers[1] == 0.0f && numbers[2] == 0.0f) {
        problem = "needs an axis other than 0 0 0";
        return false;
      }
      value.w1.f = numbers[0];
      value.w2.f = numbers[1];
      value.w3.f = numbers[2];
      value.w4.f = numbers[3];
      return true;
    }
    case PropertyKind::Bool:
      // The match is exact: "True" or "true" with a blank after it is refused.
      if (bytes != "true" && bytes != "false") {
        problem = "needs true or false";
        return false;
      }
      value.w1.u = bytes == "true" ? 1u : 0u;
      return true;
    case PropertyKind::Text:
    case PropertyKind::ReservedText: return true;  // the caller stores the text itself
    // ValueText can show an Int, but as input it falls through to the refusal below.
    case PropertyKind::Int: break;
  }
  problem = "cannot be edited";
  return false;
}

}  // namespace Edit
