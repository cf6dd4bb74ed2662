#include "BirthDetails.h"

#include <QTest>

class tst_BirthDetails : public QObject {
    Q_OBJECT

private slots:
    void nameKeyFilter_data();
    void nameKeyFilter();
    void validation_data();
    void validation();
    void monthPositions();
    void trimming_data();
    void trimming();
};

void tst_BirthDetails::nameKeyFilter_data()
{
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("entered"); // 0 = refused

    QTest::newRow("capital A") << int('A') << int('A');
    QTest::newRow("capital Z") << int('Z') << int('Z');
    QTest::newRow("small a becomes A") << int('a') << int('A');
    QTest::newRow("small z becomes Z") << int('z') << int('Z');
    QTest::newRow("backspace") << 8 << 8;
    QTest::newRow("Enter") << 13 << 13;
    QTest::newRow("space") << 32 << 32;
    QTest::newRow("digit 0") << int('0') << 0;
    QTest::newRow("digit 9") << int('9') << 0;
    QTest::newRow("apostrophe") << int('\'') << 0;
    QTest::newRow("hyphen") << int('-') << 0;
    QTest::newRow("at sign, just below A") << int('@') << 0;
    QTest::newRow("bracket, just above Z") << int('[') << 0;
    QTest::newRow("backquote, just below a") << int('`') << 0;
    QTest::newRow("brace, just above z") << int('{') << 0;
    QTest::newRow("Esc") << 27 << 0;
    QTest::newRow("copy chord") << 3 << 0;
    QTest::newRow("cut chord") << 24 << 0;
    QTest::newRow("paste chord") << 22 << 0;
    QTest::newRow("tab") << 9 << 0;
    QTest::newRow("line feed") << 10 << 0;
    QTest::newRow("e acute") << 0xE9 << 0;
    QTest::newRow("code 128") << 128 << 0;
    QTest::newRow("code 255") << 255 << 0;
}

void tst_BirthDetails::nameKeyFilter()
{
    QFETCH(int, typed);
    QFETCH(int, entered);
    const NameKeyVerdict verdict = filterNameKey(typed);
    QCOMPARE(verdict.refused(), entered == 0);
    if (entered != 0)
        QCOMPARE(*verdict.accepted, entered);
}

void tst_BirthDetails::validation_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("month"); // 1-based
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("message"); // empty = accepted
    QTest::addColumn<bool>("focusName");

    const QString nameMessage = QString::fromLatin1(kEnterNameMessage.data());
    const QString dateMessage = QString::fromLatin1(kCorrectDateMessage.data());

    QTest::newRow("preset 1 January") << "ANNA" << 1 << 1 << QString() << false;
    QTest::newRow("empty name") << "" << 3 << 5 << nameMessage << true;
    QTest::newRow("empty name wins over 31 February") << "" << 2 << 31 << nameMessage << true;
    QTest::newRow("name of blanks passes") << "   " << 3 << 5 << QString() << false;
    QTest::newRow("30 February") << "ANNA" << 2 << 30 << dateMessage << false;
    QTest::newRow("31 February") << "ANNA" << 2 << 31 << dateMessage << false;
    QTest::newRow("29 February, no leap-year rule") << "ANNA" << 2 << 29 << QString() << false;
    QTest::newRow("31 April") << "ANNA" << 4 << 31 << dateMessage << false;
    QTest::newRow("31 June") << "ANNA" << 6 << 31 << dateMessage << false;
    QTest::newRow("31 September") << "ANNA" << 9 << 31 << dateMessage << false;
    QTest::newRow("31 November") << "ANNA" << 11 << 31 << dateMessage << false;
    QTest::newRow("30 April") << "ANNA" << 4 << 30 << QString() << false;
    QTest::newRow("30 November") << "ANNA" << 11 << 30 << QString() << false;
    for (int month : { 1, 3, 5, 7, 8, 10, 12 }) {
        const QByteArray row = "31 of " + QByteArray(kMonthNames[month - 1].data());
        QTest::newRow(row.constData()) << "ANNA" << month << 31 << QString() << false;
    }
}

void tst_BirthDetails::validation()
{
    QFETCH(QString, name);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QString, message);
    QFETCH(bool, focusName);

    const std::string nameText = name.toStdString();
    const auto refusal = ValidateBirthDetails(nameText, month - 1, day - 1);
    QCOMPARE(refusal.has_value(), !message.isEmpty());
    if (refusal) {
        QCOMPARE(QString::fromLatin1(refusal->message.data(), int(refusal->message.size())), message);
        QCOMPARE(refusal->focus == FocusAfterRefusal::NameBox, focusName);
    }
}

void tst_BirthDetails::monthPositions()
{
    QCOMPARE(monthPosition("January"), std::optional<int>(0));
    QCOMPARE(monthPosition("April"), std::optional<int>(3));
    QCOMPARE(monthPosition("December"), std::optional<int>(11));
    QVERIFY(!monthPosition("march").has_value());
    QVERIFY(!monthPosition("").has_value());
}

void tst_BirthDetails::trimming_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("plain") << "JOHN ONEIL"
                           << "JOHN ONEIL";
    QTest::newRow("surrounding blanks") << "  JOHN ONEIL "
                                        << "JOHN ONEIL";
    QTest::newRow("blanks only") << "    "
                                 << "";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_BirthDetails::trimming()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QCOMPARE(QString::fromStdString(trimmedName(typed.toStdString())), stored);
}

QTEST_APPLESS_MAIN(tst_BirthDetails)
#include "tst_birthdetails.moc"
