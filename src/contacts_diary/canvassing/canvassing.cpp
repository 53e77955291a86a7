#include "contacts_diary/canvassing/canvassing.h"

#include "contacts_diary/canvassing/telephone_window.h"
#include "foundation/dialogs/choice_dialog.h"
#include "foundation/text/strings.h"
#include "mainwindow/commands.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/lists/current_list.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "mainwindow/window/placement.h"
#include "mainwindow/window/properties.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/db/database.h"
#include "platform/ui/application.h"
#include "platform/ui/prompts.h"

#include <QLocale>
#include <QUuid>

namespace q::contacts_diary {

using mainwindow::likeStart;

namespace {

db::Select phoneList()
{
    return db::Select(QStringLiteral("P.*,M.*"))
        .from(QStringLiteral("PROPERTY P, MAILADDR M"))
        .where(QStringLiteral("(P.NAMEID=M.NAMEID)"))
        .where(QStringLiteral("(M.NOMAIL <> 'T')"));
}

QString tableName(db::Database& db, const char* table)
{
    return db.qualified(db.catalogue().get(QString::fromLatin1(table)));
}

// "Do Not Call": the owners' numbers may be listed there, so the user is warned before any list is made.
bool doNotCallWarning(mainwindow::MainContext& c, int indent)
{
    const QString text = QStringLiteral("Warning! The phone numbers contained within this data may be on the \"Do Not "
                                        "Call\" register\nBefore using any of these numbers you should check that "
                                        "they are not on the \"Do Not Call\" register.\n")
        + QString(indent, u' ') + QStringLiteral("Failure to do so could result in prosecution.");
    return ui::prompts().message(c.window, text, ui::Icon::Warning, ui::Answer::Ok | ui::Answer::Cancel)
        == ui::Answer::Ok;
}

// The list in the property list panel, and the canvassing window over it when it has rows.
void canvass(mainwindow::MainContext& c, const db::Select& list, const QString& caption, const QString& none)
{
    int rows = 0;
    {
        ui::BusyCursor busy;
        mainwindow::bringToFront(c, mainwindow::CentrePanel::Properties, caption);
        rows = c.lists.show({mainwindow::ListKind::Properties, list, caption, none});
    }
    if (rows == 0)
        return;
    TTelephoneDlg dlg(c, c.window);
    mainwindow::centreOver(&dlg, mainwindow::mainArea(c));
    ui::prompts().exec(&dlg);
}

} // namespace

db::Select phoneStreetList(const QString& street, const QStringList& suburbs)
{
    const QString like = QStringLiteral("(P.STREET LIKE ? ESCAPE '\\')");
    db::Select st = phoneList();
    st.where(QLatin1Char('(') + like + QStringLiteral(" OR ") + like + QStringLiteral(" OR ") + like + QLatin1Char(')'),
        {likeStart(lowerAscii(street)), likeStart(upperAscii(street)), likeStart(street)});
    QStringList terms;
    QList<Value> values;
    for (const QString& item : suburbs) {
        const QString suburb = upperAscii(trimBlanks(item));
        if (suburb.isEmpty())
            continue;
        if (suburb == u"WEMBLEY" || suburb == u"CANNINGTON") {
            terms.append(QStringLiteral("UPPER(P.SUBURB) = ?"));
            values.append(suburb);
        } else {
            terms.append(QStringLiteral("UPPER(P.SUBURB) LIKE ? ESCAPE '\\'"));
            values.append(likeStart(suburb));
        }
    }
    if (!terms.isEmpty())
        st.where(QLatin1Char('(') + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')'), values);
    return st.orderBy(QStringLiteral("P.STREET,P.NUMBER,P.UNIT"));
}

PurchaseYear purchaseYear(const QDateTime& now, int yearsAgo)
{
    const QDateTime end = now.addYears(-yearsAgo);
    return {end.addDays(-365), end};
}

db::Select phoneTargetsList(const PurchaseYear& year)
{
    return phoneList()
        .where(QStringLiteral("(P.SOLD >= :begindate)"))
        .where(QStringLiteral("(P.SOLD <= :enddate)"))
        .orderBy(QStringLiteral("P.STREET,P.NUMBER,P.UNIT"))
        .bind(QStringLiteral("begindate"), year.begin)
        .bind(QStringLiteral("enddate"), year.end);
}

