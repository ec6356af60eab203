/*
 * MachineDoor wraps a Machine reference and an optional failure handler. Each method that takes a
 * CallSite runs its service through guard, which writes the site's number into a thrown
 * ServiceError and then gives it to the handler, or rethrows it while no handler is set. Methods
 * that return a result set a fallback first and assign the real value only inside the lambda, so a
 * handled failure leaves the fallback. Methods without a CallSite call the machine directly, and
 * their failures reach the caller untouched. endWithReport also bypasses guard.
 */
#include "editor/machine_door.h"

#include <cstdio>
#include <string>

#include "platform/machine/adapter.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/machine/picture_status.h"
#include "platform/machine/program_end.h"
#include "platform/machine/screen_services.h"
#include "platform/machine/sound.h"

namespace korvik {

template <class Call>
void MachineDoor::guard(CallSite site, Call&& call) {
  try {
    call();
  } catch (ServiceError& failure) {
    // The location is written before either branch, so even a rethrown failure carries the site
    // number.
    failure.location = static_cast<int>(site);
    // A bare throw rethrows the same object, now with its location set.
    if (!onFailure_) throw;
    // When the handler returns, guard returns normally and the caller goes on with whatever the
    // lambda had already done.
    onFailure_(failure);
  }
}

void MachineDoor::setTextMode40(CallSite site) {
  guard(site, [&] { korvik::setTextMode40(machine_); });
}

void MachineDoor::setTextMode80(CallSite site) {
  guard(site, [&] { korvik::setTextMode80(machine_); });
}

void MachineDoor::setGraphicsMode(CallSite site) {
  guard(site, [&] { korvik::setGraphicsMode(machine_); });
}

void MachineDoor::clearScreen(CallSite site) {
  guard(site, [&] { korvik::clearScreen(machine_); });
}

void MachineDoor::drawLine(CallSite site, int x1, int y1, int x2, int y2, Colour colour) {
  guard(site, [&] { korvik::drawLine(machine_, x1, y1, x2, y2, colour); });
}

void MachineDoor::drawBox(CallSite site, int x1, int y1, int x2, int y2, Colour colour) {
  guard(site, [&] { korvik::drawBox(machine_, x1, y1, x2, y2, colour); });
}

void MachineDoor::fillBox(CallSite site, int x1, int y1, int x2, int y2, Colour colour) {
  guard(site, [&] { korvik::fillBox(machine_, x1, y1, x2, y2, colour); });
}

void MachineDoor::drawEllipse(CallSite site, int cx, int cy, int radius,
                              const EllipseOptions& options) {
  guard(site, [&] { korvik::drawEllipse(machine_, cx, cy, radius, options); });
}

void MachineDoor::floodFill(CallSite site, int x, int y, Colour paint, Colour border) {
  guard(site, [&] { korvik::floodFill(machine_, x, y, paint, border); });
}

StampImage MachineDoor::captureImage(CallSite site, int x1, int y1, int x2, int y2,
                                     std::size_t capacity) {
  StampImage image;
  guard(site, [&] { image = korvik::captureImage(machine_, x1, y1, x2, y2, capacity); });
  return image;
}

void MachineDoor::stampImage(CallSite site, int x, int y, const StampImage& image) {
  guard(site, [&] { korvik::stampImage(machine_, x, y, image); });
}

const GraphicsScreen& MachineDoor::screen() const {
  // This is a reference into the machine's display, so later drawing calls change what the caller
  // sees through it.
  return machine_.display.graphics;
}

void MachineDoor::locateText(CallSite site, std::optional<int> row, std::optional<int> column,
                             std::optional<CursorVisibility> cursor) {
  guard(site, [&] { korvik::locateText(machine_, row, column, cursor); });
}

void MachineDoor::printText(CallSite site, std::string_view text, LineEnd end) {
  guard(site, [&] { korvik::printText(machine_, text, end); });
}

void MachineDoor::setTextColour(CallSite site, int colour) {
  guard(site, [&] { korvik::setTextColour(machine_, colour); });
}

void MachineDoor::hideFunctionKeyLine() {
  // This has no call site and no guard, so a failure here goes straight to the caller.
  korvik::hideFunctionKeyLine(machine_);
}

void MachineDoor::playTone(CallSite site, int frequency, double ticks) {
  guard(site, [&] { korvik::playTone(machine_, frequency, ticks); });
}

void MachineDoor::beep() {
  korvik::beep(machine_);
}

bool MachineDoor::savePicture(CallSite site, std::string_view fileName) {
  bool saved = false;
  // saved turns true only after saveScreenImage returns; a handled failure leaves it false.
  guard(site, [&] {
    saveScreenImage(machine_, fileName);
    saved = true;
  });
  return saved;
}

std::optional<CheckedPicture> MachineDoor::readPicture(CallSite site, std::string_view fileName) {
  std::optional<CheckedPicture> picture;
  // picture stays nullopt when the read throws and the handler returns.
  guard(site, [&] { picture = readScreenImage(machine_, fileName); });
  return picture;
}

bool MachineDoor::saveHostPicture(CallSite site, const std::string& hostName) {
  bool saved = false;
  guard(site, [&] {
    saveScreenImageToHostFile(machine_, hostName);
    saved = true;
  });
  return saved;
}

std::optional<CheckedPicture> MachineDoor::readHostPicture(CallSite site,
                                                           const std::string& hostName) {
  std::optional<CheckedPicture> picture;
  guard(site, [&] { picture = readScreenImageFromHostFile(machine_, hostName); });
  return picture;
}

void MachineDoor::placePicture(const CheckedPicture& picture) {
  // This is unguarded and expects a picture that readPicture or readHostPicture has already
  // returned.
  placeScreenImage(machine_, picture);
}

bool MachineDoor::pictureExists(std::string_view fileName) {
  return pictureFileExists(machine_, fileName);
}

void MachineDoor::listPictures(CallSite site, std::string_view pattern) {
  guard(site, [&] { listFiles(machine_, pattern); });
}

void MachineDoor::loadProgramPicture(CallSite site, std::string_view fileName) {
  guard(site, [&] { korvik::loadProgramPicture(machine_, fileName); });
}

void MachineDoor::fail(CallSite site, int number) {
  // Passing through guard means the ServiceError raised for number gets this site's location and
  // reaches the handler like any service's failure.
  guard(site, [&] { raiseServiceError(machine_, number); });
}

KeyString MachineDoor::pollKey() {
  return korvik::pollKey(machine_);
}

InputEvent MachineDoor::pollInput() {
  return korvik::pollInput(machine_);
}

void MachineDoor::expectInput(const InputWait& wait) {
  announceInputWait(machine_, wait);
}

bool MachineDoor::colourAdapterPresent() {
  return korvik::colourAdapterPresent(machine_);
}

void MachineDoor::showPictureStatus(std::string_view fileName, PictureNameForm form, bool unsaved) {
  korvik::showPictureStatus(machine_, fileName, form, unsaved);
}

void MachineDoor::keepDrawing(const GraphicsScreen& drawing) {
  korvik::keepDrawing(machine_, drawing);
}

void MachineDoor::showEditorStatus(const EditorStatus& status) {
  // The status goes to the machine's host object directly, not through a korvik service function.
  machine_.host.editorStatus(status);
}

void MachineDoor::endProgram(ExitStatus status) {
  korvik::endProgram(machine_, status);
}

void MachineDoor::endWithReport(std::string_view line) {
  // Ending the program clears the screen at once, so the line also goes to
  // standard error where it can still be read.
  const std::string text(line);
  // The copy into text gives %s a null-terminated string, which a string_view does not promise.
  std::fprintf(stderr, "%s\n", text.c_str());
  // The flush comes before endProgram, which does not return.
  std::fflush(stderr);
  try {
    // These are direct machine calls rather than guard, so the failure handler is never asked;
    // only a ServiceError is swallowed here.
    korvik::clearScreen(machine_);
    korvik::printText(machine_, text, LineEnd::Newline);
  } catch (const ServiceError&) {
    // The screen could not take the line; standard error has it.
  }
  // The program ends here whether or not the screen took the line.
  korvik::endProgram(machine_, ExitStatus::Failure);
}

}  // namespace korvik
