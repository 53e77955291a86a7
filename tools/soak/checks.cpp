// What the data must show after the run.
//
// A keyed save (a property's or a person's boxes, an import line) carries its sequence number in what it wrote.
// The data must hold the last confirmed save of each key, or a later one that was under way when its worker was
// killed: never an older one, never one whose save reported a failure (the import excepted, which writes line by
// line and may fail after some lines), and all fields of one save together. A key whose saves were all under way
// at a kill, none confirmed, may still hold what it held before the run. A field carries a save's number only when
// it is a number that was begun on that key; any other value is the key's own, from before the run.
//
// A settlement is whole when all of SettleNow's writes are there: the two purchase-history rows with
// consecutive keys (the purchaser's without a property, the seller's on the sold property), and, while no later
// sale has moved on from it, the purchaser as the owner hung on the property, the sale record settled, the
// property's contact record his, the seller no longer hung on it and the contract's tasks gone. It is untouched
// when none of them is: no history row of the purchaser's, the property still the seller's and awaiting that
// purchaser, the purchaser hung elsewhere. Anything between is a half-settled sale.
#include "companions/repair/database_check.h"
#include "contacts_diary/people/ownership.h"
#include "contacts_diary/people/purchaser.h"
#include "foundation/dataroot.h"
#include "foundation/text/strings.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/db/presence.h"
#include "soak.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <map>

namespace q::soak {

namespace {

// What the log says of one key of one kind.
struct KeyHistory {
    qint64 lastOk = -1;
    QSet<qint64> unresolved; // begun, never confirmed nor failed: under way at a kill
    QSet<qint64> failed;
    QSet<qint64> begun; // every save begun on the key, whatever became of it
    int confirmed = 0;
    bool allows(qint64 seq, bool failedMayStay) const
    {
        if (seq == lastOk)
            return true;
        return seq > lastOk && (unresolved.contains(seq) || (failedMayStay && failed.contains(seq)));
    }
};

using Histories = std::map<std::pair<QString, qint64>, KeyHistory>;

Histories historiesOf(const QList<LogLine>& log)
{
    Histories h;
    QMap<qint64, std::pair<QString, qint64>> open;
    for (const LogLine& l : log) {
        const auto id = std::make_pair(l.kind, l.key);
        KeyHistory& k = h[id];
        if (l.state == u"begin") {
            open.insert(l.seq, id);
            k.begun.insert(l.seq);
        } else if (l.state == u"ok") {
            open.remove(l.seq);
            k.lastOk = std::max(k.lastOk, l.seq);
            ++k.confirmed;
        } else if (l.state == u"fail") {
            open.remove(l.seq);
            k.failed.insert(l.seq);
        }
    }
    for (auto it = open.cbegin(); it != open.cend(); ++it)
        h[it.value()].unresolved.insert(it.key());
    return h;
}

QHash<QString, Value> rowOf(db::Database& db, const char* table, const char* keyField, const Value& key)
{
    QHash<QString, Value> row;
    db::Statement st = db.prepare(QStringLiteral("SELECT * FROM %1 WHERE \"%2\" = ? ORDER BY rowid LIMIT 1")
                                      .arg(db.qualified(table), QString::fromLatin1(keyField)));
    st.bind(1, key);
    if (st.step())
        for (int i = 0; i < st.columnCount(); ++i)
            row.insert(st.columnName(i).toUpper(), st.value(i));
    return row;
}

QString describe(const KeyHistory& k)
{
    QStringList open;
    for (const qint64 s : k.unresolved)
        open.append(QString::number(s));
    return QStringLiteral("last confirmed %1, under way at a kill: %2")
        .arg(k.lastOk)
        .arg(open.isEmpty() ? QStringLiteral("none") : open.join(u','));
}

class Checker {
public:
    Checker(db::Database& db, QStringList& failures) : db_(db), failures_(failures) { }

    void fail(const QString& text) { failures_.append(text); }

