// "report.dat": the property-centred record that report documents lay out, many to a document.
#include "documents/data_file_support.h"
#include "documents/layout.h"
#include "documents/merge_files.h"
#include "foundation/text/strings.h"

namespace q::documents {

namespace {

using namespace rows;

QString date(const Value& v)
{
    return dateOf(v, ReportDate);
}
Field dateF(RowOf row, const QString& field)
{
    return dateField(row, field, ReportDate);
}
Field amount2Always(RowOf row, const QString& field)
{
    return amountAlways(row, field, 2);
}
Field cleaned(RowOf row, const QString& field)
{
    return [row, field](const RecordRows& r) -> QString { return CleanMemoText((r.*row)().text(field)); };
}
Field joined(RowOf row, const QString& field)
{
    return [row, field](const RecordRows& r) -> QString { return foundation::JoinLines((r.*row)().text(field)); };
}

// A budget as two plain numbers, "400000-450000"; a null counts 0.
QString plainNumber(const Value& v)
{
    QString text = v.toMoney().toString(4);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}
Field budget(const QString& low, const QString& high)
{
    return [low, high](const RecordRows& r) -> QString {
        return plainNumber(r.buyer()[low]) + u'-' + plainNumber(r.buyer()[high]);
    };
}

// The names of a group of columns, each with the field of the looked-up row it shows (proper-cased or not).
struct GroupColumn {
    QString name;
    QString field;
    bool proper = false;
};
void group(Layout& l, const std::function<Row(const RecordRows&)>& find, const QList<GroupColumn>& columns)
{
    for (const GroupColumn& c : columns)
        l.append({c.name, lookedUp(find, c.proper ? properOfField(c.field) : textOfField(c.field))});
}

// The owner's purchases and sales, run together: "  12 Smith Street (Sale :$ 450,000 05/03/2004)".
QString investmentHistory(const RecordRows& r)
{
    QString out;
    for (const Row& h : r.purchaseHistory()) {
        out += QStringLiteral("  ") + h.text(QStringLiteral("PROPERTY"));
        const Value amount = h[QStringLiteral("AMOUNT")];
        if (amount.isNull())
            out += QStringLiteral(" (Purchase :") + amountOf(h[QStringLiteral("AMOUNT PAYED")]);
        else
            out += QStringLiteral(" (Sale :") + amountOf(amount);
        out += u' ' + date(h[QStringLiteral("BOUGHT")]) + u')';
    }
    return out;
}

QString grazing(const RecordRows& r)
{
    const Row& farm = r.farm();
    QString out = farm[QStringLiteral("SHEEP")].toBool() ? QStringLiteral("Sheep") : QString();
    for (const QString& kind :
        {QStringLiteral("Cattle"), QStringLiteral("Pigs"), QStringLiteral("Poultry"), QStringLiteral("Stud")})
        if (farm[kind.toUpper()].toBool())
            out += QStringLiteral("  ") + kind;
    return out;
}

} // namespace

struct ReportRecord::Impl {
    Impl(db::Database& db, MergeSettings s) : reader(db), settings(std::move(s)) { }

    RowReader reader;
    MergeSettings settings;
    Layout columns = reportColumns();

