// The grid window: one crossword shown as a bitmap in a scrolling pane,
// with its drawing, paint and selection editing, title and layout.
#pragma once

#include <QString>
#include <QWidget>

#include "grid/Grid.h"
#include "platform/Canvas.h"

class QCloseEvent;
class QMdiSubWindow;
class QScrollArea;

namespace quill {

class GridDocument;

// Shared by every grid window.
constexpr int DefaultCols = 17;
constexpr int DefaultRows = 17;
constexpr int DefaultCellWidth = 25;
constexpr int DefaultCellHeight = 25;
extern QString PendingTitle;
extern int NewCount;
extern bool LeftPainting;
extern bool RightPainting;

class TFormCros : public QWidget, public Grid, private GridPainter {
    Q_OBJECT
public:
    explicit TFormCros(QWidget* parent = nullptr);
    ~TFormCros() override;

    QScrollArea* ScrollBox1 = nullptr;
    TImage* Image = nullptr;
    QString Title;
    int Tag = 0;  // 1 while FormResize runs

    // Owns the undo stack of this grid and announces its changes.
    GridDocument* Document = nullptr;
    // Draw every blocked cell black, also outside the shape (kept in the file).
    bool BlackSquares = false;

    // In Letters mode the cursor's cell and the current word's pattern for
    // the status bar ("C 3, R 5  1 Across: CA??"); empty in other modes.
    QString LettersStatus() const;

    // Caption: Title, " - ", ColCount, "x", RowCount.
    void UpdateCaption();

    // Drawing (gridwindow/GridRender.cpp)
    void ReP(int x, int y) override;
    void ReP9(int x, int y) override;
    void RePArea(int x1, int y1, int x2, int y2);
    void ShowPicture() override;

    // Mouse handlers (gridwindow/PaintEdit.cpp, gridwindow/SelectionEdit.cpp)
    void ImageMouseDown(MouseButton button, int X, int Y);
    void ImageMouseMove(MouseButtons held, int X, int Y);
    void ImageMouseUp(MouseButton button);

    void FormResize();

    // The frame's child window that holds this grid window, if any.
    QMdiSubWindow* SubWindow() const;
    // Neither maximised nor minimised.
    bool StateNormal() const;

signals:
    // The Letters-mode cursor or current word moved.
    void cursorChanged();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    friend class TFormMain;  // NewCros runs the creation handler
    void FormCreate();
    void FormClose(QCloseEvent* e);
    bool PaintMode() const;  // ButtonPaint of the main window is down
    void PaintPress(MouseButton button, int c, int r);
    void SelectionPress(MouseButton button, int X, int Y, int c, int r);
    void SelectionMove(MouseButtons held, int X, int Y, int c, int r);
    void DragBlock(int X, int Y);
    void ExtendRect(int c, int r);
    void LiftBlock();
};

} // namespace quill
