#include "sales/wizard/listing_rules.h"

#include "documents/letters/run_data.h"
#include "foundation/text/strings.h"
#include "mainwindow/lists/clauses.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/db/database.h"

namespace q::sales {

namespace {

struct Row {
    qint64 id = 0;
    Value nameId;
    QString number;
};

QList<Row> rows(db::Database& db, const mainwindow::Clause& where)
{
    db::Statement st = db.prepare(QStringLiteral("SELECT P.ID, P.NAMEID, P.NUMBER FROM ") + db.qualified("property")
        + QStringLiteral(" P WHERE ") + where.text + QStringLiteral(" ORDER BY P.STREET, P.NUMBER, P.UNIT, P.rowid"));
    for (int i = 0; i < where.values.size(); ++i)
        st.bind(i + 1, where.values[i]);
    QList<Row> out;
    while (st.step())
        out.append({st.integer(0), st.value(1), st.value(2).toText()});
    return out;
}

// The digits of a street number as a number; none when it has no digit.
std::optional<qint64> streetNumber(const QString& number)
{
    const QString digits = foundation::DigitsOnly(number).left(15);
    if (digits.isEmpty())
        return std::nullopt;
    return digits.toLongLong();
}

mainwindow::Clause startsLowerOrUpper(const QString& field, const QString& text)
{
    return mainwindow::anyOf({mainwindow::like(field, mainwindow::likeStart(lowerAscii(text))),
        mainwindow::like(field, mainwindow::likeStart(upperAscii(text)))});
}

std::optional<QList<documents::MergeSubject>> mailable(db::Database& db, QList<documents::MergeSubject> subjects)
{
    subjects.removeIf([&](const documents::MergeSubject& s) { return !documents::isMailable(db, s); });
    if (subjects.isEmpty())
        return std::nullopt;
    return subjects;
}

} // namespace

bool relistMovesSale(const QDate& listed, const QDate& PreviousListDate, const Money& sale)
{
    const QDate before = PreviousListDate.isValid() ? PreviousListDate : QDate(1899, 12, 30);
    return listed.isValid() && listed > before.addDays(90) && sale != Money();
}

std::optional<QList<documents::MergeSubject>> findstreet(db::Database& db, qint64 propertyId)
{
    db::Statement own = db.prepare(
        QStringLiteral("SELECT STREET, NUMBER FROM ") + db.qualified("property") + QStringLiteral(" WHERE ID = ?"));
    own.bind(1, propertyId);
    if (!own.step())
        return std::nullopt;
    // A property without a street has no neighbours: an empty pattern would match every street.
    const QString street = own.value(0).toText();
    if (street.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<qint64> number = streetNumber(own.value(1).toText());
    const QList<Row> street_rows = rows(db, startsLowerOrUpper(QStringLiteral("P.STREET"), street));
    if (street_rows.size() < 2)
        return std::nullopt;
    const bool longStreet = street_rows.size() > 50;
    if (longStreet && !number)
        return std::nullopt;
    QList<documents::MergeSubject> out;
    for (const Row& r : street_rows) {
        if (r.id == propertyId)
            continue;
        if (longStreet) {
            const std::optional<qint64> theirs = streetNumber(r.number);
            if (!theirs || *theirs < *number - 25 || *theirs > *number + 25)
                continue;
        }
        out.append({r.id, r.nameId});
    }
    return mailable(db, out);
}

std::optional<QDate> targetDate(const QList<QDate>& history)
{
    for (const QDate& d : history)
        if (d.isValid())
            return d;
    return std::nullopt;
}

std::optional<QList<documents::MergeSubject>> findtargets(db::Database& db, qint64 propertyId)
{
    db::Statement own = db.prepare(QStringLiteral("SELECT SUBURB, STYLE, SOLD1, SOLD2, SOLD3, SOLD4 FROM ")
        + db.qualified("property") + QStringLiteral(" WHERE ID = ?"));
    own.bind(1, propertyId);
    if (!own.step())
        return std::nullopt;
    QList<QDate> history;
    for (int i = 2; i < 6; ++i)
        history.append(own.value(i, db::FieldType::Date).toDate());
    const std::optional<QDate> target = targetDate(history);
    if (!target)
        return std::nullopt;
    // Nor targets without a suburb, which would match every suburb.
    const QString suburb = upperAscii(own.value(0).toText());
    if (suburb.trimmed().isEmpty())
        return std::nullopt;
    const QString style = own.value(1).toText();
    const mainwindow::Clause styleIs {
        QStringLiteral("(P.STYLE = ? OR P.STYLE = ? OR P.STYLE IS NULL)"), {lowerAscii(style), upperAscii(style)}};
    const mainwindow::Clause soldNear {
        QStringLiteral("P.SOLD >= ? AND P.SOLD <= ?"), {target->addDays(-30), target->addDays(30)}};
    const QList<Row> found
        = rows(db, mainwindow::allOf({startsLowerOrUpper(QStringLiteral("P.SUBURB"), suburb), styleIs, soldNear}));
    if (found.size() < 2)
        return std::nullopt;
    QList<documents::MergeSubject> out;
    for (const Row& r : found)
        out.append({r.id, r.nameId});
    return mailable(db, out);
}

QDate expiryAfterDays(const QDate& listed, const QString& days)
{
    bool ok = false;
    const int n = days.trimmed().toInt(&ok);
    if (!ok)
        throw Error(QStringLiteral("'%1' is not a valid integer value").arg(days.trimmed()));
    return listed.addDays(n);
}

} // namespace q::sales
