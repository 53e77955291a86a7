#pragma once
// Table declarations: the one place where a table's fields and indexes are written down. The catalogue holds
// them all; whatever walks "every table" walks the catalogue.
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace q::db {

enum class FieldType { String, Integer, Boolean, Float, Currency, Date, Time, DateTime, Memo, Blob, Graphic };

struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0; // characters of a String; 0 for every other type
    QString defaultValue; // the value a new row starts with, as text ("False", "0"); empty for none
    bool secret = false; // holds a sealed secret, which is exempt from the size
};

struct IndexDef {
    enum class Kind { Primary, Unique, CaseInsensitive, CaseSensitive };
    QString name; // empty for the primary index
    QStringList fields;
    Kind kind = Kind::CaseInsensitive;
    bool fullCompression = true; // recorded with the declaration; the engine has no use for it

    bool isPrimary() const { return kind == Kind::Primary; }
    bool isUnique() const { return kind == Kind::Primary || kind == Kind::Unique; }
    // Text keys of a case-insensitive index compare without regard to ASCII case; those of every other index,
    // the primary one included, compare exactly.
    bool ignoresCase() const { return kind == Kind::CaseInsensitive; }
};

struct TableDef {
    QString name; // lower case; also the name of the table in its file
    QString alias; // the database: VOXDATA, THEDIARY, CONFIGDATA or NET
    QList<FieldDef> fields;
    QList<IndexDef> indexes;
    int userVersion = 0; // major version recorded with the table

    int fieldIndex(const QString& field) const; // -1 when not declared; any case
    const FieldDef* field(const QString& name) const;
    const IndexDef* index(const QString& name) const; // any case; empty name is the primary index
    const IndexDef* primary() const;
    // The index whose fields start with the given fields (any case), the primary index first.
    const IndexDef* indexOn(const QStringList& fields) const;
    bool isIndexed(const QString& field) const; // the field is part of some index
};

// Built once before use; the declarations it hands out stay where they are for its lifetime.
class Catalogue {
public:
    Catalogue() = default;
    explicit Catalogue(QList<TableDef> tables);
    Catalogue(const Catalogue&) = delete;
    Catalogue& operator=(const Catalogue&) = delete;

    void add(TableDef table);
    // The declaration of a table named in any case, with or without ".dat"; nullptr when none.
    const TableDef* find(const QString& name) const;
    const TableDef& get(const QString& name) const; // throws q::Error when not declared
    const QList<const TableDef*>& tables() const { return tables_; }
    QList<const TableDef*> tablesOf(const QString& alias) const;

private:
    std::vector<std::unique_ptr<TableDef>> owned_;
    QList<const TableDef*> tables_;
};

// "property.DAT" and "PROPERTY" both name the table property.
QString tableKey(const QString& name);

} // namespace q::db
