// Opening files named outside the Open dialog (the command line).
#pragma once

#include <QStringList>

namespace quill {

class TFormMain;

// Opens each file (.qzl, .puz, .ipuz) in a window of its own, in order. A
// file that fails shows its message and the others still open.
void OpenFiles(TFormMain& main, const QStringList& paths);

} // namespace quill
