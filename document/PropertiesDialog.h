// File > Properties...: the puzzle's title, author, copyright and notes.
#pragma once

#include <QDialog>

#include "files/Puzzle.h"

class QLineEdit;
class QPlainTextEdit;

namespace quill {

class PropertiesDialog : public QDialog {
    Q_OBJECT
public:
    explicit PropertiesDialog(const PuzzleInfo& info, QWidget* parent = nullptr);
    PuzzleInfo info() const;

    QLineEdit* title() const { return title_; }
    QLineEdit* author() const { return author_; }
    QLineEdit* copyright() const { return copyright_; }
    QPlainTextEdit* notes() const { return notes_; }

private:
    QLineEdit* title_;
    QLineEdit* author_;
    QLineEdit* copyright_;
    QPlainTextEdit* notes_;
};

} // namespace quill
