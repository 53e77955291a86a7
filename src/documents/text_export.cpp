#include "documents/text_export.h"

#include "documents/merge_files.h"
#include "mainwindow/commands.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/lists/current_list.h"
#include "mainwindow/main_context.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/paths.h"
#include "platform/ui/prompts.h"

namespace q::documents {

void Exporttextfile1Click(mainwindow::MainContext& c)
{
    using mainwindow::Subject;
    const QString path = joinPath(c.session.ProgramDir, QStringLiteral("exportdata.xls"));
    StandardMergeRecord record(c.data.db(), mergeSettings(c));
    const mainwindow::BusyCursor busy;
    DataFile file = record.header({QStringLiteral("ID"), QStringLiteral("NameID")});

    // The list as it is shown (its rows, not the tag set), in its order.
    const mainwindow::ListKind kind = c.lists.kind();
    const bool people = mainwindow::subjectOf(kind) == Subject::People;
    QList<qint64> keys;
    if (db::DataSet* list = c.lists.navigator(); list && list->isOpen())
        keys = mainwindow::CurrentList::keysOf(*list, mainwindow::keyFieldOf(kind));
    if (keys.size() > 100) {
        const ui::Answer a = ui::prompts().message(c.window,
            QStringLiteral("You are about to export %1 records. Do you want to do this?").arg(keys.size()),
            ui::Icon::Warning, ui::Answer::Yes | ui::Answer::No, ui::Answer::No);
        if (a != ui::Answer::Yes) {
            writeDataFile(path, file); // the column line alone, and nothing is opened
            return;
        }
    }
    const QList<MergeSubject> subjects
        = people ? personSubjects(c.data.db(), keys) : propertySubjects(c.data.db(), keys);
    const mainwindow::Progress progress = mainwindow::statusProgress(c);
    for (int i = 0; i < subjects.size(); ++i) {
        const MergeSubject& s = subjects.at(i);
        record.append(file, s,
            {s.propertyId < 0 ? QString() : QString::number(s.propertyId),
                s.nameId.isNull() ? QString() : s.nameId.toText()});
        if (progress && i % 100 == 99)
            progress(QStringLiteral("Exporting records"), i + 1, static_cast<int>(subjects.size()));
    }
    mainwindow::clearProgress(c);
    writeDataFile(path, file);
    ui::prompts().openDocument(path);
}

void installTextExport(mainwindow::MainContext& c)
{
    c.commands.connectHandler(
        QStringLiteral("Exporttextfile1Click"), [&c](const mainwindow::Invocation&) { Exporttextfile1Click(c); });
}

} // namespace q::documents
