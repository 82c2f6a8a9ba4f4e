// The sizing engine: fixed-point arithmetic, the calculation with its checks,
// the separator models and the technical-sheet sizes.

#include "sizing/calcul.h"
#include "sizing/fixed4.h"
#include "sizing/selection.h"

#include <QtTest>

#include <limits>

using namespace VexBas;

// Needed so these enums can be used as columns in QTest data tables and read back with QFETCH.
Q_DECLARE_METATYPE(VexBas::Verification)
Q_DECLARE_METATYPE(VexBas::ParseStatus)

namespace {

// Made the default in initTestCase, so fromText and format without a locale argument use the
// decimal comma.
const QLocale French(QLocale::French, QLocale::France);

// Test literals are written with a full stop and always parsed in the C locale, whatever the
// default locale is.
Fixed4 fx(const char *text)
{
    const Fixed4::Parsed p = Fixed4::fromText(QString::fromLatin1(text), QLocale::c());
    Q_ASSERT(p.ok());
    return p.value;
}

} // namespace

class TestSizing : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first test; fromTextInTheCLocale changes the default and must restore
    // French afterwards.
    void initTestCase() { QLocale::setDefault(French); }

    void fromDouble_data();
    void fromDouble();
    void fromDoubleRefusesWhatItCannotHold();

    void fromText_data();
    void fromText();
    void fromTextInTheCLocale();

    void format_data();
    void format();

    void wholeNumbersAndProducts();

    void workedExamples_data();
    void workedExamples();

    void checks_data();
    void checks();
    void checkMessagesAndFocus();

    void models_data();
    void models();
    void everyModelBoundary();
    void lists();

    void sheetSizes_data();
    void sheetSizes();
};

// raw is the value in ten-thousandths. Ties go to the even neighbour: 0.09375 is 937.5 and gives
// 938, 0.15625 is 1562.5 and gives 1562.
void TestSizing::fromDouble_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("raw");

    // Exactly representable halves: 0.03125 = 1/32 is 312.5 ten-thousandths.
    QTest::newRow("half rounds down to even") << 0.03125 << qint64(312);
    QTest::newRow("half rounds up to even") << 0.09375 << qint64(938);
    QTest::newRow("negative half to even") << -0.03125 << qint64(-312);
    QTest::newRow("5/32 down to even") << 0.15625 << qint64(1562);
    // 0.00015 is stored a little below 1.5 ten-thousandths: it is not a half.
    QTest::newRow("just below a half") << 0.00015 << qint64(1);
    // 0.00025 is stored a little above 2.5 ten-thousandths, so it rounds up to 3 and not to the
    // even 2.
    QTest::newRow("just above a half") << 0.00025 << qint64(3);
    QTest::newRow("plain") << 1.23456 << qint64(12346);
    QTest::newRow("zero") << 0.0 << qint64(0);
    QTest::newRow("negative zero") << -0.0 << qint64(0);
    QTest::newRow("tiny") << 1e-300 << qint64(0);
    // 9.2e14 × 10000 = 9.2e18, still under the qint64 maximum of about 9.223e18.
    QTest::newRow("large") << 9.2e14 << qint64(9200000000000000000);
    // 69.9 is not exact in binary but still lands on 699000.
    QTest::newRow("whole") << 69.9 << qint64(699000);
}

void TestSizing::fromDouble()
{
    QFETCH(double, value);
    QFETCH(qint64, raw);
    const std::optional<Fixed4> f = Fixed4::fromDouble(value);
    QVERIFY(f.has_value());
    QCOMPARE(f->raw(), raw);
}

void TestSizing::fromDoubleRefusesWhatItCannotHold()
{
    QVERIFY(!Fixed4::fromDouble(std::numeric_limits<double>::quiet_NaN()));
    QVERIFY(!Fixed4::fromDouble(std::numeric_limits<double>::infinity()));
    QVERIFY(!Fixed4::fromDouble(-std::numeric_limits<double>::infinity()));
    QVERIFY(!Fixed4::fromDouble(9.3e14));
    QVERIFY(!Fixed4::fromDouble(-9.3e14));
    QVERIFY(!Fixed4::fromDouble(1e300));
}

