#pragma once

namespace korvik {

struct Editor;

// FILES: the names of the picture files on a cleared screen until a key.
void listPictureFiles(Editor& editor);

}  // namespace korvik
