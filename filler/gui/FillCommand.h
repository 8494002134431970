// The fill command: Easy, Normal, Hard and Smart on a grid window. The frame
// owns it; it disables the frame while the fill runs. It makes
// a fill job from the window's grid, runs it with a FillRunner, shows its
// pictures in the window and the progress window, and at the end either
// pushes one undo step with the fill or puts the window's grid back as it
// stood. Nothing waits for the fill.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

#include "document/GridState.h"
#include "filler/gui/FillRunner.h"

class QAction;
class QTimer;
class QWidget;

namespace quill {

class DocumentManager;
class GridView;
class LoadedWords;
class FillProgressDialog;

class FillCommand : public QObject {
    Q_OBJECT
public:
    // Registers fill.easy, fill.normal, fill.hard, fill.smart (each with
    // its method as data) and fill.smartSelection.
    // words: the words in use, which each fill takes a copy of.
    FillCommand(QWidget* frame, DocumentManager& windows, const LoadedWords& words);
    ~FillCommand() override;

    // method: 1 Easy, 2 Normal, 3 Hard, MethodSmart, on the active window.
    void Run(int method);
    // fill.NAME of each method, in the table's order: the Fill menu's and
    // the toolbar's.
    const QList<QAction*>& MethodActions() const { return methodActions_; }
    // Smart on the selection only; without a selection it only beeps.
    void RunOnSelection();
    // Starts a fill of w (ignored while one runs). Easy, Normal and Hard on a
    // grid with fixed letters ask first: they would replace them.
    void Start(GridView* w, int method);
    bool IsRunning() const { return runner_ != nullptr; }

    // A fill is running: closing waits for it to stop.
    bool Filling = false;
    // A close arrived during the fill: the frame closes once it has ended.
    bool CloseAfterFill = false;
    // Asks the running fill to stop; its end comes as ended(). Quietly: the
    // end shows no message (the frame is closing).
    void RequestStop(bool quietly = false);

    // The method last chosen, by a toolbar button or in the progress window.
    int Method() const { return method_; }

    // The progress window, made at the first use and kept between fills.
    FillProgressDialog* ProgressWindow();

    // How the last fill ended, for the close that waited for it.
    enum class End { None, Filled, PutBack };
    End LastEnd() const { return lastEnd_; }
    GridView* LastTarget() const;

    // Tests put services of their own around the runner's.
    std::function<ProgressServices*(FillRunner&)> Around;
    // How long a classic method runs on a dense grid before the progress
    // window suggests Smart.
    int SuggestAfterMs = 8000;

signals:
    // The grid holds the fill or is back as it stood; messages shown.
    void ended();

private:
    // minimum: Smart's minimum score for this fill; -1 the one in use.
    void start(GridView* w, int method, int minimum);
    void showPicture();
    void finish();
    void suggest();

    QWidget* frame_;
    QList<QAction*> methodActions_;
    DocumentManager& windows_;
    const LoadedWords& words_;
    // Without a parent: it stays usable while the frame is disabled.
    std::unique_ptr<FillProgressDialog> progress_;
    FillRunner* runner_ = nullptr;
    QPointer<GridView> target_;
    QMetaObject::Connection selectionFollowed_;
    GridState before_;
    int method_ = 3;
    FillPicture picture_;
    QTimer* suggestTimer_;
    End lastEnd_ = End::None;
    QPointer<GridView> lastTarget_;
    bool quiet_ = false;
    int minimum_ = -1;  // of the running or last fill
};

} // namespace quill
