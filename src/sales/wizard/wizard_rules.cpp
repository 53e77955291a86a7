#include "sales/wizard/wizard_rules.h"

#include "foundation/text/names.h"
#include "foundation/text/strings.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/text.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "sales/contract/contract_parties.h"

namespace q::sales {

namespace {

} // namespace

QString wizardAddress(const QString& unit, const QString& number, const QString& street)
{
    const QString u = foundation::UnpadNumber(unit);
    const QString n = foundation::UnpadNumber(number);
    if (!u.isEmpty())
        return u + u'/' + n + u' ' + street;
    if (!n.isEmpty())
        return n + u' ' + street;
    return {};
}

AddressBoxes splitTyped(const QString& text, AddressBoxes boxes)
{
    if (text.isEmpty())
        return {};
    const qsizetype length = text.size();
    if (text.endsWith(u'/'))
        boxes.unit = text.left(length - 1);
    if (text.endsWith(u' ') && boxes.number.isEmpty()) {
        if (!boxes.unit.isEmpty()) {
            // Between the "/" and the blank just typed.
            const qsizetype slash = text.indexOf(u'/');
            boxes.number = text.mid(slash + 1, length - slash - 2);
        } else {
            boxes.number = text.left(length - 1);
        }
    }
    if (!boxes.number.isEmpty()) {
        const qsizetype from
            = boxes.unit.isEmpty() ? boxes.number.size() + 1 : boxes.unit.size() + boxes.number.size() + 2;
        boxes.street = text.mid(from);
    }
    return boxes;
}

QString joinBoxes(const AddressBoxes& boxes)
{
    QString out;
    if (!boxes.unit.isEmpty()) {
        out = boxes.unit;
        if (!boxes.number.isEmpty())
            out += u'/' + boxes.number;
    } else {
        out = boxes.number;
    }
    if (!boxes.street.isEmpty())
        out += u' ' + upperAscii(boxes.street);
    return out;
}

mainwindow::EnteredAddress searchAddress(const QString& typed)
{
    mainwindow::EnteredAddress a = mainwindow::splitEnteredAddress(typed);
    a.street = a.street.left(50);
    return a;
}

mainwindow::Clause addressIs(const mainwindow::EnteredAddress& address)
{
    mainwindow::Clause street {QStringLiteral("UPPER(P.STREET) = ?"), {upperAscii(address.street)}};
    return mainwindow::allOf({street, mainwindow::numberIs(address)});
}

std::optional<RepFound> FindrepRow(db::Database& db, const QString& name)
{
    const std::optional<qint64> id = Findrep(db, name);
    if (!id)
        return std::nullopt;
    db::Statement st = db.prepare(QStringLiteral("SELECT REPID, REP, PHONE, MOBILE FROM ") + db.qualified("reps")
        + QStringLiteral(" WHERE REPID = ? ORDER BY rowid LIMIT 1"));
    st.bind(1, *id);
    if (!st.step())
        return std::nullopt;
    return RepFound {st.integer(0), st.value(1).toText(), st.value(2).toText(), st.value(3).toText()};
}

QStringList branchReps(db::Database& db, int branch)
{
    db::Statement st = db.prepare(QStringLiteral("SELECT REP FROM ") + db.qualified("reps")
        + QStringLiteral(" WHERE AGENTID = ? AND REP IS NOT NULL ORDER BY AGENTID, REPID, rowid"));
    st.bind(1, branch);
    QStringList out;
    while (st.step())
        out.append(st.value(0).toText());
    return out;
}

QStringList planNames(db::Database& db)
{
    db::Statement st = db.prepare(
        QStringLiteral("SELECT NAME FROM ") + db.qualified("cyclename") + QStringLiteral(" ORDER BY NAME, rowid"));
    QStringList out;
    while (st.step())
        if (!st.isNull(0))
            out.append(st.value(0).toText());
    return out;
}

QStringList appraisalPlans(const QStringList& names)
{
    QStringList out;
    for (const QString& name : names)
        if (foundation::ProperCase(name).contains(QStringLiteral("Appraisal")))
            out.append(name);
    return out;
}

contacts_diary::PlanRun applyWizardPlan(
    db::Database& db, contacts_diary::PlanProtocol& protocol, const QDateTime& start, int branch)
{
    return applyWizardPlan(db, protocol, Value(protocol.ClientNameId), start, branch);
}

contacts_diary::PlanRun applyWizardPlan(
    db::Database& db, contacts_diary::PlanProtocol& protocol, const Value& owner, const QDateTime& start, int branch)
{
    // The run names its tasks' person by a key; for no owner it gets one that no person has (so that it reads no
    // one's name or telephone), and the tasks it wrote under it are left without a person.
    constexpr qint64 NoPerson = -1;
    contacts_diary::PlanRun run;
    db.transact([&] {
        const Value id = protocol.ClientPropertyId;
        ensureRow(db, QStringLiteral("activity"), QStringLiteral("ID"), id, {{QStringLiteral("NAMEID"), owner}});
        mainwindow::updateRows(db, QStringLiteral("activity"), QStringLiteral("ID"), id,
            {{QStringLiteral("CYCLE DESCRIPTION"), protocol.NewPlanName.left(50)}});
        protocol.ClientNameId = owner.isNull() ? NoPerson : owner.toInteger();
        run = contacts_diary::storetasks(db, protocol, start, branch);
        if (owner.isNull()) {
            db.exec(QStringLiteral("UPDATE %1 SET NAMEID = NULL WHERE ID = ? AND NAMEID = ?").arg(db.qualified("task")),
                {id, NoPerson});
            protocol.ClientNameId = 0;
        }
    });
    return run;
}

bool keepAsBuyer(db::Database& db, const Value& nameId)
{
    return ensureRow(db, QStringLiteral("buyer"), QStringLiteral("NAMEID"), nameId);
}

bool ensureRow(db::Database& db, const QString& table, const QString& keyField, const Value& key,
    const mainwindow::FieldValues& values)
{
    if (key.isNull())
        return false;
    bool added = false;
    db.transact([&] {
        if (!db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1")
                           .arg(db.qualified(db.catalogue().get(table)), db::quoteName(keyField)),
                   {key})
                 .isNull())
            return;
        mainwindow::FieldValues row {{keyField, key}};
        row.append(values);
        mainwindow::insertRow(db, table, row);
        added = true;
    });
    return added;
}

} // namespace q::sales
