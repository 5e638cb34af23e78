/*
 * Turns edited scene fields into byte changes of the page and keeps the nodes' source records in
 * step with it. PlanEdits compares fields with the fingerprints remembered from reading and
 * collects patches in page order; ApplyPlan copies the page with the patches put in; RebaseSources
 * then moves the offsets in the records. Patch offsets count in the old bytes, so the plan belongs
 * to exactly the page it was made for, and RebaseSources may run only once for it.
 */
#include "edit/PageWriter.h"

#include <algorithm>
#include <map>
#include <memory>

#include "X3D/NodeChildren.h"
#include "X3D/NodeSource.h"
#include "edit/FieldText.h"

namespace Edit {

namespace {

// Keeps its own stack instead of recursing, so a deep scene does not use up the call stack. The
// child pushed last is visited first, so nodes do not come in page order and PlanEdits has to sort
// its patches.
template <typename Visit>
void ForEachNode(X3DNode& root, Visit visit) {
  std::vector<X3DNode*> pending{&root};
  while (!pending.empty()) {
    X3DNode* node = pending.back();
    pending.pop_back();
    visit(*node);
    SceneGraph::ForEachChild(*node, [&pending](X3DNode& child) { pending.push_back(&child); });
  }
}

// The source was taken from these bytes: its tag lies inside them and opens with '<'.
bool FitsPage(const NodeSource& source, const std::string& pageBytes, const PageEncoding& encoding) {
  // Encoded first because '<' may take more than one byte, as in UTF-16.
  const std::string open = encoding.EncodeMarkup("<");
  // Subtracting instead of adding leaves no sum to overflow, and the first test keeps the
  // difference from wrapping below zero.
  if (source.tagBegin > pageBytes.size() || source.tagLength > pageBytes.size() - source.tagBegin) return false;
  // At least one byte of the tag must follow attributesEnd, or an added attribute would land
  // behind the tag.
  if (source.attributesEnd >= source.tagLength) return false;
  for (const AttributeSource* attribute = source.Attributes(); attribute != source.Attributes() + source.AttributeCount();
       ++attribute) {
    if (attribute->valueBegin < source.tagBegin ||
        attribute->valueBegin + attribute->valueLength > source.tagBegin + source.tagLength) {
      return false;
    }
  }
  return pageBytes.compare(source.tagBegin, open.size(), open) == 0;
}

// A quoted value is replaced between its quotes, which stay, so it is escaped for that same quote.
// In a one-byte encoding an unquoted value replaced by a becomes "a" with valueOffset 1; where
// attribute.quote is '=', the patch is ="a" with valueOffset 2.
PagePatch ValuePatch(NodeSource& source, const AttributeSource& attribute, const std::wstring& text,
                     const PageEncoding& encoding) {
  PagePatch patch;
  patch.node = &source;
  // The attribute must be an element of source's own array, since its index is its distance from
  // the start.
  patch.attribute = static_cast<int>(&attribute - source.Attributes());
  patch.begin = attribute.valueBegin;
  patch.length = attribute.valueLength;
  // An unquoted value (the HTML route) is quoted now; one not written at all gets its '=' too.
  const bool quoted = attribute.quote == '"' || attribute.quote == '\'';
  patch.quote = quoted ? attribute.quote : '"';
  const std::string value = encoding.EncodeValue(text, patch.quote);
  patch.valueLength = value.size();
  const std::string open = encoding.EncodeMarkup(attribute.quote == '=' ? "=\"" : "\"");
  patch.valueOffset = quoted ? 0 : open.size();
  patch.bytes = quoted ? value : open + value + encoding.EncodeMarkup("\"");
  return patch;
}

// An insertion: length stays 0 and attribute stays -1, which is how RebaseSources tells it from a
// replacement. Name size with value 2 gives the nine bytes of  size="2" in a one-byte encoding,
// with valueOffset 7 and valueLength 1.
PagePatch AddedPatch(NodeSource& source, const std::string& name, const std::wstring& text,
                     const PageEncoding& encoding) {
  PagePatch patch;
  patch.node = &source;
  patch.begin = source.tagBegin + source.attributesEnd;
  patch.addedName = name;
  const std::string value = encoding.EncodeValue(text, '"');
  patch.valueLength = value.size();
  patch.bytes = encoding.EncodeMarkup(" " + name + "=\"");
  patch.valueOffset = patch.bytes.size();
  patch.bytes += value + encoding.EncodeMarkup("\"");
  return patch;
}

}  // namespace

WritePlan PlanEdits(X3DNode& root, const std::string& pageBytes, const PageEncoding& encoding) {
  WritePlan plan;
  ForEachNode(root, [&](X3DNode& node) {
    NodeSource* source = node.GetSource();
    if (source == nullptr) return;
    const std::vector<PropertyDescriptor>& descriptors = node.GetDescriptors();
    // Fingerprint i belongs to descriptor i; with unequal counts the two cannot be paired, so the
    // node is passed over.
    if (source->ValueCount() != descriptors.size()) return;
    const bool fits = source->IsWritten() && FitsPage(*source, pageBytes, encoding);
    for (size_t i = 0; i < descriptors.size(); ++i) {
      const PropertyDescriptor& descriptor = descriptors[i];
      // An equal fingerprint means the field still has the value the page gave it, so nothing is
      // written for it.
      if (SceneSource::FingerprintOf(node, descriptor.name) == source->ReadValues()[i]) continue;
      const std::string name = AttributeNameOf(node, descriptor);
      const PropertyValue* value = node.FindProperty(descriptor.name);
      // A name longer than the record keeps might be one of the page's long ones: adding it could write it twice.
      const bool findable = name.size() <= AttributeSource::kNameCapacity || !source->HasLongNames();
      if (name.empty() || !fits || value == nullptr || !findable) {
        plan.unsaved.push_back({node.GetTypeName(), descriptor.name});
        continue;
      }
      const std::wstring text = ValueText(*value);
      if (const AttributeSource* written = source->FindAttribute(name)) {
        plan.patches.push_back(ValuePatch(*source, *written, text, encoding));
      } else {
        plan.patches.push_back(AddedPatch(*source, name, text, encoding));
      }
    }
  });
  // Attributes added to one tag share the same begin; the stable sort leaves them in descriptor
  // order.
  std::stable_sort(plan.patches.begin(), plan.patches.end(),
                   [](const PagePatch& a, const PagePatch& b) { return a.begin < b.begin; });
  // Two nodes made from one tag (an HTML parser may clone an element) would
  // patch the same bytes: the first edit stands, the other is not saved.
  std::vector<PagePatch> kept;
  // End of the last kept patch in the old bytes. After a replacement of 10 to 15, a patch at 12 is
  // dropped and one at 15 is kept. An insertion has length 0, so further insertions at its offset
  // also pass.
  uint64_t end = 0;
  for (PagePatch& patch : plan.patches) {
    if (!kept.empty() && patch.begin < end) continue;
    end = patch.begin + patch.length;
    kept.push_back(std::move(patch));
  }
  plan.patches = std::move(kept);
  return plan;
}

// Relies on patches being sorted and not overlapping: patch.begin - copied is unsigned and would
// wrap otherwise. With an empty plan the result is the page unchanged.
std::string ApplyPlan(const std::string& pageBytes, const WritePlan& plan) {
  std::string out;
  out.reserve(pageBytes.size());
  uint64_t copied = 0;
  for (const PagePatch& patch : plan.patches) {
    out.append(pageBytes, copied, patch.begin - copied);
    out += patch.bytes;
    copied = patch.begin + patch.length;
  }
  out.append(pageBytes, copied, std::string::npos);
  return out;
}

void RebaseSources(X3DNode& root, const WritePlan& plan) {
  // Where an old offset lies in the new bytes: every patch before it moves
  // it; an insertion at the very offset moves it too (it lands before).
  auto moved = [&plan](uint64_t offset) {
    int64_t shift = 0;
    for (const PagePatch& patch : plan.patches) {
      const bool before = patch.begin < offset || (patch.begin == offset && patch.length == 0 && patch.attribute < 0);
      // Patches are in page order, so none after this one can move the offset either.
      if (!before) break;
      // Signed, because a shorter value moves what follows towards the start.
      shift += static_cast<int64_t>(patch.bytes.size()) - static_cast<int64_t>(patch.length);
    }
    return static_cast<uint64_t>(static_cast<int64_t>(offset) + shift);
  };
  ForEachNode(root, [&](X3DNode& node) {
    NodeSource* source = node.GetSource();
    if (source == nullptr || !source->IsWritten()) return;
    // The record's offsets are relative to tagBegin, so they are made absolute with the old begin,
    // moved, and made relative to the new one. Overwriting tagBegin any earlier would spoil the
    // sums.
    const uint64_t oldBegin = source->tagBegin;
    const uint64_t tagEnd = moved(oldBegin + source->tagLength);
    // An insertion at this very offset pushes it on: from 30, nine added bytes give 39, so a later
    // addition goes behind this one.
    const uint64_t attributesEnd = moved(oldBegin + source->attributesEnd);
    source->tagBegin = moved(oldBegin);
    source->tagLength = static_cast<uint32_t>(tagEnd - source->tagBegin);
    source->attributesEnd = static_cast<uint32_t>(attributesEnd - source->tagBegin);
    for (uint32_t i = 0; i < source->AttributeCount(); ++i) {
      source->Attributes()[i].valueBegin = moved(source->Attributes()[i].valueBegin);
    }
  });
  // The patched values and added attributes: their new places and lengths.
  std::map<NodeSource*, std::vector<AttributeSource>> added;
  int64_t shift = 0;
  for (const PagePatch& patch : plan.patches) {
    // Shift holds the growth of the earlier patches only. If a patch at 10 replaces 3 bytes with
    // 5, the next one, at 20 in the old page, lies at 22.
    const uint64_t at = static_cast<uint64_t>(static_cast<int64_t>(patch.begin) + shift);
    shift += static_cast<int64_t>(patch.bytes.size()) - static_cast<int64_t>(patch.length);
    AttributeSource value;
    // Starts from the existing record to keep its name; an added attribute gets its name below.
    if (patch.attribute >= 0) value = patch.node->Attributes()[patch.attribute];
    value.valueBegin = at + patch.valueOffset;
    value.valueLength = static_cast<uint32_t>(patch.valueLength);
    value.quote = patch.quote;
    if (patch.attribute >= 0) {
      patch.node->Attributes()[patch.attribute] = value;
    } else {
      value.SetName(patch.addedName);
      added[patch.node].push_back(value);
    }
  }
  // A record grows by its added attributes: it is made anew, in the node's place.
  if (!added.empty()) {
    // Records are replaced only after the loop above, which reaches them through patch.node. New
    // attributes go behind the old ones, so existing indices stay the same.
    ForEachNode(root, [&added](X3DNode& node) {
      auto entry = added.find(node.GetSource());
      if (entry == added.end()) return;
      const NodeSource& old = *entry->first;
      const uint32_t count = old.AttributeCount();
      std::unique_ptr<NodeSource> grown =
          old.Resized(count + static_cast<uint32_t>(entry->second.size()), old.ValueCount());
      std::copy(entry->second.begin(), entry->second.end(), grown->Attributes() + count);
      node.SetSource(std::move(grown));
    });
  }
  // Comes last, so that the next PlanEdits measures edits against the values as they are now.
  SceneSource::RememberReadValues(root);
}

}  // namespace Edit