// Parsed in the default French locale. Rounding to even works on the decimal digits themselves:
// 0,00015 is 1.5 and gives 2, 0,00025 is 2.5 and stays 2, while 0,000251 is above the half and
// gives 3.
void TestSizing::fromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<VexBas::ParseStatus>("status");
    QTest::addColumn<qint64>("raw");

    const auto ok = ParseStatus::Ok;
    const auto nan = ParseStatus::NotANumber;
    const auto range = ParseStatus::OutOfRange;
    QTest::newRow("whole") << "2000" << ok << qint64(20000000);
    QTest::newRow("comma") << "2,5" << ok << qint64(25000);
    QTest::newRow("leading comma") << ",5" << ok << qint64(5000);
    QTest::newRow("trailing comma") << "5," << ok << qint64(50000);
    QTest::newRow("blanks around") << " 12 " << ok << qint64(120000);
    QTest::newRow("leading zeros") << "007" << ok << qint64(70000);
    QTest::newRow("negative") << "-1,5" << ok << qint64(-15000);
    QTest::newRow("half to even, down") << "0,00005" << ok << qint64(0);
    QTest::newRow("half to even, up") << "0,00015" << ok << qint64(2);
    QTest::newRow("half to even, stays") << "0,00025" << ok << qint64(2);
    QTest::newRow("above half") << "0,000251" << ok << qint64(3);
    QTest::newRow("half with zeros after") << "0,000350000" << ok << qint64(4);
    QTest::newRow("negative half") << "-0,00015" << ok << qint64(-2);
    // Exactly the qint64 maximum in ten-thousandths; the next row is one unit above it.
    QTest::newRow("largest") << "922337203685477,5807" << ok << qint64(std::numeric_limits<qint64>::max());
    QTest::newRow("one above the largest") << "922337203685477,5808" << range << qint64(0);
    // The half ,58075 rounds to the even 5808, which no longer fits.
    QTest::newRow("rounds past the largest") << "922337203685477,58075" << range << qint64(0);
    QTest::newRow("far too large") << "99999999999999999999" << range << qint64(0);
    QTest::newRow("empty") << "" << nan << qint64(0);
    QTest::newRow("comma alone") << "," << nan << qint64(0);
    QTest::newRow("letters") << "abc" << nan << qint64(0);
    QTest::newRow("digits then letters") << "12a" << nan << qint64(0);
    QTest::newRow("full stop in French") << "2.5" << nan << qint64(0);
    QTest::newRow("two commas") << "1,2,3" << nan << qint64(0);
    // A space group separator is refused even in French, although surrounding blanks are accepted.
    QTest::newRow("group separator") << "1 000" << nan << qint64(0);
    QTest::newRow("exponent") << "1e5" << nan << qint64(0);
    QTest::newRow("sign alone") << "-" << nan << qint64(0);
}

void TestSizing::fromText()
{
    QFETCH(QString, text);
    QFETCH(VexBas::ParseStatus, status);
    QFETCH(qint64, raw);
    const Fixed4::Parsed p = Fixed4::fromText(text);
    QCOMPARE(p.status, status);
    // The value is only meaningful when parsing succeeded.
    if (status == ParseStatus::Ok)
        QCOMPARE(p.value.raw(), raw);
}

void TestSizing::fromTextInTheCLocale()
{
    // An explicit locale overrides the default: in C a comma is no longer a decimal separator.
    QCOMPARE(Fixed4::fromText(u"2.5", QLocale::c()).value.raw(), qint64(25000));
    QCOMPARE(Fixed4::fromText(u"2,5", QLocale::c()).status, ParseStatus::NotANumber);
    // The default locale follows QLocale::setDefault.
    QLocale::setDefault(QLocale::c());
    // format rounds halves away from zero, so 0,0245 shows as 0,025 with three decimals.
    QCOMPARE(Fixed4::fromText(u"0.0245").value.format(3), QStringLiteral("0.025"));
    // Restored so that later tests still parse and print with commas.
    QLocale::setDefault(French);
    QCOMPARE(Fixed4::fromText(u"0,0245").value.format(3), QStringLiteral("0,025"));
}

