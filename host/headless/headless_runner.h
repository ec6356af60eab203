#pragma once

#include <functional>
#include <string>

namespace korvik {

struct Machine;

struct HeadlessOptions {
  std::string keysPath;   // "-" for standard input
  std::string dumpPath;   // empty: no dump
  std::string tracePath;  // empty: no trace
  bool noColourAdapter = false;
};

// Runs the program on a machine of its own, with the keyboard read from a key
// script and the screen kept in memory. Returns the exit status: the
// program's own, 0 when the keys ran out, 2 for a key script that cannot be
// read or has a fault, 3 when a dump, trace or snapshot could not be written.
int runHeadless(const HeadlessOptions& options, const std::function<void(Machine&)>& program);

}  // namespace korvik
