/*
 * Runs a program in a forked child whose output goes to two files in a temporary directory, waits
 * for it to end and then reads both back; with files instead of pipes, a full pipe can't block the
 * child.
 */
#include "ToolRun.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "PageFiles.h"

ToolRun RunTool(const std::string& executable, const std::vector<std::string>& arguments,
                const std::string& workingDirectory) {
  TemporaryDirectory capture("vistrel-tool-run");
  const std::string outPath = capture.Path() + "/out";
  const std::string errPath = capture.Path() + "/err";

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(executable.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  ToolRun run;
  const pid_t child = fork();
  if (child == 0) {
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // _exit leaves without flushing stdio buffers copied from the parent or running its exit
    // handlers.
    if (in < 0 || out < 0 || err < 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    if (!workingDirectory.empty() && chdir(workingDirectory.c_str()) != 0) _exit(126);
    // Resolved after chdir, so a relative executable path counts from workingDirectory.
    execv(executable.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
  run.out = ReadFileBytes(outPath);
  run.err = ReadFileBytes(errPath);
  return run;
}
