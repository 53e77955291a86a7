#include "contacts_diary/canvassing/short_merge_record.h"

#include "contacts_diary/data_fields.h"
#include "documents/barcodes.h"
#include "foundation/text/names.h"
#include "foundation/text/strings.h"
#include "platform/base/text.h"
#include "platform/db/database.h"

namespace q::contacts_diary {

namespace {

// The first row of a table by a key, field by field.
QList<Value> rowOf(db::Database& db, const char* table, const QStringList& fields, const char* key, const Value& value)
{
    QStringList quoted;
    for (const QString& f : fields)
        quoted.append(db::quoteName(f));
    db::Statement st
        = db.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY rowid LIMIT 1")
                         .arg(quoted.join(QStringLiteral(", ")),
                             db.qualified(db.catalogue().get(QString::fromLatin1(table))), QString::fromLatin1(key)));
    st.bind(1, value);
    QList<Value> out;
    const bool found = st.step();
    for (int i = 0; i < fields.size(); ++i)
        out.append(found ? st.value(i) : Value());
    return out;
}

} // namespace

ShortMergeRecord::ShortMergeRecord(db::Database& db, documents::MergeSettings settings)
    : db_(db), settings_(std::move(settings))
{
    const QList<Value> own
        = rowOf(db_, "agentid", {QStringLiteral("AGENT"), QStringLiteral("AGENT PHONE")}, "AGENTID", 0);
    agent_ = own[0].toText();
    agentPhone_ = own[1].toText();
}

QStringList ShortMergeRecord::columns()
{
    return {QStringLiteral("Ref#1"), QStringLiteral("Ref#2"), QStringLiteral("Name"), QStringLiteral("Dear"),
        QStringLiteral("Company"), QStringLiteral("Careof"), QStringLiteral("Mail_Address"),
        QStringLiteral("Mail_Address2"), QStringLiteral("Rural address"), QStringLiteral("Rural number"),
        QStringLiteral("Suburb"), QStringLiteral("City"), QStringLiteral("Country"), QStringLiteral("Property"),
        QStringLiteral("Property suburb"), QStringLiteral("Property suburb (no postcode)"), QStringLiteral("Barcode"),
        QStringLiteral("Agency"), QStringLiteral("Phone")};
}

documents::DataFile ShortMergeRecord::header()
{
    barcodes_ = false;
    try {
        barcodes_ = documents::CheckBarcodeEngine(settings_.engine, settings_.today, settings_.inform);
    } catch (...) {
        barcodes_ = false; // any failure of the check leaves the barcodes empty
    }
    documents::DataFile file;
    file.table.columns = columns();
    file.quoted = QList<bool>(file.table.columns.size(), false);
    return file;
}

void ShortMergeRecord::append(documents::DataFile& file, qint64 propertyId)
{
    using foundation::ProperCase;
    using foundation::UnpadNumber;
    const QList<Value> p = rowOf(db_, "property",
        {QStringLiteral("REF1"), QStringLiteral("REF2"), QStringLiteral("RURALADDRESS"), QStringLiteral("RURALNUMBER"),
            QStringLiteral("UNIT"), QStringLiteral("NUMBER"), QStringLiteral("STREET"), QStringLiteral("SUBURB"),
            QStringLiteral("NAMEID")},
        "ID", propertyId);
    const Value& nameId = p[8];
    const QString name1 = rowOf(db_, "name", {QStringLiteral("NAME 1")}, "NAMEID", nameId)[0].toText();
    const QList<Value> m = rowOf(db_, "mailaddr",
        {QStringLiteral("FULLNAMES"), QStringLiteral("DEAR"), QStringLiteral("CAREOF"), QStringLiteral("ADDRESS"),
            QStringLiteral("ADDRESS2"), QStringLiteral("SUBURB"), QStringLiteral("CITY"), QStringLiteral("COUNTRY")},
        "NAMEID", nameId);
    const QString fullNames = m[0].toText();
    const QString careOf = m[2].toText();
    const QString unit = p[4].toText();
    const QString street = UnpadNumber(p[5].toText()) + u' ' + p[6].toText();
    const QString suburb = p[7].toText();
    QString barcode;
    if (barcodes_ && settings_.engine)
        barcode = documents::LookupBarcode(
            *settings_.engine, ProperCase(m[3].toText()), ProperCase(m[4].toText()), m[5].toText());
    QStringList record {p[0].toText(), p[1].toText(), fullNames, m[1].toText(),
        upperAscii(fullNames) == u"THE MANAGER" ? ProperCase(name1) : QString(),
        !careOf.isEmpty() && upperAscii(careOf) != u"NIL" ? careOf : QString(), ProperCase(m[3].toText()),
        ProperCase(m[4].toText()), p[2].toText(), p[3].toText(), m[5].toText(), m[6].toText(), m[7].toText(),
        unit.trimmed().isEmpty() ? street : UnpadNumber(unit) + u'/' + street, suburb, foundation::CleanSuburb(suburb),
        barcode, agent_, agentPhone_};
    for (QString& v : record)
        v = dataFieldText(v);
    file.table.records.append(record);
}

} // namespace q::contacts_diary
