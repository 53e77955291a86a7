#include "mainwindow/upkeep/bulk_delete.h"

#include "foundation/dialogs/choice_dialog.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/lists/current_list.h"
#include "mainwindow/lists/tag_set.h"
#include "mainwindow/upkeep/delete_step.h"
#include "mainwindow/upkeep/deleting.h"
#include "platform/base/text.h"
#include "platform/db/database.h"
#include "platform/ui/prompts.h"

#include <QRegularExpression>

namespace q::mainwindow {

namespace {

QList<qint64> ids(db::Statement& st)
{
    QList<qint64> out;
    while (st.step())
        if (!st.isNull(0))
            out.append(st.integer(0));
    return out;
}

// The owner of the property is a buyer or contact.
bool ownerIsClient(db::Database& db, qint64 property)
{
    db::Statement st = db.prepare(QStringLiteral("SELECT 1 FROM %1 P JOIN %2 B ON B.NAMEID = P.NAMEID WHERE P.ID = ?")
                                      .arg(db.qualified("property"), db.qualified("buyer")));
    st.bind(1, property);
    return st.step();
}

void finishDeleting(MainContext& c)
{
    clearProgress(c);
    refreshCurrentList(c);
}

} // namespace

bool isSuburbOf(const QString& storedSuburb, const QString& chosenSuburb)
{
    const QString stored = upperAscii(trimBlanks(storedSuburb));
    const QString chosen = upperAscii(trimBlanks(chosenSuburb));
    if (chosen.isEmpty())
        return false;
    if (stored == chosen)
        return true;
    static const QRegularExpression postcode(QStringLiteral("^ +(?:[A-Z]{2,3} +)?[0-9]{3,4}$"));
    return stored.startsWith(chosen) && postcode.match(stored.mid(chosen.size())).hasMatch();
}

QList<qint64> propertiesInSuburbs(db::Database& db, const QStringList& suburbs)
{
    QList<qint64> out;
    QSet<qint64> seen;
    db::Statement st = db.prepare(QStringLiteral("SELECT ID, SUBURB FROM %1 WHERE UPPER(SUBURB) = ? OR UPPER(SUBURB) "
                                                 "LIKE ? ESCAPE '\\' ORDER BY STREET, NUMBER, UNIT, rowid")
                                      .arg(db.qualified("property")));
    for (const QString& s : suburbs) {
        const QString upper = upperAscii(trimBlanks(s));
        if (upper.isEmpty())
            continue;
        st.bind(1, upper).bind(2, likeStart(upper + u' '));
        while (st.step())
            if (!st.isNull(0) && isSuburbOf(st.value(1).toText(), upper) && !seen.contains(st.integer(0))) {
                seen.insert(st.integer(0));
                out.append(st.integer(0));
            }
        st.reset();
    }
    return out;
}

QList<qint64> propertiesWithoutAddress(db::Database& db)
{
    db::Statement st = db.prepare(
        QStringLiteral("SELECT ID FROM %1 WHERE SUBURB IS NULL OR NUMBER IS NULL OR STREET IS NULL ORDER BY rowid")
            .arg(db.qualified("property")));
    return ids(st);
}

int deleteUnlessClient(db::Database& db, const QList<qint64>& properties, const Progress& progress)
{
    DeleteStep step(db, static_cast<int>(properties.size()));
    return deleteEach(
        db, properties,
        [&](qint64 id) {
            // Asked inside the record's transaction, so that it holds for the delete.
            return !ownerIsClient(db, id) && step.deleteProperty(id);
        },
        progress);
}

namespace {

// Deletes the properties (those of clients excepted), then shows the list again however the run ended.
void deleteThenFinish(MainContext& c, const QList<qint64>& properties, const Progress& progress)
{
    try {
        deleteUnlessClient(c.data.db(), properties, progress);
    } catch (...) {
        finishDeleting(c);
        throw;
    }
}

} // namespace

void deleteSuburbs(MainContext& c, const Progress& progress)
{
    const std::optional<QString> choice = foundation::askChoice(c.window, textFilesFolder(c),
        {QStringLiteral("Select a suburbs"), QStringLiteral("Suburb(s)"), QStringLiteral("mysuburbs.txt"), true});
    if (!choice || choice->isEmpty())
        return;
    if (!ui::askYesNo(c.window,
            QStringLiteral("You are about to delete all the information for ") + *choice
                + QStringLiteral(" do you want to continue!"),
            ui::Icon::Warning))
        return;
    QStringList suburbs;
    for (const QString& s : foundation::choiceItems(*choice))
        if (!trimBlanks(s).isEmpty() && !suburbs.contains(trimBlanks(s), Qt::CaseInsensitive))
            suburbs.append(trimBlanks(s));

    BusyCursor busy;
    db::Database& db = c.data.db();
    QStringList found;
    QList<qint64> properties;
    for (const QString& s : std::as_const(suburbs)) {
        const QList<qint64> of = propertiesInSuburbs(db, {s});
        if (!of.isEmpty())
            found.append(s);
        properties += of;
    }
    if (properties.isEmpty()) {
        ui::inform(c.window, QStringLiteral("This suburb does not exist in the data!"));
        return;
    }
    deleteThenFinish(c, properties, progress);
    // The suburb list keeps the suburbs that had nothing to delete.
    const db::TableDef& list = db.catalogue().get(QStringLiteral("suburbs"));
    db.transact([&] {
        for (const QString& s : std::as_const(found))
            if (db.exec(
                    QStringLiteral("DELETE FROM %1 WHERE UPPER(SUBURB) = ?").arg(db.qualified(list)), {upperAscii(s)})
                > 0)
                db.noteWrite(list, true);
    });
    finishDeleting(c);
}

void deleteNonSpecificAddresses(MainContext& c, const Progress& progress)
{
    if (!ui::askYesNo(c.window, QStringLiteral("You are about to delete information do you want to continue!"),
            ui::Icon::Warning))
        return;
    BusyCursor busy;
    db::Database& db = c.data.db();
    const QList<qint64> properties = propertiesWithoutAddress(db);
    if (properties.isEmpty()) {
        ui::inform(c.window, QStringLiteral("There are no non-specific addresses in the data!"));
        return;
    }
    deleteThenFinish(c, properties, progress);
    finishDeleting(c);
}

void deleteUnattended(MainContext& c, int panel, const Progress& progress)
{
    const DeleteKind kind = deleteKindOf(panel);
    if (kind != DeleteKind::OwnersProperty && kind != DeleteKind::BuyerRow)
        return;
    // The list of the panel, as the user sees it.
    db::Query& list = c.lists.query(kind == DeleteKind::OwnersProperty ? ListKind::Owners : ListKind::Contacts);
    QList<qint64> people;
    if (list.isOpen()) {
        QSet<qint64> seen;
        const int key = list.fieldIndex(QStringLiteral("NAMEID"));
        const int rep = list.fieldIndex(QStringLiteral("RESPONSIBLEREPID"));
        for (int r = 0; key >= 0 && rep >= 0 && r < list.recordCount(); ++r) {
            const Value id = list.valueAt(r, key);
            if (!id.isNull() && list.valueAt(r, rep).isNull() && !seen.contains(id.toInteger())) {
                seen.insert(id.toInteger());
                people.append(id.toInteger());
            }
        }
    }
    if (!ui::askYesNo(c.window,
            QStringLiteral("You are about to Delete ") + QString::number(people.size()) + QStringLiteral(" records?")))
        return;
    BusyCursor busy;
    DeleteStep step(c.data.db(), static_cast<int>(people.size()));
    try {
        deleteEach(
            c.data.db(), people, [&](qint64 id) { return step.deleteRecord(kind, id); }, progress);
    } catch (...) {
        finishDeleting(c);
        throw;
    }
    c.tags.clear();
    finishDeleting(c);
}

} // namespace q::mainwindow
