// The agencies and representatives a text import line names: the listing and selling side of the property's
// agency row, its appraiser, and the person's responsible representative.
#include "data_exchange/feeds/record_matching.h"
#include "data_exchange/feeds/row_writes.h"
#include "data_exchange/text_import/transfer_steps.h"
#include "platform/base/text.h"
#include "platform/db/database.h"

namespace q::data_exchange {

namespace {

const QString ID = QStringLiteral("ID");

// The first representative of that name in the order of the name index, without regard to case.
std::optional<qint64> repByName(ImportContext& c, const QString& name)
{
    const Value key = stored::of(c.db, "reps", "REP", name);
    if (key.isNull())
        return std::nullopt;
    const Value id = c.db.scalar(QStringLiteral("SELECT REPID FROM %1 WHERE REP = ? COLLATE NOCASE AND REPID IS NOT "
                                                "NULL ORDER BY REP COLLATE NOCASE, rowid LIMIT 1")
                                     .arg(c.db.qualified("reps")),
        {key});
    return id.isNull() ? std::nullopt : std::optional<qint64>(id.toInteger());
}

// The working branch's representative of that name (the last of them), added to the branch when it has none;
// none for an empty name.
std::optional<qint64> branchRep(ImportContext& c, const QString& name)
{
    const QString wanted = upperAscii(stored::text(c.db, "reps", "REP", name));
    if (wanted.isEmpty())
        return std::nullopt;
    db::Statement st = c.db.prepare(QStringLiteral("SELECT REPID, REP FROM %1 WHERE AGENTID = ? AND REPID IS NOT "
                                                   "NULL ORDER BY AGENTID, rowid")
                                        .arg(c.db.qualified("reps")));
    st.bind(1, c.currentBranch);
    std::optional<qint64> found;
    while (st.step())
        if (upperAscii(st.value(1).toText()) == wanted)
            found = st.integer(0);
    if (found)
        return found;
    return addRep(c.db, c.currentBranch, name, {});
}

} // namespace

void findAgent(ImportContext& c, const LineValues& v, qint64 id, const QString& agency, const QString& agencyPhone,
    const QString& rep, const QString& repPhone)
{
    std::optional<qint64> agentId = agencyByName(c.db, agency);
    if (!agentId)
        agentId = addAgency(c.db, agency, agencyPhone);
    RowFields a(c.db, "agency");
    a.set(QStringLiteral("AGENTID"), *agentId);
    if (v.mapped(field::Inspection))
        a.set(QStringLiteral("INSPECTION"), v.value(field::Inspection));
    if (v.given(field::ListingExpiry))
        a.set(QStringLiteral("LISTING EXPIRE"), v.date(field::ListingExpiry));
    if (!rep.isEmpty()) {
        std::optional<qint64> repId = repByName(c, rep);
        if (!repId)
            repId = addRep(c.db, *agentId, rep, repPhone);
        a.set(QStringLiteral("REPID"), *repId);
    }
    a.save(ID, id);
}

void findSellingAgent(ImportContext& c, qint64 id, const QString& agency, const QString& rep)
{
    std::optional<qint64> agentId = agencyByName(c.db, agency);
    if (!agentId)
        agentId = addAgency(c.db, agency, {});
    RowFields a(c.db, "agency");
    a.set(QStringLiteral("SELLAID"), *agentId);
    if (!rep.isEmpty()) {
        // A new selling representative belongs to the selling agency.
        std::optional<qint64> repId = repByName(c, rep);
        if (!repId)
            repId = addRep(c.db, *agentId, rep, {});
        a.set(QStringLiteral("SELLREPID"), *repId);
    }
    a.save(ID, id);
}

void findRepResponsible(ImportContext& c, const Value& personId, const QString& rep)
{
    if (personId.isNull())
        return;
    if (const std::optional<qint64> repId = branchRep(c, rep))
        RowFields(c.db, "name")
            .set(QStringLiteral("RESPONSIBLEREPID"), *repId)
            .update(QStringLiteral("NAMEID"), personId);
}

void FindAppRep(ImportContext& c, qint64 id, const QString& rep)
{
    RowFields a(c.db, "agency");
    if (const std::optional<qint64> repId = branchRep(c, rep))
        a.set(QStringLiteral("APPRAISEDBY1"), *repId);
    a.save(ID, id);
}

} // namespace q::data_exchange
