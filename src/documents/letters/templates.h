#pragma once
// Which file a document name stands for. Letters and report styles are named as the agency knows them: the
// template "x.doc" is that file when it exists, else "x.docx" (templates ship as .docx); a publication "x.pub" is
// the template "x.pub.docx", merged the same way.
#include <QString>

namespace q::documents {

// A publication by its extension: ".pub", or ".pub.docx", in any case. A ".pub" elsewhere in a name or a folder
// ("the .public notes.docx") does not make one.
bool isPublication(const QString& path);

// The file of a template name, found in any letter case; empty when there is none.
QString templateFile(const QString& path);
// The same, or q::Error naming the document when there is none; for a publication of another program ("x.pub"
// itself) it names the "x.pub.docx" that is merged in its place.
QString existingTemplate(const QString& path);

// The folders of the data root that documents are picked from.
QString lettersFolder(const QString& NetDrive);
QString reportsFolder(const QString& NetDrive);

// The shell's "open" of a template's file, as the desktop opens it (a letter in the word processor); q::Error
// when the file is missing or nothing could open it.
void openTemplate(const QString& path);

} // namespace q::documents
