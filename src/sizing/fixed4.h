#pragma once

// Fixed4: the four-decimal fixed-point number every quantity of the sizing
// calculation is held in: a signed 64-bit count of ten-thousandths.
//
// - from a double: the nearest ten-thousandth of the double's exact value,
//   halves to the even neighbour;
// - from text: a decimal number in the user's locale, parsed digit by digit
//   (no binary rounding on the way), halves to even past four decimals;
// - to text: the patterns "0.000" and "0.00", rounded in decimal on the exact
//   value, halves away from zero (0.0245 shows 0,025).

#include <QLocale>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace VexBas {

// The symbols a number is written with in one locale, looked up once.
struct NumberSymbols
{
    QChar decimalPoint = QLatin1Char('.');
    QChar minusSign = QLatin1Char('-');
    QChar plusSign = QLatin1Char('+');

    static NumberSymbols of(const QLocale &locale);
};

enum class ParseStatus { Ok, NotANumber, OutOfRange };

// A decimal number read from text exactly as typed: sign, integer digits and
// fraction digits, without leading zeros in the integer part. The digits are
// views into the parsed text, which must outlive them.
struct DecimalText
{
    bool negative = false;
    QStringView integerDigits;  // empty for zero
    QStringView fractionDigits; // may be empty

    // Parses [sign] digits [point digits] (at least one digit), surrounding
    // blanks allowed. Returns nothing for anything else.
    static std::optional<DecimalText> parse(QStringView text, const NumberSymbols &symbols);

    // The value as the nearest double (correctly rounded).
    double toDouble() const;
};

class Fixed4
{
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Fixed4() = default;
    static constexpr Fixed4 fromRaw(std::int64_t tenThousandths) { return Fixed4(tenThousandths); }
    static constexpr Fixed4 fromInt(std::int32_t units) { return Fixed4(std::int64_t(units) * Scale); }

    // Nothing when the value is not finite or leaves the range.
    static std::optional<Fixed4> fromDouble(double value);

    struct Parsed;
    static Parsed fromText(QStringView text, const NumberSymbols &symbols);
    static Parsed fromText(QStringView text, const QLocale &locale = QLocale());

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / double(Scale); }

    // Exact product by a whole number; nothing on overflow.
    std::optional<Fixed4> times(std::int64_t factor) const;

    // Nearest whole number, halves to even.
    std::int64_t roundedToInteger() const;

    // Exact division by a whole number, rounded to the nearest
    // ten-thousandth, halves to even. factor must be positive.
    Fixed4 dividedBy(std::int64_t divisor) const;

    // At least one digit before the decimal separator, exactly `decimals`
    // (0 to 4) after it, rounded half away from zero; no group separators.
    QString format(int decimals, const NumberSymbols &symbols) const;
    QString format(int decimals, const QLocale &locale = QLocale()) const;

    friend constexpr bool operator==(Fixed4 a, Fixed4 b) { return a.m_raw == b.m_raw; }
    friend constexpr bool operator!=(Fixed4 a, Fixed4 b) { return a.m_raw != b.m_raw; }
    friend constexpr bool operator<(Fixed4 a, Fixed4 b) { return a.m_raw < b.m_raw; }
    friend constexpr bool operator<=(Fixed4 a, Fixed4 b) { return a.m_raw <= b.m_raw; }
    friend constexpr bool operator>(Fixed4 a, Fixed4 b) { return a.m_raw > b.m_raw; }
    friend constexpr bool operator>=(Fixed4 a, Fixed4 b) { return a.m_raw >= b.m_raw; }

private:
    constexpr explicit Fixed4(std::int64_t raw) : m_raw(raw) {}
    std::int64_t m_raw = 0;
};

struct Fixed4::Parsed
{
    ParseStatus status = ParseStatus::NotANumber;
    Fixed4 value;
    bool ok() const { return status == ParseStatus::Ok; }
};

} // namespace VexBas
