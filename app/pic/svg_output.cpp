#include "app/pic/svg_output.h"

namespace korvik::pic {
namespace {

std::string number(int value) {
  return std::to_string(value);
}

// "M x y h w v 1 h -w z" for each run of lit pixels in the row.
void appendRuns(std::string& path, const GraphicsScreen& screen, const ViewArea& area, int y) {
  int x = area.firstColumn;
  while (x < kScreenWidth) {
    if (!screen.pixel(x, y)) {
      ++x;
      continue;
    }
    const int start = x;
    while (x < kScreenWidth && screen.pixel(x, y)) ++x;
    const int width = x - start;
    // Appended piece by piece: GCC 12 warns (wrongly) of overlapping copies
    // in a chain of + on a literal.
    path += 'M';
    path += number(start - area.firstColumn);
    path += ' ';
    path += number(y);
    path += 'h';
    path += number(width);
    path += "v1h-";
    path += number(width);
    path += 'z';
  }
}

}  // namespace

std::string makeSvg(const GraphicsScreen& screen, const ViewOptions& options) {
  const ViewArea area = viewArea(options);
  const char* ink = options.paper ? "#000000" : "#FFFFFF";
  const char* ground = options.paper ? "#FFFFFF" : "#000000";
  std::string path;
  for (int y = 0; y < kScreenHeight; ++y) appendRuns(path, screen, area, y);

  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
         number(area.width()) + "\" height=\"" + number(kAspectHeight) + "\" viewBox=\"0 0 " +
         number(area.width()) + " " + number(kScreenHeight) +
         "\" preserveAspectRatio=\"none\" shape-rendering=\"crispEdges\">\n";
  svg += "<rect width=\"" + number(area.width()) + "\" height=\"" + number(kScreenHeight) +
         "\" fill=\"" + ground + "\"/>\n";
  if (!path.empty()) svg += "<path fill=\"" + std::string(ink) + "\" d=\"" + path + "\"/>\n";
  svg += "</svg>\n";
  return svg;
}

}  // namespace korvik::pic
