#pragma once

#include <string>

#include "chart/chart.h"

namespace korvik::pic {

// The chart as the JSON document to-json writes (README: "The chart as
// JSON"): stable field names, indented by two spaces, ending in a newline.
std::string chartToJson(const Chart& chart);

}  // namespace korvik::pic
