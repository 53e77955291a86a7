#include "contacts_diary/books/agencies.h"

#include "mainwindow/data/main_data.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/base/private_folders.h"
#include "platform/base/text.h"
#include "platform/db/database.h"
#include "platform/office/vcard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace q::contacts_diary {

using mainwindow::FieldValues;

namespace {

struct Ref {
    const char* table;
    const char* field;
};

// Every field that names an agency by its AGENTID, and every one that names a salesperson by REPID.
const Ref agencyRefs[] = {{"agency", "AGENTID"}, {"agency", "SELLAID"}, {"agency", "LISTAGENT1"},
    {"agency", "LISTAGENT2"}, {"agency", "SELLAGENT1"}, {"agents", "BRANCH1"}, {"agents", "BRANCH2"},
    {"agents", "BRANCH3"}, {"agents", "BRANCH4"}, {"agents", "BRANCH5"}, {"agents", "BRANCH6"}, {"agents", "BRANCH7"},
    {"agents", "BRANCH8"}, {"agents", "BRANCH9"}, {"agents", "BRANCH10"}, {"reps", "AGENTID"},
    {"expenditure", "AGENTID"}, {"budget", "AGENTID"}, {"sett", "VENDOR AGENT"}, {"sett", "PURCHASER AGENT"},
    {"sett", "VENDOR AGENT1"}, {"sett", "PURCHASER AGENT1"}};
const Ref repRefs[] = {{"agency", "REPID"}, {"agency", "SELLREPID"}, {"agency", "LISTREP1"}, {"agency", "LISTREP2"},
    {"agency", "SELLREP1"}, {"agency", "APPRAISEDBY1"}, {"agency", "APPRAISEDBY2"}, {"sett", "VENREP"},
    {"sett", "PURREP"}, {"sett", "VENREP1"}, {"sett", "PURREP1"}, {"name", "RESPONSIBLEREPID"},
    {"expenditure", "REPID"}, {"budget", "REPID"}};

const db::TableDef& def(db::Database& db, const char* table)
{
    return db.catalogue().get(QString::fromLatin1(table));
}

QString tableName(db::Database& db, const char* table)
{
    return db.qualified(def(db, table));
}

// Runs an update of one field and tells the window's cursors on its table; "%1" in the new value and the
// condition stands for the field.
int updateField(db::Database& db, const Ref& r, QString set, QString where, const QList<Value>& values)
{
    const QString field = db::quoteName(QString::fromLatin1(r.field));
    set.replace(QStringLiteral("%1"), field);
    where.replace(QStringLiteral("%1"), field);
    const int changed = db.exec(QStringLiteral("UPDATE ") + tableName(db, r.table) + QStringLiteral(" SET ") + field
            + QStringLiteral(" = ") + set + QStringLiteral(" WHERE ") + where,
        values);
    if (changed > 0)
        db.noteWrite(def(db, r.table), def(db, r.table).isIndexed(QString::fromLatin1(r.field)));
    return changed;
}

template <std::size_t N> void remap(db::Database& db, const Ref (&refs)[N], const Value& from, const Value& to)
{
    for (const Ref& r : refs)
        updateField(db, r, QStringLiteral("?"), QStringLiteral("%1 = ?"), {to, from});
}

int deleteWhere(db::Database& db, const char* table, const QString& where, const QList<Value>& values = {})
{
    const int gone = db.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(tableName(db, table), where), values);
    if (gone > 0)
        db.noteWrite(def(db, table), true);
    return gone;
}

// The login of a salesperson: the user name is the name in capitals; asWrittenToo also takes the login of the
// name as written when there is none in capitals.
void deleteLogin(db::Database& db, const QString& rep, bool asWrittenToo)
{
    if (rep.isEmpty())
        return;
    if (mainwindow::deleteRows(db, QStringLiteral("security"), QStringLiteral("USERNAME"), upperAscii(rep)) == 0
        && asWrittenToo)
        mainwindow::deleteRows(db, QStringLiteral("security"), QStringLiteral("USERNAME"), rep);
}

