// Editing modes as tools: the grid window hands each mouse and key event
// to the tool of the current mode. A tool keeps its own drag state and
// records what it changed as undo commands.
#pragma once

#include "document/GridState.h"
#include "platform/Canvas.h"

class QKeyEvent;

namespace quill {

class GridView;

class GridTool {
public:
    explicit GridTool(GridView& w) : W(w) {}
    virtual ~GridTool() = default;
    GridTool(const GridTool&) = delete;
    GridTool& operator=(const GridTool&) = delete;

    // (c, r): the cell under the mouse, inside the grid.
    virtual void Press(MouseButton button, int X, int Y, int c, int r) = 0;
    virtual void Move(MouseButtons held, int X, int Y, int c, int r) = 0;
    virtual void Release(MouseButton button) = 0;
    // True when the key was used.
    virtual bool Key(QKeyEvent*) { return false; }

protected:
    GridView& W;
};

// Left paints letter cells, right blocks them; with a symmetry each cell's
// partners too. One drag is one undo step.
class PaintTool : public GridTool {
public:
    using GridTool::GridTool;
    void Press(MouseButton button, int X, int Y, int c, int r) override;
    void Move(MouseButtons held, int X, int Y, int c, int r) override;
    void Release(MouseButton button) override;

    bool LeftPainting() const { return left_; }
    bool RightPainting() const { return right_; }

private:
    void PaintCell(MouseButton button, int c, int r);

    bool left_ = false;
    bool right_ = false;
    int stroke_ = 0;
};

// Marks a rectangle and lifts it on release; drags the floating block,
// with Ctrl leaving a copy; a right press drops it. A gesture from press to
// release is one undo step.
class SelectionTool : public GridTool {
public:
    using GridTool::GridTool;
    void Press(MouseButton button, int X, int Y, int c, int r) override;
    void Move(MouseButtons held, int X, int Y, int c, int r) override;
    void Release(MouseButton button) override;

    bool Pressed() const { return pressed_; }
    // Forgets the gesture under way: its start is no longer the grid's past.
    void Cancel();

private:
    enum class Gesture { None, Mark, Move, Stamp, Deselect };
    void DragBlock(int X, int Y);
    void ExtendRect(int c, int r);

    bool pressed_ = false;
    Gesture gesture_ = Gesture::None;
    GridState before_;
};

// Typing letters: a cursor on a letter cell, the current word across or
// down, letters going in as fixed letters.
class LettersTool : public GridTool {
public:
    using GridTool::GridTool;
    void Press(MouseButton button, int X, int Y, int c, int r) override;
    void Move(MouseButtons, int, int, int, int) override {}
    void Release(MouseButton) override {}
    bool Key(QKeyEvent* e) override;

private:
    // Puts the cursor back for a typing key that came while it was off.
    bool Resume(QKeyEvent* e);
    void Type(std::uint8_t letter);
    void Erase(bool back);
    void Step(int dx, int dy);
};

} // namespace quill
