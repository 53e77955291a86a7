#include "platform/db/select.h"

#include "platform/base/text.h"

namespace q::db {

namespace {
// Calls emit(i, inLiteral) for each character position, knowing whether it lies inside '...' or "...".
template <class F> void scan(const QString& sql, F&& f)
{
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (quote.isNull() && (c == u'\'' || c == u'"')) {
            quote = c;
            f(i, true);
            continue;
        }
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            f(i, true);
            continue;
        }
        f(i, false);
    }
}
} // namespace

QString nullSafeInequality(const QString& sql, const std::function<bool(const QString&)>& isTextMark)
{
    // Only a comparison with a text (a quoted literal, or a mark that stands for a text) is rewritten: a null
    // number reads as 0, and "SALE <> 0" must not list the rows without a sale.
    const auto comparesText = [&](qsizetype from) {
        while (from < sql.size() && sql.at(from) == u' ')
            ++from;
        if (from >= sql.size())
            return false;
        if (sql.at(from) == u'\'')
            return true;
        if (sql.at(from) != u':' || !isTextMark)
            return false;
        qsizetype end = from + 1;
        while (end < sql.size() && (sql.at(end).isLetterOrNumber() || sql.at(end) == u'_'))
            ++end;
        return isTextMark(sql.mid(from + 1, end - from - 1));
    };
    QString out;
    out.reserve(sql.size() + 16);
    bool skipNext = false;
    scan(sql, [&](qsizetype i, bool literal) {
        if (skipNext) {
            skipNext = false;
            return;
        }
        const QChar c = sql.at(i);
        if (!literal && i + 1 < sql.size()
            && ((c == u'<' && sql.at(i + 1) == u'>') || (c == u'!' && sql.at(i + 1) == u'=')) && comparesText(i + 2)) {
            out += QStringLiteral(" IS NOT ");
            skipNext = true;
            return;
        }
        out += c;
    });
    return out;
}

QString nameMarks(const QString& sql, int& next)
{
    QString out;
    scan(sql, [&](qsizetype i, bool literal) {
        const QChar c = sql.at(i);
        if (!literal && c == u'?')
            out += QStringLiteral(":_w%1").arg(next++);
        else
            out += c;
    });
    return out;
}

Select& Select::where(const QString& condition, const QList<Value>& values)
{
    if (!condition.trimmed().isEmpty())
        where_.append({condition, values});
    return *this;
}

Select& Select::removeWhere(const QString& condition)
{
    where_.removeIf([&](const Condition& c) { return c.text == condition; });
    return *this;
}

Select& Select::bind(const QString& name, const Value& value)
{
    params_.insert(upperAscii(name.startsWith(u':') ? name.mid(1) : name), value);
    return *this;
}

QStringList Select::conditions() const
{
    QStringList out;
    for (const Condition& c : where_)
        out.append(c.text);
    return out;
}

QString Select::whereSql() const
{
    const QHash<QString, Value> binds = bindings();
    const auto isText = [&](const QString& mark) { return binds.value(upperAscii(mark)).kind() == Value::Kind::Text; };
    QStringList parts;
    int next = 1;
    for (const Condition& c : where_)
        parts.append(u'(' + nullSafeInequality(nameMarks(c.text, next), isText) + u')');
    return parts.join(QStringLiteral(" AND "));
}

QString Select::sql() const
{
    QString s = QStringLiteral("SELECT ") + (distinct_ ? QStringLiteral("DISTINCT ") : QString()) + columns_;
    if (!from_.isEmpty())
        s += QStringLiteral(" FROM ") + from_;
    const QString w = whereSql();
    if (!w.isEmpty())
        s += QStringLiteral(" WHERE ") + w;
    if (!group_.isEmpty())
        s += QStringLiteral(" GROUP BY ") + group_;
    if (!having_.isEmpty())
        s += QStringLiteral(" HAVING ") + nullSafeInequality(having_, {});
    if (!order_.isEmpty())
        s += QStringLiteral(" ORDER BY ") + order_;
    return s;
}

QHash<QString, Value> Select::bindings() const
{
    QHash<QString, Value> out = params_;
    int next = 1;
    for (const Condition& c : where_) {
        int n = next;
        nameMarks(c.text, next);
        for (const Value& v : c.values)
            out.insert(QStringLiteral("_W%1").arg(n++), v);
    }
    return out;
}

bool Select::operator==(const Select& o) const
{
    if (sql() != o.sql() || params_ != o.params_ || where_.size() != o.where_.size())
        return false;
    for (qsizetype i = 0; i < where_.size(); ++i)
        if (where_[i].values != o.where_[i].values)
            return false;
    return true;
}

} // namespace q::db