QString repName(db::Database& db, qint64 repId)
{
    return db
        .scalar(QStringLiteral("SELECT REP FROM %1 WHERE REPID = ? ORDER BY rowid LIMIT 1").arg(tableName(db, "reps")),
            {repId})
        .toText();
}

// What a salesperson leaves behind when the row goes: the login (the name in capitals, else as written), and the
// place on every property's agency row, which a later salesperson of the same key would otherwise take over. A
// null key or an empty name leaves that part alone.
void forgetSalesperson(db::Database& db, const Value& repId, const QString& rep)
{
    deleteLogin(db, rep, true);
    if (repId.isNull())
        return;
    for (const Ref& r : repRefs)
        if (qstrcmp(r.table, "agency") == 0)
            updateField(db, r, QStringLiteral("NULL"), QStringLiteral("%1 = ?"), {repId});
}

void deleteSalespersonRows(db::Database& db, qint64 repId)
{
    forgetSalesperson(db, repId, repName(db, repId));
    deleteWhere(db, "reps", QStringLiteral("REPID = ?"), {repId});
}

QList<qint64> integers(db::Database& db, const QString& sql, const QList<Value>& values = {})
{
    QList<qint64> out;
    db::Statement st = db.prepare(sql);
    for (int i = 0; i < values.size(); ++i)
        st.bind(i + 1, values[i]);
    while (st.step())
        out.append(st.value(0).toInteger());
    return out;
}

} // namespace

db::Select byFirstLetter(db::Select statement, const QString& field, const QString& letters)
{
    QStringList marks;
    QList<Value> values;
    for (const QChar letter : letters) {
        marks.append(QStringLiteral("?"));
        values.append(QString(letter).toUpper());
    }
    if (marks.isEmpty())
        return statement.where(QStringLiteral("0"));
    return statement.where(
        QStringLiteral("UPPER(SUBSTR(%1, 1, 1)) IN (%2)").arg(field, marks.join(QStringLiteral(", "))), values);
}

qint64 addAgency(db::Database& db, const AgencyEntry& e)
{
    if (e.AGENT.trimmed().isEmpty())
        throw Error(QStringLiteral("Youu must enter an agent name before saving!"));
    qint64 key = 0;
    db.transact([&] {
        key = mainwindow::FindPrimaryKey(db, QStringLiteral("agents"), QStringLiteral("AGENTID")) + 1;
        mainwindow::insertRow(db, QStringLiteral("agents"),
            {{QStringLiteral("AGENTID"), key}, {QStringLiteral("AGENT"), e.AGENT}, {QStringLiteral("PHONE"), e.PHONE},
                {QStringLiteral("FAX"), e.FAX}, {QStringLiteral("EMAIL"), e.EMAIL},
                {QStringLiteral("ADDRESS"), e.ADDRESS}, {QStringLiteral("SUBURB"), e.SUBURB},
                {QStringLiteral("STATE"), Value()}, {QStringLiteral("COMPCODE"), e.COMPCODE}});
    });
    return key;
}

bool deleteAgency(db::Database& db, qint64 agentId, qint64 CurrentBranch)
{
    if (agentId == CurrentBranch || agentId == 0)
        return false;
    db.transact([&] {
        for (qint64 rep : integers(db,
                 QStringLiteral("SELECT REPID FROM %1 WHERE AGENTID = ? AND REPID IS NOT NULL")
                     .arg(tableName(db, "reps")),
                 {agentId}))
            deleteSalespersonRows(db, rep);
        // What named the agency names nothing now, rather than the next agency to take its key.
        for (const Ref& r : agencyRefs)
            if (qstrcmp(r.table, "agency") == 0 || qstrcmp(r.table, "agents") == 0)
                updateField(db, r, QStringLiteral("NULL"), QStringLiteral("%1 = ?"), {agentId});
        deleteWhere(db, "reps", QStringLiteral("AGENTID = ?"), {agentId});
        deleteWhere(db, "agents", QStringLiteral("AGENTID = ?"), {agentId});
    });
    return true;
}

