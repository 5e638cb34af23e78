/*
 * Divides a rectangle into weighted rows, and each row into cells of fixed or weighted width, then
 * moves the cells' windows there. LayouterImp::Apply shares the height among the rows, and each
 * row's Apply shares its width; both use ShareByWeight. Splitter drags and WidenCell work on the
 * rectangles left by the last Apply: they turn pixel widths into new weights and apply the
 * remembered area again. So Apply has to run before either of them, and a drag goes from BeginDrag
 * through Drag to EndDrag.
 */
#include "gui/Layout.h"

#include <algorithm>
#include <cmath>

namespace wexo::gui {

// Example: a total of 100, weights 1, 1, 2 and minimums 40, 0, 0. The first shares are 25, 25 and
// 50, so the first entry is pinned at 40; the remaining 60 is shared 1 to 2, giving 40, 20, 40. If
// the minimums alone exceed the total, the sizes add up to more than the total.
std::vector<int> ShareByWeight(int total, const std::vector<WeightedSize>& entries) {
  const size_t n = entries.size();
  std::vector<int> sizes(n, 0);
  std::vector<bool> pinned(n, false);
  // Entries whose share would fall below their minimum are pinned there and the
  // rest is shared again among the others, until no share is too small.
  for (;;) {
    // Both sums start afresh in each pass. A pass that repeats has pinned at least one more entry,
    // so the loop ends.
    int left = total;
    double weights = 0.0;
    for (size_t i = 0; i < n; ++i) {
      if (pinned[i]) {
        left -= std::max(0, entries[i].minimum);
      } else {
        weights += std::max(0.0f, entries[i].weight);
      }
    }
    bool pinnedMore = false;
    for (size_t i = 0; i < n; ++i) {
      if (pinned[i]) continue;
      // With no weight left the share is 0: entries with a positive minimum get pinned, the others
      // stay at 0 and the space is not used.
      const double share = weights > 0.0 ? left * std::max(0.0f, entries[i].weight) / weights : 0.0;
      if (share < entries[i].minimum) {
        pinned[i] = true;
        pinnedMore = true;
      }
    }
    if (pinnedMore) continue;
    // Cumulative rounding, so the sizes add up to exactly what is left.
    double running = 0.0;
    int given = 0;
    for (size_t i = 0; i < n; ++i) {
      if (pinned[i]) {
        sizes[i] = std::max(0, entries[i].minimum);
        continue;
      }
      // Rounding the running sum and not each share loses no pixel: 10 over three equal weights
      // runs 3.33, 6.67, 10, which rounds to 3, 7, 10 and gives sizes 3, 4, 3.
      running += weights > 0.0 ? std::max(0, left) * std::max(0.0f, entries[i].weight) / weights : 0.0;
      const int upTo = static_cast<int>(std::lround(running));
      sizes[i] = upTo - given;
      given = upTo;
    }
    return sizes;
  }
}

LayoutRowImp::LayoutRowImp(LayouterImp* owner_, float weight_, int minimum_)
    : owner(owner_), weight(weight_), minimum(minimum_) {
  Registry<LayoutRowImp>::Add(this);
}

LayoutRowImp::~LayoutRowImp() { Registry<LayoutRowImp>::Remove(this); }

void LayoutRowImp::AddCell(LayoutCell cell) { cells.push_back(std::move(cell)); }

void LayoutRowImp::Apply(const RECT& r) {
  rect = r;
  const int width = r.right - r.left;
  int fixed = 0;
  std::vector<WeightedSize> variable;
  for (const LayoutCell& c : cells) {
    if (c.fixed) {
      fixed += std::max(0, c.size);
    } else {
      variable.push_back({c.weight, c.minimum});
    }
  }
  // Fixed cells take their width first. When they need more than the row has, 0 is shared out,
  // variable cells shrink to their minimums and the row runs past its right edge.
  std::vector<int> shares = ShareByWeight(std::max(0, width - fixed), variable);
  int x = r.left;
  size_t v = 0;
  for (LayoutCell& c : cells) {
    // v moves on only at variable cells, so this loop has to visit them in the same order as the
    // one that filled the list.
    const int w = c.fixed ? std::max(0, c.size) : shares[v++];
    c.rect = RECT{x, r.top, x + w, r.bottom};
    x += w;
    WindowImp* window = WindowImp::FromHandle(c.window);
    // A cell without a live window still keeps its rectangle and its space.
    if (window != nullptr && window->Window() != nullptr) {
      window->Window()->SetSize(c.rect.left, c.rect.top, w, std::max(0, static_cast<int>(r.bottom - r.top)));
    }
  }
}

LayouterImp::LayouterImp() { Registry<LayouterImp>::Add(this); }

LayouterImp::~LayouterImp() { Registry<LayouterImp>::Remove(this); }

// The layouter owns the row. The returned pointer stays good when more rows are added, because the
// vector moves the unique_ptrs and not the rows.
LayoutRowImp* LayouterImp::AddRow(float weight, int minimum) {
  _rows.push_back(std::make_unique<LayoutRowImp>(this, weight, minimum));
  return _rows.back().get();
}

void LayouterImp::Apply(const RECT& area) {
  // Remembered because Drag and WidenCell lay out the same area again.
  _area = area;
  std::vector<WeightedSize> rows;
  for (const auto& row : _rows) rows.push_back({row->weight, row->minimum});
  std::vector<int> heights = ShareByWeight(std::max(0, static_cast<int>(area.bottom - area.top)), rows);
  int y = area.top;
  for (size_t i = 0; i < _rows.size(); ++i) {
    _rows[i]->Apply(RECT{area.left, y, area.right, y + heights[i]});
    y += heights[i];
  }
}

// Returns the first match in row order. The pointer leads into the row's cell vector, so adding a
// cell to that row can invalidate it.
const LayoutCell* LayouterImp::FindCell(const std::wstring& name) const {
  for (const auto& row : _rows) {
    for (const LayoutCell& c : row->cells) {
      if (c.name == name) return &c;
    }
  }
  return nullptr;
}

// Finds the nearest variable cell on each side of the splitter, passing over fixed ones. Without
// one on both sides there is nothing to trade and no drag starts.
bool LayouterImp::BeginDrag(const WindowImp* splitter) {
  _drag = DragState();
  for (const auto& row : _rows) {
    for (size_t i = 0; i < row->cells.size(); ++i) {
      if (row->cells[i].window != splitter) continue;
      int left = -1;
      int right = -1;
      // Testing before the decrement lets the unsigned index reach 0 without wrapping round.
      for (size_t k = i; k-- > 0;) {
        if (!row->cells[k].fixed) {
          left = static_cast<int>(k);
          break;
        }
      }
      for (size_t k = i + 1; k < row->cells.size(); ++k) {
        if (!row->cells[k].fixed) {
          right = static_cast<int>(k);
          break;
        }
      }
      if (left < 0 || right < 0) return false;
      _drag.row = row.get();
      _drag.left = left;
      _drag.right = right;
      // Widths are taken once, at the start, so the delta given to Drag counts from there and not
      // from the last move.
      for (const LayoutCell& c : row->cells) _drag.widths.push_back(c.rect.right - c.rect.left);
      return true;
    }
  }
  return false;
}

void LayouterImp::Drag(int delta) {
  if (_drag.row == nullptr) return;
  std::vector<LayoutCell>& cells = _drag.row->cells;
  const size_t l = static_cast<size_t>(_drag.left);
  const size_t r = static_cast<size_t>(_drag.right);
  // The pair's sum stays constant, so one side gains what the other loses. With widths 200 and
  // 100, minimums of 50 and a delta of 80, the left side wants 280 but stops at 250 and the right
  // keeps 50.
  const int pair = _drag.widths[l] + _drag.widths[r];
  const int lowest = cells[l].minimum;
  const int highest = pair - cells[r].minimum;
  int leftWidth = _drag.widths[l] + delta;
  // std::clamp is undefined when its lower bound exceeds the upper one, so this case must be
  // caught first.
  if (highest < lowest) {
    leftWidth = _drag.widths[l];  // no room to move at all
  } else {
    leftWidth = std::clamp(leftWidth, lowest, highest);
  }
  // The widths become the weights, so the layout keeps them now and shares
  // any later resize in the same proportions.
  for (size_t i = 0; i < cells.size(); ++i) {
    // Every variable cell gets its weight in pixels, not just the pair, so that all are on one
    // scale. At least 1, because a weight of 0 would get no share of later space.
    if (cells[i].fixed) continue;
    int w = _drag.widths[i];
    if (i == l) w = leftWidth;
    if (i == r) w = pair - leftWidth;
    cells[i].weight = static_cast<float>(std::max(w, 1));
  }
  Apply(_area);
}

// The others give up space in proportion to their widths. With cells of 100, 100 and 200, minimums
// of 20 and a wanted 250 for the first, the others are scaled by 150/300 to 50 and 100. False
// means the window is in no row or its cell is fixed.
bool LayouterImp::WidenCell(const WindowImp* window, int width) {
  for (const auto& row : _rows) {
    std::vector<LayoutCell>& cells = row->cells;
    const auto held = std::find_if(cells.begin(), cells.end(), [window](const LayoutCell& c) { return c.window == window; });
    if (held == cells.end()) continue;
    if (held->fixed) return false;
    const int current = held->rect.right - held->rect.left;
    int total = 0;
    int othersMinimum = 0;
    for (const LayoutCell& c : cells) {
      if (c.fixed) continue;
      total += c.rect.right - c.rect.left;
      if (&c != &*held) othersMinimum += std::max(0, c.minimum);
    }
    const int wanted = std::min(width, total - othersMinimum);
    // This never narrows a cell; true is also returned when it is wide enough already or the
    // others have nothing to give.
    if (wanted <= current) return true;
    // The widths become the weights, as a splitter drag makes them.
    const int othersBefore = total - current;
    const double othersScale = othersBefore > 0 ? static_cast<double>(total - wanted) / othersBefore : 0.0;
    for (LayoutCell& c : cells) {
      if (c.fixed) continue;
      const int w = &c == &*held ? wanted : static_cast<int>(std::lround((c.rect.right - c.rect.left) * othersScale));
      c.weight = static_cast<float>(std::max(w, 1));
    }
    Apply(_area);
    return true;
  }
  return false;
}

// Only the drag state goes; the weights set by Drag stay, and further Drag calls do nothing until
// the next successful BeginDrag.
void LayouterImp::EndDrag() { _drag = DragState(); }

}  // namespace wexo::gui
