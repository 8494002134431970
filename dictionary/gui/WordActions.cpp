/*
 * Puts words with a score into the personal list, from a small dialog or straight from a menu.
 * Both commands that AddTo places in a menu end in Write, the one place that changes the file.
 * Write reports its own failures to the user, so callers get just a bool, and it emits
 * personalListChanged only after the file was written.
 */
#include "dictionary/gui/WordActions.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>

#include "dictionary/DictionaryPath.h"
#include "dictionary/WordList.h"
#include "platform/Platform.h"

namespace quill {

bool WordActions::Write(QWidget* parent, const QString& word, int score)
{
    const std::string path = PersonalListPath();
    if (path.empty()) {
        platform::ShowMessage(parent, QStringLiteral("There is no folder for the personal list: neither "
                                                     "XDG_DATA_HOME nor HOME names one."),
                              QStringLiteral("Quillory"), platform::MsgIcon::Error);
        return false;
    }
    std::string why;
    if (!SetPersonalScore(path, word.toStdString(), score, why)) {
        platform::ShowMessage(parent,
                              QStringLiteral("Could not write %1 to the personal list %2: %3")
                                  .arg(word, QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(path))),
                                       QString::fromLocal8Bit(why.c_str())),
                              QStringLiteral("Quillory"), platform::MsgIcon::Error);
        return false;
    }
    // The word list manager answers this by loading all lists again, within the emit, so the new
    // score is loaded before Write returns.
    emit personalListChanged();
    return true;
}

bool WordActions::AddWord(QWidget* parent, const QString& word)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("AddWordDialog"));
    dialog.setWindowTitle(QStringLiteral("Add word"));
    // A pattern such as C?T has an empty cell and is no word yet, so the field starts blank
    // instead.
    auto* text = new QLineEdit(word.contains(QLatin1Char('?')) ? QString() : word);
    text->setObjectName(QStringLiteral("WordEdit"));
    auto* score = new QSpinBox;
    score->setObjectName(QStringLiteral("ScoreBox"));
    score->setRange(0, MaxWordScore);
    score->setValue(DefaultListScore);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* form = new QFormLayout(&dialog);
    form->addRow(QStringLiteral("&Word:"), text);
    form->addRow(QStringLiteral("&Score (0 to 100):"), score);
    form->addRow(buttons);
    // Cancelling gives false just as a failed write does; only the failure shows a message.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return Write(parent, text->text(), score->value());
}

bool WordActions::NeverUse(QWidget* parent, const QString& word) { return Write(parent, word, 0); }

void WordActions::AddTo(QMenu* menu, QWidget* parent, const QString& word)
{
    // With parent as the context object, the connection ends when parent is destroyed, so the
    // captured pointer isn't used after that. The word is captured by value.
    menu->addAction(QStringLiteral("&Add word..."), parent, [this, parent, word] { AddWord(parent, word); });
    QAction* never = menu->addAction(QStringLiteral("&Never use this word"), parent,
                                     [this, parent, word] { NeverUse(parent, word); });
    never->setEnabled(!word.isEmpty() && !word.contains(QLatin1Char('?')));
}

} // namespace quill
