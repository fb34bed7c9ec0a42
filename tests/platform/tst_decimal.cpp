/*
 * Unit tests for a fixed-point Decimal type whose value is a signed 64-bit count of millionths,
 * read back through units(). Each table function pairs with the test of the same name, which
 * fetches one row at a time. The rows pin four behaviours: how leading numbers are parsed, how
 * rounding works when printing, that arithmetic is exact, and that any result outside the 64-bit
 * range throws DecimalOverflow instead of wrapping.
 */
#include "Decimal.h"
#include <QTest>
#include <functional>

class TestDecimal : public QObject {
    Q_OBJECT
private slots:
    void leadingNumber_data();
    void leadingNumber();
    void formatting_data();
    void formatting();
    void arithmetic();
    void strictParse();
    void overflowRefused_data();
    void overflowRefused();
    void edgeOfRangeStaysExact();
};

// fromText reads the longest leading number and ignores the rest of the string. Text with no
// digits yields 0. Digits past the sixth decimal are cut, so "0.0000009" becomes 0 rather than
// rounding to 0.000001.
void TestDecimal::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value");
    QTest::newRow("empty") << ""
                           << "0";
    QTest::newRow("blanks then number") << "   12.5"
                                        << "12.5";
    QTest::newRow("stops at letter") << "12.5kg"
                                     << "12.5";
    QTest::newRow("second point stops") << "1.2.3"
                                        << "1.2";
    QTest::newRow("negative") << "-0.75"
                              << "-0.75";
    QTest::newRow("plus sign") << "+3"
                               << "3";
    QTest::newRow("not a number") << "abc"
                                  << "0";
    QTest::newRow("lone point") << "."
                                << "0";
    QTest::newRow("point first") << ".5"
                                 << "0.5";
    QTest::newRow("comma stops") << "1,234.00"
                                 << "1";
    QTest::newRow("digits past sixth decimal dropped") << "0.0000009"
                                                       << "0";
    QTest::newRow("big amount") << "98765432101.25"
                                << "98765432101.25";
}

void TestDecimal::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(QString, value);
    QCOMPARE(Decimal::fromText(text).toString(), value);
}

// The expected texts round half away from zero at the requested place: "-2.345" to 2 places gives
// "-2.35", and "-0.001" gives "0.00" with no minus sign.
void TestDecimal::formatting_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::newRow("two places") << "12.5" << 2 << "12.50";
    QTest::newRow("half up") << "2.345" << 2 << "2.35";
    QTest::newRow("half away from zero negative") << "-2.345" << 2 << "-2.35";
    QTest::newRow("below half") << "2.3449" << 2 << "2.34";
    QTest::newRow("three places") << "0.0005" << 3 << "0.001";
    QTest::newRow("whole") << "7" << 0 << "7";
    QTest::newRow("whole rounds") << "7.5" << 0 << "8";
    QTest::newRow("zero") << "0" << 2 << "0.00";
    QTest::newRow("tiny negative rounds to zero") << "-0.001" << 2 << "0.00";
    // Rounded once from the typed text, never first at the sixth decimal and again here.
    QTest::newRow("long text below half") << "0.0049999999" << 2 << "0.00";
    QTest::newRow("long text negative below half") << "-2.3449999999" << 2 << "-2.34";
    QTest::newRow("long text at half") << "0.0050000001" << 2 << "0.01";
}

