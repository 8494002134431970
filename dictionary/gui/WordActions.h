// "Add word..." and "Never use this word": the personal list's two
// commands, for any view that shows a word (the clue list, Letters mode).
#pragma once

#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QWidget;

namespace quill {

// Fires after the personal list changed; whoever holds the lists in use
// loads them again. The word list manager owns one and the views that show
// words are handed it.
class WordActions : public QObject {
    Q_OBJECT
public:
    explicit WordActions(QObject* parent = nullptr) : QObject(parent) {}

    // Asks for the word (offered as given) and a score, then writes it.
    bool AddWord(QWidget* parent, const QString& word);
    // Writes the word with score 0: a fill never uses it again.
    bool NeverUse(QWidget* parent, const QString& word);
    // Adds both commands to menu for word ('?' for an empty cell disables
    // "Never use this word").
    void AddTo(QMenu* menu, QWidget* parent, const QString& word);

signals:
    void personalListChanged();

private:
    bool Write(QWidget* parent, const QString& word, int score);
};

} // namespace quill
