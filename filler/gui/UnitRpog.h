// The progress window of a fill: the count, Stop, Restart and the method.
#pragma once

#include <QDialog>

#include "filler/FillState.h"

class QButtonGroup;
class QLabel;
class QPushButton;
class QToolButton;

namespace quill {

// The search's progress services with the progress window: the platform
// clock, the count in FormProg's Label2 and the platform's message pump.
class GuiProgress : public ProgressServices {
public:
    double Clock() override;
    void ShowCount(std::int32_t count) override;
    void DispatchPending() override;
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
    QButtonGroup* Methods = nullptr;  // B1..B3, each with its Tag as id

    // What the fill command installs while it runs. Tests may point it at
    // services of their own that wrap Gui.
    GuiProgress Gui;
    ProgressServices* Services = &Gui;

    void SpeedButton1Click();
    void SpeedButton2Click();
    void B1Click(QObject* Sender);
    void FormShow();

    // Neither Escape nor a close from the window manager may hide the
    // window in the middle of a fill: both end here.
    void reject() override {}

protected:
    void showEvent(QShowEvent* e) override;
};

extern TFormProg* FormProg;

} // namespace quill
