#include "sales/tenancy/tenancy_records.h"

#include "documents/email.h"
#include "platform/db/database.h"

#include <QUrl>

namespace q::sales {

namespace {

// The fields of the tenancies, read by key in the order of the keys; a key without a row is passed over.
QList<QList<Value>> readTenancies(db::Database& db, const QStringList& fields, const QList<qint64>& tenancies)
{
    QStringList quoted;
    for (const QString& f : fields)
        quoted << db::quoteName(f);
    db::Statement st = db.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE TID = ? ORDER BY rowid LIMIT 1")
                                      .arg(quoted.join(QStringLiteral(", ")), db.qualified("tenancy")));
    QList<QList<Value>> rows;
    for (qint64 tid : tenancies) {
        st.reset();
        st.bind(1, tid);
        if (!st.step())
            continue;
        QList<Value> row;
        for (int i = 0; i < fields.size(); ++i)
            row << st.value(i);
        rows << row;
    }
    return rows;
}

// A value on one line.
QString oneLine(const Value& v)
{
    QString text = v.toText();
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar& c : text)
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    return text;
}

} // namespace

QStringList tenancyLetterColumns()
{
    return {QStringLiteral("Name"), QStringLiteral("Company"), QStringLiteral("Careof"), QStringLiteral("Mail_Address"),
        QStringLiteral("Suburb"), QStringLiteral("City"), QStringLiteral("Dear"), QStringLiteral("Property"),
        QStringLiteral("OAdate"), QStringLiteral("Price"), QStringLiteral("Agency"), QStringLiteral("Phone"),
        QStringLiteral("List_Agent"), QStringLiteral("L_Address"), QStringLiteral("L_Suburb"), QStringLiteral("L_Rep"),
        QStringLiteral("L_Phone"), QStringLiteral("Selling_Agent"), QStringLiteral("S_Address"),
        QStringLiteral("S_Suburb"), QStringLiteral("S_Rep"), QStringLiteral("S_Phone"), QStringLiteral("Settlement"),
        QStringLiteral("Deposit"), QStringLiteral("Finance"), QStringLiteral("Amount"), QStringLiteral("Gross_com"),
        QStringLiteral("Deposit_amount"), QStringLiteral("Deposit_less_com"), QStringLiteral("Conjunction_com"),
        QStringLiteral("Vendor_contribution"), QStringLiteral("V_Sett_agent"), QStringLiteral("V_Sett_address"),
        QStringLiteral("V_Sett_suburb"), QStringLiteral("V_Sett_sal"), QStringLiteral("P_Sett_agent"),
        QStringLiteral("P_sett_address"), QStringLiteral("P_Sett_suburb"), QStringLiteral("P_Sett_sal"),
        QStringLiteral("Purchaser_name"), QStringLiteral("P_address"), QStringLiteral("P_suburb"),
        QStringLiteral("P_City"), QStringLiteral("P_sal"), QStringLiteral("Rural address"),
        QStringLiteral("Rural number"), QStringLiteral("Home Phone"), QStringLiteral("Work Phone"),
        QStringLiteral("Fax"), QStringLiteral("Mobile"), QStringLiteral("Email"), QStringLiteral("Barcode")};
}

documents::DataFile tenancyLetterFile(db::Database& db, const QList<qint64>& tenancies)
{
    documents::DataFile file;
    file.table.columns = tenancyLetterColumns();
    file.quoted = QList<bool>(file.table.columns.size(), false);
    const QList<QList<Value>> rows = readTenancies(db,
        {QStringLiteral("DIRECTOR"), QStringLiteral("COMPANY NAME"), QStringLiteral("MAIL ADDRESS"),
            QStringLiteral("MAIL SUBURB"), QStringLiteral("CONTACT NAME")},
        tenancies);
    for (const QList<Value>& t : rows) {
        QStringList record {
            oneLine(t[0]), oneLine(t[1]), QString(), oneLine(t[2]), oneLine(t[3]), QString(), oneLine(t[4])};
        while (record.size() < file.table.columns.size())
            record << QString();
        file.table.records << record;
    }
    return file;
}

QString tenantMailAddress(const QString& email)
{
    QStringList addresses;
    for (const QString& a : documents::storedAddresses(email))
        addresses << QString::fromLatin1(QUrl::toPercentEncoding(a, "@"));
    return QStringLiteral("mailto:") + addresses.join(u',');
}

report::Report TenancyReport(db::Database& db, const QList<qint64>& tenancies, const QDate& printedOn)
{
    using namespace q::report;
    const QStringList fields {QStringLiteral("TENANT"), QStringLiteral("CONTACT NAME"), QStringLiteral("COMMENCE"),
        QStringLiteral("REVIEW"), QStringLiteral("EXPIRE"), QStringLiteral("BUSINESS"), QStringLiteral("RENT"),
        QStringLiteral("OUTGOINGS"), QStringLiteral("PHONE")};
    const QString longDate = QStringLiteral("d MMMM yyyy");
    Report r(QStringLiteral("Tenancy schedule"), portrait.margins(15_mm),
        {column(QStringLiteral("Tenant"), 46_mm, QStringLiteral("TENANT")),
            column(QStringLiteral("Contact"), 38_mm, QStringLiteral("CONTACT NAME")),
            column(QStringLiteral("Commenced"), 32_mm, QStringLiteral("COMMENCE")),
            column(QStringLiteral("Reviewed"), 32_mm, QStringLiteral("REVIEW")),
            column(QStringLiteral("Expired"), 32_mm, QStringLiteral("EXPIRE"))});
    const auto caption = [](const char* text, Mm width) {
        return report::text(QString::fromLatin1(text)).width(width).color(QColor(90, 90, 90));
    };
    r.rows(Rows::of(fields, readTenancies(db, fields, tenancies)))
        .formats(Formats {.date = longDate})
        .printedWhenEmpty()
        .titleBand(Band {Line {text(QStringLiteral("Tenancy schedule")).size(14).bold(),
                             text(QStringLiteral("Printed on  ") + printedOn.toString(longDate)).right().bottom()}}
                       .spaceBelow(4_mm))
        .detail(Band {Line {space(4_mm), caption("Business", 22_mm), field(QStringLiteral("BUSINESS")).width(74_mm),
                          caption("Rent / Month", 26_mm), field(QStringLiteral("RENT")).money(2).right().width(30_mm)},
            Line {space(4_mm), caption("Phone", 22_mm), field(QStringLiteral("PHONE")).width(74_mm),
                caption("Outgoings", 26_mm), field(QStringLiteral("OUTGOINGS")).money(2).right().width(30_mm)}}
                    .spaceBelow(2_mm)
                    .ruleBelow())
        .pageFooter(Band {Line {pageNumber(QStringLiteral("Page %1 of %2")).right()}});
    return r;
}

} // namespace q::sales