// Formatting rounds raw to the number of decimals asked, never groups thousands and drops the sign
// when the shown value is zero: -4 is -0,0004, which shows as 0,000.
void TestSizing::format_data()
{
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");

    // 0.0245 is not representable in binary; the exact value rounds up.
    QTest::newRow("half away from zero") << qint64(245) << 3 << "0,025";
    QTest::newRow("negative half away from zero") << qint64(-245) << 3 << "-0,025";
    QTest::newRow("qp") << qint64(699) << 3 << "0,070";
    QTest::newRow("total") << qint64(699000) << 2 << "69,90";
    QTest::newRow("bypass") << qint64(139800) << 2 << "13,98";
    QTest::newRow("zero three") << qint64(0) << 3 << "0,000";
    QTest::newRow("zero two") << qint64(0) << 2 << "0,00";
    QTest::newRow("tiny negative shows no sign") << qint64(-4) << 3 << "0,000";
    QTest::newRow("no group separator") << qint64(12345678) << 2 << "1234,57";
    // 99995 is 9,9995, whose rounding carries into the units: 10,00.
    QTest::newRow("carry into units") << qint64(99995) << 2 << "10,00";
    QTest::newRow("four decimals") << qint64(12345) << 4 << "1,2345";
    QTest::newRow("largest")
        << std::numeric_limits<qint64>::max() << 2 << "922337203685477,58";
}

void TestSizing::format()
{
    QFETCH(qint64, raw);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(Fixed4::fromRaw(raw).format(decimals), text);
    QString c = text;
    // The C-locale text is the French one with the comma swapped, which works because none of
    // these texts contains any other comma.
    c.replace(QLatin1Char(','), QLatin1Char('.'));
    QCOMPARE(Fixed4::fromRaw(raw).format(decimals, QLocale::c()), c);
}

// roundedToInteger sends ties to the even integer: 5,5 gives 6 but 4,5 gives 4 and -2,5 gives -2.
void TestSizing::wholeNumbersAndProducts()
{
    // Whole number, halves to even.
    QCOMPARE(fx("5.5").roundedToInteger(), qint64(6));
    QCOMPARE(fx("4.5").roundedToInteger(), qint64(4));
    QCOMPARE(fx("5.4").roundedToInteger(), qint64(5));
    QCOMPARE(fx("-2.5").roundedToInteger(), qint64(-2));
    QCOMPARE(fx("-2.6").roundedToInteger(), qint64(-3));
    // Division by 100 rounds halves to even: 0.125 % is 0.00125 m/m.
    QCOMPARE(fx("0.125").dividedBy(100).raw(), qint64(12));
    QCOMPARE(fx("0.135").dividedBy(100).raw(), qint64(14));
    QCOMPARE(fx("0.1").dividedBy(100).raw(), qint64(10));
    // Exact products; overflow is refused.
    QCOMPARE(fx("0.0699").times(1000)->raw(), qint64(699000));
    QCOMPARE(fx("0.0699").times(200)->raw(), qint64(139800));
    QCOMPARE(fx("-0.0001").times(200)->raw(), qint64(-200));
    QVERIFY(!fx("922337203685477").times(1000));
    // 9223372036854775 × 1000 = 9223372036854775000 fits; one more ten-thousandth before the
    // product exceeds 9223372036854775807.
    QVERIFY(fx("922337203685.4775").times(1000).has_value());
    QVERIFY(!fx("922337203685.4776").times(1000));
    QVERIFY(fx("0.0001") < fx("0.0002"));
    QVERIFY(fx("1.5") == Fixed4::fromRaw(15000));
}

// Region and coefficient are list indices, surface and slope are texts as typed; qp is in
// ten-thousandths, and the texts are formatted in French.
void TestSizing::workedExamples_data()
{
    QTest::addColumn<int>("region");
    QTest::addColumn<int>("coefficient");
    QTest::addColumn<QString>("surface");
    QTest::addColumn<QString>("pente");
    QTest::addColumn<qint64>("qp");
    QTest::addColumn<QString>("qpText");
    QTest::addColumn<QString>("totalText");
    QTest::addColumn<QString>("bypassText");

    QTest::newRow("nord, béton, 2000 m², 1 %")
        << 0 << 0 << "2000" << "1" << qint64(699) << "0,070" << "69,90" << "13,98";
    QTest::newRow("centre, toiture, 500 m², flat")
        << 1 << 2 << "500" << "0" << qint64(163) << "0,016" << "16,30" << "3,26";
    QTest::newRow("sud, sable, 10000 m², 5 %")
        << 2 << 3 << "10000" << "5" << qint64(227) << "0,023" << "22,70" << "4,54";
    QTest::newRow("guadeloupe, gravier, 2000 m², 2 %")
        << 3 << 5 << "2000" << "2" << qint64(239) << "0,024" << "23,90" << "4,78";
    QTest::newRow("martinique, gazon dense, 100000 m², 3 %")
        << 4 << 4 << "100000" << "3" << qint64(4438) << "0,444" << "443,80" << "88,76";
    // A zero surface is accepted and gives all zero results, not an error.
    QTest::newRow("empty zone")
        << 0 << 0 << "0" << "1" << qint64(0) << "0,000" << "0,00" << "0,00";
    QTest::newRow("slope with a decimal comma")
        << 0 << 0 << "2000" << "0,5" << qint64(571) << "0,057" << "57,10" << "11,42";
}

