// Fitting a grid window into the frame, and ReMake.
#include "gridwindow/UnitCros.h"
#include "shell/UnitMain.h"

namespace quill {

void TFormMain::ReMake(TFormCros*) {}

} // namespace quill
