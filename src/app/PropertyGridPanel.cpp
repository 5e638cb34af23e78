// The property grid: the selected node's properties, and edits written back.
// First version: nothing is listed yet.
#include "app/VistrelMainFrame.h"

void VistrelMainFrame::ShowNodeProperties(HTREEITEM /*oldItem*/, HTREEITEM /*newItem*/) {}

void VistrelMainFrame::ApplyPropertyEdit(const WEXO_NMPROPGRID* /*notification*/) {}
