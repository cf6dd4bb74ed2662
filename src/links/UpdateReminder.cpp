#include "UpdateReminder.h"

#include "TextShift.h"
#include "UiServices.h"
#include "modHelp.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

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
    // cannot bring the question back tomorrow.
    settings.sync();
}

QString applicationName() { return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(); }

} // namespace

QDate decodeStoredReminderDate(const QString& storedValue)
{
    return QDate::fromString(ShiftDecode(storedValue), kDateFormat);
}

void CheckForUpdateReminder(UiServices& services, QSettings& settings, const QDate& today, QWidget* parent)
{
    const QDate stored = readStoredDate(settings);
    if (!stored.isValid()) {
        writeStoredDate(settings, today);
        return;
    }

    // A stored date in the future (the clock was set back) counts as well.
    if (qAbs(today.daysTo(stored)) <= kQuietDays)
        return;

    const MessageAnswer answer = services.showMessage(parent,
        QStringLiteral("There maybe an update to this software available") + QChar(u'\r')
            + QStringLiteral("Do you want to check for an update?"),
        MessageIcon::Information, MessageButtons::YesNo);
    writeStoredDate(settings, today);
    if (answer == MessageAnswer::Yes)
        modHelp::OpenDownloadPage(services);
}

void CheckForUpdateReminder(UiServices& services)
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kOrganization, applicationName());
    CheckForUpdateReminder(services, settings, QDate::currentDate());
}