QString callLogText(CallResponse response, const QDateTime& now)
{
    const QString date = QLocale().toString(now, QStringLiteral("dddd, dd/MM/yy"));
    switch (response) {
    case CallResponse::NoAnswer:
        return QStringLiteral("Attempted to phone on ") + date + QStringLiteral(" there was NO ANSWER");
    case CallResponse::Negative:
        return QStringLiteral("Talked to client on ") + date + QStringLiteral(" received a NEGATIVE response");
    case CallResponse::Positive:
        return QStringLiteral("Talked to client on ") + date + QStringLiteral(" there was POSITIVE response");
    case CallResponse::AnsweringMachine:
        return QStringLiteral("Attempted to talked to client on ") + date
            + QStringLiteral(" there was ANSWERING machine");
    }
    return {};
}

void savenotes(db::Database& db, qint64 nameId, const QString& text)
{
    db.transact([&] {
        db::Statement st = db.prepare(QStringLiteral("SELECT NOTES FROM %1 WHERE NAMEID = ? ORDER BY rowid LIMIT 1")
                                          .arg(tableName(db, "personal")));
        st.bind(1, nameId);
        const bool found = st.step();
        const QString notes = (found ? st.value(0).toText() : QString()) + u' ' + text;
        st.reset();
        if (found)
            mainwindow::updateRows(
                db, QStringLiteral("personal"), QStringLiteral("NAMEID"), nameId, {{QStringLiteral("NOTES"), notes}});
        else
            mainwindow::insertRow(
                db, QStringLiteral("personal"), {{QStringLiteral("NAMEID"), nameId}, {QStringLiteral("NOTES"), notes}});
    });
}

office::CalendarItem appointmentFor(db::Database& db, qint64 propertyId, const QDate& day)
{
    using foundation::UnpadNumber;
    QString address, fullNames, home, email;
    {
        db::Statement st
            = db.prepare(QStringLiteral("SELECT P.UNIT, P.NUMBER, P.STREET, P.SUBURB, M.FULLNAMES, N.HOME, "
                                        "N.EMAIL FROM %1 P LEFT JOIN %2 M ON M.NAMEID = P.NAMEID LEFT JOIN "
                                        "%3 N ON N.NAMEID = P.NAMEID WHERE P.ID = ? ORDER BY P.rowid LIMIT 1")
                             .arg(tableName(db, "property"), tableName(db, "mailaddr"), tableName(db, "name")));
        st.bind(1, propertyId);
        if (st.step()) {
            const QString unit = st.value(0).toText();
            const QString rest = UnpadNumber(st.value(1).toText()) + u' ' + st.value(2).toText() + QStringLiteral(", ")
                + foundation::CleanSuburb(st.value(3).toText());
            address = unit.trimmed().isEmpty() ? rest : UnpadNumber(unit) + u'/' + rest;
            fullNames = st.value(4).toText();
            home = st.value(5).toText();
            email = st.value(6).toText();
        }
    }
    office::CalendarItem item;
    item.kind = office::CalendarItem::Kind::Event;
    item.uid = QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("@quandrel");
    item.summary = address;
    item.description
        = address + u'\n' + fullNames + QStringLiteral("\n - Home Ph:") + home + QStringLiteral("\n - Email:") + email;
    item.due = day; // all day: the person sets the time in the calendar
    return item;
}

