// The command line with its pictures (.pdf, .svg, .png): drawn as the
// windows draw them, on Qt's offscreen platform so that no display is needed.
#pragma once

#include <iosfwd>

namespace quill {

// RunCommandLine with a picture writer. The application object is created
// only when a picture is written, with the offscreen platform forced
// whatever the environment says, and is gone when this returns.
int RunCommandLineWithPictures(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

} // namespace quill
