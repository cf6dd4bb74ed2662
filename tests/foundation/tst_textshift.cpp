#include "RequiredTool.h"
#include "TextShift.h"

#include "BirthDetails.h"

#include <QStringDecoder>
#include <QTest>

#include <array>

namespace {

QByteArray bytes(std::initializer_list<int> codes)
{
    QByteArray result;
    for (const int code : codes)
        result.append(char(code));
    return result;
}

QString character(char32_t codePoint) { return QString::fromUcs4(&codePoint, 1); }

} // namespace

class tst_TextShift : public QObject {
    Q_OBJECT

private slots:
    void encodesKnownTexts_data();
    void encodesKnownTexts();
    void monthNamesStayInTheirRanges_data();
    void monthNamesStayInTheirRanges();
    void everyStorableCodeRoundTrips();
    void codePageAgreesWithWindows1252();
    void encodingDropsWhatItCannotStore_data();
    void encodingDropsWhatItCannotStore();
    void decodingDropsCodesBelowTheOffset();
    void textFormDecodesWhatItEncoded_data();
    void textFormDecodesWhatItEncoded();
    void reportsUnstorableCharactersOnce_data();
    void reportsUnstorableCharactersOnce();
};

void tst_TextShift::encodesKnownTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("encodedText");

    QTest::newRow("abc") << u"abc"_qs << bytes({ 182, 183, 184 }) << u"\u00B6\u00B7\u00B8"_qs;
    QTest::newRow("capitals A and Z") << u"AZ"_qs << bytes({ 150, 175 }) << u"\u2013\u00AF"_qs;
    QTest::newRow("blank") << u" "_qs << bytes({ 117 }) << u"u"_qs;
    // Stored digits fall among the code page's typographic marks.
    QTest::newRow("digits 0 and 9") << u"09"_qs << bytes({ 133, 142 }) << u"\u2026\u017D"_qs;
    QTest::newRow("month March") << u"March"_qs << bytes({ 162, 182, 199, 184, 189 })
                                 << u"\u00A2\u00B6\u00C7\u00B8\u00BD"_qs;
    QTest::newRow("year 1980") << u"1980"_qs << bytes({ 134, 142, 141, 133 }) << u"\u2020\u017D\u008D\u2026"_qs;
    QTest::newRow("line end characters are shifted too") << u"\r\n"_qs << bytes({ 98, 95 }) << u"b_"_qs;
    QTest::newRow("code 0 becomes 85") << character(0) << bytes({ 85 }) << u"U"_qs;
    QTest::newRow("euro sign, code 128") << u"\u20AC"_qs << bytes({ 213 }) << u"\u00D5"_qs;
    QTest::newRow("highest storable code 170") << u"\u00AA"_qs << bytes({ 255 }) << u"\u00FF"_qs;
    QTest::newRow("empty") << QString() << QByteArray() << QString();
}

void tst_TextShift::encodesKnownTexts()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, stored);
    QFETCH(QString, encodedText);

    QCOMPARE(shiftEncodeToBytes(text), stored);
    QCOMPARE(ShiftEncode(text), encodedText);
    QCOMPARE(shiftDecodeFromBytes(stored), text);
    QCOMPARE(ShiftDecode(encodedText), text);
}

void tst_TextShift::monthNamesStayInTheirRanges_data()
{
    QTest::addColumn<QString>("month");
    for (const std::string_view name : kMonthNames) {
        const QString month = QString::fromLatin1(name.data(), qsizetype(name.size()));
        QTest::newRow(qPrintable(month)) << month;
    }
}

void tst_TextShift::monthNamesStayInTheirRanges()
{
    QFETCH(QString, month);

    const QByteArray stored = shiftEncodeToBytes(month);
    QCOMPARE(stored.size(), month.size());
    // The capital lies in 150..175, the small letters in 182..207.
    QVERIFY(quint8(stored[0]) >= 150 && quint8(stored[0]) <= 175);
    for (qsizetype i = 1; i < stored.size(); ++i) {
        QVERIFY2(quint8(stored[i]) >= 182 && quint8(stored[i]) <= 207, qPrintable(month));
        QCOMPARE(quint8(stored[i]), quint8(month[i].unicode() + 85));
    }
    QCOMPARE(shiftDecodeFromBytes(stored), month);
}

