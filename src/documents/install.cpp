#include "documents/install.h"

#include "documents/barcodes.h"
#include "documents/text_export.h"
#include "mainwindow/window/properties.h"

namespace q::documents {

void install(mainwindow::Tproperties& window)
{
    mainwindow::MainContext& c = window.context();
    installBarcodes(c);
    installTextExport(c);
}

} // namespace q::documents