    // A keyed save, by the sequence numbers its fields carry now (-1: none of ours). False when the data does
    // not hold what the log allows.
    bool keyed(const QString& what, const KeyHistory& k, const QList<qint64>& carried, bool failedMayStay)
    {
        for (const qint64 c : carried)
            if (c != carried.first()) {
                fail(QStringLiteral("%1 holds parts of two saves (%2 and %3)").arg(what).arg(carried.first()).arg(c));
                return false;
            }
        const qint64 seq = carried.value(0, -1);
        if (seq < 0 ? k.lastOk >= 0 : !k.allows(seq, failedMayStay)) {
            fail(QStringLiteral("%1 holds save %2; %3").arg(what).arg(seq).arg(describe(k)));
            return false;
        }
        return true;
    }

    void count(Tally& t, int& kind, const KeyHistory& k, bool found)
    {
        kind += k.confirmed;
        t.confirmed += k.confirmed;
        if (found)
            t.found += k.confirmed;
    }

    void properties(Tally& t, const Histories& h)
    {
        for (const auto& [id, k] : h) {
            if (id.first != u"property")
                continue;
            const QHash<QString, Value> p = rowOf(db_, "property", "ID", id.second);
            const qint64 seq = seqOf(p.value(QStringLiteral("GARDEN")).toText());
            const Money list = p.value(QStringLiteral("LIST")).toMoney();
            qint64 fromList = list.units() % Money::scale == 0 && list.units() / Money::scale >= propertyList(0)
                ? list.units() / Money::scale - propertyList(0)
                : -1;
            // The sample's own price may read as a number too.
            if (!k.begun.contains(fromList))
                fromList = -1;
            count(
                t, t.propertySaves, k, keyed(QStringLiteral("Property %1").arg(id.second), k, {seq, fromList}, false));
        }
    }

    void people(Tally& t, const Histories& h, int worker)
    {
        for (const auto& [id, k] : h) {
            if (id.first != u"person")
                continue;
            const QHash<QString, Value> n = rowOf(db_, "name", "NAMEID", id.second);
            const qint64 seq = seqOf(n.value(QStringLiteral("WORK")).toText());
            const qint64 fromEmail = emailSeq(n.value(QStringLiteral("EMAIL")).toText(), worker, k);
            count(t, t.personSaves, k, keyed(QStringLiteral("Person %1").arg(id.second), k, {seq, fromEmail}, false));
        }
    }

    void imports(Tally& t, const Histories& h, const WorkPlan& plan)
    {
        const auto it = h.find({QStringLiteral("import"), 0});
        if (it == h.end())
            return;
        const KeyHistory& k = it->second;
        QHash<int, QList<qint64>> byNumber;
        db::Statement st
            = db_.prepare(QStringLiteral("SELECT ID, NUMBER FROM %1 WHERE STREET = ?").arg(db_.qualified("property")));
        st.bind(1, plan.importStreet());
        while (st.step())
            byNumber[foundation::UnpadNumber(st.value(1).toText()).toInt()].append(st.integer(0));
        st.reset();
        bool whole = true;
        for (int line = 1; line <= ImportLines; ++line) {
            const QList<qint64> ids = byNumber.value(line);
            const QString what = QStringLiteral("Import line %1 of %2").arg(line).arg(plan.importStreet());
            if (ids.size() > 1) {
                fail(QStringLiteral("%1 was added %2 times").arg(what).arg(ids.size()));
                whole = false;
                continue;
            }
            QList<qint64> carried;
            if (!ids.isEmpty()) {
                const QHash<QString, Value> admin = rowOf(db_, "admin", "ID", ids.first());
                const QString description = admin.value(QStringLiteral("PROPDES")).toText();
                const qint64 seq = seqOf(description);
                if (seq >= 0 && description.compare(importDescription(seq, line), Qt::CaseInsensitive) != 0) {
                    whole = false;
                    fail(QStringLiteral("%1 holds another line's description: %2").arg(what, description));
                }
                const QString zoning
                    = rowOf(db_, "property", "ID", ids.first()).value(QStringLiteral("ZONING")).toText();
                carried = {seq, zoning.compare(importZoning(seq), Qt::CaseInsensitive) == 0 ? seq : -2};
            }
            whole = keyed(what, k, carried, true) && whole;
        }
        count(t, t.imports, k, whole);
    }

