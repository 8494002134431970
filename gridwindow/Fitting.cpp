// Fitting a grid window into the frame, and ReMake.
#include "gridwindow/Fitting.h"

#include <algorithm>

#include <QMdiArea>
#include <QResizeEvent>
#include <QMdiSubWindow>

#include "gridwindow/GridView.h"
#include "platform/Platform.h"

namespace quill {

FitBounds FitWindow(FitVariant variant, const FitInput& in)
{
    FitBounds out{in.Left, in.Top, in.Width, in.Height};
    const int gridW = in.ColCount * in.CellWidth;
    const int gridH = in.RowCount * in.CellHeight;

    out.Width = 3 * in.EX + gridW + in.FrameW;
    out.Height = 3 * in.EY + gridH + in.FrameH;

    auto cutToRoom = [&] {
        if (in.AW < out.Width)
            out.Width = in.AW;
        if (in.AH < out.Height)
            out.Height = in.AH;
    };
    cutToRoom();

    // A cut side shows a scroll bar, which takes room from the other side.
    const int clientW = out.Width - in.FrameW;
    const bool hbar = variant == FitVariant::Create ? clientW < in.ImageW
                                                    : clientW - 3 * in.EX < gridW;
    if (hbar)
        out.Height += in.HS;
    const int clientH = out.Height - in.FrameH;
    const bool vbar = variant == FitVariant::Create ? clientH < in.ImageH
                                                    : clientH - 3 * in.EY < gridH;
    if (vbar)
        out.Width += in.VS;
    cutToRoom();

    // Pushed back from the right and the bottom only; by now the window is
    // no larger than the room, so this never moves it past 0.
    if (in.AW < out.Left + out.Width)
        out.Left = in.AW - out.Width;
    if (in.AH < out.Top + out.Height)
        out.Top = in.AH - out.Height;
    return out;
}

CascadePos CascadeAt(int index, int step, int AW, int AH)
{
    step = std::max(step, 1);
    const int places = std::max(1, std::min(AW, AH) / 2 / step);
    const int k = index % places;
    return {k * step, k * step};
}

void FitView(GridView* w, FitVariant variant)
{
    QMdiSubWindow* sub = w->SubWindow();
    if (!sub || !sub->mdiArea())
        return;
    // A maximised or minimised child keeps the size its state gives it.
    if (!w->StateNormal())
        return;

    // The room for children is the MDI area's viewport: the old frame's
    // client size less its bars and the client edge, which the "- 4" took
    // off, is exactly what the viewport already is.
    const QSize room = sub->mdiArea()->viewport()->size();
    const QMargins frame = sub->contentsMargins();

    FitInput in;
    in.EX = platform::EdgeWidth();
    in.EY = platform::EdgeHeight();
    in.HS = platform::HScrollHeight();
    in.VS = platform::VScrollWidth();
    in.AW = room.width();
    in.AH = room.height();
    in.Left = sub->x();
    in.Top = sub->y();
    in.Width = sub->width();
    in.Height = sub->height();
    in.FrameW = frame.left() + frame.right();
    in.FrameH = frame.top() + frame.bottom();
    in.ColCount = w->grid().ColCount;
    in.RowCount = w->grid().RowCount;
    in.CellWidth = w->CellWidth;
    in.CellHeight = w->CellHeight;
    in.ImageW = w->Image->BitmapWidth();
    in.ImageH = w->Image->BitmapHeight();

    const FitBounds b = FitWindow(variant, in);
    sub->setGeometry(b.Left, b.Top, b.Width, b.Height);
    w->CutToFit = b.Width < 3 * in.EX + in.ColCount * in.CellWidth + in.FrameW
                  || b.Height < 3 * in.EY + in.RowCount * in.CellHeight + in.FrameH;
}

namespace {

class RefitOnGrowth : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Resize) {
            const auto* r = static_cast<QResizeEvent*>(e);
            if (r->size().width() > r->oldSize().width() || r->size().height() > r->oldSize().height())
                if (auto* area = qobject_cast<QMdiArea*>(watched->parent()))
                    for (QMdiSubWindow* sub : area->subWindowList())
                        if (auto* w = qobject_cast<GridView*>(sub->widget()); w && w->CutToFit)
                            FitView(w, FitVariant::ReMake);
        }
        return QObject::eventFilter(watched, e);
    }
};

} // namespace

void RefitWhenRoomGrows(QMdiArea* area)
{
    area->viewport()->installEventFilter(new RefitOnGrowth(area));
}

void GridView::ReMake()
{
    GridView* W = this;
    const int gridW = W->grid().ColCount * W->CellWidth;
    const int gridH = W->grid().RowCount * W->CellHeight;
    // Shrink first, so the fitting sees no stale larger picture.
    W->Image->SetBitmapSize(std::min(W->Image->BitmapWidth(), gridW),
                            std::min(W->Image->BitmapHeight(), gridH));
    if (W->StateNormal() || W->Resizing)
        FitView(W, FitVariant::ReMake);
    W->Image->SetBitmapSize(gridW, gridH);
    W->RenumberAll();
}

} // namespace quill
