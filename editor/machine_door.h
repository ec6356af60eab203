#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

#include "editor/call_sites.h"
#include "platform/machine/disk_services.h"
#include "platform/machine/host.h"
#include "platform/machine/input_wait.h"
#include "platform/machine/picture_status.h"
#include "platform/machine/text_services.h"
#include "platform/raster/drawing.h"
#include "platform/raster/graphics_screen.h"
#include "platform/raster/service_error.h"
#include "platform/raster/stamp_image.h"

namespace korvik {

struct Machine;

// The editor's one way to the machine: the screen, text, sound, keyboard and
// disk services, and the handling of their failures.
//
// A service that can fail is called with the number of its call site (see
// call_sites.h). When it fails, the machine has already told its host (the
// trace's "error N"); the door catches the failure there and only there,
// gives it the call site's number and hands it to the failure handler. When
// the handler returns, the call has no further effect and the caller goes on
// with its next statement: a capture then gives an empty image, a read no
// picture, a save false. Until a handler is set, the failure goes on to the
// caller.
class MachineDoor {
 public:
  using FailureHandler = std::function<void(const ServiceError&)>;

  explicit MachineDoor(Machine& machine) : machine_(machine) {}
  MachineDoor(const MachineDoor&) = delete;
  MachineDoor& operator=(const MachineDoor&) = delete;

  void handleFailuresWith(FailureHandler handler) { onFailure_ = std::move(handler); }

  // The screen.
  void setTextMode40(CallSite site);
  void setTextMode80(CallSite site);
  void setGraphicsMode(CallSite site);
  void clearScreen(CallSite site);
  void drawLine(CallSite site, int x1, int y1, int x2, int y2, Colour colour = Colour::Foreground);
  void drawBox(CallSite site, int x1, int y1, int x2, int y2, Colour colour = Colour::Foreground);
  void fillBox(CallSite site, int x1, int y1, int x2, int y2, Colour colour);
  void drawEllipse(CallSite site, int cx, int cy, int radius, const EllipseOptions& options = {});
  void floodFill(CallSite site, int x, int y, Colour paint = Colour::Foreground,
                 Colour border = Colour::Foreground);
  StampImage captureImage(CallSite site, int x1, int y1, int x2, int y2, std::size_t capacity);
  void stampImage(CallSite site, int x, int y, const StampImage& image);
  // The graphics screen as it stands, to compare with.
  const GraphicsScreen& screen() const;

  // Text in character cells.
  void locateText(CallSite site, std::optional<int> row, std::optional<int> column,
                  std::optional<CursorVisibility> cursor = std::nullopt);
  void printText(CallSite site, std::string_view text, LineEnd end = LineEnd::None);
  void setTextColour(CallSite site, int colour);
  void hideFunctionKeyLine();

  // Sound.
  void playTone(CallSite site, int frequency, double ticks);
  void beep();

  // The picture files, named as the user typed them.
  bool savePicture(CallSite site, std::string_view fileName);
  std::optional<CheckedPicture> readPicture(CallSite site, std::string_view fileName);
  void placePicture(const CheckedPicture& picture);
  bool pictureExists(std::string_view fileName);
  // A picture file of the picture directory named as the host file system
  // names it (a picture opened from outside), saved and read as above.
  bool saveHostPicture(CallSite site, const std::string& hostName);
  std::optional<CheckedPicture> readHostPicture(CallSite site, const std::string& hostName);
  void listPictures(CallSite site, std::string_view pattern);
  // A picture delivered with the program, straight onto the screen.
  void loadProgramPicture(CallSite site, std::string_view fileName);
  // A failure the editor finds itself, handled as a service's failure at the
  // site: a name from outside that no picture file can have.
  void fail(CallSite site, int number);

  // The keyboard and the host.
  KeyString pollKey();
  InputEvent pollInput();
  void expectInput(const InputWait& wait);
  bool colourAdapterPresent();
  void showPictureStatus(std::string_view fileName, PictureNameForm form, bool unsaved);
  void keepDrawing(const GraphicsScreen& drawing);
  void showEditorStatus(const EditorStatus& status);
  [[noreturn]] void endProgram(ExitStatus status = ExitStatus::Success);
  // Ends the run with one line on the cleared screen and on standard error;
  // the failure handler is not asked again whatever fails on the way.
  [[noreturn]] void endWithReport(std::string_view line);

 private:
  // Runs one service call of the site with the failure handling above.
  template <class Call>
  void guard(CallSite site, Call&& call);

  Machine& machine_;
  FailureHandler onFailure_;
};

}  // namespace korvik
