#pragma once
// A .docx as what it is: a ZIP package of parts. Reading takes every part into memory within limits, because a
// template is outside input: a damaged archive, parts that expand without bound or far beyond their packed size
// (each part, and the package as a whole), and any XML part that declares a DOCTYPE are refused with a message
// that names the file and the cause.
//
// Nothing read from a package reaches outside it: every relationship to an outside target is dropped, except a
// hyperlink's, with the references to it (a linked picture keeps no link, a linked object, a subdocument, an
// alternative chunk or an attached template goes), and the fields that bring in another file (INCLUDETEXT,
// INCLUDE, LINK, DDE, DDEAUTO, IMPORT, and INCLUDEPICTURE of a fixed path) keep only the result they show. An
// INCLUDEPICTURE whose path is made of fields stays: the merge fills it with the record's picture.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <pugixml.hpp>

namespace q::office {

struct PackageLimits {
    qint64 partSize = 128ll << 20; // bytes one part may expand to
    qint64 totalSize = 200ll << 20; // bytes all parts together may expand to; a letter with its pictures needs a tenth
    // How many times its packed size a part of more than 64 KiB, and the package once it expands to more than
    // 1 MiB, may expand to. Word's XML packs to a tenth or a twentieth.
    qint64 ratio = 200;
    int parts = 10000;
};

class Package {
public:
    // Reads the package at path; `what` names it in messages ("The template \"x.docx\""). Throws q::Error.
    static Package read(const QString& path, const QString& what, const PackageLimits& limits = {});

    QList<QString> names() const { return order_; }
    // Part names compare without regard to case, as the package format has it.
    bool contains(const QString& name) const;
    QByteArray part(const QString& name) const;
    void setPart(const QString& name, const QByteArray& bytes);
    void removePart(const QString& name);

    // Writes the package beside path and renames it into place. Parts whose names end in one of the packed
    // picture formats are stored as they are; the others are deflated at `level` (1 fastest .. 9 smallest).
    // Throws q::Error naming the path.
    void write(const QString& path, int level = 6) const;

    // The main document part, as the package's relationships name it ("word/document.xml" as a rule).
    QString mainDocument() const;

    QString what() const { return what_; }

private:
    void dropOutsideReferences();
    QString what_;
    QList<QString> order_;
    QHash<QString, QByteArray> parts_; // by the name in lower case
};

// Parses one XML part of the package: a DOCTYPE (and with it any DTD or external entity) is refused, and so is
// markup that is not well formed. Throws q::Error naming the package and the part.
void parseXml(pugi::xml_document& doc, const QByteArray& bytes, const QString& what, const QString& part);

// The XML of a document, as one UTF-8 string without added white space.
QByteArray xmlBytes(const pugi::xml_node& node);

// A relationship part's entries, and the name of the relationship part of a part ("word/_rels/document.xml.rels").
struct Relationship {
    QString id;
    QString type; // the full type URI
    QString target; // as written: relative to the part's folder, or absolute from the package root
    bool external = false;
};
QString relationshipPart(const QString& partName);
// The relationships of a part; none when it has no relationship part. Throws q::Error as parseXml does.
QList<Relationship> readRelationships(const Package& package, const QString& partName);
// A target resolved against the folder of the part that names it ("header1.xml" from "word/document.xml" is
// "word/header1.xml").
QString resolveTarget(const QString& partName, const QString& target);

} // namespace q::office
