// The command line: export and fill without a display or any window, for
// batch work. Everything else on the command line is left to the GUI.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace quill {

class Grid;
struct PuzzleInfo;
struct ViewOptions;
struct Entry;

// Exit codes.
constexpr int ExitDone = 0;
constexpr int ExitNoFill = 1;
constexpr int ExitBadInput = 2;  // bad arguments, unreadable input, unwritable output

// The commands that run without a display, as the messages name them.
const std::vector<std::string>& CommandNames();

// True when the arguments name a command (export, fill) or ask for help;
// decided before any window object exists.
bool IsCommandLineRun(int argc, const char* const* argv);

// Reads an environment variable; null when it is not set.
using EnvironmentReader = std::function<const char*(const char*)>;

// Start-up's look at arguments that name no command, before any window
// object exists (Qt would end with its own message about a platform plugin):
// a first argument that is neither a command nor an existing file, or windows
// wanted with no display to show them on. Returns -1 when the windows may
// start; otherwise the message is on err and this is the exit code.
int CheckWindowStart(int argc, const char* const* argv, const EnvironmentReader& env, std::ostream& err);

// Writes a picture (.pdf, .svg, .png) of a puzzle already read; the core
// cannot draw, so the program hands in a writer. False with why set on failure.
// view: how the working file read shows the grid (its lines).
using PictureWriter = std::function<bool(const std::string& path, const Grid& g, const ViewOptions& view,
                                         const PuzzleInfo& info, const std::vector<Entry>& withClues,
                                         bool solution, std::string& why)>;

// Runs the command; results go to out, messages to err. Returns the exit code.
// Without a picture writer, .pdf, .svg and .png outputs are refused.
int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                   PictureWriter pictures = {});

} // namespace quill
