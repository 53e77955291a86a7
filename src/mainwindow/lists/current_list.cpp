#include "mainwindow/lists/current_list.h"

#include "mainwindow/data/main_data.h"
#include "mainwindow/lists/tag_set.h"
#include "mainwindow/lists/task_list.h"
#include "platform/ui/application.h"
#include "platform/ui/prompts.h"

#include <QApplication>
#include <QSet>

namespace q::mainwindow {

namespace {

using ui::BusyCursor;

const QStringList id {QStringLiteral("ID")};
const QStringList nameId {QStringLiteral("NAMEID")};

QString quotedField(const QString& field)
{
    return field.contains(QLatin1Char(' ')) ? QLatin1Char('"') + field + QLatin1Char('"') : field;
}

} // namespace

CurrentList::CurrentList(MainData& data, TagSet& tags, QObject* parent) : QObject(parent), d_(data), tags_(tags)
{
    setObjectName(QStringLiteral("CurrentList"));
    for (ListKind k :
        {ListKind::Properties, ListKind::Appraisals, ListKind::Owners, ListKind::Contacts, ListKind::Tasks})
        state(k).columns = listColumns(k);
    auto address = [](bool appraisal) {
        return [appraisal](const db::RowView& row) -> Value {
            return listAddress(row.text(QStringLiteral("UNIT")), row.text(QStringLiteral("NUMBER")),
                row.text(QStringLiteral("STREET")), appraisal);
        };
    };
    d_.QueryProperty.addCalculated(QStringLiteral("ADDRESS"), db::FieldType::String, 200, address(false));
    d_.Queryappraisal.addCalculated(QStringLiteral("ADDRESS"), db::FieldType::String, 200, address(true));
    addTaskClientName(d_.ALLtasks);
    addTaskClientName(d_.ClientTasks);
    for (db::Query* q : {&d_.QueryProperty, &d_.Queryappraisal, &d_.QueryOwners, &d_.QueryBuyers})
        q->progress = [this](int percent) {
            if (progress)
                progress(percent);
        };
}

db::Query& CurrentList::query(ListKind kind) const
{
    switch (kind) {
    case ListKind::Properties:
        return d_.QueryProperty;
    case ListKind::Appraisals:
        return d_.Queryappraisal;
    case ListKind::Owners:
        return d_.QueryOwners;
    case ListKind::Contacts:
        return d_.QueryBuyers;
    case ListKind::Tasks:
        break;
    }
    return d_.ALLtasks;
}

int CurrentList::show(const ListFill& fill)
{
    int rows = 0;
    {
        const BusyCursor busy;
        const bool tasks = fill.kind == ListKind::Tasks;
        if (!tasks) // the task list has no tags
            tags_.clear();
        State& st = state(fill.kind);
        const QList<ListColumn> columns = fill.columns ? *fill.columns : listColumns(fill.kind);
        st.base = fill.statement;
        if (fill.keepSort && st.sorted && columns == st.columns) {
            st.base.orderBy(orderText(columns, st.sort));
        } else {
            st.sort = {SortColumn {}};
            st.sorted = false;
        }
        st.letters.clear();
        st.caption = fill.caption;
        st.columns = columns;
        db::Query& q = query(fill.kind);
        q.close();
        q.setStatement(st.base);
        q.setReadOnlyStatement(fill.storedStatement);
        try {
            q.open();
        } catch (...) {
            // A list that cannot be read is shown empty and current, so that no command works on the list
            // shown before, and the progress display is ended.
            if (progress)
                progress(100);
            if (!tasks)
                showNothing(fill.kind);
            throw;
        }
        bind(fill.kind, fill.taskBindingFollowsList);
        // The task list has navigators of its own: the current list that batch commands walk stays as it is.
        if (!tasks) {
            if (fill.navigator == Navigator::Current)
                kind_ = fill.kind;
            setNavigator(fill.navigator, &q);
        }
        rows = q.recordCount();
        if (rows == 0 && !tasks)
            setCountText({});
        else
            showCount(fill.kind);
        Q_EMIT listShown(fill.kind);
    }
    // The message comes with the normal cursor.
    if (rows == 0 && !fill.emptyMessage.isEmpty())
        ui::inform(QApplication::activeWindow(), fill.emptyMessage);
    return rows;
}

void CurrentList::makeCurrent(ListKind kind, Navigator navigator)
{
    db::Query& q = query(kind);
    bind(kind);
    if (navigator == Navigator::Current)
        kind_ = kind;
    setNavigator(navigator, &q);
    showCount(kind);
    Q_EMIT listShown(kind);
}

void CurrentList::closeLists()
{
    for (ListKind k : {ListKind::Properties, ListKind::Owners, ListKind::Contacts})
        query(k).close();
    showNothing(ListKind::Properties);
}

void CurrentList::showNothing(ListKind kind)
{
    db::Query& q = query(kind);
    q.close();
    bind(kind);
    if (kind != ListKind::Tasks) {
        kind_ = kind;
        setNavigator(Navigator::Current, &q);
    }
    setCountText({});
    Q_EMIT listShown(kind);
}

void CurrentList::bind(ListKind kind, bool taskBindingFollowsList)
{
    db::Table& property = d_.propertyTable;
    db::Table& name = d_.NameTable;
    // The one that the other will follow is linked first, so that no two of them ever follow each other.
    switch (kind) {
    case ListKind::Properties:
    case ListKind::Appraisals:
        property.follow(&query(kind), id, id);
        property.setIndexFields(id);
        name.follow(&property, nameId, nameId);
        name.setIndexFields(nameId);
        break;
    case ListKind::Owners:
        name.follow(&d_.QueryOwners, nameId, nameId);
        name.setIndexFields(nameId);
        property.follow(&d_.QueryOwners, nameId, nameId);
        property.setIndex(QStringLiteral("NAME INDEX"));
        break;
    case ListKind::Contacts:
        name.follow(&d_.QueryBuyers, nameId, nameId);
        name.setIndexFields(nameId);
        property.follow(&name, nameId, nameId);
        property.setIndex(QStringLiteral("NAME INDEX"));
        break;
    case ListKind::Tasks:
        property.follow(&d_.ALLtasks, nameId, nameId);
        property.setIndex(QStringLiteral("NAME INDEX"));
        name.follow(taskBindingFollowsList ? static_cast<db::DataSet*>(&d_.ALLtasks) : &property, nameId, nameId);
        name.setIndexFields(nameId);
        break;
    }
    d_.MailTable.setIndexFields(nameId);
    d_.MailTable.follow(&name, nameId, nameId);
    for (db::DataSet* t : {static_cast<db::DataSet*>(&property), static_cast<db::DataSet*>(&name),
             static_cast<db::DataSet*>(&d_.MailTable)})
        if (!t->isOpen())
            t->open();
}

void CurrentList::refresh(ListKind kind)
{
    db::Query& q = query(kind);
    if (!q.isOpen())
        return;
    q.refresh();
    if (kind == kind_ && nav_[0] == &q)
        showCount(kind);
    Q_EMIT listShown(kind);
}

db::DataSet* CurrentList::navigator(Navigator group) const
{
    return nav_[static_cast<int>(group)];
}

void CurrentList::setNavigator(Navigator group, db::DataSet* dataSet)
{
    nav_[static_cast<int>(group)] = dataSet;
    Q_EMIT navigatorChanged(group, dataSet);
}

void CurrentList::setCaption(ListKind kind, const QString& caption)
{
    state(kind).caption = caption;
}

void CurrentList::setCountText(const QString& text)
{
    countText_ = text;
    Q_EMIT countChanged(text);
}

void CurrentList::showCount(ListKind kind)
{
    const int rows = query(kind).isOpen() ? query(kind).recordCount() : 0;
    setCountText(
        QString::number(rows) + (kind == ListKind::Tasks ? QStringLiteral(" Items") : QStringLiteral(" Records")));
}

void CurrentList::sortBy(ListKind kind, int column, bool addToOrder)
{
    State& st = state(kind);
    if (column <= 0 || column > st.columns.size())
        return; // the mark column orders nothing
    QList<SortColumn>& sort = st.sort;
    const auto it = std::find_if(sort.begin(), sort.end(), [&](const SortColumn& s) { return s.column == column; });
    if (!addToOrder) {
        const bool descending = it != sort.end() && !it->descending;
        sort = {SortColumn {column, descending}};
    } else if (it == sort.end()) {
        sort.append(SortColumn {column, false});
    } else {
        // Turned where it stands, so that the order of the rows and the ranks shown agree.
        it->descending = !it->descending;
    }
    st.base.orderBy(orderText(st.columns, sort));
    st.sorted = true;
    tags_.clear();
    reopen(kind);
}

void CurrentList::filterByLetters(ListKind kind, const QString& letters)
{
    tags_.clear();
    state(kind).letters = letters;
    reopen(kind);
    if (kind == kind_)
        showCount(kind);
}

void CurrentList::reopen(ListKind kind)
{
    const BusyCursor busy;
    const State& st = state(kind);
    db::Query& q = query(kind);
    q.close();
    q.setStatement(withLetterFilter(st.base, st.letters));
    q.open();
    Q_EMIT listShown(kind);
}

QList<qint64> CurrentList::walkKeys(Subject subject) const
{
    if (!tags_.isEmpty()) {
        if (subjectOf(tags_.list()) == subject)
            return tags_.ids();
        // Tags of the other kind stand for their records: the owners of tagged properties, or the properties
        // of tagged people; never the whole list.
        db::Database& db = d_.db();
        const QString property = db.qualified(d_.propertyTable.def());
        const QString sql = subject == Subject::People
            ? QStringLiteral("SELECT NAMEID FROM ") + property + QStringLiteral(" WHERE ID = ? AND NAMEID IS NOT NULL")
            : QStringLiteral("SELECT ID FROM ") + property + QStringLiteral(" WHERE NAMEID = ? ORDER BY ID, rowid");
        QList<qint64> keys;
        QSet<qint64> seen;
        for (qint64 tagged : tags_.ids()) {
            db::Statement st = db.prepare(sql);
            st.bind(1, tagged);
            while (st.step())
                if (const qint64 k = st.integer(0); !seen.contains(k)) {
                    seen.insert(k);
                    keys.append(k);
                }
        }
        return keys;
    }
    db::DataSet* list = navigator();
    if (!list || !list->isOpen())
        return {};
    return keysOf(*list, subject == Subject::People ? QStringLiteral("NAMEID") : QStringLiteral("ID"));
}

QList<qint64> CurrentList::keysOf(db::DataSet& rows, const QString& keyField)
{
    QList<qint64> keys;
    const int field = rows.fieldIndex(keyField);
    if (field < 0)
        return keys;
    const int n = rows.recordCount();
    keys.reserve(n);
    for (int r = 0; r < n; ++r) {
        const Value v = rows.valueAt(r, field);
        if (!v.isNull())
            keys.append(v.toInteger());
    }
    return keys;
}

QString orderText(const QList<ListColumn>& columns, const QList<SortColumn>& sort)
{
    QStringList parts;
    for (const SortColumn& s : sort) {
        if (s.column <= 0 || s.column > columns.size())
            continue;
        for (const QString& f : columns.at(s.column - 1).orderFields())
            parts.append(quotedField(f) + (s.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC")));
    }
    return parts.join(QLatin1Char(','));
}

db::Select withLetterFilter(db::Select statement, const QString& letters)
{
    if (letters.isEmpty())
        return statement;
    QStringList tests;
    QList<Value> values;
    for (const QChar c : letters) {
        tests.append(QStringLiteral("(N.\"NAME 1\" LIKE ?) OR (N.\"NAME 1\" LIKE ?)"));
        values.append(Value(QString(c.toUpper()) + QLatin1Char('%')));
        values.append(Value(QString(c.toLower()) + QLatin1Char('%')));
    }
    statement.where(QLatin1Char('(') + tests.join(QStringLiteral(" OR ")) + QLatin1Char(')'), values);
    return statement;
}

} // namespace q::mainwindow