void TestSizing::workedExamples()
{
    QFETCH(int, region);
    QFETCH(int, coefficient);
    QFETCH(QString, surface);
    QFETCH(QString, pente);
    QFETCH(qint64, qp);
    QFETCH(QString, qpText);
    QFETCH(QString, totalText);
    QFETCH(QString, bypassText);

    const SizingOutcome out = calculer({region, coefficient, surface, pente});
    QVERIFY(out.ok());
    QCOMPARE(out.result.qp.raw(), qp);
    // Total and bypass must be exact multiples of qp, with no separate rounding.
    QCOMPARE(out.result.total.raw(), qp * 1000);
    QCOMPARE(out.result.bypass.raw(), qp * 200);
    const SizingTexts texts = textesResultat(out.result);
    QCOMPARE(texts.qp, qpText);
    QCOMPARE(texts.total, totalText);
    QCOMPARE(texts.bypass, bypassText);
}

// The order of the checks decides which error wins: region, coefficient, missing surface, missing
// slope, the slope's value, then the surface text.
void TestSizing::checks_data()
{
    QTest::addColumn<int>("region");
    QTest::addColumn<int>("coefficient");
    QTest::addColumn<QString>("surface");
    QTest::addColumn<QString>("pente");
    QTest::addColumn<VexBas::Verification>("expected");

    using V = Verification;
    QTest::newRow("everything missing: region first") << -1 << -1 << "" << "" << V::RegionAbsente;
    QTest::newRow("region outside the list") << 5 << 0 << "2000" << "1" << V::RegionAbsente;
    QTest::newRow("coefficient before surface") << 0 << -1 << "" << "" << V::CoefficientAbsent;
    QTest::newRow("coefficient outside the list") << 0 << 6 << "2000" << "1" << V::CoefficientAbsent;
    QTest::newRow("surface before slope") << 0 << 0 << "" << "" << V::SurfaceAbsente;
    QTest::newRow("slope missing") << 0 << 0 << "2000" << "" << V::PenteAbsente;
    // The slope is rounded to an integer, ties to even, before being compared with 5: 5,5 gives 6
    // and is refused, 5,4 gives 5 and 4,5 gives 4, both accepted.
    QTest::newRow("slope 6") << 0 << 0 << "2000" << "6" << V::PenteTropForte;
    QTest::newRow("slope 9") << 0 << 0 << "2000" << "9" << V::PenteTropForte;
    QTest::newRow("slope 5,5 rounds to 6") << 0 << 0 << "2000" << "5,5" << V::PenteTropForte;
    QTest::newRow("slope checked before surface text") << 0 << 0 << "abc" << "7" << V::PenteTropForte;
    QTest::newRow("slope comma alone") << 0 << 0 << "2000" << "," << V::PenteInvalide;
    QTest::newRow("slope letters") << 0 << 0 << "2000" << "x" << V::PenteInvalide;
    QTest::newRow("slope negative") << 0 << 0 << "2000" << "-1" << V::PenteNegative;
    // A slope too large to parse counts as too strong, and one too negative as negative, rather
    // than as an invalid number.
    QTest::newRow("slope enormous") << 0 << 0 << "2000" << "99999999999999999999" << V::PenteTropForte;
    QTest::newRow("slope enormous negative") << 0 << 0 << "2000" << "-99999999999999999999" << V::PenteNegative;
    QTest::newRow("surface letters") << 0 << 0 << "12a" << "1" << V::SurfaceInvalide;
    QTest::newRow("surface negative") << 0 << 0 << "-5" << "1" << V::SurfaceNegative;
    // Surface texts too large to hold are reported as too large, however many digits they have.
    QTest::newRow("hectares out of range") << 0 << 0 << "100000000000000000000" << "1" << V::SurfaceTropGrande;
    QTest::newRow("hundreds of digits") << 0 << 0 << QString(400, QLatin1Char('9')) << "1" << V::SurfaceTropGrande;
    // The hectares fit, QP × 1000 does not.
    QTest::newRow("flows out of range") << 4 << 2 << "9000000000000000000" << "5" << V::SurfaceTropGrande;
    QTest::newRow("slope 5,4 passes") << 0 << 0 << "2000" << "5,4" << V::Reussie;
    QTest::newRow("slope 4,5 passes") << 0 << 0 << "2000" << "4,5" << V::Reussie;
}

