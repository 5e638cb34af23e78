// Facade over wexo's row layout: the layouter, its rows and the splitter that
// moves the border between two cells.
#pragma once

#include <cstdint>

#include "Wexo_Wrapper/WexoBaseCtrlsAPI.h"

class LayouterRow;

class Layouter {
public:
  virtual ~Layouter();
  Layouter(const Layouter&) = delete;
  Layouter& operator=(const Layouter&) = delete;

  // The handle without giving it up; null in the base.
  virtual PWEXO_LAYOUTER GetWeakImp() const;
  // Clears the ownership flag and answers the handle (the receiver owns the layout then).
  PWEXO_LAYOUTER ReleaseImp();

protected:
  Layouter(PWEXO_LAYOUTER pImp, int32_t ownership);

  int32_t _ownership;
  PWEXO_LAYOUTER _pLayouterImp;
};

class RowLayouter : public Layouter {
public:
  RowLayouter();  // an owning, empty layouter
  RowLayouter(PWEXO_LAYOUTER pRowLayouterImp, int32_t ownership);
  ~RowLayouter() override;

  static bool CheckType(PWEXO_LAYOUTER pRowLayouterImp);
  PWEXO_LAYOUTER GetWeakImp() const override;

  // A new row facade (made with VISTREL_NEW: the caller deletes it with
  // VISTREL_DELETE; the row itself stays in the layout).
  LayouterRow* AddRowVariableHeight(float weight, int minimum);
};

// One row of a layouter; the layouter owns the row, this object only forgets it.
class LayouterRow {
public:
  explicit LayouterRow(PWEXO_LAYOUTER_ROW pLayouterRowImp);

  // The cell takes the window: the facade object gives its ownership up.
  bool AddCellFixedDimension(const wchar_t* name, Wnd* pWnd, int size);
  bool AddCellVariableDimension(const wchar_t* name, Wnd* pWnd, float weight, int minimum);

private:
  PWEXO_LAYOUTER_ROW _pLayouterRowImp;
};

class RowLayoutSplitter : public Wnd {
public:
  RowLayoutSplitter(PWEXO_WND pGenericWindowImp, int32_t ownership);
  ~RowLayoutSplitter() override;

  // A weak splitter, child of hWndParent; null (logged) when wexo cannot make it.
  static RowLayoutSplitter* ConstructWeak(HWND hWndParent, UINT id, int x, int y, int width, int height);
  static bool CheckType(PWEXO_WND pRowLayoutSplitterImp);
};
