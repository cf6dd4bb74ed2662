// Feeds arbitrary bytes to the update reminder as its settings file: whatever
// the file holds, the check must neither crash nor ask on two starts in a row.
#include "RecordingUiServices.h"
#include "UpdateReminder.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_reminderdate";
    static char* argv[] = { name, nullptr };
    static QCoreApplication app(argc, argv);
    static QTemporaryDir folder;

    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)decodeStoredReminderDate(QString::fromLatin1(bytes));
    (void)decodeStoredReminderDate(QString::fromUtf8(bytes));

    const QString path = folder.filePath(QStringLiteral("settings.ini"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(bytes.data(), bytes.size());
    }
    // Every question is answered No, as an empty queue answers it.
    RecordingUiServices services;
    const QDate today(2026, 12, 12);
    for (int start = 0; start < 2; ++start) {
        QSettings settings(path, QSettings::IniFormat);
        CheckForUpdateReminder(services, settings, today);
    }
    if (services.messages.size() > 1)
        std::abort();
    return 0;
}
