#pragma once
// Connects the commands of letters, e-mail, SMS, report documents and the preview to the main window.
namespace q::mainwindow {
class Tproperties;
}

namespace q::documents {

void install(mainwindow::Tproperties& window);

} // namespace q::documents
