#include "shell/DictionaryDialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dictionary/UnitWord.h"
#include "platform/FileDialog.h"
#include "shell/UnitMain.h"

namespace quill {

DictionaryDialog::DictionaryDialog(TFormMain* main) : QDialog(main), main_(main)
{
    setObjectName(QStringLiteral("DictionaryDialog"));
    setWindowTitle(QStringLiteral("Dictionary"));

    PathLabel = new QLabel;
    PathLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    PathLabel->setWordWrap(true);
    CountLabel = new QLabel;
    SourceLabel = new QLabel;
    SourceLabel->setWordWrap(true);
    NoteLabel = new QLabel;
    NoteLabel->setWordWrap(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Word list:"), PathLabel);
    form->addRow(QStringLiteral("Words:"), CountLabel);
    form->addRow(QString(), SourceLabel);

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
    const bool chosen = !TFormMain::ChosenDictionary().isEmpty();
    SourceLabel->setText(chosen ? QStringLiteral("Chosen here.")
                                : QStringLiteral("Found by the search for dic.txt: the working folder, "
                                                 "the user's data folder, then the installed list."));
    DefaultButton->setEnabled(chosen);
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
