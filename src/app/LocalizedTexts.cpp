/*
 * Holds the texts of the menus, tool tips, status bar, message boxes and About box as constants,
 * and looks up the one to show. A constant carries a key, a default text and a note on where it
 * appears; Get passes these on to L10n::GetText and returns the result. Callers look a text up
 * when they need it and fill its numbered slots, {0} and up, with String::Format. The default
 * texts also carry layout for their users, such as tabs, ampersands and line breaks, which changes
 * to the wording have to keep.
 */
#include "app/LocalizedTexts.h"

#include "Wexo_Wrapper/WexoAPI.h"

namespace Texts {

// A const at namespace scope is visible to other files only if it was declared extern before, so a
// constant used elsewhere needs its declaration in the header as well as its definition here.
const char* const mainFrameModule = "Vistrel/VistrelMainFrame";
const char* const mainFrameHeaderModule = "Vistrel/VistrelMainFrame.h";

String Get(const LocalizedText& text) {
  return L10n::GetText(text.key, text.defaultText, text.comment, mainFrameModule);
}

// "·" is U+00B7, between blanks.
const LocalizedText WindowTitle = {L"MAINFRAME|Window|Title", L"Norvane X3DOM Editor {0}", L"Window title"};
// Several texts share a key: File, Edit, View and ? all use MAINFRAME|Menu. The key alone
// therefore doesn't identify a text, and only the default text tells such entries apart.
const LocalizedText MenuFile = {L"MAINFRAME|Menu", L"&File", L"Menu bar item"};
// The '&' marks the mnemonic letter and the tab separates the label from the shortcut. The
// shortcut here is only shown; changing it doesn't change which key sends the command.
const LocalizedText MenuFileNew = {L"MAINFRAME|Menu|File", L"&New\tCtrl \u00B7 N", L"Menu item"};
const LocalizedText MenuFileOpen = {L"MAINFRAME|Menu|File", L"&Open\tCtrl \u00B7 O", L"Menu item"};
const LocalizedText MenuFileReload = {L"MAINFRAME|Menu|File", L"&Reload\tF5", L"Menu item"};
const LocalizedText MenuFileRecent = {L"MAINFRAME|Menu|File", L"Recen&t", L"Menu item"};
const LocalizedText OpenDialogTitle = {L"MAINFRAME|Open|Title", L"Open a page", L"File chooser title"};
// The adjacent literals join into one string, so the bar ending the second line is what separates
// the first pair from the second. Within a pair, semicolons separate the patterns.
const LocalizedText OpenDialogFilter = {L"MAINFRAME|Open|Filter",
                                        L"HTML and XHTML pages (*.htm, *.html, *.xhtml)|*.htm;*.html;*.xhtml|"
                                        L"All files|*",
                                        L"File chooser filter: label|patterns pairs"};
const LocalizedText MenuFileQuit = {L"MAINFRAME|Menu|File", L"&Quit\tCtrl \u00B7 Q", L"Menu item"};
const LocalizedText MenuEdit = {L"MAINFRAME|Menu", L"&Edit", L"Menu bar item"};
// StepItemText inserts the name of the next step before the first tab, with a blank in front and
// each '&' doubled. A step named A&B turns this into "&Undo A&&B", followed by the tab and the
// shortcut. Without the tab the name would go to the end.
const LocalizedText MenuEditUndo = {L"MAINFRAME|Menu|Edit", L"&Undo\tCtrl \u00B7 Z", L"Menu item"};
const LocalizedText MenuEditRedo = {L"MAINFRAME|Menu|Edit", L"&Redo\tCtrl \u00B7 Shift \u00B7 Z, Ctrl \u00B7 Y",
                                    L"Menu item"};
const LocalizedText SaveChangesTitle = {L"MAINFRAME|SaveChanges|Title", L"Unsaved changes", L"Message box title"};
// MayLeaveEdits puts the page's file name into {0}, or the UntitledPage text while the page has no
// path.
const LocalizedText SaveChangesMessage = {L"MAINFRAME|SaveChanges|Message", L"Save changes to {0}?",
                                          L"Message box text"};
// The three button texts go to the message box in the order Save, Discard, Cancel. MayLeaveEdits
// takes IDYES as save first, IDNO as leave without saving, and any other answer as stay.
const LocalizedText SaveChangesSave = {L"MAINFRAME|SaveChanges|Save", L"Save", L"Message box button"};
const LocalizedText SaveChangesDiscard = {L"MAINFRAME|SaveChanges|Discard", L"Discard", L"Message box button"};
const LocalizedText SaveChangesCancel = {L"MAINFRAME|SaveChanges|Cancel", L"Cancel", L"Message box button"};
const LocalizedText UntitledPage = {L"MAINFRAME|SaveChanges|Untitled", L"Untitled", L"Message box text"};
const LocalizedText PageChangedOnDisk = {L"MAINFRAME|Status|ChangedOnDisk",
                                         L"The page changed on disk; Reload reads it.", L"Status bar part"};
const LocalizedText MenuView = {L"MAINFRAME|Menu", L"&View", L"Menu bar item"};
// This text and the next carry no mark for the active projection; SetOrthographicProjection puts
// one in front.
const LocalizedText MenuViewOrthographic = {L"MAINFRAME|Menu|View", L"&Orthographic\tCtrl \u00B7 O", L"Menu item"};
const LocalizedText MenuViewPerspective = {L"MAINFRAME|Menu|View", L"&Perspective\tCtrl \u00B7 P", L"Menu item"};
const LocalizedText MenuViewZoomIn = {L"MAINFRAME|Menu|View", L"Zoom &in\tCtrl \u00B7 +", L"Menu item"};
const LocalizedText MenuViewZoomOut = {L"MAINFRAME|Menu|View", L"Zoom &out\tCtrl \u00B7 -", L"Menu item"};
const LocalizedText MenuViewLighting = {L"MAINFRAME|Menu|View", L"&Lighting\tCtrl \u00B7 L", L"Menu item"};
const LocalizedText MenuViewFitAll = {L"MAINFRAME|Menu|View", L"&Fit all\tHome", L"Menu item"};
const LocalizedText MenuViewReset = {L"MAINFRAME|Menu|View", L"&Reset view\tCtrl \u00B7 0", L"Menu item"};
const LocalizedText MenuViewProblems = {L"MAINFRAME|Menu|View", L"Pro&blems", L"Menu item"};
const LocalizedText MenuHelp = {L"MAINFRAME|Menu", L"&?", L"Menu bar item"};
// A tool tip has its title first, then an empty line, then a description broken by hand into short
// lines; a translation has to set its own breaks.
const LocalizedText ToolTipNew = {L"MAINFRAME|Toolbar", L"New\n\nStart with a new\ninitial X3DOM file.",
                                  L"Tool bar item"};
const LocalizedText ToolTipOpen = {L"MAINFRAME|Toolbar", L"Open\n\nOpen an existing\nX3DOM file.", L"Tool bar item"};
const LocalizedText ToolTipOrthographic = {L"MAINFRAME|Toolbar",
                                           L"Orthographic\n\nSet orthogonal\nprojection of the scene.",
                                           L"Tool bar item"};
const LocalizedText ToolTipPerspective = {L"MAINFRAME|Toolbar",
                                          L"Perspective\n\nSet perspective\nprojection of the scene.",
                                          L"Tool bar item"};
const LocalizedText ToolTipZoomIn = {L"MAINFRAME|Toolbar", L"Zoom in\n\nMove the camera closer\nto the scene.",
                                     L"Tool bar item"};
const LocalizedText ToolTipZoomOut = {L"MAINFRAME|Toolbar",
                                      L"Zoom out\n\nMove the camera further\naway from the scene.", L"Tool bar item"};
const LocalizedText ToolTipLighting = {L"MAINFRAME|Toolbar", L"Lighting\n\nSwitch individual\nlightning on or off.",
                                       L"Tool bar item"};
const LocalizedText ToolTipHelp = {L"MAINFRAME|Toolbar", L"Help\n\nOpen the 'About' dialog.", L"Tool bar item"};
const LocalizedText ThemeNone = {L"MAINFRAME|Themes|NoTheme", L"no active theme", L"About message"};
const LocalizedText ThemeNoFile = {L"MAINFRAME|Themes|NoFile", L"no valid theme file", L"About message"};
const LocalizedText AboutTitle = {L"MAINFRAME|About|Title", L"Norvane X3DOM Editor - version {0}", L"About title"};
// Takes four values: the program's version, the Windows version, the library's version and the
// theme. A translation may move the slots, as they go by number and not by position.
const LocalizedText AboutMessage = {
    L"MAINFRAME|About|Message",
    L"This is version {0} (the first preview version) of the\n"
    L"Norvane X3DOM Editor 'Vistrel' running on Windows version {1}.\n\n"
    L"Wexo library version is: {2}\n"
    L"Windows theme is: {3}\n\n"
    L"Limitations are:\n"
    L"- fixed X3DOM data source file,\n"
    L"- rudimentary X3DOM class implementation.\n\n"
    L"The development of this application is to be continued...\n\n"
    L"Regards, Tamrek.",
    L"About message"};
// The number arrives already formatted with three significant digits, so the smallest zoom,
// 0.015625, reads ×0.0156.
const LocalizedText StatusZoom = {L"MAINFRAME|Status|Zoom", L"Zoom \u00D7{0}", L"Status bar part"};
const LocalizedText StatusOrthographic = {L"MAINFRAME|Status|Projection", L"Orthographic", L"Status bar part"};
const LocalizedText StatusPerspective = {L"MAINFRAME|Status|Projection", L"Perspective", L"Status bar part"};
// The rate is an average since the last status update, with one decimal: 90 frames in 1.5 seconds
// read "60.0 frames/s".
const LocalizedText StatusFrameRate = {L"MAINFRAME|Status|FrameRate", L"{0} frames/s", L"Status bar part"};
// One problem has a text of its own because the counted form would read "1 problems"; the shape
// texts below are split the same way.
const LocalizedText StatusOneProblem = {L"MAINFRAME|Status|Problems", L"1 problem", L"Status bar part"};
const LocalizedText StatusProblems = {L"MAINFRAME|Status|Problems", L"{0} problems", L"Status bar part"};
const LocalizedText StatusOneShape = {L"MAINFRAME|Status|Shapes", L"1 shape", L"Status bar part"};
const LocalizedText StatusShapes = {L"MAINFRAME|Status|Shapes", L"{0} shapes", L"Status bar part"};
const LocalizedText ProblemsTitle = {L"MAINFRAME|Problems|Title", L"Problems of {0}", L"Problems list title"};
const LocalizedText PageNotFound = {L"MAINFRAME|Problems|NotFound", L"The page {0} was not found.",
                                    L"Problems list line"};
const LocalizedText ReadStoppedTitle = {L"MAINFRAME|Problems|ReadStopped|Title", L"Page not read completely",
                                        L"Message box title"};
// The slots take the page, the row, the column and the reader's message, which stands on a line of
// its own.
const LocalizedText ReadStoppedMessage = {
    L"MAINFRAME|Problems|ReadStopped|Message",
    L"Reading {0} stopped at row {1}, column {2}:\n{3}\n\nThe scene shows what was read before that point.",
    L"Message box text"};

}  // namespace Texts
