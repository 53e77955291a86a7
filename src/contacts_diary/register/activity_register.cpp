#include "contacts_diary/register/activity_register.h"

#include "contacts_diary/data_fields.h"
#include "contacts_diary/register/inspection_window.h"
#include "foundation/text/names.h"
#include "foundation/text/strings.h"
#include "mainwindow/main_context.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "mainwindow/window/placement.h"
#include "platform/base/text.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/ui/prompts.h"

#include <cmath>

namespace q::contacts_diary {

using foundation::UnpadNumber;

RegisterAddress registerAddressOf(db::Database& db, qint64 propertyId)
{
    RegisterAddress a;
    db::Statement st = db.prepare(QStringLiteral("SELECT UNIT, NUMBER, STREET, SUBURB FROM %1 WHERE ID = ? "
                                                 "ORDER BY rowid LIMIT 1")
                                      .arg(db.qualified(db.catalogue().get(QStringLiteral("property")))));
    st.bind(1, propertyId);
    if (st.step()) {
        a.unit = st.value(0).toText();
        a.number = st.value(1).toText();
        a.street = st.value(2).toText();
        a.suburb = st.value(3).toText();
    }
    return a;
}

namespace {

// The number with its unit: "3/12", or "12" without one.
QString numberPart(const RegisterAddress& a)
{
    const QString number = UnpadNumber(a.number);
    return a.unit.trimmed().isEmpty() ? number : UnpadNumber(a.unit) + u'/' + number;
}

} // namespace

QString captionAddress(const RegisterAddress& a)
{
    return foundation::ProperCase(numberPart(a) + u' ' + a.street + u' ' + a.suburb);
}

QString eventAddress(const RegisterAddress& a)
{
    return numberPart(a) + u' ' + a.street + QStringLiteral(", ") + a.suburb;
}

QString reportAddress(const RegisterAddress& a)
{
    return upperAscii(numberPart(a) + u' ' + a.street + u' ' + a.suburb);
}

void addEvent(db::DataSet& events, qint64 propertyId, const QString& address)
{
    events.append();
    events.setValue(QStringLiteral("ID"), propertyId);
    events.setValue(QStringLiteral("ADDRESS"), address);
    events.setValue(QStringLiteral("TYPE"), NewEventType);
    events.post();
    events.edit();
}

QList<Week> chartWeeks(const QDate& from, const QDate& to)
{
    const double days = static_cast<double>(from.daysTo(to));
    // Halves go to the even number, as the period's weeks were always counted.
    const int weeks = static_cast<int>(std::nearbyint(days / 7.0)) + 1;
    QList<Week> out;
    for (int w = 0; w < weeks; ++w)
        out.append({from.addDays(7 * w), from.addDays(7 * w + 6)});
    return out;
}

QList<ActivitySeries> activitySeries(
    db::Database& db, qint64 propertyId, const QStringList& kinds, const QDate& from, const QDate& to)
{
    const QList<Week> weeks = chartWeeks(from, to);
    const QString sql = QStringLiteral("SELECT DATE, ATTENDEES FROM %1 WHERE ID = ? AND TYPE = ? AND DATE >= ? "
                                       "AND DATE <= ? ORDER BY DATE")
                            .arg(db.qualified(db.catalogue().get(QStringLiteral("inspection"))));
    QList<ActivitySeries> out;
    for (const QString& kind : kinds) {
        ActivitySeries series;
        series.clients.fill(0, weeks.size());
        bool any = false;
        db::Statement st = db.prepare(sql);
        st.bind(1, propertyId).bind(2, kind).bind(3, from).bind(4, to);
        while (st.step()) {
            any = true;
            const qint64 week = from.daysTo(st.value(0).toDate()) / 7;
            if (week >= 0 && week < weeks.size())
                series.clients[week] += st.value(1).toInteger();
        }
        if (!any)
            continue;
        series.title = foundation::ProperCase(kind);
        out.append(series);
    }
    return out;
}

QColor seriesColour(int k)
{
    static const QList<QColor> table {QColor(0, 255, 255), QColor(0, 0, 255), QColor(255, 0, 255),
        QColor(128, 128, 128), QColor(0, 128, 0), QColor(0, 255, 0), QColor(192, 192, 192), QColor(128, 0, 0),
        QColor(0, 0, 128), QColor(128, 128, 0), QColor(128, 0, 128), QColor(255, 0, 0), QColor(192, 192, 192),
        QColor(0, 128, 128), QColor(255, 255, 255), QColor(255, 255, 0)};
    if (k >= 0 && k < table.size())
        return table.at(k);
    // Beyond the table, hues spread round the circle by the golden angle, so that neighbours differ.
    return QColor::fromHsv(static_cast<int>(std::fmod(k * 137.508, 360.0)), 170, 210);
}

QStringList activityColumns()
{
    return {QStringLiteral("Activity date"), QStringLiteral("Activity type"), QStringLiteral("Activity attendees"),
        QStringLiteral("Activity rep"), QStringLiteral("Activity comments")};
}

documents::DataFile activityReportData(
    db::Database& db, const documents::MergeSettings& settings, const documents::MergeSubject& subject)
{
    documents::ReportRecord record(db, settings);
    documents::DataFile file = record.header(activityColumns());
    QList<QStringList> events;
    {
        db::Statement st = db.prepare(
            QStringLiteral("SELECT DATE, TYPE, ATTENDEES, REPNAME, COMMENTS FROM %1 WHERE ID = ? ORDER BY rowid")
                .arg(db.qualified(db.catalogue().get(QStringLiteral("inspection")))));
        st.bind(1, subject.propertyId);
        while (st.step()) {
            const Value date = st.value(0);
            events.append({date.isNull() ? QString() : date.toDate().toString(QStringLiteral("dd/MM/yyyy")),
                dataFieldText(st.value(1).toText()), QString::number(st.value(2).toInteger()),
                dataFieldText(st.value(3).toText()), dataFieldText(st.value(4).toText())});
        }
    }
    for (const QStringList& event : std::as_const(events))
        record.append(file, subject, event);
    return file;
}

report::Report InspectionReport(db::Database& db, qint64 propertyId, const QString& addressLine, const QDate& printedOn)
{
    using namespace q::report;
    Report r(QStringLiteral("Activity Report For ") + addressLine, landscape.margins(12_mm),
        {column(QStringLiteral("Date"), 26_mm, QStringLiteral("DATE")),
            column(QStringLiteral("Activity"), 42_mm, QStringLiteral("TYPE")),
            column(QStringLiteral("Number of clients involved"), 42_mm, QStringLiteral("ATTENDEES")).right(),
            column(QStringLiteral("Salesperson responsible"), 50_mm, QStringLiteral("REPNAME")),
            column(QStringLiteral("Comments"), 107_mm, QStringLiteral("COMMENTS")).grows()});
    r.rows(
         Rows::of(db,
             QStringLiteral("SELECT DATE, TYPE, ATTENDEES, REPNAME, COMMENTS FROM %1 WHERE ID = ? ORDER BY DATE, rowid")
                 .arg(db.qualified(db.catalogue().get(QStringLiteral("inspection")))),
             {propertyId}))
        .titleBand(Band {Line {text(QStringLiteral("Activity Report For")).size(16).bold().width(70_mm),
                             text(addressLine).size(16).bold()},
            Line {text(QStringLiteral("Printed on  ") + printedOn.toString(QStringLiteral("dd/MM/yyyy"))).right()}}
                       .spaceBelow(4_mm))
        .pageFooter(Band {Line {pageNumber(QStringLiteral("Page %1 of %2")).right()}})
        .alternateRows(QColor(240, 240, 240))
        .printedWhenEmpty();
    return r;
}

void HomeOpen(mainwindow::MainContext& c)
{
    const std::optional<qint64> property = mainwindow::currentProperty(c);
    if (!property) {
        ui::warn(c.window, QStringLiteral("You must select a property first"));
        return;
    }
    TinspectionDlg dlg(c, *property, c.window);
    mainwindow::centreOver(&dlg, mainwindow::mainArea(c));
    ui::prompts().exec(&dlg);
}

} // namespace q::contacts_diary
