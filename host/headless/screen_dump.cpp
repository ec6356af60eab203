/*
 * Turns the display into the bytes of a dump. The graphics screen goes out as a picture file of
 * its buffer. A text screen goes out as one line of JSON with the mode, the cursor, each row's
 * characters as UTF-8 and each cell's colour. writeSpaced walks the ordered JSON itself, so keys
 * keep their insertion order and each comma and colon is followed by a space.
 */
#include "host/headless/screen_dump.h"

#include <nlohmann/json.hpp>

#include "picture/picture_file.h"
#include "platform/raster/cp437.h"

namespace korvik {
namespace {

using Json = nlohmann::ordered_json;

// The dump keeps the layout it has always had, one line with a space after
// every comma and colon, which nlohmann's own dump does not write; the
// strings are escaped by the library.
void writeSpaced(const Json& value, std::string& out) {
  if (value.is_object()) {
    out += '{';
    bool first = true;
    for (const auto& [key, item] : value.items()) {
      if (!first) out += ", ";
      first = false;
      // Each key is dumped as a JSON string, so the library escapes it.
      out += Json(key).dump() + ": ";
      writeSpaced(item, out);
    }
    out += '}';
  } else if (value.is_array()) {
    out += '[';
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (i > 0) out += ", ";
      writeSpaced(value[i], out);
    }
    out += ']';
  } else {
    // Scalars are dumped by the library, and invalid UTF-8 in a string is replaced instead of
    // throwing.
    out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
  }
}

}  // namespace

std::string textScreenJson(const Display& display) {
  const int columns = display.columns();
  Json rows = Json::array();
  Json colours = Json::array();
  // Rows and columns count from 1. Each row gives one string of `columns` characters and a
  // parallel array of colours.
  for (int row = 1; row <= kTextRows; ++row) {
    std::string line;
    Json rowColours = Json::array();
    for (int column = 1; column <= columns; ++column) {
      line += encodeUtf8(cp437ToUnicode(display.cell(row, column).code));
      rowColours.push_back(display.cell(row, column).colour);
    }
    rows.push_back(line);
    colours.push_back(rowColours);
  }
  // Any mode other than Text40 is named text80.
  const Json document{{"mode", display.mode == DisplayMode::Text40 ? "text40" : "text80"},
                      {"cursor", {display.cursorRow, display.cursorColumn}},
                      {"cursorVisible", display.cursorVisible},
                      {"rows", rows},
                      {"colours", colours}};
  std::string out;
  writeSpaced(document, out);
  // The document ends with a newline.
  return out + "\n";
}

std::vector<std::uint8_t> screenDump(const Display& display) {
  if (display.mode == DisplayMode::Graphics) return encodePictureFile(display.graphics.buffer);
  const std::string json = textScreenJson(display);
  return {json.begin(), json.end()};
}

}  // namespace korvik
