// Cells on the system clipboard: as text that other programs read and
// write (a line a row, '#' blocked, '.' empty), and in a private form that
// keeps the fixed marks.
#pragma once

#include <optional>

#include <QString>

#include "grid/CellBlock.h"

namespace quill {

inline constexpr char CellsMimeType[] = "application/x-quillory-cells";

void PutOnClipboard(const CellBlock& block);
// The block on the clipboard, or nothing when it holds no grid; then
// *why (if given) says why not.
std::optional<CellBlock> FromClipboard(QString* why = nullptr);

} // namespace quill
