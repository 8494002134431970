// The fill command: Easy, Normal and Hard.
#include "shell/UnitMain.h"

namespace quill {

void TFormMain::ToolButton3Click(QObject*) {}

} // namespace quill
