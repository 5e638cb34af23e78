// Reads a page for the viewer without freezing its window: the XML loader
// runs on a worker thread while the GUI thread keeps the message loop turning
// (frames keep being drawn); then the scene is built on the GUI thread with
// X3D::Parser::ReadDocument, so the console shows the same lines, in the same
// order, as X3D::Parser::ReadWorld for the same page.
//
// Design:
// - Progress: files of kProgressDialogBytes or more show wexo's progress
//   dialog (bytes read of the file's size, a Cancel button). It is modal to
//   input, so no second command starts during the read, but the frame keeps
//   repainting. Smaller files read in a fraction of a second without it.
// - Cancel: the loader sees it within 64 KB of input; the worker frees what
//   was read and ReadPage answers Cancelled, leaving target untouched, so the
//   caller keeps the previous scene. Nothing is written to the console.
// - Threads: the element tree is built and torn down on the worker, which
//   lives until the GUI thread has read the tree. The task heap gives each
//   thread its own slabs; blocks freed by another thread never bring a slab
//   back to empty, so a tree torn down on the GUI thread would leave the
//   worker's slabs unusable for the next read. Freed where it was built, the
//   slabs start over and go back to the heap's spares when the worker ends.
//   The loader's error line is kept by the worker and written by the GUI
//   thread, before the reader's lines, as ReadWorld writes it.
// - Re-entry: a call made while a read is running (from a handler the loop
//   ran meanwhile) answers Cancelled at once and reads nothing.
#pragma once

#include <cstdint>

#include "Wexo_Wrapper/String.h"
#include "wexo/gui.h"

class X3DGroupingNode;

namespace PageReading {

enum class Result {
  Read,       // html > body > x3d was found and read into target (ReadWorld's true)
  NotRead,    // no file at path, or no html > body > x3d (ReadWorld's false)
  Cancelled,  // the user cancelled: target is as it was
};

constexpr uint64_t kProgressDialogBytes = 4u * 1024u * 1024u;

// Reads the page at path (a full path) into target, running the message loop
// of frame's window until done.
Result ReadPage(HWND frame, const String& path, X3DGroupingNode& target);

}  // namespace PageReading
