#pragma once
// The tag set: records a person picked out of a list, kept in the workstation's tag table in the order they were
// picked. Commands that work on the whole current list work on the tag set instead while it has rows
// (CurrentList::walkKeys). A record is tagged once; the grids mark every row whose key is in the set.
#include "platform/db/table.h"

#include <QObject>
#include <QSet>

namespace q::mainwindow {

enum class ListKind;

class TagSet : public QObject {
    Q_OBJECT
public:
    // The tag table: "tag" of the workstation's database, SEQUENCE then ID.
    explicit TagSet(db::Table& tagTable, QObject* parent = nullptr);

    // The list the tags were made on; the set is emptied when another list takes them.
    ListKind list() const { return list_; }
    bool isEmpty() const { return ids_.isEmpty(); }
    int count() const { return static_cast<int>(ids_.size()); }
    bool contains(qint64 id) const { return set_.contains(id); }
    // The tagged IDs (property IDs or NAMEIDs), in the order they were tagged.
    const QList<qint64>& ids() const { return ids_; }

    // Createtag: adds a row with the next sequence number. A record already tagged is left as it is.
    void tag(ListKind list, qint64 id);
    // Removes the record from the set; nothing when it is not in it.
    void untag(qint64 id);
    // RemoveTag: empties the set and the table. The sequence numbers go on from where they were.
    void clear();

Q_SIGNALS:
    void changed();

private:
    db::Table& table_;
    ListKind list_;
    QList<qint64> ids_;
    QSet<qint64> set_;
    qint64 sequence_ = 0; // TagSequence: only grows during the run
    bool mayHoldRows_ = true; // the table may hold rows this run did not make (until first emptied)
};

} // namespace q::mainwindow
