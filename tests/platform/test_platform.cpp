// Clock, cursor shapes, Ctrl state and the message box hook.
#include <QtTest>

#include <QDateTime>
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

    void measuresArePositive()
    {
        QVERIFY(EdgeWidth() >= 0 && EdgeHeight() >= 0);
        QVERIFY(VScrollWidth() > 0 && HScrollHeight() > 0);
    }
};

QTEST_MAIN(TestPlatform)
#include "test_platform.moc"
