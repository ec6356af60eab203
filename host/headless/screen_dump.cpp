#include "host/headless/screen_dump.h"

#include <cstdio>

#include "picture/picture_file.h"
#include "platform/raster/cp437.h"

namespace korvik {
namespace {

void appendJsonString(std::string& out, std::string_view utf8) {
  out += '"';
  for (unsigned char c : utf8) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        if (c < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04X", c);
          out += escaped;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

}  // namespace

std::string textScreenJson(const Display& display) {
  const int columns = display.columns();
  std::string out = "{\"mode\": ";
  out += display.mode == DisplayMode::Text40 ? "\"text40\"" : "\"text80\"";
  out += ", \"cursor\": [" + std::to_string(display.cursorRow) + ", " +
         std::to_string(display.cursorColumn) + "]";
  out += ", \"cursorVisible\": ";
  out += display.cursorVisible ? "true" : "false";
  out += ", \"rows\": [";
  for (int row = 1; row <= kTextRows; ++row) {
    std::string line;
    for (int column = 1; column <= columns; ++column) {
      line += encodeUtf8(cp437ToUnicode(display.cell(row, column).code));
    }
    if (row > 1) out += ", ";
    appendJsonString(out, line);
  }
  out += "], \"colours\": [";
  for (int row = 1; row <= kTextRows; ++row) {
    out += row > 1 ? ", [" : "[";
    for (int column = 1; column <= columns; ++column) {
      if (column > 1) out += ", ";
      out += std::to_string(display.cell(row, column).colour);
    }
    out += "]";
  }
  out += "]}\n";
  return out;
}

std::vector<std::uint8_t> screenDump(const Display& display) {
  if (display.mode == DisplayMode::Graphics) return encodePictureFile(display.graphics.buffer);
  const std::string json = textScreenJson(display);
  return {json.begin(), json.end()};
}

}  // namespace korvik
