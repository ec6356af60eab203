/*
 * Each wrapper passes its arguments unchanged to the korvik service of the same name on
 * editor.machine, run inside attempt. A ServiceError from the service first gets the call site's
 * number in its location. It is then handed to editor.onFailure, or thrown on to the caller when
 * no handler is set. The lambdas capture by reference, which holds because attempt runs them
 * before it returns.
 */
#include "editor/guarded_services.h"

#include "platform/machine/machine.h"
#include "platform/machine/screen_services.h"
#include "platform/machine/sound.h"

namespace korvik::guarded {

void setTextMode40(Editor& editor, CallSite site) {
  // The korvik:: qualification picks the machine service rather than this wrapper of the same
  // name.
  attempt(editor, site, [&] { korvik::setTextMode40(editor.machine); });
}

void setTextMode80(Editor& editor, CallSite site) {
  attempt(editor, site, [&] { korvik::setTextMode80(editor.machine); });
}

void setGraphicsMode(Editor& editor, CallSite site) {
  attempt(editor, site, [&] { korvik::setGraphicsMode(editor.machine); });
}

void clearScreen(Editor& editor, CallSite site) {
  attempt(editor, site, [&] { korvik::clearScreen(editor.machine); });
}

void drawLine(Editor& editor, CallSite site, int x1, int y1, int x2, int y2, Colour colour) {
  attempt(editor, site, [&] { korvik::drawLine(editor.machine, x1, y1, x2, y2, colour); });
}

void drawBox(Editor& editor, CallSite site, int x1, int y1, int x2, int y2, Colour colour) {
  attempt(editor, site, [&] { korvik::drawBox(editor.machine, x1, y1, x2, y2, colour); });
}

void fillBox(Editor& editor, CallSite site, int x1, int y1, int x2, int y2, Colour colour) {
  attempt(editor, site, [&] { korvik::fillBox(editor.machine, x1, y1, x2, y2, colour); });
}

void drawEllipse(Editor& editor, CallSite site, int cx, int cy, int radius,
                 const EllipseOptions& options) {
  attempt(editor, site, [&] { korvik::drawEllipse(editor.machine, cx, cy, radius, options); });
}

void floodFill(Editor& editor, CallSite site, int x, int y, Colour paint, Colour border) {
  attempt(editor, site, [&] { korvik::floodFill(editor.machine, x, y, paint, border); });
}

StampImage captureImage(Editor& editor, CallSite site, int x1, int y1, int x2, int y2,
                        std::size_t capacity) {
  // A default StampImage is what the caller gets when the capture throws and the handler returns,
  // because the assignment in the lambda never runs.
  StampImage image;
  // The capture size limit is passed through as given.
  attempt(editor, site,
          [&] { image = korvik::captureImage(editor.machine, x1, y1, x2, y2, capacity); });
  return image;
}

void stampImage(Editor& editor, CallSite site, int x, int y, const StampImage& image) {
  attempt(editor, site, [&] { korvik::stampImage(editor.machine, x, y, image); });
}

void locateText(Editor& editor, CallSite site, std::optional<int> row, std::optional<int> column,
                std::optional<CursorVisibility> cursor) {
  // Any of row, column and cursor may be nullopt and is handed on as such.
  attempt(editor, site, [&] { korvik::locateText(editor.machine, row, column, cursor); });
}

void printText(Editor& editor, CallSite site, std::string_view text, LineEnd end) {
  attempt(editor, site, [&] { korvik::printText(editor.machine, text, end); });
}

void setTextColour(Editor& editor, CallSite site, int colour) {
  attempt(editor, site, [&] { korvik::setTextColour(editor.machine, colour); });
}

void playTone(Editor& editor, CallSite site, int frequency, double ticks) {
  // Frequency and duration in ticks go to the sound service unchanged.
  attempt(editor, site, [&] { korvik::playTone(editor.machine, frequency, ticks); });
}

}  // namespace korvik::guarded
