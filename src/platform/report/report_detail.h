#pragma once
// What the declarations, the layout and the rows share inside the report library.
#include "platform/base/money.h"
#include "platform/base/value.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace q::report::detail {

struct Fields {
    QStringList names;
    QHash<QString, int> index; // by upper-case name; the first of two equal names wins
    explicit Fields(const QStringList& fieldNames);
    int find(const QString& name) const;
};

// One total of one scope.
struct Accumulator {
    bool countOnly = false;
    qint64 count = 0;
    qint64 whole = 0;
    double fraction = 0;
    Money money;
    bool hasFloat = false, hasMoney = false;
    void add(const Value& v);
    Value total() const;
};

struct Totals {
    QHash<QString, Accumulator> byName; // by upper-case name
    void reset();
};

// What a band knows of the page it prints on.
struct PageScope {
    const Totals* totals = nullptr; // of the rows on this page
    int page = 1; // of the report, from 1
    bool last = false;
};

} // namespace q::report::detail
