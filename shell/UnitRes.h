// The resize dialog: new numbers of columns and rows.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace quill {

class TSpinEdit;

class TFormRes : public QDialog {
    Q_OBJECT
public:
    explicit TFormRes(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    TSpinEdit* Hor = nullptr;
    TSpinEdit* Ver = nullptr;
    QPushButton* BitBtn1 = nullptr;  // OK
    QPushButton* BitBtn2 = nullptr;  // Cancel
};

extern TFormRes* FormRes;

} // namespace quill