void recordOwnAgency(db::Database& db, const QString& agent, const QString& phone, const QString& address)
{
    const FieldValues values {{QStringLiteral("AGENT"), agent}, {QStringLiteral("AGENT PHONE"), phone},
        {QStringLiteral("AGENT ADDRESS"), address}};
    db.transact([&] {
        if (mainwindow::updateRows(db, QStringLiteral("agentid"), QStringLiteral("AGENTID"), 0, values) > 0)
            return;
        FieldValues row {{QStringLiteral("AGENTID"), 0}};
        row.append(values);
        mainwindow::insertRow(db, QStringLiteral("agentid"), row);
    });
}

PrimaryAgentResult makePrimaryAgent(db::Database& db, qint64 agentId)
{
    if (agentId == 0)
        return PrimaryAgentResult::OwnAgencyChosen;
    PrimaryAgentResult result = PrimaryAgentResult::Done;
    db.transact([&] {
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE AGENTID = 0").arg(tableName(db, "agents")))
                .toInteger()
            == 0) {
            result = PrimaryAgentResult::NoOwnAgency;
            return;
        }
        const qint64 next = mainwindow::FindPrimaryKey(db, QStringLiteral("agents"), QStringLiteral("AGENTID")) + 1;
        const auto swap = [&](const Ref& r) {
            updateField(db, r, QStringLiteral("CASE WHEN %1 = 0 THEN ? ELSE 0 END"), QStringLiteral("%1 IN (0, ?)"),
                {next, agentId});
        };
        swap({"agents", "AGENTID"});
        for (const Ref& r : agencyRefs)
            swap(r);
        // The settings row names the office's own agency, which the rebuild restores agency 0 from: it names
        // the new one, or a rebuild would give agency 0 the former one's name and merge the two.
        db::Statement own
            = db.prepare(QStringLiteral("SELECT AGENT, PHONE, ADDRESS FROM %1 WHERE AGENTID = 0 ORDER BY rowid LIMIT 1")
                             .arg(tableName(db, "agents")));
        if (!own.step())
            return;
        const QString agent = own.value(0).toText(), phone = own.value(1).toText(), address = own.value(2).toText();
        own.reset();
        recordOwnAgency(db, agent, phone, address);
    });
    return result;
}

