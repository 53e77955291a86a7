#include "platform/db/schema.h"

#include "platform/base/error.h"
#include "platform/base/text.h"

namespace q::db {

QString tableKey(const QString& name)
{
    QString n = lowerAscii(name.trimmed());
    if (n.endsWith(u".dat"))
        n.chop(4);
    return n;
}

int TableDef::fieldIndex(const QString& f) const
{
    for (qsizetype i = 0; i < fields.size(); ++i)
        if (equalsNoCase(fields[i].name, f))
            return static_cast<int>(i);
    return -1;
}

const FieldDef* TableDef::field(const QString& f) const
{
    const int i = fieldIndex(f);
    return i < 0 ? nullptr : &fields[i];
}

const IndexDef* TableDef::index(const QString& n) const
{
    for (const IndexDef& ix : indexes)
        if ((n.isEmpty() && ix.isPrimary()) || (!n.isEmpty() && equalsNoCase(ix.name, n)))
            return &ix;
    return nullptr;
}

const IndexDef* TableDef::primary() const
{
    for (const IndexDef& ix : indexes)
        if (ix.isPrimary())
            return &ix;
    return nullptr;
}

const IndexDef* TableDef::indexOn(const QStringList& wanted) const
{
    const auto starts = [&](const IndexDef& ix) {
        if (ix.fields.size() < wanted.size())
            return false;
        for (qsizetype i = 0; i < wanted.size(); ++i)
            if (!equalsNoCase(ix.fields[i], wanted[i]))
                return false;
        return true;
    };
    if (const IndexDef* p = primary(); p && starts(*p))
        return p;
    for (const IndexDef& ix : indexes)
        if (starts(ix))
            return &ix;
    return nullptr;
}

bool TableDef::isIndexed(const QString& f) const
{
    for (const IndexDef& ix : indexes)
        for (const QString& name : ix.fields)
            if (equalsNoCase(name, f))
                return true;
    return false;
}

Catalogue::Catalogue(QList<TableDef> tables)
{
    for (TableDef& t : tables)
        add(std::move(t));
}

void Catalogue::add(TableDef table)
{
    table.name = tableKey(table.name);
    table.alias = upperAscii(table.alias);
    owned_.push_back(std::make_unique<TableDef>(std::move(table)));
    tables_.append(owned_.back().get());
}

const TableDef* Catalogue::find(const QString& name) const
{
    const QString key = tableKey(name);
    for (const TableDef* t : tables_)
        if (t->name == key)
            return t;
    return nullptr;
}

const TableDef& Catalogue::get(const QString& name) const
{
    if (const TableDef* t = find(name))
        return *t;
    throw Error(QStringLiteral("The table %1 is not known to this program.").arg(name));
}

QList<const TableDef*> Catalogue::tablesOf(const QString& alias) const
{
    QList<const TableDef*> out;
    const QString a = upperAscii(alias);
    for (const TableDef* t : tables_)
        if (t->alias == a)
            out.append(t);
    return out;
}

} // namespace q::db
