#pragma once

namespace korvik {

void listPictureFiles();

}  // namespace korvik
