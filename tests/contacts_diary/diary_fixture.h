#pragma once
// The main window with the document and the diary commands installed, as the program installs them.
#include "contacts_diary/install.h"
#include "documents/install.h"
#include "window_fixture.h"

namespace q::test {

struct DiaryWindowFixture : WindowFixture {
    DiaryWindowFixture()
    {
        installMore = [](mainwindow::Tproperties& window) {
            documents::install(window);
            contacts_diary::install(window);
        };
    }
    // The task of that key, one field.
    Value taskField(qint64 did, const char* field)
    {
        return s.data->scalar(QStringLiteral("SELECT \"%1\" FROM task WHERE DID = ?").arg(QLatin1String(field)), {did});
    }
    qint64 taskCount() { return s.data->scalar(QStringLiteral("SELECT COUNT(*) FROM task")).toInteger(); }
};

} // namespace q::test
