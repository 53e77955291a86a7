// The owner of a text import line: the two name lines made from the name columns, the person found by them or
// added, his telephones, mailing address and responsible representative; or, for a line without names, the
// mailing details of the property's person.
#include "data_exchange/feeds/owner_change.h"
#include "data_exchange/feeds/row_writes.h"
#include "data_exchange/text_import/transfer_steps.h"
#include "foundation/text/mailnames.h"
#include "foundation/text/names.h"
#include "foundation/text/strings.h"
#include "platform/base/text.h"
#include "platform/db/database.h"

namespace q::data_exchange {

namespace {

using foundation::ProperCase;
using namespace field;

const QString ID = QStringLiteral("ID");
const QString NAMEID = QStringLiteral("NAMEID");

struct NameLines {
    QString first, second;
    bool owner = false; // a name column gave a name
};

bool named(const LineValues& v, int f)
{
    return v.given(f) && v.value(f).trimmed() != u"NIL";
}

// "SURNAME, FIRST MIDDLE".
QString nameLine(const QString& surname, const QString& first, const QString& middle)
{
    QString s = surname.trimmed();
    if (!first.trimmed().isEmpty())
        s += QStringLiteral(", ") + first.trimmed();
    if (!middle.trimmed().isEmpty())
        s += u' ' + middle.trimmed();
    return upperAscii(s);
}

// The text after a leading title word, or nullopt when the text does not start with that word.
std::optional<QString> afterLeading(const QString& text, const QString& title)
{
    if (text == title)
        return QString();
    if (text.startsWith(title + u' '))
        return text.mid(title.size() + 1).trimmed();
    return std::nullopt;
}

NameLines ownerLines(const LineValues& v)
{
    // The first names column stands for the two first-name columns of this line: "BILL & RONDA" is Bill's and
    // Ronda's, a single name the first owner's.
    QString first1 = v.value(FirstName1), first2 = v.value(FirstName2);
    if (named(v, FirstNames)) {
        const QString& names = v.value(FirstNames);
        if (const qsizetype amp = names.indexOf(u'&'); amp >= 0) {
            first1 = foundation::TrimSpaces(names.left(amp));
            first2 = foundation::UnpadNumber(foundation::TrimSpaces(names.mid(amp + 1)));
        } else {
            first1 = names;
        }
    }
    NameLines n;
    if (named(v, Surname1)) {
        n.owner = true;
        n.first = nameLine(v.value(Surname1), first1, v.value(MiddleName1));
    }
    if (named(v, Surname2)) {
        n.owner = true;
        n.second = nameLine(v.value(Surname2), first2, v.value(MiddleName2));
    }
    if (named(v, TitledSurname)) {
        n.owner = true;
        // Titles are whole leading words: "MR & MRS HILL" names two Hills, "MRS JONES" one; "MR WILLIAMS" keeps
        // his surname, and so does a surname without a title.
        QString text = upperAscii(v.value(TitledSurname)).simplified();
        n.first = text;
        for (const char* couple : {"MR & MRS", "MR&MRS"})
            if (const auto rest = afterLeading(text, QString::fromLatin1(couple))) {
                text = *rest;
                n.first = n.second = text;
            }
        for (const char* title : {"MRS", "MR", "MS", "MISS"})
            if (const auto rest = afterLeading(text, QString::fromLatin1(title))) {
                text = *rest;
                n.first = text;
                n.second.clear();
            }
        if (!first1.trimmed().isEmpty())
            n.first = nameLine(text, first1, v.value(MiddleName1));
        if (!first2.trimmed().isEmpty())
            n.second = nameLine(text, first2, v.value(MiddleName2));
    }
    if (v.given(Company)) {
        if (!v.given(Surname2) && v.given(Surname1)) {
            n.owner = true;
            n.second = upperAscii(v.value(Company));
        } else if (!v.given(Surname1)) {
            n.owner = true;
            n.first = upperAscii(v.value(Company));
        }
    }
    return n;
}

// The telephones and e-mail of the columns that are fed.
void phones(const LineValues& v, RowFields& name)
{
    const std::pair<int, const char*> fields[]
        = {{HomePhone, "HOME"}, {WorkPhone, "WORK"}, {Mobile, "MOBILE"}, {Fax, "FAX"}};
    for (const auto& [f, field] : fields)
        if (v.mapped(f))
            name.set(QString::fromLatin1(field), v.value(f));
    if (v.mapped(Email))
        name.set(QStringLiteral("EMAIL"), lowerAscii(v.value(Email)));
}

QString mailSuburb(const LineValues& v)
{
    return QString(upperAscii(v.value(MailSuburb)).trimmed() + u' ' + v.value(MailPostcode).trimmed()).trimmed();
}

void responsible(ImportContext& c, const LineValues& v, const Value& person)
{
    if (!v.given(Responsible))
        return;
    findRepResponsible(c, person, v.value(Responsible));
    ensureRow(c, "buyer", "NAMEID", person);
}

// Whether the owner lives away from the property: his mailing address does not name its street. A fed absentee
// column decides instead, and after a settlement the property is the purchaser's.
void absent(const LineValues& v, LineTarget& t)
{
    if (!v.mapped(MailAddress) || v.given(Absentee) || t.settled)
        return;
    const bool away = !contains(upperAscii(v.value(MailAddress)), upperAscii(v.address.street));
    t.property->set(QStringLiteral("ABSENT"), away);
}

void owner(ImportContext& c, const LineValues& v, LineTarget& t, const NameLines& n)
{
    std::optional<qint64> found;
    if (!n.first.isEmpty())
        found = personNamed(c.db, n.first, n.second);
    qint64 person = 0;
    if (found) {
        person = *found;
        // The blank person a new property was given is nobody's now.
        if (t.blankPerson && t.personId.toInteger() != person)
            mainwindow::deleteRows(c.db, QStringLiteral("name"), NAMEID, t.personId);
    } else if (t.blankPerson) {
        person = t.personId.toInteger();
    }
    const bool added = !found && !t.blankPerson;
    if (added)
        person = nextKey(c, "name", "NAMEID");
    t.personId = person;
    t.blankPerson = false;
    t.property->set(NAMEID, person);

    RowFields name(c.db, "name");
    if (!n.first.isEmpty()) {
        name.set(QStringLiteral("NAME 1"), n.first)
            .set(QStringLiteral("NAME 2"), n.second)
            .set(QStringLiteral("NAME 3"), Value())
            .set(QStringLiteral("NAME 4"), Value());
        phones(v, name);
    } else {
        name.set(QStringLiteral("NAME 1"), QStringLiteral("Unknown owner"));
    }
    if (added)
        name.set(NAMEID, person).set(ID, t.propertyId).insert();
    else
        name.update(NAMEID, person);
    responsible(c, v, person);

    RowFields m(c.db, "mailaddr");
    if (v.given(Greeting)) {
        m.set(QStringLiteral("DEAR"), ProperCase(v.value(Greeting)));
        if (v.mapped(MailName))
            m.set(QStringLiteral("FULLNAMES"), ProperCase(v.value(MailName))).set(QStringLiteral("CAREOF"), Value());
        if (v.mapped(MailState))
            m.set(QStringLiteral("CITY"), upperAscii(v.value(MailState)));
    } else {
        const foundation::MailNames mail = foundation::BuildMailNames(n.first, n.second);
        m.set(QStringLiteral("FULLNAMES"), ProperCase(mail.MailName))
            .set(QStringLiteral("DEAR"), ProperCase(mail.MailSalutation))
            .set(QStringLiteral("CAREOF"), Value());
    }
    if (v.mapped(MailAddress))
        m.set(QStringLiteral("ADDRESS"), ProperCase(v.value(MailAddress))).set(QStringLiteral("NUMBER"), Value());
    if (v.mapped(MailSuburb) || v.mapped(MailPostcode))
        m.set(QStringLiteral("SUBURB"), mailSuburb(v));
    m.save(NAMEID, person);
    absent(v, t);
}

void mailingPerson(ImportContext& c, const LineValues& v, LineTarget& t)
{
    if (t.personId.isNull() || !mainwindow::rowExists(c.db, QStringLiteral("name"), NAMEID, t.personId)) {
        const qint64 person = nextKey(c, "name", "NAMEID");
        mainwindow::insertRow(c.db, QStringLiteral("name"), {{NAMEID, person}, {ID, t.propertyId}});
        t.property->set(NAMEID, person);
        t.personId = person;
        t.blankPerson = false;
    }
    RowFields name(c.db, "name");
    phones(v, name);
    if (v.given(MailName) && rowValue(c.db, "name", QStringLiteral("NAME 1"), NAMEID, t.personId).isNull())
        name.set(QStringLiteral("NAME 1"), v.value(MailName));
    name.update(NAMEID, t.personId);
    responsible(c, v, t.personId);

    RowFields m(c.db, "mailaddr");
    if (v.mapped(MailAddress))
        m.set(QStringLiteral("ADDRESS"), ProperCase(v.value(MailAddress)));
    if (v.mapped(MailSuburb) || v.mapped(MailPostcode))
        m.set(QStringLiteral("SUBURB"), mailSuburb(v));
    if (v.mapped(Greeting))
        m.set(QStringLiteral("DEAR"), ProperCase(v.value(Greeting)));
    if (v.mapped(MailName))
        m.set(QStringLiteral("FULLNAMES"), ProperCase(v.value(MailName)));
    m.save(NAMEID, t.personId);
    absent(v, t);
}

} // namespace

bool linesNameOwner(const LineValues& v)
{
    return ownerLines(v).owner;
}

void transferOwner(ImportContext& c, const LineValues& v, LineTarget& t)
{
    // After a settlement the line's owner is the seller, and the purchaser owns the property: no person is found,
    // added or filed for the line's names, and the rest of the line goes to the purchaser.
    if (t.settled)
        return;
    const NameLines n = ownerLines(v);
    if (n.owner) {
        owner(c, v, t, n);
        return;
    }
    for (int f = MailName; f <= MailState; ++f)
        if (v.given(f)) {
            mailingPerson(c, v, t);
            return;
        }
}

} // namespace q::data_exchange
