// The command line: export and fill without a display or any window, for
// batch work. Everything else on the command line is left to the GUI.
#pragma once

#include <iosfwd>

namespace quill {

// Exit codes.
constexpr int ExitDone = 0;
constexpr int ExitNoFill = 1;
constexpr int ExitBadInput = 2;  // bad arguments, unreadable input, unwritable output

// True when the arguments name a command (export, fill) or ask for help;
// decided before any window object exists.
bool IsCommandLineRun(int argc, const char* const* argv);

// Runs the command; results go to out, messages to err. Returns the exit code.
int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

} // namespace quill
