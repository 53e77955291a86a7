#include "data_exchange/feeds/record_rows.h"

#include "data_exchange/feeds/stored_form.h"
#include "foundation/text/strings.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/error.h"
#include "platform/db/database.h"

namespace q::data_exchange {

using mainwindow::FieldValues;
using mainwindow::insertRow;

qint64 nextKey(db::Database& db, const char* table, const char* keyField)
{
    return mainwindow::FindPrimaryKey(db, QString::fromLatin1(table), QString::fromLatin1(keyField)) + 1;
}

void ensurePropertyRow(db::Database& db, const char* table, qint64 propertyId)
{
    if (!mainwindow::rowExists(db, QString::fromLatin1(table), QStringLiteral("ID"), propertyId))
        insertRow(db, QString::fromLatin1(table), {{QStringLiteral("ID"), propertyId}});
}

void writeTitle(db::Database& db, qint64 propertyId, const TitleValues& title)
{
    FieldValues values;
    const std::pair<const char*, const QString*> fields[]
        = {{"VOL", &title.volume}, {"FOLIO", &title.folio}, {"LOT0", &title.lot}, {"PDS", &title.plan}};
    const Value tid = stored::field(db, "title", "ID", propertyId, "TID");
    for (const auto& [field, value] : fields)
        if (tid.isNull() || !value->isEmpty())
            values.append({QString::fromLatin1(field), *value});
    if (tid.isNull()) {
        values.append({QStringLiteral("TID"), nextKey(db, "title", "TID")});
        values.append({QStringLiteral("ID"), propertyId});
        insertRow(db, QStringLiteral("title"), values);
    } else if (!values.isEmpty()) {
        mainwindow::updateRows(db, QStringLiteral("title"), QStringLiteral("TID"), tid, values);
    }
}

void insertOwnerRow(db::Database& db, qint64 nameId, qint64 propertyId, const OwnerNames& names)
{
    insertRow(db, QStringLiteral("name"),
        {{QStringLiteral("NAMEID"), nameId}, {QStringLiteral("ID"), propertyId},
            {QStringLiteral("NAME 1"), names.name1}, {QStringLiteral("NAME 2"), names.name2},
            {QStringLiteral("NAME 3"), names.name3}, {QStringLiteral("NAME 4"), names.name4},
            {QStringLiteral("HOME"), names.home}, {QStringLiteral("MOBILE"), names.mobile}});
}

RecordSale readRecordSale(
    const QString& priceText, const QString& date, DateOrder order, const QString& number, const QString& street)
{
    RecordSale sale;
    const QString price = foundation::RemoveCommas(priceText);
    if (!price.isEmpty() && price != u"0") {
        bool ok = false;
        const Money p = Money::parse(price, &ok);
        if (!ok)
            throw Error(QStringLiteral("The sale price \"%1\" of %2 %3 is no number.").arg(priceText, number, street));
        sale.price = p;
    }
    if (!date.isEmpty() && sale.price) {
        sale.date = readFeedDate(date, order);
        if (!sale.date.isValid())
            throw Error(QStringLiteral("The sale date \"%1\" of %2 %3 is no date.").arg(date, number, street));
    }
    return sale;
}

} // namespace q::data_exchange