report::Report TelephoneReport(db::Database& db, const db::Select& phoneList, const QDate& printedOn)
{
    using namespace q::report;
    db::Select rows = phoneList;
    rows.columns(QStringLiteral("P.UNIT, P.NUMBER, P.STREET, M.FULLNAMES, P.NAMEID"));
    QStringList fields {QStringLiteral("UNIT"), QStringLiteral("NUMBER"), QStringLiteral("STREET"),
        QStringLiteral("FULLNAMES"), QStringLiteral("NAMEID")};
    QList<QList<Value>> records;
    {
        db::Statement st = db.prepare(rows.sql());
        const QHash<QString, Value> bindings = rows.bindings();
        for (auto it = bindings.begin(); it != bindings.end(); ++it)
            st.bind(u':' + it.key(), it.value());
        while (st.step())
            records.append({st.value(0), st.value(1), st.value(2), st.value(3), st.value(4)});
    }
    const Lookup names(
        db, QStringLiteral("SELECT HOME FROM %1 WHERE NAMEID = ? ORDER BY rowid").arg(tableName(db, "name")));
    const Lookup notes(
        db, QStringLiteral("SELECT NOTES FROM %1 WHERE NAMEID = ? ORDER BY rowid").arg(tableName(db, "personal")));
    const auto unpadded = [](const char* field) {
        return [f = QString::fromLatin1(field)](const Row& row) { return Value(foundation::UnpadNumber(row.text(f))); };
    };
    Report r(QStringLiteral("Telephone canvassing report"), landscape.margins(12_mm),
        {column(QStringLiteral("Unit"), 14_mm, unpadded("UNIT")).right(),
            column(QStringLiteral("Number"), 18_mm, unpadded("NUMBER")).right(),
            column(QStringLiteral("Address"), 55_mm, QStringLiteral("STREET")),
            column(QStringLiteral("Name"), 55_mm, QStringLiteral("FULLNAMES")),
            column(QStringLiteral("Phone"), 30_mm, names.field(QStringLiteral("NAMEID"), QStringLiteral("HOME"))),
            column(QStringLiteral("Notes"), 101_mm, notes.field(QStringLiteral("NAMEID"), QStringLiteral("NOTES")))
                .richText()
                .grows()});
    r.rows(Rows::of(fields, records))
        .titleBand(Band {Line {text(QStringLiteral("Telephone canvassing report")).size(16).bold(),
                             text(QStringLiteral("Printed on  ") + printedOn.toString(QStringLiteral("dd/MM/yyyy")))
                                 .right()
                                 .bottom()}}
                       .spaceBelow(4_mm))
        .pageFooter(Band {Line {pageNumber(QStringLiteral("Page %1 of %2")).right()}})
        .alternateRows(QColor(240, 240, 240));
    return r;
}

void PhoneStreet(mainwindow::MainContext& c)
{
    if (!doNotCallWarning(c, 14))
        return;
    const std::optional<QString> suburbs = foundation::askChoice(c.window, mainwindow::textFilesFolder(c),
        {QStringLiteral("Select suburbs"), QStringLiteral("Suburb(s)"), QStringLiteral("mysuburbs.txt"), true});
    if (!suburbs)
        return;
    const std::optional<QString> street
        = ui::prompts().inputText(c.window, QStringLiteral("Street name"), QStringLiteral("Enter the street name"));
    if (!street)
        return;
    canvass(c, phoneStreetList(*street, foundation::SplitCommaList(*suburbs)),
        QStringLiteral("Phone list - ") + *street, QStringLiteral("This street is not contained in the data."));
}

void Phonetargets(mainwindow::MainContext& c)
{
    if (!doNotCallWarning(c, 13))
        return;
    const std::optional<QString> typed = ui::prompts().inputText(c.window, QStringLiteral("Years ago"),
        QStringLiteral("Enter the number of years ago that the property was purchased"));
    if (!typed)
        return;
    bool whole = false;
    const int years = typed->trimmed().toInt(&whole);
    if (!whole) {
        ui::showError(c.window, QStringLiteral("'%1' is not a valid integer value").arg(*typed));
        return;
    }
    canvass(c, phoneTargetsList(purchaseYear(q::now(), years)),
        QStringLiteral("Owners who bought %1 years ago").arg(years), QStringLiteral("No sales found in that year"));
}

void installCanvassing(mainwindow::MainContext& c)
{
    c.commands.connectHandler(QStringLiteral("PhoneStreet"), [&c](const mainwindow::Invocation&) { PhoneStreet(c); });
    c.commands.connectHandler(QStringLiteral("Phonetargets"), [&c](const mainwindow::Invocation&) { Phonetargets(c); });
}

} // namespace q::contacts_diary
