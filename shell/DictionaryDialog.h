// Settings > Word lists...: the word list in use, the choice of another,
// the way back to the lists found in the usual places, every list in use
// and Smart's minimum score.
#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace quill {

class MainWindow;
class FileDialog;

class DictionaryDialog : public QDialog {
    Q_OBJECT
public:
    explicit DictionaryDialog(MainWindow* main);
    ~DictionaryDialog() override;

    QLabel* PathLabel = nullptr;    // the list in use, or "none loaded"
    QLabel* CountLabel = nullptr;   // its word count
    QLabel* SourceLabel = nullptr;  // chosen here, or found by the search
    QLabel* NoteLabel = nullptr;    // what the last change did
    QLabel* ListsLabel = nullptr;   // every list in use, in order, and the personal list
    QSpinBox* MinimumBox = nullptr;  // Smart's minimum score
    // Lists added here, in order: checked ones are used; each has its
    // default score (for entries that give none), set in ScoreBox.
    QListWidget* AddedView = nullptr;
    QSpinBox* ScoreBox = nullptr;
    QPushButton* AddButton = nullptr;
    QPushButton* RemoveButton = nullptr;
    QPushButton* UpButton = nullptr;
    QPushButton* DownButton = nullptr;

    void AddList();
    void RemoveList();
    void MoveList(int by);
    QPushButton* ChooseButton = nullptr;
    QPushButton* DefaultButton = nullptr;  // "Use the bundled list"
    FileDialog* Picker = nullptr;

    void Choose();
    void UseDefault();

private:
    void Refresh();
    void ShowAdded();
    // Keeps the added lists as the view shows them and loads them.
    void ApplyAdded();
    bool showing_ = false;
    MainWindow* main_;
};

} // namespace quill
