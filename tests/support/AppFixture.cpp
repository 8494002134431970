#include "tests/support/AppFixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QUndoCommand>
#include <QUndoStack>
#include <QtTest>

#include <algorithm>

#include <memory>

#include "dictionary/Dictionary.h"
#include "dictionary/LoadedWords.h"
#include "document/GridDocument.h"
#include "filler/gui/FillCommand.h"
#include "gridwindow/GridView.h"
#include "platform/FileDialog.h"
#include "platform/Platform.h"
#include "dictionary/gui/WordListManager.h"
#include "shell/MainWindow.h"
#include "tests/support/GridRows.h"

namespace quill::testing {

namespace {
QList<Message> messages;
QList<Question> questions;
QList<platform::Answer> answers;
MainWindow* frame = nullptr;

QTemporaryDir& configDir()
{
    static QTemporaryDir dir;
    return dir;
}
} // namespace

MainWindow* Frame()
{
    return frame;
}

LoadedWords& FrameWords()
{
    return frame->Lists->Words();
}

DefinitionLookup FrameDefinitions()
{
    return [](std::string_view word) { return FrameWords().DefinitionOf(word); };
}

QString ConfigDir()
{
    return configDir().path();
}

void StartApp(const QString& dicPath, bool keepSettings)
{
    if (frame)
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

    questions.clear();
    answers.clear();
    platform::SetQuestionHook([](const QString& text, const QString& caption,
                                 const std::vector<platform::Answer>& offered) {
        questions.append({text, caption});
        if (!answers.isEmpty())
            return answers.takeFirst();
        const bool discard = std::find(offered.begin(), offered.end(), platform::Answer::Discard) != offered.end();
        return discard ? platform::Answer::Discard : platform::Answer::Yes;
    });

    frame = new MainWindow(nullptr, dicPath);
    frame->show();
    QApplication::setActiveWindow(frame);
    (void)QTest::qWaitForWindowExposed(frame);
}

void StopApp(bool close)
{
    if (frame && close) {
        frame->Fill->Filling = false;
        frame->close();
    }
    delete frame;
    frame = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    FileDialog::SetHook({});
    platform::SetCtrlOverride(-1);
}

QList<Question>& Questions()
{
    return questions;
}

void AnswerNext(const QList<platform::Answer>& next)
{
    answers = next;
}

namespace {
class SetLetter : public QUndoCommand {
public:
    SetLetter(Grid& g, std::uint8_t letter)
        : g_(g), before_(g.Letters[0][0]), beforeNumber_(g.Numbers[0][0]), after_(letter)
    {
        setText(QStringLiteral("Set a letter"));
    }
    void redo() override
    {
        g_.Letters[0][0] = after_;
        g_.Numbers[0][0] = NoNumber;
    }
    void undo() override
    {
        g_.Letters[0][0] = before_;
        g_.Numbers[0][0] = beforeNumber_;
    }

private:
    Grid& g_;
    std::uint8_t before_;
    std::uint16_t beforeNumber_;
    std::uint8_t after_;
};
} // namespace

void MakeModified(GridView* W)
{
    W->document().push(new SetLetter(W->grid(), W->grid().Letters[0][0] == 'Q' ? 'Z' : 'Q'));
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

void DrawRows(Grid& g, const QStringList& rows)
{
    std::vector<std::string> text;
    for (const QString& r : rows)
        text.push_back(r.toStdString());
    PutRows(g, text);
    g.Number();
}

void DrawRows(GridView& w, const QStringList& rows)
{
    DrawRows(w.grid(), rows);
    w.RenumberAll();
}

bool SameCells(const Grid& a, const Grid& b)
{
    if (a.ColCount != b.ColCount || a.RowCount != b.RowCount)
        return false;
    for (int x = 0; x < a.ColCount; ++x)
        for (int y = 0; y < a.RowCount; ++y)
            if (a.Letters[x][y] != b.Letters[x][y] || a.Numbers[x][y] != b.Numbers[x][y])
                return false;
    return true;
}

GridView* NewGridWindow()
{
    frame->Action("file.new")->trigger();
    return frame->ActiveView();
}

} // namespace quill::testing
