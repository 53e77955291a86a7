#include "data_exchange/qorva/phone_import.h"

#include "data_exchange/feeds/feed_state.h"
#include "data_exchange/feeds/owner_change.h"
#include "data_exchange/feeds/picked_file.h"
#include "data_exchange/feeds/stored_form.h"
#include "data_exchange/feeds/work_files.h"
#include "foundation/text/strings.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/text.h"
#include "platform/db/database.h"

namespace q::data_exchange {

namespace {

const QString ID = QStringLiteral("ID");
const QString NAMEID = QStringLiteral("NAMEID");
const QString property = QStringLiteral("property");
const QString name = QStringLiteral("name");

bool isLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// Whether the surname stands in one of the owner's first two name lines, without regard to case.
bool bearsSurname(db::Database& db, qint64 nameId, const QString& surname)
{
    db::Statement st
        = db.prepare(QStringLiteral("SELECT \"NAME 1\", \"NAME 2\" FROM %1 WHERE NAMEID = ? ORDER BY rowid LIMIT 1")
                         .arg(db.qualified("name")));
    st.bind(1, nameId);
    if (!st.step())
        return false;
    const QString wanted = upperAscii(surname);
    return upperAscii(st.value(0).toText()).contains(wanted) || upperAscii(st.value(1).toText()).contains(wanted);
}

QByteArray spacedLines(const QByteArray& clean)
{
    QByteArray spaced;
    spaced.reserve(clean.size() * 2);
    for (const QByteArray& line : clean.split('\n')) {
        if (line.isEmpty())
            continue;
        spaced += line; // ends in its carriage return
        spaced += "\n\r\n";
    }
    return spaced;
}

} // namespace

QString PhoneEntry::nameA() const
{
    return surname + QStringLiteral(", ") + givenNames.left(1);
}

QString PhoneEntry::nameB() const
{
    const qsizetype amp = givenNames.indexOf(u'&');
    if (amp < 0)
        return {};
    for (qsizetype k = amp + 1; k < givenNames.size(); ++k)
        if (isLetter(givenNames.at(k)))
            return surname + QStringLiteral(", ") + givenNames.at(k);
    return {};
}

bool PhoneEntry::usable() const
{
    return !street.trimmed().isEmpty() && !surname.trimmed().isEmpty() && !phone.trimmed().isEmpty();
}

PhoneEntry phoneEntry(const FeedRecord& r)
{
    PhoneEntry e;
    e.surname = r.slot(1);
    e.givenNames = r.slot(2);
    e.number = r.slot(3);
    e.phone = r.slot(9);
    e.suburb = r.slot(10);
    e.street = r.slot(11);
    e.unit = r.slot(12);
    return e;
}

std::optional<qint64> findPhoneAddress(db::Database& db, const PhoneEntry& entry)
{
    if (!entry.usable())
        return std::nullopt;
    // The streets that begin with the entry's, through the address index: from the street itself up to the street
    // followed by the highest character there is.
    const QString street = entry.street;
    const QString beyond = street + QString::fromUcs4(U"\U0010FFFF", 1);
    db::Statement st = db.prepare(
        QStringLiteral("SELECT ID, NAMEID, UNIT, NUMBER, STREET FROM %1 WHERE STREET >= ? COLLATE NOCASE AND STREET < "
                       "? COLLATE NOCASE AND SUBURB IS ? COLLATE NOCASE AND ID IS NOT NULL "
                       "ORDER BY STREET COLLATE NOCASE, NUMBER COLLATE NOCASE, UNIT COLLATE NOCASE, rowid")
            .arg(db.qualified("property")));
    st.bind(1, street);
    st.bind(2, beyond);
    st.bind(3, stored::of(db, "property", "SUBURB", entry.suburb));
    struct Candidate {
        qint64 id;
        Value nameId;
        bool house;
    };
    QList<Candidate> candidates;
    const QString wanted = upperAscii(street);
    while (st.step()) {
        if (!upperAscii(st.value(4).toText()).startsWith(wanted))
            continue;
        if (foundation::UnpadNumber(st.value(3).toText()) != entry.number)
            continue;
        candidates.append({st.integer(0), st.value(1), st.value(2).toText().trimmed().isEmpty()});
    }
    st.reset();
    for (const Candidate& c : candidates) {
        if (c.house)
            return c.id;
        // A flat is known by its owner's surname: the directory gives no unit numbers.
        if (!c.nameId.isNull() && bearsSurname(db, c.nameId.toInteger(), entry.surname))
            return c.id;
    }
    return std::nullopt;
}

void transferPhone(db::Database& db, qint64 propertyId, const PhoneEntry& entry)
{
    const Value nameId = stored::field(db, "property", "ID", propertyId, "NAMEID");
    if (nameId.isNull() || !mainwindow::rowExists(db, name, NAMEID, nameId))
        return;
    mainwindow::updateProperty(db, propertyId, {});
    if (bearsSurname(db, nameId.toInteger(), entry.surname)) {
        mainwindow::updateRows(db, name, NAMEID, nameId, {{QStringLiteral("HOME"), entry.phone}});
        return;
    }
    // Somebody else lives there: the tenant.
    const QString tenant = QStringLiteral("tenant");
    if (!mainwindow::rowExists(db, tenant, ID, propertyId))
        mainwindow::insertRow(db, tenant, {{ID, propertyId}});
    mainwindow::updateRows(db, tenant, ID, propertyId,
        {{QStringLiteral("PHONE"), entry.phone},
            {QStringLiteral("TENANT"), QString(entry.givenNames + u' ' + entry.surname)}});
    // An owner whose mail went to the property no longer lives there.
    const QString street = upperAscii(stored::field(db, "property", "ID", propertyId, "STREET").toText());
    const Value mail = stored::field(db, "mailaddr", "NAMEID", nameId, "ADDRESS");
    if (!street.isEmpty() && upperAscii(mail.toText()).contains(street))
        mainwindow::updateRows(db, QStringLiteral("mailaddr"), NAMEID, nameId,
            {{QStringLiteral("CAREOF"), Value()}, {QStringLiteral("NUMBER"), Value()},
                {QStringLiteral("ADDRESS"), QStringLiteral("Fowarding address unknown")},
                {QStringLiteral("SUBURB"), Value()}});
}

QString phoneUnit(const QString& field)
{
    QString unit = field;
    if (const qsizetype slash = unit.indexOf(u'/'); slash >= 0)
        unit = unit.left(slash);
    if (unit.contains(QStringLiteral("UNIT ")))
        unit = unit.mid(unit.indexOf(QStringLiteral("T ")) + 2);
    return foundation::PadLeft(unit, 10);
}

qint64 createPhoneProperty(db::Database& db, const PhoneEntry& entry)
{
    const qint64 id = mainwindow::FindPrimaryKey(db, property, ID) + 1;
    if (!mainwindow::rowExists(db, property, ID, id))
        mainwindow::insertRow(db, property, {{ID, id}});
    if (!mainwindow::rowExists(db, QStringLiteral("agency"), ID, id))
        mainwindow::insertRow(db, QStringLiteral("agency"), {{ID, id}});
    mainwindow::FieldValues address {{QStringLiteral("NUMBER"), foundation::PadLeft(entry.number, 10)},
        {QStringLiteral("STREET"), entry.street}, {QStringLiteral("SUBURB"), entry.suburb}};
    if (!entry.unit.isEmpty())
        address.append({QStringLiteral("UNIT"), phoneUnit(entry.unit)});
    mainwindow::updateProperty(db, id, address);

    const QString a = entry.nameA(), b = entry.nameB();
    if (const std::optional<qint64> known = personNamed(db, a, b)) {
        mainwindow::updateRows(db, property, ID, id, {{NAMEID, *known}});
        mainwindow::updateRows(db, name, NAMEID, *known, {{QStringLiteral("HOME"), entry.phone}});
        return id;
    }
    const qint64 n = mainwindow::FindPrimaryKey(db, name, NAMEID) + 1;
    mainwindow::insertRow(db, name,
        {{NAMEID, n}, {ID, id}, {QStringLiteral("NAME 1"), a}, {QStringLiteral("NAME 2"), b},
            {QStringLiteral("HOME"), entry.phone}});
    OwnerNames names;
    names.name1 = a;
    names.name2 = b;
    resetmailaddress(db, n, id, names, {QString(), entry.number, entry.street, entry.suburb}, OwnerRules::PhoneImport);
    mainwindow::updateRows(db, property, ID, id, {{NAMEID, n}});
    return id;
}

PhoneImport::PhoneImport(db::Database& db, const foundation::DataRoot& root, PhoneImportSettings settings)
    : db_(db), root_(root), settings_(settings), copyPath_(exportCopyPath(db, root))
{
}

void PhoneImport::start()
{
    for (const char* file : {"QORVA1.txt", "QORVAphone.txt"})
        writeWorkFile(root_.path(QString::fromLatin1(file)), {});
}

bool PhoneImport::importFile(const QString& path, FeedRun& run, const FeedProgress& progress)
{
    const std::optional<QByteArray> contents = readPickedFile(path, copyPath_);
    if (!contents)
        return false;
    importContents(*contents, run, progress);
    return true;
}

void PhoneImport::importContents(const QByteArray& contents, FeedRun& run, const FeedProgress& progress)
{
    const FeedLayout layout = phoneFileLayout();
    const CleanCopy clean = cleanCopy(contents, layout);
    writeWorkFile(root_.path(QStringLiteral("QORVA1.txt")), clean.text);
    writeWorkFile(root_.path(QStringLiteral("QORVAphone.txt")), spacedLines(clean.text));

    const QList<FeedRecord> records = splitRecords(clean.text, layout);
    if (progress.setRange)
        progress.setRange(int(records.size()));
    int skipped = 0;
    RecordWriter writer(db_, run);
    for (const FeedRecord& r : records) {
        const PhoneEntry entry = phoneEntry(r);
        if (progress.step)
            progress.step(entry.number + u' ' + entry.street + u' ' + entry.suburb);
        if (!entry.usable()) {
            ++skipped;
            continue;
        }
        ++run.read;
        const std::optional<qint64> id = findPhoneAddress(db_, entry);
        if (!id && !settings_.createRecords)
            continue;
        writer.apply([&] {
            if (id)
                transferPhone(db_, *id, entry);
            else
                createPhoneProperty(db_, entry);
        });
    }
    writer.finish();
    if (skipped > 0)
        run.warn(skipped == 1
                ? QStringLiteral("1 entry without a street, a surname or a phone number was left out.")
                : QStringLiteral("%1 entries without a street, a surname or a phone number were left out.")
                      .arg(skipped));
    feedState().DataImported = true;
}

} // namespace q::data_exchange
