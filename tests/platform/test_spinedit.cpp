// The number field with up and down buttons.
#include <QtTest>

#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>

#include <climits>

#include "platform/SpinEdit.h"

using quill::SpinEdit;

class TestSpinEdit : public QObject {
    Q_OBJECT
private slots:
    void valueReadsTheText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("number") << "20" << 20;
        QTest::newRow("spaces around") << " 21 " << 21;
        QTest::newRow("below the range") << "3" << 3;
        QTest::newRow("above the range") << "99" << 99;
        QTest::newRow("negative") << "-4" << -4;
        QTest::newRow("empty") << "" << 15;
        QTest::newRow("letters") << "abc" << 15;
        QTest::newRow("number then letters") << "12a" << 15;
        QTest::newRow("fraction") << "20.5" << 15;
        QTest::newRow("too many digits") << "99999999999999999999" << INT_MAX;
    }

    void valueReadsTheText()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        SpinEdit spin(15, 28);
        spin.SetText(text);
        QCOMPARE(spin.Value(), value);
        QCOMPARE(spin.Text(), text);  // reading never rewrites the field
    }

    void setValueLimitsToTheRange_data()
    {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("set");
        QTest::addColumn<QString>("text");
        QTest::newRow("inside") << 15 << 28 << 20 << "20";
        QTest::newRow("below") << 15 << 28 << 10 << "15";
        QTest::newRow("above") << 15 << 28 << 30 << "28";
        QTest::newRow("no range when equal") << 0 << 0 << 1000 << "1000";
    }

    void setValueLimitsToTheRange()
    {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, set);
        QFETCH(QString, text);
        SpinEdit spin(min, max);
        spin.SetValue(set);
        QCOMPARE(spin.Text(), text);
    }

    void everyChangeOfTheTextFiresChange()
    {
        SpinEdit spin(15, 28);
        spin.SetValue(20);
        QSignalSpy change(&spin, &SpinEdit::Change);

        spin.SetValue(20);  // same text: no change
        QCOMPARE(change.count(), 0);
        spin.SetValue(21);
        QCOMPARE(change.count(), 1);
        spin.SetText(QStringLiteral("x"));
        QCOMPARE(change.count(), 2);

        spin.Edit->selectAll();
        QTest::keyClick(spin.Edit, Qt::Key_Backspace);
        QCOMPARE(change.count(), 3);
        QCOMPARE(spin.Text(), QString());  // an emptied field stays empty
        QCOMPARE(spin.Value(), 15);
        QTest::keyClicks(spin.Edit, QStringLiteral("27"));
        QCOMPARE(change.count(), 5);
        QCOMPARE(spin.Value(), 27);

        spin.UpButton->click();
        QCOMPARE(change.count(), 6);
        QTest::keyClick(spin.Edit, Qt::Key_Down);
        QCOMPARE(change.count(), 7);
        QCOMPARE(spin.Value(), 27);
    }

    void buttonsStepWithinTheRange_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("result");
        QTest::newRow("up") << "20" << true << "21";
        QTest::newRow("down") << "20" << false << "19";
        QTest::newRow("up at the top") << "28" << true << "28";
        QTest::newRow("down at the bottom") << "15" << false << "15";
        QTest::newRow("up from no number") << "abc" << true << "16";
        QTest::newRow("down from above the range") << "40" << false << "28";
    }

    void buttonsStepWithinTheRange()
    {
        QFETCH(QString, start);
        QFETCH(bool, up);
        QFETCH(QString, result);
        SpinEdit spin(15, 28);
        spin.SetText(start);
        QSignalSpy change(&spin, &SpinEdit::Change);
        (up ? spin.UpButton : spin.DownButton)->click();
        QCOMPARE(spin.Text(), result);
        QCOMPARE(change.count(), start == result ? 0 : 1);
    }

    // Typing is left alone; Enter and the focus leaving bring the field
    // into the range, and only a whole number within it is acceptable.
    void editingEndClampsTheField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("acceptable");
        QTest::addColumn<bool>("byFocus");
        QTest::addColumn<QString>("result");
        QTest::newRow("20 by Enter") << "20" << true << false << "20";
        QTest::newRow("99 by Enter") << "99" << false << false << "28";
        QTest::newRow("2 by focus") << "2" << false << true << "15";
        QTest::newRow("empty by Enter") << "" << false << false << "15";
        QTest::newRow("letters by focus") << "ab" << false << true << "15";
        QTest::newRow("28 by focus") << "28" << true << true << "28";
    }

    void editingEndClampsTheField()
    {
        QFETCH(QString, typed);
        QFETCH(bool, acceptable);
        QFETCH(bool, byFocus);
        QFETCH(QString, result);
        SpinEdit spin(15, 28);
        spin.SetValue(25);
        spin.Edit->selectAll();
        QTest::keyClick(spin.Edit, Qt::Key_Backspace);
        QTest::keyClicks(spin.Edit, typed);
        QCOMPARE(spin.Text(), typed);  // every keystroke kept as typed
        QCOMPARE(spin.Acceptable(), acceptable);
        if (byFocus) {
            QFocusEvent out(QEvent::FocusOut);
            QCoreApplication::sendEvent(spin.Edit, &out);
        } else {
            QTest::keyClick(spin.Edit, Qt::Key_Return);
        }
        QCOMPARE(spin.Text(), result);
        QVERIFY(spin.Acceptable());
    }

    void changeHandlerMayRewriteTheField()
    {
        // The cell-size handler limits the value from inside Change.
        SpinEdit spin(15, 28);
        spin.SetValue(20);
        int runs = 0;
        connect(&spin, &SpinEdit::Change, &spin, [&] {
            ++runs;
            if (spin.Value() > 28)
                spin.SetValue(28);
        });
        spin.SetText(QStringLiteral("99"));
        QCOMPARE(spin.Text(), QStringLiteral("28"));
        QCOMPARE(runs, 2);
    }
};

QTEST_MAIN(TestSpinEdit)
#include "test_spinedit.moc"
