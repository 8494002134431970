// The grid window: one crossword shown as a bitmap in a scrolling pane,
// with its drawing, paint and selection editing, title and layout.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <QString>
#include <QWidget>

#include <vector>

#include "checks/GivenEntries.h"
#include "grid/Grid.h"
#include "platform/Canvas.h"

class QCloseEvent;
class QKeyEvent;
class QMdiSubWindow;
class QScrollArea;

class QMenu;

namespace quill {

class DocumentManager;
class GridDocument;
class GridTool;
class ToolManager;
class PaintTool;
class SelectionTool;
class LettersTool;

// Shared by every grid window.
constexpr int DefaultCols = 17;
constexpr int DefaultRows = 17;
constexpr int DefaultCellWidth = 25;
constexpr int DefaultCellHeight = 25;

class GridView : public QWidget {
    Q_OBJECT
public:
    // Shows document, which it takes as a child unless it has a parent.
    // Without a manager the window works alone (tests, benchmarks), in
    // Paint mode with tools of its own.
    explicit GridView(GridDocument* document, DocumentManager* manager = nullptr, QWidget* parent = nullptr);
    // With a new empty document of its own.
    explicit GridView(DocumentManager* manager = nullptr, QWidget* parent = nullptr);
    ~GridView() override;

    // The crossword shown, and its grid.
    GridDocument& document() const { return *document_; }
    Grid& grid() const { return *grid_; }

    // How this window shows the grid; a .qzl keeps them (ViewOptions).
    std::int32_t CellWidth = DefaultCellWidth;
    std::int32_t CellHeight = DefaultCellHeight;
    bool ShowLines = true;

    QScrollArea* ScrollArea = nullptr;
    CanvasImage* Image = nullptr;
    // The file an imported grid came from: the caption shows its name while
    // the window stays untitled, so Save asks where to write the .qzl.
    QString ImportedFrom;
    bool Resizing = false;  // while FollowResize runs
    // The last fitting cut the window to the room it had: when the room
    // grows, the window grows to show more of its grid.
    bool CutToFit = false;

    // Sets BlackSquares and draws the grid anew (no undo step of its own).
    void SetBlackSquares(bool on);

    // The Letters-mode cursor: a letter cell and the direction of the
    // current word. Off until a click in Letters mode, and after Escape.
    bool CursorOn = false;
    int CursorX = 0;
    int CursorY = 0;
    bool CursorAcross = true;
    // A letter was just typed into the word's last cell: the caret stands
    // after it, and Backspace erases that cell.
    bool CursorPastEnd = false;

    // A word: the run of letter cells through a cell in one direction.
    struct Word {
        int X = 0, Y = 0;  // its first cell
        int Length = 0;
        bool Across = true;
        int Key() const { return (X * LayerSide + Y) * 2 + (Across ? 1 : 0); }
        bool Contains(int x, int y) const
        {
            return Across ? y == Y && x >= X && x < X + Length : x == X && y >= Y && y < Y + Length;
        }
    };
    Word WordAt(int x, int y, bool across) const;
    // Puts the cursor on a letter cell, redraws the old and the new word.
    void SetCursor(int x, int y, bool across);
    void LeaveWord();
    // Draws the cursor's word again, as the mode shows it (tinted in Letters mode).
    void DrawWord();

    // In Letters mode the cursor's cell and the current word's pattern for
    // the status bar ("C 3, R 5  1 Across: CA??"); empty in other modes.
    QString LettersStatus() const;

    // The editing tools; the current mode's one gets the mouse and keys.
    PaintTool& Painting() const { return *paintTool_; }
    SelectionTool& Selecting() const { return *selectionTool_; }
    LettersTool& Typing() const { return *lettersTool_; }
    GridTool& CurrentTool() const;
    // The mode and symmetry shared by the frame's windows.
    ToolManager& Tools() const { return *tools_; }

    // Lifts the selection's cells into the floating layer.
    void LiftBlock();

    // Circles or shades the selection's letter cells, else the cursor's
    // cell in Letters mode; off again where all have it. One undo step.
    void ToggleCellMark(std::uint8_t mark);
    // Asks for the letters of the cursor's cell and puts them in, fixed: a
    // rebus of 2..8, or one letter. One undo step.
    void EnterRebus();
    // The same with the letters given (upper case); false, after saying
    // why, when they make no rebus.
    bool PutRebus(const QString& letters);
    // Circle, Shade and Enter rebus for the cursor's cell, added to a menu.
    void AddCellActions(QMenu& menu);
    // Entries made only of given letters that the word lists lack (or of two
    // letters): found again after each change, marked in Letters mode.
    const std::vector<GivenEntry>& GivenEntries() const { return given_; }
    void UpdateGivenEntries();
    // Draws the marked cells anew, after a change of mode.
    void DrawGivenEntries();

    // Empty cells no letter fits, drawn red in every mode; redraws the
    // cells that changed.
    RingLayer DeadMarks;
    void SetDeadMarks(const std::vector<std::pair<int, int>>& cells);

    // Caption: the document's title, " - ", ColCount, "x", RowCount.
    void UpdateCaption();

    // Drawing (gridwindow/GridRender.cpp)
    void DrawCell(int x, int y);
    void DrawArea(int x1, int y1, int x2, int y2);
    void ShowPicture();
    // A large batch draws the cells in sight now and the rest at the next
    // turn of the event loop, or as soon as scrolling brings them in sight.
    // A set of every cell draws them all at once.
    void DrawCells(const CellSet& cells);
    // Draws the cells left for later now.
    void DrawPending();
    // The numbering pass, then the cells it changed drawn, and shown unless
    // more drawing follows.
    void Renumber(bool show = true);
    // The numbering pass with every cell drawn and shown: after a new grid,
    // a file read, a change of view.
    void RenumberAll();

    // Mouse handlers: the cell under the mouse to the current tool.
    void ImageMouseDown(MouseButton button, int X, int Y);
    void ImageMouseMove(MouseButtons held, int X, int Y);
    void ImageMouseUp(MouseButton button);

    void FollowResize();
    // Lays the window out anew after a change of its size or cell size.
    void ReMake();

    // The frame's child window that holds this grid window, if any.
    QMdiSubWindow* SubWindow() const;
    // Neither maximised nor minimised.
    bool StateNormal() const;

signals:
    // The Letters-mode cursor or current word moved.
    void cursorChanged();
    // Tab or Shift+Tab in the grid: the frame moves the focus to its next pane.
    void focusLeaving(bool next);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;
    bool focusNextPrevChild(bool next) override;

private:
    friend class DocumentManager;  // runs the creation handler
    void Setup();
    void AllowClose(QCloseEvent* e);
    bool ShowsCursor() const;
    bool InLettersMode() const;

    bool pending_[RingSide][RingSide] = {};
    bool anyPending_ = false;
    std::vector<GivenEntry> given_;
    bool givenMark_[RingSide][RingSide] = {};  // [x + 1][y + 1]

    GridDocument* document_ = nullptr;
    Grid* grid_ = nullptr;  // the document's, kept for the drawing loops
    DocumentManager* manager_ = nullptr;
    ToolManager* tools_ = nullptr;
    std::unique_ptr<PaintTool> paintTool_;
    std::unique_ptr<SelectionTool> selectionTool_;
    std::unique_ptr<LettersTool> lettersTool_;
};

} // namespace quill
