// Why a file named on a command line cannot be read, said before any work is
// done with it (the reader itself answers a missing file with a silent false).
#pragma once

#include <string>

namespace CommandLine {

// Empty when path is a regular file this process can open for reading;
// otherwise the reason: the system's text for the error ("No such file or
// directory", "Permission denied"), directoryReason for a directory, or "not
// a regular file".
std::string ReadProblem(const std::string& path, const char* directoryReason = "is a directory");

}  // namespace CommandLine
