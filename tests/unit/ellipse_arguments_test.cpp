// The ellipse service refuses arguments that make no figure: error 5 and not
// a pixel changed, where the rasteriser would otherwise spin or draw nonsense.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/machine/machine.h"
#include "platform/machine/screen_services.h"
#include "platform/raster/service_error.h"
#include "support/test_host.h"

namespace korvik {
namespace {

// A NaN is false under every ordered comparison, so it can slip past a check that only rejects a
// value when a comparison with a bound holds; that is why aspect and angle each get their own NaN
// case.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// One call to the ellipse service: its radius and options, and whether it must be refused. The
// name is what PrintTo shows and what the test is called.
struct EllipseCall {
  const char* name;
  int radius;
  EllipseOptions options;
  bool refused;
};

void PrintTo(const EllipseCall& call, std::ostream* out) {
  *out << call.name;
}

class EllipseArguments : public ::testing::TestWithParam<EllipseCall> {};

// A refused call must throw ServiceError number 5 and leave the graphics buffer byte for byte as
// it was. An accepted call must change at least one byte, so the limit values are shown to draw
// something.
TEST_P(EllipseArguments, RefusedWithErrorFiveAndNothingDrawn) {
  const EllipseCall& call = GetParam();
  testing::TestHost host;
  Machine machine(host);
  setGraphicsMode(machine);
  const auto before = machine.display.graphics.buffer;
  if (call.refused) {
    try {
      drawEllipse(machine, 320, 100, call.radius, call.options);
      FAIL() << "no error";
    } catch (const ServiceError& failure) {
      EXPECT_EQ(failure.number, 5);
    }
    EXPECT_EQ(machine.display.graphics.buffer, before);
  } else {
    drawEllipse(machine, 320, 100, call.radius, call.options);
    EXPECT_NE(machine.display.graphics.buffer, before);
  }
}

// The last three cases sit on the limits and must draw: an end angle of 2*kPi is one full turn,
// radius 0 gives one point, and aspect 0 gives a flat line.
INSTANTIATE_TEST_SUITE_P(
    Calls, EllipseArguments,
    ::testing::Values(EllipseCall{"AspectNotANumber", 20, {.aspect = kNaN}, true},
                      EllipseCall{"AspectInfinite", 20, {.aspect = kInfinity}, true},
                      EllipseCall{"AspectNegative", 20, {.aspect = -1.0}, true},
                      EllipseCall{"StartBelowZero", 20, {.arc = Arc{-0.5, 1.0}}, true},
                      EllipseCall{"EndPastAFullTurn", 20, {.arc = Arc{0, 7.0}}, true},
                      EllipseCall{"AngleNotANumber", 20, {.arc = Arc{kNaN, 1.0}}, true},
                      EllipseCall{"RadiusNegative", -1, {}, true},
                      EllipseCall{"RadiusPastTheCoordinates", 40000, {}, true},
                      // The limits themselves are good.
                      EllipseCall{"FullTurnWithRoundedPi", 20, {.arc = Arc{0, 2 * kPi}}, false},
                      EllipseCall{"RadiusZeroIsAPoint", 0, {}, false},
                      EllipseCall{"AspectZeroIsAFlatLine", 20, {.aspect = 0.0}, false}),
    [](const ::testing::TestParamInfo<EllipseCall>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvik
