#include "editor/guarded_services.h"

#include "editor/error_reporting.h"
#include "platform/screen_services.h"
#include "platform/sound.h"

namespace korvik::guarded {

void setTextMode40(Where where) {
  attemptAt(callSiteNumber(where), [] { korvik::setTextMode40(); });
}

void setTextMode80(Where where) {
  attemptAt(callSiteNumber(where), [] { korvik::setTextMode80(); });
}

void setGraphicsMode(Where where) {
  attemptAt(callSiteNumber(where), [] { korvik::setGraphicsMode(); });
}

void clearScreen(Where where) {
  attemptAt(callSiteNumber(where), [] { korvik::clearScreen(); });
}

void drawLine(int x1, int y1, int x2, int y2, Colour colour, Where where) {
  attemptAt(callSiteNumber(where), [&] { korvik::drawLine(x1, y1, x2, y2, colour); });
}

void drawBox(int x1, int y1, int x2, int y2, Colour colour, Where where) {
  attemptAt(callSiteNumber(where), [&] { korvik::drawBox(x1, y1, x2, y2, colour); });
}

void fillBox(int x1, int y1, int x2, int y2, Colour colour, Where where) {
  attemptAt(callSiteNumber(where), [&] { korvik::fillBox(x1, y1, x2, y2, colour); });
}

void drawEllipse(int cx, int cy, int radius, const EllipseOptions& options, Where where) {
  attemptAt(callSiteNumber(where), [&] { korvik::drawEllipse(cx, cy, radius, options); });
}

void floodFill(int x, int y, Colour paint, Colour border, Where where) {
  attemptAt(callSiteNumber(where), [&] { korvik::floodFill(x, y, paint, border); });
}

StampImage captureImage(int x1, int y1, int x2, int y2, std::size_t capacity, Where where) {
  StampImage image;
  attemptAt(callSiteNumber(where), [&] { image = korvik::captureImage(x1, y1, x2, y2, capacity); });
  return image;
}

void stampImage(int x, int y, const StampImage& image, Where where) {
  attemptAt(callSiteNumber(where), [&] { korvik::stampImage(x, y, image); });
}

void locateText(std::optional<int> row, std::optional<int> column,
                std::optional<CursorVisibility> cursor, Where where) {
  attemptAt(callSiteNumber(where), [&] { korvik::locateText(row, column, cursor); });
}

void printText(std::string_view text, LineEnd end, Where where) {
  attemptAt(callSiteNumber(where), [&] { korvik::printText(text, end); });
}

void setTextColour(int colour, Where where) {
  attemptAt(callSiteNumber(where), [&] { korvik::setTextColour(colour); });
}

void playTone(int frequency, double ticks, Where where) {
  attemptAt(callSiteNumber(where), [&] { korvik::playTone(frequency, ticks); });
}

}  // namespace korvik::guarded
