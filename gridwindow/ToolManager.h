// The editing mode and the painting symmetry that every grid window works
// with. The frame's mode and symmetry commands set them here; a grid
// window asks here which tool gets the mouse and keys.
#pragma once

#include <QObject>

#include "grid/Symmetry.h"

namespace quill {

class WordActions;

enum class EditMode { Paint, Selection, Letters };

class ToolManager : public QObject {
    Q_OBJECT
public:
    explicit ToolManager(QObject* parent = nullptr) : QObject(parent) {}

    EditMode mode() const { return mode_; }
    void setMode(EditMode mode);
    Symmetry symmetry() const { return symmetry_; }
    void setSymmetry(Symmetry symmetry);
    // The personal list's commands the Letters tool offers on a word; the
    // frame sets them, unset the tool offers none.
    WordActions* wordActions = nullptr;

signals:
    void modeChanged(quill::EditMode mode);
    void symmetryChanged(quill::Symmetry symmetry);

private:
    EditMode mode_ = EditMode::Paint;
    Symmetry symmetry_ = Symmetry::None;
};

} // namespace quill
