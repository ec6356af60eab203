#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/host.h"

namespace korvik {

// One entry of a key script: a key, one poll that finds no key (<IDLE>), or a
// snapshot of the screen written before the next poll (<SNAP:path>).
struct ScriptKey {
  KeyString key;
};
struct ScriptIdle {};
struct ScriptSnapshot {
  std::string path;
};
using ScriptEvent = std::variant<ScriptKey, ScriptIdle, ScriptSnapshot>;

struct KeyScriptError {
  int line = 0;
  int column = 0;
  std::string message;
};

struct KeyScript {
  std::vector<ScriptEvent> events;
  std::vector<KeyScriptError> errors;  // empty when the script is good
};

// Every UTF-8 character is the key that types it (in code page 437); line
// breaks are ignored; named keys stand in angle brackets.
KeyScript parseKeyScript(std::string_view text);

}  // namespace korvik
