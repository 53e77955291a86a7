#include "sales/contract/advice_forms.h"

#include "documents/record_values.h"
#include "foundation/text/strings.h"
#include "platform/base/text.h"

#include <QPrinter>

namespace q::sales {

using documents::Row;
using namespace q::report;

// ---------------------------------------------------------------------------------------------------------------
// The sale as the forms read it

SaleAdviceData readSaleAdvice(db::Database& db, qint64 propertyId)
{
    SaleAdviceData d;
    d.reader = std::make_shared<documents::RowReader>(db);
    documents::RowReader& r = *d.reader;
    const auto byId
        = [&](const char* table) { return r.first(QLatin1String(table), QStringLiteral("ID"), propertyId); };
    const auto agent = [&](const Row& row, const char* key) {
        return r.cached(QStringLiteral("agents"), QStringLiteral("AGENTID"), row[QLatin1String(key)]);
    };
    const auto rep = [&](const Row& row, const char* key) {
        return r.cached(QStringLiteral("reps"), QStringLiteral("REPID"), row[QLatin1String(key)]);
    };
    d.property = byId("property");
    const Value owner = d.property[QStringLiteral("NAMEID")];
    const Value purchaser = d.property[QStringLiteral("PURID")];
    d.owner = r.first(QStringLiteral("name"), QStringLiteral("NAMEID"), owner);
    d.ownerMail = r.first(QStringLiteral("mailaddr"), QStringLiteral("NAMEID"), owner);
    d.purchaser = r.first(QStringLiteral("name"), QStringLiteral("NAMEID"), purchaser);
    d.purchaserMail = r.first(QStringLiteral("mailaddr"), QStringLiteral("NAMEID"), purchaser);
    d.title = byId("title");
    d.agency = byId("agency");
    d.sett = byId("sett");
    d.farm = byId("farm");
    d.agentid = r.first(QStringLiteral("agentid"), QStringLiteral("AGENTID"), 0);
    for (const Row& clause :
        r.all(QStringLiteral("clause"), QStringLiteral("ID"), propertyId, QStringLiteral("CLAUSEID"))) {
        if (d.conditions.size() == 6)
            break;
        d.conditions << clause.text(QStringLiteral("CONDITION"));
    }
    const auto settlementAgent = [&](const char* key) {
        return r.cached(QStringLiteral("setagent"), QStringLiteral("AGENTID"), d.sett[QLatin1String(key)]);
    };
    d.vendorAgent = settlementAgent("VENDOR SET AGENT");
    d.purchaserAgent = settlementAgent("PURCHASER SET AGENT");
    d.listRep = rep(d.agency, "REPID");
    d.listRep2 = rep(d.agency, "LISTREP1");
    d.sellRep = rep(d.agency, "SELLREPID");
    d.sellRep2 = rep(d.agency, "SELLREP1");
    d.listAgency = agent(d.agency, "AGENTID");
    d.sellAgency = agent(d.agency, "SELLAID");
    d.costCentre = agent(d.sett, "Cb");
    d.rebate1 = agent(d.sett, "B2");
    d.rebate2 = agent(d.sett, "B3");
    d.conjunct1 = agent(d.sett, "CON1");
    d.conjunct2 = agent(d.sett, "CON2");
    d.rep1cb = rep(d.sett, "REP1CB");
    d.rep2cb = rep(d.sett, "REP2CB");
    d.rep1b2 = rep(d.sett, "REP1B2");
    d.rep2b2 = rep(d.sett, "REP2B2");
    d.rep1b3 = rep(d.sett, "REP1B3");
    d.rep2b3 = rep(d.sett, "REP2B3");
    return d;
}

// ---------------------------------------------------------------------------------------------------------------
// The rules of the forms

bool isRuralType(const QString& proptype)
{
    // The type list's own names: "Rural" and "Life Style/Hobby Farm".
    const QString type = upperAscii(trimBlanks(proptype));
    return type == u"RURAL" || type == u"LIFE STYLE/HOBBY FARM";
}

namespace {

QString joinNonEmpty(const QStringList& parts, const QString& separator = QStringLiteral(" "))
{
    QStringList kept;
    for (const QString& p : parts)
        if (!trimBlanks(p).isEmpty())
            kept << trimBlanks(p);
    return kept.join(separator);
}

} // namespace

QString adviceAddress(const Row& property, AddressForm form)
{
    const QString unit = foundation::UnpadNumber(property.text(QStringLiteral("UNIT")));
    const QString number = foundation::UnpadNumber(property.text(QStringLiteral("NUMBER")));
    const QString street = property.text(QStringLiteral("STREET"));
    const QString suburb = property.text(QStringLiteral("SUBURB"));
    const QString rural = property.text(QStringLiteral("RURALADDRESS"));
    const QString type = property.text(QStringLiteral("PROPTYPE"));
    switch (form) {
    case AddressForm::Advice:
    case AddressForm::History: {
        const QString sep = form == AddressForm::History ? QStringLiteral(", ") : QStringLiteral(" ");
        if (isRuralType(type))
            return joinNonEmpty({joinNonEmpty({street, unit, number, rural}), suburb}, sep);
        if (unit.isEmpty())
            return joinNonEmpty({number, street, suburb});
        return joinNonEmpty({unit + u'/' + number + u' ' + street, suburb}, sep);
    }
    case AddressForm::Claim:
        // The type list's "Rural", in any case; a lifestyle property takes the sale advice form's line.
        if (upperAscii(trimBlanks(type)) == u"RURAL")
            return joinNonEmpty({street, number, rural, suburb});
        return adviceAddress(property, AddressForm::Advice);
    }
    return {};
}

QString landAreaText(const Row& property)
{
    const QString stored = trimBlanks(property.text(QStringLiteral("LAND AREA")));
    if (stored.isEmpty())
        return {};
    if (!isRuralType(property.text(QStringLiteral("PROPTYPE"))))
        return stored + QStringLiteral(" Sqm");
    bool ok = false;
    const Money sqm = Money::parse(stored, &ok);
    if (!ok)
        return stored; // a text that is no number ("about 40 acres") stands as it was typed
    return (sqm * 0.0001).format(QString(), 2) + QStringLiteral(" Hectares");
}

QString industrialCode(const QString& proptype, const QString& industry)
{
    static const std::pair<const char*, const char*> types[] = {{"RESIDENTIAL", "00"}, {"LIFE STYLE/HOBBY FARM", "43"}};
    static const std::pair<const char*, const char*> industries[] = {{"GRAZING/FARMING", "32"}, {"HORTICULTURE", "08"},
        {"VITICULTURE", "21"}, {"CROPPING", "45"}, {"AQUACULTURE", "11"}, {"GRAZING (SHEEP/MEAT CATTLE)", "02"},
        {"DAIRY", "04"}, {"TEMP WATER", "40"}, {"PERM WATER", "41"}};
    // A later match replaces an earlier one: the farm's industry tells more than the property's type.
    QString code;
    const QString type = upperAscii(trimBlanks(proptype));
    const QString use = upperAscii(trimBlanks(industry));
    for (const auto& [name, value] : types)
        if (type == QLatin1String(name))
            code = QLatin1String(value);
    for (const auto& [name, value] : industries)
        if (use == QLatin1String(name))
            code = QLatin1String(value);
    return code;
}

// ---------------------------------------------------------------------------------------------------------------
// How the forms print

namespace {

const QString FormDate = QStringLiteral("d MMMM yyyy"); // "5 March 2026", as the forms write dates
const QColor CaptionInk(80, 80, 80);
const QColor HeadingShade(223, 223, 223);

QString date(const Value& v, const QString& form = FormDate)
{
    return documents::dateOf(v, form);
}
QString amount(const Value& v)
{
    return v.isNull() ? QString() : v.toMoney().format(QStringLiteral("$"), 2);
}
QString amount(Money m)
{
    return m.format(QStringLiteral("$"), 2);
}
QString yesNo(const Value& v)
{
    return v.toBool() ? QStringLiteral("YES") : QStringLiteral("NO");
}

Cell caption(const QString& t, Mm w)
{
    return text(t).width(w).color(CaptionInk);
}
Cell plain(const QString& t, Mm w = Mm())
{
    Cell c = text(t).grows();
    if (w.value > 0)
        c.width(w);
    return c;
}
Cell money(const QString& t, Mm w)
{
    return text(t).width(w).right();
}
// A section's heading across the band, on a grey ground.
Line heading(const QString& t)
{
    return Line {text(t).bold()}.shaded(HeadingShade).spaceAbove(2.5_mm);
}
// Two caption and value pairs side by side, each in half of the line.
constexpr Mm HalfCaption = 45_mm, HalfValue = 45_mm, HalfGap = 6_mm;
Line pairs(const QString& c1, Cell v1, const QString& c2, Cell v2)
{
    return Line {caption(c1, HalfCaption), v1.width(HalfValue), space(HalfGap), caption(c2, HalfCaption), v2};
}
Line pair(const QString& c, Cell v, Mm captionWidth = HalfCaption)
{
    return Line {caption(c, captionWidth), v};
}
// The signature lines at the foot of the forms that a person certifies.
Line certify()
{
    return Line {text(QStringLiteral("CERTIFY ABOVE DETAILS CORRECT")).bold().width(75_mm), space(50_mm).ruleBelow(),
        space(6_mm), text(QStringLiteral("Date")).width(12_mm), space(43_mm).ruleBelow()}
        .spaceAbove(12_mm);
}
QList<Line> conditionLines(const QStringList& conditions)
{
    QList<Line> lines;
    for (int i = 0; i < 6; ++i)
        lines << Line {text(QStringLiteral("%1.").arg(i + 1)).width(8_mm), plain(conditions.value(i))};
    return lines;
}
QString cityLine(const Row& mail)
{
    return joinNonEmpty({mail.text(QStringLiteral("SUBURB")), mail.text(QStringLiteral("CITY"))});
}
// The title band: the form's name, and the date it was printed.
Band titleOf(const QString& title, const QDate& printedOn)
{
    return Band {Line {text(title).size(16).bold().middle(),
                     text(QStringLiteral("Printed ") + date(Value(printedOn))).right().bottom().width(60_mm)}
                     .ruleBelow()}
        .spaceBelow(2_mm);
}
Report form(const QString& title, Band titleBand, QList<Line> body, double points = 9)
{
    Report r(title, portrait.margins(12_mm));
    r.rows(Rows::of(QStringList {}, {QList<Value> {}}))
        .titleBand(std::move(titleBand))
        .detail(Band(std::move(body)))
        .font(Font {points});
    return r;
}

// One side of a sale on forms 1 and 3: a block of caption and value lines.
constexpr Mm SideWidth = 90_mm, SideGap = 6_mm, SideCaption = 32_mm;
Line sides(QList<Line> left, QList<Line> right)
{
    return Line {block(Band(std::move(left))).width(SideWidth), space(SideGap), block(Band(std::move(right)))};
}
Line sideLine(const QString& c, const QString& v)
{
    return Line {caption(c, SideCaption), plain(v)};
}
Line sideHeading(const QString& t)
{
    return Line {text(t).bold()}.shaded(HeadingShade);
}
Line sideSub(const QString& t)
{
    return Line {text(t).bold().size(8)}.spaceAbove(1.5_mm);
}
QList<Line> settlementAgentLines(const Row& agent, bool withSuburbLine)
{
    QList<Line> lines {sideLine(QString(), agent.text(QStringLiteral("AGENT"))),
        sideLine(QStringLiteral("Contact"), agent.text(QStringLiteral("CONTACT")))};
    if (withSuburbLine) {
        lines << sideLine(QStringLiteral("Address"), agent.text(QStringLiteral("ADDRESS")))
              << sideLine(QString(),
                     joinNonEmpty({agent.text(QStringLiteral("SUBURB")), agent.text(QStringLiteral("STATE"))}));
    } else {
        lines << sideLine(QStringLiteral("Address"),
            joinNonEmpty({agent.text(QStringLiteral("ADDRESS")), agent.text(QStringLiteral("SUBURB")),
                             agent.text(QStringLiteral("STATE"))},
                QStringLiteral(", ")));
    }
    lines << sideLine(QStringLiteral("Phone"), agent.text(QStringLiteral("PHONE")))
          << sideLine(QStringLiteral("Fax"), agent.text(QStringLiteral("FAX")));
    return lines;
}
QList<Line> titleLines(const Row& title)
{
    return {heading(QStringLiteral("TITLE")),
        pair(QStringLiteral("Details"), plain(title.text(QStringLiteral("TITLEDETAILS")))),
        Line {caption(QStringLiteral("Volume"), 20_mm), plain(title.text(QStringLiteral("VOL")), 30_mm),
            caption(QStringLiteral("Folio"), 15_mm), plain(title.text(QStringLiteral("FOLIO")), 30_mm),
            caption(QStringLiteral("Lot (s)"), 15_mm), plain(title.text(QStringLiteral("LOT0")))},
        pair(QStringLiteral("Plan/Diagram/Strata plan etc."), plain(title.text(QStringLiteral("PDS"))), 55_mm)};
}
QString repName(const Row& rep)
{
    return rep.text(QStringLiteral("REP"));
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// "SALE ADVICE FORM"

Report SaleAdvice1Report(const SaleAdviceData& d, const QDate& printedOn)
{
    const Row& s = d.sett;
    const auto person = [](const QString& side, const Row& name, const Row& mail, const Row& agent) {
        QList<Line> lines {sideHeading(side)};
        for (int i = 1; i <= 4; ++i)
            lines << sideLine(QString(), name.text(QStringLiteral("NAME %1").arg(i)));
        lines << sideSub(QStringLiteral("MAILING ADDRESS"))
              << sideLine(QString(), mail.text(QStringLiteral("FULLNAMES")))
              << sideLine(QString(), mail.text(QStringLiteral("ADDRESS"))) << sideLine(QString(), cityLine(mail))
              << sideSub(QStringLiteral("PHONE")) << sideLine(QStringLiteral("Home"), name.text(QStringLiteral("HOME")))
              << sideLine(QStringLiteral("Work"), name.text(QStringLiteral("WORK")))
              << sideSub(QStringLiteral("SETTLEMENT AGENT/SOLICITOR/BROKER")) << settlementAgentLines(agent, false);
        return lines;
    };
    const auto repLine = [](const QString& c, const Row& rep, const Value& commission) {
        return Line {caption(c, 35_mm), plain(repName(rep), 100_mm), money(amount(commission), 51_mm)};
    };
    QList<Line> body {pair(QStringLiteral("PROPERTY"), plain(adviceAddress(d.property, AddressForm::Advice)).bold()),
        pair(QStringLiteral("SALE DATE"), plain(date(d.property[QStringLiteral("SOLD")])))};
    body << titleLines(d.title);
    body << Line {space(0_mm)}.spaceAbove(1_mm)
         << sides(person(QStringLiteral("VENDOR"), d.owner, d.ownerMail, d.vendorAgent),
                person(QStringLiteral("PURCHASER"), d.purchaser, d.purchaserMail, d.purchaserAgent));
    body << heading(QStringLiteral("SALE"))
         << pairs(QStringLiteral("SALE PRICE"), money(amount(d.property[QStringLiteral("SALE")]), 0_mm),
                QStringLiteral("PROJECTED SETTLEMENT"), plain(date(s[QStringLiteral("SETTLEMENT")])))
         << pairs(QStringLiteral("TOTAL DEPOSIT"), money(amount(documents::totalDeposit(s)), 0_mm),
                QStringLiteral("DATE DUE"), plain(date(s[QStringLiteral("DEPOSIT DATE")])))
         << pairs(QStringLiteral("FINANCE REQUIRED"), money(amount(s[QStringLiteral("FINANCE AMOUNT")]), 0_mm),
                QStringLiteral("DATE DUE"), plain(date(s[QStringLiteral("FINANCE DATE")])))
         << pairs(QStringLiteral("GROSS COMMISSION"), money(amount(s[QStringLiteral("GROSS SELLING")]), 0_mm),
                QStringLiteral("GST Amount"), money(amount(s[QStringLiteral("GST")]), HalfValue))
         << pairs(QStringLiteral("VENDOR CONTRIBUTION"), money(amount(s[QStringLiteral("VENDOR CONTRIBUTION")]), 0_mm),
                QString(), plain(QString()))
         << pair(QStringLiteral("VENDOR ADDRESS AFTER SETTLEMENT"),
                plain(joinNonEmpty({s.text(QStringLiteral("VENADDRESSAFTER")), s.text(QStringLiteral("VENSUBURBAFTER")),
                                       s.text(QStringLiteral("VENCITYAFTER"))},
                    QStringLiteral(", "))),
                HalfCaption + HalfValue + HalfGap);
    body << Line {text(QStringLiteral("REPRESENTATIVES")).bold().width(135_mm),
        text(QStringLiteral("COMMISSION")).bold().right()}
                .shaded(HeadingShade)
                .spaceAbove(2.5_mm)
         << repLine(QStringLiteral("Listing rep 1#"), d.listRep, s[QStringLiteral("REP1")])
         << repLine(QStringLiteral("Listing rep 2#"), d.listRep2, s[QStringLiteral("REP3")])
         << repLine(QStringLiteral("Selling rep 1#"), d.sellRep, s[QStringLiteral("REP4")])
         << repLine(QStringLiteral("Selling rep 2#"), d.sellRep2, s[QStringLiteral("REP2")]);
    body << heading(QStringLiteral("SPECIAL CONDITIONS")) << conditionLines(d.conditions);
    return form(QStringLiteral("SALE ADVICE FORM"), titleOf(QStringLiteral("SALE ADVICE FORM"), printedOn), body);
}

// ---------------------------------------------------------------------------------------------------------------
// "SALE ADVICE", the network's form with its cost centres and rebates

Report SaleAdvice2Report(const SaleAdviceData& d, const QDate& printedOn)
{
    const Row& s = d.sett;
    const Row& p = d.property;
    const auto person = [](const QString& side, const Row& name, const Row& mail, const Row& agent, bool phone) {
        QList<Line> lines {sideHeading(side), sideLine(QString(), name.text(QStringLiteral("NAME 1"))),
            sideLine(QString(), name.text(QStringLiteral("NAME 2"))), sideSub(QStringLiteral("Mailing")),
            sideLine(QStringLiteral("Name"), mail.text(QStringLiteral("FULLNAMES"))),
            sideLine(QStringLiteral("Address"),
                joinNonEmpty({mail.text(QStringLiteral("CAREOF")), mail.text(QStringLiteral("ADDRESS")),
                                 mail.text(QStringLiteral("SUBURB"))},
                    QStringLiteral(", ")))};
        if (phone)
            lines << sideLine(QStringLiteral("Phone"), name.text(QStringLiteral("HOME")));
        lines << sideSub(QStringLiteral("Solicitor/broker"))
              << sideLine(QStringLiteral("Name"), agent.text(QStringLiteral("AGENT")))
              << sideLine(QStringLiteral("Address"), agent.text(QStringLiteral("ADDRESS")))
              << sideLine(QStringLiteral("Suburb"), agent.text(QStringLiteral("SUBURB")))
              << sideLine(QStringLiteral("State"), agent.text(QStringLiteral("STATE")));
        return lines;
    };
    // A salesperson of a cost centre: name, number, commission, and the line to sign on.
    const auto salesperson = [](const Row& rep, const Value& commission) {
        return QList<Line> {
            Line {caption(QStringLiteral("Salesperson"), 25_mm), plain(repName(rep), 52_mm),
                caption(QStringLiteral("Sales person Number"), 34_mm), plain(rep.text(QStringLiteral("NUMBER")), 20_mm),
                caption(QStringLiteral("Commission"), 24_mm), money(amount(commission), 31_mm)},
            Line {caption(QStringLiteral("Signature"), 25_mm), space(52_mm).ruleBelow()}.spaceAbove(1_mm)};
    };
    const auto rebate = [](const QString& title, const Row& centre, const Value& commission, const Row& rep1,
                            const Value& c1, const Row& rep2, const Value& c2) {
        const auto repLine = [](const Row& rep, const Value& c) {
            return Line {caption(QStringLiteral("Salesperson"), 25_mm), plain(repName(rep), 106_mm),
                caption(QStringLiteral("Commission"), 24_mm), money(amount(c), 31_mm)};
        };
        return QList<Line> {heading(title),
            Line {caption(QStringLiteral("Code"), 25_mm), plain(centre.text(QStringLiteral("COMPBRANCHCODE")), 20_mm),
                caption(QStringLiteral("Name"), 12_mm), plain(centre.text(QStringLiteral("AGENT")), 74_mm),
                caption(QStringLiteral("Commission"), 24_mm), money(amount(commission), 31_mm)},
            repLine(rep1, c1), repLine(rep2, c2)};
    };
    const auto conjunct = [](const QString& title, const Row& agency, const Value& commission) {
        return QList<Line> {sideHeading(title), sideLine(QStringLiteral("Name"), agency.text(QStringLiteral("AGENT"))),
            sideLine(QStringLiteral("Address"), agency.text(QStringLiteral("ADDRESS"))),
            sideLine(QStringLiteral("Suburb"), agency.text(QStringLiteral("SUBURB"))),
            sideLine(QStringLiteral("State"), agency.text(QStringLiteral("STATE"))),
            Line {caption(QStringLiteral("Commission"), SideCaption), money(amount(commission), 35_mm)}};
    };
    const QString rate
        = s[QStringLiteral("EARNING")].isNull() ? QString() : QString::number(s[QStringLiteral("EARNING")].toFloat());

    const Band titleBand
        = Band {Line {text(QStringLiteral("SALE ADVICE")).size(16).bold().middle(),
                    block(Band {Line {caption(QStringLiteral("Trust/Deposit account"), 38_mm),
                                    caption(QStringLiteral("No"), 6_mm), plain(p.text(QStringLiteral("TRUSTACC")))},
                              Line {caption(QStringLiteral("Disbursment Account"), 38_mm),
                                  caption(QStringLiteral("No"), 6_mm), plain(p.text(QStringLiteral("DISBACC")))}})
                        .width(85_mm)}
                    .ruleBelow()}
              .spaceBelow(2_mm);
    QList<Line> body {sides(person(QStringLiteral("Vendor"), d.owner, d.ownerMail, d.vendorAgent, false),
        person(QStringLiteral("Purchaser"), d.purchaser, d.purchaserMail, d.purchaserAgent, true))};
    body << heading(QStringLiteral("Sale"))
         << pairs(QStringLiteral("Cost Centre"), plain(d.costCentre.text(QStringLiteral("COMPBRANCHCODE"))),
                QStringLiteral("Cost Centre Name"), plain(d.costCentre.text(QStringLiteral("AGENT"))))
         << pairs(QStringLiteral("Unconditional"), plain(yesNo(s[QStringLiteral("UNCONDITIONAL")])),
                QStringLiteral("Sale number"), plain(s.text(QStringLiteral("SALENUM"))))
         << pairs(QStringLiteral("Type"), plain(QString()), QStringLiteral("Projected settlement date"),
                plain(date(s[QStringLiteral("SETTLEMENT")])))
         << pairs(QStringLiteral("Sale date"), plain(date(p[QStringLiteral("SOLD")])), QStringLiteral("Land area"),
                plain(landAreaText(p)))
         << pairs(QStringLiteral("Sale type"), plain(s.text(QStringLiteral("SALETYPE"))), QStringLiteral("Land use"),
                plain(d.farm.text(QStringLiteral("LANDUSE"))))
         << pairs(QStringLiteral("Property type"), plain(p.text(QStringLiteral("PROPTYPE"))),
                QStringLiteral("Industrial code"),
                plain(industrialCode(p.text(QStringLiteral("PROPTYPE")), d.farm.text(QStringLiteral("INDUSRTCODE")))))
         << pair(QStringLiteral("Property"), plain(adviceAddress(p, AddressForm::Advice)).bold())
         << pair(QStringLiteral("Property State"), plain(d.costCentre.text(QStringLiteral("STATE"))));
    body << heading(QStringLiteral("Commission and deposit"))
         << pairs(QStringLiteral("Sale price"), money(amount(p[QStringLiteral("SALE")]), 0_mm),
                QStringLiteral("Earning rate (%)"), money(rate, HalfValue))
         << pairs(QStringLiteral("Total Sale Commission"), money(amount(s[QStringLiteral("GROSS SELLING")]), 0_mm),
                QStringLiteral("GST payable"), money(amount(s[QStringLiteral("GST")]), HalfValue))
         << pairs(QStringLiteral("Company Commission"), money(amount(s[QStringLiteral("COMPANYG")]), 0_mm), QString(),
                plain(QString()))
         << pairs(QStringLiteral("Deposit paid"), money(amount(s[QStringLiteral("INITIAL DEPOSIT")]), 0_mm),
                QStringLiteral("Receipt No"), plain(s.text(QStringLiteral("INITIAL DEPOSIT REC"))))
         << pairs(QStringLiteral("Deposit paid"), money(amount(s[QStringLiteral("DEPOSIT")]), 0_mm),
                QStringLiteral("Receipt No"), plain(s.text(QStringLiteral("DEPOSIT REC"))))
         << pairs(QStringLiteral("Total Deposit"), money(amount(documents::totalDeposit(s)), 0_mm),
                QStringLiteral("Deposit invested"), plain(yesNo(s[QStringLiteral("INVESTED")])))
         << pairs(QStringLiteral("Vendor interest"), plain(s.text(QStringLiteral("VENINV"))),
                QStringLiteral("Tax file number"), plain(s.text(QStringLiteral("VTAX"))))
         << pairs(QStringLiteral("Purchaser interest"), plain(s.text(QStringLiteral("PURINV"))),
                QStringLiteral("Tax file number"), plain(s.text(QStringLiteral("PTAX"))));
    body << heading(QStringLiteral("Cost Centre"))
         << Line {caption(QStringLiteral("Name"), 25_mm), plain(d.costCentre.text(QStringLiteral("AGENT")), 52_mm),
                caption(QStringLiteral("Cost Centre Number"), 34_mm),
                plain(d.costCentre.text(QStringLiteral("COMPBRANCHCODE")), 20_mm),
                caption(QStringLiteral("Commission"), 24_mm), money(amount(s[QStringLiteral("COMCB")]), 31_mm)}
         << salesperson(d.rep1cb, s[QStringLiteral("COMR1CB")]) << salesperson(d.rep2cb, s[QStringLiteral("COMR2CB")]);
    body << rebate(QStringLiteral("Rebate Cost Centre #1"), d.rebate1, s[QStringLiteral("COMB2")], d.rep1b2,
        s[QStringLiteral("COMR1B2")], d.rep2b2, s[QStringLiteral("COMR2B2")]);
    body << rebate(QStringLiteral("Rebate Cost Centre #2"), d.rebate2, s[QStringLiteral("COMB3")], d.rep1b3,
        s[QStringLiteral("COMR1B3")], d.rep2b3, s[QStringLiteral("COMR2B3")]);
    body << Line {space(0_mm)}.spaceAbove(1_mm)
         << sides(conjunct(QStringLiteral("CONJUNCTING AGENT #1"), d.conjunct1, s[QStringLiteral("CONJUNCTION FEE")]),
                conjunct(QStringLiteral("CONJUNCTING AGENT #2"), d.conjunct2, s[QStringLiteral("CONJUNCTION FEE1")]));
    body << certify();
    (void)printedOn; // the network's form carries the date it is certified on, not the date it was printed
    return form(QStringLiteral("SALE ADVICE"), titleBand, body, 8);
}

// ---------------------------------------------------------------------------------------------------------------
// "SALE DATA AND HISTORY SHEET"

Report SaleAdvice3Report(const SaleAdviceData& d, const QDate& printedOn)
{
    const Row& s = d.sett;
    const Row& p = d.property;
    const auto person = [&](const QString& side, const Row& name, const Row& mail, const Row& agent, bool vendor) {
        QList<Line> lines {sideHeading(side), sideLine(QString(), name.text(QStringLiteral("NAME 1"))),
            sideLine(QString(), name.text(QStringLiteral("NAME 2"))),
            sideLine(QStringLiteral("Current address"), mail.text(QStringLiteral("ADDRESS"))),
            sideLine(QString(), cityLine(mail)), sideLine(QStringLiteral("Home"), name.text(QStringLiteral("HOME"))),
            sideLine(QStringLiteral("Work"), name.text(QStringLiteral("WORK"))),
            sideLine(QStringLiteral("Fax"), name.text(QStringLiteral("FAX"))),
            sideLine(QStringLiteral("Mobile"), name.text(QStringLiteral("MOBILE")))};
        if (vendor)
            lines << sideSub(QStringLiteral("Address after settlement"))
                  << sideLine(QString(), s.text(QStringLiteral("VENADDRESSAFTER")))
                  << sideLine(QString(),
                         joinNonEmpty(
                             {s.text(QStringLiteral("VENSUBURBAFTER")), s.text(QStringLiteral("VENCITYAFTER"))}));
        else
            lines << sideSub(QStringLiteral("Occupying property after settlement"))
                  << Line {caption(QString(), SideCaption), text(QStringLiteral("Yes")).width(15_mm),
                         text(QStringLiteral("No")).width(15_mm)}
                  << sideLine(QString(), QString());
        lines << sideSub(QStringLiteral("Settlement Agent/Solicitor/Broker")) << settlementAgentLines(agent, true)
              << sideLine(QStringLiteral("Date Offer signed"), date(p[QStringLiteral("SOLD")]));
        return lines;
    };
    const Row& agency = d.agentid;
    const Band titleBand {Line {block(Band {Line {text(agency.text(QStringLiteral("AGENT"))).size(13).bold()},
                                    Line {plain(agency.text(QStringLiteral("AGENT ADDRESS")))},
                                    Line {plain(agency.text(QStringLiteral("AGENT PHONE")))}}),
                              text(QStringLiteral("Printed ") + date(Value(printedOn))).right().bottom().width(60_mm)}
                              .ruleBelow(),
        Line {text(QStringLiteral("SALE DATA AND HISTORY SHEET")).size(15).bold().center()}.spaceAbove(3_mm)};

    QList<Line> body {pair(QStringLiteral("PROPERTY"), plain(adviceAddress(p, AddressForm::History)).bold(), 35_mm),
        Line {caption(QStringLiteral("Reference Number"), 35_mm), plain(p.text(QStringLiteral("REF1")), 55_mm),
            space(6_mm), caption(QStringLiteral("SALE VALUE"), 45_mm),
            money(amount(p[QStringLiteral("SALE")]), 45_mm)}};
    body << Line {space(0_mm)}.spaceAbove(1_mm)
         << sides(person(QStringLiteral("VENDOR"), d.owner, d.ownerMail, d.vendorAgent, true),
                person(QStringLiteral("PURCHASER"), d.purchaser, d.purchaserMail, d.purchaserAgent, false));
    body << heading(QStringLiteral("CONTRACT"))
         << pairs(QStringLiteral("Source of finance"), plain(s.text(QStringLiteral("FINANCE SOURCE"))),
                QStringLiteral("Finance Due"), plain(date(s[QStringLiteral("FINANCE DATE")])))
         << pairs(QStringLiteral("Projected settlement date"), plain(date(s[QStringLiteral("SETTLEMENT")])),
                QStringLiteral("Vendor contribution"),
                money(amount(s[QStringLiteral("VENDOR CONTRIBUTION")]), HalfValue))
         << pairs(QStringLiteral("Listing rep"), plain(repName(d.listRep)), QStringLiteral("Selling rep"),
                plain(repName(d.sellRep)))
         << Line {caption(QStringLiteral("Other conditions on offer"), 60_mm)}.spaceAbove(1.5_mm)
         << conditionLines(d.conditions);
    body << titleLines(d.title);
    const bool withoutGst = s[QStringLiteral("GST")].isNull();
    body << heading(QStringLiteral("DEPOSIT"))
         << pairs(QStringLiteral("Initial Deposit"), money(amount(s[QStringLiteral("INITIAL DEPOSIT")]), 0_mm),
                QString(), plain(QString()))
         << pairs(QStringLiteral("Balance Deposit"), money(amount(s[QStringLiteral("DEPOSIT")]), 0_mm), QString(),
                plain(QString()))
         << Line {text(QStringLiteral("SALES COMMISSION")).bold().width(HalfCaption),
                money(amount(s[QStringLiteral("GROSS SELLING")]), HalfValue), space(3_mm),
                text(withoutGst ? QStringLiteral("inc.GST") : QStringLiteral("ex.GST"))}
                .spaceAbove(2_mm);
    return form(QStringLiteral("SALE DATA AND HISTORY SHEET"), titleBand, body);
}

// ---------------------------------------------------------------------------------------------------------------
// "Commission claim"

Report CommAdviceReport(const SaleAdviceData& d, const QDate& printedOn)
{
    const Row& s = d.sett;
    const Row& p = d.property;
    constexpr Mm Caption = 70_mm, Amount = 40_mm;
    const auto line = [&](const QString& c, const QString& v) { return Line {caption(c, Caption), plain(v)}; };
    const auto amountLine = [&](const QString& c, const Value& v) {
        return Line {caption(c, Caption), money(amount(v), Amount)};
    };
    const auto repLine = [&](const QString& c, const Row& rep, const Value& commission) {
        return Line {caption(c, Caption), plain(repName(rep), 58_mm), caption(QStringLiteral("Commission"), 24_mm),
            money(amount(commission), 34_mm)};
    };
    const Band titleBand
        = Band {Line {text(QStringLiteral("Commission claim")).size(16).bold()}.ruleBelow()}.spaceBelow(2_mm);
    QList<Line> body {line(QStringLiteral("File number"), p.text(QStringLiteral("REF1"))),
        amountLine(QStringLiteral("Sale price"), p[QStringLiteral("SALE")]),
        line(QStringLiteral("Property"), adviceAddress(p, AddressForm::Claim)),
        line(QStringLiteral("Projected settlement date"), date(s[QStringLiteral("SETTLEMENT")], documents::ReportDate)),
        heading(QStringLiteral("Commission")),
        amountLine(QStringLiteral("Gross Commission"), s[QStringLiteral("COMPANYG")]),
        amountLine(QStringLiteral("Conjunctional commission"), s[QStringLiteral("CONJUNCTION FEE")]),
        amountLine(QStringLiteral("Referal fees"), s[QStringLiteral("REF")]), heading(QStringLiteral("Agents")),
        line(QStringLiteral("Listing/Vendors agent"), d.listAgency.text(QStringLiteral("AGENT"))),
        line(QStringLiteral("Selling/Purchasers agent"), d.sellAgency.text(QStringLiteral("AGENT"))),
        repLine(QStringLiteral("Selling/Purchasers  representative"), d.sellRep, s[QStringLiteral("REP4")]),
        repLine(QStringLiteral("Listing/Vendors representative"), d.listRep, s[QStringLiteral("REP1")]),
        heading(QStringLiteral("Net")),
        amountLine(QStringLiteral("Marketing contribution"), s[QStringLiteral("VENDOR CONTRIBUTION")]),
        amountLine(QStringLiteral("Company net Commission"), s[QStringLiteral("COMPANYN")]), certify()};
    (void)printedOn;
    Report r = form(QStringLiteral("Commission claim"), titleBand, body, 10);
    // Its own printer settings: the printer picks the paper, whatever PaperBin says.
    r.paperSource(QPrinter::Auto);
    return r;
}

} // namespace q::sales
