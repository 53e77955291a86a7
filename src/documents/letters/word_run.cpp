#include "documents/letters/word_run.h"

#include "documents/correspondence.h"
#include "documents/letters/correspondence_page.h"
#include "documents/letters/templates.h"
#include "documents/office_desk.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/db/database.h"
#include "platform/office/document_window.h"
#include "platform/ui/application.h"
#include "platform/ui/prompts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <exception>
#include <memory>

namespace q::documents {

using mainwindow::MainContext;

namespace {

// The template opened for editing in the desktop's word processor. Its data is the run's data file in the program
// folder ("merge.dat", with the ".txt" copy and the ".csv" twin beside it), which a template's own data link names;
// nothing of the clients' is written into the shared letters folder.
void editTemplate(const QString& document)
{
    if (!ui::prompts().openDocument(document))
        throw Error(QStringLiteral("No program could open %1.").arg(QDir::toNativeSeparators(document)));
}

// Logs the list mailing in slices of about sliceMs, each committed whole, letting other writers in between; a
// record leaves the filing's list once its slice is committed, so that a print after a failure logs only the
// records that were not logged yet.
constexpr int sliceMs = 100;

void logList(MainContext& c, QList<MergeSubject>& merged, const QString& line)
{
    db::Database& db = c.data.db();
    const QDate today = q::today();
    while (!merged.isEmpty()) {
        qsizetype done = 0;
        std::exception_ptr failed;
        QElapsedTimer slice;
        slice.start();
        db.transact([&] {
            while (done < merged.size() && (done == 0 || slice.elapsed() < sliceMs)) {
                const MergeSubject& s = merged.at(done);
                try {
                    // A record is a savepoint of the slice: written whole or not at all.
                    LogClientContact(db,
                        {s.propertyId, s.nameId, line, QStringLiteral("Mail merge"), QStringLiteral("Mail")}, today);
                } catch (...) {
                    failed = std::current_exception();
                    return; // what went before is committed
                }
                ++done;
            }
        });
        merged.remove(0, done);
        if (failed)
            std::rethrow_exception(failed);
    }
}

} // namespace

QString filedLetterName(const QDateTime& moment, const QString& TemplatePath)
{
    return timeStamp(moment) + QStringLiteral(" Mailed [") + documentBase(TemplatePath) + QStringLiteral("].docx");
}

void Save_Correspondance(MainContext& c, Filing& filing, const QString& document)
{
    if (!filing.FileForClient && !filing.LogForList)
        return;
    const QDateTime moment = q::now();
    c.data.postPending();
    if (filing.FileForClient) {
        const QString folder = correspondenceFolder(c.session.NetDrive, filing.CorrespondenceId);
        const QString path = freeFilePath(folder, filedLetterName(moment, filing.TemplatePath));
        try {
            CopyFileTo(document, path);
            LogClientContact(c.data.db(),
                {filing.CorrespondenceId, filing.CorrespondenceNameId, QFileInfo(path).fileName(),
                    QStringLiteral("Mail merge"), QStringLiteral("Mail")},
                moment.date());
        } catch (...) {
            // A letter is filed and logged, or neither: the next print tries again.
            QFile::remove(path);
            throw;
        }
        filing.FileForClient = false;
    }
    if (filing.LogForList) {
        logList(c, filing.merged,
            timeStamp(moment) + QStringLiteral(" Mailed [") + documentBase(filing.TemplatePath) + u']');
        filing.LogForList = false;
    }
}

void ActivateWord(MainContext& c, const WordRun& run)
{
    const QString document = existingTemplate(run.TemplatePath);
    if (!run.RunMergeNow) {
        editTemplate(document);
        return;
    }
    // The merged document lies in a folder of its own, which its window takes over.
    const QString merged
        = office::DocumentWindow::privateDocumentPath(QFileInfo(document).completeBaseName() + QStringLiteral(".docx"));
    const QString folder = QFileInfo(merged).path();
    const QString root = c.session.NetDrive;
    try {
        ui::BusyCursor busy;
        officeDesk().merge(
            {document, run.kind, merged, [root](const QString& stored) { return findUnderRoot(stored, root); }},
            run.data);
        auto filing = std::make_shared<Filing>(Filing {run.TemplatePath, run.FileForClient, run.LogForList,
            run.CorrespondenceId, run.CorrespondenceNameId, run.merged});
        officeDesk().show(
            merged, QFileInfo(run.TemplatePath).fileName(),
            [&c, filing](const QString& printed) { Save_Correspondance(c, *filing, printed); },
            documentOwner(c.window));
    } catch (...) {
        // The window owns the document only once it stands; before that the folder is ours to remove.
        QDir(folder).removeRecursively();
        throw;
    }
}

} // namespace q::documents
