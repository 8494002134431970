// Start-up: a command (export, fill, --help) runs without any window and
// before the application object exists, so it needs no display; otherwise
// the application object, the three windows that live until exit, the
// message loop.
#include <QApplication>

#include <iostream>

#include "cli/CommandLine.h"
#include "shell/UnitMain.h"

int main(int argc, char** argv)
{
    if (quill::IsCommandLineRun(argc, argv))
        return quill::RunCommandLine(argc, argv, std::cout, std::cerr);

    QApplication app(argc, argv);
    quill::CreateForms();
    quill::FormMain->show();
    const int result = QApplication::exec();
    quill::DestroyForms();
    return result;
}