    // The sales and settlements of one worker, property by property in the order the worker did them.
    void sales(Tally& t, const QList<LogLine>& log)
    {
        QMap<qint64, QList<LogLine>> byProperty;
        for (const LogLine& l : log)
            if (l.kind == u"sale" || l.kind == u"settle" || l.kind == u"plan")
                byProperty[l.key].append(l);
        for (auto it = byProperty.cbegin(); it != byProperty.cend(); ++it)
            property(t, it.key(), it.value());
    }

private:
    // The save an e-mail address carries: one begun on the key, or -1 for the person's own address.
    static qint64 emailSeq(const QString& email, int worker, const KeyHistory& k)
    {
        for (const qint64 seq : k.begun)
            if (email == personEmail(worker, seq))
                return seq;
        return -1;
    }

    void property(Tally& t, qint64 id, const QList<LogLine>& events)
    {
        // The last save begun on the property, whatever became of it.
        qint64 lastBegun = -1;
        for (const LogLine& l : events)
            if (l.state == u"begin")
                lastBegun = std::max(lastBegun, l.seq);
        QSet<qint64> confirmed;
        for (const LogLine& l : events)
            if (l.state == u"ok")
                confirmed.insert(l.seq);
        const QHash<QString, Value> p = rowOf(db_, "property", "ID", id);
        if (p.isEmpty()) {
            fail(QStringLiteral("Property %1, sold in the run, is gone").arg(id));
            return;
        }
        for (const LogLine& l : events) {
            if (l.state != u"begin")
                continue;
            const bool ok = confirmed.contains(l.seq);
            if (l.kind == u"sale" && ok) {
                ++t.sales;
                ++t.confirmed;
                sale(t, id, p, events, l.seq);
            } else if (l.kind == u"settle") {
                if (ok) {
                    ++t.settlements;
                    ++t.confirmed;
                }
                settlement(t, id, p, l, ok, l.seq == lastBegun || isPlanOf(events, l.seq, lastBegun));
            } else if (l.kind == u"plan" && ok) {
                ++t.plans;
                ++t.confirmed;
                if (l.seq == lastBegun && p.value(QStringLiteral("CLASS")).toText() != u"SOLD")
                    fail(QStringLiteral("Property %1: the confirmed post-settlement plan left the class \"%2\"")
                             .arg(id)
                             .arg(p.value(QStringLiteral("CLASS")).toText()));
                else
                    ++t.found;
            }
        }
    }

    // Whether the last save begun is the plan that followed this settlement (the plan is the next number).
    static bool isPlanOf(const QList<LogLine>& events, qint64 settle, qint64 last)
    {
        for (const LogLine& l : events)
            if (l.kind == u"plan" && l.seq == last && l.seq == settle + 1)
                return true;
        return false;
    }

    // A confirmed sale: its purchaser is on file and awaits settlement, or has settled since.
    void sale(Tally& t, qint64 id, const QHash<QString, Value>& p, const QList<LogLine>& events, qint64 seq)
    {
        qint64 purchaser = -1;
        for (const LogLine& l : events)
            if (l.seq == seq && l.state == u"ok")
                purchaser = l.extra.value(1).toLongLong();
        if (rowOf(db_, "name", "NAMEID", purchaser).isEmpty()) {
            fail(QStringLiteral("Property %1: the confirmed purchaser %2 is not on file").arg(id).arg(purchaser));
            return;
        }
        const bool awaiting
            = p.value(QStringLiteral("PURID")).toInteger() == purchaser && !p.value(QStringLiteral("PURID")).isNull();
        const bool settled
            = !db_.scalar(
                      QStringLiteral("SELECT 1 FROM %1 WHERE NAMEID = ? AND ID IS NULL").arg(db_.qualified("purchist")),
                      {purchaser})
                   .isNull();
        if (!awaiting && !settled)
            fail(QStringLiteral("Property %1: the confirmed sale to %2 is lost").arg(id).arg(purchaser));
        else
            ++t.found;
    }

