#include "documents/record_rows.h"

#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/database.h"

#include <QDir>

namespace q::documents {

Value Row::operator[](const QString& field) const
{
    if (!layout_)
        return {};
    auto it = layout_->at.constFind(field);
    if (it == layout_->at.cend())
        it = layout_->at.constFind(upperAscii(field));
    if (it == layout_->at.cend())
        throw Error(QStringLiteral("The table %1 has no field %2.").arg(layout_->table->name, field));
    return values_.isEmpty() ? Value() : values_.at(*it);
}

const FileLookup::Folder& FileLookup::folder(const QString& path)
{
    auto it = folders_.constFind(path);
    if (it != folders_.cend())
        return *it;
    Folder f;
    const QDir dir(path.isEmpty() ? QStringLiteral(".") : path);
    const auto note = [](QHash<QString, QString>& into, const QStringList& names) {
        for (const QString& n : names) {
            into.insert(n, n);
            if (!into.contains(lowerAscii(n)))
                into.insert(lowerAscii(n), n); // the first of two names that differ in case only
        }
    };
    note(f.files, dir.entryList(QDir::Files | QDir::Hidden | QDir::System));
    note(f.folders, dir.entryList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    return *folders_.insert(path, f);
}

QString FileLookup::file(const QString& path)
{
    const QString p = normalSlashes(path);
    const QStringList parts = p.split(u'/', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return {};
    QString built = p.startsWith(u'/') ? QStringLiteral("/") : QString();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts.at(i);
        if (part == u"." || part == u"..") {
            built = joinPath(built, part);
            continue;
        }
        const Folder& f = folder(built);
        const QHash<QString, QString>& names = i + 1 == parts.size() ? f.files : f.folders;
        auto hit = names.constFind(part);
        if (hit == names.cend())
            hit = names.constFind(lowerAscii(part));
        if (hit == names.cend())
            return {};
        built = built.isEmpty() ? *hit : joinPath(built, *hit);
    }
    return built;
}

QString FileLookup::underRoot(const QString& stored, const QString& root)
{
    if (stored.trimmed().isEmpty())
        return {};
    QString p = normalSlashes(stored);
    const bool drive = p.size() >= 2 && p.at(1) == u':';
    if (!drive) {
        const QString direct = file(p);
        if (!direct.isEmpty())
            return direct;
    } else {
        p = p.mid(2);
    }
    auto r = roots_.constFind(root);
    if (r == roots_.cend())
        r = roots_.insert(root, resolvePath(root));
    const QStringList parts = p.split(u'/', Qt::SkipEmptyParts);
    for (qsizetype start = 0; start < parts.size(); ++start) {
        const QString found = file(joinPath(*r, parts.mid(start).join(u'/')));
        if (!found.isEmpty())
            return found;
    }
    return {};
}

RowReader::RowReader(db::Database& db) : db_(db)
{
}

RowReader::~RowReader() = default;

const RowLayout& RowReader::layout(const QString& table)
{
    auto it = layouts_.find(table);
    if (it != layouts_.end())
        return **it;
    auto l = std::make_shared<RowLayout>();
    l->table = &db_.catalogue().get(table);
    QStringList names;
    for (const db::FieldDef& f : l->table->fields) {
        if (f.type == db::FieldType::Blob || f.type == db::FieldType::Graphic)
            continue;
        const int at = static_cast<int>(names.size());
        l->at.insert(f.name, at);
        l->at.insert(upperAscii(f.name), at);
        // A date column is read with its time of day, which only an imported row may carry ("Appraised on").
        l->types.append(f.type == db::FieldType::Date ? db::FieldType::DateTime : f.type);
        names.append(db::quoteName(f.name));
    }
    l->columns = names.join(u',');
    return **layouts_.insert(table, l);
}

QList<Row> RowReader::read(const QString& sql, const RowLayout& layout, const QList<Value>& values)
{
    db::Statement st = db_.prepare(sql);
    for (int i = 0; i < values.size(); ++i)
        st.bind(i + 1, values.at(i));
    QList<Row> rows;
    while (st.step()) {
        QList<Value> v;
        v.reserve(layout.types.size());
        for (int i = 0; i < layout.types.size(); ++i)
            v.append(st.value(i, layout.types.at(i)));
        rows.append(Row(&layout, std::move(v)));
    }
    return rows;
}

Row RowReader::first(const QString& table, const QString& keyField, const Value& key)
{
    const RowLayout& l = layout(table);
    if (key.isNull())
        return Row(&l, {});
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY rowid LIMIT 1")
                            .arg(l.columns, db_.qualified(*l.table), db::quoteName(keyField));
    const QList<Row> rows = read(sql, l, {key});
    return rows.isEmpty() ? Row(&l, {}) : rows.first();
}

QList<Row> RowReader::all(const QString& table, const QString& keyField, const Value& key, const QString& order)
{
    const RowLayout& l = layout(table);
    if (key.isNull())
        return {};
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4")
                            .arg(l.columns, db_.qualified(*l.table), db::quoteName(keyField),
                                order.isEmpty() ? QStringLiteral("rowid") : order + QStringLiteral(", rowid"));
    return read(sql, l, {key});
}

Row RowReader::cached(const QString& table, const QString& keyField, const Value& key)
{
    if (key.isNull())
        return Row(&layout(table), {});
    const QString id = table + u'\t' + QString::number(key.toInteger());
    auto it = cache_.constFind(id);
    if (it != cache_.cend())
        return *it;
    return *cache_.insert(id, first(table, keyField, Value(key.toInteger())));
}

// ---------------------------------------------------------------------------------------------------------------

RecordRows::RecordRows(RowReader& reader, const MergeSettings& settings, const MergeSubject& subject)
    : settings(settings), reader_(reader), subject_(subject)
{
}

const Row& RecordRows::property() const
{
    if (!read_[Property]) {
        rows_[Property] = reader_.first(QStringLiteral("property"), QStringLiteral("ID"), subject_.propertyId);
        read_[Property] = true;
    }
    return rows_[Property];
}

const Row& RecordRows::detail(Slot slot, const QString& table) const
{
    if (!read_[slot]) {
        rows_[slot] = reader_.first(table, QStringLiteral("ID"), subject_.propertyId);
        read_[slot] = true;
    }
    return rows_[slot];
}

const Row& RecordRows::person(Slot slot, const QString& table) const
{
    if (!read_[slot]) {
        rows_[slot] = reader_.first(table, QStringLiteral("NAMEID"), subject_.nameId);
        read_[slot] = true;
    }
    return rows_[slot];
}

QList<Row> RecordRows::purchaseHistory() const
{
    return reader_.all(QStringLiteral("purchist"), QStringLiteral("NAMEID"), subject_.nameId);
}

const Row& RecordRows::purchaser() const
{
    if (!read_[Purchaser]) {
        rows_[Purchaser]
            = reader_.first(QStringLiteral("name"), QStringLiteral("NAMEID"), property()[QStringLiteral("PURID")]);
        read_[Purchaser] = true;
    }
    return rows_[Purchaser];
}

const Row& RecordRows::purchaserMail() const
{
    if (!read_[PurchaserMail]) {
        rows_[PurchaserMail]
            = reader_.first(QStringLiteral("mailaddr"), QStringLiteral("NAMEID"), property()[QStringLiteral("PURID")]);
        read_[PurchaserMail] = true;
    }
    return rows_[PurchaserMail];
}

const Row& RecordRows::agentid() const
{
    if (!read_[Agentid]) {
        rows_[Agentid] = reader_.cached(QStringLiteral("agentid"), QStringLiteral("AGENTID"), Value(0));
        read_[Agentid] = true;
    }
    return rows_[Agentid];
}

Row RecordRows::look(const QString& table, const QString& keyField, const Value& key) const
{
    return reader_.cached(table, keyField, key);
}

} // namespace q::documents
