#pragma once
// Mail merge on real .docx files, our own. A template names its data columns by MERGEFIELD fields (simple ones, and
// complex ones whose instruction is split over several runs), in the body, headers, footers, tables and text boxes,
// with the \b, \f and format switches, and by typed «Column» placeholders that anyone can put into a letter. NEXT
// moves to the next record within one copy. A picture field (INCLUDEPICTURE over a MERGEFIELD, or the placeholder
// «picture:Column») takes the picture whose path the column holds.
//
// A template is outside input: a broken ZIP, an entry that expands without bound, a DTD or an external entity is
// refused with a message that names the cause, and markup characters in a value stay text.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace q::office {

// A data file in memory: the column line's names and the records, each holding one value per column (missing
// values read as empty).
struct MergeTable {
    QStringList columns;
    QList<QStringList> records;

    // The position of a column, by name in any case; of two columns with one name the first wins; -1 when none.
    int column(const QString& name) const;
    QString value(int record, const QString& name) const;
};

// Reads a tab-separated data file such as "merge.dat": Windows-1252, CR LF or LF. A record ends at a line end
// outside double quotes, so a quoted "Ad text" keeps its line breaks; the quotes round a value are dropped.
// Throws q::Error when the file cannot be read.
MergeTable readMergeTable(const QString& path);

enum class MergeKind {
    // "Nil": the template keeps its own merge type. One copy of the document per record, one after the other,
    // each on a new page; a template that its settings declare a catalogue merges as Catalogue.
    Letters,
    Catalogue, // the body is repeated for every record within one document ("Table")
};

struct MergeRequest {
    QString templatePath; // a .docx; a .doc is converted through the layout process first
    MergeKind kind = MergeKind::Letters;
    QString outputPath; // the merged .docx, written beside and renamed
    // The file on this workstation that a stored picture path names; empty when there is none (the picture is
    // then left out). Without it a path is taken as it is.
    std::function<QString(const QString&)> resolvePicture;
};

struct MergeResult {
    int copies = 0; // letters made (Letters), or records placed (Catalogue)
};

// Merges every record of the data into one document. Throws q::Error, naming the cause, for a missing, damaged or
// hostile template and for a field that names no column of the data (the message names the field); nothing is
// written then.
MergeResult mergeDocument(const MergeRequest& request, const MergeTable& data);

// The column names that a template's fields and placeholders use, each once, in the order they first appear.
// Throws q::Error as mergeDocument does.
QStringList templateFields(const QString& templatePath);

} // namespace q::office
