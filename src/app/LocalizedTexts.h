// Every text the user sees in the main window, looked up by context key with
// its English default (answered when no translation is active).
#pragma once

#include "Wexo_Wrapper/String.h"

struct LocalizedText {
  const wchar_t* key;
  const wchar_t* defaultText;
  const wchar_t* comment;
};

namespace Texts {

// The source module the main frame's lookups name, and the one the property
// grid's lookups name (the frame's header).
extern const char* const mainFrameModule;
extern const char* const mainFrameHeaderModule;

String Get(const LocalizedText& text);

// The View menu marks the active projection by a prefix instead of a check
// mark; the other projection item is padded with blanks (four at creation,
// three once a projection command has rewritten it).
inline constexpr const wchar_t* activeProjectionPrefix = L"\u221A ";
inline constexpr const wchar_t* initialInactiveProjectionPrefix = L"    ";
inline constexpr const wchar_t* inactiveProjectionPrefix = L"   ";

extern const LocalizedText WindowTitle;
extern const LocalizedText MenuFile;
extern const LocalizedText MenuFileNew;
extern const LocalizedText MenuFileReload;
extern const LocalizedText MenuFileRecent;
extern const LocalizedText OpenDialogTitle;
extern const LocalizedText OpenDialogFilter;
extern const LocalizedText MenuFileOpen;
extern const LocalizedText MenuFileQuit;
extern const LocalizedText MenuEdit;
// The shortcut part of a menu text may offer several chords, separated by ", ".
extern const LocalizedText MenuEditUndo;
extern const LocalizedText MenuEditRedo;
// The question before edits would be lost; {0} the page's file name.
extern const LocalizedText SaveChangesTitle;
extern const LocalizedText SaveChangesMessage;
extern const LocalizedText SaveChangesSave;
extern const LocalizedText SaveChangesDiscard;
extern const LocalizedText SaveChangesCancel;
extern const LocalizedText UntitledPage;  // the {0} for a scene that has no file yet
// The status bar's first part when the page's file changed under unsaved edits.
extern const LocalizedText PageChangedOnDisk;
extern const LocalizedText MenuView;
extern const LocalizedText MenuViewOrthographic;
extern const LocalizedText MenuViewPerspective;
extern const LocalizedText MenuViewZoomIn;
extern const LocalizedText MenuViewZoomOut;
extern const LocalizedText MenuViewLighting;
extern const LocalizedText MenuViewFitAll;
extern const LocalizedText MenuViewReset;
extern const LocalizedText MenuViewProblems;
extern const LocalizedText MenuHelp;
extern const LocalizedText ToolTipNew;
extern const LocalizedText ToolTipOpen;
extern const LocalizedText ToolTipOrthographic;
extern const LocalizedText ToolTipPerspective;
extern const LocalizedText ToolTipZoomIn;
extern const LocalizedText ToolTipZoomOut;
extern const LocalizedText ToolTipLighting;
extern const LocalizedText ToolTipHelp;
extern const LocalizedText ThemeNone;
extern const LocalizedText ThemeNoFile;
extern const LocalizedText AboutTitle;
extern const LocalizedText AboutMessage;
// The view parts of the status bar; {0} is the number.
extern const LocalizedText StatusZoom;
extern const LocalizedText StatusOrthographic;
extern const LocalizedText StatusPerspective;
extern const LocalizedText StatusFrameRate;
// The page's parts of the status bar and its problems; {0} is the number or the file.
extern const LocalizedText StatusOneProblem;
extern const LocalizedText StatusProblems;
extern const LocalizedText StatusOneShape;
extern const LocalizedText StatusShapes;
extern const LocalizedText ProblemsTitle;       // {0} the page's file name
extern const LocalizedText PageNotFound;        // {0} the page's path
extern const LocalizedText ReadStoppedTitle;
extern const LocalizedText ReadStoppedMessage;  // {0} path, {1} row, {2} column, {3} the parser's message

}  // namespace Texts
