#include "mainwindow/commands.h"
#include "mainwindow/pictures/pictures.h"
#include "mainwindow/window/properties.h"
#include "platform/ui/list_panel.h"

#include <QEvent>

namespace q::mainwindow::pictures {

namespace {

// The detail pages may be built after the window is: each time the detail panel is shown, a frame that has no
// viewer yet gets one.
class AttachOnShow : public QObject {
public:
    AttachOnShow(MainContext& c, QObject* parent) : QObject(parent), c_(c) { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            attachPictureViewers(c_);
        return QObject::eventFilter(watched, event);
    }

private:
    MainContext& c_;
};

} // namespace

void install(MainContext& c)
{
    c.commands.connectHandler(QStringLiteral("TBPicGalleryClick"), [&c](const Invocation&) { Btnafterdark(c); });
    attachPictureViewers(c);
    if (auto* window = qobject_cast<Tproperties*>(c.window))
        if (QWidget* details = window->detailPanel())
            details->installEventFilter(new AttachOnShow(c, details));
}

} // namespace q::mainwindow::pictures
