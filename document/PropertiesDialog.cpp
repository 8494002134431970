#include "document/PropertiesDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace quill {

PropertiesDialog::PropertiesDialog(const PuzzleInfo& info, QWidget* parent)
    : QDialog(parent), title_(new QLineEdit(QString::fromStdString(info.Title), this)),
      author_(new QLineEdit(QString::fromStdString(info.Author), this)),
      copyright_(new QLineEdit(QString::fromStdString(info.Copyright), this)),
      notes_(new QPlainTextEdit(QString::fromStdString(info.Notes), this))
{
    setWindowTitle(tr("Properties"));
    // Notes are free text, but Tab must still reach the buttons.
    notes_->setTabChangesFocus(true);
    auto* form = new QFormLayout(this);
    form->addRow(tr("&Title:"), title_);
    form->addRow(tr("&Author:"), author_);
    form->addRow(tr("&Copyright:"), copyright_);
    form->addRow(tr("&Notes:"), notes_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

PuzzleInfo PropertiesDialog::info() const
{
    return {title_->text().toStdString(), author_->text().toStdString(), copyright_->text().toStdString(),
            notes_->toPlainText().toStdString()};
}

} // namespace quill
