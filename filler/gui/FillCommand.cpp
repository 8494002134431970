// The fill command: Easy, Normal and Hard.
#include "shell/UnitMain.h"

#include <exception>
#include <new>

#include <QAction>
#include <QLabel>
#include <QPointer>

#include "filler/FillRun.h"
#include "filler/FillState.h"
#include "filler/gui/UnitRpog.h"
#include "gridwindow/UnitCros.h"
#include "platform/Platform.h"

namespace quill {

namespace {

// However a fill ends, even by an exception out of the search, the frame
// is usable again, the progress window is gone and the search is headless.
class FillSession {
public:
    explicit FillSession(TFormMain* main) : main_(main) { SetProgressServices(FormProg->Services); }
    ~FillSession()
    {
        SetProgressServices(nullptr);
        main_->Filling = false;
        main_->setEnabled(true);
        FormProg->hide();
    }
    FillSession(const FillSession&) = delete;
    FillSession& operator=(const FillSession&) = delete;

private:
    TFormMain* main_;
};

} // namespace

void TFormMain::ToolButton3Click(QObject* Sender)
{
    // The search dispatches events; a second fill must never start inside it.
    if (Filling)
        return;
    auto* button = qobject_cast<QAction*>(Sender);
    const int tag = button ? button->data().toInt() : 0;
    if (tag < 1 || tag > 3)
        return;
    Method = tag;

    QString failure;
    QPointer<TFormCros> target;
    {
        FillSession session(this);
        try {
            bool first = true;
            do {
                ResetFillRun();
                // A restart keeps to the window of the first run: while the
                // progress window is active the frame may report no active child.
                TFormCros* w = first ? ActiveCros() : target.data();
                first = false;
                if (!w)
                    break;
                target = w;
                PrepareGrid(*w, platform::TimeOfDayMs());
                const StartSlot start = ChooseStartSlot(*w);
                if (!start.Found)
                    break;

                Filling = true;
                setEnabled(false);
                FormProg->Label2->setText(QString::number(VariantCount));
                FormProg->show();
                w->Re(ReAll, 0);
                const bool filled = SearchFrom(*w, start);
                FormProg->Label2->setText(QString::number(VariantCount));
                setEnabled(true);
                if (!target)
                    break;
                w->Re(ReAll, 0);
                if (StopState == StopNone) {
                    const QString outcome = filled ? QStringLiteral("Yes!") : QStringLiteral("No!");
                    platform::ShowMessage(this, outcome, outcome);
                }
            } while (StopState == RestartPressed && !CloseAfterFill);
            if (StopState == StopTooDeep)
                failure = QStringLiteral("The fill stopped: the grid's chain of crossing words is too deep for the filler.");
        } catch (const std::bad_alloc&) {
            failure = QStringLiteral("The fill stopped: out of memory.");
        } catch (const std::exception& e) {
            failure = QStringLiteral("The fill stopped: %1").arg(QString::fromLocal8Bit(e.what()));
        }
    }

    if (!failure.isEmpty()) {
        if (target) {
            // Show what the search left in the grid; the user hears of the
            // memory shortage from the message below either way.
            try {
                target->Re(ReAll, 0);
            } catch (const std::bad_alloc&) {
            }
        }
        platform::ShowMessage(this, failure, ProgramTitle, platform::MsgIcon::Warning);
    }

    // A close that arrived during the fill was held back until the search
    // had let go of the grid window.
    if (CloseAfterFill) {
        CloseAfterFill = false;
        close();
    }
}

} // namespace quill
