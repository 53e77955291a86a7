// "merge.dat": the record of a client or property that every letter, brochure and list document is merged with.
#include "documents/barcodes.h"
#include "documents/data_file_support.h"
#include "documents/layout.h"
#include "documents/merge_files.h"
#include "foundation/text/strings.h"
#include "platform/db/database.h"
#include "platform/office/address_engine.h"

namespace q::documents {

namespace {

using namespace rows;

QString date(const Value& v)
{
    return dateOf(v, LetterDate);
}
Field dateF(RowOf row, const QString& field)
{
    return dateField(row, field, LetterDate);
}
Field cleanNotes(const QString& field)
{
    return [field](const RecordRows& r) -> QString { return CleanMemoText(r.notes().text(field)); };
}

// A group of columns, named in order, with the values of a reference group.
void group(Layout& l, const QStringList& names, const QList<Field>& values)
{
    for (int i = 0; i < names.size(); ++i)
        l.append({names.at(i), values.at(i)});
}

QString amount2(const Money& m)
{
    return amountOf(m, 2);
}

} // namespace

struct StandardMergeRecord::Impl {
    Impl(db::Database& db, MergeSettings s) : reader(db), settings(std::move(s)) { }

    RowReader reader;
    MergeSettings settings;
    bool barcodes = false;
    Layout fixed = fixedColumns();
    Layout closing = closingColumns();
    std::optional<QList<BranchRep>> reps; // the branch's representatives, as the column line names them

    const QList<BranchRep>& branchReps()
    {
        if (!reps)
            reps = branchRepresentatives(reader.db(), settings.CurrentBranch);
        return *reps;
    }

