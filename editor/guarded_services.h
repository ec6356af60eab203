#pragma once

#include <cstddef>
#include <optional>
#include <source_location>
#include <string_view>

#include "platform/drawing.h"
#include "platform/stamp_image.h"
#include "platform/text_services.h"

// The screen, text and sound services as the editor calls them. Each call is
// a call site of its own: when the service fails, the error handler gets the
// failure with that call site's number (see callSiteNumber) and, if it
// returns, the caller goes on with its next statement.
namespace korvik::guarded {

using Where = std::source_location;

void setTextMode40(Where where = Where::current());
void setTextMode80(Where where = Where::current());
void setGraphicsMode(Where where = Where::current());
void clearScreen(Where where = Where::current());

void drawLine(int x1, int y1, int x2, int y2, Colour colour = Colour::Foreground,
              Where where = Where::current());
void drawBox(int x1, int y1, int x2, int y2, Colour colour = Colour::Foreground,
             Where where = Where::current());
void fillBox(int x1, int y1, int x2, int y2, Colour colour, Where where = Where::current());
void drawEllipse(int cx, int cy, int radius, const EllipseOptions& options = {},
                 Where where = Where::current());
void floodFill(int x, int y, Colour paint = Colour::Foreground, Colour border = Colour::Foreground,
               Where where = Where::current());
// An empty image when the capture is refused and the handler goes on.
StampImage captureImage(int x1, int y1, int x2, int y2, std::size_t capacity,
                        Where where = Where::current());
void stampImage(int x, int y, const StampImage& image, Where where = Where::current());

void locateText(std::optional<int> row, std::optional<int> column,
                std::optional<CursorVisibility> cursor = std::nullopt,
                Where where = Where::current());
void printText(std::string_view text, LineEnd end = LineEnd::None, Where where = Where::current());
void setTextColour(int colour, Where where = Where::current());

void playTone(int frequency, double ticks, Where where = Where::current());

}  // namespace korvik::guarded
