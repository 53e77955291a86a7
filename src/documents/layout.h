#pragma once
// A data file's layout is one table of columns: each names its column and says how its value follows from the
// record's rows, so that the column line and a record can never disagree.
#include "documents/record_values.h"

#include <QList>
#include <QString>

#include <functional>

namespace q::documents {

using Field = std::function<QString(const RecordRows&)>;

struct Column {
    QString name;
    Field value;
    bool quoted = false; // the file puts the value in double quotes
    // The value keeps its stored line breaks (only the advertisement's text); in every other column each line
    // end becomes one blank, in the file and in the record a merge reads alike.
    bool keepsLines = false;
};
using Layout = QList<Column>;

// Which row of the record a column reads.
using RowOf = const Row& (RecordRows::*)() const;

// The rows of a record, as the columns name them.
namespace rows {
inline constexpr RowOf P = &RecordRows::property;
inline constexpr RowOf Name = &RecordRows::name;
inline constexpr RowOf Mail = &RecordRows::mail;
inline constexpr RowOf Agency = &RecordRows::agency;
inline constexpr RowOf Admin = &RecordRows::admin;
inline constexpr RowOf Resad = &RecordRows::resad;
inline constexpr RowOf Farm = &RecordRows::farm;
inline constexpr RowOf Adverts = &RecordRows::adverts;
inline constexpr RowOf Title = &RecordRows::title;
inline constexpr RowOf Appras = &RecordRows::appras;
inline constexpr RowOf Sett = &RecordRows::sett;
inline constexpr RowOf Activity = &RecordRows::activity;
inline constexpr RowOf Fees = &RecordRows::fees;
inline constexpr RowOf Purchaser = &RecordRows::purchaser;
inline constexpr RowOf PurchaserMail = &RecordRows::purchaserMail;
inline constexpr RowOf Agentid = &RecordRows::agentid;
inline constexpr RowOf Cidetal = &RecordRows::cidetal;
inline constexpr RowOf Business = &RecordRows::business;
inline constexpr RowOf Buyer = &RecordRows::buyer;
} // namespace rows

inline Field textField(RowOf row, const QString& field)
{
    return [row, field](const RecordRows& r) -> QString { return textOf((r.*row)()[field]); };
}
inline Field properField(RowOf row, const QString& field)
{
    return [row, field](const RecordRows& r) -> QString { return properOf((r.*row)()[field]); };
}
inline Field dateField(RowOf row, const QString& field, const QString& pattern)
{
    return [row, field, pattern](const RecordRows& r) -> QString { return dateOf((r.*row)()[field], pattern); };
}
inline Field timeField(RowOf row, const QString& field)
{
    return [row, field](const RecordRows& r) -> QString { return timeOf((r.*row)()[field]); };
}
inline Field amountField(RowOf row, const QString& field, int decimals = 0)
{
    return [row, field, decimals](const RecordRows& r) -> QString { return amountOf((r.*row)()[field], decimals); };
}
// An amount that is always written: a null counts 0.
inline Field amountAlways(RowOf row, const QString& field, int decimals = 0)
{
    return [row, field, decimals](
               const RecordRows& r) -> QString { return amountOf((r.*row)()[field].toMoney(), decimals); };
}
inline Field wholeNumberField(RowOf row, const QString& field)
{
    return [row, field](const RecordRows& r) -> QString { return wholeNumberOf((r.*row)()[field]); };
}
// A field of the row that a key of the record finds in a reference table.
inline Field lookedUp(std::function<Row(const RecordRows&)> find, std::function<QString(const Row&)> value)
{
    return [find = std::move(find), value = std::move(value)](const RecordRows& r) -> QString {
        const Row row = find(r);
        return row.exists() ? value(row) : QString();
    };
}
inline std::function<QString(const Row&)> textOfField(const QString& field)
{
    return [field](const Row& row) -> QString { return textOf(row[field]); };
}
inline std::function<QString(const Row&)> properOfField(const QString& field)
{
    return [field](const Row& row) -> QString { return properOf(row[field]); };
}
// The representative whose REPID a field of the property's `agency` row holds.
inline std::function<Row(const RecordRows&)> agencyRep(const QString& keyField)
{
    return [keyField](const RecordRows& r) -> Row { return r.rep(r.agency()[keyField]); };
}
inline std::function<Row(const RecordRows&)> agencyAgent(const QString& keyField)
{
    return [keyField](const RecordRows& r) -> Row { return r.agencyOf(keyField); };
}
inline std::function<Row(const RecordRows&)> responsibleRep()
{
    return [](const RecordRows& r) -> Row { return r.rep(r.name()[QStringLiteral("RESPONSIBLEREPID")]); };
}
inline std::function<Row(const RecordRows&)> settlementAgentOf(const QString& keyField)
{
    return [keyField](const RecordRows& r) -> Row { return r.settlementAgent(r.sett()[keyField]); };
}
inline Field staffPhotoOf(std::function<Row(const RecordRows&)> find)
{
    return [find = std::move(find)](const RecordRows& r) -> QString { return staffPhoto(r, find(r)); };
}

} // namespace q::documents
