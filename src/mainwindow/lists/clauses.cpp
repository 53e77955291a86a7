#include "mainwindow/lists/clauses.h"

#include "foundation/text/strings.h"
#include "platform/base/text.h"

namespace q::mainwindow {

namespace {

QString escaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        if (ch == u'%' || ch == u'_' || ch == u'\\')
            out += u'\\';
        out += ch;
    }
    return out;
}

Clause joined(const QList<Clause>& clauses, const QString& joint)
{
    Clause out;
    QStringList texts;
    for (const Clause& c : clauses) {
        if (c.isEmpty())
            continue;
        texts.append(c.text);
        out.values.append(c.values);
    }
    if (texts.isEmpty())
        return {};
    out.text = texts.size() == 1 ? texts.first() : u'(' + texts.join(joint) + u')';
    return out;
}

// The field lies in a case-insensitive index's range of the texts that begin with the prefix in any ASCII case.
// Every text that a case-sensitive "begins with" of the prefix in upper case, lower case or as typed finds lies in
// it, so held to it as well, such a condition is served by the index.
//
// A typed name finds few rows, so a `narrow` range also rates each bound as true for very few rows (likelihood()):
// the planner then reads the rows through this index rather than through one of a date window, or of the unsold
// properties ("P.SALE IS NULL", which it takes for a rare value), which it would otherwise rate as highly.
Clause noCaseRange(const QString& field, const QString& prefix, bool narrow = false)
{
    // The highest character there is, so that every text that begins with the prefix lies below the bound.
    static const QString highest = QString(QChar(0xDBFF)) + QChar(0xDFFF);
    const QString lower = field + QStringLiteral(" >= ? COLLATE NOCASE");
    const QString upper = field + QStringLiteral(" < ? COLLATE NOCASE");
    const auto rated = [narrow](const QString& bound) {
        return narrow ? QStringLiteral("likelihood(") + bound + QStringLiteral(", 0.001)") : bound;
    };
    return {u'(' + rated(lower) + QStringLiteral(" AND ") + rated(upper) + u')', {prefix, QString(prefix + highest)}};
}

} // namespace

db::Select& narrow(db::Select& statement, const Clause& clause)
{
    if (!clause.isEmpty())
        statement.where(clause.text, clause.values);
    return statement;
}

Clause anyOf(const QList<Clause>& clauses)
{
    return joined(clauses, QStringLiteral(" OR "));
}

Clause allOf(const QList<Clause>& clauses)
{
    return joined(clauses, QStringLiteral(" AND "));
}

Clause rare(const Clause& clause)
{
    if (clause.isEmpty())
        return clause;
    return {QStringLiteral("unlikely(") + clause.text + u')', clause.values};
}

QString likeStart(const QString& text)
{
    return escaped(text) + u'%';
}

QString likeAnywhere(const QString& text)
{
    return u'%' + escaped(text) + u'%';
}

QString likeWhole(const QString& text)
{
    return escaped(text);
}

Clause like(const QString& field, const QString& pattern)
{
    return {u'(' + field + QStringLiteral(" LIKE ? ESCAPE '\\')"), {pattern}};
}

Clause notLike(const QString& field, const QString& pattern)
{
    return {u'(' + field + QStringLiteral(" NOT LIKE ? ESCAPE '\\')"), {pattern}};
}

Clause streetStarts(const QString& field, const QString& text)
{
    Clause forms = anyOf({like(field, likeStart(lowerAscii(text))), like(field, likeStart(upperAscii(text))),
        like(field, likeStart(text))});
    if (text.isEmpty())
        return forms;
    return allOf({noCaseRange(field, text, true), forms});
}

Clause surnameStarts(const QString& surname, const QString& alias)
{
    const QString one = alias + QStringLiteral(".\"NAME 1\"");
    const QString two = alias + QStringLiteral(".\"NAME 2\"");
    const QString upper = likeStart(upperAscii(surname));
    const QString typed = likeStart(surname);
    // Each name line on its own, held to its index's range, so that the two indexes find the rows.
    // A surname typed in upper case has one form, tested once.
    const auto startsWith = [&](const QString& field) {
        const Clause forms = upper == typed ? like(field, upper) : anyOf({like(field, upper), like(field, typed)});
        return surname.isEmpty() ? forms : allOf({noCaseRange(field, surname, true), forms});
    };
    return anyOf({startsWith(one), startsWith(two)});
}

bool isExactSuburb(const QString& upperSuburb)
{
    return upperSuburb == QLatin1String("WEMBLEY") || upperSuburb == QLatin1String("CANNINGTON");
}

Clause suburbIs(const QString& field, const QString& suburb, bool few)
{
    const QString upper = upperAscii(suburb);
    const QString f = QStringLiteral("UPPER(") + field + u')';
    // Held to the case-insensitive suburb index as well, which finds the rows.
    if (isExactSuburb(upper))
        return allOf({{u'(' + field + QStringLiteral(" = ? COLLATE NOCASE)"), {upper}},
            {u'(' + f + QStringLiteral(" = ?)"), {upper}}});
    return upperStarts(field, upper, few);
}

Clause upperStarts(const QString& field, const QString& text, bool typed)
{
    const QString upper = upperAscii(text);
    const Clause starts = like(QStringLiteral("UPPER(") + field + u')', likeStart(upper));
    if (upper.isEmpty())
        return starts;
    return allOf({noCaseRange(field, upper, typed), starts});
}

Clause holdsAll(const QString& field, const QStringList& items)
{
    QList<Clause> all;
    for (const QString& item : items)
        all.append(like(field, likeAnywhere(item)));
    return allOf(all);
}

Clause holdsAny(const QString& field, const QStringList& items)
{
    QList<Clause> any;
    for (const QString& item : items)
        any.append(like(field, likeAnywhere(item)));
    return anyOf(any);
}

Clause oneOfIs(const QStringList& fields, const Value& key)
{
    QList<Clause> any;
    for (const QString& f : fields)
        any.append({u'(' + f + QStringLiteral("=?)"), {key}});
    return anyOf(any);
}

Clause planIs(const QString& alias, const QString& upperPlan)
{
    QList<Clause> any;
    for (const char* field : {"CYCLE DESCRIPTION", "ACTION PLAN 1", "ACTION PLAN 2"})
        any.append({QStringLiteral("(UPPER(%1.\"%2\") = ?)").arg(alias, QLatin1String(field)), {upperPlan}});
    return anyOf(any);
}

EnteredAddress splitEnteredAddress(const QString& address)
{
    EnteredAddress a;
    const qsizetype blank = address.indexOf(u' ');
    // Without a blank there is no number: the whole entry is the street.
    QString number = blank < 0 ? QString() : address.left(blank);
    a.street = (blank < 0 ? address : address.mid(blank + 1)).left(200);
    const qsizetype slash = number.indexOf(u'/');
    if (slash >= 0) {
        a.unit = foundation::PadLeft(number.left(slash), 10);
        number = number.mid(slash + 1).left(15);
    }
    a.number = foundation::PadLeft(number, 10);
    return a;
}

Clause numberIs(const EnteredAddress& address, const QString& alias)
{
    Clause number {u'(' + alias + QStringLiteral(".NUMBER = ?)"), {address.number}};
    if (address.unit.isEmpty())
        return number;
    const Clause unit {u'(' + alias + QStringLiteral(".UNIT = ?)"), {address.unit}};
    return allOf({number, unit});
}

} // namespace q::mainwindow
