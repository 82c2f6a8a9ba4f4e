#include "sizing/fixed4.h"

#include <QByteArray>

#include <cmath>
#include <cstring>
#include <limits>

namespace VexBas {

namespace {

// Largest magnitude a result may have; negative results stop at -MaxRaw.
constexpr std::int64_t MaxRaw = std::numeric_limits<std::int64_t>::max();

constexpr std::int64_t powerOfTen(int n)
{
    std::int64_t p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

int digitValue(QChar c)
{
    return c.unicode() - u'0';
}

// magnitude / divisor rounded to the nearest, halves to even.
std::uint64_t divideHalfEven(std::uint64_t magnitude, std::uint64_t divisor)
{
    // Example: 25 / 10 has r = 5 = rest and an even q of 2, so stays 2; 35 / 10 has an odd q of 3,
    // so gives 4.
    std::uint64_t q = magnitude / divisor;
    const std::uint64_t r = magnitude % divisor;
    const std::uint64_t rest = divisor - r; // compare 2r with divisor without overflow
    if (r > rest || (r == rest && (q & 1u)))
        ++q;
    return q;
}

std::uint64_t magnitudeOf(std::int64_t raw)
{
    // Negates in unsigned arithmetic, so the most negative int64 gives 2^63 without signed
    // overflow.
    return raw < 0 ? std::uint64_t(0) - std::uint64_t(raw) : std::uint64_t(raw);
}

std::int64_t withSign(bool negative, std::uint64_t magnitude)
{
    return negative ? -std::int64_t(magnitude) : std::int64_t(magnitude);
}

} // namespace

// Only one-character symbols replace the ASCII defaults; a longer symbol leaves the default in
// place.
NumberSymbols NumberSymbols::of(const QLocale &locale)
{
    NumberSymbols s;
    const QString point = locale.decimalPoint();
    const QString minus = locale.negativeSign();
    const QString plus = locale.positiveSign();
    if (point.size() == 1)
        s.decimalPoint = point.front();
    if (minus.size() == 1)
        s.minusSign = minus.front();
    if (plus.size() == 1)
        s.plusSign = plus.front();
    return s;
}

std::optional<DecimalText> DecimalText::parse(QStringView text, const NumberSymbols &symbols)
{
    QStringView t = text.trimmed();
    DecimalText d;
    if (!t.isEmpty()) {
        const QChar first = t.front();
        // The ASCII hyphen is accepted wherever the locale has a typographic minus.
        if (first == symbols.minusSign || first == QLatin1Char('-') || first == QChar(0x2212)) {
            d.negative = true;
            t = t.mid(1);
        } else if (first == symbols.plusSign || first == QLatin1Char('+')) {
            t = t.mid(1);
        }
    }
    // With a comma as decimal point, "12,5" gives integer "12" and fraction "5"; "12," and ",5"
    // are accepted, "," alone is not, and any other character, such as a group separator, stops
    // the scan and fails the check below.
    qsizetype i = 0;
    while (i < t.size() && isDigit(t[i]))
        ++i;
    QStringView integer = t.left(i);
    QStringView fraction;
    if (i < t.size() && t[i] == symbols.decimalPoint) {
        const qsizetype start = ++i;
        while (i < t.size() && isDigit(t[i]))
            ++i;
        fraction = t.mid(start, i - start);
    }
    if (i != t.size() || (integer.isEmpty() && fraction.isEmpty()))
        return std::nullopt;
    while (!integer.isEmpty() && integer.front() == QLatin1Char('0'))
        integer = integer.mid(1);
    d.integerDigits = integer;
    d.fractionDigits = fraction;
    return d;
}

double DecimalText::toDouble() const
{
    // Whole numbers of up to 15 digits are exact in a double.
    if (fractionDigits.isEmpty() && integerDigits.size() <= 15) {
        std::int64_t v = 0;
        for (QChar c : integerDigits)
            v = v * 10 + digitValue(c);
        return negative ? -double(v) : double(v);
    }
    QByteArray ascii;
    ascii.reserve(integerDigits.size() + fractionDigits.size() + 3);
    if (negative)
        ascii += '-';
    ascii += integerDigits.isEmpty() ? QByteArray("0") : integerDigits.toLatin1();
    if (!fractionDigits.isEmpty()) {
        ascii += '.';
        ascii += fractionDigits.toLatin1();
    }
    bool ok = false;
    const double v = ascii.toDouble(&ok); // locale independent, correctly rounded
    // When the conversion reports failure, an infinity of the text's sign is returned, which
    // fromDouble then refuses.
    return ok ? v : (negative ? -HUGE_VAL : HUGE_VAL);
}

std::optional<Fixed4> Fixed4::fromDouble(double value)
{
    static_assert(std::numeric_limits<double>::is_iec559, "IEEE 754 doubles expected");
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = int((bits >> 52) & 0x7ff);
    const std::uint64_t fraction = bits & ((std::uint64_t(1) << 52) - 1);
    if (biased == 0x7ff)
        return std::nullopt; // infinite or not a number

    // value = mantissa × 2^exponent exactly, mantissa a whole number of at
    // most 53 bits. value × 10000 is then mantissa × 625 × 2^(exponent+4),
    // and mantissa × 625 fits in 63 bits: the rounding below is done on the
    // exact product, not on a rounded double.
    const std::uint64_t mantissa = biased == 0 ? fraction : (fraction | (std::uint64_t(1) << 52));
    // Normal numbers add the hidden bit and unbias by 1023 + 52; subnormals use a fixed -1074.
    // Example: 1.0 gives mantissa 2^52 and exponent -52, so shift -48, and 625 × 2^52 >> 48 =
    // 10000.
    const int exponent = biased == 0 ? -1074 : biased - 1075;
    // Zero of either sign gives raw 0.
    if (mantissa == 0)
        return Fixed4();
    const std::uint64_t product = mantissa * 625u;
    const int shift = exponent + 4;

    std::uint64_t magnitude = 0;
    if (shift >= 0) {
        // A left shift of 63 or more, or one that would pass MaxRaw, leaves the range.
        if (shift >= 63 || product > (std::uint64_t(MaxRaw) >> shift))
            return std::nullopt;
        magnitude = product << shift;
    } else if (-shift < 64) {
        const int s = -shift;
        magnitude = product >> s;
        const std::uint64_t rest = product & ((std::uint64_t(1) << s) - 1);
        // The shifted-out bits are compared with half a unit; a tie goes up only when magnitude is
        // odd.
        const std::uint64_t half = std::uint64_t(1) << (s - 1);
        if (rest > half || (rest == half && (magnitude & 1u)))
            ++magnitude;
    } else {
        magnitude = 0; // below half a ten-thousandth (product < 2^63 <= half of 2^64)
    }
    if (magnitude > std::uint64_t(MaxRaw))
        return std::nullopt;
    return Fixed4(withSign((bits >> 63) != 0, magnitude));
}

Fixed4::Parsed Fixed4::fromText(QStringView text, const QLocale &locale)
{
    return fromText(text, NumberSymbols::of(locale));
}

Fixed4::Parsed Fixed4::fromText(QStringView text, const NumberSymbols &symbols)
{
    Parsed out;
    const std::optional<DecimalText> d = DecimalText::parse(text, symbols);
    if (!d)
        return out;

    // Set before the digit loops so each early return below reports OutOfRange; only the end sets
    // Ok.
    out.status = ParseStatus::OutOfRange;
    std::uint64_t magnitude = 0;
    const std::uint64_t limit = std::uint64_t(MaxRaw);
    for (QChar c : d->integerDigits) {
        // Refuses when magnitude × 10 + digit would pass MaxRaw, before computing it.
        if (magnitude > (limit - std::uint64_t(digitValue(c))) / 10)
            return out;
        magnitude = magnitude * 10 + std::uint64_t(digitValue(c));
    }
    if (magnitude > limit / std::uint64_t(Scale))
        return out;
    magnitude *= std::uint64_t(Scale);

    const QStringView f = d->fractionDigits;
    std::uint64_t decimals = 0;
    // The first four fraction digits, padded with zeros: "2,5" gives 20000 + 5000 = raw 25000.
    for (int i = 0; i < 4; ++i)
        decimals = decimals * 10 + std::uint64_t(i < f.size() ? digitValue(f[i]) : 0);
    magnitude += decimals;
    if (magnitude > limit)
        return out;

    // Past four decimals: halves to even on the exact digits.
    if (f.size() > 4) {
        const int next = digitValue(f[4]);
        bool restNonZero = false;
        for (qsizetype i = 5; i < f.size() && !restNonZero; ++i)
            restNonZero = f[i] != QLatin1Char('0');
        // Example: "0,00005" stays raw 0 (even), "0,00015" goes to 2 (1 is odd), "0,000051" goes
        // to 1, since the digits past the fifth are not all zero.
        const bool up = next > 5 || (next == 5 && (restNonZero || (magnitude & 1u)));
        if (up) {
            if (magnitude == limit)
                return out;
            ++magnitude;
        }
    }
    out.status = ParseStatus::Ok;
    out.value = Fixed4(withSign(d->negative, magnitude));
    return out;
}

std::optional<Fixed4> Fixed4::times(std::int64_t factor) const
{
    // Zero returns early, which also keeps b non-zero for the division in the portable branch.
    if (factor == 0 || m_raw == 0)
        return Fixed4();
    const std::uint64_t a = magnitudeOf(m_raw);
    const std::uint64_t b = magnitudeOf(factor);
    std::uint64_t product = 0;
#if defined(__GNUC__) || defined(__clang__)
    if (__builtin_mul_overflow(a, b, &product) || product > std::uint64_t(MaxRaw))
        return std::nullopt;
#else
    if (a > std::uint64_t(MaxRaw) / b)
        return std::nullopt;
    product = a * b;
#endif
    return Fixed4(withSign((m_raw < 0) != (factor < 0), product));
}

std::int64_t Fixed4::roundedToInteger() const
{
    // Example: raw 55000 (5.5) gives 6, raw 54000 gives 5, raw -4000 gives 0.
    return withSign(m_raw < 0, divideHalfEven(magnitudeOf(m_raw), std::uint64_t(Scale)));
}

Fixed4 Fixed4::dividedBy(std::int64_t divisor) const
{
    // Rounds the magnitude, then restores the sign, so halves go to even on both sides of zero:
    // raw -15 divided by 10 gives -2.
    return Fixed4(withSign(m_raw < 0, divideHalfEven(magnitudeOf(m_raw), std::uint64_t(divisor))));
}

QString Fixed4::format(int decimals, const QLocale &locale) const
{
    return format(decimals, NumberSymbols::of(locale));
}

QString Fixed4::format(int decimals, const NumberSymbols &symbols) const
{
    // decimals is clamped to 0 … 4, the fraction digits a Fixed4 holds.
    if (decimals < 0)
        decimals = 0;
    if (decimals > 4)
        decimals = 4;
    // Example: raw 245 (0.0245) with 3 decimals: divisor 10, q 24, the remainder 5 doubled reaches
    // 10, so q is 25 and the text 0,025.
    const auto divisor = std::uint64_t(powerOfTen(4 - decimals));
    const std::uint64_t a = magnitudeOf(m_raw);
    std::uint64_t q = a / divisor;
    if ((a % divisor) * 2 >= divisor) // halves away from zero, as the display pattern does
        ++q;
    const auto unit = std::uint64_t(powerOfTen(decimals));
    std::uint64_t whole = q / unit;
    std::uint64_t fraction = q % unit;

    // Filled from the end: at most 19 whole digits, a point, four decimals and a sign fit in 32.
    char16_t buffer[32];
    int n = 32;
    for (int i = 0; i < decimals; ++i) {
        buffer[--n] = char16_t(u'0' + fraction % 10);
        fraction /= 10;
    }
    if (decimals > 0)
        buffer[--n] = symbols.decimalPoint.unicode();
    do {
        buffer[--n] = char16_t(u'0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    // The sign follows the rounded value: raw -1 with two decimals shows 0,00, not -0,00.
    if (m_raw < 0 && q != 0)
        buffer[--n] = symbols.minusSign.unicode();
    return QString(reinterpret_cast<const QChar *>(buffer + n), 32 - n);
}

} // namespace VexBas
