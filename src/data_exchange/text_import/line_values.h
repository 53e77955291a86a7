#pragma once
// One line of a text import made ready for the transfer: each import field's value (the column that feeds it,
// upper-cased), the price ranges split, the dates brought to the chosen format, the codes written out, and the
// property's address.
#include "data_exchange/text_import/text_import.h"
#include "data_exchange/text_import/text_reader.h"
#include "platform/base/money.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace q::data_exchange {

// The column that feeds each data field, fixed for a run, and the heading line's names for the messages.
class ImportColumns {
public:
    // Throws q::Error for a field mapped to a column that no line has (only 0 to 400 and 999 are columns).
    explicit ImportColumns(const ImportMapping& mapping);
    int columnOf(int field) const { return columns_[field]; }
    // Whether a column feeds the field. A field that no column feeds changes nothing that is stored.
    bool mapped(int field) const { return columns_[field] != ImportColumnCount; }
    // The name of a column for a message: its heading, or "column n" (counted from 1) when it has none.
    QString columnName(int column) const;
    void setHeading(const QStringList& heading) { heading_ = heading; }

private:
    std::array<int, ImportDataFieldCount> columns_ {};
    QStringList heading_;
};

// The property address of a line. Unit and number are not yet right-aligned.
struct LineAddress {
    QString unit, number, street, suburb;
};

class LineValues {
public:
    LineValues(const ImportLine& line, const ImportColumns& columns, int dateFormat);

    int lineNumber() const { return line_; }
    int dateFormat() const { return dateFormat_; }
    const QString& value(int field) const { return values_[field]; }
    bool given(int field) const { return !values_[field].isEmpty(); }
    bool mapped(int field) const { return columns_->mapped(field); }
    void set(int field, const QString& text) { values_[field] = text; }
    // A column of the line itself, past the field's own (the Relist format's description lines); empty beyond the
    // last column.
    QString column(int column) const { return raw_.value(column); }
    int columnOf(int field) const { return columns_->columnOf(field); }

    // The field as an amount, nullopt when it is empty; throws q::Error naming the line and the column when it
    // holds no number.
    std::optional<Money> number(int field) const;
    // The field as a date in the chosen format, invalid when it is empty; throws q::Error naming the line, the
    // column and the format when it holds no such date.
    QDate date(int field) const;

    // The listing price range; "0" and "0" when the line has none.
    QString low = QStringLiteral("0"), high = QStringLiteral("0");
    LineAddress address;

private:
    [[noreturn]] void refuse(int field, const QString& what) const;

    int line_ = 0;
    int dateFormat_ = DdMmYy;
    const ImportColumns* columns_;
    QStringList raw_;
    std::array<QString, ImportDataFieldCount> values_;
};

// The line's values prepared in the order the import has always used: price ranges, Relist dates, style and
// status codes, the budget, then the address.
LineValues prepareLine(const ImportLine& line, const ImportColumns& columns, int dateFormat);

// `SplitRange`: "350000-380000" and "300000 - 320000" as their low and high ends.
struct PriceRange {
    QString low, high;
};
PriceRange SplitRange(const QString& text);

// A date text in one of the import's formats (dd/mm/yy ... yyyy/mm/dd, Relist reads as yyyy/mm/dd): three numbers
// separated by "/", a year of one or two digits falling within the 100 years that start 50 years before this one.
// Invalid when the text is no such date.
QDate readImportDate(const QString& text, int dateFormat);
// The format's name for a message: "dd/mm/yyyy".
QString importDateFormatText(int dateFormat);
// The Relist format's six-figure date ("990512", "A01225" for 2000) as "1999/05/12"; empty when it is none.
QString relistDate(const QString& text);

// The line's address: a full address (field 4) or its unit, number and street (fields 0 to 2), the suburb
// (field 3), the allotment (field 73) when there is no number, the street type written out.
LineAddress lineAddress(const LineValues& values);
// `ExpandImportStreetType`: the text import's own table of street types ("ST" STREET, "CCT" "CIRCUT", "WK"
// WALKWAY); a word that is none comes back as it is.
QString ExpandImportStreetType(const QString& word);

} // namespace q::data_exchange
