// File > New from template...: a new grid from the pattern library (an
// empty grid of a chosen size, or a blocked pattern), with a preview.
#pragma once

#include <functional>
#include <memory>

#include <QDialog>

class QAction;
class QLabel;
class QListWidget;

namespace quill {

class Grid;
class GridView;
class DocumentManager;
class SpinEdit;
struct GridTemplate;

class NewFromTemplateDialog : public QDialog {
    Q_OBJECT
public:
    explicit NewFromTemplateDialog(QWidget* parent = nullptr);
    ~NewFromTemplateDialog() override;

    QListWidget* Patterns = nullptr;
    SpinEdit* Columns = nullptr;  // for the empty grid
    SpinEdit* Rows = nullptr;
    QLabel* Preview = nullptr;

    const GridTemplate& Chosen() const;
    // The chosen pattern on a grid of its own, as the new window will hold it.
    const Grid& PreviewGrid() const { return *preview_; }

    // Tests answer in place of the user: when set, the command calls it
    // instead of showing the dialog.
    static std::function<int(NewFromTemplateDialog&)> ModalHook;

private:
    void Update();
    std::unique_ptr<Grid> preview_;
};

// Opens a grid window holding the template's pattern, unmodified, as New
// opens its grid.
GridView* NewFromTemplate(DocumentManager& windows, const GridTemplate& t, int cols, int rows);

// The command's action (Ctrl+Shift+N), owned by the frame: asks, then opens.
QAction* CreateNewFromTemplateAction(QWidget* frame, DocumentManager& windows);

} // namespace quill