void rebuildAgentTables(db::Database& db, const std::function<void(const RebuildProgress&)>& progress)
{
    RebuildProgress p;
    const auto report = [&](const QString& status) {
        p.status = status;
        if (progress)
            progress(p);
    };
    const QString agents = tableName(db, "agents");
    const QString reps = tableName(db, "reps");
    db.transact([&] {
        report(QStringLiteral("Removing blank agents"));
        p.agentsCount = static_cast<int>(db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(agents)).toInteger());
        deleteWhere(db, "agents",
            QStringLiteral("AGENT IS NULL OR AGENT = '' OR SUBSTR(AGENT, 1, 1) = ' ' OR AGENTID IS NULL"));
        p.agents = p.agentsCount;
        report(QStringLiteral("Removing blank agents"));

        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE AGENTID = 0").arg(agents)).toInteger() == 0)
            mainwindow::insertRow(db, QStringLiteral("agents"), {{QStringLiteral("AGENTID"), 0}});
        {
            db::Statement own = db.prepare(QStringLiteral("SELECT AGENT, \"AGENT PHONE\" FROM %1 WHERE AGENTID = 0 "
                                                          "ORDER BY rowid LIMIT 1")
                                               .arg(tableName(db, "agentid")));
            Value name, phone;
            if (own.step()) {
                name = own.value(0);
                phone = own.value(1);
            }
            own.reset();
            mainwindow::updateRows(db, QStringLiteral("agents"), QStringLiteral("AGENTID"), 0,
                {{QStringLiteral("AGENT"), name}, {QStringLiteral("PHONE"), phone}});
        }

        report(QStringLiteral("Removing blank representatives"));
        p.repsCount = static_cast<int>(db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(reps)).toInteger());
        const QString blankRep = QStringLiteral(
            "REP IS NULL OR REP = '' OR SUBSTR(REP, 1, 1) = ' ' OR REPID IS NULL OR AGENTID IS NULL OR "
            "AGENTID NOT IN (SELECT AGENTID FROM %1 WHERE AGENTID IS NOT NULL)")
                                     .arg(agents);
        QList<std::pair<Value, QString>> blankReps;
        {
            db::Statement st = db.prepare(QStringLiteral("SELECT REPID, REP FROM %1 WHERE %2").arg(reps, blankRep));
            while (st.step())
                blankReps.append({st.value(0), st.value(1).toText()});
        }
        deleteWhere(db, "reps", blankRep);
        // Their logins and places go as a deleted salesperson's do, but for what a remaining salesperson of the
        // same key or name still holds.
        for (const auto& [id, name] : std::as_const(blankReps)) {
            const bool keyKept = !id.isNull()
                && db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE REPID = ?").arg(reps), {id}).toInteger() > 0;
            const bool nameKept = !name.isEmpty()
                && db.scalar(
                         QStringLiteral("SELECT COUNT(*) FROM %1 WHERE UPPER(REP) = ?").arg(reps), {upperAscii(name)})
                        .toInteger()
                    > 0;
            forgetSalesperson(db, keyKept ? Value() : id, nameKept ? QString() : name);
        }
        p.reps = p.repsCount;
        report(QStringLiteral("Removing blank representatives"));

        report(QStringLiteral("Removing duplicate agents"));
        // Each name's first agency (its lowest AGENTID) takes in the others of exactly that name.
        struct Agency {
            qint64 rowid, id;
            QString name;
        };
        QList<Agency> all;
        {
            db::Statement st = db.prepare(
                QStringLiteral("SELECT rowid, AGENTID, AGENT FROM %1 ORDER BY AGENTID, rowid").arg(agents));
            while (st.step())
                all.append({st.value(0).toInteger(), st.value(1).toInteger(), st.value(2).toText()});
        }
        p.agentsCount = static_cast<int>(all.size());
        p.agents = 0;
        QHash<QString, qint64> first; // by exact name
        for (const Agency& a : std::as_const(all)) {
            ++p.agents;
            const auto kept = first.constFind(a.name);
            if (kept == first.constEnd()) {
                first.insert(a.name, a.id);
                report(QStringLiteral("Removing duplicate agents"));
                continue;
            }
            const qint64 k = *kept;
            if (a.id != k) {
                const QString sameName
                    = QStringLiteral("SELECT REPID FROM %1 WHERE AGENTID = ? AND REP = ? ORDER BY REPID LIMIT 1")
                          .arg(reps);
                db::Statement st = db.prepare(
                    QStringLiteral("SELECT REPID, REP FROM %1 WHERE AGENTID = ? ORDER BY REPID").arg(reps));
                st.bind(1, a.id);
                QList<std::pair<qint64, QString>> own;
                while (st.step())
                    own.append({st.value(0).toInteger(), st.value(1).toText()});
                st.reset();
                for (const auto& [rep, name] : own) {
                    const Value namesake = db.scalar(sameName, {k, name});
                    if (namesake.isNull()) {
                        mainwindow::updateRows(
                            db, QStringLiteral("reps"), QStringLiteral("REPID"), rep, {{QStringLiteral("AGENTID"), k}});
                        continue;
                    }
                    remap(db, repRefs, rep, namesake);
                    deleteWhere(db, "reps", QStringLiteral("REPID = ?"), {rep});
                }
                remap(db, agencyRefs, a.id, k);
                // The agency that took in its own branch has no branch link to itself.
                for (const Ref& r : agencyRefs)
                    if (qstrcmp(r.table, "agents") == 0)
                        updateField(db, r, QStringLiteral("NULL"), QStringLiteral("%1 = AGENTID"), {});
            }
            deleteWhere(db, "agents", QStringLiteral("rowid = ?"), {a.rowid});
            report(QStringLiteral("Removing duplicate agents"));
        }
    });
}

