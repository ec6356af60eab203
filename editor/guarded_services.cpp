#include "editor/guarded_services.h"

#include "editor/error_reporting.h"
#include "platform/screen_services.h"
#include "platform/sound.h"

namespace korvik::guarded {

void setTextMode40(Where where) {
  attempt(where, [] { korvik::setTextMode40(); });
}

void setTextMode80(Where where) {
  attempt(where, [] { korvik::setTextMode80(); });
}

void setGraphicsMode(Where where) {
  attempt(where, [] { korvik::setGraphicsMode(); });
}

void clearScreen(Where where) {
  attempt(where, [] { korvik::clearScreen(); });
}

void drawLine(int x1, int y1, int x2, int y2, Colour colour, Where where) {
  attempt(where, [&] { korvik::drawLine(x1, y1, x2, y2, colour); });
}

void drawBox(int x1, int y1, int x2, int y2, Colour colour, Where where) {
  attempt(where, [&] { korvik::drawBox(x1, y1, x2, y2, colour); });
}

void fillBox(int x1, int y1, int x2, int y2, Colour colour, Where where) {
  attempt(where, [&] { korvik::fillBox(x1, y1, x2, y2, colour); });
}

void drawEllipse(int cx, int cy, int radius, const EllipseOptions& options, Where where) {
  attempt(where, [&] { korvik::drawEllipse(cx, cy, radius, options); });
}

void floodFill(int x, int y, Colour paint, Colour border, Where where) {
  attempt(where, [&] { korvik::floodFill(x, y, paint, border); });
}

StampImage captureImage(int x1, int y1, int x2, int y2, std::size_t capacity, Where where) {
  StampImage image;
  attempt(where, [&] { image = korvik::captureImage(x1, y1, x2, y2, capacity); });
  return image;
}

void stampImage(int x, int y, const StampImage& image, Where where) {
  attempt(where, [&] { korvik::stampImage(x, y, image); });
}

void locateText(std::optional<int> row, std::optional<int> column,
                std::optional<CursorVisibility> cursor, Where where) {
  attempt(where, [&] { korvik::locateText(row, column, cursor); });
}

void printText(std::string_view text, LineEnd end, Where where) {
  attempt(where, [&] { korvik::printText(text, end); });
}

void setTextColour(int colour, Where where) {
  attempt(where, [&] { korvik::setTextColour(colour); });
}

void playTone(int frequency, double ticks, Where where) {
  attempt(where, [&] { korvik::playTone(frequency, ticks); });
}

}  // namespace korvik::guarded
