#include "gridwindow/DocumentManager.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStyle>

#include "document/GridDocument.h"
#include "gridwindow/Fitting.h"
#include "gridwindow/ToolManager.h"
#include "gridwindow/GridView.h"

namespace quill {

DocumentManager::DocumentManager(QMdiArea* area, ToolManager& tools, QObject* parent)
    : QObject(parent), area_(area), tools_(tools)
{
    connect(area_, &QMdiArea::subWindowActivated, this, [this] { emit activeChanged(active()); });
}

QString DocumentManager::untitledBase()
{
    return QStringLiteral("New crossword");
}

QString DocumentManager::untitledName() const
{
    return QStringLiteral("%1 (%2)").arg(untitledBase()).arg(created_);
}

GridView* DocumentManager::create(const QString& path)
{
    ++created_;
    auto* w = new GridView(new GridDocument, this);
    QMdiSubWindow* sub = area_->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // The child's own Close item takes Ctrl+W on this desktop as well, which
    // would make the frame's File > Close key ambiguous: it keeps Ctrl+F4.
    if (QMenu* menu = sub->systemMenu())
        for (QAction* a : menu->actions()) {
            QList<QKeySequence> keys = a->shortcuts();
            if (keys.removeAll(QKeySequence(Qt::CTRL | Qt::Key_W)) > 0)
                a->setShortcuts(keys);
        }

    // The area's default place for a new child: the next step of the
    // cascade, before the creation handler fits the window.
    const QSize room = area_->viewport()->size();
    const int step = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
    const CascadePos pos = CascadeAt(area_->subWindowList().size() - 1, step, room.width(), room.height());
    sub->move(pos.Left, pos.Top);

    if (path.isEmpty())
        w->document().setUntitled(untitledName());
    else
        w->document().setPath(path);
    w->Setup();
    sub->show();
    area_->setActiveSubWindow(sub);
    return w;
}

GridView* DocumentManager::active() const
{
    QMdiSubWindow* sub = area_->currentSubWindow();
    return sub ? qobject_cast<GridView*>(sub->widget()) : nullptr;
}

QList<GridView*> DocumentManager::windows() const
{
    QList<GridView*> out;
    for (QMdiSubWindow* sub : area_->subWindowList())
        if (auto* w = qobject_cast<GridView*>(sub->widget()))
            out << w;
    return out;
}

void DocumentManager::activate(GridView* window)
{
    if (window && window->SubWindow())
        area_->setActiveSubWindow(window->SubWindow());
}

void DocumentManager::refresh()
{
    emit activeChanged(active());
}

} // namespace quill