qint64 addSalesperson(db::Database& db, qint64 agentId, const SalespersonEntry& e)
{
    if (e.REP.trimmed().isEmpty())
        throw Error(QStringLiteral("You must enter a salespersons name before saving!"));
    qint64 key = 0;
    db.transact([&] {
        key = mainwindow::FindPrimaryKey(db, QStringLiteral("reps"), QStringLiteral("REPID")) + 1;
        FieldValues row {{QStringLiteral("REPID"), key}, {QStringLiteral("AGENTID"), agentId},
            {QStringLiteral("REP"), e.REP}, {QStringLiteral("PHONE"), e.PHONE}, {QStringLiteral("MOBILE"), e.MOBILE},
            {QStringLiteral("FAX"), e.FAX}, {QStringLiteral("EMAIL"), e.EMAIL}, {QStringLiteral("JOB"), e.JOB},
            {QStringLiteral("EXTERNALID"), e.EXTERNALID}};
        if (!e.IMAGE.isEmpty())
            row << std::pair {QStringLiteral("IMAGE"), Value(e.IMAGE)}
                << std::pair {QStringLiteral("IMAGE1"), e.IMAGE1.isEmpty() ? Value() : Value(e.IMAGE1)};
        mainwindow::insertRow(db, QStringLiteral("reps"), row);
    });
    return key;
}

void deleteSalesperson(db::Database& db, qint64 repId)
{
    db.transact([&] { deleteSalespersonRows(db, repId); });
}

void moveSalesperson(db::Database& db, qint64 repId, qint64 toAgentId)
{
    db.transact([&] {
        mainwindow::updateRows(
            db, QStringLiteral("reps"), QStringLiteral("REPID"), repId, {{QStringLiteral("AGENTID"), toAgentId}});
        deleteLogin(db, repName(db, repId), false);
    });
}

QString keepStaffPhoto(const QString& staffFolder, const QString& chosen)
{
    const auto fail = [&](const QString& reason) {
        throw Error(QStringLiteral("The photo %1 could not be kept in the staff folder: %2")
                        .arg(QDir::toNativeSeparators(chosen), reason));
    };
    QFile source(chosen);
    if (!source.open(QIODevice::ReadOnly))
        fail(source.errorString());
    const QByteArray picture = source.readAll();
    source.close();
    const QString folder = resolvePath(staffFolder);
    if (!QDir().mkpath(folder))
        fail(QStringLiteral("the folder cannot be made"));
    const QString fileName = QFileInfo(chosen).fileName();
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString stem = dot < 0 ? fileName : fileName.left(dot);
    const QString ext = dot < 0 ? QString() : fileName.mid(dot);
    for (int n = 1; n < 10000; ++n) {
        const QString name = n == 1 ? fileName : QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(ext);
        // The name as the book finds it again: in any letter case.
        const QString there = resolvePath(joinPath(folder, name));
        QFile file(there);
        if (file.open(QIODevice::ReadOnly)) {
            if (file.size() == picture.size() && file.readAll() == picture)
                return QFileInfo(there).fileName();
            continue;
        }
        if (QFileInfo::exists(there))
            continue;
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            continue; // taken meanwhile
        if (file.write(picture) != picture.size() || !file.flush()) {
            const QString reason = file.errorString();
            file.close();
            file.remove();
            fail(reason);
        }
        return name;
    }
    fail(QStringLiteral("no free file name"));
    return {};
}

void setSalespersonPhoto(db::Database& db, qint64 repId, const QString& imageName, const QByteArray& picture)
{
    mainwindow::updateRows(db, QStringLiteral("reps"), QStringLiteral("REPID"), repId,
        {{QStringLiteral("IMAGE"), imageName},
            {QStringLiteral("IMAGE1"), picture.isEmpty() ? Value() : Value(picture)}});
}

void removeSalespersonPhoto(db::Database& db, qint64 repId)
{
    mainwindow::updateRows(db, QStringLiteral("reps"), QStringLiteral("REPID"), repId,
        {{QStringLiteral("IMAGE"), Value()}, {QStringLiteral("IMAGE1"), Value()}});
}