    Layout reportColumns();
};

Layout ReportRecord::Impl::reportColumns()
{
    Layout l;
    l.append({QStringLiteral("Ref#1"), textField(P, QStringLiteral("REF1"))});
    l.append({QStringLiteral("Ref#2"), textField(P, QStringLiteral("REF2"))});
    l.append({QStringLiteral("Owner(s)"), textField(Mail, QStringLiteral("FULLNAMES"))});
    l.append({QStringLiteral("Company"), [](const RecordRows& r) -> QString { return companyOf(r); }});
    l.append({QStringLiteral("Careof"), [](const RecordRows& r) -> QString { return careOfOf(r.mail()); }});
    l.append({QStringLiteral("Mailing Address"), properField(Mail, QStringLiteral("ADDRESS"))});
    l.append({QStringLiteral("Suburb"), textField(Mail, QStringLiteral("SUBURB"))});
    l.append({QStringLiteral("City"), textField(Mail, QStringLiteral("CITY"))});
    l.append({QStringLiteral("Salutation"), textField(Mail, QStringLiteral("DEAR"))});
    l.append({QStringLiteral("No Mail"), [](const RecordRows& r) -> QString {
                  return r.property()[QStringLiteral("NOMAIL")].toBool() ? QStringLiteral("True")
                                                                         : QStringLiteral("False");
              }});
    l.append({QStringLiteral("Listing Price"),
        [](const RecordRows& r) -> QString { return priceText(r.property(), QStringLiteral("LIST")); }});
    l.append({QStringLiteral("Listing Date"), dateF(P, QStringLiteral("LISTED"))});
    l.append({QStringLiteral("Current Price"),
        [](const RecordRows& r) -> QString { return priceText(r.property(), QStringLiteral("REDUCTION")); }});
    l.append({QStringLiteral("Current Date"), dateF(P, QStringLiteral("REDUCED"))});
    l.append({QStringLiteral("Days on market"),
        [this](const RecordRows& r) -> QString { return daysOnMarket(r.property(), settings.today); }});
    l.append({QStringLiteral("Price Range"), [](const RecordRows& r) -> QString { return priceRange(r.property()); }});
    l.append({QStringLiteral("Current Leased value"), amountField(Cidetal, QStringLiteral("TOTAL RENT"))});
    l.append({QStringLiteral("Leased date"), dateF(Cidetal, QStringLiteral("RENTED"))});
    l.append({QStringLiteral("Listed leasing value"), amountField(Cidetal, QStringLiteral("MARKETRENT"))});
    l.append({QStringLiteral("Listing Expire Date"), dateF(Agency, QStringLiteral("LISTING EXPIRE"))});
    l.append({QStringLiteral("Home open date"), dateF(P, QStringLiteral("HOMEOPENDATE"))});
    l.append({QStringLiteral("Home open from"), timeField(P, QStringLiteral("HOMEOPENFROM"))});
    l.append({QStringLiteral("Home open to"), timeField(P, QStringLiteral("HOMEOPENTO"))});
    l.append({QStringLiteral("Auction venue"), textField(Farm, QStringLiteral("AUCTION"))});
    l.append({QStringLiteral("Auction date"), dateF(Farm, QStringLiteral("AUCTIONDATE"))});
    l.append({QStringLiteral("Auction Time"), timeField(Farm, QStringLiteral("AUCTIONTIME"))});
    l.append({QStringLiteral("Sale Date"), dateF(P, QStringLiteral("SOLD"))});
    l.append({QStringLiteral("Sale Price"), amountField(P, QStringLiteral("SALE"))});
    l.append({QStringLiteral("Our Agency"), properField(Agentid, QStringLiteral("AGENT"))});
    l.append({QStringLiteral("Our Phone"), textField(Agentid, QStringLiteral("AGENT PHONE"))});
    const QList<GroupColumn> agentColumns = {{QStringLiteral("Agent"), QStringLiteral("AGENT"), true},
        {QStringLiteral("Agent Address"), QStringLiteral("ADDRESS"), true},
        {QStringLiteral("Agent Suburb"), QStringLiteral("SUBURB")},
        {QStringLiteral("Agent Phone"), QStringLiteral("PHONE")}};
    const auto agencyColumns = [&](const QString& prefix, int count) {
        QList<GroupColumn> out;
        for (int i = 0; i < count; ++i)
            out.append({prefix + agentColumns.at(i).name, agentColumns.at(i).field, agentColumns.at(i).proper});
        return out;
    };
    const auto repColumns = [](const QString& name) {
        return QList<GroupColumn> {{name, QStringLiteral("REP"), true},
            {name + QStringLiteral(" Phone"), QStringLiteral("PHONE")},
            {name + QStringLiteral(" Email"), QStringLiteral("EMAIL")}};
    };
    group(l, agencyAgent(QStringLiteral("AGENTID")), agencyColumns(QStringLiteral("Listing "), 4));
    group(l, agencyRep(QStringLiteral("REPID")), repColumns(QStringLiteral("Listing Rep")));
    group(l, agencyRep(QStringLiteral("LISTREP1")), repColumns(QStringLiteral("Listing Rep2")));
    group(l, agencyAgent(QStringLiteral("SELLAID")), agencyColumns(QStringLiteral("Selling "), 3));
    group(l, agencyRep(QStringLiteral("SELLREPID")), repColumns(QStringLiteral("Selling Rep")));
    group(l, agencyRep(QStringLiteral("SELLREP1")), repColumns(QStringLiteral("Selling Rep2")));
    l.append({QStringLiteral("Settlement Date"), dateF(Sett, QStringLiteral("SETTLEMENT"))});
    l.append({QStringLiteral("Finance Date"), dateF(Sett, QStringLiteral("FINANCE DATE"))});
    l.append({QStringLiteral("Finance Amount"), amountField(Sett, QStringLiteral("FINANCE AMOUNT"), 2)});
    l.append({QStringLiteral("Finance source"), textField(Sett, QStringLiteral("FINANCE SOURCE"))});
    l.append({QStringLiteral("Finance Date approved"), dateF(Sett, QStringLiteral("FINANCE ACTUAL DATE"))});
    l.append({QStringLiteral("Deposit Date"), dateF(Sett, QStringLiteral("DEPOSIT DATE"))});
    l.append({QStringLiteral("Initial deposit"), amountField(Sett, QStringLiteral("INITIAL DEPOSIT"))});
    l.append({QStringLiteral("Deposit Amount"), [](const RecordRows& r) -> QString {
                  return r.sett()[QStringLiteral("DEPOSIT")].isNull() ? QString() : amountOf(totalDeposit(r.sett()));
              }});
    l.append({QStringLiteral("Total Deposit"),
        [](const RecordRows& r) -> QString { return amountOf(totalDeposit(r.sett()), 2); }});
    l.append({QStringLiteral("Initial Deposit received date"), dateF(Sett, QStringLiteral("INITIAL DEPOSIT DATE"))});
    l.append({QStringLiteral("Balance Deposit received date"), dateF(Sett, QStringLiteral("DEPOSIT REC DATE"))});
    l.append({QStringLiteral("Deposit less Commission"),
        [](const RecordRows& r) -> QString { return amountOf(depositLessCommission(r.sett()), 2); }});
    l.append({QStringLiteral("GrossComm PlusGst less deposit"),
        [](const RecordRows& r) -> QString { return amountOf(commissionPlusGstLessDeposit(r.sett()), 2); }});
    l.append({QStringLiteral("Option sent on"), dateF(Sett, QStringLiteral("OPTSENT"))});
    l.append({QStringLiteral("Option received on"), dateF(Sett, QStringLiteral("OPTRECEIVED"))});
    l.append({QStringLiteral("Option Finance Due"), dateF(Sett, QStringLiteral("OPTFINANCEDUE"))});
    l.append({QStringLiteral("Option Finance Amount"), amountField(Sett, QStringLiteral("OPTFINANCEAMMOUNT"), 2)});
    l.append({QStringLiteral("Option Finance source"), textField(Sett, QStringLiteral("OPTFINANCE SOURCE"))});
    l.append({QStringLiteral("Option Finance Date approved"), dateF(Sett, QStringLiteral("OPTFINANCERECEIVED"))});
    // The balance fee's due date, as in "Option Balance fee Due": the templates made for this column expect it.
    l.append({QStringLiteral("Option Balance of fee"), dateF(Sett, QStringLiteral("OPTBALANCEDUE"))});
    l.append({QStringLiteral("Option Initial Fee"), amountField(Sett, QStringLiteral("OPTINIFEE"))});
    l.append({QStringLiteral("Option Total fee amount"),
        [](const RecordRows& r) -> QString { return amountOf(optionTotalFee(r.sett()), 2); }});
    l.append({QStringLiteral("Option Initial fee Due"), dateF(Sett, QStringLiteral("OPTINIFEEDUE"))});
    l.append({QStringLiteral("Option Balance fee Due"), dateF(Sett, QStringLiteral("OPTBALANCEDUE"))});
    l.append({QStringLiteral("Option Initial fee received date"), dateF(Sett, QStringLiteral("OPTINIFEERECEIVED"))});
    l.append({QStringLiteral("Option Balance fee received date"), dateF(Sett, QStringLiteral("OPTBALANCERECEIVED"))});
    l.append({QStringLiteral("Gross commission"), amount2Always(Sett, QStringLiteral("GROSS SELLING"))});
    l.append({QStringLiteral("Conjunction Commission"), amount2Always(Sett, QStringLiteral("CONJUNCTION FEE"))});
    l.append({QStringLiteral("Vendor Contribution"), amount2Always(Sett, QStringLiteral("VENDOR CONTRIBUTION"))});
    const auto settlementAgent = [](const QString& name) {
        return QList<GroupColumn> {{name, QStringLiteral("AGENT")},
            {name + QStringLiteral(" Address"), QStringLiteral("ADDRESS"), true},
            {name + QStringLiteral(" Suburb"), QStringLiteral("SUBURB")},
            {name + QStringLiteral(" Salutation"), QStringLiteral("CONTACT")}};
    };
    group(l, settlementAgentOf(QStringLiteral("VENDOR SET AGENT")),
        settlementAgent(QStringLiteral("Vendor Settlement Agent")));
    group(l, settlementAgentOf(QStringLiteral("PURCHASER SET AGENT")),
        settlementAgent(QStringLiteral("Purchasers Settlement Agent")));
    for (int i = 1; i <= 4; ++i)
        l.append({QStringLiteral("Purchaser#%1").arg(i), textField(Purchaser, QStringLiteral("NAME %1").arg(i))});
    l.append({QStringLiteral("Purchaser"), textField(PurchaserMail, QStringLiteral("FULLNAMES"))});
    l.append({QStringLiteral("Purchaser Mailing Address"), properField(PurchaserMail, QStringLiteral("ADDRESS"))});
    l.append({QStringLiteral("Purchaser Mailing Suburb"), textField(PurchaserMail, QStringLiteral("SUBURB"))});
    l.append({QStringLiteral("Purchaser Mailing City"), textField(PurchaserMail, QStringLiteral("CITY"))});
    l.append({QStringLiteral("Purchaser Salutation"), textField(PurchaserMail, QStringLiteral("DEAR"))});
    l.append({QStringLiteral("P Home phone"), textField(Purchaser, QStringLiteral("HOME"))});
    l.append({QStringLiteral("P Work phone"), textField(Purchaser, QStringLiteral("WORK"))});
    l.append({QStringLiteral("P Fax"), textField(Purchaser, QStringLiteral("FAX"))});
    l.append({QStringLiteral("P Mobile"), textField(Purchaser, QStringLiteral("MOBILE"))});
    l.append({QStringLiteral("P email"), textField(Purchaser, QStringLiteral("EMAIL"))});
    l.append({QStringLiteral("Unit Number"), textField(P, QStringLiteral("UNIT"))});
    l.append({QStringLiteral("Street Number"), textField(P, QStringLiteral("NUMBER"))});
    l.append({QStringLiteral("Street"), properField(P, QStringLiteral("STREET"))});
    l.append({QStringLiteral("Property Suburb"), properField(P, QStringLiteral("SUBURB"))});
    l.append({QStringLiteral("Property Address Combined"),
        [](const RecordRows& r) -> QString { return streetAddress(r.property()); }});
    l.append({QStringLiteral("Property address"), [](const RecordRows& r) -> QString {
                  return streetAddress(r.property()) + u' ' + properOf(r.property()[QStringLiteral("SUBURB")]);
              }});
    l.append({QStringLiteral("Property location"), textField(P, QStringLiteral("BDA"))});
    l.append({QStringLiteral("Property Construction"), textField(P, QStringLiteral("CONSTRUCTION"))});
    l.append({QStringLiteral("Property Style"), textField(P, QStringLiteral("STYLE"))});
    l.append({QStringLiteral("Bed"), wholeNumberField(P, QStringLiteral("BED"))});
    l.append({QStringLiteral("Bath"), wholeNumberField(P, QStringLiteral("BATH"))});
    for (const QString& room : {QStringLiteral("Family"), QStringLiteral("Games"), QStringLiteral("Study"),
             QStringLiteral("Pool"), QStringLiteral("Lounge"), QStringLiteral("Dining")})
        l.append({room, [room](const RecordRows& r) -> QString { return flagOf(r.property()[room.toUpper()], room); }});
    l.append({QStringLiteral("House Area"), textField(P, QStringLiteral("AREA"))});
    l.append({QStringLiteral("Land Area"), textField(P, QStringLiteral("LAND AREA"))});
    l.append({QStringLiteral("Frontage"), textField(P, QStringLiteral("FRONTAGE"))});
    l.append({QStringLiteral("Zoning"), textField(P, QStringLiteral("ZONING"))});
    l.append({QStringLiteral("Age"), textField(P, QStringLiteral("AGE"))});
    l.append({QStringLiteral("Volume"), textField(Title, QStringLiteral("VOL"))});
    l.append({QStringLiteral("Folio"), textField(Title, QStringLiteral("FOLIO"))});
    l.append({QStringLiteral("Land ID"), textField(Title, QStringLiteral("PDS"))});
    l.append({QStringLiteral("Lot number"), textField(Title, QStringLiteral("LOT0"))});
    for (int i = 1; i <= 4; ++i)
        l.append({QStringLiteral("Owner %1").arg(i), textField(Name, QStringLiteral("NAME %1").arg(i))});
    l.append({QStringLiteral("Home Phone"), textField(Name, QStringLiteral("HOME"))});
    l.append({QStringLiteral("Work Phone"), textField(Name, QStringLiteral("WORK"))});
    l.append({QStringLiteral("Fax"), textField(Name, QStringLiteral("FAX"))});
    l.append({QStringLiteral("mobile"), textField(Name, QStringLiteral("MOBILE"))});
    l.append({QStringLiteral("Email"), textField(Name, QStringLiteral("EMAIL"))});
    l.append({QStringLiteral("Source"), textField(Activity, QStringLiteral("SOURCE"))});
    l.append({QStringLiteral("First contact"), dateF(Activity, QStringLiteral("FIRST CONTACT"))});
    l.append({QStringLiteral("Last Contact"), dateF(Activity, QStringLiteral("LAST CONTACT"))});
    l.append({QStringLiteral("Next Contact"), dateF(Activity, QStringLiteral("NEXT CONTACT"))});
    l.append({QStringLiteral("Budget"), budget(QStringLiteral("BUDGETLOW"), QStringLiteral("BUDGET"))});
    l.append({QStringLiteral("Leasing budget"), budget(QStringLiteral("LEASEMIN"), QStringLiteral("LEASEMAX"))});
    l.append({QStringLiteral("Prefered type"), textField(Buyer, QStringLiteral("PROPTYPE"))});
    l.append({QStringLiteral("Prefered style"), textField(Buyer, QStringLiteral("STYLE"))});
    l.append({QStringLiteral("Prefered suburb"), joined(Buyer, QStringLiteral("SUBURBS"))});
    l.append(
        {QStringLiteral("Investment history"), [](const RecordRows& r) -> QString { return investmentHistory(r); }});
    l.append({QStringLiteral("Inspection Arrangments"), textField(Agency, QStringLiteral("INSPECTION"))});
    l.append({QStringLiteral("Listing Type"), textField(P, QStringLiteral("CLASS"))});
    l.append({QStringLiteral("Overview Notes"),
        [](const RecordRows& r) -> QString { return CleanMemoText(r.notes().text(QStringLiteral("PROPERTY NOTES"))); },
        true});
    l.append({QStringLiteral("Activity Notes"),
        [](const RecordRows& r) -> QString { return CleanMemoText(r.notes().text(QStringLiteral("ACTIVITY NOTES"))); },
        true});
    l.append({QStringLiteral("Personal notes"),
        [](const RecordRows& r) -> QString { return CleanMemoText(r.personal().text(QStringLiteral("NOTES"))); },
        true});
    l.append({QStringLiteral("Description Notes"), cleaned(Admin, QStringLiteral("PROPDES")), true});
    l.append({QStringLiteral("Description header"), properField(Admin, QStringLiteral("WINCARD TITLE")), true});
    l.append({QStringLiteral("Listing number"), textField(Admin, QStringLiteral("LISTNO"))});
    l.append({QStringLiteral("Appraised list price"), amountField(Appras, QStringLiteral("SUGGEST LIST"))});
    l.append({QStringLiteral("Appraised sale price"), amountField(Appras, QStringLiteral("SUGGEST SALE"))});
    l.append({QStringLiteral("Appraised vendor expected"), amountField(Appras, QStringLiteral("EXPECTED"))});
    l.append({QStringLiteral("Appraised on"), dateF(P, QStringLiteral("APPRAISED ON"))});
    group(l, agencyRep(QStringLiteral("APPRAISEDBY1")),
        {{QStringLiteral("Appras Rep1"), QStringLiteral("REP"), true},
            {QStringLiteral("Appras Rep1 Phone"), QStringLiteral("PHONE")}});
    group(l, agencyRep(QStringLiteral("APPRAISEDBY2")),
        {{QStringLiteral("Appras Rep2"), QStringLiteral("REP"), true},
            {QStringLiteral("Appras Rep2 Phone"), QStringLiteral("PHONE")}});
    group(l, responsibleRep(),
        {{QStringLiteral("Rep Responsible"), QStringLiteral("REP"), true},
            {QStringLiteral("Rep Responsible Phone"), QStringLiteral("PHONE")}});
    l.append({QStringLiteral("Parking"), textField(P, QStringLiteral("PARKING"))});
    for (int k = 0; k < 20; ++k)
        l.append(
            {QStringLiteral("Image %1").arg(k + 1), [k](const RecordRows& r) -> QString { return picturePath(r, k); }});
    l.append({QStringLiteral("Appraisal Rep Image"), staffPhotoOf(agencyRep(QStringLiteral("APPRAISEDBY1")))});
    l.append({QStringLiteral("List Rep Image"), staffPhotoOf(agencyRep(QStringLiteral("REPID")))});
    l.append({QStringLiteral("Responsible Rep Image"), staffPhotoOf(responsibleRep())});
    l.append({QStringLiteral("Land use"), textField(Farm, QStringLiteral("LANDUSE"))});
    l.append({QStringLiteral("Grazing"), [](const RecordRows& r) -> QString { return grazing(r); }});
    l.append({QStringLiteral("Livestock"), joined(Farm, QStringLiteral("LIVENOTES")), true});
    l.append({QStringLiteral("Crops"), joined(Farm, QStringLiteral("CROPNOTES")), true});
    l.append({QStringLiteral("Irregation"), joined(Farm, QStringLiteral("IRRANOTES")), true});
    l.append({QStringLiteral("Water"), joined(Farm, QStringLiteral("WATERNOTES")), true});
    l.append({QStringLiteral("Water rates"), amountField(Resad, QStringLiteral("WATER"))});
    l.append({QStringLiteral("Council rates"), amountField(Resad, QStringLiteral("RATES"))});
    l.append({QStringLiteral("Use"), textField(P, QStringLiteral("STYLE"))});
    l.append({QStringLiteral("Building area"), textField(P, QStringLiteral("AREA"))});
    l.append({QStringLiteral("Net lettable"), textField(Cidetal, QStringLiteral("NET LETTABLE"))});
    l.append({QStringLiteral("Gross lettable"), textField(Cidetal, QStringLiteral("GROSS LETTABLE"))});
    l.append({QStringLiteral("Total area"), textField(Cidetal, QStringLiteral("TOTAL"))});
    l.append({QStringLiteral("Business name"), textField(Business, QStringLiteral("BIZNAME"))});
    l.append({QStringLiteral("Business use"), textField(P, QStringLiteral("STYLE"))});
    l.append({QStringLiteral("Business type"), joined(Business, QStringLiteral("BIZTYPE")), true});
    l.append({QStringLiteral("Rent"), amountField(Business, QStringLiteral("RENT"))});
    l.append({QStringLiteral("Net profit"), amountField(Business, QStringLiteral("PROFIT"))});
    l.append({QStringLiteral("Rental value"), amountField(P, QStringLiteral("RENTVALUE"), 2)});
    l.append({QStringLiteral("Weekly"), amountField(P, QStringLiteral("RENTWEEK"), 2)});
    l.append({QStringLiteral("Two weekly"), amountField(P, QStringLiteral("RENTTWOWEEK"), 2)});
    l.append({QStringLiteral("Monthly"), amountField(P, QStringLiteral("RENTFOURWEEK"), 2)});
    l.append({QStringLiteral("Abs owner"),
        [](const RecordRows& r) -> QString { return absentOf(r.property()[QStringLiteral("ABSENT")]); }});
    l.append({QStringLiteral("Blank"), [](const RecordRows&) -> QString { return QStringLiteral("Blank"); }});
    return l;
}

ReportRecord::ReportRecord(db::Database& db, MergeSettings settings)
    : impl_(std::make_unique<Impl>(db, std::move(settings)))
{
}

ReportRecord::~ReportRecord() = default;

DataFile ReportRecord::header(const QStringList& extra)
{
    DataFile file;
    addColumns(file, impl_->columns);
    addExtra(file, extra);
    return file;
}

void ReportRecord::append(DataFile& file, const MergeSubject& subject, const QStringList& extra)
{
    const RecordRows r(impl_->reader, impl_->settings, subject);
    appendRecord(file, valuesOf(impl_->columns, r), extra);
}

void ReportRecord::appendAll(
    DataFile& file, const QList<MergeSubject>& subjects, const ExtraValues& extra, const Progress& progress)
{
    appendList(impl_->reader.db(), subjects, extra, progress,
        [&](const MergeSubject& subject, const QStringList& values) { append(file, subject, values); });
}

} // namespace q::documents
