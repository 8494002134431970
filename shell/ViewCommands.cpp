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

// Correcting the value rewrites the text and re-enters here; the inner run
// applies the corrected size, so the outer one finds nothing left to do.
// An emptied field reads as the minimum and is left empty while the user types.
void TFormMain::MasChange()
{
    if (Mas->Value() > MaxCellSize)
        Mas->SetValue(MaxCellSize);
    if (Mas->Value() < MinCellSize)
        Mas->SetValue(MinCellSize);
    TFormCros* W = ActiveCros();
    if (W && Mas->Value() != W->CellWidth) {
        W->CellHeight = Mas->Value();
        W->CellWidth = W->CellHeight;
        ReMake(W);
    }
    Mas->RepaintNow();
}

} // namespace quill
