// Every command's QAction under a stable id ("file.open", "fill.smart"):
// the command objects register their actions, and the frame builds its
// menus and toolbars from the ids, so no one needs the object that made
// an action to find it.
#pragma once

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QString>

class QAction;
class QObject;

namespace quill {

class ActionManager {
public:
    // A new action of owner's, registered under id. text carries its
    // access key ("&Open..."); the tool-tip is hint, or the text without
    // the access key. icon names a picture of the icons resource.
    static QAction* create(QObject* owner, const QString& id, const QString& text, const QString& icon = {},
                           const QList<QKeySequence>& keys = {}, const QString& hint = {});
    // The id must be new; the action stays its owner's.
    static void registerAction(QAction* action, const QString& id);
    static void unregisterAction(const QString& id);
    // The action with this id; null when none is registered.
    static QAction* action(const QString& id);
    static QList<QString> ids();

private:
    static QHash<QString, QAction*>& table();
};

} // namespace quill
