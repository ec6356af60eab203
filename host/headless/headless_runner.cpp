#include "host/headless/headless_runner.h"

#include <sys/stat.h>

#include <fstream>
#include <iostream>

#include "host/headless/headless_host.h"
#include "platform/machine/machine.h"
#include "platform/raster/service_error.h"

namespace korvik {
namespace {

constexpr int kBadKeyScript = 2;
constexpr int kOutputNotWritten = 3;

void reportScriptFault(const std::string& path, const KeyScriptReader& reader) {
  if (reader.error()) {
    const KeyScriptError& problem = *reader.error();
    std::cerr << "korvik: " << path << ':' << problem.line << ':' << problem.column << ": "
              << problem.message << '\n';
  } else {
    std::cerr << "korvik: cannot read the key script " << path << '\n';
  }
}

// Opens a key script file. A regular file is read through once before the
// program starts, so that a fault in it stops the run before anything
// happens, and then taken from its start again as the program reads the keys;
// a pipe or device is read once, as it comes. Nothing of the script is kept.
bool openScriptFile(const std::string& path, std::ifstream& file) {
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode)) {
    file.open(path, std::ios::binary);
  }
  if (!file.is_open() || !file) {
    std::cerr << "korvik: cannot read the key script " << path << '\n';
    return false;
  }
  if (!S_ISREG(status.st_mode)) return true;
  KeyScriptReader check(file);
  while (check.next()) {
  }
  if (check.error() || check.readFailed()) {
    reportScriptFault(path, check);
    return false;
  }
  file.clear();
  file.seekg(0);
  return true;
}

}  // namespace

int runHeadless(const HeadlessOptions& options, const std::function<void(Machine&)>& program) {
  const bool fromStandardInput = options.keysPath == "-";
  std::ifstream file;
  if (!fromStandardInput && !openScriptFile(options.keysPath, file)) return kBadKeyScript;
  KeyScriptReader keys(fromStandardInput ? std::cin : file);
  HeadlessHost host(keys, options);
  Machine machine(host);
  int status = 0;
  try {
    program(machine);
    host.finish(machine.display);
  } catch (const ProgramEnded& ended) {
    status = static_cast<int>(ended.status);
  } catch (const KeyScriptStopped&) {
    // Nothing is written for a run its script broke off.
    reportScriptFault(options.keysPath, keys);
    return kBadKeyScript;
  } catch (const ServiceError& failure) {
    // A failure nothing handled ends the program as much as endProgram does:
    // the dump still shows the screen it left.
    std::cerr << "korvik: service error " << failure.number << " at " << failure.location << '\n';
    host.finish(machine.display);
    status = 1;
  }
  return host.outputsFailed() ? kOutputNotWritten : status;
}

}  // namespace korvik
