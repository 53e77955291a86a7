#pragma once
// Select: a list's statement as a value. Sorting and filters replace a member, never a numbered line.
//
//   Select("P.ID,P.NAMEID,P.STREET").from("PROPERTY P").where("P.STREET IS NOT NULL").orderBy("P.STREET")
//
// Conditions are joined with AND. Each takes its values for its own '?' marks; named parameters (":BRANCH") are
// bound with bind(). A null text passes "<>" as an empty one would: against a text the statement says "IS NOT".
#include "platform/base/value.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace q::db {

class Select {
public:
    Select() = default;
    explicit Select(QString columns) : columns_(std::move(columns)) { }

    Select& from(QString sources)
    {
        from_ = std::move(sources);
        return *this;
    }
    Select& where(const QString& condition, const QList<Value>& values = {});
    Select& orderBy(QString order)
    {
        order_ = std::move(order);
        return *this;
    }
    Select& groupBy(QString group)
    {
        group_ = std::move(group);
        return *this;
    }
    Select& having(QString having)
    {
        having_ = std::move(having);
        return *this;
    }
    Select& distinct(bool on = true)
    {
        distinct_ = on;
        return *this;
    }
    Select& bind(const QString& name, const Value& value);
    Select& columns(QString columns)
    {
        columns_ = std::move(columns);
        return *this;
    }
    // Drops the conditions written exactly so (and their values): a filter that replaces its earlier self.
    Select& removeWhere(const QString& condition);

    const QString& columnsText() const { return columns_; }
    const QString& fromText() const { return from_; }
    const QString& order() const { return order_; }
    const QString& group() const { return group_; }
    bool isDistinct() const { return distinct_; }
    QStringList conditions() const;
    const QHash<QString, Value>& parameters() const { return params_; }

    // The WHERE text with every '?' turned into a named mark, and the values of those marks.
    QString whereSql() const;
    // The whole statement, ready to prepare.
    QString sql() const;
    // Every value to bind into sql(): the conditions' marks and the named parameters, by upper-case name.
    QHash<QString, Value> bindings() const;

    bool operator==(const Select& other) const;

private:
    struct Condition {
        QString text;
        QList<Value> values;
    };
    QString columns_;
    QString from_;
    QList<Condition> where_;
    QString order_, group_, having_;
    bool distinct_ = false;
    QHash<QString, Value> params_; // by upper-case name, without ':'
};

// Rewrites "<>" and "!=" against a text (a quoted literal, or a mark for which isTextMark answers true) into
// "IS NOT", so that a null text passes as an empty one would.
QString nullSafeInequality(const QString& sql, const std::function<bool(const QString&)>& isTextMark);
// Turns each '?' outside literals into ":_wN", counting from first; answers the new text.
QString nameMarks(const QString& sql, int& next);

} // namespace q::db