void tst_TextShift::everyStorableCodeRoundTrips()
{
    for (int code = 0; code <= TextShift::kHighestStorableCode; ++code) {
        const QString text = character(TextShift::characterOfSingleByteCode(std::uint8_t(code)));
        const QByteArray stored = shiftEncodeToBytes(text);
        QCOMPARE(stored, bytes({ code + 85 }));
        QCOMPARE(shiftDecodeFromBytes(stored), text);
        QCOMPARE(ShiftDecode(ShiftEncode(text)), text);
        QVERIFY(unstorableCharacters(text).isEmpty());
    }
    for (int code = 0; code <= 255; ++code)
        QCOMPARE(TextShift::singleByteCode(TextShift::characterOfSingleByteCode(std::uint8_t(code))),
            std::optional<std::uint8_t>(std::uint8_t(code)));
}

void tst_TextShift::codePageAgreesWithWindows1252()
{
    QStringDecoder windows1252("windows-1252");
    if (!windows1252.isValid())
        ORVALITH_SKIP_WITHOUT_TOOL("This Qt has no Windows-1252 codec to compare with");
    constexpr std::array<int, 5> unassigned = { 0x81, 0x8D, 0x8F, 0x90, 0x9D };
    for (int code = 0; code <= 255; ++code) {
        if (std::find(unassigned.begin(), unassigned.end(), code) != unassigned.end())
            continue;
        const QString expected = windows1252.decode(bytes({ code }));
        QCOMPARE(character(TextShift::characterOfSingleByteCode(std::uint8_t(code))), expected);
    }
}

void tst_TextShift::encodingDropsWhatItCannotStore_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("stored");

    QTest::newRow("e acute, code 233") << u"H\u00E9"_qs << bytes({ 157 });
    QTest::newRow("code 171, one above the limit") << u"a\u00ABb"_qs << bytes({ 182, 183 });
    QTest::newRow("y diaeresis, code 255") << u"\u00FF"_qs << QByteArray();
    QTest::newRow("outside the code page") << u"A\u0100Z"_qs << bytes({ 150, 175 });
    QTest::newRow("outside the basic plane") << u"A\U0001F600Z"_qs << bytes({ 150, 175 });
    QTest::newRow("lone surrogate") << (u"A"_qs + QChar(0xD800) + u"Z"_qs) << bytes({ 150, 175 });
}

void tst_TextShift::encodingDropsWhatItCannotStore()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, stored);

    QCOMPARE(shiftEncodeToBytes(text), stored);
    QCOMPARE(ShiftEncode(text), TextShift::fromSingleByteCodes(stored));
    QVERIFY(!unstorableCharacters(text).isEmpty());
}

void tst_TextShift::decodingDropsCodesBelowTheOffset()
{
    // 0, CR, LF and 84 are left out; 85 is code 0; 182 is "a".
    const QByteArray stored = bytes({ 0, 13, 10, 84, 85, 182 });
    QCOMPARE(shiftDecodeFromBytes(stored), character(0) + u"a"_qs);
    // Text form: "T" is code 84, "\u00B6" code 182; a character outside the
    // code page is left out as well.
    QCOMPARE(ShiftDecode(u"T\u00B6\u0100"_qs), u"a"_qs);
}

void tst_TextShift::textFormDecodesWhatItEncoded_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("setting key") << u"Duration"_qs;
    QTest::newRow("short date") << u"12/31/2024"_qs;
    QTest::newRow("ISO date") << u"2024-12-31"_qs;
    QTest::newRow("small and capital letters") << u"Kabbalah Reading"_qs;
}

void tst_TextShift::textFormDecodesWhatItEncoded()
{
    QFETCH(QString, text);
    const QString encoded = ShiftEncode(text);
    QVERIFY(encoded != text);
    QCOMPARE(encoded.size(), text.size());
    QCOMPARE(ShiftDecode(encoded), text);
    // The text form is the byte form read in the code page.
    QCOMPARE(TextShift::toSingleByteCodes(encoded), shiftEncodeToBytes(text));
}

void tst_TextShift::reportsUnstorableCharactersOnce_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("unstorable");

    QTest::newRow("typed name") << u"ANNA MARIA"_qs << QString();
    QTest::newRow("small letters and digits") << u"anna 1980"_qs << QString();
    QTest::newRow("accents, each once") << u"JOS\u00C9 REN\u00C9E \u00E9"_qs << u"\u00C9\u00E9"_qs;
    QTest::newRow("outside the code page") << u"\u0100B\u0100"_qs << u"\u0100"_qs;
    QTest::newRow("outside the basic plane") << u"A\U0001F600"_qs << u"\U0001F600"_qs;
}

void tst_TextShift::reportsUnstorableCharactersOnce()
{
    QFETCH(QString, text);
    QFETCH(QString, unstorable);
    QCOMPARE(unstorableCharacters(text), unstorable);
}

QTEST_GUILESS_MAIN(tst_TextShift)
#include "tst_textshift.moc"
