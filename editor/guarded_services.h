#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "editor/call_sites.h"
#include "editor/editor.h"
#include "platform/machine/text_services.h"
#include "platform/raster/drawing.h"
#include "platform/raster/stamp_image.h"

// The screen, text and sound services as the editor calls them. Every call
// names its call site; when the service fails, the editor's failure handler
// gets the failure with that call site's number and, if it returns, the caller
// goes on with its next statement.
namespace korvik {

// Runs one service call with the failure handling above.
template <class Call>
void attempt(Editor& editor, CallSite site, Call&& call) {
  try {
    call();
  } catch (ServiceError& failure) {
    failure.location = static_cast<int>(site);
    if (editor.onFailure == nullptr) throw;
    editor.onFailure(editor, failure);
  }
}

namespace guarded {

void setTextMode40(Editor& editor, CallSite site);
void setTextMode80(Editor& editor, CallSite site);
void setGraphicsMode(Editor& editor, CallSite site);
void clearScreen(Editor& editor, CallSite site);

void drawLine(Editor& editor, CallSite site, int x1, int y1, int x2, int y2,
              Colour colour = Colour::Foreground);
void drawBox(Editor& editor, CallSite site, int x1, int y1, int x2, int y2,
             Colour colour = Colour::Foreground);
void fillBox(Editor& editor, CallSite site, int x1, int y1, int x2, int y2, Colour colour);
void drawEllipse(Editor& editor, CallSite site, int cx, int cy, int radius,
                 const EllipseOptions& options = {});
void floodFill(Editor& editor, CallSite site, int x, int y, Colour paint = Colour::Foreground,
               Colour border = Colour::Foreground);
// An empty image when the capture is refused and the handler goes on.
StampImage captureImage(Editor& editor, CallSite site, int x1, int y1, int x2, int y2,
                        std::size_t capacity);
void stampImage(Editor& editor, CallSite site, int x, int y, const StampImage& image);

void locateText(Editor& editor, CallSite site, std::optional<int> row, std::optional<int> column,
                std::optional<CursorVisibility> cursor = std::nullopt);
void printText(Editor& editor, CallSite site, std::string_view text, LineEnd end = LineEnd::None);
void setTextColour(Editor& editor, CallSite site, int colour);

void playTone(Editor& editor, CallSite site, int frequency, double ticks);

}  // namespace guarded
}  // namespace korvik
