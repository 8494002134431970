// The progress window of a fill: the count, Stop, Restart and the method.
#pragma once

#include <QDialog>

#include <cstdint>

#include "filler/gui/FillRunner.h"
#include "grid/Grid.h"

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QPushButton;

namespace quill {

// Create it without a parent: it has to stay usable while the fill
// command disables the main window, and a parent would take it down too.
class FillProgressDialog : public QDialog {
    Q_OBJECT
public:
    explicit FillProgressDialog(QWidget* parent = nullptr);

    QLabel* Count = nullptr;  // of the variants tried
    QPushButton* StopButton = nullptr;
    QPushButton* RestartButton = nullptr;
    // One button for each fill method, in the table's order, its id the
    // method's.
    QButtonGroup* Methods = nullptr;
    QAbstractButton* MethodButton(int method) const;
    // Shown when a classic method has run for a while on a dense grid.
    QLabel* Suggestion = nullptr;
    QPushButton* UseSmart = nullptr;

    // The method whose button is down; showing the window marks it.
    int Method = 3;
    void SetMethod(int method);

    // The picture's count into Count, the letters that changed into
    // target, and their cells into changed for the window to draw. Target
    // and changed may be null.
    void ShowProgress(const FillPicture& picture, Grid* target, CellSet* changed = nullptr);

    // Shows or hides the suggestion to switch to Smart.
    void SuggestSmart(bool shown);

signals:
    // The buttons, for the fill that runs.
    void stopClicked();
    void restartClicked();
    void methodClicked(int method);

public:
    // Neither Escape nor a close from the window manager may hide the
    // window in the middle of a fill: both end here.
    void reject() override {}

protected:
    void showEvent(QShowEvent* e) override;
};

} // namespace quill
