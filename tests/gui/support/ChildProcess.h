// Starts a program as a child process with a changed environment and collects
// its standard output and standard error, for tests of the real executable.
#pragma once

#include <sys/types.h>

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class ChildProcess {
public:
  struct Options {
    std::vector<std::string> arguments;
    std::map<std::string, std::string> setEnvironment;
    std::vector<std::string> unsetEnvironment;
  };

  ChildProcess(const std::string& program, const Options& options);
  ~ChildProcess();  // kills a child that is still running
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t Pid() const { return _pid; }
  bool Started() const { return _pid > 0; }

  // The exit code (0 … 255) once it has exited normally; nullopt on a timeout
  // or when a signal ended it (then Signal() tells which).
  std::optional<int> WaitForExit(int timeoutMilliseconds);
  int Signal() const { return _signal; }
  bool Running();

  // Everything it wrote so far (standard output and error together).
  std::string Output() const;
  std::vector<std::string> OutputLines() const;

private:
  void Collect(int fd);

  pid_t _pid = -1;
  int _signal = 0;
  bool _reaped = false;
  int _status = 0;
  std::thread _reader;
  mutable std::mutex _mutex;
  std::string _output;
};

// The user+system CPU time of a process so far, in clock ticks (from /proc/PID/stat).
long ProcessCpuTicks(pid_t pid);
