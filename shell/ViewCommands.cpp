// Show lines and the cell size of the active grid window.
#include "gridwindow/UnitCros.h"
#include "platform/SpinEdit.h"
#include "shell/UnitMain.h"

#include <QAction>

namespace quill {

void TFormMain::ButtonSetkaClick()
{
    TFormCros* W = ActiveCros();
    if (!W)
        return;
    W->ShowLines = ButtonSetka->isChecked();
    W->Re(ReAll, 0);
}

// A value is applied as soon as the field holds one within the range; the
// field itself is corrected only when the editing ends (TSpinEdit::Commit),
// which re-enters here with the corrected value.
void TFormMain::MasChange()
{
    if (!Mas->Acceptable())
        return;
    TFormCros* W = ActiveCros();
    if (W && Mas->Value() != W->CellWidth) {
        W->CellHeight = Mas->Value();
        W->CellWidth = W->CellHeight;
        W->ReMake();
    }
    Mas->RepaintNow();
}

} // namespace quill
