#pragma once
// The feeds' reads and writes of single fields by key, through the shared plain writes
// (mainwindow::updateRows and insertRow: each value stored as its field declares it).
#include "data_exchange/feeds/stored_form.h"
#include "mainwindow/upkeep/upkeep_support.h"

namespace q::data_exchange {

// The fields of one write, named as they are set.
class RowFields {
public:
    RowFields(db::Database& db, const char* table) : db_(db), table_(QString::fromLatin1(table)) { }
    RowFields& set(const QString& field, const Value& value)
    {
        values_.append({field, value});
        return *this;
    }
    bool isEmpty() const { return values_.isEmpty(); }
    // The rows whose key field holds the key; nothing when no field was set.
    void update(const QString& keyField, const Value& key)
    {
        if (!values_.isEmpty())
            mainwindow::updateRows(db_, table_, keyField, key, values_);
    }
    void insert() { mainwindow::insertRow(db_, table_, values_); }
    // The row of the key: updated when there is one, else added with the key and the fields, in one statement.
    void save(const QString& keyField, const Value& key)
    {
        if (mainwindow::rowExists(db_, table_, keyField, key)) {
            update(keyField, key);
            return;
        }
        values_.prepend({keyField, key});
        insert();
    }

private:
    db::Database& db_;
    QString table_;
    mainwindow::FieldValues values_;
};

// A field of the first row (in rowid order) whose key field holds the key; null without such a row.
inline Value rowValue(
    db::Database& db, const char* table, const QString& field, const QString& keyField, const Value& key)
{
    return stored::field(db, table, keyField.toLatin1().constData(), key, field.toLatin1().constData());
}

} // namespace q::data_exchange
