// The resize dialog and the Resize command.
#include "shell/UnitRes.h"
#include "shell/UnitMain.h"

namespace quill {

TFormRes* FormRes = nullptr;

TFormRes::TFormRes(QWidget* parent) : QDialog(parent) {}

void TFormMain::ButtonResizeClick() {}

} // namespace quill
