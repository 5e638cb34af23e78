/*
 * Wraps a wexo icon handle that the Icon object owns from construction until its destructor, and
 * forwards image lookups to it. A caller typically gets an index from FindImageIndex and passes it
 * to GetImageAsDDBIcon. The two functions that load from bytes are static and need no Icon object.
 */
#include "Wexo_Wrapper/WexoGdiAPI.h"

#include "Wexo_Wrapper/Tracking.h"
#include "Wexo_Wrapper/WexoFacadeAPI.h"

using Facade::RequireArgument;
using Facade::RequireMember;

Icon::Icon(PWEXO_ICON pIconImp) : _pIconImp(pIconImp) {}

Icon::~Icon() {
  if (_pIconImp == nullptr) {
    // A destructor must not throw, so a null handle is logged here where the other methods raise
    // domain_error.
    Facade::LogDestructMemberNull("Icon", "DestructUnique", "_pIconImp", "!");
  } else if (!CIcon_Destruct(_pIconImp)) {
    Facade::LogDestructionFailed("Icon", "DestructUnique", "!");
  }
  _pIconImp = nullptr;
}

Icon* Icon::ConstructUniqueFromFile(const wchar_t* path) {
  RequireArgument(path, "Icon", "ConstructUniqueFromFile", "szFilePath");
  PWEXO_ICON imp = Facade::CatchLibrary([path]() { return CIcon_ConstructFromFile(path); });
  // Stopping here keeps a null handle out of an Icon, whose destructor would otherwise log it.
  if (imp == nullptr) return nullptr;
  return VISTREL_NEW(Icon, imp);
}

int Icon::FindImageIndex(DWORD packedSize) const {
  RequireMember(_pIconImp, "Icon", "FindImageIndex", "_pIconImp");
  return CIcon_FindImageIndex(_pIconImp, packedSize);
}

HICON Icon::GetImageAsDDBIcon(int index) const {
  RequireMember(_pIconImp, "Icon", "GetImageAsDDBIcon", "_pIconImp");
  return CIcon_GetImageAsDDBIcon(_pIconImp, index);
}

HICON Icon::LoadDDBIconFromBytes(const BYTE* bytes, DWORD byteCount, int width, int height, UINT flags) {
  RequireArgument(bytes, "Icon", "LoadDDBIconFromBytes", "pBytes");
  return CIcon_LoadDDBIconFromBytes(bytes, byteCount, width, height, flags);
}

bool Icon::LoadIconBitmapsFromBytes(const BYTE* bytes, DWORD byteCount, int width, int height, bool flag1, bool flag2,
                                    bool flag3, HBITMAP* phColor, HBITMAP* phMask) {
  RequireArgument(bytes, "Icon", "LoadIconBitmapsFromBytes", "pBytes");
  // phMask is not checked and goes to wexo even when null.
  RequireArgument(phColor, "Icon", "LoadIconBitmapsFromBytes", "phColor");
  return CIcon_LoadIconBitmapsFromBytes(bytes, byteCount, width, height, flag1, flag2, flag3, phColor, phMask) !=
         FALSE;
}
