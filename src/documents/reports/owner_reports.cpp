#include "documents/reports/owner_reports.h"

#include "documents/reports/print_menu.h"
#include "documents/reports/report_rows.h"
#include "documents/reports/report_rules.h"
#include "platform/base/text.h"
#include "platform/db/database.h"

namespace q::documents {

using namespace q::report;

namespace {

Value addressText(const Row& row)
{
    return listAddress(row);
}

// The owner's two name lines, one under the other.
Value nameLines(const Row& row)
{
    const QString first = row.text(QStringLiteral("name.NAME 1"));
    const QString second = row.text(QStringLiteral("name.NAME 2"));
    return second.isEmpty() ? first : first + u'\n' + second;
}

bool hasText(const Row& row, const QString& field)
{
    return !plainText(row.text(field)).trimmed().isEmpty();
}

// The column header of a report whose columns are laid out by hand: bold captions over a rule, as the engine draws
// the captions of its columns.
Band captions(std::initializer_list<std::pair<const char*, Mm>> columns)
{
    QList<Cell> cells;
    for (const auto& [caption, width] : columns) {
        Cell c = text(QString::fromLatin1(caption)).bold();
        if (width.value > 0)
            c.width(width);
        cells.append(c);
    }
    return Band {Line(cells)}.ruleBelow();
}

// The address as it is stored, right-aligned numbers and all: the unit and the number each right-aligned in a
// narrow column of its own, then the street. (The stored leading blanks would be of a width of their own in
// proportional type; only they are dropped, so "Shop 3" stays whole.)
QList<Cell> storedAddress(Mm numberWidth, Mm streetWidth)
{
    const auto number = [](const char* field) {
        const QString name = QString::fromLatin1(field);
        return value([name](const Row& row) { return Value(trimBlanks(row.text(name))); });
    };
    return {number("UNIT").width(numberWidth).right().grows(), number("NUMBER").width(numberWidth).right().grows(),
        space(2_mm), field(QStringLiteral("STREET")).width(streetWidth).grows()};
}

// The title band of a report that names an agency other than the own one.
Band titleOf(const QString& title, const QString& agency, const ReportInput& in)
{
    return Band {Line {text(title).size(16).bold(),
                     text(QStringLiteral("Printed on  ") + in.today.toString(ReportDay)).right().bottom()},
        Line {text(agency).size(11).bold()}}
        .spaceBelow(3_mm);
}

// The AGENT of the agency with that key; empty when there is none.
QString agencyName(db::Database& db, int agentId)
{
    return db.scalar(QStringLiteral("SELECT AGENT FROM agents WHERE AGENTID = ? ORDER BY rowid LIMIT 1"), {agentId})
        .toText();
}

} // namespace

Report TOwnerReportDlg(const ReportInput& in)
{
    QStringList fields = addressFields;
    fields << QStringLiteral("STYLE") << QStringLiteral("mailaddr.FULLNAMES") << QStringLiteral("mailaddr.ADDRESS")
           << QStringLiteral("mailaddr.SUBURB") << QStringLiteral("mailaddr.DEAR")
           << QStringLiteral("notes.PROPERTY NOTES") << QStringLiteral("name.HOME") << QStringLiteral("name.WORK")
           << QStringLiteral("name.MOBILE");
    const QString notes = QStringLiteral("notes.PROPERTY NOTES");
    Report r(QStringLiteral("Ownership report"), portrait);
    r.rows(propertyReportRows(*in.db, in.keys, fields))
        .titleBand(titleBand(QStringLiteral("Ownership report"), in, QStringLiteral("Printed ")))
        .detail(Band {
            Line {value(addressText).width(62_mm).bold().grows(), field(QStringLiteral("SUBURB")).width(40_mm).grows(),
                field(QStringLiteral("STYLE")).width(28_mm).grows(),
                field(QStringLiteral("mailaddr.FULLNAMES")).bold().grows()}
                .shaded(),
            Line {text(QStringLiteral("Mail")).width(15_mm),
                field(QStringLiteral("mailaddr.ADDRESS")).width(47_mm).grows(),
                field(QStringLiteral("mailaddr.SUBURB")).width(68_mm).grows(),
                field(QStringLiteral("mailaddr.DEAR")).bold().grows()}
                .spaceAbove(1_mm),
            Line {space(15_mm), field(notes).richText().grows()}.when(
                [notes](const Row& row) { return hasText(row, notes); }),
            Line {text(QStringLiteral("Home:")).width(15_mm),
                field(QStringLiteral("name.HOME")).width(47_mm).bold().grows(),
                text(QStringLiteral("Work:")).width(15_mm),
                field(QStringLiteral("name.WORK")).width(53_mm).bold().grows(),
                text(QStringLiteral("Mobile")).width(15_mm), field(QStringLiteral("name.MOBILE")).bold().grows()}}
                    .spaceBelow(3_mm));
    return r;
}

Report TOwnerReport2Dlg(const ReportInput& in)
{
    QStringList fields = addressFields;
    fields << QStringLiteral("STYLE") << QStringLiteral("name.NAME 1") << QStringLiteral("name.NAME 2")
           << QStringLiteral("name.HOME") << QStringLiteral("name.WORK");
    Report r(QStringLiteral("Ownership report"), portrait,
        {column(QStringLiteral("Address"), 48_mm, addressText).grows(),
            column(QStringLiteral("Style"), 27_mm, QStringLiteral("STYLE")).grows(),
            column(QStringLiteral("Name"), 46_mm, nameLines).grows(),
            column(QStringLiteral("Home"), 26_mm, QStringLiteral("name.HOME")).grows(),
            column(QStringLiteral("Work"), 26_mm, QStringLiteral("name.WORK")).grows(),
            // Left blank, to be written in.
            column(QStringLiteral("Notes"), 17_mm, [](const Row&) { return Value(); })});
    r.rows(propertyReportRows(*in.db, in.keys, fields))
        .titleBand(titleBand(QStringLiteral("Ownership report"), in))
        .alternateRows();
    return r;
}

Report TABSOwnerReportDlg(const ReportInput& in)
{
    QStringList fields = addressFields;
    fields << QStringLiteral("mailaddr.FULLNAMES") << QStringLiteral("mailaddr.ADDRESS")
           << QStringLiteral("mailaddr.SUBURB") << QStringLiteral("name.HOME");
    QList<Cell> line = storedAddress(14_mm, 52_mm);
    line << field(QStringLiteral("mailaddr.FULLNAMES")).width(64_mm).grows()
         << field(QStringLiteral("mailaddr.ADDRESS")).width(56_mm).grows()
         << field(QStringLiteral("mailaddr.SUBURB")).width(40_mm).grows()
         << field(QStringLiteral("name.HOME")).bold().grows();
    Report r(QStringLiteral("Absentee Ownership report"), landscape);
    r.rows(propertyReportRows(*in.db, in.keys, fields))
        .titleBand(Band {text(QStringLiteral("Absentee Ownership report")).size(16).bold(),
            text(QStringLiteral("Printed on  ") + in.today.toString(ReportDay)).right().bottom()}
                       .spaceBelow(3_mm))
        .columnHeader(captions({{"Address", 82_mm}, {"Name", 64_mm}, {"Mailing address", 96_mm}, {"Home number", {}}}))
        .detail(Band {Line(line)})
        .alternateRows();
    return r;
}

Report TClientReportDlg(const ReportInput& in)
{
    QStringList fields = addressFields;
    fields << QStringLiteral("activity.SOURCE") << QStringLiteral("activity.LAST CONTACT")
           << QStringLiteral("activity.NEXT CONTACT") << QStringLiteral("notes.ACTIVITY NOTES")
           << QStringLiteral("mailaddr.FULLNAMES") << QStringLiteral("mailaddr.DEAR")
           << QStringLiteral("mailaddr.ADDRESS") << QStringLiteral("mailaddr.ADDRESS2")
           << QStringLiteral("mailaddr.SUBURB") << QStringLiteral("mailaddr.COUNTRY") << QStringLiteral("name.HOME")
           << QStringLiteral("name.WORK") << QStringLiteral("name.MOBILE") << QStringLiteral("name.FAX")
           << QStringLiteral("name.EMAIL");
    const Mm caption = 24_mm;
    const Mm half = 30_mm;
    const auto pair = [&](const char* first, const char* firstField, const char* second, const char* secondField) {
        return Line {text(QString::fromLatin1(first)).width(caption),
            field(QString::fromLatin1(firstField)).width(half).grows(),
            text(QString::fromLatin1(second)).width(caption), field(QString::fromLatin1(secondField)).grows()};
    };
    const auto single = [&](const char* label, const char* name) {
        return Line {text(QString::fromLatin1(label)).width(caption), field(QString::fromLatin1(name)).grows()};
    };
    const Band contact {Line {field(QStringLiteral("mailaddr.FULLNAMES")).bold().grows()},
        pair("Home", "name.HOME", "Work", "name.WORK"), pair("mobile", "name.MOBILE", "Fax", "name.FAX"),
        single("Email", "name.EMAIL"), single("Address", "mailaddr.ADDRESS"), single("Address", "mailaddr.ADDRESS2"),
        single("Suburb", "mailaddr.SUBURB"),
        pair("Last Contact", "activity.LAST CONTACT", "Next Contact", "activity.NEXT CONTACT"),
        single("State", "mailaddr.COUNTRY")};
    QList<Cell> bar = storedAddress(12_mm, 34_mm);
    bar << field(QStringLiteral("SUBURB")).width(35_mm).grows()
        << field(QStringLiteral("activity.SOURCE")).width(50_mm).grows()
        << field(QStringLiteral("mailaddr.DEAR")).bold().grows();

    Report r(QStringLiteral("Client report"), portrait);
    r.rows(propertyReportRows(*in.db, in.keys, fields))
        .titleBand(titleOf(QStringLiteral("Client report"), agencyName(*in.db, in.CurrentBranch), in))
        .columnHeader(captions({{"Address", 95_mm}, {"Category", 50_mm}, {"Name", {}}}))
        .detail(Band {Line(bar).shaded(),
            Line {block(Band {Line {text(QStringLiteral("Notes")).width(12_mm),
                            field(QStringLiteral("notes.ACTIVITY NOTES")).richText().grows().bold().italic()}})
                      .width(80_mm),
                space(2_mm), block(contact)}
                .spaceAbove(1_mm)}
                    .spaceBelow(4_mm));
    return r;
}

void addOwnerReports(PrintMenu& menu)
{
    const QString standard = QStringLiteral("ReportClick");
    menu.add(standard, 2, {TOwnerReportDlg});
    menu.add(standard, 9, {TOwnerReport2Dlg});
    menu.add(standard, 4, {TABSOwnerReportDlg});
    menu.add(standard, 6, {TClientReportDlg});
}

} // namespace q::documents
