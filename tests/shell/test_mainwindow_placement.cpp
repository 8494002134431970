// The main window's placement between runs: what a close writes, what the
// next start applies, and what it refuses.
#include <QtTest>

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

#include "platform/FormStorage.h"
#include "shell/MainWindow.h"
#include "tests/support/AppFixture.h"

using namespace quill;
using quill::testing::StartApp;
using quill::testing::StopApp;

namespace {
QString suffixed(const char* name)
{
    return QString::fromLatin1(name) + FormStorage::ScreenSuffix(QGuiApplication::primaryScreen()->geometry().size());
}

int currentPpi()
{
    return qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch());
}

// Writes the section as a previous run would have left it; an empty value
// is left out.
void store(const QList<QPair<QString, QString>>& values)
{
    auto s = FormStorage::OpenSettings();
    s->remove(FormStorage::Section);
    s->beginGroup(FormStorage::Section);
    for (const auto& [name, value] : values)
        if (!value.isEmpty())
            s->setValue(name, value);
    s->endGroup();
    s->sync();
}

const QRect Stored(20, 30, 400, 300);  // NormPos "20,30,420,330"
} // namespace

class TestPlacement : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { StopApp(); }

    void firstRunOpensMaximised()
    {
        StartApp();
        QVERIFY(Frame()->windowState() & Qt::WindowMaximized);
    }

    void closeWritesAndNextStartRestores()
    {
        StartApp();
        {
            // The recent files share the section; saving the placement keeps them.
            auto s = FormStorage::OpenSettings();
            s->setValue(FormStorage::Section + QStringLiteral("/TFormMain.MRUManager1/File0"), QStringLiteral("x.qzl"));
        }
        Frame()->showNormal();
        Frame()->setGeometry(100, 80, 500, 300);
        QCoreApplication::processEvents();
        QVERIFY(Frame()->close());

        {
            auto s = FormStorage::OpenSettings();
            QVERIFY(s->fileName().startsWith(quill::testing::ConfigDir()));
            s->beginGroup(FormStorage::Section);
            QCOMPARE(s->value(QStringLiteral("Flags")).toInt(), 0);
            QCOMPARE(s->value(QStringLiteral("ShowCmd")).toInt(), 1);
            QCOMPARE(s->value(QStringLiteral("PixelsPerInch")).toInt(), currentPpi());
            QCOMPARE(s->value(QStringLiteral("NormPos")).toString(), QStringLiteral("100,80,600,380"));
            QCOMPARE(s->value(suffixed("NormPos")).toString(), QStringLiteral("100,80,600,380"));
            QVERIFY(FormStorage::ParseQuad(s->value(QStringLiteral("MinMaxPos")).toString()));
            QVERIFY(FormStorage::ParseQuad(s->value(suffixed("MinMaxPos")).toString()));
            QCOMPARE(s->value(QStringLiteral("Visible")).toInt(), 0);
            QCOMPARE(s->childGroups(), QStringList{FormStorage::MruSection});
            QCOMPARE(s->value(FormStorage::MruSection + QStringLiteral("/File0")).toString(), QStringLiteral("x.qzl"));
        }

        StartApp({}, true);
        QCOMPARE(Frame()->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized), Qt::WindowNoState);
        QCOMPARE(Frame()->geometry(), QRect(100, 80, 500, 300));
    }

    void maximisedStaysMaximised()
    {
        StartApp();
        StopApp();
        StartApp({}, true);
        QVERIFY(Frame()->windowState() & Qt::WindowMaximized);
    }

    void destroyedWithoutCloseStillSaves()
    {
        StartApp();
        StopApp(false);
        auto s = FormStorage::OpenSettings();
        s->beginGroup(FormStorage::Section);
        QCOMPARE(s->value(QStringLiteral("Visible")).toInt(), 1);
        QCOMPARE(s->value(QStringLiteral("ShowCmd")).toInt(), 3);
    }

    void restoreRules_data()
    {
        QTest::addColumn<QString>("normPos");
        QTest::addColumn<QString>("normPosForScreen");
        QTest::addColumn<QString>("ppi");
        QTest::addColumn<QString>("showCmd");
        QTest::addColumn<bool>("applied");
        QTest::addColumn<int>("state");

        const QString good = QStringLiteral("20,30,420,330");
        const QString ppi = QString::number(currentPpi());
        const int normal = Qt::WindowNoState;
        const int maxed = Qt::WindowMaximized;
        const int mined = Qt::WindowMinimized;
        QTest::newRow("plain name") << good << "" << ppi << "1" << true << normal;
        QTest::newRow("screen name first") << "1,1,100,100" << good << ppi << "1" << true << normal;
        QTest::newRow("garbled screen name falls back") << good << "junk" << ppi << "1" << true << normal;
        QTest::newRow("no ppi counts as equal") << good << "" << "" << "1" << true << normal;
        QTest::newRow("other ppi") << good << "" << QString::number(currentPpi() + 24) << "1" << false << normal;
        QTest::newRow("left not below right") << "420,30,420,330" << "" << ppi << "1" << false << normal;
        QTest::newRow("top not above bottom") << "20,330,420,30" << "" << ppi << "1" << false << normal;
        QTest::newRow("three numbers") << "20,30,420" << "" << ppi << "1" << false << normal;
        QTest::newRow("words") << "a,b,c,d" << "" << ppi << "1" << false << normal;
        QTest::newRow("off every screen") << "9000,9000,9400,9300" << "" << ppi << "1" << false << normal;
        QTest::newRow("absurd size") << "0,0,2147483647,300" << "" << ppi << "1" << false << normal;
        QTest::newRow("no position") << "" << "" << ppi << "1" << false << normal;
        QTest::newRow("show 5") << good << "" << ppi << "5" << true << normal;
        QTest::newRow("show 9") << good << "" << ppi << "9" << true << normal;
        QTest::newRow("show 3") << good << "" << ppi << "3" << true << maxed;
        QTest::newRow("show 2") << good << "" << ppi << "2" << true << mined;
        QTest::newRow("show 6") << good << "" << ppi << "6" << true << mined;
        QTest::newRow("show 7") << good << "" << ppi << "7" << true << mined;
        QTest::newRow("show 0") << good << "" << ppi << "0" << true << maxed;
        QTest::newRow("show garbled") << good << "" << ppi << "normal" << true << maxed;
        QTest::newRow("show missing") << good << "" << ppi << "" << true << maxed;
    }

    void restoreRules()
    {
        QFETCH(QString, normPos);
        QFETCH(QString, normPosForScreen);
        QFETCH(QString, ppi);
        QFETCH(QString, showCmd);
        QFETCH(bool, applied);
        QFETCH(int, state);

        StartApp();
        StopApp();
        store({{QStringLiteral("NormPos"), normPos},
               {suffixed("NormPos"), normPosForScreen},
               {QStringLiteral("PixelsPerInch"), ppi},
               {QStringLiteral("ShowCmd"), showCmd}});
        StartApp({}, true);

        const Qt::WindowStates mask = Qt::WindowMaximized | Qt::WindowMinimized;
        QCOMPARE(static_cast<int>(Frame()->windowState() & mask), state);
        QCOMPARE(Frame()->normalGeometry() == Stored, applied);
    }
};

QTEST_MAIN(TestPlacement)
#include "test_mainwindow_placement.moc"
