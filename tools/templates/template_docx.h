#pragma once
// The letters and report documents that Quandrel ships are kept as readable text and made into .docx by the build.
// The markup is small; resources/templates/README.md describes it. A field is written as a real MERGEFIELD
// complex field, so the documents merge in any word processor that knows mail merge, and a person can edit them
// there as any other letter.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace q::templates {

// A piece of a paragraph.
struct Inline {
    enum class Kind { Text, Field, Picture, Next, Date, Break };
    Kind kind = Kind::Text;
    QString text; // the text, or the column a field or picture names
    QString switches; // a field's switches, such as \b ", "
    bool bold = false;
    bool italic = false;
};
using Inlines = QList<Inline>;

struct Block {
    enum class Kind { Paragraph, Table, Rule, PageBreak };
    Kind kind = Kind::Paragraph;
    QString style = QStringLiteral("Normal"); // Title, Heading1, Heading2, Small, Normal
    enum class Align { Left, Centre, Right };
    Align align = Align::Left;
    Inlines inlines; // a paragraph
    QList<QList<Inlines>> rows; // a table: rows of cells
    QList<int> widths; // a table's column widths in percent
    bool grid = true; // a table with lines
};
using Blocks = QList<Block>;

struct Template {
    bool landscape = false;
    bool catalogue = false; // a list: the body is repeated for every record in one document
    int margins[4] = {20, 20, 20, 20}; // top, right, bottom, left, in millimetres
    QString title;
    Blocks header, footer, body;
};

// Reads the source of a template; throws q::Error naming the line of a mistake.
Template parseTemplate(const QString& source);

// The merge columns the template uses, fields and pictures alike, each once, in the order they first appear.
QStringList templateColumns(const Template& t);

// The .docx of the template, and the same written to a file (beside it and renamed). Throws q::Error.
QByteArray docxOf(const Template& t);
void writeDocx(const Template& t, const QString& path);

} // namespace q::templates
