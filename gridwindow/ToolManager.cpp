#include "gridwindow/ToolManager.h"

namespace quill {

void ToolManager::setMode(EditMode mode)
{
    if (mode == mode_)
        return;
    mode_ = mode;
    emit modeChanged(mode);
}

void ToolManager::setSymmetry(Symmetry symmetry)
{
    if (symmetry == symmetry_)
        return;
    symmetry_ = symmetry;
    emit symmetryChanged(symmetry);
}

} // namespace quill
