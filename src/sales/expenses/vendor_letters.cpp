#include "sales/expenses/vendor_letters.h"

#include "contacts_diary/canvassing/short_merge_record.h"
#include "documents/letters/run_data.h"
#include "documents/letters/templates.h"
#include "mainwindow/main_context.h"
#include "platform/base/paths.h"
#include "platform/ui/application.h"
#include "platform/ui/prompts.h"
#include "sales/expenses/expense_print.h"

namespace q::sales {

documents::WordRun vendorLetterRun(
    db::Database& db, const documents::MergeSettings& settings, const QList<qint64>& keys, bool allProperties)
{
    documents::WordRun run;
    run.MergeFilePath = joinPath(settings.ProgramDir, QStringLiteral("merge.dat"));
    contacts_diary::ShortMergeRecord record(db, settings);
    documents::DataFile file = record.header();
    for (const documents::MergeSubject& s : documents::propertySubjects(db, keys)) {
        if (allProperties && !documents::isMailable(db, s))
            continue;
        record.append(file, s.propertyId);
        run.merged.append(s);
    }
    documents::writeDataFile(run.MergeFilePath, file);
    documents::CreateCSVFormat(settings.ProgramDir, QStringLiteral("merge"));
    run.data = file.table;
    // The letter of one vendor is filed for the property it was merged for, whichever client the main window
    // shows.
    run.FileForClient = !allProperties && !run.merged.isEmpty();
    if (run.FileForClient) {
        run.CorrespondenceId = run.merged.first().propertyId;
        run.CorrespondenceNameId = run.merged.first().nameId;
    }
    return run;
}

void mailVendorStatements(mainwindow::MainContext& c, const ExpenseView& view, bool allProperties)
{
    db::Database& db = *c.session.data;
    QList<qint64> keys;
    if (allProperties)
        keys = expensePropertyKeys(db, view);
    else if (view.currentProperty != 0)
        keys = {view.currentProperty};
    documents::WordRun run;
    {
        ui::BusyCursor busy;
        run = vendorLetterRun(db, documents::mergeSettings(c), keys, allProperties);
    }
    run.TemplatePath = ui::prompts().openFileName(c.window, QStringLiteral("Select a document"),
        documents::lettersFolder(c.session.NetDrive), QStringLiteral("Documents (*.doc *.docx)"));
    if (run.TemplatePath.isEmpty())
        return;
    documents::ActivateWord(c, run);
}

} // namespace q::sales
