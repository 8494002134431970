// Show lines and the cell size of the active grid window.
#include "gridwindow/GridView.h"
#include "platform/SpinEdit.h"
#include "shell/MainWindow.h"

#include <QAction>

namespace quill {

void MainWindow::ShowLinesClick()
{
    GridView* W = ActiveCros();
    if (!W)
        return;
    W->ShowLines = Action("view.lines")->isChecked();
    W->Re(ReAll, 0);
}

// A value is applied as soon as the field holds one within the range; the
// field itself is corrected only when the editing ends (SpinEdit::Commit),
// which re-enters here with the corrected value.
void MainWindow::CellSizeChange()
{
    if (!CellSizeBox->Acceptable())
        return;
    GridView* W = ActiveCros();
    if (W && CellSizeBox->Value() != W->CellWidth) {
        W->CellHeight = CellSizeBox->Value();
        W->CellWidth = W->CellHeight;
        W->ReMake();
    }
    CellSizeBox->RepaintNow();
}

} // namespace quill
