// The resize dialog: new numbers of columns and rows.
#pragma once

#include <functional>

#include <QDialog>

class QLabel;
class QPushButton;

namespace quill {

class SpinEdit;

class ResizeDialog : public QDialog {
    Q_OBJECT
public:
    explicit ResizeDialog(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    SpinEdit* Hor = nullptr;  // columns
    SpinEdit* Ver = nullptr;  // rows
    QPushButton* BitBtn1 = nullptr;  // OK
    QPushButton* BitBtn2 = nullptr;  // Cancel

    // Shows the dialog modally; QDialog::Accepted for OK.
    int ShowModal();

    // Tests answer in place of the user: when set, ShowModal calls it
    // (it may fill Hor and Ver) and returns its result without showing.
    static std::function<int(ResizeDialog&)> ModalHook;

protected:
    void showEvent(QShowEvent* e) override;
};

} // namespace quill
