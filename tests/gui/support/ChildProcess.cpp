/*
 * Runs a program through fork and execve and gathers its standard output and error through one
 * pipe. The constructor prepares arguments and environment, forks, and leaves a reader thread
 * running Collect until the pipe closes. WaitForExit polls Running, which reaps the child, and
 * then joins the reader so that the output is complete. The reader and the callers share _output
 * under _mutex; the process state has no lock, so one thread should drive an object.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

extern char** environ;

ChildProcess::ChildProcess(const std::string& program, const Options& options) {
  int pipeFds[2];
  // On this path _pid stays -1, so Started() is false and the destructor has nothing to do.
  if (pipe(pipeFds) != 0) return;

  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    // An inherited variable that is also in setEnvironment is dropped here, so the new value
    // appended below is the only entry with that name.
    bool drop = options.setEnvironment.count(name) != 0;
    for (const std::string& unset : options.unsetEnvironment) drop = drop || unset == name;
    if (!drop) env.push_back(entry);
  }
  for (const auto& [name, value] : options.setEnvironment) env.push_back(name + "=" + value);

  std::vector<std::string> args = {program};
  args.insert(args.end(), options.arguments.begin(), options.arguments.end());
  std::vector<char*> argv;
  // These pointers refer into the strings of args, which must not change or go away before execve.
  // The same holds for envp and env.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  _pid = fork();
  if (_pid == 0) {
    // A test that dies must not leave a viewer window behind for the next one.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    dup2(pipeFds[1], STDOUT_FILENO);
    dup2(pipeFds[1], STDERR_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    execve(program.c_str(), argv.data(), envp.data());
    // Reached only if execve fails. The parent still sees Started() as true and learns of it as
    // exit code 127. _exit skips the exit handlers and stdio buffers copied from the parent.
    _exit(127);
  }
  // The parent must give up its write end, or the reader would never see the end of the pipe and
  // join would hang.
  close(pipeFds[1]);
  if (_pid < 0) {
    close(pipeFds[0]);
    return;
  }
  _reader = std::thread([this, fd = pipeFds[0]] { Collect(fd); });
}

ChildProcess::~ChildProcess() {
  // The kill comes before the join because the reader only finishes once the write end is closed.
  if (_pid > 0 && !_reaped) {
    kill(_pid, SIGKILL);
    waitpid(_pid, &_status, 0);
  }
  if (_reader.joinable()) _reader.join();
}

void ChildProcess::Collect(int fd) {
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    std::lock_guard<std::mutex> lock(_mutex);
    _output.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
}

bool ChildProcess::Running() {
  if (_pid <= 0 || _reaped) return false;
  // waitpid hands out the status only once, so _reaped records that _status is now valid and the
  // pid must not be waited for or killed again.
  if (waitpid(_pid, &_status, WNOHANG) == _pid) {
    _reaped = true;
    return false;
  }
  return true;
}

std::optional<int> ChildProcess::WaitForExit(int timeoutMilliseconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
  while (Running()) {
    // A timeout leaves the child running and Signal() at 0; the caller can wait again or let the
    // destructor kill it.
    if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
    usleep(20000);
  }
  if (!_reaped) return std::nullopt;
  if (_reader.joinable()) _reader.join();  // all output is in once the pipe closes
  if (WIFSIGNALED(_status)) {
    _signal = WTERMSIG(_status);
    return std::nullopt;
  }
  return WEXITSTATUS(_status);
}

std::string ChildProcess::Output() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _output;
}

std::vector<std::string> ChildProcess::OutputLines() const {
  std::vector<std::string> lines;
  std::istringstream in(Output());
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

long ProcessCpuTicks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // Fields after the command name, which is in parentheses and may hold blanks.
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  // Skips ") ", so the first field read is number 3, the process state; utime is field 14 and
  // stime field 15.
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  long utime = 0;
  long stime = 0;
  for (int i = 3; fields >> field; ++i) {
    if (i == 14) utime = std::atol(field.c_str());
    if (i == 15) {
      stime = std::atol(field.c_str());
      break;
    }
  }
  return utime + stime;
}
