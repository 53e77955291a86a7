#include "documents/reports/picture_reports.h"

#include "documents/reports/picture_pages.h"
#include "documents/reports/print_menu.h"
#include "documents/reports/report_rows.h"
#include "documents/reports/report_rules.h"

namespace q::documents {

using namespace q::report;

namespace {

const QSize PictureBox {170, 110};
const QSize AppraisalPictureBox {160, 100};
constexpr Mm RentalCaption {27}; // "Move in costs:" whole

Value addressWithSuburb(const Row& row)
{
    return pictureAddress(row);
}

// The price of a listing as these reports print it: its range when both limits are set, else REDUCTION.
Value listingPrice(const Row& row)
{
    return priceOrRange(row, row.value(QStringLiteral("REDUCTION")));
}

Line addressLine(ValueFn address)
{
    return Line {value(std::move(address)).size(10.5).bold().grows()};
}

// Stored rich text over as many lines as it needs; no line at all when it holds no text.
Line notesLine(const QString& field)
{
    return Line {report::field(field).richText().grows()}.spaceAbove(1_mm).when(
        [field](const Row& row) { return !plainText(row.text(field)).trimmed().isEmpty(); });
}

Line roomsLine(bool parking = false)
{
    QList<Cell> cells
        = counted(Pictogram::Bed, QStringLiteral("BED")) + counted(Pictogram::Bath, QStringLiteral("BATH"));
    if (parking)
        cells += counted(Pictogram::Car, QStringLiteral("PARKING"), 40_mm);
    cells << space(Mm());
    return Line(cells).spaceAbove(1_mm);
}

// The fields every block reads: the address, the picture and the rooms.
QStringList blockFields(QStringList more)
{
    return addressFields + QStringList {QStringLiteral("housepic.NAME"), QStringLiteral("BED"), QStringLiteral("BATH")}
    + more;
}

// A picture report: one block per property, the logo and title on every page, the print date and page in the
// footer (over a strip of the logo LOGO3 when asked), and a page with those alone for an empty list.
Report pictureReport(
    const QString& title, const ReportInput& in, const QStringList& fields, Band block, bool footerLogo = false)
{
    Band footer = printedFooter(in);
    if (footerLogo && !in.agency.LOGO3.isNull())
        footer = Band {Line {logoStrip(in.agency.LOGO3, 10_mm)}, printedFooter(in).lines().first()}.spaceAbove(2_mm);
    Report r(title, portrait);
    r.rows(propertyReportRows(*in.db, in.keys, fields))
        .titleBand(Band {})
        .pageHeader(logoHeader(in.agency.LOGO4, title))
        .detail(std::move(block))
        .pageFooter(footer)
        .printedWhenEmpty();
    return r;
}

} // namespace

Report TListReportDlg(const ReportInput& in)
{
    const QStringList fields = blockFields(priceFields
        + QStringList {QStringLiteral("agent.AGENT"), QStringLiteral("rep.REP"), QStringLiteral("AGE"),
            QStringLiteral("LAND AREA"), QStringLiteral("notes.PROPERTY NOTES")});
    QList<Line> l {addressLine(addressWithSuburb)};
    l += entryLines(
        {{{QStringLiteral("Listed"), fieldValue(QStringLiteral("LIST"))}, {QStringLiteral("Current"), listingPrice}},
            {{QStringLiteral("Agent"), fieldValue(QStringLiteral("agent.AGENT"))},
                {QStringLiteral("Rep"), fieldValue(QStringLiteral("rep.REP"))}},
            {{QStringLiteral("Age"), fieldValue(QStringLiteral("AGE"))},
                {QStringLiteral("Land"), fieldValue(QStringLiteral("LAND AREA"))}}});
    l << notesLine(QStringLiteral("notes.PROPERTY NOTES")) << roomsLine();
    return pictureReport(QStringLiteral("Listing report"), in, fields, pictureBlock(photo(in, PictureBox), Band(l)));
}

Report TListReport1Dlg(const ReportInput& in)
{
    const QStringList fields = blockFields(priceFields
        + QStringList {QStringLiteral("agency.LISTING EXPIRE"), QStringLiteral("AGE"), QStringLiteral("LAND AREA"),
            QStringLiteral("agent.AGENT"), QStringLiteral("rep.REP"), QStringLiteral("name.NAME 1"),
            QStringLiteral("name.NAME 2"), QStringLiteral("agency.INSPECTION"),
            QStringLiteral("notes.PROPERTY NOTES")});
    QList<Line> l {addressLine(addressWithSuburb)};
    l += entryLines(
        {{{QStringLiteral("Listed"), fieldValue(QStringLiteral("LIST"))}, {QStringLiteral("Current"), listingPrice}},
            {{QStringLiteral("Expiry"), fieldValue(QStringLiteral("agency.LISTING EXPIRE"))},
                {QStringLiteral("Age"), fieldValue(QStringLiteral("AGE"))}},
            {{QStringLiteral("Area"), fieldValue(QStringLiteral("LAND AREA"))},
                {QStringLiteral("Agent"), fieldValue(QStringLiteral("agent.AGENT"))}},
            {{QStringLiteral("Rep"), fieldValue(QStringLiteral("rep.REP"))}},
            {{QStringLiteral("Owner"), fieldValue(QStringLiteral("name.NAME 1"))},
                {QStringLiteral("Owner"), fieldValue(QStringLiteral("name.NAME 2")), true}}});
    l << roomsLine();
    l << Line {caption(QStringLiteral("Inspection")), field(QStringLiteral("agency.INSPECTION")).italic().grows()};
    l << notesLine(QStringLiteral("notes.PROPERTY NOTES"));
    return pictureReport(QStringLiteral("Listing report"), in, fields, pictureBlock(photo(in, PictureBox), Band(l)));
}

Report THomeOpenReportDlg(const ReportInput& in)
{
    const QStringList fields
        = blockFields(QStringList {QStringLiteral("REDUCTION"), QStringLiteral("PRICELOW"), QStringLiteral("PRICEHIGH"),
            QStringLiteral("notes.PROPERTY NOTES"), QStringLiteral("agent.AGENT"), QStringLiteral("agent.PHONE"),
            QStringLiteral("rep.REP"), QStringLiteral("rep.PHONE"), QStringLiteral("rep.MOBILE"),
            QStringLiteral("HOMEOPENDATE"), QStringLiteral("HOMEOPENFROM"), QStringLiteral("HOMEOPENTO")});
    QList<Line> l {addressLine(addressWithSuburb)};
    l += entryLines({{{QStringLiteral("Value"), listingPrice}}});
    l << notesLine(QStringLiteral("notes.PROPERTY NOTES")) << roomsLine();
    l += entryLines(
        {{{QStringLiteral("Agent"), joined({QStringLiteral("agent.AGENT"), QStringLiteral("agent.PHONE")})}},
            {{QStringLiteral("Rep"),
                joined({QStringLiteral("rep.REP"), QStringLiteral("rep.PHONE"), QStringLiteral("rep.MOBILE")})}},
            {{QStringLiteral("Date"), fieldValue(QStringLiteral("HOMEOPENDATE"))},
                {QStringLiteral("Time"), timeSpan(QStringLiteral("HOMEOPENFROM"), QStringLiteral("HOMEOPENTO"))}}});
    return pictureReport(QStringLiteral("Home open report"), in, fields, pictureBlock(photo(in, PictureBox), Band(l)));
}

Report TAuctionReportDlg(const ReportInput& in)
{
    const QStringList fields = blockFields(QStringList {QStringLiteral("AUCTIONVAL"),
        QStringLiteral("agency.LISTING EXPIRE"), QStringLiteral("name.NAME 1"), QStringLiteral("name.NAME 2"),
        QStringLiteral("agent.AGENT"), QStringLiteral("agent.PHONE"), QStringLiteral("rep.REP"),
        QStringLiteral("rep.PHONE"), QStringLiteral("rep.MOBILE"), QStringLiteral("farm.AUCTIONDATE"),
        QStringLiteral("farm.AUCTIONTIME"), QStringLiteral("farm.AUCTION")});
    QList<Line> l {addressLine(addressWithSuburb)};
    l += entryLines({{{QStringLiteral("Value"), fieldValue(QStringLiteral("AUCTIONVAL"))},
                         {QStringLiteral("Expire"), fieldValue(QStringLiteral("agency.LISTING EXPIRE"))}},
        {{QStringLiteral("Owner"), fieldValue(QStringLiteral("name.NAME 1"))},
            {QStringLiteral("Owner"), fieldValue(QStringLiteral("name.NAME 2")), true}}});
    l << roomsLine();
    l += entryLines(
        {{{QStringLiteral("Agent"), joined({QStringLiteral("agent.AGENT"), QStringLiteral("agent.PHONE")})}},
            {{QStringLiteral("Rep"),
                joined({QStringLiteral("rep.REP"), QStringLiteral("rep.PHONE"), QStringLiteral("rep.MOBILE")})}},
            {{QStringLiteral("Date"), fieldValue(QStringLiteral("farm.AUCTIONDATE"))},
                {QStringLiteral("Time"), fieldValue(QStringLiteral("farm.AUCTIONTIME"))}},
            {{QStringLiteral("Location"), fieldValue(QStringLiteral("farm.AUCTION"))}}});
    return pictureReport(QStringLiteral("Auction report"), in, fields, pictureBlock(photo(in, PictureBox), Band(l)));
}

Report TAppraisalReportDlg(const ReportInput& in)
{
    const QStringList fields = blockFields(QStringList {QStringLiteral("appras.SUGGEST LIST"),
        QStringLiteral("appras.SUGGEST SALE"), QStringLiteral("appras.EXPECTED"), QStringLiteral("appraiser1.REP"),
        QStringLiteral("appraiser2.REP"), QStringLiteral("APPRAISED ON"), QStringLiteral("name.NAME 1"),
        QStringLiteral("name.NAME 2"), QStringLiteral("notes.PROPERTY NOTES")});
    // One line for each appraising representative found; the first keeps its line when only the second is.
    const ValueFn representatives = [](const Row& row) {
        const QString first = row.text(QStringLiteral("appraiser1.REP"));
        const QString second = row.text(QStringLiteral("appraiser2.REP"));
        return Value(second.isEmpty() ? first : first + u'\n' + second);
    };
    QList<Line> l {addressLine([](const Row& row) { return Value(listAddress(row)); })};
    l += entryLines({{{QStringLiteral("List"), fieldValue(QStringLiteral("appras.SUGGEST LIST"))},
                         {QStringLiteral("Sale"), fieldValue(QStringLiteral("appras.SUGGEST SALE"))}},
        {{QStringLiteral("Expected"), fieldValue(QStringLiteral("appras.EXPECTED"))},
            {QStringLiteral("Rep"), representatives}},
        {{QStringLiteral("Date"), fieldValue(QStringLiteral("APPRAISED ON"))}},
        {{QStringLiteral("Owner"), fieldValue(QStringLiteral("name.NAME 1"))},
            {QStringLiteral("Owner"), fieldValue(QStringLiteral("name.NAME 2")), true}}});
    l << roomsLine();
    l << notesLine(QStringLiteral("notes.PROPERTY NOTES")).ruleAbove();
    return pictureReport(
        QStringLiteral("Appraisal report"), in, fields, pictureBlock(photo(in, AppraisalPictureBox), Band(l)), true);
}

Rent rentOf(const Row& property)
{
    // Each one set replaces the one before: the last of this order is the rent printed.
    static const std::pair<const char*, const char*> periods[] = {{"RENTVALUE", "per Month"}, {"RENTWEEK", "per Week"},
        {"RENTTWOWEEK", "per Two weeks"}, {"RENTFOURWEEK", "per Four Weeks"}};
    Rent rent;
    for (const auto& [field, period] : periods)
        if (const Value v = property.value(QLatin1String(field)); !v.isNull())
            rent = {v, QLatin1String(period)};
    return rent;
}

Report TRentalReportDlg(const ReportInput& in)
{
    const QStringList fields = blockFields(QStringList {QStringLiteral("RENTVALUE"), QStringLiteral("RENTWEEK"),
        QStringLiteral("RENTTWOWEEK"), QStringLiteral("RENTFOURWEEK"), QStringLiteral("notes.PROPERTY NOTES"),
        QStringLiteral("PARKING"), QStringLiteral("resad.CHARGEDES"), QStringLiteral("LEASEPERIOD"),
        QStringLiteral("agency.MANAGINGREP"), QStringLiteral("manager.PHONE")});
    const ValueFn rent = [](const Row& row) {
        const Rent r = rentOf(row);
        return Value(currencyText(r.amount, false, 2) + u' ' + r.period);
    };
    QList<Line> l {
        Line {value(rent).size(11).bold().color(Qt::white)}.shaded(QColor(70, 90, 110)).when([](const Row& row) {
            return !rentOf(row).period.isEmpty();
        })};
    l << addressLine(addressWithSuburb).spaceAbove(1_mm);
    l << notesLine(QStringLiteral("notes.PROPERTY NOTES")) << roomsLine(true);
    l += entryLines({{{QStringLiteral("Move in costs:"),
                         [](const Row& row) { return Value(plainText(row.text(QStringLiteral("resad.CHARGEDES")))); },
                         false, RentalCaption}},
        {{QStringLiteral("Available:"), fieldValue(QStringLiteral("LEASEPERIOD")), false, RentalCaption}},
        {{QStringLiteral("Contact"), joined({QStringLiteral("agency.MANAGINGREP"), QStringLiteral("manager.PHONE")}),
            false, RentalCaption}}});
    return pictureReport(
        QStringLiteral("Properties For Rent"), in, fields, pictureBlock(photo(in, PictureBox), Band(l), true, 4_mm));
}

Report TSalesReportDlg(const ReportInput& in)
{
    const QStringList fields
        = blockFields(QStringList {QStringLiteral("SALE"), QStringLiteral("SOLD"), QStringLiteral("STYLE"),
            QStringLiteral("CONSTRUCTION"), QStringLiteral("LEVELS"), QStringLiteral("admin.PROPDES")});
    QList<Line> l {addressLine(addressWithSuburb)};
    l += entryLines({{{QStringLiteral("Value"), fieldValue(QStringLiteral("SALE"))},
                         {QStringLiteral("Date"), fieldValue(QStringLiteral("SOLD"))}},
        {{QStringLiteral("Style"), fieldValue(QStringLiteral("STYLE"))},
            {QStringLiteral("Materials"), fieldValue(QStringLiteral("CONSTRUCTION"))}},
        {{QStringLiteral("Levels"), fieldValue(QStringLiteral("LEVELS"))}}});
    l << roomsLine();
    l << notesLine(QStringLiteral("admin.PROPDES")).ruleAbove();
    return pictureReport(QStringLiteral("Sales report"), in, fields, pictureBlock(photo(in, PictureBox), Band(l)));
}

void addPictureReports(PrintMenu& menu)
{
    menu.add(QStringLiteral("lr1Click"), 0, {TListReportDlg});
    menu.add(QStringLiteral("lr1Click"), 2, {TListReport1Dlg});
    menu.add(QStringLiteral("lr1Click"), 3, {THomeOpenReportDlg});
    menu.add(QStringLiteral("lr1Click"), 5, {TAuctionReportDlg});
    menu.add(QStringLiteral("appreportClick"), 0, {TAppraisalReportDlg});
    menu.add(QStringLiteral("Rer1Click"), 0, {TRentalReportDlg});
    menu.add(QStringLiteral("Sar1Click"), 0, {TSalesReportDlg});
}

} // namespace q::documents
