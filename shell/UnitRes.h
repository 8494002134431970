// The resize dialog: new numbers of columns and rows.
#pragma once

#include <functional>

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
    TSpinEdit* Hor = nullptr;  // columns
    TSpinEdit* Ver = nullptr;  // rows
    QPushButton* BitBtn1 = nullptr;  // OK
    QPushButton* BitBtn2 = nullptr;  // Cancel

    // Shows the dialog modally; QDialog::Accepted for OK.
    int ShowModal();

    // Tests answer in place of the user: when set, ShowModal calls it
    // (it may fill Hor and Ver) and returns its result without showing.
    static std::function<int(TFormRes&)> ModalHook;

protected:
    void showEvent(QShowEvent* e) override;
};

extern TFormRes* FormRes;

} // namespace quill
