// The grouping nodes beyond Scene and Transform: Group, Switch, LOD,
// Billboard, Anchor and Collision. Each keeps the children every grouping
// node keeps and adds its own fields; which children a frame draws is decided
// in one place, ForEachDrawnChild, for the drawing, the bounds and picking.
#pragma once

#include "X3D/X3DNodeSimple.h"

class Group : public X3DGroupingNode {
public:
  static constexpr const char* TypeName = "Group";
  Group();
  ~Group() override;
  void Render(X3DNode* parent, HDC dc) override;
};

// Draws only the child at "WhichChoice" (a whole number stored as a Float so
// the grid can edit it); none while it is negative or past the last child.
class Switch : public X3DGroupingNode {
public:
  static constexpr const char* TypeName = "Switch";
  Switch();
  ~Switch() override;
  void Render(X3DNode* parent, HDC dc) override;

  int GetWhichChoice() const;  // -1 when absent, negative or past the int range; a fraction is rounded down
  void SetWhichChoice(int index);
  // The child drawn, or null when the choice names none.
  X3DBoundedObject* GetChosenChild();
};

// Levels of detail without a viewer distance: the first level is always drawn.
class LOD : public X3DGroupingNode {
public:
  static constexpr const char* TypeName = "LOD";
  LOD();
  ~LOD() override;
  void Render(X3DNode* parent, HDC dc) override;
};

// Kept with its axis; drawn as a plain group (it does not turn to the camera).
class Billboard : public X3DGroupingNode {
public:
  static constexpr const char* TypeName = "Billboard";
  Billboard();
  ~Billboard() override;
  void Render(X3DNode* parent, HDC dc) override;

  SFVec3f GetAxisOfRotation() const;  // (0, 1, 0) when absent
};

// A link with its texts as the page writes them; drawn as a group, never followed.
class Anchor : public X3DGroupingNode {
public:
  static constexpr const char* TypeName = "Anchor";
  Anchor();
  ~Anchor() override;
  void Render(X3DNode* parent, HDC dc) override;
};

// Collision detection is not done here: a group with its flag.
class Collision : public X3DGroupingNode {
public:
  static constexpr const char* TypeName = "Collision";
  Collision();
  ~Collision() override;
  void Render(X3DNode* parent, HDC dc) override;

  bool GetEnabled() const;  // true when absent
};

namespace SceneGraph {

// visit(X3DBoundedObject&) for each child a frame draws, first to last: a
// Switch's chosen child, an LOD's first level, every child of other groups.
// The group's own "Render" flag is the caller's to check.
template <typename Visit>
void ForEachDrawnChild(X3DGroupingNode& group, Visit&& visit) {
  if (auto* choice = dynamic_cast<Switch*>(&group)) {
    if (X3DBoundedObject* chosen = choice->GetChosenChild()) visit(*chosen);
    return;
  }
  const std::vector<X3DBoundedObject*>& children = group.GetChildren();
  const size_t drawn = dynamic_cast<LOD*>(&group) != nullptr && !children.empty() ? 1 : children.size();
  for (size_t i = 0; i < drawn; ++i) {
    if (children[i] != nullptr) visit(*children[i]);
  }
}

}  // namespace SceneGraph
