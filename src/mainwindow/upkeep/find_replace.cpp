#include "mainwindow/upkeep/find_replace.h"

#include "foundation/text/strings.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/lists/current_list.h"
#include "platform/base/text.h"
#include "platform/db/database.h"
#include "platform/ui/application.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace q::mainwindow {

namespace {

using Record = ReplaceField::Record;

const ReplaceField fields[] = {
    {0, Record::Property, QStringLiteral("SUBURB"), false},
    {1, Record::Property, QStringLiteral("STREET"), false},
    {2, Record::Property, QStringLiteral("NUMBER"), true},
    {3, Record::Property, QStringLiteral("UNIT"), true},
    {4, Record::Property, QStringLiteral("ZONING"), false},
    {5, Record::Property, QStringLiteral("STYLE"), false},
    {6, Record::Activity, QStringLiteral("SOURCE"), false},
    {7, Record::Property, QStringLiteral("BDA"), false},
    {8, Record::Mailing, QStringLiteral("SUBURB"), false},
    {9, Record::Mailing, QStringLiteral("CITY"), false},
    {10, Record::Mailing, QStringLiteral("CAREOF"), false},
    {11, Record::Mailing, QStringLiteral("COUNTRY"), false},
};

// The property and the person behind a row of the current list: a property list's row is a property and its
// owner; a people list's row is a person and the first of his properties, as the window shows them.
struct RowRecord {
    Value property;
    Value person;
};

RowRecord recordOf(db::Database& db, db::DataSet& list, ListKind kind, int row)
{
    RowRecord r;
    if (subjectOf(kind) == Subject::Properties) {
        r.property = list.valueAt(row, QStringLiteral("ID"));
        if (!r.property.isNull())
            r.person = db.scalar(
                QStringLiteral("SELECT NAMEID FROM %1 WHERE ID = ?").arg(db.qualified("property")), {r.property});
    } else {
        r.person = list.valueAt(row, QStringLiteral("NAMEID"));
        if (!r.person.isNull())
            r.property = db.scalar(QStringLiteral("SELECT ID FROM %1 WHERE NAMEID = ? ORDER BY rowid LIMIT 1")
                                       .arg(db.qualified("property")),
                {r.person});
    }
    return r;
}

struct Stored {
    bool exists = false;
    QString value;
};

Stored readField(db::Database& db, const ReplaceField& f, const RowRecord& r)
{
    const Value& key = f.record == Record::Mailing ? r.person : r.property;
    if (key.isNull())
        return {};
    const char* t = f.record == Record::Property ? "property" : f.record == Record::Activity ? "activity" : "mailaddr";
    const QString keyField = f.record == Record::Mailing ? QStringLiteral("NAMEID") : QStringLiteral("ID");
    db::Statement st = db.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY rowid LIMIT 1")
                                      .arg(db::quoteName(f.field), db.qualified(t), keyField));
    st.bind(1, key);
    Stored s;
    s.exists = st.step();
    if (s.exists)
        s.value = st.value(0).toText();
    return s;
}

bool exists(db::Database& db, const char* t, const char* keyField, const Value& key)
{
    return !key.isNull()
        && !db.scalar(
                  QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(db.qualified(t), QString::fromLatin1(keyField)),
                  {key})
                .isNull();
}

// Writes the new value; a missing client record or mailing address is made, as editing it in the window would.
void writeField(db::Database& db, const ReplaceField& f, const RowRecord& r, bool stored, const QString& value)
{
    switch (f.record) {
    case Record::Property:
        if (stored)
            updateProperty(db, r.property.toInteger(), {{f.field, value}});
        break;
    case Record::Activity:
        if (stored)
            updateRows(db, QStringLiteral("activity"), QStringLiteral("ID"), r.property, {{f.field, value}});
        else if (exists(db, "property", "ID", r.property))
            insertRow(db, QStringLiteral("activity"),
                {{QStringLiteral("ID"), r.property}, {QStringLiteral("NAMEID"), r.person}, {f.field, value}});
        break;
    case Record::Mailing:
        if (stored)
            updateRows(db, QStringLiteral("mailaddr"), QStringLiteral("NAMEID"), r.person, {{f.field, value}});
        else if (exists(db, "name", "NAMEID", r.person))
            insertRow(db, QStringLiteral("mailaddr"), {{QStringLiteral("NAMEID"), r.person}, {f.field, value}});
        break;
    }
}

} // namespace

const ReplaceField* replaceField(int tag)
{
    for (const ReplaceField& f : fields)
        if (f.tag == tag)
            return &f;
    return nullptr;
}

std::optional<QString> replacedValue(const QString& value, const QString& find, const QString& replacement, bool padded)
{
    const QString f = upperAscii(find);
    // A padded number is changed as the number it holds, and padded again: "        12" by "12A" gives
    // "       12A", still right-aligned in 10.
    const QString v = padded ? trimBlanks(value) : value;
    QString changed;
    if (f == u"*") {
        changed = replacement;
    } else {
        const QString upper = upperAscii(v);
        const qsizetype at = f.isEmpty() ? -1 : upper.indexOf(f);
        if (at < 0)
            return std::nullopt;
        // A replacement that holds the find text is not applied to a value that holds the replacement already.
        const QString r = upperAscii(replacement);
        if (r.contains(f) && upper.contains(r))
            return std::nullopt;
        changed = v.left(at) + replacement + v.mid(at + f.size());
    }
    if (padded)
        changed = foundation::PadLeft(changed, 10);
    if (changed == value)
        return std::nullopt;
    return changed;
}

