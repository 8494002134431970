#include "platform/ActionManager.h"

#include <QAction>
#include <QIcon>
#include <QRegularExpression>

namespace quill {

QHash<QString, QAction*>& ActionManager::table()
{
    static QHash<QString, QAction*> actions;
    return actions;
}

QAction* ActionManager::create(QObject* owner, const QString& id, const QString& text, const QString& icon,
                               const QList<QKeySequence>& keys, const QString& hint)
{
    auto* a = new QAction(text, owner);
    if (!icon.isEmpty())
        a->setIcon(QIcon(QStringLiteral(":/icons/%1.png").arg(icon)));
    QString tip = hint;
    if (tip.isEmpty()) {
        tip = text;
        tip.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    }
    a->setToolTip(tip);
    a->setShortcuts(keys);
    registerAction(a, id);
    return a;
}

void ActionManager::registerAction(QAction* action, const QString& id)
{
    Q_ASSERT_X(!table().contains(id), "ActionManager::registerAction", qPrintable(id));
    action->setObjectName(id);
    table().insert(id, action);
    // A frame made again (the tests make several) registers its actions anew.
    QObject::connect(action, &QObject::destroyed, [id, action] {
        if (table().value(id) == action)
            table().remove(id);
    });
}

void ActionManager::unregisterAction(const QString& id)
{
    table().remove(id);
}

QAction* ActionManager::action(const QString& id)
{
    return table().value(id);
}

QList<QString> ActionManager::ids()
{
    return table().keys();
}

} // namespace quill