void TestSizing::checks()
{
    QFETCH(int, region);
    QFETCH(int, coefficient);
    QFETCH(QString, surface);
    QFETCH(QString, pente);
    QFETCH(VexBas::Verification, expected);
    QCOMPARE(calculer({region, coefficient, surface, pente}).verification, expected);
}

void TestSizing::checkMessagesAndFocus()
{
    using V = Verification;
    using C = ControleSaisie;
    // The first five checks must give these exact French messages; the rest need only some
    // non-empty message. focus is the input control the check points back to.
    const struct
    {
        V v;
        const char16_t *message;
        C focus;
    } table[] = {
        {V::RegionAbsente, u"Choisissez votre région !", C::Region},
        {V::CoefficientAbsent, u"Choisissez le coefficient de ruissellement", C::Coefficient},
        {V::SurfaceAbsente, u"Indiquez la surface de la zone à traiter", C::Surface},
        {V::PenteAbsente, u"Indiquez la pente de la zone à traiter", C::Pente},
        {V::PenteTropForte, u"La pente à traiter ne peut pas être supérieur à 5 %", C::Pente},
        {V::PenteInvalide, nullptr, C::Pente},
        {V::PenteNegative, nullptr, C::Pente},
        {V::SurfaceInvalide, nullptr, C::Surface},
        {V::SurfaceNegative, nullptr, C::Surface},
        {V::SurfaceTropGrande, nullptr, C::Surface},
    };
    for (const auto &row : table) {
        if (row.message)
            QCOMPARE(messageVerification(row.v), QString::fromUtf16(row.message));
        else
            QVERIFY(!messageVerification(row.v).isEmpty());
        QCOMPARE(controleVerification(row.v), row.focus);
    }
    // A successful check points to no control.
    QCOMPARE(controleVerification(V::Reussie), C::Aucun);
}

// Flows are in C-locale text. Each model's upper bound is inclusive; any flow above 100 or below
// zero has no model, which is shown here as an empty text.
void TestSizing::models_data()
{
    QTest::addColumn<QString>("flow");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("bypass");

    QTest::newRow("empty zone") << "0" << "sh1-5" << "sh1-5b";
    QTest::newRow("1.5 is still the first") << "1.5" << "sh1-5" << "sh1-5b";
    QTest::newRow("just above 1.5") << "1.5001" << "sh3" << "sh3b";
    QTest::newRow("1.52") << "1.52" << "sh3" << "sh3b";
    QTest::newRow("1.6") << "1.6" << "sh3" << "sh3b";
    QTest::newRow("13.98") << "13.98" << "sh15" << "sh15b";
    QTest::newRow("69.9") << "69.9" << "sh70" << "sh70b";
    QTest::newRow("100") << "100" << "sh100" << "sh100b";
    QTest::newRow("100.0001") << "100.0001" << "" << "";
    QTest::newRow("100.02") << "100.02" << "" << "";
    QTest::newRow("100.1") << "100.1" << "" << "";
    QTest::newRow("negative") << "-0.0001" << "" << "";
}

void TestSizing::models()
{
    QFETCH(QString, flow);
    QFETCH(QString, total);
    QFETCH(QString, bypass);
    const Fixed4 q = Fixed4::fromText(flow, QLocale::c()).value;
    QCOMPARE(modeleTraitementTotal(q).value_or(QString()), total);
    // The bypass name is the total name followed by "b".
    QCOMPARE(modeleTraitementByPass(q).value_or(QString()), bypass);
}

