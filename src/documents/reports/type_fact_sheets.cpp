#include "documents/reports/type_fact_sheets.h"

#include "documents/reports/fact_sheet_parts.h"
#include "documents/reports/report_rows.h"
#include "documents/reports/report_rules.h"
#include "platform/base/text.h"

#include <utility>

namespace q::documents {

using namespace q::report;
using sheet::box;
using sheet::caption;
using sheet::heading;
using sheet::pair;

namespace {

constexpr Mm Details = 96_mm, Gap = 4_mm, PhotoWidth = 86_mm, PhotoHeight = 64_mm;
constexpr Mm Caption = 38_mm;

using Items = std::initializer_list<std::pair<const char*, const char*>>; // word, Boolean field

// The words of the items the property has, joined by ", ".
ValueFn list(Items items)
{
    QList<std::pair<QString, QString>> words;
    for (const auto& [word, field] : items)
        words.append({QLatin1String(word), QLatin1String(field)});
    return [words](const Row& row) {
        QList<std::pair<QString, bool>> present;
        for (const auto& [word, field] : words)
            present.append({word, row.flag(field)});
        return Value(presentItems(present));
    };
}
QStringList fieldsOf(Items items)
{
    QStringList out;
    for (const auto& item : items)
        out << QLatin1String(item.second);
    return out;
}

ValueFn textOf(const QString& field)
{
    return [field](const Row& row) { return Value(row.text(field)); };
}

// A field that prints only with its data: its caption goes with it.
Line whenStored(const QString& c, ValueFn value, const QString& field)
{
    return pair(c, std::move(value), Caption).when([field](const Row& row) { return !row.isNull(field); });
}

// The headline: the sale method, the address, the sub-title and the lines of the closing or auction.
Band headline(bool streetWhenRural)
{
    const auto method = [](auto part) { return [part](const Row& row) { return Value(part(saleMethod(row))); }; };
    const auto present = [](auto part) { return [part](const Row& row) { return !part(saleMethod(row)).isEmpty(); }; };
    const auto headlineText = [](const SaleMethod& m) -> QString { return m.headline; };
    const auto subtitle = [](const SaleMethod& m) -> QString { return m.subtitle; };
    const auto valueCaption = [](const SaleMethod& m) -> QString { return m.valueCaption; };
    const auto valueText = [](const SaleMethod& m) -> QString { return m.value; };
    const auto closing = [](const SaleMethod& m) -> QString { return m.valueCaption + m.value; };
    const auto timeCaption = [](const SaleMethod& m) -> QString { return m.timeCaption; };
    const auto time = [](const SaleMethod& m) -> QString { return m.time; };
    const auto date = [](const SaleMethod& m) -> QString { return m.date; };
    const auto timing = [](const SaleMethod& m) -> QString { return m.timeCaption + m.time + m.date; };
    return Band {Line {value(method(headlineText)).size(22).bold()},
        Line {value([streetWhenRural](const Row& row) { return Value(factSheetAddress(row, streetWhenRural)); })
                  .size(13)
                  .bold()
                  .grows()},
        Line {value(method(subtitle)).size(12).bold()}.when(present(subtitle)).spaceAbove(1_mm),
        Line {value(method(valueCaption)).bold().width(22_mm), value(method(valueText)).grows()}
            .when(present(closing))
            .spaceAbove(1_mm),
        Line {value(method(timeCaption)).bold().width(22_mm), value(method(time)).width(25_mm), value(method(date))}
            .when(present(timing))}
        .shaded(sheet::HeadingShade)
        .spaceAbove(1_mm)
        .spaceBelow(1.5_mm);
}

// The details of the type beside the photo.
Line detailsAndPhoto(QList<Line> details, const ReportInput& in)
{
    return Line {box(std::move(details), Details), space(Gap),
        picture(factSheetPhoto(in), PhotoWidth, PhotoHeight).right().shadow(1.2_mm)}
        .spaceAbove(2_mm);
}

// Two boxes side by side, as tall as the taller.
Line boxes(QList<Line> left, QList<Line> right)
{
    return Line {box(std::move(left), Details), space(Gap), box(std::move(right))}.spaceAbove(2_mm);
}
Line wholeBox(QList<Line> lines)
{
    return Line {box(std::move(lines))}.spaceAbove(2_mm);
}

QList<Line> notes(const QString& c)
{
    return {heading(c), Line {field(QStringLiteral("notes.PROPERTY NOTES")).richText().grows()}};
}

const QStringList titleFields {QStringLiteral("title.TITLEDETAILS"), QStringLiteral("title.VOL"),
    QStringLiteral("title.FOLIO"), QStringLiteral("title.LOT0"), QStringLiteral("title.PDS")};
QList<Line> titleDetails()
{
    return {heading(QStringLiteral("Title details")),
        pair(QStringLiteral("Details"), QStringLiteral("title.TITLEDETAILS"), Caption),
        pair(QStringLiteral("Volume"), QStringLiteral("title.VOL"), Caption),
        pair(QStringLiteral("Folio"), QStringLiteral("title.FOLIO"), Caption),
        pair(QStringLiteral("Lot (s)"), QStringLiteral("title.LOT0"), Caption),
        pair(QStringLiteral("Plan/Diagram/Strata plan etc."), QStringLiteral("title.PDS"), Caption)};
}

// A brochure of the current property: logo and strip on every page, the headline on the first, the body, and the
// listing agency's contact block with the disclaimer after it.
struct Brochure {
    QString title;
    QStringList fields;
    Band body;
    bool withHeadline = true;
    bool streetWhenRural = false;
    bool withContact = true;
};

Report brochure(const ReportInput& in, Brochure b)
{
    QStringList fields = factSheetFields() + b.fields;
    if (b.withContact)
        fields += contactFields();
    fields.removeDuplicates();
    Report r(b.title, portrait.margins(12_mm, 8_mm, 12_mm, 8_mm));
    r.rows(propertyReportRows(*in.db, in.keys, fields))
        .pageHeader(sheet::logoHeader(in))
        .pageFooter(sheet::logoFooter(in))
        .titleBand(b.withHeadline ? headline(b.streetWhenRural) : Band())
        .detail(std::move(b.body))
        .font(Font {.size = 9});
    if (b.withContact)
        r.summary(Band {sheet::contactBlock(), sheet::disclaimerLine(in)});
    return r;
}

ValueFn landArea(const QString& acresCaption)
{
    return [acresCaption](
               const Row& row) { return Value(landAreaText(row.text(QStringLiteral("LAND AREA")), acresCaption)); };
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Rural

Report TPrintF0Dlg(const ReportInput& in)
{
    const QList<Line> homestead {heading(QStringLiteral("   Homestead  ")),
        pair(QStringLiteral("Bedrooms"), QStringLiteral("BED"), Caption),
        pair(QStringLiteral("Bathrooms"), QStringLiteral("BATH"), Caption),
        pair(QStringLiteral("Construction"), QStringLiteral("CONSTRUCTION"), Caption),
        pair(QStringLiteral("House area"), sheet::withUnit(QStringLiteral("AREA"), QStringLiteral("Sqm")), Caption)};
    const QList<Line> property {heading(QStringLiteral("Property")),
        pair(QStringLiteral("Area"), landArea(QStringLiteral("   Acres")), Caption),
        pair(QStringLiteral("Paddocks"), QStringLiteral("farm.PADOCKS"), Caption),
        pair(QStringLiteral("Country"), QStringLiteral("farm.COUNTRY"), Caption),
        pair(QStringLiteral("Pasture"), QStringLiteral("farm.PASTURE"), Caption),
        pair(QStringLiteral("Fencing"), QStringLiteral("farm.FENCING"), Caption),
        pair(QStringLiteral("Other improvements"), QStringLiteral("farm.STIMPROVE"), Caption)};
    const QList<Line> irrigation {heading(QStringLiteral("Irrigation")),
        pair(QStringLiteral("Water"), QStringLiteral("farm.WATERNOTES"), Caption),
        pair(QStringLiteral("Irrigation"), QStringLiteral("farm.IRRANOTES"), Caption),
        Line {caption(QStringLiteral("Annual rainfall"), Caption), value([](const Row& row) {
                  const QString mm = rainfallMm(row.value(QStringLiteral("farm.AVERAGERAIN")));
                  return Value(mm.isEmpty() ? QString() : mm + QStringLiteral(" (mm)"));
              }).width(25_mm),
            value([](const Row& row) {
                const QString inches = rainfallInches(row.value(QStringLiteral("farm.AVERAGERAIN")));
                return Value(inches.isEmpty() ? QString() : inches + QStringLiteral(" (inch)"));
            })}};

    // The overview across the page, then the homestead with the photo beside it.
    Band body {
        wholeBox(notes(QStringLiteral("Overview"))), detailsAndPhoto(homestead, in), boxes(property, irrigation)};
    return brochure(in,
        {QStringLiteral("Rural fact sheet"),
            {"notes.PROPERTY NOTES", "BED", "BATH", "CONSTRUCTION", "AREA", "LAND AREA", "farm.PADOCKS", "farm.COUNTRY",
                "farm.PASTURE", "farm.FENCING", "farm.STIMPROVE", "farm.WATERNOTES", "farm.IRRANOTES",
                "farm.AVERAGERAIN"},
            body, true, true, false});
}

Report TPrintF1Dlg(const ReportInput& in)
{
    const Items grazing {{"Sheep", "farm.SHEEP"}, {"Cattle", "farm.CATTLE"}, {"Pigs", "farm.PIGS"},
        {"Poultry", "farm.POULTRY"}, {"Stud", "farm.STUD"}};
    const Items crops {{"Cereal", "farm.CERIAL"}, {"Cotton", "farm.COTTON"}, {"Oilseed", "farm.OILSEED"},
        {"Vitaculture", "farm.VITA"}};
    const Items utilities {{"Electricity", "farm.ELECTRICITY"}, {"Telephone", "farm.PHONE"}};
    const Items facilities {{"Sales yards", "farm.SALESYARDS"}, {"Grain silo", "farm.GRAINSIOL"},
        {"Truck depot", "farm.TRUCKDEP"}, {"Abattoirs", "farm.ABATTOIRS"}, {"Railyards", "farm.RAILYARDS"}};
    const auto hectares = [](const char* field) {
        return [f = QLatin1String(field)](const Row& row) {
            const Value v = row.value(f);
            if (v.isNull() || v.toFloat() == 0)
                return Value();
            return Value(formatFloat(QStringLiteral("#,##0.00"), v.toFloat()) + QStringLiteral(" (Hectares)"));
        };
    };
    const auto kms = [](const char* field) {
        return [f = QLatin1String(field)](const Row& row) {
            const QString n = generalNumber(row.value(f));
            return Value(n.isEmpty() ? QString() : n + QStringLiteral(" Kms"));
        };
    };
    // Each school on a line of its own: "Primary, bus".
    struct School {
        const char *name, *school, *bus;
    };
    static const School schools[] = {{"Primary", "farm.SCHOOLPRI", "farm.PRIMBUS"},
        {"Secondary", "farm.SCHOOLSEC", "farm.SECBUS"}, {"Tertiary", "farm.SCHOOLTER", "farm.TERBUS"}};
    const auto schoolLines = [](const Row& row) {
        QStringList lines;
        for (const School& s : schools) {
            const QString line = presentItems({{QLatin1String(s.name), row.flag(QLatin1String(s.school))},
                {QStringLiteral("bus"), row.flag(QLatin1String(s.bus))}});
            if (!line.isEmpty())
                lines << line;
        }
        return Value(lines.join(u'\n'));
    };
    const auto shownWith
        = [](const char* field) { return [f = QLatin1String(field)](const Row& row) { return !row.isNull(f); }; };

    const QList<Line> farming {heading(QStringLiteral("Crops, Livestock and Grazing")),
        pair(QStringLiteral("Grazing"), list(grazing), Caption),
        Line {text(QStringLiteral("Livestock")).bold()}.spaceAbove(1_mm),
        pair(
            QStringLiteral("Estimated carrying capacity (DSE)"),
            [](const Row& row) { return Value(generalNumber(row.value(QStringLiteral("farm.DSE")))); }, 62_mm),
        Line {field(QStringLiteral("farm.LIVENOTES")).grows()}.when(shownWith("farm.LIVENOTES")),
        pair(QStringLiteral("Crops"), list(crops), Caption).spaceAbove(1_mm),
        Line {field(QStringLiteral("farm.CROPNOTES")).grows()}.when(shownWith("farm.CROPNOTES")),
        pair(QStringLiteral("Average area cropped annually"), hectares("farm.CROPANN"), 62_mm),
        pair(QStringLiteral("Average area fallow annually"), hectares("farm.CROPFELL"), 62_mm)};

    QList<Line> services {heading(QStringLiteral("Services")),
        Line {caption(QStringLiteral("Council"), Caption), field(QStringLiteral("farm.COUNCIL")).width(58_mm),
            caption(QStringLiteral("Council rates"), 26_mm).when(shownWith("resad.RATES")),
            value(sheet::money(QStringLiteral("resad.RATES")))},
        Line {caption(QStringLiteral("Nearest town"), Caption), field(QStringLiteral("farm.NEARTOWN")).width(58_mm),
            caption(QStringLiteral("Water rates"), 26_mm).when(shownWith("resad.WATER")),
            value(sheet::money(QStringLiteral("resad.WATER")))},
        pair(QStringLiteral("Regional centre"), QStringLiteral("farm.REGIOLALCENT"), Caption),
        Line {caption(QStringLiteral("Roads to property"), Caption), caption(QStringLiteral("Sealed roads"), 24_mm),
            value(kms("farm.ROADSSEALED")).width(34_mm), caption(QStringLiteral("Unsealed roads"), 28_mm),
            value(kms("farm.ROADSUNSEALED"))},
        pair(QStringLiteral("Regional Facilities"), list(facilities), Caption),
        pair(QStringLiteral("Utilities"), list(utilities), Caption),
        pair(QStringLiteral("Air services"), QStringLiteral("farm.AIRDAY"), Caption),
        pair(QStringLiteral("Mail services"), QStringLiteral("farm.MAILDAY"), Caption),
        pair(QStringLiteral("School"), schoolLines, Caption)};
    QList<Line> title = titleDetails();
    title.first().spaceAbove(1.5_mm);
    services += title;

    const QList<Line> included {heading(QStringLiteral("Items included in Sale")),
        whenStored(QStringLiteral("Plant and machinery"), textOf(QStringLiteral("farm.MACHIN")),
            QStringLiteral("farm.MACHIN")),
        whenStored(QStringLiteral("Crops "), textOf(QStringLiteral("farm.CROPIN")), QStringLiteral("farm.CROPIN")),
        Line {space(Caption), text(QStringLiteral("(crops sown or standing at time of sale)")).size(7.5).italic()}.when(
            shownWith("farm.CROPIN")),
        whenStored(QStringLiteral("Livestock"), textOf(QStringLiteral("farm.LIVEIN")), QStringLiteral("farm.LIVEIN")),
        Line {space(Caption), text(QStringLiteral("(livestock included in sale)")).size(7.5).italic()}.when(
            shownWith("farm.LIVEIN"))};

    Band body {wholeBox(farming), wholeBox(services), wholeBox(included).when([](const Row& row) {
                   return !row.isNull(QStringLiteral("farm.MACHIN")) || !row.isNull(QStringLiteral("farm.CROPIN"))
                       || !row.isNull(QStringLiteral("farm.LIVEIN"));
               })};
    QStringList fields = fieldsOf(grazing) + fieldsOf(crops) + fieldsOf(utilities) + fieldsOf(facilities) + titleFields;
    for (const School& s : schools)
        fields << QLatin1String(s.school) << QLatin1String(s.bus);
    fields += QStringList {"farm.DSE", "farm.LIVENOTES", "farm.CROPNOTES", "farm.CROPANN", "farm.CROPFELL",
        "farm.COUNCIL", "resad.RATES", "farm.NEARTOWN", "resad.WATER", "farm.REGIOLALCENT", "farm.ROADSSEALED",
        "farm.ROADSUNSEALED", "farm.AIRDAY", "farm.MAILDAY", "farm.MACHIN", "farm.CROPIN", "farm.LIVEIN"};
    return brochure(in, {QStringLiteral("Rural fact sheet, page 2"), fields, body, false, false, true});
}

// ---------------------------------------------------------------------------------------------------------------
// Commercial and industrial

Report TPrintC0Dlg(const ReportInput& in)
{
    const auto area = [](const QString& c, const char* field) {
        return pair(c, sheet::withUnit(QLatin1String(field), QStringLiteral("(Sqm)")), Caption);
    };
    QList<Line> details {pair(QStringLiteral("Storeys"), QStringLiteral("LEVELS"), Caption),
        area(QStringLiteral("Net lettable"), "cidetal.NET LETTABLE"),
        area(QStringLiteral("gross lettable"), "cidetal.GROSS LETTABLE"),
        area(QStringLiteral("Total area"), "cidetal.TOTAL"),
        pair(QStringLiteral("Open carbays"), QStringLiteral("cidetal.CARBAY OPEN"), Caption).spaceAbove(1.5_mm),
        pair(QStringLiteral("Tandem carbays"), QStringLiteral("cidetal.CARBAY TANDEM"), Caption),
        pair(QStringLiteral("Covered carbays"), QStringLiteral("cidetal.CARBAY COVERED"), Caption),
        heading(QStringLiteral("Areas")).spaceAbove(1.5_mm), area(QStringLiteral("Shop"), "cidetal.SHOP"),
        area(QStringLiteral("Showroom"), "cidetal.SHOWROOM"), area(QStringLiteral("Warehouse"), "cidetal.WAREHOUSE"),
        area(QStringLiteral("Factory"), "cidetal.FACTORY"), area(QStringLiteral("Workshop"), "cidetal.WORKSHOP"),
        area(QStringLiteral("Office"), "cidetal.OFFICE"), area(QStringLiteral("Other"), "cidetal.OTHER")};
    const QList<Line> zoning {pair(QStringLiteral("Zoning"), QStringLiteral("ZONING"), Caption),
        Line {text(QStringLiteral("Inclusions with sale")).color(sheet::CaptionInk)}.spaceAbove(1_mm),
        Line {field(QStringLiteral("cidetal.INC")).grows()}};

    Band body {detailsAndPhoto(details, in), wholeBox(notes(QStringLiteral("Property overview"))),
        boxes(zoning, titleDetails())};
    QStringList fields = titleFields;
    fields += QStringList {"LEVELS", "cidetal.NET LETTABLE", "cidetal.GROSS LETTABLE", "cidetal.TOTAL",
        "cidetal.CARBAY OPEN", "cidetal.CARBAY TANDEM", "cidetal.CARBAY COVERED", "cidetal.SHOP", "cidetal.SHOWROOM",
        "cidetal.WAREHOUSE", "cidetal.FACTORY", "cidetal.WORKSHOP", "cidetal.OFFICE", "cidetal.OTHER",
        "notes.PROPERTY NOTES", "ZONING", "cidetal.INC"};
    return brochure(in, {QStringLiteral("Commercial fact sheet"), fields, body});
}

// ---------------------------------------------------------------------------------------------------------------
// Business

Report TPrintB0Dlg(const ReportInput& in)
{
    const QList<Line> details {pair(QStringLiteral("Business name"), QStringLiteral("business.BIZNAME"), Caption),
        pair(QStringLiteral("Business type"), QStringLiteral("business.BIZTYPE"), Caption),
        pair(QStringLiteral("Commenced"), sheet::dateOf(QStringLiteral("business.COMMENCED")), Caption),
        Line {caption(QStringLiteral("Turnover"), Caption),
            value(sheet::money(QStringLiteral("business.TURNOVER"))).right().width(30_mm)},
        Line {caption(QStringLiteral("Net profit"), Caption),
            value(sheet::money(QStringLiteral("business.PROFIT"))).right().width(30_mm)},
        Line {caption(QStringLiteral("Rent"), Caption),
            value(sheet::money(QStringLiteral("business.RENT"))).right().width(30_mm)}};
    const QList<Line> goods {pair(QStringLiteral("Inventory"), QStringLiteral("business.INVENTORY"), Caption),
        pair(QStringLiteral("Stock"), QStringLiteral("business.STOCK"), Caption),
        pair(QStringLiteral("Plant & equipement"), QStringLiteral("business.PLANT"), Caption),
        pair(QStringLiteral("Fixtures"), QStringLiteral("business.FIX"), Caption),
        pair(QStringLiteral("Tenure"), QStringLiteral("business.TENURE"), Caption)};

    Band body {detailsAndPhoto(details, in), wholeBox(goods)};
    return brochure(in,
        {QStringLiteral("Business fact sheet"),
            {"business.BIZNAME", "business.BIZTYPE", "business.COMMENCED", "business.TURNOVER", "business.PROFIT",
                "business.RENT", "business.INVENTORY", "business.STOCK", "business.PLANT", "business.FIX",
                "business.TENURE"},
            body});
}

// ---------------------------------------------------------------------------------------------------------------
// Lifestyle and hobby farm

Report TPrintL0Dlg(const ReportInput& in)
{
    const Items improvements {{"Workshop", "farm.WORKSHOP"}, {"Machinery shed", "farm.MACHINERYSHED"},
        {"Yards", "farm.YARDS"}, {"Shearers Accom.", "farm.SHEARACCOM"}, {"Managers Accom.", "farm.MANACCOM"},
        {"Shearing shed", "farm.SHEARSHED"}, {"silo", "farm.SILO"}};
    const Items water {{"Tanks", "farm.TANKS"}, {"Springs", "farm.SPRING"}, {"Dams", "farm.DAMS"},
        {"Wells", "farm.WELLS"}, {"Bores", "farm.BORES"}, {"Town scheme water", "farm.TOWNRETIC"}};
    const Items features {{"Family", "FAMILY"}, {"Games", "GAMES"}, {"Study", "STUDY"}, {"Pool", "POOL"},
        {"Lounge", "LOUNGE"}, {"Dining", "DINING"}};
    const Items additional {{"Kitchen", "resad.KITCHEN"}, {"Sleepout", "resad.SLEEPOUT"}, {"Patio", "resad.PATIO"},
        {"Verandah", "resad.VERANDAH"}, {"Insulated", "resad.INSULATION"}, {"Airconditioned", "resad.AIRCON"},
        {"Laundry", "resad.LAUNDRY"}, {"Ensuit", "resad.ENSUIT"}};
    const Items inclusions {{"Blinds", "resad.BLINDS"}, {"Buitlt-In-Robes", "resad.BIR"},
        {"Cloths line", "resad.CLOTHLINE"}, {"Curtains", "resad.CURTIANS"}, {"Dish washer", "resad.DISHWASH"},
        {"Fixed floor coverings", "resad.FIXEDFLOORCOV"}, {"Insert screens", "resad.INSERTSCREEN"},
        {"Rangehood", "resad.RANGEHOOD"}, {"Stove", "resad.STOVE"}, {"Pool equipement", "resad.POOLEQUIP"},
        {"External TV antenna", "resad.EXTTV"}, {"Airconditioner", "resad.AIRCOND"}};

    const QList<Line> details {pair(QStringLiteral("Storeys"), QStringLiteral("LEVELS"), Caption),
        pair(QStringLiteral("Construction"), QStringLiteral("CONSTRUCTION"), Caption),
        pair(QStringLiteral("Style"), QStringLiteral("STYLE"), Caption),
        pair(QStringLiteral("Bedrooms"), QStringLiteral("BED"), Caption),
        pair(QStringLiteral("Bath rooms"), QStringLiteral("BATH"), Caption),
        pair(QStringLiteral("Improvements"), list(improvements), Caption).spaceAbove(1_mm),
        pair(QStringLiteral("Water"), list(water), Caption),
        pair(QStringLiteral("Views"), QStringLiteral("VIEWS"), Caption)};
    const QList<Line> house {heading(QStringLiteral("Features")), Line {value(list(features)).grows()},
        Line {text(QStringLiteral("Property overview")).bold()}.spaceAbove(1_mm),
        Line {field(QStringLiteral("notes.PROPERTY NOTES")).richText().grows()},
        Line {text(QStringLiteral("Additional features")).bold()}.spaceAbove(1_mm),
        Line {value(list(additional)).grows()}};
    const QList<Line> land {pair(QStringLiteral("Land use"), QStringLiteral("farm.LANDUSE"), Caption),
        pair(QStringLiteral("House area"), sheet::withUnit(QStringLiteral("AREA"), QStringLiteral("Sqm")), Caption),
        pair(QStringLiteral("Land area"), landArea(QStringLiteral("    Acres")), Caption),
        pair(
            QStringLiteral("Frontage"), sheet::withUnit(QStringLiteral("FRONTAGE"), QStringLiteral("Meters")), Caption),
        pair(QStringLiteral("Zoning"), QStringLiteral("ZONING"), Caption),
        pair(QStringLiteral("Built"), QStringLiteral("BUILT"), Caption),
        pair(QStringLiteral("Age"), QStringLiteral("AGE"), Caption)};
    const QList<Line> included {
        heading(QStringLiteral("Inclusions with sale")), Line {value(list(inclusions)).grows()}};

    Band body {detailsAndPhoto(details, in), wholeBox(house), boxes(land, included), wholeBox(titleDetails())};
    QStringList fields = fieldsOf(improvements) + fieldsOf(water) + fieldsOf(features) + fieldsOf(additional)
        + fieldsOf(inclusions) + titleFields;
    fields += QStringList {"LEVELS", "CONSTRUCTION", "STYLE", "BED", "BATH", "VIEWS", "notes.PROPERTY NOTES",
        "farm.LANDUSE", "AREA", "LAND AREA", "FRONTAGE", "ZONING", "BUILT", "AGE"};
    return brochure(in, {QStringLiteral("Lifestyle fact sheet"), fields, body});
}

} // namespace q::documents