    Layout fixedColumns();
    static Layout closingColumns();
};

Layout StandardMergeRecord::Impl::fixedColumns()
{
    Layout l;
    l.append({QStringLiteral("Ref#1"), textField(P, QStringLiteral("REF1"))});
    l.append({QStringLiteral("Ref#2"), textField(P, QStringLiteral("REF2"))});
    l.append({QStringLiteral("Name"), textField(Mail, QStringLiteral("FULLNAMES"))});
    l.append({QStringLiteral("Dear"), textField(Mail, QStringLiteral("DEAR"))});
    l.append({QStringLiteral("Company"), [](const RecordRows& r) -> QString { return companyOf(r); }});
    l.append({QStringLiteral("Careof"), [](const RecordRows& r) -> QString { return careOfOf(r.mail()); }});
    l.append({QStringLiteral("Mail_Address"), properField(Mail, QStringLiteral("ADDRESS"))});
    l.append({QStringLiteral("Mail_Address2"), properField(Mail, QStringLiteral("ADDRESS2"))});
    l.append({QStringLiteral("Rural address"), textField(P, QStringLiteral("RURALADDRESS"))});
    l.append({QStringLiteral("Rural number"), textField(P, QStringLiteral("RURALNUMBER"))});
    l.append({QStringLiteral("Suburb"), textField(Mail, QStringLiteral("SUBURB"))});
    l.append({QStringLiteral("City"), textField(Mail, QStringLiteral("CITY"))});
    l.append({QStringLiteral("Country"), textField(Mail, QStringLiteral("COUNTRY"))});
    l.append({QStringLiteral("Property"), [](const RecordRows& r) -> QString {
                  return streetAddress(r.property()) + u' ' + properOf(r.property()[QStringLiteral("SUBURB")]);
              }});
    l.append({QStringLiteral("Council"), textField(Farm, QStringLiteral("COUNCIL"))});
    l.append({QStringLiteral("Listing price"),
        [](const RecordRows& r) -> QString { return priceText(r.property(), QStringLiteral("LIST")); }});
    l.append({QStringLiteral("Listing date"), dateF(P, QStringLiteral("LISTED"))});
    l.append({QStringLiteral("Listing type"), textField(P, QStringLiteral("CLASS"))});
    l.append({QStringLiteral("Listing expire date"), dateF(Agency, QStringLiteral("LISTING EXPIRE"))});
    l.append({QStringLiteral("Current price"),
        [](const RecordRows& r) -> QString { return priceText(r.property(), QStringLiteral("REDUCTION")); }});
    l.append({QStringLiteral("Current date"), dateF(P, QStringLiteral("REDUCED"))});
    l.append({QStringLiteral("Days on Market"),
        [this](const RecordRows& r) -> QString { return daysOnMarket(r.property(), settings.today); }});
    l.append({QStringLiteral("List price lower limit"), amountField(P, QStringLiteral("PRICELOW"))});
    l.append({QStringLiteral("Low price abreviated"), [](const RecordRows& r) -> QString {
                  // "$ 450," of "$ 450,000": the amount up to and including its first comma.
                  const QString text = amountOf(r.property()[QStringLiteral("PRICELOW")]);
                  const qsizetype comma = text.indexOf(u',');
                  return comma < 0 ? QString() : text.left(comma + 1);
              }});
    l.append({QStringLiteral("List price upper limit"), amountField(P, QStringLiteral("PRICEHIGH"))});
    l.append({QStringLiteral("Listing_number"), textField(Admin, QStringLiteral("LISTNO"))});
    l.append({QStringLiteral("OAdate"), dateF(P, QStringLiteral("SOLD"))});
    l.append({QStringLiteral("Price"), amountField(P, QStringLiteral("SALE"))});
    l.append({QStringLiteral("Under offer date"), dateF(P, QStringLiteral("UNDEROFF"))});
    l.append({QStringLiteral("Sale price"), amountField(P, QStringLiteral("SALE"))});
    l.append({QStringLiteral("Sale date (contract date)"), dateF(P, QStringLiteral("SOLD"))});
    l.append({QStringLiteral("Home open date"), dateF(P, QStringLiteral("HOMEOPENDATE"))});
    l.append({QStringLiteral("Home open from"), timeField(P, QStringLiteral("HOMEOPENFROM"))});
    l.append({QStringLiteral("Home open to"), timeField(P, QStringLiteral("HOMEOPENTO"))});
    l.append({QStringLiteral("Auction date"), dateF(Farm, QStringLiteral("AUCTIONDATE"))});
    l.append({QStringLiteral("Auction time"), timeField(Farm, QStringLiteral("AUCTIONTIME"))});
    l.append({QStringLiteral("Construction"), textField(P, QStringLiteral("CONSTRUCTION"))});
    l.append({QStringLiteral("Property style"), textField(P, QStringLiteral("STYLE"))});
    l.append({QStringLiteral("Bed"), wholeNumberField(P, QStringLiteral("BED"))});
    l.append({QStringLiteral("Bath"), wholeNumberField(P, QStringLiteral("BATH"))});
    for (const QString& room : {QStringLiteral("Family"), QStringLiteral("Games"), QStringLiteral("Study"),
             QStringLiteral("Pool"), QStringLiteral("Lounge"), QStringLiteral("Dining")})
        l.append({room, [room](const RecordRows& r) -> QString { return flagOf(r.property()[room.toUpper()], room); }});
    l.append({QStringLiteral("House area"), textField(P, QStringLiteral("AREA"))});
    l.append({QStringLiteral("Land area"), textField(P, QStringLiteral("LAND AREA"))});
    l.append({QStringLiteral("Frontage"), textField(P, QStringLiteral("FRONTAGE"))});
    l.append({QStringLiteral("Zoning"), textField(P, QStringLiteral("ZONING"))});
    l.append({QStringLiteral("Age"), textField(P, QStringLiteral("AGE"))});
    l.append({QStringLiteral("Parking"), textField(P, QStringLiteral("PARKING"))});
    l.append({QStringLiteral("Views"), textField(P, QStringLiteral("VIEWS"))});
    l.append({QStringLiteral("Garden"), textField(P, QStringLiteral("GARDEN"))});
    l.append({QStringLiteral("Water rates"), amountField(Resad, QStringLiteral("WATER"))});
    l.append({QStringLiteral("Council rates"), amountField(Resad, QStringLiteral("RATES"))});
    l.append({QStringLiteral("Inspection arrangments"), textField(Agency, QStringLiteral("INSPECTION"))});
    l.append({QStringLiteral("Property overview"), cleanNotes(QStringLiteral("PROPERTY NOTES")), true});
    l.append({QStringLiteral("Activity notes"), cleanNotes(QStringLiteral("ACTIVITY NOTES")), true});
    l.append(
        {QStringLiteral("Property description header"), properField(Admin, QStringLiteral("WINCARD TITLE")), true});
    l.append({QStringLiteral("Property description"),
        [](const RecordRows& r) -> QString { return CleanMemoText(r.admin().text(QStringLiteral("PROPDES"))); }, true});
    l.append({QStringLiteral("Ad header"), textField(Adverts, QStringLiteral("HEADER")), true});
    l.append({QStringLiteral("Ad text"), textField(Adverts, QStringLiteral("TEXT")), true, true});
    l.append({QStringLiteral("Ad publication date"), dateF(Adverts, QStringLiteral("PUBDATE"))});
    l.append({QStringLiteral("Property address"),
        [](const RecordRows& r) -> QString { return streetAddress(r.property()); }});
    l.append({QStringLiteral("Property suburb"), properField(P, QStringLiteral("SUBURB"))});
    l.append({QStringLiteral("Property suburb (no postcode)"), [](const RecordRows& r) -> QString {
                  return foundation::CleanSuburb(r.property().text(QStringLiteral("SUBURB")));
              }});
    l.append({QStringLiteral("Property location"), textField(P, QStringLiteral("BDA"))});
    l.append({QStringLiteral("Settlement date"), dateF(Sett, QStringLiteral("SETTLEMENT"))});
    l.append({QStringLiteral("Volume"), textField(Title, QStringLiteral("VOL"))});
    l.append({QStringLiteral("Folio"), textField(Title, QStringLiteral("FOLIO"))});
    l.append({QStringLiteral("Lot"), textField(Title, QStringLiteral("LOT0"))});
    l.append({QStringLiteral("Lot number"), textField(Title, QStringLiteral("LOT0"))});
    l.append({QStringLiteral("Land ID"), textField(Title, QStringLiteral("PDS"))});
    for (int i = 1; i <= 4; ++i)
        l.append({QStringLiteral("Owner#%1").arg(i), textField(Name, QStringLiteral("NAME %1").arg(i))});
    l.append({QStringLiteral("Home Phone"), textField(Name, QStringLiteral("HOME"))});
    l.append({QStringLiteral("Work Phone"), textField(Name, QStringLiteral("WORK"))});
    l.append({QStringLiteral("Fax"), textField(Name, QStringLiteral("FAX"))});
    l.append({QStringLiteral("Mobile"), textField(Name, QStringLiteral("MOBILE"))});
    l.append({QStringLiteral("Email"), textField(Name, QStringLiteral("EMAIL"))});
    l.append({QStringLiteral("Source field"), textField(Activity, QStringLiteral("SOURCE"))});
    l.append({QStringLiteral("Barcode"), [this](const RecordRows& r) -> QString {
                  if (!barcodes || !settings.engine)
                      return QString();
                  const Row& m = r.mail();
                  return LookupBarcode(*settings.engine, properOf(m[QStringLiteral("ADDRESS")]),
                      properOf(m[QStringLiteral("ADDRESS2")]), m.text(QStringLiteral("SUBURB")));
              }});
    l.append({QStringLiteral("Our company name"), properField(Agentid, QStringLiteral("AGENT"))});
    l.append({QStringLiteral("Company phone"), textField(Agentid, QStringLiteral("AGENT PHONE"))});
    l.append({QStringLiteral("Agency"), properField(Agentid, QStringLiteral("AGENT"))});
    l.append({QStringLiteral("Phone"), textField(Agentid, QStringLiteral("AGENT PHONE"))});
    l.append({QStringLiteral("Fax"),
        lookedUp([this](const RecordRows& r) -> Row { return r.agent(settings.CurrentBranch); },
            textOfField(QStringLiteral("FAX")))});
    group(l,
        {QStringLiteral("List_Agent"), QStringLiteral("L_Address"), QStringLiteral("L_Suburb"),
            QStringLiteral("List agent Phone"), QStringLiteral("List agent Fax"), QStringLiteral("List agent Email")},
        agencyFields(agencyAgent(QStringLiteral("AGENTID"))));
    group(l,
        {QStringLiteral("L_Rep"), QStringLiteral("L_Phone"), QStringLiteral("L_mobile"),
            QStringLiteral("List Rep Email")},
        repFields(agencyRep(QStringLiteral("REPID"))));
    l.append({QStringLiteral("List Rep Image"), staffPhotoOf(agencyRep(QStringLiteral("REPID")))});
    group(l,
        {QStringLiteral("Selling_Agent"), QStringLiteral("S_Address"), QStringLiteral("S_Suburb"),
            QStringLiteral("Sell agent Phone"), QStringLiteral("Sell agent Fax"), QStringLiteral("Sell agent Email")},
        agencyFields(agencyAgent(QStringLiteral("SELLAID"))));
    group(l,
        {QStringLiteral("S_Rep"), QStringLiteral("S_Phone"), QStringLiteral("S_mobile"),
            QStringLiteral("Sell Rep Email")},
        repFields(agencyRep(QStringLiteral("SELLREPID"))));
    l.append({QStringLiteral("Settlement"), dateF(Sett, QStringLiteral("SETTLEMENT"))});
    l.append({QStringLiteral("Finance_due"), dateF(Sett, QStringLiteral("FINANCE DATE"))});
    l.append({QStringLiteral("Finance_Amount"), amountField(Sett, QStringLiteral("FINANCE AMOUNT"), 2)});
    l.append({QStringLiteral("Finance_source"), textField(Sett, QStringLiteral("FINANCE SOURCE"))});
    l.append({QStringLiteral("Finance_Date_approved"), dateF(Sett, QStringLiteral("FINANCE ACTUAL DATE"))});
    l.append({QStringLiteral("Balance_Deposit_due"), dateF(Sett, QStringLiteral("DEPOSIT DATE"))});
    l.append({QStringLiteral("Initial_deposit"), amountField(Sett, QStringLiteral("INITIAL DEPOSIT"))});
    l.append({QStringLiteral("Balance_of_Deposit"), amountField(Sett, QStringLiteral("DEPOSIT"), 2)});
    l.append({QStringLiteral("Total_Deposit"),
        [](const RecordRows& r) -> QString { return amount2(totalDeposit(r.sett())); }});
    l.append({QStringLiteral("Initial_Deposit_received_date"), dateF(Sett, QStringLiteral("INITIAL DEPOSIT DATE"))});
    l.append({QStringLiteral("Balance_Deposit_received_date"), dateF(Sett, QStringLiteral("DEPOSIT REC DATE"))});
    l.append({QStringLiteral("Deposit_less_com"),
        [](const RecordRows& r) -> QString { return amount2(depositLessCommission(r.sett())); }});
    l.append({QStringLiteral("GrossComm_PlusGst_less_deposit"),
        [](const RecordRows& r) -> QString { return amount2(commissionPlusGstLessDeposit(r.sett())); }});
    l.append({QStringLiteral("Option_sent_on"), dateF(Sett, QStringLiteral("OPTSENT"))});
    l.append({QStringLiteral("Option_received_on"), dateF(Sett, QStringLiteral("OPTRECEIVED"))});
    l.append({QStringLiteral("Option_Finance_Due"), dateF(Sett, QStringLiteral("OPTFINANCEDUE"))});
    l.append({QStringLiteral("Option_Finance Amount"), amountField(Sett, QStringLiteral("OPTFINANCEAMMOUNT"), 2)});
    l.append({QStringLiteral("Option_Finance_source"), textField(Sett, QStringLiteral("OPTFINANCE SOURCE"))});
    l.append({QStringLiteral("Option_Finance_Date_approved"), dateF(Sett, QStringLiteral("OPTFINANCERECEIVED"))});
    // The balance fee's due date, not its amount: the templates made for this column expect it.
    l.append({QStringLiteral("Option_Balance_of_fee"), dateF(Sett, QStringLiteral("OPTBALANCEDUE"))});
    l.append({QStringLiteral("Option_Initial_Fee"), amountField(Sett, QStringLiteral("OPTINIFEE"))});
    l.append({QStringLiteral("Option_Total_fee_amount"),
        [](const RecordRows& r) -> QString { return amount2(optionTotalFee(r.sett())); }});
    l.append({QStringLiteral("Option_Initial_fee_Due"), dateF(Sett, QStringLiteral("OPTINIFEEDUE"))});
    l.append({QStringLiteral("Option_Balance_fee_Due"), dateF(Sett, QStringLiteral("OPTBALANCEDUE"))});
    l.append({QStringLiteral("Option_Initial_fee_received_date"), dateF(Sett, QStringLiteral("OPTINIFEERECEIVED"))});
    l.append({QStringLiteral("Option_Balance_fee_received_date"), dateF(Sett, QStringLiteral("OPTBALANCERECEIVED"))});
    l.append({QStringLiteral("Base fee"), amountField(Fees, QStringLiteral("BASE FEE"))});
    l.append({QStringLiteral("Base rate"), [](const RecordRows& r) -> QString {
                  const Value rate = r.fees()[QStringLiteral("RATE")];
                  return rate.isNull() ? QString() : rate.toMoney().format(QString(), 0);
              }});
    l.append({QStringLiteral("Sucess fee"), amountField(Fees, QStringLiteral("FEE"))});
    l.append({QStringLiteral("Gross_com"), amountField(Sett, QStringLiteral("GROSS SELLING"), 2)});
    l.append({QStringLiteral("Gross_com_Plus_GST"), [](const RecordRows& r) -> QString {
                  const Value gst = r.sett()[QStringLiteral("GST")];
                  return gst.isNull() ? QString()
                                      : amount2(r.sett()[QStringLiteral("GROSS SELLING")].toMoney() + gst.toMoney());
              }});
    l.append({QStringLiteral("Gross_com_Minus_GST"), [](const RecordRows& r) -> QString {
                  const Value gst = r.sett()[QStringLiteral("GST")];
                  return gst.isNull() ? QString()
                                      : amount2(r.sett()[QStringLiteral("GROSS SELLING")].toMoney() - gst.toMoney());
              }});
    l.append({QStringLiteral("GST_on_Commission"), amountField(Sett, QStringLiteral("GST"), 2)});
    l.append({QStringLiteral("Conjunction_com"), amountField(Sett, QStringLiteral("CONJUNCTION FEE"), 2)});
    l.append({QStringLiteral("Date comm paid"), dateF(Sett, QStringLiteral("DATE PRIOR SETT"))});
    l.append({QStringLiteral("Vendor_contribution"), amountField(Sett, QStringLiteral("VENDOR CONTRIBUTION"), 2)});
    group(l,
        {QStringLiteral("V_Sett_agent"), QStringLiteral("V_Sett_address"), QStringLiteral("V_Sett_address2"),
            QStringLiteral("V_Sett_suburb"), QStringLiteral("V_Sett_sal"), QStringLiteral("V_Sett_phone"),
            QStringLiteral("V_Sett_fax"), QStringLiteral("V_Sett_email")},
        settlementAgentFields(settlementAgentOf(QStringLiteral("VENDOR SET AGENT"))));
    group(l,
        {QStringLiteral("P_Sett_agent"), QStringLiteral("P_sett_address"), QStringLiteral("P_sett_address2"),
            QStringLiteral("P_Sett_suburb"), QStringLiteral("P_Sett_sal"), QStringLiteral("P_Sett_phone"),
            QStringLiteral("P_Sett_fax"), QStringLiteral("P_Sett_email")},
        settlementAgentFields(settlementAgentOf(QStringLiteral("PURCHASER SET AGENT"))));
    for (int i = 1; i <= 4; ++i)
        l.append({QStringLiteral("Purchaser#%1").arg(i), textField(Purchaser, QStringLiteral("NAME %1").arg(i))});
    l.append({QStringLiteral("Purchaser_name"), textField(PurchaserMail, QStringLiteral("FULLNAMES"))});
    l.append({QStringLiteral("P_address"), properField(PurchaserMail, QStringLiteral("ADDRESS"))});
    l.append({QStringLiteral("P_suburb"), textField(PurchaserMail, QStringLiteral("SUBURB"))});
    l.append({QStringLiteral("P_City"), textField(PurchaserMail, QStringLiteral("CITY"))});
    l.append({QStringLiteral("P_sal"), textField(PurchaserMail, QStringLiteral("DEAR"))});
    l.append({QStringLiteral("P_Home_phone"), textField(Purchaser, QStringLiteral("HOME"))});
    l.append({QStringLiteral("P_Work_phone"), textField(Purchaser, QStringLiteral("WORK"))});
    l.append({QStringLiteral("P_Fax"), textField(Purchaser, QStringLiteral("FAX"))});
    l.append({QStringLiteral("P_Mobile"), textField(Purchaser, QStringLiteral("MOBILE"))});
    l.append({QStringLiteral("P_email"), textField(Purchaser, QStringLiteral("EMAIL"))});
    group(l, {QStringLiteral("Appras Rep1"), QStringLiteral("Appras Rep1 Phone")},
        repFields(agencyRep(QStringLiteral("APPRAISEDBY1")), 2));
    l.append({QStringLiteral("Appraisal Rep Image"), staffPhotoOf(agencyRep(QStringLiteral("APPRAISEDBY1")))});
    group(l, {QStringLiteral("Appras Rep2"), QStringLiteral("Appras Rep2 Phone")},
        repFields(agencyRep(QStringLiteral("APPRAISEDBY2")), 2));
    l.append({QStringLiteral("Appraised on"), [](const RecordRows& r) -> QString {
                  const Value on = r.property()[QStringLiteral("APPRAISED ON")];
                  if (on.isNull())
                      return QString();
                  const QTime t = on.toDateTime().time();
                  return date(on) + (t == QTime(0, 0) ? QString() : u' ' + timeOf(Value(t)));
              }});
    l.append({QStringLiteral("Suggested list"), amountField(Appras, QStringLiteral("SUGGEST LIST"), 2)});
    l.append({QStringLiteral("Suggested sale"), amountField(Appras, QStringLiteral("SUGGEST SALE"), 2)});
    l.append({QStringLiteral("Expected"), amountField(Appras, QStringLiteral("EXPECTED"), 2)});
    group(l, {QStringLiteral("Rep Responsible"), QStringLiteral("Rep Responsible Phone")},
        repFields(responsibleRep(), 2));
    l.append({QStringLiteral("Responsible Rep Image"), staffPhotoOf(responsibleRep())});
    for (int k = 0; k < 20; ++k)
        l.append(
            {QStringLiteral("Image %1").arg(k + 1), [k](const RecordRows& r) -> QString { return picturePath(r, k); }});
    return l;
}

Layout StandardMergeRecord::Impl::closingColumns()
{
    return {
        {QStringLiteral("Rental value"), amountField(P, QStringLiteral("RENTVALUE"), 2)},
        {QStringLiteral("Weekly"), amountField(P, QStringLiteral("RENTWEEK"), 2)},
        {QStringLiteral("Two weekly"), amountField(P, QStringLiteral("RENTTWOWEEK"), 2)},
        {QStringLiteral("Monthly"), amountField(P, QStringLiteral("RENTFOURWEEK"), 2)},
        {QStringLiteral("Abs owner"),
            [](const RecordRows& r) -> QString { return absentOf(r.property()[QStringLiteral("ABSENT")]); }},
        {QStringLiteral("Blank"), [](const RecordRows&) -> QString { return QStringLiteral("Blank"); }},
    };
}

StandardMergeRecord::StandardMergeRecord(db::Database& db, MergeSettings settings)
    : impl_(std::make_unique<Impl>(db, std::move(settings)))
{
}

StandardMergeRecord::~StandardMergeRecord() = default;

bool StandardMergeRecord::BarcodesEnabled() const
{
    return impl_->barcodes;
}

const QList<Column>& StandardMergeRecord::fixedColumns() const
{
    return impl_->fixed;
}

QList<qint64> StandardMergeRecord::headerRepresentatives() const
{
    QList<qint64> ids;
    for (const BranchRep& rep : impl_->branchReps())
        ids.append(rep.repId);
    return ids;
}

DataFile StandardMergeRecord::header(const QStringList& extra)
{
    impl_->barcodes = CheckBarcodeEngine(impl_->settings.engine, impl_->settings.today, impl_->settings.inform);
    impl_->reps.reset(); // the representatives as they are now, for this file
    DataFile file;
    addColumns(file, impl_->fixed);
    for (const BranchRep& rep : impl_->branchReps()) {
        file.table.columns << rep.firstName + QStringLiteral("_Gross_comm")
                           << rep.firstName + QStringLiteral("_Net_comm");
        file.quoted << false << false;
    }
    addColumns(file, impl_->closing);
    addExtra(file, extra);
    return file;
}

void StandardMergeRecord::append(DataFile& file, const MergeSubject& subject, const QStringList& extra)
{
    const RecordRows r(impl_->reader, impl_->settings, subject);
    QStringList fields = valuesOf(impl_->fixed, r);
    for (const BranchRep& rep : impl_->branchReps())
        fields << commissionPair(r.sett(), rep.repId);
    fields << valuesOf(impl_->closing, r);
    appendRecord(file, std::move(fields), extra);
}

void StandardMergeRecord::appendAll(
    DataFile& file, const QList<MergeSubject>& subjects, const ExtraValues& extra, const Progress& progress)
{
    appendList(impl_->reader.db(), subjects, extra, progress,
        [&](const MergeSubject& subject, const QStringList& values) { append(file, subject, values); });
}

} // namespace q::documents
