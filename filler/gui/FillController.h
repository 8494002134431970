// The fill command: Easy, Normal, Hard and Smart on a grid window. It makes
// a fill job from the window's grid, runs it with a FillRunner, shows its
// pictures in the window and the progress window, and at the end either
// pushes one undo step with the fill or puts the window's grid back as it
// stood. The frame is disabled while the fill runs; nothing waits for it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

#include "document/GridState.h"
#include "filler/gui/FillRunner.h"

class QTimer;
class QWidget;

namespace quill {

class TFormCros;
class TFormProg;

class FillController : public QObject {
    Q_OBJECT
public:
    FillController(QWidget* frame, TFormProg* progress);
    ~FillController() override;

    // Starts a fill of w (ignored while one runs). Easy, Normal and Hard on a
    // grid with fixed letters ask first: they would replace them.
    void Start(TFormCros* w, int method);
    bool IsRunning() const { return runner_ != nullptr; }
    // Asks the running fill to stop; its end comes as ended(). Quietly: the
    // end shows no message (the frame is closing).
    void RequestStop(bool quietly = false);

    // The method last chosen, by a toolbar button or in the progress window.
    int Method() const { return method_; }

    // How the last fill ended, for the close that waited for it.
    enum class End { None, Filled, PutBack };
    End LastEnd() const { return lastEnd_; }
    TFormCros* LastTarget() const;

    // Tests put services of their own around the runner's.
    std::function<ProgressServices*(FillRunner&)> Around;
    // How long a classic method runs on a dense grid before the progress
    // window suggests Smart.
    int SuggestAfterMs = 8000;

signals:
    void started();
    // The grid holds the fill or is back as it stood; messages shown.
    void ended();

private:
    void showPicture();
    void finish();
    void suggest();

    QWidget* frame_;
    TFormProg* progress_;
    FillRunner* runner_ = nullptr;
    QPointer<TFormCros> target_;
    GridState before_;
    int method_ = 3;
    FillPicture picture_;
    QTimer* suggestTimer_;
    End lastEnd_ = End::None;
    QPointer<TFormCros> lastTarget_;
    bool quiet_ = false;
};

} // namespace quill
