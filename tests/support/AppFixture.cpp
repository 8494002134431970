#include "tests/support/AppFixture.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "dictionary/UnitWord.h"
#include "platform/FileDialog.h"
#include "platform/Platform.h"
#include "shell/UnitMain.h"

namespace quill::testing {

namespace {
QList<Message> messages;

QTemporaryDir& configDir()
{
    static QTemporaryDir dir;
    return dir;
}
} // namespace

QString ConfigDir()
{
    return configDir().path();
}

void StartApp(const QString& dicPath, bool keepSettings)
{
    if (FormMain)
        StopApp();

    // Tests close and reopen the frame; that must not end the program.
    QApplication::setQuitOnLastWindowClosed(false);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ConfigDir());
    if (!keepSettings) {
        QDir dir(ConfigDir());
        dir.removeRecursively();
        dir.mkpath(QStringLiteral("."));
    }

    messages.clear();
    platform::SetMessageHook([](const QString& text, const QString& caption, platform::MsgIcon icon) {
        messages.append({text, caption, static_cast<int>(icon)});
    });

    ClearDictionary();
    DictionaryFile = dicPath;
    CreateForms();
    FormMain->show();
    QApplication::setActiveWindow(FormMain);
    (void)QTest::qWaitForWindowExposed(FormMain);
}

void StopApp()
{
    if (FormMain) {
        FormMain->Filling = false;
        FormMain->close();
    }
    DestroyForms();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    TFileDialog::SetHook({});
    platform::SetCtrlOverride(-1);
    DictionaryFile = QStringLiteral("dic.txt");
}

QList<Message>& Messages()
{
    return messages;
}

void ClearMessages()
{
    messages.clear();
}

QString SourceDir()
{
    return QStringLiteral(QUILL_SOURCE_DIR);
}

} // namespace quill::testing
