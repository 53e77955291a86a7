#include "mainwindow/commands.h"
#include "mainwindow/pictures/pictures.h"

namespace q::mainwindow::pictures {

void install(MainContext& c)
{
    c.commands.connectHandler(QStringLiteral("TBPicGalleryClick"), [&c](const Invocation&) { Btnafterdark(c); });
    attachPictureViewers(c);
}

} // namespace q::mainwindow::pictures
