// System information: the kernel release stands in for the OS version.
#include <sys/utsname.h>

#include <string>

#include "core/CoText.h"
#include "wexo/core.h"

namespace {

// "6.1.0-18-amd64" gives 6.1; digits are read by hand so the locale cannot matter.
float ParseRelease(const char* release) {
  float major = 0.0f;
  const char* p = release;
  while (*p >= '0' && *p <= '9') major = major * 10.0f + static_cast<float>(*p++ - '0');
  if (*p != '.') return major;
  ++p;
  float minor = 0.0f;
  float scale = 1.0f;
  while (*p >= '0' && *p <= '9') {
    minor = minor * 10.0f + static_cast<float>(*p++ - '0');
    scale *= 10.0f;
  }
  return major + minor / scale;
}

}  // namespace

extern "C" {

WEXO_API float CSystemInfo_GetOsVersion(void) {
  struct utsname names;
  if (uname(&names) != 0) return 0.0f;
  return ParseRelease(names.release);
}

WEXO_API WEXO_CO_TEXT CSystemInfo_GetCoLibVersion(void) {
  // The toolkit's version comes from the build, so the core needs no toolkit header.
  const std::wstring version = L"wexo 0.1 (wxWidgets " WEXO_TOOLKIT_VERSION L")";
  return wexo::MakeCoText(version);
}

}  // extern "C"
