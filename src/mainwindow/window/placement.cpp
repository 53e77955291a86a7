#include "mainwindow/window/placement.h"

#include "mainwindow/main_context.h"
#include "mainwindow/window/properties.h"
#include "platform/ui/list_panel.h"

#include <QMainWindow>
#include <QScreen>

namespace q::mainwindow {

void centreOver(QWidget* window, const QWidget* area)
{
    if (!window || !area || !area->isVisible())
        return;
    const QPoint middle = area->mapToGlobal(area->rect().center());
    const QSize size = window->size().isValid() ? window->size() : window->sizeHint();
    const QRect frame(QPoint(middle.x() - size.width() / 2, middle.y() - size.height() / 2), size);
    // A window larger than the area still stands whole on the screen.
    window->move(onScreen(frame, area).topLeft());
}

QRect onScreen(QRect frame, const QWidget* area)
{
    if (const QScreen* screen = area ? area->screen() : nullptr) {
        const QRect room = screen->availableGeometry();
        frame.moveRight(std::min(frame.right(), room.right()));
        frame.moveBottom(std::min(frame.bottom(), room.bottom()));
        frame.moveLeft(std::max(frame.left(), room.left()));
        frame.moveTop(std::max(frame.top(), room.top()));
    }
    return frame;
}

QWidget* mainArea(const MainContext& c)
{
    if (auto* frame = qobject_cast<Tproperties*>(c.window))
        return frame->centralWidget() ? frame->centralWidget() : frame;
    return c.window;
}

QWidget* listArea(const MainContext& c)
{
    if (auto* frame = qobject_cast<Tproperties*>(c.window))
        if (QWidget* panel = frame->centrePanel(frame->frontPanel()))
            return panel;
    return mainArea(c);
}

} // namespace q::mainwindow