bool findMatches(const QString& value, const QString& find)
{
    const QString f = trimBlanks(find);
    return !f.isEmpty() && equalsNoCase(trimBlanks(value), f);
}

bool findNextRecord(MainContext& c, int tag, const QString& find)
{
    const ReplaceField* f = replaceField(tag);
    db::DataSet* list = c.lists.navigator();
    if (!f || !list || !list->isOpen() || list->isEmpty())
        return false;
    db::Database& db = c.data.db();
    const int count = list->recordCount();
    for (int row = list->recNo() + 1; row < count; ++row) {
        if (findMatches(readField(db, *f, recordOf(db, *list, c.lists.kind(), row)).value, find)) {
            list->setRecNo(row);
            return true;
        }
    }
    list->last();
    return false;
}

int replaceInList(
    MainContext& c, int tag, const QString& find, const QString& replacement, bool all, const Progress& progress)
{
    const ReplaceField* f = replaceField(tag);
    db::DataSet* list = c.lists.navigator();
    if (!f || !list || !list->isOpen() || list->isEmpty())
        return 0;
    db::Database& db = c.data.db();
    // Which records: taken before the first change, which can move a record within the list or out of it.
    QList<RowRecord> records;
    const int from = all ? 0 : list->recNo();
    const int to = all ? list->recordCount() : from + 1;
    for (int row = from; row < to; ++row)
        records.append(recordOf(db, *list, c.lists.kind(), row));
    int changed = 0;
    {
        db::Database::Slices slices(db);
        for (qsizetype i = 0; i < records.size(); ++i) {
            if (progress)
                progress(QStringLiteral("Replacing"), static_cast<int>(i), static_cast<int>(records.size()));
            slices.record([&] {
                const Stored s = readField(db, *f, records[i]);
                if (const auto v = replacedValue(s.value, find, replacement, f->padded)) {
                    writeField(db, *f, records[i], s.exists, *v);
                    ++changed;
                }
            });
        }
        slices.finish();
    }
    clearProgress(c);
    refreshCurrentList(c);
    return changed;
}

// ---------------------------------------------------------------------------------------------------------------

ReplaceDialog::ReplaceDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      find_(new QLineEdit), replace_(new QLineEdit)
{
    setObjectName(QStringLiteral("ReplaceDialog"));
    setWindowTitle(QStringLiteral("Replace"));
    setModal(false);
    find_->setObjectName(QStringLiteral("FindText"));
    replace_->setObjectName(QStringLiteral("ReplaceText"));
    find_->setMinimumWidth(240);

    auto* up = new QRadioButton(QStringLiteral("&Up"));
    up->setObjectName(QStringLiteral("Up"));
    auto* down = new QRadioButton(QStringLiteral("&Down"));
    down->setObjectName(QStringLiteral("Down"));
    down->setChecked(true);
    auto* direction = new QGroupBox(QStringLiteral("Direction"));
    direction->setObjectName(QStringLiteral("Direction"));
    auto* directionRow = new QHBoxLayout(direction);
    directionRow->addWidget(up);
    directionRow->addWidget(down);

    auto button = [](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption));
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    QPushButton* next = button("FindNext", "&Find Next");
    QPushButton* one = button("Replace", "&Replace");
    QPushButton* every = button("ReplaceAll", "Replace &All");
    QPushButton* cancel = button("Cancel", "Cancel");
    connect(next, &QPushButton::clicked, this, &ReplaceDialog::findNextClicked);
    connect(one, &QPushButton::clicked, this, [this] { Q_EMIT replaceClicked(false); });
    connect(every, &QPushButton::clicked, this, [this] { Q_EMIT replaceClicked(true); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);

    ui::setLayout(this,
        ui::Row {
            ui::Column {ui::Form {{QStringLiteral("Fi&nd what:"), find_}, {QStringLiteral("Re&place with:"), replace_}},
                ui::Row {direction, ui::Stretch {}}, ui::Stretch {}},
            ui::Column {next, one, every, cancel, ui::Stretch {}}});
    next->setDefault(true);
}

QString ReplaceDialog::findText() const
{
    return find_->text();
}

void ReplaceDialog::setFindText(const QString& text)
{
    find_->setText(text);
}

QString ReplaceDialog::replaceText() const
{
    return replace_->text();
}

void ReplaceDialog::setReplaceText(const QString& text)
{
    replace_->setText(text);
}

QPushButton* ReplaceDialog::button(const QString& objectName) const
{
    return findChild<QPushButton*>(objectName);
}

FindAndReplace::FindAndReplace(MainContext& c, QObject* parent) : QObject(parent), c_(c)
{
    setObjectName(QStringLiteral("FindAndReplace"));
}

void FindAndReplace::open(int tag)
{
    FindReplaceField_ = tag;
    if (!dialog_) {
        dialog_ = new ReplaceDialog(c_.window);
        connect(dialog_, &ReplaceDialog::findNextClicked, this, &FindAndReplace::find);
        connect(dialog_, &ReplaceDialog::replaceClicked, this, &FindAndReplace::replace);
    }
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
}

void FindAndReplace::find()
{
    // The find text is used, and shown, in capitals.
    const QString f = upperAscii(dialog_->findText());
    dialog_->setFindText(f);
    ui::guard(dialog_, [&] { findNextRecord(c_, FindReplaceField_, f); });
}

void FindAndReplace::replace(bool all)
{
    const QString f = upperAscii(dialog_->findText());
    dialog_->setFindText(f);
    ui::guard(dialog_, [&] {
        BusyCursor busy;
        replaceInList(c_, FindReplaceField_, f, dialog_->replaceText(), all, statusProgress(c_));
    });
    dialog_->close();
}

} // namespace q::mainwindow
