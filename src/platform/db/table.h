#pragma once
// Table: a cursor over one declared table, in the order of one of its indexes.
#include "platform/db/dataset.h"

namespace q::db {

class Table : public DataSet {
    Q_OBJECT
public:
    // The table is named as the catalogue knows it, in any case, with or without ".dat".
    Table(Database& db, const QString& table, QObject* parent = nullptr);

    const TableDef& def() const { return *def_; }

    // The order: an index by name (empty: the primary index), or the index that starts with the fields. The
    // current row stays current.
    void setIndex(const QString& indexName);
    void setIndexFields(const QStringList& fields);
    QString indexName() const { return index_ ? index_->name : QString(); }

    // Limits the rows to those whose first index fields lie between the two keys (both included).
    void setRange(const QList<Value>& from, const QList<Value>& to);
    void cancelRange();

    // Moves to the first row whose first index fields equal the key (with the index's case rule). Stays put and
    // answers false when there is none.
    bool findKey(const QList<Value>& key);
    // Moves to the first row whose index key is at or after the key.
    void findNearest(const QList<Value>& key);

    // A new row's key field, when left empty, is the highest key plus 1, taken inside the inserting transaction.
    void setAutoKey(const QString& field) { autoKey_ = field; }

    // Deletes every row, in one transaction.
    void emptyTable();

protected:
    QList<Column> describe() override;
    int keyStride() const override { return 1; }
    std::vector<qint64> readKeys() override;
    std::optional<Row> fetchRow(const qint64* key) override;
    std::vector<qint64> writeInsert(Row& buffer, const QList<bool>& changed) override;
    void writeUpdate(const qint64* key, const Row& buffer, const QList<bool>& changed) override;
    void writeDelete(const qint64* key) override;
    quint64 rowsVersion() const override;
    quint64 membershipVersion() const override;
    Row newRow() const override;
    int findRow(const QStringList& fields, const QList<Value>& values, LocateOptions options) const override;

private:
    QStringList orderFields() const;
    QString orderBy() const;
    // The condition and values that limit the rows: the master link and the range.
    QString limitCondition(QList<Value>& values) const;
    QString compareTerm(const QString& field, bool ignoreCase) const;

    const TableDef* def_;
    const IndexDef* index_ = nullptr;
    QStringList customOrder_;
    QList<Value> rangeFrom_, rangeTo_;
    bool ranged_ = false;
    QString autoKey_;
    QString selectSql_;
};

} // namespace q::db
