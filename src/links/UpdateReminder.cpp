#include "UpdateReminder.h"

#include "TextShift.h"
#include "UiServices.h"
#include "modHelp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The stored date is kept in this plain form; ShiftEncode scrambles it.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
const QString kSection = QStringLiteral("Settings");
const QString kKey = QStringLiteral("Duration");

// The per-user store lives under this organisation folder, with the
// executable's name as the application.
const QString kOrganization = QStringLiteral("Orvalith");

// The question comes once the stored date is this many days away or more.
constexpr qint64 kQuietDays = 14;

QString settingKey() { return kSection + QLatin1Char('/') + ShiftEncode(kKey); }

QDate readStoredDate(const QSettings& settings)
{
    return decodeStoredReminderDate(settings.value(settingKey()).toString());
}

void writeStoredDate(QSettings& settings, const QDate& date)
{
    settings.setValue(settingKey(), ShiftEncode(date.toString(kDateFormat)));
    // On disk before the browser starts, so a crash later in the start-up
    // cannot bring the question back tomorrow. A write that fails anyway
    // (settings.status() after this) is not worth a message at start-up: the
    // checks before the question make it rare, and the worst it does is ask
    // again.
    settings.sync();
}

QString applicationName() { return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(); }

// Where QSettings keeps the per-user settings of an organisation's program in
// its native format on Linux; worked out here, so that the file can be looked
// at before QSettings opens it.
QString userSettingsFile()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    return QFileInfo(
        QDir(folder).filePath(kOrganization + QLatin1Char('/') + applicationName() + QStringLiteral(".conf")))
        .absoluteFilePath();
}

enum class FileKind { Missing, Ordinary, Other };

// What `path` is, found with stat and lstat alone: opening a pipe to look
// would wait for a writer that never comes.
FileKind fileKind(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat target { };
    if (::stat(native.constData(), &target) == 0)
        return S_ISREG(target.st_mode) ? FileKind::Ordinary : FileKind::Other;
    // A link to nothing is something all the same: writing through it would
    // make a file where it leads.
    struct stat link { };
    if (::lstat(native.constData(), &link) != 0 && errno == ENOENT)
        return FileKind::Missing;
    return FileKind::Other;
}

bool mayWrite(const QString& path) { return ::access(QFile::encodeName(path).constData(), W_OK) == 0; }

// Whether files can be made in `folder`, or in the nearest folder above it
// that is there (QSettings makes the missing ones).
bool mayMakeFilesIn(QString folder)
{
    while (!QFileInfo::exists(folder)) {
        const QString above = QFileInfo(folder).absolutePath();
        if (above == folder)
            return false;
        folder = above;
    }
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

// Whether a date written through `settings` would reach the file, judged
// without writing anything. QSettings takes a lock file beside the name it
// was given, and writes a new copy beside the file that name leads to, which
// it then renames over that file: each needs its folder to be writable.
bool mayStore(const QSettings& settings)
{
    const QFileInfo file(settings.fileName());
    switch (fileKind(file.absoluteFilePath())) {
    case FileKind::Missing:
        return mayMakeFilesIn(file.absolutePath());
    case FileKind::Ordinary: {
        const QFileInfo target(file.canonicalFilePath());
        return mayWrite(target.filePath()) && mayMakeFilesIn(file.absolutePath())
            && mayMakeFilesIn(target.absolutePath());
    }
    case FileKind::Other:
        break;
    }
    return false;
}

} // namespace

QDate decodeStoredReminderDate(const QString& storedValue)
{
    return QDate::fromString(ShiftDecode(storedValue), kDateFormat);
}

void CheckForUpdateReminder(UiServices& services, QSettings& settings, const QDate& today, QWidget* parent)
{
    const QDate stored = readStoredDate(settings);
    if (!stored.isValid()) {
        if (mayStore(settings))
            writeStoredDate(settings, today);
        return;
    }

    // A stored date in the future (the clock was set back) counts as well.
    if (qAbs(today.daysTo(stored)) <= kQuietDays)
        return;

    // A question whose date cannot be kept would come back at every start.
    // (QSettings::isWritable() may make a file to find out, so it is asked
    // only here, on the way to the question, and after the cheap checks.)
    if (!mayStore(settings) || !settings.isWritable())
        return;

    const MessageAnswer answer = services.showMessage(parent,
        QStringLiteral("There maybe an update to this software available") + QChar(u'\r')
            + QStringLiteral("Do you want to check for an update?"),
        MessageIcon::Information, MessageButtons::YesNo);
    writeStoredDate(settings, today);
    if (answer == MessageAnswer::Yes)
        modHelp::OpenDownloadPage(services);
}

void CheckForUpdateReminder(UiServices& services, const QString& settingsFile, const QDate& today, QWidget* parent)
{
    // QSettings would read a device or a pipe without end, and write through
    // a link with a new file in place of whatever it leads to (a device, as
    // root). Such a file is left as it is, and the store counts as unwritable.
    if (fileKind(settingsFile) == FileKind::Other)
        return;
    QSettings settings(settingsFile, QSettings::NativeFormat);
    CheckForUpdateReminder(services, settings, today, parent);
}

void CheckForUpdateReminder(UiServices& services)
{
    CheckForUpdateReminder(services, userSettingsFile(), QDate::currentDate());
}

std::function<void()> CheckForUpdateReminderKeepingFirstStart(UiServices& services)
{
    const QString settingsFile = userSettingsFile();
    const QDate today = QDate::currentDate();
    if (fileKind(settingsFile) == FileKind::Other)
        return {};
    {
        QSettings settings(settingsFile, QSettings::NativeFormat);
        if (readStoredDate(settings).isValid()) {
            // Not a first start: the check as ever, question and date at once.
            CheckForUpdateReminder(services, settings, today);
            return {};
        }
    }
    // A first start asks nothing, so its date may wait. Looked at again when
    // written: what is there by then is left alone.
    return [settingsFile, today] {
        if (fileKind(settingsFile) == FileKind::Other)
            return;
        QSettings settings(settingsFile, QSettings::NativeFormat);
        if (!readStoredDate(settings).isValid() && mayStore(settings))
            writeStoredDate(settings, today);
    };
}
