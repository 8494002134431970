// The modes, Show lines, the cell size and the painting symmetry.
#include "gridwindow/ViewCommands.h"

#include <QAction>
#include <QActionGroup>
#include <QSettings>

#include <string_view>

#include "document/GridDocument.h"
#include "grid/Symmetry.h"
#include "gridwindow/DocumentManager.h"
#include "gridwindow/GridView.h"
#include "gridwindow/ToolManager.h"
#include "platform/ActionManager.h"
#include "platform/FormStorage.h"
#include "platform/SpinEdit.h"

namespace quill {

namespace {

// The symmetry of painting lives in the settings beside the placement.
const QString SymmetryKey = QStringLiteral("Editing/Symmetry");

Symmetry StoredSymmetry()
{
    const auto s = FormStorage::OpenSettings();
    const QByteArray name = s->value(SymmetryKey).toString().toLatin1();
    return SymmetryFromName(std::string_view(name.constData(), static_cast<std::size_t>(name.size())))
        .value_or(Symmetry::None);
}

} // namespace

ViewCommands::ViewCommands(DocumentManager& documents, QObject* parent)
    : QObject(parent), documents_(documents), symmetry_(new QActionGroup(this)),
      cellSize_(new SpinEdit(MinCellSize, MaxCellSize))
{
    using K = QKeySequence;
    const auto add = [this](const char* id, const QString& text, const char* icon, const QList<QKeySequence>& keys,
                            const QString& hint) {
        return ActionManager::create(this, QLatin1String(id), text, QLatin1String(icon), keys, hint);
    };
    ToolManager& tools = documents_.tools();

    // The modes: F2, F3, F4 leave every letter key to typing.
    QAction* paint = add("mode.paint", tr("&Paint mode"), "paint", {K(Qt::Key_F2)}, tr("Paint"));
    QAction* selection = add("mode.selection", tr("&Selection mode"), "select", {K(Qt::Key_F3)}, tr("Selection"));
    QAction* letters = add("mode.letters", tr("&Letters mode"), "letters", {K(Qt::Key_F4)}, tr("Letters"));
    auto* mode = new QActionGroup(this);
    mode->setExclusive(true);
    const std::pair<QAction*, EditMode> modes[] = {
        {paint, EditMode::Paint}, {selection, EditMode::Selection}, {letters, EditMode::Letters}};
    for (const auto& [a, m] : modes) {
        a->setCheckable(true);
        mode->addAction(a);
        const EditMode chosen = m;
        connect(a, &QAction::toggled, this, [&tools, chosen](bool on) {
            if (on)
                tools.setMode(chosen);
        });
        connect(a, &QAction::triggered, this, [this] { ModeChosen(); });
    }
    (tools.mode() == EditMode::Letters ? letters : tools.mode() == EditMode::Selection ? selection : paint)
        ->setChecked(true);
    connect(&tools, &ToolManager::modeChanged, this, [paint, selection, letters](EditMode m) {
        (m == EditMode::Letters ? letters : m == EditMode::Selection ? selection : paint)->setChecked(true);
    });

    QAction* lines = add("view.lines", tr("Show l&ines"), "lines", {}, {});
    lines->setCheckable(true);
    connect(lines, &QAction::triggered, this, [this](bool on) { ShowLines(on); });

    cellSize_->setObjectName(QStringLiteral("CellSizeBox"));
    cellSize_->setToolTip(tr("Size of cell"));
    cellSize_->setFixedSize(42, 22);
    cellSize_->SetValue(DefaultCellHeight);
    connect(cellSize_, &SpinEdit::Change, this, [this] { CellSizeChange(); });

    symmetry_->setExclusive(true);
    const struct {
        Symmetry value;
        const char* text;
    } symmetries[] = {{Symmetry::None, "&None"}, {Symmetry::Rotate180, "&180° rotation"},
                      {Symmetry::LeftRight, "&Left-right"}, {Symmetry::TopBottom, "&Top-bottom"}};
    for (const auto& sym : symmetries) {
        auto* a = new QAction(QString::fromUtf8(sym.text), symmetry_);
        a->setCheckable(true);
        a->setData(static_cast<int>(sym.value));
        symmetry_->addAction(a);
    }
    // The items show the tool manager's symmetry, however it was set.
    const auto check = [this](Symmetry s) {
        for (QAction* a : symmetry_->actions())
            if (a->data().toInt() == static_cast<int>(s))
                a->setChecked(true);
    };
    connect(&tools, &ToolManager::symmetryChanged, this, check);
    connect(symmetry_, &QActionGroup::triggered, this, [&tools](QAction* a) {
        tools.setSymmetry(static_cast<Symmetry>(a->data().toInt()));
        FormStorage::OpenSettings()->setValue(SymmetryKey, QLatin1String(SymmetryName(tools.symmetry())));
    });
    tools.setSymmetry(StoredSymmetry());
    check(tools.symmetry());

    connect(&documents_, &DocumentManager::activeChanged, this, [this] { updateActions(); });
}

ViewCommands::~ViewCommands()
{
    // Never placed in a toolbar, the field is still ours.
    if (cellSize_ && !cellSize_->parent())
        delete cellSize_;
}

SpinEdit* ViewCommands::cellSizeBox() const
{
    return cellSize_.data();
}

// The mode buttons land here after the group has moved the down state.
// Only the active grid window is touched: others keep their blocks.
void ViewCommands::ModeChosen()
{
    GridView* W = documents_.active();
    if (W) {
        const EditMode mode = documents_.tools().mode();
        if (mode != EditMode::Selection && W->grid().SelActive) {
            W->document().edit(QStringLiteral("Drop selection"), [W] {
                W->grid().SelDown();
                W->grid().SelActive = false;
            });
            W->document().notify();
        }
        if (mode == EditMode::Letters)
            W->setFocus(Qt::OtherFocusReason);
        // Given entries the lists lack are marked in Letters mode only.
        W->UpdateGivenEntries();
        W->DrawGivenEntries();
        W->ShowPicture();
        if (W->CursorOn) {
            // The cursor shows in Letters mode only; it comes back there.
            W->DrawWord();
            W->ShowPicture();
            emit W->cursorChanged();
        }
    }
    emit modeChosen();
}

void ViewCommands::ShowLines(bool on)
{
    GridView* W = documents_.active();
    if (!W)
        return;
    W->ShowLines = on;
    W->RenumberAll();
}

// The field itself is corrected only when the editing ends
// (SpinEdit::Commit), which re-enters here with the corrected value.
void ViewCommands::CellSizeChange()
{
    if (!cellSize_->Acceptable())
        return;
    GridView* W = documents_.active();
    if (W && cellSize_->Value() != W->CellWidth) {
        W->CellHeight = cellSize_->Value();
        W->CellWidth = W->CellHeight;
        W->ReMake();
    }
    cellSize_->RepaintNow();
}

void ViewCommands::updateActions()
{
    GridView* W = documents_.active();
    if (!W)
        return;
    ActionManager::action(QStringLiteral("view.lines"))->setChecked(W->ShowLines);
    cellSize_->SetValue(W->CellHeight);
}

} // namespace quill
