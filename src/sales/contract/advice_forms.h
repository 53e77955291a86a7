#pragma once
// The printed forms of a sale, each one page in the shared preview: the "SALE ADVICE FORM" (TSaleAdvice1Dlg),
// the network "SALE ADVICE" with its cost centres and rebates (TSaleAdvice2Dlg), the "SALE DATA AND HISTORY
// SHEET" (TSaleAdvice3Dlg) and the "Commission claim" (TCommAdviceDlg). Each is a function of the sale as it is
// stored, read once by the property's ID; the contract window posts what is typed at once.
#include "documents/record_rows.h"
#include "platform/report/report.h"

#include <QDate>
#include <QStringList>

#include <memory>

namespace q::db {
class Database;
}

namespace q::sales {

// What the forms print of one sale: the property with its owner and purchaser, their mailing addresses, its
// title, agency, farm and sale record rows, the first six conditions, and the rows the sale record and the agency
// row name by key (a lookup without a key finds nothing, and prints empty).
struct SaleAdviceData {
    std::shared_ptr<documents::RowReader> reader; // the rows below read through it and live as long as it
    documents::Row property, owner, ownerMail, purchaser, purchaserMail, title, agency, sett, farm, agentid;
    QStringList conditions; // CONDITION of the first six `clause` rows, in key order
    documents::Row vendorAgent, purchaserAgent; // setagent: VENDOR SET AGENT, PURCHASER SET AGENT
    documents::Row listRep, listRep2, sellRep, sellRep2; // reps: agency REPID, LISTREP1, SELLREPID, SELLREP1
    documents::Row listAgency, sellAgency; // agents: agency AGENTID, SELLAID
    documents::Row costCentre, rebate1, rebate2, conjunct1, conjunct2; // agents: sett Cb, B2, B3, CON1, CON2
    documents::Row rep1cb, rep2cb, rep1b2, rep2b2, rep1b3, rep2b3; // reps of the cost centres
};
SaleAdviceData readSaleAdvice(db::Database& db, qint64 propertyId);

// The property's line on the forms. Rural and lifestyle properties (isRuralType) are written street first, with
// the rural address. Numbers without their alignment blanks.
enum class AddressForm {
    Advice, // "3/12 Smith Street Bayswater"
    History, // "3/12 Smith Street, Bayswater"; "12 Smith Street Bayswater" without a unit
    // A "Rural" property (in any case) as street, number, rural address and suburb, without its unit; any other,
    // a lifestyle one included, as on the sale advice form.
    Claim,
};
QString adviceAddress(const documents::Row& property, AddressForm form);
// A rural or lifestyle property by its type, as the type list names them, in any case.
bool isRuralType(const QString& proptype);
// "2.50 Hectares" of a rural property's 25000 square metres; "700 Sqm" of another; empty when none is recorded.
QString landAreaText(const documents::Row& property);
// The network's industrial code of the property's type and the farm's industry; empty when neither has one.
QString industrialCode(const QString& proptype, const QString& industry);

report::Report SaleAdvice1Report(const SaleAdviceData& d, const QDate& printedOn);
report::Report SaleAdvice2Report(const SaleAdviceData& d, const QDate& printedOn);
report::Report SaleAdvice3Report(const SaleAdviceData& d, const QDate& printedOn);
report::Report CommAdviceReport(const SaleAdviceData& d, const QDate& printedOn);

} // namespace q::sales
