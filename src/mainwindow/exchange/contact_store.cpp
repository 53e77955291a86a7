#include "mainwindow/exchange/contact_store.h"

#include "mainwindow/data/main_data.h"
#include "platform/base/text.h"
#include "platform/db/table.h"

namespace q::mainwindow {

namespace {

const QString nameIdField = QStringLiteral("NAMEID");
const QString idField = QStringLiteral("ID");

// A cursor of its own on a table, in the order of an index.
struct Cursor {
    db::Table t;
    Cursor(db::Database& db, const QString& table, const QString& index = {}) : t(db, table)
    {
        if (!index.isEmpty())
            t.setIndex(index);
        t.open();
    }
    bool find(const Value& key) { return !key.isNull() && t.findKey({key}); }
    QString text(const QString& field) { return t.value(field).toText(); }
};

// Sets a field only while it is empty: what the agency has is never overwritten.
void fillEmpty(db::Table& t, const QString& field, const QString& value)
{
    if (!value.isEmpty() && t.value(field).toText().trimmed().isEmpty())
        t.setValue(field, value);
}

} // namespace

QList<ExportedClient> readClients(
    db::Database& db, const QList<qint64>& keys, Subject subject, const std::function<void(int)>& done)
{
    Cursor property(db, QStringLiteral("property"));
    Cursor byOwner(db, QStringLiteral("property"), QStringLiteral("NAME INDEX"));
    Cursor name(db, QStringLiteral("name"));
    Cursor mail(db, QStringLiteral("mailaddr"));
    Cursor personal(db, QStringLiteral("personal"));
    Cursor appras(db, QStringLiteral("appras"));

    QList<ExportedClient> clients;
    int read = 0;
    for (const qint64 key : keys) {
        ExportedClient client;
        Cursor* home = nullptr; // the client's property row
        if (subject == Subject::Properties) {
            if (property.find(key))
                home = &property;
            client.nameId = home ? home->t.value(nameIdField).toInteger() : 0;
            if (!home || home->t.value(nameIdField).isNull()) {
                if (done)
                    done(++read);
                continue;
            }
        } else {
            client.nameId = key;
            if (byOwner.find(key))
                home = &byOwner;
        }
        if (!name.find(client.nameId)) {
            if (done)
                done(++read);
            continue;
        }
        ExportPerson& p = client.person;
        p.name1 = name.text(QStringLiteral("NAME 1"));
        p.name2 = name.text(QStringLiteral("NAME 2"));
        p.email = name.text(QStringLiteral("EMAIL"));
        p.home = name.text(QStringLiteral("HOME"));
        p.work = name.text(QStringLiteral("WORK"));
        p.fax = name.text(QStringLiteral("FAX"));
        p.mobile = name.text(QStringLiteral("MOBILE"));
        for (const char* f : {"HOME1", "WORK1", "MOBILE1", "HOME2", "WORK2", "MOBILE2", "HOME3", "WORK3", "MOBILE3"})
            p.otherPhones.append(name.text(QString::fromLatin1(f)));
        if (mail.find(client.nameId)) {
            p.fullNames = mail.text(QStringLiteral("FULLNAMES"));
            p.address = mail.text(QStringLiteral("ADDRESS"));
            p.address2 = mail.text(QStringLiteral("ADDRESS2"));
            p.suburb = mail.text(QStringLiteral("SUBURB"));
            p.city = mail.text(QStringLiteral("CITY"));
            p.country = mail.text(QStringLiteral("COUNTRY"));
        }
        if (personal.find(client.nameId))
            p.notes = personal.text(QStringLiteral("NOTES"));
        if (home) {
            client.propertyId = home->t.value(idField);
            p.appraisedOn = home->t.value(QStringLiteral("APPRAISED ON"));
            if (appras.find(client.propertyId)) {
                p.suggestList = appras.t.value(QStringLiteral("SUGGEST LIST"));
                p.suggestSale = appras.t.value(QStringLiteral("SUGGEST SALE"));
                p.expected = appras.t.value(QStringLiteral("EXPECTED"));
            }
        }
        clients.append(client);
        if (done)
            done(++read);
    }
    return clients;
}

QString withCategory(const QString& source, const QString& category)
{
    if (category.isEmpty())
        return source;
    if (source.trimmed().isEmpty())
        return category;
    for (const QString& item : source.split(u','))
        if (equalsNoCase(item.trimmed(), category))
            return source;
    return source + u',' + category;
}

QStringList addCategory(db::Database& db, const QList<ExportedClient>& clients, const QString& category)
{
    QStringList tooLong;
    if (category.isEmpty())
        return tooLong;
    Cursor activity(db, QStringLiteral("activity"));
    db::Database::Slices slices(db);
    for (const ExportedClient& client : clients) {
        if (client.propertyId.isNull())
            continue;
        slices.record([&] {
            db::Table& t = activity.t;
            if (activity.find(client.propertyId)) {
                const QString source = t.value(QStringLiteral("SOURCE")).toText();
                const QString next = withCategory(source, category);
                if (next == source)
                    return;
                if (next.size() > 200) {
                    tooLong.append(client.person.name1);
                    return;
                }
                t.edit();
                t.setValue(QStringLiteral("SOURCE"), next);
            } else {
                t.insert();
                t.setValue(idField, client.propertyId);
                t.setValue(nameIdField, client.nameId);
                t.setValue(QStringLiteral("SOURCE"), category);
            }
            t.post();
        });
    }
    slices.finish();
    return tooLong;
}

ImportCounts importClients(db::Database& db, const QList<office::Contact>& cards, const std::function<void(int)>& done)
{
    ImportCounts counts;
    Cursor name(db, QStringLiteral("name"), QStringLiteral("NAME INDEX"));
    Cursor mail(db, QStringLiteral("mailaddr"));
    Cursor buyer(db, QStringLiteral("buyer"));
    Cursor property(db, QStringLiteral("property"));
    Cursor activity(db, QStringLiteral("activity"));
    Cursor personal(db, QStringLiteral("personal"));

    db::Database::Slices slices(db);
    int read = 0;
    for (const office::Contact& card : cards) {
        const std::optional<ImportPerson> found = importPerson(card);
        if (!found) {
            ++counts.nameless;
            if (done)
                done(++read);
            continue;
        }
        const ImportPerson& p = *found;
        slices.record([&] {
            auto setMail = [&](db::Table& t) {
                fillEmpty(t, QStringLiteral("ADDRESS"), p.address);
                fillEmpty(t, QStringLiteral("ADDRESS2"), p.address2);
                fillEmpty(t, QStringLiteral("SUBURB"), p.suburb);
                fillEmpty(t, QStringLiteral("CITY"), p.city);
                fillEmpty(t, QStringLiteral("FULLNAMES"), p.fullNames);
                fillEmpty(t, QStringLiteral("DEAR"), p.dear);
                fillEmpty(t, QStringLiteral("COUNTRY"), p.country);
            };
            auto setName = [&](db::Table& t) {
                fillEmpty(t, QStringLiteral("HOME"), p.home);
                fillEmpty(t, QStringLiteral("WORK"), p.work);
                fillEmpty(t, QStringLiteral("FAX"), p.fax);
                fillEmpty(t, QStringLiteral("EMAIL"), p.email);
                fillEmpty(t, QStringLiteral("MOBILE"), p.mobile);
            };
            if (name.find(p.name1)) {
                const Value nameId = name.t.value(nameIdField);
                name.t.edit();
                setName(name.t);
                name.t.post();
                if (mail.find(nameId)) {
                    mail.t.edit();
                } else {
                    mail.t.insert();
                    mail.t.setValue(nameIdField, nameId);
                }
                setMail(mail.t);
                mail.t.post();
                if (!buyer.find(nameId)) {
                    buyer.t.insert();
                    buyer.t.setValue(nameIdField, nameId);
                    buyer.t.post();
                }
                ++counts.completed;
                return;
            }
            // The keys are taken here, inside the record's transaction, so that no other workstation takes them.
            const qint64 id = FindPrimaryKey(db, QStringLiteral("property"), idField) + 1;
            const qint64 nameId = FindPrimaryKey(db, QStringLiteral("name"), nameIdField) + 1;
            property.t.insert();
            property.t.setValue(idField, id);
            property.t.setValue(nameIdField, nameId);
            property.t.post();
            activity.t.insert();
            activity.t.setValue(nameIdField, nameId);
            activity.t.setValue(QStringLiteral("SOURCE"), p.source);
            activity.t.setValue(idField, id);
            activity.t.post();
            name.t.insert();
            name.t.setValue(nameIdField, nameId);
            name.t.setValue(idField, id);
            name.t.setValue(QStringLiteral("NAME 1"), p.name1);
            setName(name.t);
            name.t.post();
            mail.t.insert();
            mail.t.setValue(nameIdField, nameId);
            setMail(mail.t);
            mail.t.post();
            buyer.t.insert();
            buyer.t.setValue(nameIdField, nameId);
            buyer.t.post();
            personal.t.insert();
            personal.t.setValue(nameIdField, nameId);
            personal.t.setValue(QStringLiteral("NOTES"), p.notes);
            personal.t.post();
            ++counts.added;
        });
        if (done)
            done(++read);
    }
    slices.finish();
    return counts;
}

} // namespace q::mainwindow
