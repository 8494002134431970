// Settings > Word lists...: the word list in use, the choice of another,
// the way back to the lists found in the usual places, every list in use
// and Smart's minimum score.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QSpinBox;

namespace quill {

class TFormMain;
class TFileDialog;

class DictionaryDialog : public QDialog {
    Q_OBJECT
public:
    explicit DictionaryDialog(TFormMain* main);
    ~DictionaryDialog() override;

    QLabel* PathLabel = nullptr;    // the list in use, or "none loaded"
    QLabel* CountLabel = nullptr;   // its word count
    QLabel* SourceLabel = nullptr;  // chosen here, or found by the search
    QLabel* NoteLabel = nullptr;    // what the last change did
    QLabel* ListsLabel = nullptr;   // every list in use, in order, and the personal list
    QSpinBox* MinimumBox = nullptr;  // Smart's minimum score
    QPushButton* ChooseButton = nullptr;
    QPushButton* DefaultButton = nullptr;  // "Use the bundled list"
    TFileDialog* Picker = nullptr;

    void Choose();
    void UseDefault();

private:
    void Refresh();
    TFormMain* main_;
};

} // namespace quill
