// The progress window of a fill: the count, Stop, Restart and the method.
#pragma once

#include <QDialog>

#include <atomic>
#include <cstdint>
#include <mutex>

#include "filler/FillState.h"
#include "grid/Grid.h"

class QButtonGroup;
class QLabel;
class QPushButton;
class QToolButton;

namespace quill {

// What the search shows of itself: its grid's letters and its count.
struct FillPicture {
    RingLayer Letters;
    bool HasLetters = false;  // only a count so far
    std::int32_t Count = 0;
};

// What the window's thread and a fill's worker share while the fill runs.
// The buttons' requests wait here for the search's next dispatch, so the
// search sees them at the same steps as it would on the window's thread;
// the search's picture waits here for the window's next refresh.
class FillLink {
public:
    // Window side.
    void Open();   // a run starts: no request pending, no picture
    void Close();  // the fill command is over: the buttons write the state again
    bool IsOpen() const { return open_; }
    void RequestStop(std::int32_t state);  // StopPressed or RestartPressed; the later wins
    void RequestMethod(std::int32_t method);
    // Copies the latest picture; false when nothing new was published.
    bool TakePicture(FillPicture& out);
    // Once a run has ended: what was asked for after the search's last
    // dispatch lands in the state as the idle buttons would write it.
    void SettleRequests();

    // Worker side.
    void PublishCount(std::int32_t count);
    void PublishLetters(const Grid& g);
    // Into StopState and Method. A switch between the classic methods and
    // Smart cannot apply inside a running search: it restarts the run.
    void ApplyRequests();

private:
    bool open_ = false;
    std::atomic<std::int32_t> stop_{StopNone};
    std::atomic<std::int32_t> method_{0};
    std::mutex mutex_;
    FillPicture picture_;
    std::uint64_t published_ = 0;
    std::uint64_t taken_ = 0;
};

// The search's progress services on a fill's worker: the platform clock,
// and the count and the worker's grid published to the link. Work is the
// grid the search runs on; the fill command sets it for each run.
class GuiProgress : public ProgressServices {
public:
    explicit GuiProgress(FillLink& link) : link_(link) {}
    const Grid* Work = nullptr;

    double Clock() override;
    void ShowCount(std::int32_t count) override;
    void DispatchPending() override;

private:
    FillLink& link_;
};

// Create it without a parent: it has to stay usable while the fill
// command disables the main window, and a parent would take it down too.
class TFormProg : public QDialog {
    Q_OBJECT
public:
    explicit TFormProg(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;   // the count of variants
    QPushButton* SpeedButton1 = nullptr;  // Stop
    QPushButton* SpeedButton2 = nullptr;  // Restart
    QLabel* Label3 = nullptr;
    QToolButton* B1 = nullptr;  // Easy, Tag 1
    QToolButton* B2 = nullptr;  // Normal, Tag 2
    QToolButton* B3 = nullptr;  // Hard, Tag 3
    QToolButton* B4 = nullptr;  // Smart, Tag 4
    QButtonGroup* Methods = nullptr;  // B1..B4, each with its Tag as id

    FillLink Link;
    // What the fill command installs while it runs; it is called on the
    // fill's worker. Tests may point it at services of their own that wrap Gui.
    GuiProgress Gui{Link};
    ProgressServices* Services = &Gui;

    void SpeedButton1Click();
    void SpeedButton2Click();
    void B1Click(QObject* Sender);
    void FormShow();

    // Takes the search's latest picture: the count into Label2, the letters
    // that changed into target, drawn through its painter. Target may be null.
    void ShowProgress(Grid* target);

    // Neither Escape nor a close from the window manager may hide the
    // window in the middle of a fill: both end here.
    void reject() override {}

protected:
    void showEvent(QShowEvent* e) override;

private:
    FillPicture picture_;
};

extern TFormProg* FormProg;

} // namespace quill
