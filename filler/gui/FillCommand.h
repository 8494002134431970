// The fill command: Easy, Normal, Hard and Smart on the active grid
// window, with the progress window. The frame owns it; it disables the
// frame while the search runs.
#pragma once

#include <QObject>

class QWidget;

namespace quill {

class DocumentManager;

class FillCommand : public QObject {
    Q_OBJECT
public:
    // Registers fill.easy, fill.normal, fill.hard, fill.smart (each with
    // its method as data) and fill.smartSelection.
    FillCommand(QWidget* frame, DocumentManager& windows);

    // method: 1 Easy, 2 Normal, 3 Hard, MethodSmart.
    void Run(int method);
    // Smart on the selection only; without a selection it only beeps.
    void RunOnSelection();

    // A fill is running: closing waits for the search to stop.
    bool Filling = false;
    // A close arrived during the fill: the command closes the frame once
    // the search has stopped.
    bool CloseAfterFill = false;
    // Asks the running search to stop, for a close.
    void RequestStop();

private:
    QWidget* frame_;
    DocumentManager& windows_;
};

} // namespace quill
