// The whole editor, in-process, driven by one key per input byte (mapped as
// the key storm maps them) in a directory holding picture files of every kind.
// A fresh editor on a fresh machine for every input.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "editor/editor.h"
#include "editor/main_loop.h"
#include "platform/machine/input_wait.h"
#include "platform/machine/machine.h"
#include "support/key_storm.h"
#include "support/test_editor.h"

namespace {

std::filesystem::path pictureDirectory;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  std::string pattern = (std::filesystem::temp_directory_path() / "korvik-fuzz-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  pictureDirectory = pattern;
  korvik::testing::preparePictureDirectory(pictureDirectory);
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(pictureDirectory, ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  korvik::testing::TestEditor<korvik::testing::ScriptedHost> rig;
  rig.machine.pictures.directory = pictureDirectory;
  for (std::size_t i = 0; i < size; ++i)
    rig.host.keys.push_back(korvik::testing::stormKey(data[i]));
  try {
    korvik::runEditor(rig.editor);
  } catch (const korvik::ProgramEnded&) {
    // The keys ran out, or QUIT was answered with Y.
  }
  const korvik::Point cursor = rig.editor.state.cursor;
  if (cursor.x < korvik::kArrowLeft || cursor.x > korvik::kArrowRight ||
      cursor.y < korvik::kArrowTop || cursor.y > korvik::kArrowBottom) {
    std::abort();
  }
  return 0;
}
