/*
 * Shows which word lists are in use and lets the user add, order, score and switch them. An edit
 * to the added lists travels one way: ApplyAdded collects the rows, stores them in the settings,
 * has the manager load the words again, then redraws with ShowAdded and Refresh. Choosing the main
 * list goes through the manager as well, and Refresh then shows the state it was left in. The flag
 * showing_ is raised while code, not the user, changes the rows, so that filling the view doesn't
 * count as an edit. Edits take effect at once, so there is nothing to confirm.
 */
#include "dictionary/gui/DictionaryDialog.h"

#include <algorithm>
#include <initializer_list>

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "dictionary/DictionaryPath.h"
#include "dictionary/Dictionary.h"
#include "dictionary/LoadedWords.h"
#include "dictionary/WordList.h"
#include "platform/FileDialog.h"
#include "dictionary/gui/WordListManager.h"

namespace quill {

DictionaryDialog::DictionaryDialog(WordListManager& lists, QWidget* parent) : QDialog(parent), lists_(lists)
{
    setObjectName(QStringLiteral("DictionaryDialog"));
    setWindowTitle(QStringLiteral("Word lists"));

    PathLabel = new QLabel;
    PathLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    PathLabel->setWordWrap(true);
    CountLabel = new QLabel;
    SourceLabel = new QLabel;
    SourceLabel->setWordWrap(true);
    NoteLabel = new QLabel;
    NoteLabel->setWordWrap(true);

    ListsLabel = new QLabel;
    ListsLabel->setObjectName(QStringLiteral("ListsLabel"));
    ListsLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ListsLabel->setWordWrap(true);
    MinimumBox = new QSpinBox;
    MinimumBox->setObjectName(QStringLiteral("MinimumScoreBox"));
    MinimumBox->setRange(0, MaxWordScore);
    MinimumBox->setValue(WordListManager::MinimumScore());
    MinimumBox->setToolTip(QStringLiteral("Smart never uses a word scored below this"));
    // Connected after setValue, so opening the dialog stores nothing; from here on each change of
    // the value is stored and the fill words are rebuilt at once.
    connect(MinimumBox, &QSpinBox::valueChanged, this, [this](int v) { lists_.StoreMinimumScore(v); });

    AddedView = new QListWidget;
    AddedView->setObjectName(QStringLiteral("AddedLists"));
    AddedView->setToolTip(QStringLiteral("Lists used before the bundled or chosen one; the first list holding a "
                                         "word gives its score. Unchecked lists are not used."));
    ScoreBox = new QSpinBox;
    ScoreBox->setObjectName(QStringLiteral("ListScoreBox"));
    ScoreBox->setRange(0, MaxWordScore);
    ScoreBox->setToolTip(QStringLiteral("The score of the selected list's entries that give none"));
    AddButton = new QPushButton(QStringLiteral("&Add..."));
    RemoveButton = new QPushButton(QStringLiteral("&Remove"));
    UpButton = new QPushButton(QStringLiteral("&Up"));
    DownButton = new QPushButton(QStringLiteral("Do&wn"));
    connect(AddButton, &QPushButton::clicked, this, [this] { AddList(); });
    connect(RemoveButton, &QPushButton::clicked, this, [this] { RemoveList(); });
    connect(UpButton, &QPushButton::clicked, this, [this] { MoveList(-1); });
    connect(DownButton, &QPushButton::clicked, this, [this] { MoveList(1); });
    // Emitted for a click on a check box, but also whenever code sets an item's flags, check state
    // or data. Without the test, ShowAdded would start ApplyAdded from inside its own loop.
    connect(AddedView, &QListWidget::itemChanged, this, [this] {
        if (!showing_)
            ApplyAdded();
    });
    // Row is -1 when nothing is selected, which turns everything off. With three lists, row 0
    // can't go up, and row 2 can't go down as 2 + 1 is not below 3.
    connect(AddedView, &QListWidget::currentRowChanged, this, [this](int row) {
        const bool has = row >= 0;
        RemoveButton->setEnabled(has);
        UpButton->setEnabled(row > 0);
        DownButton->setEnabled(has && row + 1 < AddedView->count());
        ScoreBox->setEnabled(has);
        if (has) {
            showing_ = true;
            ScoreBox->setValue(AddedView->item(row)->data(Qt::UserRole + 1).toInt());
            showing_ = false;
        }
    });
    // Comes on Enter and also when the box merely loses focus, so the value is compared first: an
    // unchanged score must not cause all the lists to be read again.
    connect(ScoreBox, &QSpinBox::editingFinished, this, [this] {
        if (QListWidgetItem* item = AddedView->currentItem();
            item && item->data(Qt::UserRole + 1).toInt() != ScoreBox->value()) {
            item->setData(Qt::UserRole + 1, ScoreBox->value());
            ApplyAdded();
        }
    });
    auto* addedButtons = new QVBoxLayout;
    for (QPushButton* b : {AddButton, RemoveButton, UpButton, DownButton})
        addedButtons->addWidget(b);
    addedButtons->addStretch(1);
    auto* added = new QHBoxLayout;
    added->addWidget(AddedView, 1);
    added->addLayout(addedButtons);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Word list:"), PathLabel);
    form->addRow(QStringLiteral("Words:"), CountLabel);
    form->addRow(QString(), SourceLabel);
    form->addRow(QStringLiteral("Lists in use:"), ListsLabel);
    form->addRow(QStringLiteral("Added lists:"), added);
    form->addRow(QStringLiteral("Default &score of the selected list:"), ScoreBox);
    form->addRow(QStringLiteral("&Minimum score for fills:"), MinimumBox);

    ChooseButton = new QPushButton(QStringLiteral("Choose..."));
    DefaultButton = new QPushButton(QStringLiteral("Use the bundled list"));
    DefaultButton->setToolTip(QStringLiteral("Forget the chosen list and look for dic.txt in the usual places"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->addButton(ChooseButton, QDialogButtonBox::ActionRole);
    buttons->addButton(DefaultButton, QDialogButtonBox::ActionRole);
    // The Close button has the reject role, so rejected is the signal that ends the dialog. It
    // undoes nothing, as each edit was stored when made.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(ChooseButton, &QPushButton::clicked, this, [this] { Choose(); });
    connect(DefaultButton, &QPushButton::clicked, this, [this] { UseDefault(); });

    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(NoteLabel);
    column->addStretch(1);
    column->addWidget(buttons);

    Picker = new FileDialog(FileDialog::Kind::Open, this);
    Picker->Filter = QStringLiteral("Word lists (*.txt);;All files (*)");
    Picker->DefaultExt.clear();

    ShowAdded();
    Refresh();
    // Asked for after the labels and rows are filled, so the height fits their text; the width is
    // fixed.
    resize(620, sizeHint().height());
}

DictionaryDialog::~DictionaryDialog()
{
    delete Picker;
}

void DictionaryDialog::Refresh()
{
    // The manager empties DictionaryInUse when a load starts and sets it only when one succeeds,
    // so empty means no list is loaded.
    const bool loaded = !lists_.DictionaryInUse.isEmpty();
    PathLabel->setText(loaded ? QDir::toNativeSeparators(lists_.DictionaryInUse) : QStringLiteral("none loaded"));
    CountLabel->setText(QString::number(loaded ? lists_.Words().WordCount : 0));
    QStringList lists;
    const WordLists& in = lists_.Words().Lists;
    for (std::int32_t i = 0; i < in.ListCount(); ++i)
        lists << QStringLiteral("%1 (%2 entries)")
                     .arg(QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(in.Name(i)))))
                     .arg(in.List(i).Size());
    const std::string personal = PersonalListPath();
    ListsLabel->setText(lists.join(QLatin1Char('\n'))
                        + QStringLiteral("\nPersonal list (Add word, Never use this word): %1")
                              .arg(QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(personal)))));
    const QString chosen = WordListManager::ChosenDictionary();
    const QString searched = QStringLiteral("Found by the search for dic.txt: the working folder, "
                                            "the user's data folder, then the installed list.");
    // Plain string comparison is enough below: UseDictionary stores the absolute path, and
    // LoadWords records the same form in DictionaryInUse.
    if (chosen.isEmpty())
        SourceLabel->setText(searched);
    else if (chosen == lists_.DictionaryInUse)
        SourceLabel->setText(QStringLiteral("Chosen here."));
    else
        // The start-up could not load the choice and fell back.
        SourceLabel->setText(QStringLiteral("The chosen list %1 could not be loaded at start-up. ")
                                 .arg(QDir::toNativeSeparators(chosen))
                             + searched);
    DefaultButton->setEnabled(!chosen.isEmpty());
}