void TestDecimal::formatting()
{
    QFETCH(QString, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(Decimal::fromText(value).toText(decimals), text);
}

void TestDecimal::arithmetic()
{
    // 0.1 + 0.2 is exactly 0.3 here, unlike in floating point.
    QCOMPARE((Decimal::fromText("0.1") + Decimal::fromText("0.2")).toString(), QString("0.3"));
    // 1234.567 × 38.25 is exactly 47222.18775, which prints as 47222.19 at two places.
    QCOMPARE((Decimal::fromText("1234.567") * Decimal::fromText("38.25")).toText(2), QString("47222.19"));
    QCOMPARE((Decimal::fromText("10") / Decimal::fromText("3")).toText(6), QString("3.333333"));
    // Dividing by a default-constructed (zero) Decimal is expected to give 0 rather than throw.
    QCOMPARE((Decimal::fromText("10") / Decimal()).toString(), QString("0"));
    QVERIFY(Decimal::fromText("2.50") == Decimal::fromText("2.5"));
    QVERIFY(Decimal::fromText("-1") < Decimal());
    // truncated() drops the fraction toward zero, so -7.9 gives -7, not -8.
    QCOMPARE(Decimal::fromText("-7.9").truncated(), qint64(-7));
}

// Unlike fromText, tryParse rejects trailing junk, empty text and a lone sign, though it allows
// surrounding blanks.
void TestDecimal::strictParse()
{
    Decimal d;
    QVERIFY(Decimal::tryParse(" 12.30 ", &d));
    QCOMPARE(d.toText(2), QString("12.30"));
    QVERIFY(!Decimal::tryParse("12.3x", &d));
    QVERIFY(!Decimal::tryParse("", &d));
    QVERIFY(!Decimal::tryParse("-", &d));
    d = Decimal::fromInt(5);
    // 9999999999999.999 is above the largest value, 9223372036854.775807. A refused parse must
    // leave the target unchanged, which the next check confirms still holds 5.
    QVERIFY(!Decimal::tryParse("9999999999999.999", &d));
    QCOMPARE(d, Decimal::fromInt(5));
}

void TestDecimal::overflowRefused_data()
{
    QTest::addColumn<std::function<Decimal()>>("operation");
    // The extreme unit counts are the range ends, 9223372036854.775807 and -9223372036854.775808.
    // Each row steps just past one of them.
    const Decimal max = Decimal::fromUnits(INT64_MAX);
    const Decimal min = Decimal::fromUnits(INT64_MIN);
    QTest::newRow("weight times rate") << std::function<Decimal()>([] {
        // 99999999 × 99999 is about 9.9999e12, above the roughly 9.2234e12 limit.
        return Decimal::fromText("99999999") * Decimal::fromText("99999");
    });
    QTest::newRow("sum") << std::function<Decimal()>([max] { return max + Decimal::fromUnits(1); });
    QTest::newRow("difference") << std::function<Decimal()>([min] { return min - Decimal::fromUnits(1); });
    QTest::newRow("running sum") << std::function<Decimal()>([max] {
        Decimal d = max;
        d += Decimal::fromUnits(1);
        return d;
    });
    QTest::newRow("running difference") << std::function<Decimal()>([min] {
        Decimal d = min;
        d -= Decimal::fromUnits(1);
        return d;
    });
    QTest::newRow("negation") << std::function<Decimal()>([min] { return -min; });
    // Dividing by 0.5 doubles max, so the quotient cannot fit.
    QTest::newRow("quotient") << std::function<Decimal()>([max] { return max / Decimal::fromText("0.5"); });
    QTest::newRow("whole number") << std::function<Decimal()>([] { return Decimal::fromInt(9'300'000'000'000); });
    // max rounded to 2 places would be 9223372036854.78, which is above max.
    QTest::newRow("rounded up past the edge") << std::function<Decimal()>([max] { return max.rounded(2); });
    QTest::newRow("thirteen digits and three decimals") << std::function<Decimal()>([] {
        return Decimal::fromText("9999999999999.999");
    });
    QTest::newRow("negative text") << std::function<Decimal()>([] { return Decimal::fromText("-9999999999999"); });
    QTest::newRow("thirty digits") << std::function<Decimal()>([] {
        return Decimal::fromText("123456789012345678901234567890");
    });
}

// A row passes only if the operation throws DecimalOverflow carrying the shared message. If a
// value comes back, the test fails and reports the wrapped number.
void TestDecimal::overflowRefused()
{
    QFETCH(std::function<Decimal()>, operation);
    try {
        const Decimal d = operation();
        QFAIL(qPrintable(QStringLiteral("wrapped to ") + d.toString()));
    } catch (const DecimalOverflow &e) {
        QCOMPARE(QString::fromLatin1(e.what()), Decimal::overflowMessage());
    }
    // The message text is pinned exactly, trailing blanks included.
    QCOMPARE(Decimal::overflowMessage(), QString("The number is too large.   "));
}

void TestDecimal::edgeOfRangeStaysExact()
{
    const Decimal big = Decimal::fromText("9223372036854.775807");
    // All six decimals fit, so the text maps exactly onto the largest unit count.
    QCOMPARE(big.units(), INT64_MAX);
    // Showing the largest number rounds in wider arithmetic instead of refusing.
    QCOMPARE(big.toText(2), QString("9223372036854.78"));
    // Here too, rounding the smallest value away from zero goes past the range without a throw.
    QCOMPARE(Decimal::fromText("-9223372036854.775808").toText(0), QString("-9223372036855"));
    // 999999 × 999999 = 999998000001 stays in range, so large products that fit are not refused.
    QCOMPARE((Decimal::fromText("999999") * Decimal::fromText("999999")).toText(2), QString("999998000001.00"));
}

// Runs the test object without creating a QApplication.
QTEST_APPLESS_MAIN(TestDecimal)
#include "tst_decimal.moc"
