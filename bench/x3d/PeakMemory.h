// The process's resident size from /proc/self/status, for the X3D benchmarks.
#pragma once

// The peak resident size since the last reset, in megabytes.
double PeakResidentMegabytes();
// The resident size now, in megabytes.
double ResidentMegabytes();
// Lets the next peak be measured on its own (Linux 4.0 and later).
void ResetPeakResident();
