#pragma once
// Value: what a field or a parameter holds. Null is a state of its own and reads as "", 0, false or day zero.
#include "platform/base/money.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <variant>

namespace q {

// Day zero of the date scale: a null date reads as this day, and day offsets count from it.
inline QDate dayZero()
{
    return {1899, 12, 30};
}

class Value {
public:
    enum class Kind { Null, Text, Integer, Float, Boolean, Money, Date, Time, DateTime, Bytes };

    Value() = default;
    Value(const QString& text) : v_(text) { }
    Value(const char* text) : v_(QString::fromUtf8(text)) { }
    Value(int number) : v_(static_cast<qint64>(number)) { }
    Value(qint64 number) : v_(number) { }
    Value(double number) : v_(number) { }
    Value(bool flag) : v_(flag) { }
    Value(q::Money amount) : v_(amount) { }
    Value(const QDate& date) : v_(date) { }
    Value(const QTime& time) : v_(time) { }
    Value(const QDateTime& moment) : v_(moment) { }
    Value(const QByteArray& bytes) : v_(bytes) { }

    static Value null() { return {}; }

    Kind kind() const { return static_cast<Kind>(v_.index()); }
    bool isNull() const { return kind() == Kind::Null; }

    QString toText() const; // dates as dd/mm/yyyy, times as hh:mm:ss, booleans as True/False
    qint64 toInteger() const; // unreadable text reads as 0
    int toInt() const { return static_cast<int>(toInteger()); }
    double toFloat() const;
    bool toBool() const;
    q::Money toMoney() const;
    QDate toDate() const; // null or unreadable: day zero
    QTime toTime() const;
    QDateTime toDateTime() const;
    QByteArray toBytes() const;

    // Same kind and same content; numbers of different kinds compare by value.
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

    // A text for messages and tests, with the kind visible.
    QString debugText() const;

private:
    std::variant<std::monostate, QString, qint64, double, bool, q::Money, QDate, QTime, QDateTime, QByteArray> v_;
};

// Reads "dd/mm/yyyy", "d/m/yy", "yyyy-mm-dd" and "yyyy-mm-dd hh:mm[:ss]"; an invalid QDate when none fits.
QDate parseDate(const QString& text);
QDateTime parseDateTime(const QString& text);
QTime parseTime(const QString& text);

} // namespace q
