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
#include "platform/base/text.h"
#include "platform/db/database.h"
#include "platform/office/document_window.h"
#include "platform/ui/application.h"
#include "platform/ui/prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace q::documents {

using mainwindow::MainContext;

namespace {

QString csvField(const QString& value)
{
    if (!value.contains(u',') && !value.contains(u'"') && !value.contains(u'\n') && !value.contains(u'\r'))
        return value;
    return u'"' + QString(value).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

QByteArray csvOf(const office::MergeTable& data)
{
    auto line = [](const QStringList& fields, qsizetype count) -> QString {
        QStringList out;
        for (qsizetype i = 0; i < count; ++i)
            out.append(csvField(fields.value(i)));
        return out.join(u',') + QStringLiteral("\r\n");
    };
    QString text = line(data.columns, data.columns.size());
    for (const QStringList& record : data.records)
        text += line(record, data.columns.size());
    return toWindows1252(text);
}

// The template opened for editing in the desktop's word processor. The word processor takes its mail-merge data
// from a comma-separated file, so the run's records are put beside the template; should that folder refuse it,
// the user is told and the template opens all the same.
void editTemplate(MainContext& c, const QString& document, const WordRun& run)
{
    try {
        writeFileAtomically(dataBesidePath(document), csvOf(run.data));
    } catch (const std::exception& e) {
        ui::warn(c.window,
            QStringLiteral("The data of the merge could not be put beside the document: %1").arg(messageOf(e)));
    }
    if (!ui::prompts().openDocument(document))
        throw Error(QStringLiteral("No program could open %1.").arg(QDir::toNativeSeparators(document)));
}

void logList(MainContext& c, const QList<MergeSubject>& merged, const QString& line)
{
    db::Database& db = c.data.db();
    const QDate today = q::today();
    db::Database::Slices slices(db);
    for (const MergeSubject& s : merged)
        slices.record([&] {
            LogClientContact(
                db, {s.propertyId, s.nameId, line, QStringLiteral("Mail merge"), QStringLiteral("Mail")}, today);
        });
    slices.finish();
}

} // namespace

QString dataBesidePath(const QString& document)
{
    const QFileInfo info(document);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(" data.csv"));
}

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
        CopyFileTo(document, path);
        filing.FileForClient = false;
        LogClientContact(c.data.db(),
            {filing.CorrespondenceId, filing.CorrespondenceNameId, QFileInfo(path).fileName(),
                QStringLiteral("Mail merge"), QStringLiteral("Mail")},
            moment.date());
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
        editTemplate(c, document, run);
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
            [&c, filing](const QString& printed) { Save_Correspondance(c, *filing, printed); }, c.window);
    } catch (...) {
        // The window owns the document only once it stands; before that the folder is ours to remove.
        QDir(folder).removeRecursively();
        throw;
    }
}

} // namespace q::documents
