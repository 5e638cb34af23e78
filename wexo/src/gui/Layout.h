// The row layouter: rows of variable height, each a line of cells left to
// right. Fixed cells keep their width; variable cells share what is left by
// weight, none below its minimum. Splitters move the border between the
// variable cells on their two sides.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gui/WindowImp.h"

namespace wexo::gui {

struct WeightedSize {
  float weight;
  int minimum;
};

// Shares total among the entries by weight, each at least its minimum; the
// sizes add up to total unless the minimums alone need more.
std::vector<int> ShareByWeight(int total, const std::vector<WeightedSize>& entries);

struct LayoutCell {
  std::wstring name;
  WindowImp* window;  // checked against the registry before each use
  bool fixed;
  int size;       // fixed cells
  float weight;   // variable cells
  int minimum;    // variable cells
  RECT rect{0, 0, 0, 0};
};

class LayouterImp;

class LayoutRowImp {
public:
  LayoutRowImp(LayouterImp* owner, float weight, int minimum);
  ~LayoutRowImp();
  static LayoutRowImp* FromHandle(const void* handle) { return Registry<LayoutRowImp>::Find(handle); }
  PWEXO_LAYOUTER_ROW Handle() { return reinterpret_cast<PWEXO_LAYOUTER_ROW>(this); }

  void AddCell(LayoutCell cell);
  void Apply(const RECT& rect);

  LayouterImp* owner;
  float weight;
  int minimum;
  std::vector<LayoutCell> cells;
  RECT rect{0, 0, 0, 0};
};

class LayouterImp {
public:
  LayouterImp();
  ~LayouterImp();
  static LayouterImp* FromHandle(const void* handle) { return Registry<LayouterImp>::Find(handle); }
  PWEXO_LAYOUTER Handle() { return reinterpret_cast<PWEXO_LAYOUTER>(this); }

  LayoutRowImp* AddRow(float weight, int minimum);
  // Lays every row and cell out in area (client coordinates of the frame).
  void Apply(const RECT& area);
  const LayoutCell* FindCell(const std::wstring& name) const;

  // Widens the variable cell that holds window to width now (never narrows
  // it), taking the room from the other variable cells of its row in their
  // proportions, none below its minimum. The row shares later resizes in the
  // new proportions, as after a splitter drag. False when no cell holds window.
  bool WidenCell(const WindowImp* window, int width);

  // Splitter drags: Begin takes the widths at the press, Drag moves the border
  // by delta pixels from there.
  bool BeginDrag(const WindowImp* splitter);
  void Drag(int delta);
  void EndDrag();

private:
  std::vector<std::unique_ptr<LayoutRowImp>> _rows;
  RECT _area{0, 0, 0, 0};
  struct DragState {
    LayoutRowImp* row = nullptr;
    int left = -1;
    int right = -1;
    std::vector<int> widths;  // of every cell at the press
  } _drag;
};

}  // namespace wexo::gui