    void settlement(Tally& t, qint64 id, const QHash<QString, Value>& p, const LogLine& l, bool ok, bool last)
    {
        const qint64 seller = l.extra.value(0).toLongLong();
        const qint64 purchaser = l.extra.value(1).toLongLong();
        const QString what = QStringLiteral("Property %1 (seller %2, purchaser %3)").arg(id).arg(seller).arg(purchaser);
        // The purchaser's history rows: his purchase names no property (a row of his on one is a later sale).
        QList<std::pair<qint64, Value>> own; // HISTORYID and ID
        {
            db::Statement st
                = db_.prepare(QStringLiteral("SELECT HISTORYID, ID FROM %1 WHERE NAMEID = ? AND ID IS NULL")
                                  .arg(db_.qualified("purchist")));
            st.bind(1, purchaser);
            while (st.step())
                own.append({st.integer(0), st.value(1)});
        }
        const QHash<QString, Value> buyer = rowOf(db_, "name", "NAMEID", purchaser);
        const qint64 hungOn = buyer.value(QStringLiteral("ID")).toInteger();
        if (own.size() > 1) {
            fail(QStringLiteral("%1 was settled %2 times").arg(what).arg(own.size()));
            return;
        }
        if (own.isEmpty()) {
            // Untouched.
            if (ok) {
                fail(QStringLiteral("%1: the confirmed settlement is lost").arg(what));
                return;
            }
            QStringList half;
            if (p.value(QStringLiteral("PURID")).toInteger() != purchaser)
                half.append(QStringLiteral("the property no longer awaits the purchaser"));
            if (p.value(QStringLiteral("NAMEID")).toInteger() != seller)
                half.append(
                    QStringLiteral("the property's owner is %1").arg(p.value(QStringLiteral("NAMEID")).toInteger()));
            if (!buyer.value(QStringLiteral("ID")).isNull() && hungOn == id)
                half.append(QStringLiteral("the purchaser hangs on the property"));
            if (!half.isEmpty())
                fail(QStringLiteral("%1 is half settled, without its history: %2")
                         .arg(what, half.join(QStringLiteral("; "))));
            return;
        }
        // Whole.
        QStringList half;
        const QHash<QString, Value> next = rowOf(db_, "purchist", "HISTORYID", own.first().first + 1);
        if (next.value(QStringLiteral("NAMEID")).toInteger() != seller
            || next.value(QStringLiteral("ID")).toInteger() != id)
            half.append(QStringLiteral("the seller's history row is missing"));
        if (last) {
            if (p.value(QStringLiteral("NAMEID")).toInteger() != purchaser)
                half.append(QStringLiteral("the owner is %1").arg(p.value(QStringLiteral("NAMEID")).toInteger()));
            if (hungOn != id)
                half.append(QStringLiteral("the purchaser hangs on %1").arg(hungOn));
            if (!rowOf(db_, "sett", "ID", id).value(QStringLiteral("SETTDONE")).toBool())
                half.append(QStringLiteral("the sale record is not settled"));
            if (rowOf(db_, "activity", "ID", id).value(QStringLiteral("NAMEID")).toInteger() != purchaser)
                half.append(QStringLiteral("the contact record is not the purchaser's"));
            const QHash<QString, Value> sold = rowOf(db_, "name", "NAMEID", seller);
            if (!sold.isEmpty() && sold.value(QStringLiteral("ID")).toInteger() == id)
                half.append(QStringLiteral("the seller still hangs on the property"));
            const QString line = contacts_diary::propertyAddressLine(p.value(QStringLiteral("UNIT")).toText(),
                p.value(QStringLiteral("NUMBER")).toText(), p.value(QStringLiteral("STREET")).toText(),
                p.value(QStringLiteral("SUBURB")).toText());
            const Value tasks
                = db_.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE ID = ? AND ACTIVITY IN (?, ?, ?)")
                                 .arg(db_.qualified("task")),
                    {Value(id), Value(contacts_diary::OfferTask + line), Value(contacts_diary::KeyExchangeTask + line),
                        Value(contacts_diary::SettlementTask + line)});
            if (tasks.toInteger() > 0)
                half.append(QStringLiteral("%1 contract tasks remain").arg(tasks.toInteger()));
        }
        if (!half.isEmpty())
            fail(QStringLiteral("%1 is half settled: %2").arg(what, half.join(QStringLiteral("; "))));
        else if (ok)
            ++t.found;
    }

