/*
 * Builds the status line: the selection or NONE, then the modes that are on, then the palette
 * cell, with three blanks between groups. Absent groups are left out.
 */
#include "platform/machine/editor_status.h"

namespace korvik {

std::string statusLineText(const EditorStatus& status) {
  std::string line =
      "SELECTED: " + (status.selected.empty() ? std::string("NONE") : status.selected);
  std::string modes;
  const auto addMode = [&](bool on, const char* name) {
    if (!on) return;
    // Only single blanks separate modes.
    if (!modes.empty()) modes += ' ';
    modes += name;
  };
  addMode(status.textMode, "TEXT");
  addMode(status.linesMode, "LINES");
  addMode(status.gridMode, "GRID");
  if (!modes.empty()) line += "   " + modes;
  if (!status.underArrow.empty()) line += "   PALETTE: " + status.underArrow;
  return line;
}

}  // namespace korvik
