// Start-up: a command (export, fill, --help) runs without any window and
// before the application object exists, so it needs no display. A mistyped
// command or a missing display is said plainly before Qt looks for a
// platform plugin. Otherwise the application object, the three windows that
// live until exit, the files named on the command line, the message loop.
#include <QApplication>
#include <QIcon>
#include <QStringList>
#include <QTimer>

#include <cstdlib>
#include <iostream>

#include "cli/CommandLine.h"
#include "files/gui/FileCommands.h"
#include "publish/CommandLineExport.h"
#include "shell/MainWindow.h"

int main(int argc, char** argv)
{
    if (quill::IsCommandLineRun(argc, argv))
        return quill::RunCommandLineWithPictures(argc, argv, std::cout, std::cerr);
    if (const int refused = quill::CheckWindowStart(argc, argv, [](const char* name) { return std::getenv(name); },
                                                    std::cerr);
        refused >= 0)
        return refused;

    QApplication app(argc, argv);
    // The desktop matches the windows to quillory.desktop (and its icon) by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("quillory"));
    // The resource lives in the static quillory_app library, so the linker needs telling.
    Q_INIT_RESOURCE(appicon);
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/appicon/%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
    auto* frame = new quill::MainWindow;
    frame->show();
    // Qt has taken its own options out of the arguments by now.
    const QStringList files = QApplication::arguments().mid(1);
    if (!files.isEmpty())
        // Once the loop runs, so that the frame is shown and sized first.
        QTimer::singleShot(0, frame, [frame, files] { frame->Files->OpenFiles(files); });
    const int result = QApplication::exec();
    delete frame;
    return result;
}
