#include "platform/ActionManager.h"

#include <QAction>

namespace quill {

QHash<QString, QAction*>& ActionManager::table()
{
    static QHash<QString, QAction*> actions;
    return actions;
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
