#include "document/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace quill {

void PutOnClipboard(const CellBlock& block)
{
    auto* mime = new QMimeData;
    mime->setText(QString::fromLatin1(block.ToText()));
    const std::string bytes = block.ToBytes();
    mime->setData(QString::fromLatin1(CellsMimeType), QByteArray(bytes.data(), qsizetype(bytes.size())));
    QGuiApplication::clipboard()->setMimeData(mime);
}

// The private form first: it keeps the fixed marks. Text from elsewhere
// must be plain ASCII; anything else is no grid.
std::optional<CellBlock> FromClipboard(QString* why)
{
    auto fail = [why](const QString& reason) -> std::optional<CellBlock> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime)
        return fail(QStringLiteral("the clipboard is empty"));
    if (mime->hasFormat(QString::fromLatin1(CellsMimeType))) {
        const QByteArray data = mime->data(QString::fromLatin1(CellsMimeType));
        if (auto b = CellBlock::FromBytes(std::string_view(data.constData(), std::size_t(data.size()))))
            return b;
    }
    if (!mime->hasText())
        return fail(QStringLiteral("the clipboard holds no text"));
    const QString text = mime->text();
    for (QChar c : text)
        if (c.unicode() > 127)
            return fail(QStringLiteral("the text holds \"%1\", which is not a letter A to Z").arg(c));
    const QByteArray ascii = text.toLatin1();
    std::string reason;
    auto block = CellBlock::FromText(std::string_view(ascii.constData(), std::size_t(ascii.size())), &reason);
    if (!block)
        return fail(QString::fromStdString(reason));
    return block;
}

} // namespace quill
