/*
 * Runs the korvik binary headless through the shell, feeding it a key script and collecting what
 * it leaves behind. runKorvik writes the script into a per-run work folder outside the directory
 * the program lists, builds one quoted shell command, and reads the dump, trace and standard error
 * back before removing the folder. TemporaryDirectory supplies the working directory when the
 * caller gives none, and the file helpers read and write raw bytes.
 */
#include "support/korvik_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>

namespace korvik::testing {
namespace {

// Wraps the path in single quotes for the shell, turning each quote inside it into '\'' (close,
// escaped quote, reopen), so a'b becomes 'a'\''b'.
std::string quoted(const std::filesystem::path& path) {
  std::string out = "'";
  for (char c : path.string()) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened yields an empty string, since the stream starts at end of input.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

bool KorvikRun::hasTrace(std::string_view line) const {
  return countTrace(line) > 0;
}

int KorvikRun::countTrace(std::string_view line) const {
  return static_cast<int>(std::count(trace.begin(), trace.end(), line));
}

TemporaryDirectory::TemporaryDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "korvik-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, hence the writable buffer; the name it leaves is the new
  // directory's.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
  std::error_code ignored;
  // A test may have made the directory read-only.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  // The error_code overloads keep the destructor from throwing when removal fails.
  std::filesystem::remove_all(path_, ignored);
}

std::vector<std::uint8_t> readFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void writeFileBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

KorvikRun runKorvik(std::string_view keyScript, const RunOptions& options) {
  // Files of the run itself stay out of the directory the program lists.
  static int runNumber = 0;
  // The process id and a counter together keep concurrent test processes, and successive runs in
  // one process, apart.
  const std::filesystem::path work =
      std::filesystem::temp_directory_path() /
      ("korvik-run-" + std::to_string(getpid()) + "-" + std::to_string(++runNumber));
  std::filesystem::create_directories(work);
  std::optional<TemporaryDirectory> ownDirectory;
  std::filesystem::path directory = options.directory;
  if (directory.empty()) {
    // This directory lives only until the function returns, so it is removed once the results are
    // read.
    ownDirectory.emplace();
    directory = ownDirectory->path();
  }
  {
    std::ofstream keys(work / "keys.txt", std::ios::binary);
    keys << keyScript;
  }
  // Others may read the script, so a run as another user can still open it.
  std::filesystem::permissions(work / "keys.txt", std::filesystem::perms::owner_read |
                                                      std::filesystem::perms::owner_write |
                                                      std::filesystem::perms::others_read);
  std::filesystem::path binary = options.binary.empty() ? KORVIK_BINARY : options.binary;
  std::string runAs;
  if (options.unprivileged && geteuid() == 0) {
    // The user must reach the program and the run's own files: both go into
    // the run's folder, opened to everyone.
    namespace fs = std::filesystem;
    const fs::path copy = work / "korvik";
    // The binary is copied because the unprivileged user may not reach the build's own folder.
    fs::copy_file(binary, copy, fs::copy_options::overwrite_existing);
    // The side picture the program finds beside itself goes with it.
    const fs::path side = binary.parent_path() / "KORVSIDE.PIC";
    if (fs::exists(side)) {
      fs::copy_file(side, work / "KORVSIDE.PIC", fs::copy_options::overwrite_existing);
      fs::permissions(work / "KORVSIDE.PIC", fs::perms::owner_read | fs::perms::owner_write |
                                                 fs::perms::group_read | fs::perms::others_read);
    }
    binary = copy;
    // The work folder is opened to everyone so that the unprivileged run can write its dump and
    // trace there.
    fs::permissions(work, fs::perms::all);
    fs::permissions(copy, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    // Drops to user and group 65534 with no extra groups before starting the binary.
    runAs = "setpriv --reuid=65534 --regid=65534 --clear-groups -- ";
  }
  std::string command = "cd " + quoted(directory) + " && " + runAs + quoted(binary) +
                        " --headless --keys " + quoted(work / "keys.txt") + " --dump " +
                        quoted(work / "dump") + " --trace " + quoted(work / "trace.txt");
  if (options.noColourAdapter) command += " --no-colour-adapter";
  for (const std::string& argument : options.arguments)
    command += " " + quoted(std::filesystem::path(argument));
  // Standard input is empty, so a read from it ends at once rather than waiting; standard error
  // goes to a file in the work folder.
  command += " </dev/null 2>" + quoted(work / "stderr.txt");

  KorvikRun run;
  const int raw = std::system(command.c_str());
  // A run killed by a signal, or a shell that could not start, gives -1.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.dump = readFileBytes(work / "dump");
  run.stderrText = readText(work / "stderr.txt");
  std::ifstream trace(work / "trace.txt");
  // A missing trace file leaves the trace empty.
  for (std::string line; std::getline(trace, line);) run.trace.push_back(line);
  // Empty when the program ran in its own temporary directory, which is gone by the time the
  // caller sees it.
  run.directory = options.directory;
  std::error_code ignored;
  std::filesystem::remove_all(work, ignored);
  return run;
}

}  // namespace korvik::testing
