#include "RecordingUiServices.h"
#include "TextShift.h"
#include "UpdateReminder.h"
#include "WebAddresses.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

// Readable failure messages for stored dates; found by argument-dependent
// lookup, so it lives outside any namespace.
static char* toString(const std::optional<QDate>& date)
{
    return QTest::toString(date ? date->toString(Qt::ISODate) : QStringLiteral("no setting"));
}

namespace {

const QString kQuestion
    = QStringLiteral("There maybe an update to this software available\rDo you want to check for an update?");

// Where the setting lives, written out here rather than taken from
// the code under test.
QString settingKey() { return QStringLiteral("Settings/") + ShiftEncode(u"Duration"); }

QString storedText(const QDate& date) { return ShiftEncode(date.toString(QStringLiteral("yyyy-MM-dd"))); }

// The stored date as the program would read it; empty when there is no
// setting, invalid when it holds no date.
std::optional<QDate> storedDate(const QSettings& settings)
{
    if (!settings.contains(settingKey()))
        return std::nullopt;
    return QDate::fromString(ShiftDecode(settings.value(settingKey()).toString()), QStringLiteral("yyyy-MM-dd"));
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Services that look at the settings file on disk at the moment the browser
// is asked to open a page.
class DiskWatchingServices final : public UiServices {
public:
    explicit DiskWatchingServices(QString settingsPath)
        : m_settingsPath(std::move(settingsPath))
    {
    }

    RecordingUiServices recorder;
    QByteArray fileWhenOpening;

    MessageAnswer showMessage(QWidget* parent, const QString& text, MessageIcon icon, MessageButtons buttons) override
    {
        return recorder.showMessage(parent, text, icon, buttons);
    }
    QString chooseFile(QWidget* parent, const FileDialogRequest& request) override
    {
        return recorder.chooseFile(parent, request);
    }
    bool choosePrinter(QWidget* parent, QPrinter& printer, PrintRange preselected) override
    {
        return recorder.choosePrinter(parent, printer, preselected);
    }
    void openUrl(const QUrl& address) override
    {
        fileWhenOpening = fileBytes(m_settingsPath);
        recorder.openUrl(address);
    }
    bool isAnotherInstanceRunning() override { return recorder.isAnotherInstanceRunning(); }
    bool handOverReadingFile(const HandOver& handOver) override { return recorder.handOverReadingFile(handOver); }
    void receiveReadingFiles(std::function<void(const HandOver&)> receiver) override
    {
        recorder.receiveReadingFiles(std::move(receiver));
    }

private:
    QString m_settingsPath;
};

} // namespace

class tst_UpdateReminder : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void check_data();
    void check();
    void unreadableValueCountsAsFirstStart_data();
    void unreadableValueCountsAsFirstStart();
    void truncatedFileCountsAsFirstStart();
    void writesTheDateBeforeOpeningThePage();
    void asksAgainOnlyFifteenDaysAfterAsking();
    void readsBackWhatItWroteThroughTheFile();
    void programSettingsAreNamedAfterTheExecutable();

private:
    QString settingsPath() const { return m_folder->filePath(QStringLiteral("reminder.ini")); }
    std::unique_ptr<QSettings> openSettings() const
    {
        return std::make_unique<QSettings>(settingsPath(), QSettings::IniFormat);
    }

    QTemporaryDir m_programSettingsFolder;
    std::unique_ptr<QTemporaryDir> m_folder;
};

void tst_UpdateReminder::initTestCase()
{
    // The program's own store goes to a throw-away folder, never the user's.
    QVERIFY(m_programSettingsFolder.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_programSettingsFolder.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_programSettingsFolder.path());
}

void tst_UpdateReminder::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

void tst_UpdateReminder::cleanup() { m_folder.reset(); }

