// The files the viewer reads beside its executable at start, relative to the
// executable's directory and joined with '/'.
#pragma once

namespace X3D {
namespace StartPage {

// The page read into the Scene when the main window is created.
inline constexpr const wchar_t* PageFile = L"Resources/sample_01.htm";
// The main window's icon.
inline constexpr const wchar_t* WindowIconFile = L"Images/Norvane_X3D_Explorer.ico";

}  // namespace StartPage
}  // namespace X3D
