// Mirror...: which symmetry to give the grid's pattern.
#pragma once

#include <functional>
#include <optional>

#include <QDialog>

#include "grid/Symmetry.h"

class QRadioButton;

namespace quill {

class MirrorDialog : public QDialog {
    Q_OBJECT
public:
    explicit MirrorDialog(QWidget* parent = nullptr);

    void SetChoice(Symmetry s);
    Symmetry Choice() const;

    // Shows the dialog; the chosen symmetry, or nothing on Cancel.
    static std::optional<Symmetry> Ask(QWidget* parent, Symmetry initial);
    // Tests answer in place of the user: set, it runs instead of exec().
    static std::function<int(MirrorDialog&)> ModalHook;

    QRadioButton* Rotate180 = nullptr;
    QRadioButton* LeftRight = nullptr;
    QRadioButton* TopBottom = nullptr;
};

} // namespace quill
