#include "shell/DictionaryDialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "dictionary/DictionaryPath.h"
#include "dictionary/UnitWord.h"
#include "dictionary/WordList.h"
#include "platform/FileDialog.h"
#include "shell/UnitMain.h"

namespace quill {

DictionaryDialog::DictionaryDialog(TFormMain* main) : QDialog(main), main_(main)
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
    MinimumBox->setValue(TFormMain::MinimumScore());
    MinimumBox->setToolTip(QStringLiteral("Smart never uses a word scored below this"));
    connect(MinimumBox, &QSpinBox::valueChanged, this, [](int v) { TFormMain::StoreMinimumScore(v); });

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Word list:"), PathLabel);
    form->addRow(QStringLiteral("Words:"), CountLabel);
    form->addRow(QString(), SourceLabel);
    form->addRow(QStringLiteral("Lists in use:"), ListsLabel);
    form->addRow(QStringLiteral("&Minimum score for fills:"), MinimumBox);

    ChooseButton = new QPushButton(QStringLiteral("Choose..."));
    DefaultButton = new QPushButton(QStringLiteral("Use the bundled list"));
    DefaultButton->setToolTip(QStringLiteral("Forget the chosen list and look for dic.txt in the usual places"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->addButton(ChooseButton, QDialogButtonBox::ActionRole);
    buttons->addButton(DefaultButton, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(ChooseButton, &QPushButton::clicked, this, [this] { Choose(); });
    connect(DefaultButton, &QPushButton::clicked, this, [this] { UseDefault(); });

    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(NoteLabel);
    column->addStretch(1);
    column->addWidget(buttons);

    Picker = new TFileDialog(TFileDialog::Kind::Open, this);
    Picker->Filter = QStringLiteral("Word lists (*.txt);;All files (*)");
    Picker->DefaultExt.clear();

    Refresh();
    resize(520, sizeHint().height());
}

DictionaryDialog::~DictionaryDialog()
{
    delete Picker;
}

void DictionaryDialog::Refresh()
{
    const bool loaded = !main_->DictionaryInUse.isEmpty();
    PathLabel->setText(loaded ? QDir::toNativeSeparators(main_->DictionaryInUse) : QStringLiteral("none loaded"));
    CountLabel->setText(QString::number(loaded ? WordCount : 0));
    QStringList lists;
    const WordLists& in = LoadedWordLists().Lists;
    for (std::int32_t i = 0; i < in.ListCount(); ++i)
        lists << QStringLiteral("%1 (%2 entries)")
                     .arg(QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(in.Name(i)))))
                     .arg(in.List(i).Size());
    const std::string personal = PersonalListPath();
    ListsLabel->setText(lists.join(QLatin1Char('\n'))
                        + QStringLiteral("\nPersonal list (Add word, Never use this word): %1")
                              .arg(QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(personal)))));
    const QString chosen = TFormMain::ChosenDictionary();
    const QString searched = QStringLiteral("Found by the search for dic.txt: the working folder, "
                                            "the user's data folder, then the installed list.");
    if (chosen.isEmpty())
        SourceLabel->setText(searched);
    else if (chosen == main_->DictionaryInUse)
        SourceLabel->setText(QStringLiteral("Chosen here."));
    else
        // The start-up could not load the choice and fell back.
        SourceLabel->setText(QStringLiteral("The chosen list %1 could not be loaded at start-up. ")
                                 .arg(QDir::toNativeSeparators(chosen))
                             + searched);
    DefaultButton->setEnabled(!chosen.isEmpty());
}

void DictionaryDialog::Choose()
{
    Picker->FileName = main_->DictionaryInUse;
    if (!Picker->Execute())
        return;
    if (main_->UseDictionary(Picker->FileName))
        NoteLabel->setText(QStringLiteral("The new word list is in use from the next fill."));
    else
        NoteLabel->setText(QStringLiteral("The word list was not changed."));
    Refresh();
}

void DictionaryDialog::UseDefault()
{
    if (main_->UseDefaultDictionary())
        NoteLabel->setText(QStringLiteral("The bundled word list is in use from the next fill."));
    else
        NoteLabel->setText(QStringLiteral("The word list was not changed."));
    Refresh();
}

} // namespace quill
