#pragma once

#include <string>

namespace korvik {

// What the editor has chosen, for a host to show beside the picture (never
// in it): the selected palette entry, the modes that are on, and the palette
// cell under the arrow. Names are the palette's own words ("PROC", ...,
// "ERASER"); empty for none.
struct EditorStatus {
  std::string selected;
  bool textMode = false;
  bool linesMode = false;
  bool gridMode = false;
  std::string underArrow;

  friend bool operator==(const EditorStatus&, const EditorStatus&) = default;
};

// The status as one line of ASCII for a host to draw:
// "SELECTED: PROC   TEXT GRID   PALETTE: DOC".
std::string statusLineText(const EditorStatus& status);

}  // namespace korvik
