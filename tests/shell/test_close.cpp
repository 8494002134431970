// No lost work: every way of closing a modified grid asks first, and the
// answer is honoured; the caption marks unsaved changes.
#include <QAction>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

#include "document/GridDocument.h"
#include "filler/gui/FillCommand.h"
#include "gridwindow/GridView.h"
#include "platform/FileDialog.h"
#include "platform/Platform.h"
#include "shell/MainWindow.h"
#include "tests/support/AppFixture.h"

using namespace quill;
namespace fx = quill::testing;
using platform::Answer;

namespace {

bool Closed(const QPointer<GridView>& W)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return !W || !Frame()->isVisible();
}

// The close paths, as a user takes them.
void CloseGridWindow(GridView* W) { W->SubWindow()->close(); }
void Exit(GridView*) { Frame()->Action("file.exit")->trigger(); }
void CloseMainWindow(GridView*) { Frame()->close(); }
// A close during a fill stops the fill first and asks nothing yet; once
// the fill has ended the frame closes again and asks as any close does.
void CloseDuringFill(GridView*)
{
    Frame()->Fill->Filling = true;
    QVERIFY(!Frame()->close());
    QVERIFY(fx::Questions().isEmpty());
    QVERIFY(Frame()->Fill->CloseAfterFill);
    Frame()->Fill->Filling = false;
    Frame()->FillEnded();
}

} // namespace

class TestClose : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    std::optional<QString> saveAs_;  // the Save as dialog's answer

private slots:
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        fx::StartApp();
        saveAs_.reset();
        FileDialog::SetHook([this](const FileDialog&) { return saveAs_; });
    }
    void cleanup()
    {
        FileDialog::SetHook({});
        fx::StopApp();
    }

    void everyClosePathAsks_data()
    {
        using Path = std::function<void(GridView*)>;
        QTest::addColumn<Path>("close");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("dialogCancelled");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("saved");
        const struct {
            const char* name;
            Path close;
        } paths[] = {{"grid window", CloseGridWindow}, {"Exit", Exit},
                     {"main window", CloseMainWindow}, {"during a fill", CloseDuringFill}};
        for (const auto& p : paths) {
            QTest::addRow("%s, Save", p.name) << p.close << Answer::Save << false << true << true;
            QTest::addRow("%s, Save cancelled", p.name) << p.close << Answer::Save << true << false << false;
            QTest::addRow("%s, Discard", p.name) << p.close << Answer::Discard << false << true << false;
            QTest::addRow("%s, Cancel", p.name) << p.close << Answer::Cancel << false << false << false;
        }
    }

    void everyClosePathAsks()
    {
        QFETCH(std::function<void(GridView*)>, close);
        QFETCH(Answer, answer);
        QFETCH(bool, dialogCancelled);
        QFETCH(bool, closed);
        QFETCH(bool, saved);
        QPointer<GridView> W = fx::NewGridWindow();
        fx::MakeModified(W);
        const QString title = W->document().title();
        const QString path = dir_->filePath(QStringLiteral("kept.qzl"));
        if (!dialogCancelled)
            saveAs_ = path;

        fx::AnswerNext({answer});
        close(W);
        QCOMPARE(fx::Questions().size(), 1);
        QCOMPARE(fx::Questions().first().Text, QStringLiteral("Save changes to %1?").arg(title));
        QCOMPARE(fx::Questions().first().Caption, ProgramTitle);
        QCOMPARE(Closed(W), closed);
        QCOMPARE(QFile::exists(path), saved);
        if (!closed) {
            QVERIFY(W->document().isModified());
            QCOMPARE(W->document().title(), title);
            QVERIFY(Frame()->isVisible());
        }
        QVERIFY(Frame()->isEnabled());
    }

    // Unmodified windows close without a word; with several modified ones
    // a Cancel keeps every window, those answered before included.
    void mainWindowAsksForEachModifiedWindow()
    {
        GridView* clean = fx::NewGridWindow();
        QPointer<GridView> A = fx::NewGridWindow();
        QPointer<GridView> B = fx::NewGridWindow();
        fx::MakeModified(A);
        fx::MakeModified(B);
        QVERIFY(clean && !clean->document().isModified());

        fx::AnswerNext({Answer::Discard, Answer::Cancel});
        QVERIFY(!Frame()->close());
        QCOMPARE(fx::Questions().size(), 2);
        QVERIFY(fx::Questions()[0].Text.contains(A->document().title()));
        QVERIFY(fx::Questions()[1].Text.contains(B->document().title()));
        QVERIFY(A && B && Frame()->isVisible());
        QCOMPARE(Frame()->MdiArea->subWindowList().size(), 3);
        QVERIFY(A->document().isModified());

        fx::AnswerNext({Answer::Discard, Answer::Discard});
        QVERIFY(Frame()->close());
        QCOMPARE(fx::Questions().size(), 4);
    }

    // However often the close comes during a fill, each changed grid is
    // asked about once, after the fill has ended.
    void closesDuringAFillAskOnceItHasEnded()
    {
        GridView* W = fx::NewGridWindow();
        fx::MakeModified(W);
        Frame()->Fill->Filling = true;
        QVERIFY(!Frame()->close());
        QVERIFY(!Frame()->close());
        QVERIFY(fx::Questions().isEmpty());
        fx::AnswerNext({Answer::Discard});
        Frame()->Fill->Filling = false;
        Frame()->FillEnded();
        QCOMPARE(fx::Questions().size(), 1);
        QVERIFY(!Frame()->isVisible());
    }

    // The caption shows '*' while the stack is away from its saved state.
    void captionMarksUnsavedChanges()
    {
        GridView* W = fx::NewGridWindow();
        const QString plain = W->document().title() + " - 17x17";
        QCOMPARE(W->windowTitle(), plain);
        fx::MakeModified(W);
        QCOMPARE(W->windowTitle(), W->document().title() + "* - 17x17");
        W->document().undoStack()->undo();
        QCOMPARE(W->windowTitle(), plain);
        W->document().undoStack()->redo();
        saveAs_ = dir_->filePath(QStringLiteral("marked.qzl"));
        Frame()->Action("file.save")->trigger();
        QCOMPARE(W->windowTitle(), *saveAs_ + " - 17x17");
        QVERIFY(!W->document().isModified());
        fx::MakeModified(W);
        QCOMPARE(W->windowTitle(), *saveAs_ + "* - 17x17");
        // Closing a saved, unchanged window asks nothing.
        W->document().undoStack()->undo();
        QPointer<GridView> gone = W;
        W->SubWindow()->close();
        QVERIFY(Closed(gone));
        QVERIFY(fx::Questions().isEmpty());
    }
};

QTEST_MAIN(TestClose)
#include "test_close.moc"
