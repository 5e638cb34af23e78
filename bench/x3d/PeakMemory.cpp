#include "PeakMemory.h"

#include <fstream>
#include <string>

namespace {

// The value of a "Name:   1234 kB" line, in megabytes; 0 when there is none.
double StatusMegabytes(const char* name) {
  std::ifstream status("/proc/self/status");
  const std::string prefix = name;
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(prefix, 0) == 0) return std::stod(line.substr(prefix.size())) / 1024.0;
  }
  return 0.0;
}

}  // namespace

double PeakResidentMegabytes() { return StatusMegabytes("VmHWM:"); }

double ResidentMegabytes() { return StatusMegabytes("VmRSS:"); }

void ResetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }
