#pragma once
// ActivateWord: the one document run of letters, report documents and publications. It merges a template with a
// data file and shows the merged document in the document window, or opens the template for editing. The filing
// that a print does (Save_Correspondance) is bound to the document that run merged: its client, its template and
// its switches, so that no later print of another document files or logs anything for it.
#include "documents/merge_files.h"
#include "platform/base/value.h"
#include "platform/office/merge.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace q::mainwindow {
struct MainContext;
}

namespace q::documents {

struct WordRun {
    QString MergeFilePath; // the data file as written, for the template opened for editing
    office::MergeTable data; // its records
    QString TemplatePath; // "x.doc" (or "x.docx"), a report style, or a publication "x.pub"
    office::MergeKind kind = office::MergeKind::Letters; // "Nil"; Catalogue is "Table"
    // True: merge now and show the merged document. False: open the template in the desktop's word processor,
    // whose data is the data file of the run in the program folder (with its companions), as the template's own
    // data link names it; nothing is then filed or logged, as no print of ours follows.
    bool RunMergeNow = true;
    // On printing: file the printed document in the client's correspondence folder and log the contact.
    bool FileForClient = false;
    // On printing: log the mailing for every merged record.
    bool LogForList = false;
    qint64 CorrespondenceId = 0; // the client's property
    Value CorrespondenceNameId; // the client
    QList<MergeSubject> merged; // the records of the data file, for LogForList
};

// What the print of one merged document files and logs. Each switch is cleared once its work is done, so that a
// second print of the same document files nothing more; a failed filing leaves its switch set, and a list logging
// that failed midway keeps only the records it has not logged yet.
struct Filing {
    QString TemplatePath;
    bool FileForClient = false;
    bool LogForList = false;
    qint64 CorrespondenceId = 0;
    Value CorrespondenceNameId;
    QList<MergeSubject> merged;
};

// Save_Correspondance: with FileForClient, the printed document is copied into the client's correspondence
// folder as stamp + " Mailed [" + the template's name up to its first "." + "].docx" (a suffix only when that name
// is taken) and the contact is logged with that file name as the notes line; when either fails, the copy goes
// again. With LogForList, the line stamp + " Mailed [" + base + "]" is logged for each merged record. The key word
// is "Mail merge", the kind "Mail".
void Save_Correspondance(mainwindow::MainContext& c, Filing& filing, const QString& document);

// The name a merged letter is filed under.
QString filedLetterName(const QDateTime& moment, const QString& TemplatePath);

void ActivateWord(mainwindow::MainContext& c, const WordRun& run);

} // namespace q::documents
