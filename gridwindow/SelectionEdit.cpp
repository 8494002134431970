// Selection-mode editing: mark, lift, drag, stamp with Ctrl, drop.
#include "gridwindow/UnitCros.h"

namespace quill {

void TFormCros::SelectionPress(MouseButton, int, int, int, int) {}
void TFormCros::SelectionMove(MouseButtons, int, int, int, int) {}
void TFormCros::DragBlock(int, int) {}
void TFormCros::ExtendRect(int, int) {}
void TFormCros::LiftBlock() {}

} // namespace quill
