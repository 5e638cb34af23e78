// The shared descriptor lists form a tree: each list knows the lists one
// descriptor longer that have been asked for. Nodes are built on the reader's
// worker and on the main thread alike; looking a known list up takes no lock,
// since a list's followers are only ever prepended, each published whole.
#include "X3D/DescriptorLists.h"

#include <atomic>
#include <mutex>
#include <type_traits>

namespace DescriptorLists {

namespace {

struct Node {
  List list;
  PropertyDescriptor last{};  // the descriptor that made this list from its parent's
  std::atomic<Node*> firstFollower{nullptr};
  Node* nextSibling = nullptr;  // set before the node is published, never changed
};

static_assert(std::is_standard_layout_v<Node>, "a list's address is its node's");

bool Same(const PropertyDescriptor& a, const PropertyDescriptor& b) {
  return a.name == b.name && a.kind == b.kind && a.lowerBound == b.lowerBound && a.upperBound == b.upperBound &&
         a.readOnly == b.readOnly;
}

Node* FindFollower(const Node& node, const PropertyDescriptor& descriptor) {
  for (Node* follower = node.firstFollower.load(std::memory_order_acquire); follower != nullptr;
       follower = follower->nextSibling) {
    if (Same(follower->last, descriptor)) return follower;
  }
  return nullptr;
}

// Deliberately never deleted: nodes point at the lists until the process ends.
Node& Root() {
  static Node* root = new Node;
  return *root;
}

std::mutex& GrowthMutex() {
  static auto* mutex = new std::mutex;
  return *mutex;
}

}  // namespace

const List* Empty() { return &Root().list; }

const List* Extended(const List* list, const PropertyDescriptor& descriptor) {
  // Every list handed out is the first member of its node.
  Node& node = *reinterpret_cast<Node*>(const_cast<List*>(list));
  if (Node* known = FindFollower(node, descriptor)) return &known->list;
  std::lock_guard<std::mutex> hold(GrowthMutex());
  if (Node* known = FindFollower(node, descriptor)) return &known->list;
  auto* follower = new Node;
  follower->list.reserve(list->size() + 1);
  follower->list = *list;
  follower->list.push_back(descriptor);
  follower->last = descriptor;
  follower->nextSibling = node.firstFollower.load(std::memory_order_relaxed);
  node.firstFollower.store(follower, std::memory_order_release);
  return &follower->list;
}

}  // namespace DescriptorLists
