// The crossword file dialogs, answered through the test hook.
#include <QtTest>

#include <optional>

#include "platform/FileDialog.h"

using quill::FileDialog;

class TestFileDialog : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { FileDialog::SetHook({}); }

    void defaultExtensionCompletesBareNames_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("result");
        QTest::newRow("bare") << "/tmp/grid" << "/tmp/grid.qzl";
        QTest::newRow("has qzl") << "/tmp/grid.qzl" << "/tmp/grid.qzl";
        QTest::newRow("other extension kept") << "/tmp/grid.txt" << "/tmp/grid.txt";
        QTest::newRow("dot in the folder only") << "/tmp/a.b/grid" << "/tmp/a.b/grid.qzl";
        QTest::newRow("trailing dot") << "/tmp/grid." << "/tmp/grid.qzl";
        QTest::newRow("untitled name") << "/tmp/New crossword (1)" << "/tmp/New crossword (1).qzl";
    }

    void defaultExtensionCompletesBareNames()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, result);
        FileDialog dialog(FileDialog::Kind::Save);
        FileDialog::SetHook([&](const FileDialog&) { return std::optional<QString>(chosen); });
        QVERIFY(dialog.Execute());
        QCOMPARE(dialog.FileName, result);
    }

    void hookSeesThePresetAndCancelKeepsIt()
    {
        FileDialog dialog(FileDialog::Kind::Save);
        QCOMPARE(dialog.Filter, QStringLiteral("Crosswords (*.qzl)"));
        dialog.FileName = QStringLiteral("New crossword (3)");
        QString seen;
        FileDialog::Kind kind = FileDialog::Kind::Open;
        FileDialog::SetHook([&](const FileDialog& d) {
            seen = d.FileName;
            kind = d.DialogKind;
            return std::optional<QString>();
        });
        QVERIFY(!dialog.Execute());
        QCOMPARE(seen, QStringLiteral("New crossword (3)"));
        QVERIFY(kind == FileDialog::Kind::Save);
        QCOMPARE(dialog.FileName, QStringLiteral("New crossword (3)"));
    }
};

QTEST_MAIN(TestFileDialog)
#include "test_filedialog.moc"
