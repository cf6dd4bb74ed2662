#include "RefusalMessages.h"
#include "VisibleText.h"

#include <QTest>

// Text from a file or the command line, put into a one-line message.
class tst_VisibleText : public QObject {
    Q_OBJECT

private slots:
    void controlCharactersBecomeEscapes_data();
    void controlCharactersBecomeEscapes();
    void refusalQuotesTheEnteredTextVisibly();
};

void tst_VisibleText::controlCharactersBecomeEscapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << QStringLiteral("ANNA MARIA") << QStringLiteral("ANNA MARIA");
    QTest::newRow("line feed") << QStringLiteral("5\nsecond line") << QStringLiteral("5\\x0asecond line");
    QTest::newRow("carriage return and tab") << QStringLiteral("a\r\tb") << QStringLiteral("a\\x0d\\x09b");
    QTest::newRow("escape sequence") << QStringLiteral("\x1b[31mred") << QStringLiteral("\\x1b[31mred");
    QTest::newRow("nul") << QString(QChar(0)) << QStringLiteral("\\x00");
    QTest::newRow("delete") << QStringLiteral("\x7f") << QStringLiteral("\\x7f");
    QTest::newRow("C1 control") << QString(QChar(0x9b)) + QStringLiteral("2J") << QStringLiteral("\\x9b2J");
    QTest::newRow("line separator") << QStringLiteral("a") + QChar(0x2028) + QStringLiteral("b")
                                    << QStringLiteral("a\\u2028b");
    QTest::newRow("paragraph separator") << QString(QChar(0x2029)) << QStringLiteral("\\u2029");
    QTest::newRow("letters beyond ASCII stay")
        << QStringLiteral("Path of H\u00e9 \u00bf") << QStringLiteral("Path of H\u00e9 \u00bf");
    QTest::newRow("backslash stays") << QStringLiteral("a\\x0a") << QStringLiteral("a\\x0a");
}

void tst_VisibleText::controlCharactersBecomeEscapes()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(withVisibleControlCharacters(text), shown);
}

void tst_VisibleText::refusalQuotesTheEnteredTextVisibly()
{
    QCOMPARE(refusalMessage(BirthDetailsRefusal::DayNotListed, QStringLiteral("5\n\x1b[31m")),
        QStringLiteral("The day must be one of 1 to 31, not \"5\\x0a\\x1b[31m\"."));
    QCOMPARE(refusalMessage(BirthDetailsRefusal::MonthNotListed, QStringLiteral("Mar\rch")),
        QStringLiteral("The month must be an English month name such as March, not \"Mar\\x0dch\"."));
}

QTEST_GUILESS_MAIN(tst_VisibleText)
#include "tst_visibletext.moc"
