#include "documents/reports/fact_sheets.h"

#include "documents/reports/fact_sheet_parts.h"
#include "documents/reports/print_menu.h"
#include "documents/reports/report_rows.h"
#include "documents/reports/report_rules.h"
#include "documents/reports/type_fact_sheets.h"
#include "foundation/text/strings.h"
#include "mainwindow/commands.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/ui/application.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace q::documents {

using namespace q::report;
using sheet::box;
using sheet::caption;
using sheet::pair;

namespace {

struct Feature {
    const char* caption;
    const char* field;
};

bool has(const Row& row, const Feature& f)
{
    return row.flag(QLatin1String(f.field));
}

// The residential sheet's features, in its four columns: rooms, more rooms, services, water and sewer.
const QList<QList<Feature>> sheetFeatures {
    {{"Family", "FAMILY"}, {"Games", "GAMES"}, {"Study", "STUDY"}, {"Pool", "POOL"}, {"Dining", "DINING"},
        {"Kitchen", "resad.KITCHEN"}, {"Lounge", "LOUNGE"}},
    {{"Lounge/Dining", "LDINING"}, {"Kitchen/Dining", "resad.KITCHENDIN"}, {"Sleepout", "resad.SLEEPOUT"},
        {"Patio", "resad.PATIO"}, {"Verandah", "resad.VERANDAH"}, {"Entrance hall", "resad.ENTRANCE"},
        {"Ensuite", "resad.ENSUIT"}},
    {{"Laundry", "resad.LAUNDRY"}, {"Insulation", "resad.INSULATION"}, {"Aircon", "resad.AIRCON"},
        {"HWS gas", "resad.HWSG"}, {"HWS solar", "resad.HWSS"}, {"HWS elec", "resad.HWSE"}},
    {{"Bore", "resad.BORE"}, {"Reticulation", "resad.RETIC"}, {"Sewer", "SEWARAGE"}, {"Septic", "resad.SEPTIC"},
        {"TV Antenna", "resad.TVANTENNA"}},
};

// The profile's tick list, in its two columns.
const QList<Feature> profileLeft {{"Lounge", "LOUNGE"}, {"Lounge/Dining", "LDINING"}, {"Dining", "DINING"},
    {"Kitchen", "resad.KITCHEN"}, {"Kitchen/Dining", "resad.KITCHENDIN"}, {"Family", "FAMILY"}, {"Games", "GAMES"},
    {"Study", "STUDY"}, {"Sleepout", "resad.SLEEPOUT"}, {"Patio", "resad.PATIO"}, {"Verandah", "resad.VERANDAH"},
    {"Insulation", "resad.INSULATION"}};
const QList<Feature> profileRight {{"HWS elec", "resad.HWSE"}, {"HWS gas", "resad.HWSG"}, {"HWS Solar", "resad.HWSS"},
    {"Entrance hall", "resad.ENTRANCE"}, {"Ensuite", "resad.ENSUIT"}, {"Laundry", "resad.LAUNDRY"},
    {"Aircon", "resad.AIRCON"}, {"Pool", "POOL"}, {"Reticulation", "resad.RETIC"}, {"Sewer", "SEWARAGE"},
    {"Septic", "resad.SEPTIC"}, {"TV Antenna", "resad.TVANTENNA"}};

QStringList featureFieldsOf(const QList<Feature>& features)
{
    QStringList out;
    for (const Feature& f : features)
        out << QLatin1String(f.field);
    return out;
}

ValueFn textOf(const QString& field)
{
    return [field](const Row& row) { return Value(row.text(field)); };
}

// The features of one column that the property has, from the top: the feature area holds no gaps, and none at all
// when the property has none.
QList<Line> featureGrid(Mm columnWidth)
{
    qsizetype rows = 0;
    for (const auto& column : sheetFeatures)
        rows = std::max(rows, column.size());
    QList<Line> lines;
    for (qsizetype k = 0; k < rows; ++k) {
        QList<Cell> cells;
        for (const auto& column : sheetFeatures)
            cells << value([column, k](const Row& row) {
                qsizetype found = 0;
                for (const Feature& f : column)
                    if (has(row, f) && found++ == k)
                        return Value(QLatin1String(f.caption));
                return Value();
            }).width(columnWidth);
        lines << Line(cells).when([k](const Row& row) {
            for (const auto& column : sheetFeatures) {
                qsizetype found = 0;
                for (const Feature& f : column)
                    found += has(row, f);
                if (found > k)
                    return true;
            }
            return false;
        });
    }
    if (!lines.isEmpty())
        lines.first().spaceAbove(2_mm);
    return lines;
}

// An amount and its date, as the price history prints them: the amount right-aligned.
Line priceLine(const QString& c, const QString& amount, const QString& date)
{
    return Line {
        caption(c, 24_mm), value(sheet::money(amount)).right().width(28_mm), value(sheet::dateOf(date)).right()};
}

ValueFn unpadded(const QString& field)
{
    return [field](const Row& row) { return Value(foundation::UnpadNumber(row.text(field))); };
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// "Property fact sheet"

Report TFactsheetDlg(const ReportInput& in)
{
    QStringList fields = factSheetFields() + featureFields;
    for (const auto& column : sheetFeatures)
        fields += featureFieldsOf(column);
    fields += QStringList {"REDUCTION", "LEVELS", "STYLE", "BED", "BATH", "CONSTRUCTION", "admin.SALEBOARD", "PARKING",
        "GARDEN", "VIEWS", "notes.PROPERTY NOTES", "title.LOT0", "title.PDS", "ZONING", "title.VOL", "title.FOLIO",
        "FRONTAGE", "LAND AREA", "BUILT", "AGE", "title.STRATANAME", "title.STRATAADDRESS", "title.STRATALEVY",
        "resad.WATER", "resad.RATES", "name.NAME 1", "name.NAME 2", "name.HOME", "name.WORK", "name.MOBILE", "name.FAX",
        "name.EMAIL", "mailaddr.FULLNAMES", "mailaddr.ADDRESS", "mailaddr.SUBURB", "LIST", "LISTED", "REDUCED", "SALE",
        "SOLD", "SALE1", "SOLD1", "SALE2", "SOLD2", "SALE3", "SOLD3", "SALE4", "SOLD4", "tenant.TENANT", "tenant.PHONE",
        "LEASEPERIOD", "RENTVALUE", "admin.LISTNO", "agency.LISTING EXPIRE", "agency.INSPECTION", "agent.AGENT",
        "agent.PHONE", "agent.FAX", "agent.EMAIL", "rep.REP", "rep.MOBILE", "agency.MANAGINGAGENT",
        "agency.MANAGINGREP", "agency.COMMPAYABLE", "ALTEREDON"};
    fields.removeDuplicates();

    constexpr Mm Left = 106_mm, Gap = 4_mm, Right = 76_mm;
    constexpr Mm LeftCaption = 27_mm, RightCaption = 44_mm;

    const Band title = Band {Line {text(QStringLiteral("Property fact sheet")).size(15).bold()},
        Line {value([](const Row& row) { return Value(factSheetAddress(row, true)); }).size(12).bold().grows()}}
                           .shaded(sheet::HeadingShade)
                           .spaceBelow(1_mm);

    const Line saleLine = Line {
        value([](const Row& row) { return Value(saleMethod(row).caption()); }).size(13).bold().width(80_mm),
        value(sheet::money(QStringLiteral("REDUCTION"))).size(13).bold().when([](const Row& row) {
            return !saleMethod(row).auction;
        })}.spaceAbove(1.5_mm);

    QList<Line> details {
        Line {caption(QStringLiteral("Storeys"), 15_mm), field(QStringLiteral("LEVELS")).width(10_mm),
            caption(QStringLiteral("Style"), 11_mm), field(QStringLiteral("STYLE")).width(32_mm),
            caption(QStringLiteral("Bed"), 9_mm), field(QStringLiteral("BED")).width(9_mm),
            caption(QStringLiteral("Bath"), 10_mm), field(QStringLiteral("BATH"))},
        Line {caption(QStringLiteral("Construction"), LeftCaption), field(QStringLiteral("CONSTRUCTION")).width(34_mm),
            caption(QStringLiteral("Listing type"), 20_mm), field(QStringLiteral("CLASS")).grows()},
        Line {text(QStringLiteral("Sign on property")).bold()}.when(
            [](const Row& row) { return row.flag(QStringLiteral("admin.SALEBOARD")); }),
    };
    details += featureGrid(Left / 4);

    QList<Line> land {pair(QStringLiteral("Garage"), QStringLiteral("PARKING"), LeftCaption),
        pair(QStringLiteral("Garden"), QStringLiteral("GARDEN"), LeftCaption),
        pair(QStringLiteral("Views"), QStringLiteral("VIEWS"), LeftCaption)};
    QList<Line> overview
        = sheet::captionAbove(QStringLiteral("Property overview"), textOf(QStringLiteral("notes.PROPERTY NOTES")));
    overview.first().spaceAbove(1.5_mm);
    land += overview;
    const QList<Line> titleDetails {pair(QStringLiteral("Lot (s)"), QStringLiteral("title.LOT0"), RightCaption),
        pair(QStringLiteral("Plan/Diagram/Strata plan etc."), QStringLiteral("title.PDS"), RightCaption),
        pair(QStringLiteral("Zoning"), QStringLiteral("ZONING"), RightCaption),
        pair(QStringLiteral("Volume"), QStringLiteral("title.VOL"), RightCaption),
        pair(QStringLiteral("Folio"), QStringLiteral("title.FOLIO"), RightCaption),
        pair(
            QStringLiteral("Frontage"), sheet::withUnit(QStringLiteral("FRONTAGE"), QStringLiteral("m")), RightCaption),
        pair(QStringLiteral("Land area"), sheet::withUnit(QStringLiteral("LAND AREA"), QStringLiteral("Sqm")),
            RightCaption),
        pair(QStringLiteral("Built"), QStringLiteral("BUILT"), RightCaption),
        pair(QStringLiteral("Age"), QStringLiteral("AGE"), RightCaption),
        pair(QStringLiteral("Strata title name"), QStringLiteral("title.STRATANAME"), RightCaption),
        pair(QStringLiteral("Address of strata secretary"), QStringLiteral("title.STRATAADDRESS"), RightCaption),
        pair(QStringLiteral("Strata levy qtly fee"), QStringLiteral("title.STRATALEVY"), RightCaption),
        pair(QStringLiteral("Water rates"), sheet::money(QStringLiteral("resad.WATER")), RightCaption),
        pair(QStringLiteral("Council rates"), sheet::money(QStringLiteral("resad.RATES")), RightCaption)};

    const QList<Line> owners {pair(QStringLiteral("Owners"), QStringLiteral("name.NAME 1"), LeftCaption),
        pair(QString(), QStringLiteral("name.NAME 2"), LeftCaption),
        Line {caption(QStringLiteral("Home"), LeftCaption), field(QStringLiteral("name.HOME")).width(32_mm),
            caption(QStringLiteral("Work"), 14_mm), field(QStringLiteral("name.WORK"))},
        Line {caption(QStringLiteral("Mobile"), LeftCaption), field(QStringLiteral("name.MOBILE")).width(32_mm),
            caption(QStringLiteral("Fax"), 14_mm), field(QStringLiteral("name.FAX"))},
        pair(QStringLiteral("Email"), QStringLiteral("name.EMAIL"), LeftCaption),
        pair(QStringLiteral("Mailing details"), QStringLiteral("mailaddr.FULLNAMES"), LeftCaption).spaceAbove(1_mm),
        pair(QString(), QStringLiteral("mailaddr.ADDRESS"), LeftCaption),
        pair(QString(), QStringLiteral("mailaddr.SUBURB"), LeftCaption)};
    QList<Line> history {sheet::heading(QStringLiteral("Price history")),
        priceLine(QStringLiteral("List price"), QStringLiteral("LIST"), QStringLiteral("LISTED")),
        priceLine(QStringLiteral("Current price"), QStringLiteral("REDUCTION"), QStringLiteral("REDUCED")),
        priceLine(QStringLiteral("Sale price"), QStringLiteral("SALE"), QStringLiteral("SOLD"))};
    for (int i = 1; i <= 4; ++i) {
        Line l = priceLine(
            QStringLiteral("History %1").arg(i), QStringLiteral("SALE%1").arg(i), QStringLiteral("SOLD%1").arg(i));
        if (i == 1)
            l.ruleAbove();
        history << l;
    }

    const QList<Line> occupant {pair(QStringLiteral("Occupant"), QStringLiteral("tenant.TENANT"), LeftCaption),
        pair(QStringLiteral("Phone"), QStringLiteral("tenant.PHONE"), LeftCaption),
        pair(QStringLiteral("Period of lease"), QStringLiteral("LEASEPERIOD"), LeftCaption),
        pair(QStringLiteral("Rent per month"), sheet::money(QStringLiteral("RENTVALUE")), LeftCaption)};
    const QList<Line> listing {pair(QStringLiteral("Listing No"), QStringLiteral("admin.LISTNO"), 22_mm),
        pair(QStringLiteral("Expiry date"), sheet::dateOf(QStringLiteral("agency.LISTING EXPIRE")), 22_mm),
        pair(QStringLiteral("Inspection"), QStringLiteral("agency.INSPECTION"), 22_mm)};
    const QList<Line> agent {pair(QStringLiteral("Agent"), QStringLiteral("agent.AGENT"), LeftCaption),
        pair(QStringLiteral("Sales person"), QStringLiteral("rep.REP"), LeftCaption),
        Line {caption(QStringLiteral("Phone"), LeftCaption), field(QStringLiteral("agent.PHONE")).width(32_mm),
            caption(QStringLiteral("Fax"), 14_mm), field(QStringLiteral("agent.FAX"))},
        pair(QStringLiteral("Email"), QStringLiteral("agent.EMAIL"), LeftCaption),
        pair(QStringLiteral("Mobile"), QStringLiteral("rep.MOBILE"), LeftCaption)};
    const QList<Line> managing {pair(QStringLiteral("Managing agent"), QStringLiteral("agency.MANAGINGAGENT"), 34_mm),
        pair(QStringLiteral("Managing rep"), QStringLiteral("agency.MANAGINGREP"), 34_mm),
        pair(QStringLiteral("Commission payable"), QStringLiteral("agency.COMMPAYABLE"), 34_mm)};

    const auto row = [&](const QList<Line>& left, const QList<Line>& right) {
        return Line {box(left, Left), space(Gap), box(right)}.spaceAbove(2_mm);
    };
    Band page {saleLine,
        Line {block(Band(details)).width(Left), space(Gap),
            picture(factSheetPhoto(in), Right, 54_mm).right().shadow(1.2_mm)}
            .spaceAbove(2_mm),
        row(land, titleDetails), row(owners, history), row(occupant, listing), row(agent, managing)};

    Report r(QStringLiteral("Property fact sheet"), portrait.margins(12_mm, 10_mm, 12_mm, 10_mm));
    r.rows(propertyReportRows(*in.db, in.keys, fields))
        .titleBand(title)
        .detail(page)
        .summary(Band {sheet::disclaimerLine(in)})
        .pageFooter(Band {Line {caption(QStringLiteral("Last modified"), 26_mm),
                              value(sheet::dateOf(QStringLiteral("ALTEREDON"))).width(30_mm),
                              text(QStringLiteral("Printed on ") + in.today.toString(ReportDay)).right()}
                              .ruleAbove()}
                        .spaceAbove(2_mm))
        .font(Font {.size = 8.5});
    return r;
}

// ---------------------------------------------------------------------------------------------------------------
// "Property profile"

namespace {

// A labelled box of the listing form: the caption small at its top, the value under it.
// Tall enough to be filled in by hand.
constexpr Mm FormBoxHeight = 9_mm;
Cell formBox(const QString& c, ValueFn value, Mm width)
{
    return block(
        Band {Line {text(c).size(6.5).color(sheet::CaptionInk)}, Line {report::value(std::move(value)).grows()}}
            .spaceBelow(0.5_mm))
        .width(width)
        .height(FormBoxHeight)
        .framed();
}
Cell formBox(const QString& c, const QString& field, Mm width)
{
    return formBox(c, textOf(field), width);
}
// A box to be filled in by hand.
Cell emptyBox(const QString& c, Mm width)
{
    return formBox(
        c, [](const Row&) { return Value(); }, width);
}
// A tick mark in its square, shown only when the property has the feature.
Cell tick(const QString& field)
{
    return text(QStringLiteral("\u2713")).bold().center().width(5_mm).framed().when([field](const Row& row) {
        return row.flag(field);
    });
}
Line formRow(std::initializer_list<Cell> boxes)
{
    return Line(boxes).spaceAbove(1.5_mm);
}

} // namespace

Report TFactsheet1Dlg(const ReportInput& in)
{
    QStringList fields = featureFieldsOf(profileLeft) + featureFieldsOf(profileRight);
    fields += QStringList {"CLASS", "REF1", "REF2", "STYLE", "UNIT", "NUMBER", "STREET", "SUBURB", "REDUCTION",
        "agent.AGENT", "agent.PHONE", "rep.REP", "rep.PHONE", "rep.MOBILE", "name.NAME 1", "name.NAME 2", "name.HOME",
        "tenant.TENANT", "RENTVALUE", "tenant.PHONE", "AGE", "ZONING", "LAND AREA", "FRONTAGE", "resad.SIGN",
        "title.LOT0", "title.PDS", "title.VOL", "title.FOLIO", "CONSTRUCTION", "BED", "BATH", "title.STRATANAME",
        "title.STRATAADDRESS", "agency.INSPECTION", "admin.PROPDES", "LISTED", "agency.LISTING EXPIRE", "SALE1",
        "SOLD1", "SALE2", "SOLD2", "SALE3", "SOLD3", "SALE4", "SOLD4"};
    fields.removeDuplicates();

    const Band title {Line {text(QStringLiteral("Property profile")).size(16).bold(),
                          text(QStringLiteral("Printed ") + in.today.toString(ReportDay)).right().bottom()},
        Line {caption(QStringLiteral("Listing type"), 20_mm), field(QStringLiteral("CLASS")).width(56_mm),
            caption(QStringLiteral("Reference number 1"), 33_mm), field(QStringLiteral("REF1")).width(22_mm),
            caption(QStringLiteral("Reference number 2"), 33_mm), field(QStringLiteral("REF2"))}
            .ruleBelow()};

    const auto lines = [](std::initializer_list<const char*> fs) {
        return [fs = QList<const char*>(fs)](const Row& row) {
            QStringList out;
            for (const char* f : fs)
                if (const QString t = trimBlanks(row.text(QLatin1String(f))); !t.isEmpty())
                    out << t;
            return Value(out.join(u'\n'));
        };
    };
    const auto sign = block(Band {Line {text(QStringLiteral("Sign")).size(6.5).color(sheet::CaptionInk)},
                                Line {tick(QStringLiteral("resad.SIGN"))}}
                                .spaceBelow(0.5_mm))
                          .width(16_mm)
                          .framed();

    QList<Line> ticks;
    for (qsizetype i = 0; i < profileLeft.size(); ++i) {
        const Feature& l = profileLeft.at(i);
        const Feature& r = profileRight.at(i);
        ticks << Line {tick(QLatin1String(l.field)), text(QLatin1String(l.caption)).width(36_mm),
            tick(QLatin1String(r.field)), text(QLatin1String(r.caption)).width(36_mm)}
                     .spaceAbove(0.6_mm);
    }
    QList<Line> side {Line {text(QStringLiteral("Inspection arrangements")).color(sheet::CaptionInk)},
        Line {field(QStringLiteral("agency.INSPECTION")).grows()},
        Line {text(QStringLiteral("General description")).color(sheet::CaptionInk)}.spaceAbove(1.5_mm),
        Line {field(QStringLiteral("admin.PROPDES")).richText().grows()},
        pair(QStringLiteral("Listed date"), sheet::dateOf(QStringLiteral("LISTED")), 24_mm).spaceAbove(1.5_mm),
        pair(QStringLiteral("Expire date"), sheet::dateOf(QStringLiteral("agency.LISTING EXPIRE")), 24_mm),
        Line {text(QStringLiteral("History")).color(sheet::CaptionInk)}.spaceAbove(1.5_mm)};
    for (int i = 1; i <= 4; ++i)
        side << Line {value(sheet::money(QStringLiteral("SALE%1").arg(i))).right().width(30_mm),
            value(sheet::dateOf(QStringLiteral("SOLD%1").arg(i))).right().width(24_mm)};

    Band page {formRow({formBox(QStringLiteral("Style"), QStringLiteral("STYLE"), 30_mm),
                   formBox(QStringLiteral("Unit"), unpadded(QStringLiteral("UNIT")), 16_mm),
                   formBox(QStringLiteral("Number"), unpadded(QStringLiteral("NUMBER")), 18_mm),
                   formBox(QStringLiteral("Street"), QStringLiteral("STREET"), 52_mm),
                   formBox(QStringLiteral("Suburb"), QStringLiteral("SUBURB"), 40_mm),
                   formBox(QStringLiteral("Current"), sheet::money(QStringLiteral("REDUCTION")), 30_mm)}),
        formRow({formBox(QStringLiteral("Agent"), QStringLiteral("agent.AGENT"), 60_mm),
            formBox(QStringLiteral("Phone"), QStringLiteral("agent.PHONE"), 35_mm),
            formBox(QStringLiteral("Sales person"), QStringLiteral("rep.REP"), 45_mm),
            block(Band {Line {text(QStringLiteral("Phone")).size(6.5).color(sheet::CaptionInk).width(11_mm),
                            field(QStringLiteral("rep.PHONE")).grows()},
                      Line {text(QStringLiteral("Mobile")).size(6.5).color(sheet::CaptionInk).width(11_mm),
                          field(QStringLiteral("rep.MOBILE")).grows()}}
                      .spaceBelow(0.5_mm))
                .width(46_mm)
                .framed()}),
        formRow({formBox(QStringLiteral("Owners"), lines({"name.NAME 1", "name.NAME 2"}), 70_mm),
            formBox(QStringLiteral("Home"), QStringLiteral("name.HOME"), 36_mm),
            emptyBox(QStringLiteral("Nearest cross street"), 44_mm), emptyBox(QStringLiteral("Council"), 36_mm)}),
        formRow({formBox(QStringLiteral("Occupant"), QStringLiteral("tenant.TENANT"), 34_mm),
            formBox(QStringLiteral("Rent"), sheet::money(QStringLiteral("RENTVALUE")), 20_mm),
            formBox(QStringLiteral("Phone"), QStringLiteral("tenant.PHONE"), 22_mm),
            formBox(QStringLiteral("Age"), QStringLiteral("AGE"), 12_mm),
            formBox(QStringLiteral("Zoning"), QStringLiteral("ZONING"), 16_mm),
            emptyBox(QStringLiteral("Facing"), 16_mm),
            formBox(QStringLiteral("Land area"), QStringLiteral("LAND AREA"), 26_mm),
            formBox(QStringLiteral("Frontage"), QStringLiteral("FRONTAGE"), 24_mm), sign}),
        formRow({emptyBox(QStringLiteral("Walls"), 24_mm), emptyBox(QStringLiteral("Rates"), 24_mm),
            emptyBox(QStringLiteral("Mortgage"), 24_mm),
            formBox(QStringLiteral("Lot (s)"), QStringLiteral("title.LOT0"), 28_mm),
            formBox(QStringLiteral("Plan/Diagram/Strata"), QStringLiteral("title.PDS"), 38_mm),
            formBox(QStringLiteral("Volume"), QStringLiteral("title.VOL"), 24_mm),
            formBox(QStringLiteral("Folio"), QStringLiteral("title.FOLIO"), 24_mm)}),
        formRow({formBox(QStringLiteral("Construction"), QStringLiteral("CONSTRUCTION"), 40_mm),
            formBox(QStringLiteral("Bed"), QStringLiteral("BED"), 16_mm),
            formBox(QStringLiteral("Bath"), QStringLiteral("BATH"), 16_mm),
            formBox(QStringLiteral("Strata title name"), lines({"title.STRATANAME", "title.STRATAADDRESS"}), 114_mm)}),
        Line {box(ticks, 86_mm), space(4_mm), box(side)}.spaceAbove(3_mm),
        Line {text(QStringLiteral("The particulars contained herin are supplied for information only and shall not be "
                                  "taken as a representation in any respect on the part of the vendor or its agent"))
                  .size(7.5)
                  .italic()
                  .grows()}
            .spaceAbove(4_mm)};

    Report r(QStringLiteral("Property profile"), portrait.margins(12_mm));
    r.rows(propertyReportRows(*in.db, in.keys, fields)).titleBand(title).detail(page).font(Font {.size = 8.5});
    return r;
}

// ---------------------------------------------------------------------------------------------------------------
// The commands

QList<PrintedReport> factSheetsFor(const QString& propertyType)
{
    constexpr auto single = TSimplePreviewDlg::Variant::SinglePage;
    const QString type = upperAscii(trimBlanks(propertyType));
    if (type == u"RURAL")
        return {{TPrintF0Dlg, single}, {TPrintF1Dlg, TSimplePreviewDlg::Variant::Plain}};
    if (type == u"RESIDENTIAL" || type.isEmpty())
        return {{TFactsheetDlg, single}};
    if (type == u"COMMERCIAL/INDUSTRIAL")
        return {{TPrintC0Dlg, single}};
    if (type == u"BUSINESS")
        return {{TPrintB0Dlg, single}};
    if (type == u"LIFE STYLE/HOBBY FARM")
        return {{TPrintL0Dlg, single}};
    return {};
}

std::optional<qint64> currentPropertyKey(mainwindow::MainContext& c)
{
    db::Table& p = c.data.propertyTable;
    if (!p.isOpen() || p.isEmpty())
        return std::nullopt;
    const Value id = p.value(QStringLiteral("ID"));
    if (id.isNull())
        return std::nullopt;
    return id.toInteger();
}

namespace {

// The input of a sheet of the current property: the sheets print what the window shows, so its edits are posted
// first.
std::optional<ReportInput> currentPropertyInput(mainwindow::MainContext& c)
{
    c.data.postPending();
    const std::optional<qint64> key = currentPropertyKey(c);
    if (!key)
        return std::nullopt;
    return reportInput(c, {*key});
}

// Opens the first sheet's preview, and each further sheet's once the one before it is closed. A preview closed as
// the main window goes takes the rest with it.
void previewInTurn(mainwindow::MainContext& c, QList<std::pair<Document, TSimplePreviewDlg::Variant>> sheets)
{
    while (!sheets.isEmpty()) {
        auto [pages, variant] = sheets.takeFirst();
        TSimplePreviewDlg* shown = previewFactSheet(c, std::move(pages), variant);
        if (!shown)
            continue;
        if (sheets.isEmpty() || !c.window)
            return;
        QPointer<QWidget> window = c.window;
        QObject::connect(shown, &QObject::destroyed, c.window, [&c, window, sheets] {
            // Later, and only while the main window lives: a window that goes deletes its previews first.
            if (window)
                QTimer::singleShot(0, window, [&c, sheets] { previewInTurn(c, sheets); });
        });
        return;
    }
}

} // namespace

void BtnfactClick(mainwindow::MainContext& c)
{
    const std::optional<ReportInput> in = currentPropertyInput(c);
    if (!in)
        return;
    // The type shown on the property's page, whose edits were just posted.
    const QList<PrintedReport> sheets = factSheetsFor(c.data.propertyTable.value(QStringLiteral("PROPTYPE")).toText());
    QList<std::pair<Document, TSimplePreviewDlg::Variant>> pages;
    {
        ui::BusyCursor busy;
        for (const PrintedReport& sheet : sheets)
            pages.append({layout(sheet.make(*in)), sheet.variant});
    }
    previewInTurn(c, pages);
}

void listauthorityClick(mainwindow::MainContext& c)
{
    const std::optional<ReportInput> in = currentPropertyInput(c);
    if (!in)
        return;
    Document pages;
    {
        ui::BusyCursor busy;
        pages = layout(TFactsheet1Dlg(*in));
    }
    previewFactSheet(c, std::move(pages), TSimplePreviewDlg::Variant::SinglePage);
}

void installFactSheets(mainwindow::MainContext& c)
{
    c.commands.connectHandler(QStringLiteral("BtnfactClick"), [&c](const mainwindow::Invocation&) { BtnfactClick(c); });
    c.commands.connectHandler(
        QStringLiteral("listauthorityClick"), [&c](const mainwindow::Invocation&) { listauthorityClick(c); });
}

} // namespace q::documents
