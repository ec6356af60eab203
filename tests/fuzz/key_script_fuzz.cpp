// The key-script parser on any bytes: every event it gives costs at least one
// byte of the script, and a fault names a place inside it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "host/headless/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const korvik::KeyScript script = korvik::parseKeyScript(text);
  if (script.events.size() > size) std::abort();
  for (const korvik::KeyScriptError& error : script.errors) {
    if (error.line < 1 || error.column < 1 || static_cast<std::size_t>(error.line) > size + 1) {
      std::abort();
    }
  }
  return 0;
}
