// The progress window of a fill: the count, Stop, Restart and the method.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QToolButton;

namespace quill {

class TFormProg : public QDialog {
    Q_OBJECT
public:
    explicit TFormProg(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;   // the count of variants
    QPushButton* SpeedButton1 = nullptr;  // Stop
    QPushButton* SpeedButton2 = nullptr;  // Restart
    QLabel* Label3 = nullptr;
    QToolButton* B1 = nullptr;  // Easy, Tag 1
    QToolButton* B2 = nullptr;  // Normal, Tag 2
    QToolButton* B3 = nullptr;  // Hard, Tag 3

    void SpeedButton1Click();
    void SpeedButton2Click();
    void B1Click(QObject* Sender);
    void FormShow();
};

extern TFormProg* FormProg;

} // namespace quill