report::Report AgentBookReport(db::Database& db, const QDate& printedOn)
{
    using namespace q::report;
    Report r(QStringLiteral("Agent Book"), landscape.margins(12_mm),
        {column(QStringLiteral("Salesperson"), 80_mm, QStringLiteral("REP")),
            column(QStringLiteral("Phone"), 50_mm, QStringLiteral("RPHONE")),
            column(QStringLiteral("Fax"), 50_mm, QStringLiteral("RFAX")),
            column(QStringLiteral("Email"), 93_mm, QStringLiteral("REMAIL"))});
    r.rows(Rows::of(db,
               QStringLiteral(
                   "SELECT A.AGENTID, A.AGENT, A.PHONE AS APHONE, A.FAX AS AFAX, A.EMAIL AS AEMAIL, R.REP, "
                   "R.PHONE AS RPHONE, R.FAX AS RFAX, R.EMAIL AS REMAIL FROM %1 A, %2 R WHERE A.AGENTID = R.AGENTID "
                   "ORDER BY A.AGENT, A.AGENTID, R.REP, R.rowid")
                   .arg(tableName(db, "agents"), tableName(db, "reps"))))
        .titleBand(Band {}) // the page header names the book on every page
        .pageHeader(Band {text(QStringLiteral("Agent Book")).size(16).bold()}.spaceBelow(3_mm))
        .group(Group(QStringLiteral("AGENTID"))
                   .header(Band {
                       Line {field(QStringLiteral("AGENT")).bold().width(80_mm),
                           field(QStringLiteral("APHONE")).bold().width(50_mm),
                           field(QStringLiteral("AFAX")).bold().width(50_mm), field(QStringLiteral("AEMAIL")).bold()}}
                               .shaded(QColor(232, 236, 242))
                               .spaceAbove(2_mm)))
        .pageFooter(Band {Line {text(QStringLiteral("Printed ") + printedOn.toString(QStringLiteral("dd/MM/yyyy"))),
            pageNumber(QStringLiteral("Page %1")).right()}});
    return r;
}

office::Contact officeContact(
    db::Database& db, const QString& table, qint64 agentId, const QString& category, const QString& missing)
{
    office::Contact c;
    db::Statement st = db.prepare(QStringLiteral("SELECT AGENT, EMAIL, PHONE, FAX, ADDRESS, SUBURB FROM %1 WHERE "
                                                 "AGENTID = ? ORDER BY rowid LIMIT 1")
                                      .arg(tableName(db, table.toLatin1().constData())));
    st.bind(1, agentId);
    if (!st.step())
        throw Error(missing);
    c.organisation = st.value(0).toText();
    c.formattedName = c.organisation;
    if (!st.value(1).isNull())
        c.emails.append({st.value(1).toText(), office::Use::Work});
    if (!st.value(2).isNull())
        c.phones.append({st.value(2).toText(), office::Use::Work | office::Use::Voice});
    if (!st.value(3).isNull())
        c.phones.append({st.value(3).toText(), office::Use::Work | office::Use::Fax});
    office::Address a;
    a.street = st.value(4).toText();
    a.locality = st.value(5).toText();
    a.uses = office::Use::Work;
    if (!a.isEmpty())
        c.addresses.append(a);
    c.categories = {category};
    return c;
}

office::Contact agencyContact(db::Database& db, qint64 agentId)
{
    return officeContact(db, QStringLiteral("agents"), agentId, QStringLiteral("Quandrel agency"),
        QStringLiteral("The agency is no longer in the book."));
}

QString writeContactCard(const office::Contact& contact)
{
    const QString folder = newPrivateFolder(QStringLiteral("contacts"));
    const QString path = joinPath(folder, safeComponent(contact.displayName()) + QStringLiteral(".vcf"));
    office::writeVCardFile(path, {contact}, office::VCardVersion::V3);
    return path;
}

} // namespace q::contacts_diary
