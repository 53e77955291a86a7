#include "mainwindow/upkeep/deleting.h"

#include "mainwindow/data/main_data.h"
#include "mainwindow/lists/tag_set.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/ui/prompts.h"

namespace q::mainwindow {

namespace {

// The records a delete command works on: the tagged ones after the warning, else the current one after the
// plain question. nullopt when the user said No.
std::optional<QList<qint64>> recordsToDelete(MainContext& c, Subject subject, std::optional<qint64> current)
{
    const QList<qint64> tagged = taggedKeys(c, subject);
    if (tagged.isEmpty()) {
        if (!ui::askYesNo(c.window, QStringLiteral("Delete this record?")))
            return std::nullopt;
        return current ? QList<qint64> {*current} : QList<qint64> {};
    }
    if (!ui::askYesNo(
            c.window, QStringLiteral("WARNING - You are about to delete all tagged records. Do you wish to continue?")))
        return std::nullopt;
    return tagged;
}

void deleteAndShow(MainContext& c, DeleteKind kind, const QList<qint64>& keys, const Progress& progress)
{
    BusyCursor busy;
    DeleteStep step(c.data.db(), static_cast<int>(keys.size()));
    try {
        deleteEach(
            c.data.db(), keys, [&](qint64 key) { return step.deleteRecord(kind, key); }, progress);
    } catch (...) {
        // What was deleted is gone from the list; the tags stay for another try.
        clearProgress(c);
        refreshCurrentList(c);
        throw;
    }
    clearProgress(c);
    c.tags.clear();
    refreshCurrentList(c);
}

} // namespace

int deleteEach(
    db::Database& db, const QList<qint64>& keys, const std::function<bool(qint64)>& remove, const Progress& progress)
{
    int deleted = 0;
    const int count = static_cast<int>(keys.size());
    db::Database::Slices slices(db);
    for (int i = 0; i < count; ++i) {
        if (progress)
            progress(deletingCaption(i + 1, count), i, count);
        try {
            slices.record([&] {
                if (remove(keys[i]))
                    ++deleted;
            });
        } catch (const std::exception& e) {
            throw Error(QStringLiteral("Record %1 of %2 could not be deleted, and the deleting stopped there: %3")
                            .arg(i + 1)
                            .arg(count)
                            .arg(messageOf(e)));
        }
    }
    slices.finish();
    return deleted;
}

void deleteProperties(MainContext& c, int panel, const Progress& progress)
{
    const auto keys = recordsToDelete(c, Subject::Properties, currentProperty(c));
    if (!keys)
        return;
    // The Load data, Management and Hot property panels delete nothing: only the property panels show what goes.
    const DeleteKind kind = deleteKindOf(panel) == DeleteKind::Property ? DeleteKind::Property : DeleteKind::Nothing;
    deleteAndShow(c, kind, kind == DeleteKind::Nothing ? QList<qint64> {} : *keys, progress);
}

void deletePeople(MainContext& c, int panel, const Progress& progress)
{
    const auto keys = recordsToDelete(c, Subject::People, currentPerson(c));
    if (!keys)
        return;
    DeleteKind kind = deleteKindOf(panel);
    if (kind == DeleteKind::Property)
        kind = DeleteKind::Nothing; // the people panels' command: its keys are people
    deleteAndShow(c, kind, kind == DeleteKind::Nothing ? QList<qint64> {} : *keys, progress);
}

void removeSale(MainContext& c)
{
    db::Table& p = c.data.propertyTable;
    if (!currentProperty(c))
        return;
    p.edit();
    p.setValue(QStringLiteral("SOLD"), Value());
    p.setValue(QStringLiteral("SALE"), Value());
    p.setValue(QStringLiteral("ALTERED"), true);
    p.setValue(QStringLiteral("ALTEREDON"), q::now());
    p.post();
}

} // namespace q::mainwindow
