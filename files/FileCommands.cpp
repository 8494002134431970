// Open, Save and Save as.
#include "shell/UnitMain.h"

namespace quill {

void TFormMain::ButtonOpenClick() {}
void TFormMain::ButtonSaveClick(QObject*) {}

} // namespace quill
