#pragma once
// Money: a fixed-point amount with four decimals. Conversions from floating point round half to even.
#include <QString>

#include <compare>
#include <cstdint>

namespace q {

class Money {
public:
    static constexpr int64_t scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(int64_t units)
    {
        Money m;
        m.units_ = units;
        return m;
    }
    // A value that money cannot hold (beyond about 922 trillion, or no number) gives zero and ok = false.
    static Money fromDouble(double value, bool* ok = nullptr);
    static constexpr Money whole(int64_t amount) { return fromUnits(amount * scale); }
    // Parses "1234.5", "$1,234.50", "-12"; std::nullopt-free: an unreadable text, or an amount that money cannot
    // hold, gives zero and ok = false.
    static Money parse(const QString& text, bool* ok = nullptr);

    constexpr int64_t units() const { return units_; }
    double toDouble() const { return static_cast<double>(units_) / scale; }
    constexpr bool isZero() const { return units_ == 0; }

    // Rounds half to even to the given number of decimals (0 to 4).
    Money rounded(int decimals) const;
    // Plain text with the given decimals and no grouping, such as "1234.50".
    QString toString(int decimals = 2) const;
    // "$ 1,235" style: symbol, a blank, grouped amount with the given decimals.
    QString format(const QString& symbol = QStringLiteral("$"), int decimals = 0) const;

    constexpr Money operator+(Money o) const { return fromUnits(units_ + o.units_); }
    constexpr Money operator-(Money o) const { return fromUnits(units_ - o.units_); }
    constexpr Money operator-() const { return fromUnits(-units_); }
    Money operator*(double factor) const;
    Money operator/(double divisor) const;
    constexpr Money& operator+=(Money o)
    {
        units_ += o.units_;
        return *this;
    }
    constexpr Money& operator-=(Money o)
    {
        units_ -= o.units_;
        return *this;
    }
    constexpr auto operator<=>(const Money&) const = default; // NOLINT(modernize-use-nullptr): a false alarm

private:
    int64_t units_ = 0;
};

} // namespace q
