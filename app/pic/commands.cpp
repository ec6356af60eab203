#include "app/pic/commands.h"

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/pic/chart_json.h"
#include "app/pic/chart_picture.h"
#include "app/pic/file_bytes.h"
#include "app/pic/picture_input.h"
#include "app/pic/png_input.h"
#include "app/pic/png_output.h"
#include "app/pic/svg_output.h"
#include "chart/chart_forms.h"
#include "chart/chart_reading.h"
#include "chart/mermaid_reading.h"
#include "host/output/output_file.h"

namespace korvik::pic {
namespace {

// A PNG of a screen is a few kilobytes, and 2 MB even at 16 bits a sample
// uncompressed; anything far bigger is no screen. Only what the file holds
// is read, up to one byte more than this.
constexpr std::size_t kLargestPngBytes = 8 * 1024 * 1024;

ExitStatus complain(const std::string& file, const std::string& problem, ExitStatus status) {
  std::cerr << "korvik-pic: " << file << ": " << problem << '\n';
  return status;
}

ExitStatus info(const std::vector<std::string>& files) {
  ExitStatus status = ExitStatus::Done;
  for (const std::string& file : files) {
    const PictureInput input = readPictureInput(file);
    std::cout << describePicture(file, input);
    // A file that cannot be read is a file problem, as for every other
    // command, and outweighs one that is read and refused.
    if (!input.readable()) {
      status = ExitStatus::FileProblem;
    } else if (!input.isPicture() && status == ExitStatus::Done) {
      status = ExitStatus::Refused;
    }
  }
  return status;
}

// The picture in the file, or the status of the refusal already reported.
bool readPictureOrComplain(const std::string& file, PictureInput& input, ExitStatus& status) {
  input = readPictureInput(file);
  if (input.isPicture()) return true;
  status = complain(file, refusalOf(input),
                    input.readable() ? ExitStatus::Refused : ExitStatus::FileProblem);
  return false;
}

ExitStatus writeOrComplain(const std::string& file, const std::vector<std::uint8_t>& bytes) {
  std::string problem;
  if (!writeOutputFile(file, bytes, problem))
    return complain(file, "cannot be written: " + problem, ExitStatus::FileProblem);
  return ExitStatus::Done;
}

ExitStatus toPng(const PicCommandLine& line) {
  PictureInput input;
  ExitStatus status = ExitStatus::Done;
  if (!readPictureOrComplain(line.files[0], input, status)) return status;
  std::string problem;
  const std::vector<std::uint8_t> png = encodePng(renderView(input.screen, line.view), problem);
  if (png.empty()) return complain(line.files[1], problem, ExitStatus::FileProblem);
  return writeOrComplain(line.files[1], png);
}

ExitStatus toSvg(const PicCommandLine& line) {
  PictureInput input;
  ExitStatus status = ExitStatus::Done;
  if (!readPictureOrComplain(line.files[0], input, status)) return status;
  const std::string svg = makeSvg(input.screen, line.view);
  return writeOrComplain(line.files[1], std::vector<std::uint8_t>(svg.begin(), svg.end()));
}

ExitStatus fromPng(const PicCommandLine& line) {
  const std::string& in = line.files[0];
  const FileBytes file = readFileStart(in, kLargestPngBytes + 1);
  if (!file.ok()) return complain(in, "cannot be read: " + file.problem, ExitStatus::FileProblem);
  if (file.bytes.size() > kLargestPngBytes) {
    return complain(in, "too large for a PNG of a screen; accepted: " + std::string(kAcceptedPng),
                    ExitStatus::Refused);
  }
  const PngPicture picture = decodePngPicture(file.bytes, line.view.paper);
  if (!picture.ok()) return complain(in, picture.refusal, ExitStatus::Refused);
  return writeOrComplain(line.files[1], encodePictureFile(picture.screen.buffer));
}

// A chart in text (Mermaid or DOT) drawn as a picture file: what was left
// out told, a refusal the input's.
ExitStatus fromChartText(const PicCommandLine& line,
                         ChartPicture (*picture)(std::string_view text)) {
  const std::string& in = line.files[0];
  const FileBytes file = readFileStart(in, kLargestMermaidBytes + 1);
  if (!file.ok()) return complain(in, "cannot be read: " + file.problem, ExitStatus::FileProblem);
  const ChartPicture drawn = picture(
      std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
  for (const std::string& warning : drawn.warnings) {
    std::cerr << "korvik-pic: " << in << ": " << warning << '\n';
  }
  if (!drawn.ok()) return complain(in, drawn.refusal, ExitStatus::Refused);
  return writeOrComplain(line.files[1], encodePictureFile(drawn.screen.buffer));
}

// The chart the picture shows, as the command writes it: into the output
// file when one is named, else to standard output.
ExitStatus chartText(const PicCommandLine& line) {
  PictureInput input;
  ExitStatus status = ExitStatus::Done;
  if (!readPictureOrComplain(line.files[0], input, status)) return status;
  const Chart chart = readChart(input.screen);
  std::string text;
  switch (line.command) {
    case Command::ToMermaid:
      text = chartToMermaid(chart);
      break;
    case Command::ToDot:
      text = chartToDot(chart);
      break;
    case Command::ToJson:
      text = chartToJson(chart);
      break;
    default:
      text = describeChart(chart);
      break;
  }
  if (line.files.size() < 2) {
    std::cout << text << std::flush;
    return std::cout ? ExitStatus::Done
                     : complain("standard output", "cannot be written", ExitStatus::FileProblem);
  }
  return writeOrComplain(line.files[1], std::vector<std::uint8_t>(text.begin(), text.end()));
}

}  // namespace

ExitStatus runCommand(const PicCommandLine& line) {
  switch (line.command) {
    case Command::Info:
      return info(line.files);
    case Command::ToPng:
      return toPng(line);
    case Command::ToSvg:
      return toSvg(line);
    case Command::FromPng:
      return fromPng(line);
    case Command::FromMermaid:
      return fromChartText(line, pictureOfMermaid);
    case Command::FromDot:
      return fromChartText(line, pictureOfDot);
    case Command::Describe:
    case Command::ToMermaid:
    case Command::ToDot:
    case Command::ToJson:
      return chartText(line);
    case Command::Help:
      std::cout << picUsageText();
      return ExitStatus::Done;
    case Command::Version:
      std::cout << "korvik-pic " << KORVIK_VERSION << '\n';
      return ExitStatus::Done;
  }
  return ExitStatus::Usage;
}

}  // namespace korvik::pic
