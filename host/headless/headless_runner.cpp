#include "host/headless/headless_runner.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>

#include "host/headless/headless_host.h"
#include "platform/machine.h"
#include "platform/service_error.h"

namespace korvik {
namespace {

constexpr int kBadKeyScript = 2;

std::optional<std::string> readKeys(const std::string& path) {
  if (path == "-") {
    return std::string(std::istreambuf_iterator<char>(std::cin), {});
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

int runHeadless(const HeadlessOptions& options, const std::function<void(Machine&)>& program) {
  const auto text = readKeys(options.keysPath);
  if (!text) {
    std::cerr << "korvik: cannot read the key script " << options.keysPath << '\n';
    return kBadKeyScript;
  }
  KeyScript script = parseKeyScript(*text);
  if (!script.errors.empty()) {
    const KeyScriptError& problem = script.errors.front();
    std::cerr << "korvik: " << options.keysPath << ':' << problem.line << ':' << problem.column
              << ": " << problem.message << '\n';
    return kBadKeyScript;
  }
  HeadlessHost host(std::move(script), options);
  Machine machine(host);
  try {
    program(machine);
  } catch (const ProgramEnded& ended) {
    return static_cast<int>(ended.status);
  } catch (const ServiceError& failure) {
    // A failure nothing handled ends the program as much as endProgram does:
    // the dump still shows the screen it left.
    std::cerr << "korvik: service error " << failure.number << " at " << failure.location << '\n';
    host.finish(machine.display);
    return 1;
  }
  host.finish(machine.display);
  return 0;
}

}  // namespace korvik
