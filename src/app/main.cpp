// The viewer's executable: everything lives in vistrel_app.
#include "app/VistrelApplication.h"

namespace {
// The module instance handle only has to be a non-null token here.
char moduleInstanceToken;
}  // namespace

int main(int /*argc*/, char** /*argv*/) {
  return WinMain(reinterpret_cast<HINSTANCE>(&moduleInstanceToken), nullptr, nullptr, SW_SHOWDEFAULT);
}