void DictionaryDialog::ShowAdded()
{
    showing_ = true;
    // Read before clear(), which resets the current row.
    const int row = AddedView->currentRow();
    AddedView->clear();
    for (const ListSource& l : WordListManager::AddedLists()) {
        const QString path = QFile::decodeName(QByteArray::fromStdString(l.Path));
        auto* item = new QListWidgetItem(QDir::toNativeSeparators(path), AddedView);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(l.Enabled ? Qt::Checked : Qt::Unchecked);
        // The visible text has the platform's separators, so the path as stored is kept in
        // UserRole and the default score in UserRole + 1. ApplyAdded reads both back from there.
        item->setData(Qt::UserRole, path);
        item->setData(Qt::UserRole + 1, l.DefaultScore);
    }
    showing_ = false;
    // Keeps the selection by row number, not by list. If row 2 was current and two rows are left,
    // min(2, 1) selects the new last one; an empty view gives -1.
    AddedView->setCurrentRow(std::min(row, AddedView->count() - 1));
    // Selecting -1 in a view already without a current row emits no currentRowChanged, so the
    // controls are turned off here.
    if (AddedView->count() == 0)
        for (QWidget* w : std::initializer_list<QWidget*>{RemoveButton, UpButton, DownButton, ScoreBox})
            w->setEnabled(false);
}

