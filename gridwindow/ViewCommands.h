// The View menu's commands on the active grid window: the editing modes,
// Show lines, the cell size and the painting symmetry. It registers their
// actions by id (mode.paint, mode.selection, mode.letters, view.lines),
// keeps the symmetry's items and the cell-size field, and follows the
// active window and the tool manager, so the frame only places them.
#pragma once

#include <QObject>
#include <QPointer>

class QActionGroup;

namespace quill {

class DocumentManager;
class SpinEdit;

class ViewCommands : public QObject {
    Q_OBJECT
public:
    explicit ViewCommands(DocumentManager& documents, QObject* parent = nullptr);
    ~ViewCommands() override;

    // View > Symmetry: none, 180°, left-right, top-bottom (exclusive), each
    // with its quill::Symmetry as data. Choosing one keeps it in the settings.
    QActionGroup* symmetryGroup() const { return symmetry_; }
    // The cell size of the active window, for a toolbar; the frame owns it
    // once placed.
    SpinEdit* cellSizeBox() const;

    // The mode chosen: a floating selection goes down when Selection mode
    // ends; Letters mode takes the keys.
    void ModeChosen();
    void ShowLines(bool on);
    // A value is applied as soon as the field holds one within the range.
    void CellSizeChange();

signals:
    // A mode was chosen from a menu, a button or a key.
    void modeChosen();

private:
    void updateActions();

    DocumentManager& documents_;
    QActionGroup* symmetry_;
    QPointer<SpinEdit> cellSize_;
};

} // namespace quill