void tst_UpdateReminder::check_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<std::optional<QDate>>("stored");
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<QDate>("storedAfter");
    QTest::addColumn<QList<QUrl>>("opened");

    const QDate today(2024, 3, 5);
    const QList<QUrl> nothing;
    const QList<QUrl> download { QUrl(QString::fromLatin1(WebAddresses::kDownloadPage)) };
    const auto yes = MessageAnswer::Yes;
    const auto no = MessageAnswer::No;

    QTest::newRow("first start") << today << std::optional<QDate>() << yes << false << today << nothing;
    QTest::newRow("same day") << today << std::optional(today) << yes << false << today << nothing;
    // 20 February to 5 March 2024 spans the leap day.
    QTest::newRow("14 days ago") << today << std::optional(today.addDays(-14)) << yes << false << today.addDays(-14)
                                 << nothing;
    QTest::newRow("14 days ahead") << today << std::optional(today.addDays(14)) << yes << false << today.addDays(14)
                                   << nothing;
    QTest::newRow("15 days ago, Yes") << today << std::optional(today.addDays(-15)) << yes << true << today << download;
    QTest::newRow("15 days ago, No") << today << std::optional(today.addDays(-15)) << no << true << today << nothing;
    QTest::newRow("15 days ahead, No") << today << std::optional(today.addDays(15)) << no << true << today << nothing;
    QTest::newRow("20 days ahead, Yes") << today << std::optional(today.addDays(20)) << yes << true << today
                                        << download;
    QTest::newRow("15 days ago across new year")
        << QDate(2024, 1, 10) << std::optional(QDate(2023, 12, 26)) << no << true << QDate(2024, 1, 10) << nothing;
    QTest::newRow("14 days ago across new year")
        << QDate(2024, 1, 9) << std::optional(QDate(2023, 12, 26)) << no << false << QDate(2023, 12, 26) << nothing;
    QTest::newRow("years ago, Yes") << today << std::optional(QDate(2009, 7, 1)) << yes << true << today << download;
}

void tst_UpdateReminder::check()
{
    QFETCH(QDate, today);
    QFETCH(std::optional<QDate>, stored);
    QFETCH(MessageAnswer, answer);
    QFETCH(bool, asks);
    QFETCH(QDate, storedAfter);
    QFETCH(QList<QUrl>, opened);

    const auto settings = openSettings();
    if (stored)
        settings->setValue(settingKey(), storedText(*stored));
    RecordingUiServices services;
    services.messageAnswers.enqueue(answer);

    CheckForUpdateReminder(services, *settings, today);

    if (asks) {
        QCOMPARE(services.messages.size(), 1);
        const RecordingUiServices::Message& question = services.messages.constFirst();
        QCOMPARE(question.text, kQuestion);
        QCOMPARE(question.icon, MessageIcon::Information);
        QCOMPARE(question.buttons, MessageButtons::YesNo);
    } else {
        QCOMPARE(services.messageTexts(), QStringList());
    }
    QCOMPARE(storedDate(*settings), std::optional(storedAfter));
    QCOMPARE(services.openedUrls, opened);
}

void tst_UpdateReminder::unreadableValueCountsAsFirstStart_data()
{
    QTest::addColumn<QVariant>("value");

    QTest::newRow("empty") << QVariant(QString());
    QTest::newRow("plain date, not shifted") << QVariant(QStringLiteral("2024-02-01"));
    QTest::newRow("shifted words") << QVariant(ShiftEncode(u"last Tuesday"));
    QTest::newRow("shifted date in another form") << QVariant(ShiftEncode(u"01/02/2024"));
    QTest::newRow("shifted impossible date") << QVariant(ShiftEncode(u"2023-02-30"));
    QTest::newRow("shifted date cut short") << QVariant(ShiftEncode(u"2023-1"));
    QTest::newRow("shifted date with a tail") << QVariant(ShiftEncode(u"2023-12-01x"));
    QTest::newRow("number") << QVariant(42);
    QTest::newRow("list") << QVariant(QStringList { storedText(QDate(2023, 1, 1)), storedText(QDate(2023, 1, 2)) });
}

void tst_UpdateReminder::unreadableValueCountsAsFirstStart()
{
    QFETCH(QVariant, value);
    const QDate today(2024, 3, 5);
    const auto settings = openSettings();
    settings->setValue(settingKey(), value);
    RecordingUiServices services;
    services.messageAnswers.enqueue(MessageAnswer::Yes);

    CheckForUpdateReminder(services, *settings, today);

    QCOMPARE(services.messageTexts(), QStringList());
    QCOMPARE(services.openedUrls, QList<QUrl>());
    QCOMPARE(storedDate(*settings), std::optional(today));

    // Repaired for good: the next start asks nothing either.
    CheckForUpdateReminder(services, *settings, today.addDays(1));
    QCOMPARE(services.messageTexts(), QStringList());
}

