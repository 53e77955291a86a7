#include "sales/wizard/settlement_letters.h"

#include "foundation/text/names.h"
#include "platform/base/text.h"
#include "platform/db/database.h"
#include "sales/wizard/settlement.h"

namespace q::sales {

namespace {

// `RepExists`: a salesperson's name, phone and mobile by REPID; three empty columns when there is none.
QStringList repColumns(db::Database& db, const Value& repId)
{
    if (!repId.isNull()) {
        db::Statement st = db.prepare(QStringLiteral("SELECT REP, PHONE, MOBILE FROM ") + db.qualified("reps")
            + QStringLiteral(" WHERE REPID = ? ORDER BY rowid LIMIT 1"));
        st.bind(1, repId);
        if (st.step())
            return {st.value(0).toText(), st.value(1).toText(), st.value(2).toText()};
    }
    return {QString(), QString(), QString()};
}

} // namespace

const QStringList& settlementLetterColumns()
{
    static const QStringList columns {QStringLiteral("Name"), QStringLiteral("Mail_Address"), QStringLiteral("Suburb"),
        QStringLiteral("City"), QStringLiteral("Dear"), QStringLiteral("Property"), QStringLiteral("Purchaser_name"),
        QStringLiteral("Careof"), QStringLiteral("P_address"), QStringLiteral("P_suburb"), QStringLiteral("P_City"),
        QStringLiteral("P_sal"), QStringLiteral("Agency"), QStringLiteral("L_Rep"), QStringLiteral("L_Phone"),
        QStringLiteral("L_Mobile"), QStringLiteral("S_Rep"), QStringLiteral("S_Phone"), QStringLiteral("S_mobile"),
        QStringLiteral("Barcode"), QStringLiteral("Settlement date")};
    return columns;
}

SettlementLetters composeSettlementLetters(db::Database& db, const SettlementEntry& e, const BarcodeLookup& barcode)
{
    const QString agency = db.scalar(QStringLiteral("SELECT AGENT FROM %1 WHERE AGENTID = 0 ORDER BY rowid LIMIT 1")
                                         .arg(db.qualified("agentid")))
                               .toText();
    Value listing, selling;
    {
        db::Statement st = db.prepare(QStringLiteral("SELECT REPID, SELLREPID FROM ") + db.qualified("agency")
            + QStringLiteral(" WHERE ID = ? ORDER BY rowid LIMIT 1"));
        st.bind(1, e.propertyId);
        if (st.step()) {
            listing = st.value(0);
            selling = st.value(1);
        }
    }
    const QStringList reps = repColumns(db, listing) + repColumns(db, selling);
    const QString date = e.settlement.isValid() ? e.settlement.toString(QStringLiteral("dd/MM/yyyy")) : QString();

    const auto record = [&](const QString& careOf, const QString& code) {
        return QStringList {e.sellerName, e.venAddress, e.venSuburb, e.venCity, e.sellerDear, e.pageAddress, e.name,
                   careOf, e.address1, e.suburb, e.city, e.dear, agency}
        + reps + QStringList {code, date};
    };
    const auto code = [&](const QString& line1, const QString& city) {
        return barcode ? barcode(line1, QString(), city) : QString();
    };
    SettlementLetters letters;
    // The seller's letter goes to his address after settlement, and does not carry the purchaser's care-of line.
    letters.seller = record(QString(), code(foundation::ProperCase(e.venAddress), upperAscii(e.venSuburb)));
    letters.purchaser = record(e.careOf, code(foundation::ProperCase(e.address1), e.suburb));
    return letters;
}

documents::DataFile SettlementLetterFile(const QStringList& record)
{
    documents::DataFile file;
    file.table.columns = settlementLetterColumns();
    file.table.records.append(record);
    file.quoted = QList<bool>(file.table.columns.size(), false);
    return file;
}

} // namespace q::sales
