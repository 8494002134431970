// Clock, cursor shapes, Ctrl state and the message box hook.
#include <QtTest>

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QTimer>
#include <QWidget>

#include "platform/Platform.h"

using namespace quill::platform;

class TestPlatform : public QObject {
    Q_OBJECT
private slots:
    void clockCountsDaysOnTheEpoch()
    {
        const double before = static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 86400000.0;
        const double now = Now();
        QVERIFY(now >= before);
        QVERIFY(now - before < 2.0 / 86400.0);
        QTest::qWait(20);
        QVERIFY(Now() > now);
        QVERIFY(TimeOfDayMs() < 86400000u);
    }

    void cursorShapesReadBack_data()
    {
        QTest::addColumn<int>("shape");
        QTest::newRow("default") << int(crDefault);
        QTest::newRow("cross") << int(crCross);
        QTest::newRow("drag") << int(crDrag);
        QTest::newRow("multi-drag") << int(crMultiDrag);
    }

    void cursorShapesReadBack()
    {
        QFETCH(int, shape);
        QWidget w;
        SetCursorShape(&w, crCross);
        SetCursorShape(&w, shape);
        QCOMPARE(CursorShapeOf(&w), shape);
    }

    void ctrlOverride()
    {
        SetCtrlOverride(1);
        QVERIFY(CtrlDown());
        SetCtrlOverride(0);
        QVERIFY(!CtrlDown());
        SetCtrlOverride(-1);
        QVERIFY(!CtrlDown());  // nobody holds Ctrl on the test platform
    }

    void messageHookReceivesTheBox()
    {
        QString text, caption;
        MsgIcon icon = MsgIcon::None;
        SetMessageHook([&](const QString& t, const QString& c, MsgIcon i) {
            text = t;
            caption = c;
            icon = i;
        });
        ShowMessage(nullptr, QStringLiteral("Yes!"), QStringLiteral("Yes!"), MsgIcon::Information);
        SetMessageHook({});
        QCOMPARE(text, QStringLiteral("Yes!"));
        QCOMPARE(caption, QStringLiteral("Yes!"));
        QVERIFY(icon == MsgIcon::Information);
    }

    // The real box: its buttons are the ones offered, Escape answers
    // Cancel where there is one, else No, and each button has an access key.
    void questionBoxAnswers_data()
    {
        QTest::addColumn<bool>("withCancel");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        QTest::newRow("Escape, Cancel offered") << true << int(Qt::Key_Escape) << int(Answer::Cancel);
        QTest::newRow("Escape, Yes or No") << false << int(Qt::Key_Escape) << int(Answer::No);
        QTest::newRow("Enter saves") << true << int(Qt::Key_Return) << int(Answer::Save);
        // Replacing a file is never the default.
        QTest::newRow("Enter keeps the file") << false << int(Qt::Key_Return) << int(Answer::No);
    }

    void questionBoxAnswers()
    {
        QFETCH(bool, withCancel);
        QFETCH(int, key);
        QFETCH(int, expected);
        QStringList buttons, keys;
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            QVERIFY(box);
            for (QAbstractButton* b : box->findChildren<QAbstractButton*>())
                if (!b->text().isEmpty()) {
                    buttons << b->text().remove(QLatin1Char('&'));
                    keys << QKeySequence::mnemonic(b->text()).toString();
                }
            QTest::keyClick(box, static_cast<Qt::Key>(key));
        });
        const Answer a = withCancel
                             ? Ask(nullptr, QStringLiteral("Save changes to x?"), QStringLiteral("Q"),
                                   {Answer::Save, Answer::Discard, Answer::Cancel}, Answer::Save)
                             : Ask(nullptr, QStringLiteral("Replace x?"), QStringLiteral("Q"), {Answer::Yes, Answer::No},
                                   Answer::No);
        QCOMPARE(int(a), expected);
        buttons.sort();
        QCOMPARE(buttons, withCancel ? (QStringList{"Cancel", "Discard", "Save"}) : (QStringList{"No", "Yes"}));
        // Every answer but Cancel (Escape) has an access key of its own.
        keys.sort();
        QCOMPARE(keys, withCancel ? (QStringList{"", "Alt+D", "Alt+S"}) : (QStringList{"Alt+N", "Alt+Y"}));
    }

    void questionHookTakesTheBoxsPlace()
    {
        std::vector<Answer> offered;
        SetQuestionHook([&](const QString&, const QString&, const std::vector<Answer>& b) {
            offered = b;
            return Answer::Discard;
        });
        const Answer a = Ask(nullptr, QStringLiteral("Save?"), QStringLiteral("Q"),
                             {Answer::Save, Answer::Discard, Answer::Cancel}, Answer::Save);
        SetQuestionHook({});
        QCOMPARE(int(a), int(Answer::Discard));
        QCOMPARE(offered.size(), std::size_t(3));
    }

    void measuresArePositive()
    {
        QVERIFY(EdgeWidth() >= 0 && EdgeHeight() >= 0);
        QVERIFY(VScrollWidth() > 0 && HScrollHeight() > 0);
    }
};

QTEST_MAIN(TestPlatform)
#include "test_platform.moc"
