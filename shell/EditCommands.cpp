// The mode switch and Clear of the selection editor.
#include "shell/UnitMain.h"

namespace quill {

void TFormMain::ButtonPaintClick() {}
void TFormMain::ButtonClearClick() {}

} // namespace quill