void TestSizing::everyModelBoundary()
{
    // The range table as the maker publishes it: each bound belongs to its own
    // model, one ten-thousandth above it to the next.
    const QStringList names = {
        QStringLiteral("sh1-5"), QStringLiteral("sh3"), QStringLiteral("sh5"),
        QStringLiteral("sh6"), QStringLiteral("sh8"), QStringLiteral("sh10"),
    };
    const double bounds[] = {1.5, 3, 5, 6, 8, 10};
    QStringList all = names;
    QList<double> allBounds(std::begin(bounds), std::end(bounds));
    // Adds the bounds 15 to 100 in steps of 5, which with the six small bounds makes the 24
    // models.
    for (int b = 15; b <= 100; b += 5) {
        all << QStringLiteral("sh%1").arg(b);
        allBounds << b;
    }
    QCOMPARE(all.size(), 24);
    for (int i = 0; i < all.size(); ++i) {
        // These bounds are whole numbers or 1,5, so fromDouble converts them exactly and always
        // returns a value.
        const Fixed4 bound = *Fixed4::fromDouble(allBounds[i]);
        QCOMPARE(modeleTraitementTotal(bound).value_or(QString()), all[i]);
        const Fixed4 above = Fixed4::fromRaw(bound.raw() + 1);
        // One ten-thousandth above 100 there is no next model, so an empty text is expected.
        const QString next = i + 1 < all.size() ? all[i + 1] : QString();
        QCOMPARE(modeleTraitementTotal(above).value_or(QString()), next);
    }
}

void TestSizing::lists()
{
    // Each list is a title line, then a 24-space indent and "- model", both ending in CR LF; a
    // default-constructed Fixed4 falls in the first range.
    const QString pad(24, QLatin1Char(' '));
    QCOMPARE(ListeTraitementTotal(Fixed4()),
             QStringLiteral("Traitement total :\r\n") + pad + QStringLiteral("- sh1-5\r\n"));
    QCOMPARE(ListeTraitementTotal(fx("69.9")),
             QStringLiteral("Traitement total :\r\n                        - sh70\r\n"));
    QCOMPARE(ListeTraitementByPass(fx("13.98")),
             QStringLiteral("Traitement avec By-Pass :\r\n                        - sh15b\r\n"));
    // Outside the models the whole list is replaced by a single message with no line ending.
    QCOMPARE(ListeTraitementTotal(fx("100.1")),
             QStringLiteral("Séparateur hors normes. Consultez Vexomar !"));
    QCOMPARE(ListeTraitementByPass(fx("100.02")),
             QStringLiteral("Séparateur hors normes. Consultez Vexomar !"));
}

// The sheet sizes follow coarser steps than the models (3, 6, 10, then every 5 up to 100): 8,5
// gives 10 although a sh10 model sits above sh8. Bounds are inclusive, and an empty text means no
// size.
void TestSizing::sheetSizes_data()
{
    QTest::addColumn<QString>("flow");
    QTest::addColumn<QString>("size");

    QTest::newRow("0") << "0" << "3";
    QTest::newRow("3.00") << "3" << "3";
    QTest::newRow("3.01") << "3.01" << "6";
    QTest::newRow("6") << "6" << "6";
    QTest::newRow("8.50, coarser than the models") << "8.5" << "10";
    QTest::newRow("10.0001") << "10.0001" << "15";
    QTest::newRow("15") << "15" << "15";
    QTest::newRow("15.01") << "15.01" << "20";
    QTest::newRow("95.01") << "95.01" << "100";
    QTest::newRow("100.00") << "100" << "100";
    QTest::newRow("100.01") << "100.01" << "";
    QTest::newRow("negative") << "-0.01" << "";
}

void TestSizing::sheetSizes()
{
    QFETCH(QString, flow);
    QFETCH(QString, size);
    QCOMPARE(TailleFiche(Fixed4::fromText(flow, QLocale::c()).value), size);
}

// No GUI is needed; the moc include is required because the Q_OBJECT class is declared in this
// .cpp file.
QTEST_GUILESS_MAIN(TestSizing)
#include "tst_sizing.moc"
