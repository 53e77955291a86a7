#include "documents/letters/correspondence_page.h"

#include "documents/correspondence.h"
#include "documents/letters/templates.h"
#include "mainwindow/commands.h"
#include "mainwindow/main_context.h"
#include "mainwindow/pages/page_kit.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/ui/prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListView>
#include <QWidget>

namespace q::documents {

using mainwindow::MainContext;
using mainwindow::pages::FolderView;

namespace {

FolderView* correspondenceList(MainContext& c)
{
    return c.window ? c.window->findChild<FolderView*>(QStringLiteral("Previouscoro")) : nullptr;
}

// Reads the folder of the list again: a folder made since it was last shown, a file added or removed.
void reread(FolderView& view, const QString& folder)
{
    view.setFolder(QString());
    view.setFolder(folder);
}

class DeleteKey : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            if (auto* view = qobject_cast<QListView*>(watched))
                return PreviouscoroKeyDown(*view, static_cast<QKeyEvent*>(event)->key());
        return false;
    }
};

} // namespace

void CopyFileTo(const QString& source, const QString& destination)
{
    QFile from(source);
    if (!from.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Cannot open file %1").arg(QDir::toNativeSeparators(source)));
    try {
        writeFileAtomically(destination, from.readAll());
    } catch (const std::exception&) {
        throw Error(QStringLiteral("Cannot create file %1").arg(QDir::toNativeSeparators(destination)));
    }
}

void BitBtn2Click(MainContext& c)
{
    const std::optional<qint64> property = mainwindow::currentProperty(c);
    if (!property)
        return;
    const QString file
        = ui::prompts().openFileName(c.window, QStringLiteral("Select document"), lettersFolder(c.session.NetDrive),
            QStringLiteral("Word Document (*.doc *.docx);;Publisher Document (*.pub *.pub.docx);;Excel Document "
                           "(*.xls);;Text Document (*.txt);;All (*)"));
    if (file.isEmpty())
        return;
    const QString folder = correspondenceFolder(c.session.NetDrive, *property);
    CopyFileTo(file, joinPath(folder, QFileInfo(file).fileName()));
    if (FolderView* view = correspondenceList(c))
        reread(*view, folder);
}

bool PreviouscoroKeyDown(QListView& list, int key)
{
    if (key != Qt::Key_Delete)
        return false;
    auto* view = qobject_cast<FolderView*>(&list);
    if (!view)
        return false;
    const QString file = view->selectedFile();
    if (!file.isEmpty() && QFileInfo(file).isFile())
        QFile::remove(file);
    reread(*view, view->folder());
    return true;
}

void installCorrespondencePage(MainContext& c)
{
    c.commands.connectHandler(QStringLiteral("BitBtn2Click"), [&c](const mainwindow::Invocation&) { BitBtn2Click(c); });
    if (FolderView* view = correspondenceList(c))
        view->installEventFilter(new DeleteKey(view));
}

} // namespace q::documents
