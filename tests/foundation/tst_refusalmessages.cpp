#include "RefusalMessages.h"

#include <QTest>

class tst_RefusalMessages : public QObject {
    Q_OBJECT

private slots:
    void wordsPerRefusal_data();
    void wordsPerRefusal();
};

void tst_RefusalMessages::wordsPerRefusal_data()
{
    QTest::addColumn<int>("refusal");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("message");

    // The window's own words, letter for letter, the double blank included.
    QTest::newRow("not a letter") << int(BirthDetailsRefusal::NotALetter) << QString()
                                  << QStringLiteral("Please Enter only Letters");
    QTest::newRow("empty name") << int(BirthDetailsRefusal::EmptyName) << QString()
                                << QStringLiteral("Please Enter  Your Name !");
    QTest::newRow("impossible date") << int(BirthDetailsRefusal::ImpossibleDate) << QString()
                                     << QStringLiteral("Please Enter Correct Date of Birth !");
    // Texts no list shows come only from the command line, and are quoted.
    QTest::newRow("day") << int(BirthDetailsRefusal::DayNotListed) << QStringLiteral("05")
                         << QStringLiteral("The day must be one of 1 to 31, not \"05\".");
    QTest::newRow("month") << int(BirthDetailsRefusal::MonthNotListed) << QStringLiteral("march")
                           << QStringLiteral("The month must be an English month name such as March, not \"march\".");
    QTest::newRow("year") << int(BirthDetailsRefusal::YearNotListed) << QStringLiteral("2051")
                          << QStringLiteral("The year must be one of 1900 to 2050, not \"2051\".");
    QTest::newRow("a quoted text is not expanded again")
        << int(BirthDetailsRefusal::DayNotListed) << QStringLiteral("%1%2")
        << QStringLiteral("The day must be one of 1 to 31, not \"%1%2\".");
}

void tst_RefusalMessages::wordsPerRefusal()
{
    QFETCH(int, refusal);
    QFETCH(QString, entered);
    QFETCH(QString, message);
    QCOMPARE(refusalMessage(static_cast<BirthDetailsRefusal>(refusal), entered), message);
}

QTEST_APPLESS_MAIN(tst_RefusalMessages)
#include "tst_refusalmessages.moc"
