#include "mainwindow/lists/tag_set.h"

#include "mainwindow/lists/list_kind.h"

namespace q::mainwindow {

TagSet::TagSet(db::Table& tagTable, QObject* parent) : QObject(parent), table_(tagTable), list_(ListKind::Properties)
{
    setObjectName(QStringLiteral("TagSet"));
}

void TagSet::tag(ListKind list, qint64 id)
{
    if (list != list_ && !ids_.isEmpty())
        clear(); // a tag set belongs to the list it was made on
    list_ = list;
    if (set_.contains(id))
        return;
    if (!table_.isOpen())
        table_.open();
    table_.append();
    table_.setValue(QStringLiteral("SEQUENCE"), sequence_ + 1);
    table_.setValue(QStringLiteral("ID"), id);
    table_.post();
    ++sequence_;
    mayHoldRows_ = true;
    ids_.append(id);
    set_.insert(id);
    Q_EMIT changed();
}

void TagSet::untag(qint64 id)
{
    if (!set_.contains(id))
        return;
    if (!table_.isOpen())
        table_.open();
    table_.database().exec(
        QStringLiteral("DELETE FROM ") + table_.database().qualified(table_.def()) + QStringLiteral(" WHERE ID = ?"),
        {id});
    table_.refresh();
    ids_.removeOne(id);
    set_.remove(id);
    Q_EMIT changed();
}

void TagSet::clear()
{
    if (ids_.isEmpty() && !mayHoldRows_)
        return; // every fill clears the set: an empty one costs no write
    if (!table_.isOpen())
        table_.open();
    table_.emptyTable();
    mayHoldRows_ = false;
    const bool had = !ids_.isEmpty();
    ids_.clear();
    set_.clear();
    if (had)
        Q_EMIT changed();
}

} // namespace q::mainwindow
