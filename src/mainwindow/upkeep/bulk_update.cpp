#include "mainwindow/upkeep/bulk_update.h"

#include "foundation/dialogs/choice_dialog.h"
#include "foundation/period_dialog.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/lists/current_list.h"
#include "mainwindow/lists/default_lists.h"
#include "platform/base/text.h"
#include "platform/db/database.h"
#include "platform/ui/prompts.h"

namespace q::mainwindow {

namespace {

// Runs one change per record, each whole, committed in slices, with the progress shown before each.
void eachRecord(db::Database& db, const QList<qint64>& keys, const QString& caption, const Progress& progress,
    const std::function<void(qint64)>& change)
{
    db::Database::Slices slices(db);
    const int count = static_cast<int>(keys.size());
    for (int i = 0; i < count; ++i) {
        if (progress)
            progress(caption, i, count);
        slices.record([&] { change(keys[i]); });
    }
    slices.finish();
}

// The window's own cursors on the changed tables show the stored rows again.
void refreshOpen(std::initializer_list<db::DataSet*> sets)
{
    for (db::DataSet* ds : sets)
        if (ds->isOpen() && !ds->isEditing())
            ds->refresh();
}

// Every property with a street, in street order, as the current property list.
void showAllProperties(MainContext& c)
{
    c.lists.show({ListKind::Properties,
        db::Select(propertyListColumns())
            .from(QStringLiteral("PROPERTY P"))
            .where(QStringLiteral("P.STREET IS NOT NULL"))
            .orderBy(propertyListOrder()),
        QStringLiteral("Properties")});
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// A common note

QString withLineAdded(const QString& memo, const QString& line)
{
    if (memo.isEmpty())
        return line;
    // The memo keeps the line ends it has: CR LF, or the window's own.
    const QString end = memo.contains(QStringLiteral("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
    return memo.endsWith(u'\n') ? QString(memo + line) : QString(memo + end + line);
}

void addNote(db::Database& db, const QList<qint64>& properties, const QString& note, const Progress& progress)
{
    const QString sql = QStringLiteral("SELECT N.rowid, N.\"ACTIVITY NOTES\" FROM %1 P LEFT JOIN %2 N ON N.ID = P.ID "
                                       "WHERE P.ID = ? ORDER BY N.rowid LIMIT 1")
                            .arg(db.qualified("property"), db.qualified("notes"));
    eachRecord(db, properties, QStringLiteral("Adding the note"), progress, [&](qint64 id) {
        bool hasNotes = false;
        QString memo;
        {
            db::Statement st = db.prepare(sql);
            st.bind(1, id);
            if (!st.step())
                return; // the property is gone
            hasNotes = !st.isNull(0);
            memo = st.value(1).toText();
        }
        if (hasNotes)
            updateRows(db, QStringLiteral("notes"), QStringLiteral("ID"), id,
                {{QStringLiteral("ACTIVITY NOTES"), withLineAdded(memo, note)}});
        else
            insertRow(
                db, QStringLiteral("notes"), {{QStringLiteral("ID"), id}, {QStringLiteral("ACTIVITY NOTES"), note}});
    });
}

void addCommonNote(MainContext& c, const Progress& progress)
{
    const std::optional<QString> note
        = ui::prompts().inputText(c.window, QStringLiteral("Common note"), QStringLiteral("Enter notation"));
    if (!note || note->isEmpty())
        return;
    QList<qint64> keys = taggedKeys(c, Subject::Properties);
    if (keys.isEmpty()) {
        db::DataSet* list = c.lists.navigator();
        if (!list || !list->isOpen())
            return;
        const int rows = list->recordCount();
        if (rows > 100
            && !ui::askYesNo(c.window,
                QStringLiteral("You are about to add a note to ") + QString::number(rows)
                    + QStringLiteral(" records. Do you want to do this?"),
                ui::Icon::Warning))
            return;
        keys = c.lists.walkKeys(Subject::Properties);
    }
    BusyCursor busy;
    addNote(c.data.db(), keys, *note, progress);
    clearProgress(c);
    refreshOpen({&c.data.NoteTable});
}

// ---------------------------------------------------------------------------------------------------------------
// Add to contacts

QString withCategories(const QString& categories, const QString& earlier)
{
    return earlier.isEmpty() ? categories : categories + u',' + earlier;
}

void makeContacts(
    db::Database& db, const QList<qint64>& properties, const QString& categories, const Progress& progress)
{
    const QString ownerSql = QStringLiteral("SELECT P.NAMEID, B.rowid FROM %1 P LEFT JOIN %2 B ON B.NAMEID = P.NAMEID "
                                            "WHERE P.ID = ? ORDER BY B.rowid LIMIT 1")
                                 .arg(db.qualified("property"), db.qualified("buyer"));
    const QString activitySql = QStringLiteral("SELECT rowid, SOURCE FROM %1 WHERE ID = ? ORDER BY rowid LIMIT 1")
                                    .arg(db.qualified("activity"));
    eachRecord(db, properties, QStringLiteral("Adding to contacts"), progress, [&](qint64 id) {
        Value owner;
        bool isContact = false;
        {
            db::Statement st = db.prepare(ownerSql);
            st.bind(1, id);
            if (!st.step())
                return; // the property is gone
            owner = st.value(0);
            isContact = !st.isNull(1);
        }
        if (!owner.isNull() && !isContact)
            insertRow(db, QStringLiteral("buyer"), {{QStringLiteral("NAMEID"), owner}});
        bool hasActivity = false;
        QString earlier;
        {
            db::Statement st = db.prepare(activitySql);
            st.bind(1, id);
            hasActivity = st.step();
            if (hasActivity)
                earlier = st.value(1).toText();
        }
        if (hasActivity)
            updateRows(db, QStringLiteral("activity"), QStringLiteral("ID"), id,
                {{QStringLiteral("SOURCE"), withCategories(categories, earlier)}});
        else
            insertRow(db, QStringLiteral("activity"),
                {{QStringLiteral("ID"), id}, {QStringLiteral("NAMEID"), owner},
                    {QStringLiteral("SOURCE"), categories}});
    });
}

void addToContacts(MainContext& c, const Progress& progress)
{
    const std::optional<QString> categories = foundation::askChoice(c.window, textFilesFolder(c),
        {QStringLiteral("Select category"), QStringLiteral("Category(s)"), QStringLiteral("source.txt"), true});
    if (!categories || categories->isEmpty())
        return;
    QList<qint64> keys = taggedKeys(c, Subject::Properties);
    if (keys.isEmpty()) {
        if (const auto id = currentProperty(c))
            keys = {*id};
    } else if (!ui::askYesNo(c.window,
                   QStringLiteral("You are about to add ") + QString::number(keys.size())
                       + QStringLiteral(" records to your contacts. Do you want to do this?"),
                   ui::Icon::Warning)) {
        return;
    }
    BusyCursor busy;
    makeContacts(c.data.db(), keys, *categories, progress);
    clearProgress(c);
    refreshOpen({&c.data.ActivityTable, &c.data.BuyerTable});
}

// ---------------------------------------------------------------------------------------------------------------
// Absentee owners

bool isAbsentOwner(const QString& mailingAddress, const QString& street)
{
    return !mailingAddress.isEmpty() && !containsNoCase(mailingAddress, street);
}

int markAbsentOwners(db::Database& db, const Progress& progress)
{
    // One pass in street order; only the marks that change are written.
    QList<qint64> keys;
    QHash<qint64, bool> marks;
    {
        db::Statement st = db.prepare(
            QStringLiteral("SELECT P.ID, P.STREET, M.ADDRESS, P.ABSENT FROM %1 P LEFT JOIN %2 M ON M.NAMEID = P.NAMEID "
                           "WHERE P.STREET IS NOT NULL ORDER BY P.STREET, P.NUMBER, P.UNIT, P.rowid")
                .arg(db.qualified("property"), db.qualified("mailaddr")));
        while (st.step()) {
            if (st.isNull(0))
                continue;
            const bool absent = isAbsentOwner(st.value(2).toText(), st.value(1).toText());
            if (st.isNull(3) || (st.integer(3) != 0) != absent) {
                keys.append(st.integer(0));
                marks.insert(st.integer(0), absent);
            }
        }
    }
    eachRecord(db, keys, QStringLiteral("Scanning for absentee owners"), progress, [&](qint64 id) {
        updateProperty(db, id, {{QStringLiteral("ABSENT"), marks.value(id)}});
    });
    return static_cast<int>(keys.size());
}

void scanForAbsenteeOwners(MainContext& c, const Progress& progress)
{
    BusyCursor busy;
    markAbsentOwners(c.data.db(), progress);
    clearProgress(c);
    showAllProperties(c);
}

// ---------------------------------------------------------------------------------------------------------------
// The purge

QList<qint64> listingsToPurge(db::Database& db, const QDate& from, const QDate& to)
{
    db::Statement st = db.prepare(
        QStringLiteral("SELECT P.ID FROM %1 P WHERE (P.REDUCTION <> 0) AND (P.SALE IS NULL) AND (P.SUBURB IS NOT NULL) "
                       "AND (((P.CLASS NOT LIKE 'MULTI-UNDER OFFER') AND (P.CLASS NOT LIKE 'WITHDRAWN FROM SALE') "
                       "AND (P.CLASS NOT LIKE 'EXCLUSIVE-UNDER OFFE') AND (P.CLASS NOT LIKE 'EXCLUSIVE-UNDER OFFER') "
                       "AND (UPPER(P.CLASS) NOT LIKE '%SILENT%')) OR (P.CLASS IS NULL)) "
                       "AND (P.REDUCED >= ?) AND (P.REDUCED <= ?) ORDER BY P.STREET, P.NUMBER, P.UNIT, P.rowid")
            .arg(db.qualified("property")));
    st.bind(1, from).bind(2, to);
    QList<qint64> out;
    while (st.step())
        if (!st.isNull(0))
            out.append(st.integer(0));
    return out;
}

void withdrawListings(db::Database& db, const QList<qint64>& properties, const Progress& progress)
{
    eachRecord(db, properties, QStringLiteral("Purging listings"), progress, [&](qint64 id) {
        updateProperty(db, id, {{QStringLiteral("CLASS"), QStringLiteral("WITHDRAWN FROM SALE")}});
    });
}

void purgeListings(MainContext& c, const Progress& progress)
{
    foundation::Tperioddlg dlg(c.window);
    dlg.setPrompt(QStringLiteral("Select end date for the purge of listings. All \n"
                                 "listings older than this date that have not been\n"
                                 "sold, will be identified as Withdrawn from sale."));
    dlg.setStartDate(QDate(1900, 1, 1));
    ui::prompts().exec(&dlg);
    // The period stays as the window left it, whichever button closed it.
    c.period.ReportFrom = QDateTime(dlg.startDate(), QTime(0, 0));
    c.period.ReportTo = QDateTime(dlg.endDate(), QTime(0, 0));
    if (!dlg.ok())
        return;
    BusyCursor busy;
    const QList<qint64> listings = listingsToPurge(c.data.db(), dlg.startDate(), dlg.endDate());
    if (listings.isEmpty()) {
        ui::inform(c.window, QStringLiteral("No listings found"));
        return;
    }
    withdrawListings(c.data.db(), listings, progress);
    clearProgress(c);
    showAllProperties(c);
}

} // namespace q::mainwindow
