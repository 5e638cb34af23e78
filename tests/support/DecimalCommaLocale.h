// Switches the process to a locale whose decimal separator is a comma, to show
// that number parsing and printing do not depend on the locale. Uses an
// installed locale when there is one; otherwise builds de_DE once with
// localedef into a private folder (LOCPATH). Restores the "C" locale after.
#pragma once

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

class DecimalCommaLocale {
public:
  DecimalCommaLocale() {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8"}) {
      if (TrySet(name)) return;
    }
    const std::string folder = BuiltLocaleFolder();
    if (folder.empty()) return;
    setenv("LOCPATH", folder.c_str(), 1);
    TrySet("de_DE.UTF-8");
  }
  ~DecimalCommaLocale() { std::setlocale(LC_ALL, "C"); }
  DecimalCommaLocale(const DecimalCommaLocale&) = delete;
  DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

  bool Active() const { return _active; }

private:
  bool TrySet(const char* name) {
    if (std::setlocale(LC_ALL, name) == nullptr) return false;
    _active = std::localeconv()->decimal_point[0] == ',';
    if (!_active) std::setlocale(LC_ALL, "C");
    return _active;
  }

  // A shell command ran and exited with 0 (not merely: a shell could be started).
  static bool Succeeded(int status) { return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0; }

  // Built once per machine and user: later test processes find it in place. It is
  // made in a private folder and renamed into place, so parallel tests never see half of it.
  static std::string BuiltLocaleFolder() {
    static const std::string folder = [] {
      const char* tmp = std::getenv("TMPDIR");
      const std::string base = std::string(tmp != nullptr && tmp[0] != '\0' ? tmp : "/tmp");
      const std::string dir = base + "/vistrel-test-locale-" + std::to_string(getuid());
      const std::string target = dir + "/de_DE.UTF-8";
      if (access((target + "/LC_NUMERIC").c_str(), R_OK) == 0) return dir;
      mkdir(dir.c_str(), 0700);
      std::string scratch = dir + "/build-XXXXXX";
      if (mkdtemp(&scratch[0]) == nullptr) return std::string();
      const std::string command = "localedef -i de_DE -f UTF-8 '" + scratch + "/de_DE.UTF-8' >/dev/null 2>&1";
      const bool built = Succeeded(std::system(command.c_str()));
      // Another test process may have put its copy in place first; either one will do.
      if (built && std::rename((scratch + "/de_DE.UTF-8").c_str(), target.c_str()) != 0 &&
          access((target + "/LC_NUMERIC").c_str(), R_OK) != 0) {
        std::fprintf(stderr, "DecimalCommaLocale: cannot move the built locale to %s\n", target.c_str());
      }
      if (!Succeeded(std::system(("rm -rf '" + scratch + "'").c_str()))) {
        std::fprintf(stderr, "DecimalCommaLocale: cannot remove %s\n", scratch.c_str());
      }
      return access((target + "/LC_NUMERIC").c_str(), R_OK) == 0 ? dir : std::string();
    }();
    return folder;
  }

  bool _active = false;
};
