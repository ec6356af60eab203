#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/machine/host.h"

namespace korvik::testing {

// A key for each byte, weighted towards what the editor acts on (the arrows,
// Enter, the digits, the answers Y and N, a few letters for names and labels)
// with every other byte as the character it is: random bytes make a session
// that moves, selects, stamps, saves and loads.
KeyString stormKey(std::uint8_t byte);

// Fills the directory with picture files of every kind: a sound picture, one
// cut short, one that is no picture, an empty one, and a directory with a
// picture's name.
void preparePictureDirectory(const std::filesystem::path& directory);

}  // namespace korvik::testing
