#pragma once
// Word documents written by code, with the markup a word processor writes: complex fields whose instructions are
// split over runs, simple fields, typed placeholders, tables, text boxes, headers and footers.
#include "platform/office/merge.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace q::test {

struct Docx {
    QString body; // the markup inside w:body, before the last section
    QString header; // the markup inside w:hdr; none when empty
    QString footer;
    QString sectionType; // the w:type of the last section, when one is wanted
    QList<std::pair<QString, QByteArray>> parts; // further parts, or parts to replace
    void write(const QString& path) const;
};

// Markup of a paragraph, of a run of text, of a field as Word writes it (begin, the instruction in the given pieces,
// separate, the result, end) and of a simple field.
QString para(const QString& content);
QString run(const QString& text);
QString field(const QStringList& instruction, const QString& result = QStringLiteral("\u00ABfield\u00BB"));
QString simpleField(const QString& instruction, const QString& result = QStringLiteral("\u00ABfield\u00BB"));
QString cellTable(const QString& cellContent, int widthTwips = 4000);
QString textBox(const QString& content, qint64 cx = 2286000, qint64 cy = 914400);
QString pageBreak();

// The text of a part's paragraphs, tabs as "\t" and line breaks as "\n"; a text box's paragraphs follow the
// paragraph that holds it.
QStringList paragraphs(const QString& docx, const QString& part = QStringLiteral("word/document.xml"));
QByteArray partOf(const QString& docx, const QString& part);
QStringList partNames(const QString& docx);

// A data table of columns and records.
office::MergeTable data(const QStringList& columns, const QList<QStringList>& records);

// The text of a PDF, through pdftotext; empty when it is not installed.
QString pdfText(const QString& pdf);

} // namespace q::test