    db::Database& db_;
    QStringList& failures_;
};

} // namespace

Tally checkRun(
    const QString& dataRoot, const QList<WorkPlan>& plans, const QList<QList<LogLine>>& logs, QStringList& failures)
{
    Tally t;
    auto db = foundation::openShared(foundation::DataRoot(dataRoot), db::Database::Mode::ReadOnly);
    Checker c(*db, failures);
    for (qsizetype w = 0; w < logs.size(); ++w) {
        const Histories h = historiesOf(logs[w]);
        for (const auto& [id, k] : h) {
            t.interrupted += static_cast<int>(k.unresolved.size());
            if (id.first != u"import")
                t.failedSaves += static_cast<int>(k.failed.size());
        }
        c.properties(t, h);
        c.people(t, h, plans[w].index);
        c.imports(t, h, plans[w]);
        c.sales(t, logs[w]);
        for (const LogLine& l : logs[w]) {
            if (l.state == u"ok" && l.kind == u"print")
                ++t.prints;
            if (l.state == u"fail" && l.kind == u"import")
                ++t.failedSaves;
        }
    }
    return t;
}

void checkFiles(const QString& dataRoot, const QStringList& localDataDirs, QStringList& failures)
{
    const foundation::DataRoot root(dataRoot);
    const auto integrity = [&](db::Database& db, const QString& what) {
        const QStringList rows = db.texts(QStringLiteral("PRAGMA integrity_check"));
        if (rows != QStringList {QStringLiteral("ok")})
            failures.append(QStringLiteral("%1: %2").arg(what, rows.mid(0, 5).join(QStringLiteral("; "))));
    };
    try {
        auto shared = foundation::openShared(root, db::Database::Mode::ReadOnly);
        integrity(*shared, QStringLiteral("The shared databases"));
        for (const QString& dir : localDataDirs) {
            auto local = foundation::openLocal(dir);
            integrity(*local, dir);
        }
    } catch (const std::exception& e) {
        failures.append(QStringLiteral("The integrity check could not run: ") + messageOf(e));
        return;
    }

    db::Presence presence(root.presenceFile());
    presence.join();
    if (!presence.takeAlone()) {
        failures.append(QStringLiteral("The repair check found the data still in use."));
        return;
    }
    QList<repair::DatabaseFile> files;
    for (qsizetype i = 0; i < localDataDirs.size(); ++i)
        for (const repair::DatabaseFile& f : repair::databaseFiles(root, localDataDirs[i]))
            if (i == 0 || f.alias == u"NET")
                files.append(f);
    // The repair program mends what it finds, so it works on copies: the files stay as the run left them, for a
    // look or a check again, and what it found is the verdict whatever it then did about it.
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        failures.append(QStringLiteral("The repair check found no folder to work in."));
        presence.releaseAlone();
        return;
    }
    for (qsizetype i = 0; i < files.size(); ++i) {
        repair::DatabaseFile f = files[i];
        const QString folder = joinPath(scratch.path(), QString::number(i));
        const QString copy = joinPath(folder, QFileInfo(f.path).fileName());
        QDir().mkpath(folder);
        bool copied = QFile::copy(f.path, copy);
        // A journal left by a cut-off save is part of what the file holds.
        const QString journal = f.path + QStringLiteral("-journal");
        if (copied && QFileInfo::exists(journal))
            copied = QFile::copy(journal, copy + QStringLiteral("-journal"));
        if (!copied) {
            failures.append(QStringLiteral("The repair check could not copy %1 (%2).").arg(f.name, f.path));
            continue;
        }
        f.path = copy;
        const repair::FileReport r = repair::checkAndRepair(f, joinPath(folder, QStringLiteral("copies")));
        if (r.outcome != repair::FileReport::Outcome::Clean || !r.problems.isEmpty())
            failures.append(QStringLiteral("The repair check of %1 (%2): %3; %4")
                                .arg(f.name, files[i].path, r.problems.join(QStringLiteral("; ")),
                                    r.actions.join(QStringLiteral("; "))));
    }
    presence.releaseAlone();
}

} // namespace q::soak
