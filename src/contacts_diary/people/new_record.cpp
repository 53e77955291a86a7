#include "contacts_diary/people/new_record.h"

#include "foundation/text/names.h"
#include "foundation/text/strings.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/pages/display.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/base/textfile.h"
#include "platform/db/database.h"

namespace q::contacts_diary {

namespace {

using mainwindow::FieldValues;

const QString ID = QStringLiteral("ID");
const QString NAMEID = QStringLiteral("NAMEID");

bool hasRow(db::Database& db, const QString& table, qint64 id)
{
    return !db.scalar(
                  QStringLiteral("SELECT 1 FROM %1 WHERE ID = ? LIMIT 1").arg(db.qualified(db.catalogue().get(table))),
                  {id})
                .isNull();
}

SavedRecord saveOne(db::Database& db, const NewRecord& r, const std::optional<qint64>& person)
{
    SavedRecord saved;
    saved.propertyId = mainwindow::FindPrimaryKey(db, QStringLiteral("property"), ID) + 1;
    const qint64 id = saved.propertyId;
    const QString street = r.street.isEmpty() ? UnknownStreet : r.street;

    FieldValues property {{ID, id}, {QStringLiteral("UNIT"), foundation::PadLeft(r.unit, 10)},
        {QStringLiteral("NUMBER"), foundation::PadLeft(r.number, 10)}, {QStringLiteral("STREET"), street},
        {QStringLiteral("SUBURB"), r.suburb}, {QStringLiteral("PROPTYPE"), r.type}};
    if (isRural(r.type))
        property.append({{QStringLiteral("STYLE"), QStringLiteral("Rural")}, {QStringLiteral("RURALNUMBER"), r.number},
            {QStringLiteral("RURALADDRESS"), r.road}});
    mainwindow::insertRow(db, QStringLiteral("property"), property);

    PersonBoxes owner = r.owner;
    if (owner.names.isEmpty())
        owner.names.append(QString());
    if (owner.names[0].isEmpty())
        owner.names[0] = UnknownName;
    if (person) {
        if (!personExists(db, *person))
            throw Error(PersonGone);
        saved.owner = *person;
        updatePerson(db, saved.owner, owner);
        hangPerson(db, saved.owner, id);
    } else {
        saved.owner = addPerson(db, owner, id);
    }
    writeMailing(db, saved.owner, r.mailing);

    // Rows that a deleted property left under this ID stay; any other failure undoes the whole save.
    for (const char* detail : {"resad", "farm", "admin", "business"})
        if (!hasRow(db, QString::fromLatin1(detail), id))
            mainwindow::insertRow(db, QString::fromLatin1(detail), {{ID, id}});

    if (!hasRow(db, QStringLiteral("activity"), id))
        mainwindow::insertRow(db, QStringLiteral("activity"), {{NAMEID, saved.owner}, {ID, id}});
    mainwindow::updateRows(db, QStringLiteral("activity"), ID, id,
        {{NAMEID, saved.owner}, {QStringLiteral("SOURCE"), mainwindow::tickListStored(r.category)}});

    const qint64 tid = mainwindow::FindPrimaryKey(db, QStringLiteral("title"), QStringLiteral("TID")) + 1;
    mainwindow::insertRow(db, QStringLiteral("title"), {{QStringLiteral("TID"), tid}, {ID, id}});

    if (r.stampAltered)
        mainwindow::updateProperty(db, id, {{NAMEID, saved.owner}});
    else
        mainwindow::updateRows(db, QStringLiteral("property"), ID, id, {{NAMEID, saved.owner}});
    return saved;
}

} // namespace

QStringList propertyTypes()
{
    return {QStringLiteral("Business"), QStringLiteral("Commercial/Industrial"),
        QStringLiteral("Life Style/Hobby Farm"), QStringLiteral("Rural"), QStringLiteral("Residential")};
}

bool isRural(const QString& type)
{
    return type == u"Rural";
}

QList<SavedRecord> saveNewRecord(db::Database& db, const NewRecord& record, int copies)
{
    QList<SavedRecord> saved;
    db.transact([&] {
        std::optional<qint64> person = record.person;
        for (int i = 0; i < std::max(copies, 1); ++i) {
            saved.append(saveOne(db, record, person));
            person = saved.last().owner; // every copy has the same owner
        }
    });
    return saved;
}

QString enteredAddress(const QString& unit, const QString& number, const QString& street)
{
    return propertyAddress(unit, number, street);
}

ProposedMailing proposedMailing(
    const QString& type, const QString& unit, const QString& number, const QString& street, const QString& road)
{
    const QString u = foundation::UnpadNumber(unit);
    const QString n = foundation::UnpadNumber(number);
    if (!u.isEmpty())
        return {u + u'/' + n + u' ' + foundation::ProperCase(street), std::nullopt};
    if (!isRural(type))
        return {n + u' ' + foundation::ProperCase(street), std::nullopt};
    return {n + u' ' + foundation::ProperCase(road), foundation::ProperCase(street)};
}

bool addStandardSuburb(const QString& file, const QString& suburb)
{
    const QString wanted = upperAscii(trimBlanks(suburb));
    const QString path = resolvePath(file);
    const QStringList lines = readTextLines(path);
    if (wanted.isEmpty())
        return false;
    for (const QString& line : lines)
        if (upperAscii(trimBlanks(line)) == wanted)
            return false;
    // Appended, not written anew: a suburb another workstation adds meanwhile stays.
    appendTextLines(path, {foundation::ProperCase(trimBlanks(suburb))});
    return true;
}

} // namespace q::contacts_diary
