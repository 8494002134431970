// Start-up: the application object, the three windows that live until
// exit, the message loop.
#include <QApplication>

#include "shell/UnitMain.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    quill::CreateForms();
    quill::FormMain->show();
    const int result = QApplication::exec();
    quill::DestroyForms();
    return result;
}