// The order of the rows becomes the order of the lists, and so decides whose score wins. ShowAdded
// replaces every item, so a pointer to an item taken before this call must not be used after it.
void DictionaryDialog::ApplyAdded()
{
    std::vector<ListSource> lists;
    for (int i = 0; i < AddedView->count(); ++i) {
        const QListWidgetItem* item = AddedView->item(i);
        lists.push_back({QFile::encodeName(item->data(Qt::UserRole).toString()).toStdString(),
                         item->checkState() == Qt::Checked, item->data(Qt::UserRole + 1).toInt()});
    }
    // Has to come before ReloadWords, which takes the added lists from the settings and not from
    // this dialog.
    WordListManager::StoreAddedLists(lists);
    lists_.ReloadWords();
    NoteLabel->setText(QStringLiteral("The word lists are in use from the next fill."));
    ShowAdded();
    Refresh();
}

void DictionaryDialog::AddList()
{
    // Choose shares this picker and leaves its own file name in it.
    Picker->FileName.clear();
    if (!Picker->Execute())
        return;
    std::vector<ListSource> lists = WordListManager::AddedLists();
    lists.push_back({QFile::encodeName(QFileInfo(Picker->FileName).absoluteFilePath()).toStdString(), true,
                     DefaultListScore});
    // Stored first because ShowAdded draws its rows from the settings. The new row, last in order
    // among the added lists, is then made current, and ApplyAdded loads it.
    WordListManager::StoreAddedLists(lists);
    ShowAdded();
    AddedView->setCurrentRow(AddedView->count() - 1);
    ApplyAdded();
}

void DictionaryDialog::RemoveList()
{
    // takeItem hands the item over to the caller, which has to delete it.
    delete AddedView->takeItem(AddedView->currentRow());
    ApplyAdded();
}

void DictionaryDialog::MoveList(int by)
{
    const int row = AddedView->currentRow();
    const int to = row + by;
    if (row < 0 || to < 0 || to >= AddedView->count())
        return;
    showing_ = true;
    // The item is taken out before the insertion, so the target counts rows without it. Moving A
    // down in A, B, C leaves B, C, and inserting at 1 gives B, A, C.
    AddedView->insertItem(to, AddedView->takeItem(row));
    showing_ = false;
    // ShowAdded, called by ApplyAdded, keeps the current row number, so the moved item has to be
    // current beforehand.
    AddedView->setCurrentRow(to);
    ApplyAdded();
    AddedView->setCurrentRow(to);
}

void DictionaryDialog::Choose()
{
    Picker->FileName = lists_.DictionaryInUse;
    if (!Picker->Execute())
        return;
    if (lists_.UseDictionary(Picker->FileName))
        NoteLabel->setText(QStringLiteral("The new word list is in use from the next fill."));
    else
        NoteLabel->setText(QStringLiteral("The word list was not changed."));
    // Needed after a failure too: if the previous list could not be read again either, none is in
    // use now.
    Refresh();
}

void DictionaryDialog::UseDefault()
{
    if (lists_.UseDefaultDictionary())
        NoteLabel->setText(QStringLiteral("The bundled word list is in use from the next fill."));
    else
        NoteLabel->setText(QStringLiteral("The word list was not changed."));
    Refresh();
}

} // namespace quill
