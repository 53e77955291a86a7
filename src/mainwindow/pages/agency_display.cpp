#include "mainwindow/pages/agency_display.h"

namespace q::mainwindow {

PartyNames::PartyNames(db::Database& db) : db_(db)
{
    agents_.table = db.catalogue().find(QStringLiteral("agents"));
    reps_.table = db.catalogue().find(QStringLiteral("reps"));
}

void PartyNames::forget()
{
    agents_.byKey.clear();
    reps_.byKey.clear();
}

std::optional<PartyNames::Party> PartyNames::agency(const Value& agentId)
{
    return find(agents_, QStringLiteral("AGENTID"), QStringLiteral("AGENT"), agentId);
}

std::optional<PartyNames::Party> PartyNames::rep(const Value& repId)
{
    return find(reps_, QStringLiteral("REPID"), QStringLiteral("REP"), repId);
}

std::optional<PartyNames::Party> PartyNames::find(
    Known& known, const QString& keyField, const QString& nameField, const Value& key)
{
    if (key.isNull() || !known.table)
        return std::nullopt;
    const quint64 version = db_.rowsVersion(*known.table);
    if (version != known.version) {
        known.byKey.clear();
        known.version = version;
    }
    const qint64 k = key.toInteger();
    if (const auto it = known.byKey.constFind(k); it != known.byKey.cend())
        return *it;
    db::Statement st = db_.prepare(QStringLiteral("SELECT %1, PHONE FROM %2 WHERE %3 = ? ORDER BY rowid LIMIT 1")
                                       .arg(nameField, db_.qualified(*known.table), keyField));
    st.bind(1, Value(k));
    std::optional<Party> found;
    if (st.step())
        found = Party {st.value(0).toText(), st.value(1).toText()};
    known.byKey.insert(k, found);
    return found;
}

const QList<AgencyBox>& agencyBoxes()
{
    static const QList<AgencyBox> boxes {
        {QStringLiteral("AGENTID"), QStringLiteral("venagent"), QStringLiteral("A1"), true},
        {QStringLiteral("REPID"), QStringLiteral("venrep"), QStringLiteral("R1"), false},
        {QStringLiteral("LISTAGENT1"), QStringLiteral("venagent1"), QStringLiteral("A2"), true},
        {QStringLiteral("LISTREP1"), QStringLiteral("venrep1"), QStringLiteral("R2"), false},
        {QStringLiteral("SELLAID"), QStringLiteral("puragent"), QStringLiteral("A3"), true},
        {QStringLiteral("SELLREPID"), QStringLiteral("purrep"), QStringLiteral("R3"), false},
        {QStringLiteral("SELLAGENT1"), QStringLiteral("puragent1"), QStringLiteral("A4"), true},
        {QStringLiteral("SELLREP1"), QStringLiteral("purrep1"), QStringLiteral("R4"), false},
        {QStringLiteral("APPRAISEDBY1"), QStringLiteral("apprep1"), QString(), false},
        {QStringLiteral("APPRAISEDBY2"), QStringLiteral("apprep2"), QString(), false},
    };
    return boxes;
}

PartyNames::Party agencyShown(const AgencyBox& box, const Value& key, PartyNames& names)
{
    const auto party = box.agency ? names.agency(key) : names.rep(key);
    if (!party)
        return {};
    return {party->name, box.phoneLabel.isEmpty() ? QString() : party->phone};
}

} // namespace q::mainwindow
