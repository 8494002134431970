// Show lines and the cell size of the active grid window.
#include "shell/UnitMain.h"

namespace quill {

void TFormMain::ButtonSetkaClick() {}
void TFormMain::MasChange() {}

} // namespace quill
