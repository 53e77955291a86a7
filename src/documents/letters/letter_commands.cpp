#include "documents/letters/letter_commands.h"

#include "documents/letters/run_data.h"
#include "documents/letters/templates.h"
#include "documents/letters/word_run.h"
#include "mainwindow/commands.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"
#include "mainwindow/window/command_surface.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/ui/prompts.h"

namespace q::documents {

using mainwindow::Invocation;
using mainwindow::MainContext;

namespace {

const QString documentsFilter = QStringLiteral("Documents (*.doc *.docx)");

QString pickLetter(MainContext& c, const QString& title, const QString& filter)
{
    return ui::prompts().openFileName(c.window, title, lettersFolder(c.session.NetDrive), filter);
}

// A run for the current record: its data file, and the client that a print files for.
WordRun clientRun(MainContext& c)
{
    const RunData data = writeRunData(c, DataLayout::Merge, currentSubjects(c));
    WordRun run;
    run.MergeFilePath = data.MergeFilePath;
    run.data = data.file.table;
    if (!data.subjects.isEmpty()) {
        run.CorrespondenceId = data.subjects.first().propertyId;
        run.CorrespondenceNameId = data.subjects.first().nameId;
    }
    return run;
}

} // namespace

void word1Click(MainContext& c)
{
    WordRun run = clientRun(c);
    run.RunMergeNow = false;
    run.TemplatePath = pickLetter(c, QStringLiteral("Select document"), documentsFilter);
    if (!run.TemplatePath.isEmpty())
        ActivateWord(c, run);
}

void MailThisClient(MainContext& c)
{
    WordRun run = clientRun(c);
    // Without a current record there is no client to file the letter for.
    run.FileForClient = !run.data.records.isEmpty();
    run.TemplatePath = pickLetter(c, QStringLiteral("Select document"), documentsFilter);
    if (!run.TemplatePath.isEmpty())
        ActivateWord(c, run);
}

void MailMerge(MainContext& c, MergeTarget target)
{
    bool mergeNow = true;
    if (target == MergeTarget::Word)
        mergeNow
            = ui::prompts().message(c.window, QStringLiteral("Do you want to edit the merge document before merging ?"),
                  ui::Icon::Question, ui::Answer::Yes | ui::Answer::No)
            != ui::Answer::Yes;
    const QList<MergeSubject> list = listSubjects(c);
    if (list.size() > 100
        && !ui::askYesNo(c.window,
            QStringLiteral("You are about to merge ") + QString::number(list.size())
                + QStringLiteral(" records. Do you want to do this?"),
            ui::Icon::Warning)) {
        writeDeclinedRunData(c, DataLayout::Merge);
        return;
    }
    QList<MergeSubject> mailable;
    for (const MergeSubject& s : list)
        if (isMailable(c.data.db(), s))
            mailable.append(s);
    const RunData data = writeRunData(c, DataLayout::Merge, mailable);

    WordRun run;
    run.MergeFilePath = data.MergeFilePath;
    run.data = data.file.table;
    run.RunMergeNow = mergeNow;
    run.LogForList = true;
    run.merged = data.subjects;
    run.TemplatePath = target == MergeTarget::Word ? pickLetter(c, QStringLiteral("Select document"), documentsFilter)
                                                   : pickLetter(c, QStringLiteral("Select a publication"),
                                                       QStringLiteral("Publisher documents (*.pub *.pub.docx)"));
    if (!run.TemplatePath.isEmpty())
        ActivateWord(c, run);
}

void EditStandarLetters(MainContext& c, int tag)
{
    const QList<mainwindow::StandardLetter> letters = mainwindow::standardLetters();
    const auto letter = std::find_if(
        letters.begin(), letters.end(), [tag](const mainwindow::StandardLetter& l) { return l.tag == tag; });
    if (letter == letters.end())
        return;
    WordRun run = clientRun(c);
    run.TemplatePath = joinPath(c.session.NetDrive, letter->templatePath);
    if (isPublication(run.TemplatePath)) {
        openTemplate(run.TemplatePath);
        return;
    }
    run.RunMergeNow = false;
    ActivateWord(c, run);
}

void installLetters(MainContext& c)
{
    mainwindow::Commands& k = c.commands;
    k.connectHandler(QStringLiteral("word1Click"), [&c](const Invocation&) { word1Click(c); });
    k.connectHandler(QStringLiteral("MailThisClient"), [&c](const Invocation&) { MailThisClient(c); });
    k.connectHandler(QStringLiteral("MailmergeClick"), [&c](const Invocation&) { MailMerge(c, MergeTarget::Word); });
    k.connectHandler(
        QStringLiteral("AdvToolBarButton2Click"), [&c](const Invocation&) { MailMerge(c, MergeTarget::Publisher); });
    k.connectHandler(QStringLiteral("EditStandarLetters"), [&c](const Invocation& i) { EditStandarLetters(c, i.tag); });
}

} // namespace q::documents