void tst_UpdateReminder::truncatedFileCountsAsFirstStart()
{
    const QDate today(2024, 3, 5);
    {
        const auto settings = openSettings();
        settings->setValue(settingKey(), storedText(QDate(2023, 11, 30)));
    }
    // Cut the file off in the middle of the stored date, as a crash while
    // writing would.
    QByteArray bytes = fileBytes(settingsPath());
    const qsizetype end = bytes.trimmed().size();
    QVERIFY(end > 8);
    bytes.truncate(end - 7);
    QFile file(settingsPath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();

    const auto settings = openSettings();
    RecordingUiServices services;
    CheckForUpdateReminder(services, *settings, today);

    QCOMPARE(services.messageTexts(), QStringList());
    QCOMPARE(storedDate(*settings), std::optional(today));
}

void tst_UpdateReminder::writesTheDateBeforeOpeningThePage()
{
    const QDate today(2024, 3, 5);
    const QDate lastAsked = today.addDays(-30);
    {
        const auto settings = openSettings();
        settings->setValue(settingKey(), storedText(lastAsked));
    }
    const QByteArray before = fileBytes(settingsPath());
    DiskWatchingServices services(settingsPath());
    services.recorder.messageAnswers.enqueue(MessageAnswer::Yes);
    // While the question is open, nothing has been written yet.
    QByteArray fileWhileAsking;
    services.recorder.onMessage
        = [&](const RecordingUiServices::Message&) { fileWhileAsking = fileBytes(settingsPath()); };

    const auto settings = openSettings();
    CheckForUpdateReminder(services, *settings, today);

    QCOMPARE(services.recorder.openedUrls.size(), 1);
    QCOMPARE(fileWhileAsking, before);
    // By the time the browser is asked for, today's date is on disk, and
    // nothing is written after it.
    QVERIFY(services.fileWhenOpening != before);
    settings->sync();
    QCOMPARE(services.fileWhenOpening, fileBytes(settingsPath()));
    QCOMPARE(storedDate(*openSettings()), std::optional(today));
}

void tst_UpdateReminder::asksAgainOnlyFifteenDaysAfterAsking()
{
    const QDate asked(2024, 6, 1);
    const auto settings = openSettings();
    settings->setValue(settingKey(), storedText(asked.addDays(-40)));
    RecordingUiServices services;

    struct Start {
        int day; // after the day of the question
        bool asks;
    };
    for (const Start start : { Start { 0, true }, Start { 0, false }, Start { 7, false }, Start { 14, false },
             Start { 15, true }, Start { 15, false }, Start { 29, false }, Start { 30, true } }) {
        const qsizetype questionsBefore = services.messages.size();
        CheckForUpdateReminder(services, *settings, asked.addDays(start.day));
        QVERIFY2(services.messages.size() == questionsBefore + (start.asks ? 1 : 0),
            qPrintable(QStringLiteral("start on day %1").arg(start.day)));
    }
    QCOMPARE(storedDate(*settings), std::optional(asked.addDays(30)));
    QCOMPARE(services.openedUrls, QList<QUrl>());
}

void tst_UpdateReminder::readsBackWhatItWroteThroughTheFile()
{
    const QDate firstStart(2024, 12, 31);
    RecordingUiServices services;
    {
        const auto settings = openSettings();
        CheckForUpdateReminder(services, *settings, firstStart);
    }

    // Neither the key nor the date is legible in the file.
    const QByteArray bytes = fileBytes(settingsPath());
    QVERIFY(bytes.contains("[Settings]"));
    QVERIFY2(!bytes.contains("Duration"), bytes.constData());
    QVERIFY2(!bytes.contains("2024"), bytes.constData());

    const auto settings = openSettings();
    settings->beginGroup(QStringLiteral("Settings"));
    const QStringList keys = settings->childKeys();
    settings->endGroup();
    QCOMPARE(keys.size(), 1);
    QCOMPARE(ShiftDecode(keys.constFirst()), QStringLiteral("Duration"));
    QCOMPARE(storedDate(*settings), std::optional(firstStart));

    // A later start reads the date back: 14 days on, nothing; 15, the question.
    CheckForUpdateReminder(services, *settings, firstStart.addDays(14));
    QCOMPARE(services.messages.size(), 0);
    CheckForUpdateReminder(services, *openSettings(), firstStart.addDays(15));
    QCOMPARE(services.messages.size(), 1);
}

void tst_UpdateReminder::programSettingsAreNamedAfterTheExecutable()
{
    const QString executableName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    RecordingUiServices services;

    CheckForUpdateReminder(services);

    QCOMPARE(services.messageTexts(), QStringList());
    const QSettings written(
        QDir(m_programSettingsFolder.path()).filePath(QStringLiteral("Orvalith/%1.conf").arg(executableName)),
        QSettings::IniFormat);
    QCOMPARE(storedDate(written), std::optional(QDate::currentDate()));
}

QTEST_GUILESS_MAIN(tst_UpdateReminder)
#include "tst_updatereminder.moc"
