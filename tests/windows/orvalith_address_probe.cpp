// orvalith-address-probe: every web address the windows open or show, one a
// line, for the test that builds the program with other sites and checks that
// every one of them moved. It clicks each link label of the birth-details,
// frame, report and About windows, triggers each item of their menu bars but
// File and About, and answers Yes to an update reminder, with a recording
// browser. Lines are "opens<TAB>WINDOW/CONTROL<TAB>ADDRESS" for each page
// opened and "shows<TAB>WINDOW/CONTROL<TAB>TEXT" for each label's text and the
// report's first line. Never installed.
#include "LinkLabel.h"
#include "Reading.h"
#include "RecordingUiServices.h"
#include "UpdateReminder.h"
#include "frmAbout.h"
#include "frmMain.h"
#include "frmMdi.h"
#include "frmSave.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTextEdit>

#include <cstdio>
#include <optional>

namespace {

void line(const char* kind, const QString& where, const QString& value)
{
    QString flat = value;
    flat.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\t'), QLatin1Char(' '));
    std::printf("%s\t%s\t%s\n", kind, qPrintable(where), qPrintable(flat));
}

// Reports what `trigger` opened, under the name `where`.
void reportOpened(RecordingUiServices& services, const QString& where, const std::function<void()>& trigger)
{
    services.openedUrls.clear();
    trigger();
    for (const QUrl& url : services.openedUrls)
        line("opens", where, url.toString());
    if (services.openedUrls.isEmpty())
        line("opens", where, QString());
}

void probeLabels(RecordingUiServices& services, QWidget& window)
{
    const QString name = window.objectName();
    const QList<QLabel*> labels = window.findChildren<QLabel*>();
    for (int index = 0; index < labels.size(); ++index) {
        QLabel* label = labels.at(index);
        const QString where = name + QLatin1Char('/') + label->objectName();
        if (!label->text().isEmpty())
            line("shows", where, label->text());
        if (auto* link = qobject_cast<LinkLabel*>(label)) {
            if (!link->address().isEmpty())
                line("shows", where + QStringLiteral("@address"), link->address().toString());
            reportOpened(services, where, [link] { link->activate(); });
        }
    }
}

void probeMenus(RecordingUiServices& services, QWidget& window)
{
    for (QMenuBar* bar : window.findChildren<QMenuBar*>()) {
        const QList<QAction*> top = bar->actions();
        for (qsizetype index = 1; index < top.size(); ++index) { // File opens no page
            QAction* action = top.at(index);
            QList<QAction*> items { action };
            if (action->menu())
                items = action->menu()->actions();
            for (QAction* item : items) {
                if (item->isSeparator() || item->objectName() == QLatin1String("mnuAbout"))
                    continue;
                reportOpened(
                    services, window.objectName() + QLatin1Char('/') + item->objectName(), [item] { item->trigger(); });
            }
        }
    }
}

} // namespace

int main(int argc, char* argv[])
{
    // The birth-details window asks about updates as it loads: from a
    // settings folder of its own, where this is always a first start.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QApplication application(argc, argv);
    RecordingUiServices services;

    const BirthDetails details { "ADA", 5, "March", 1980 };
    const std::optional<Reading> reading = ComputeReading(details);
    if (!reading) {
        std::fputs("orvalith-address-probe: no reading\n", stderr);
        return 1;
    }

    frmMain birthDetails(services);
    frmMdi frame(services, *reading);
    frmSave report(services, *reading, details);
    frmAbout about(services);
    for (QWidget* window : std::initializer_list<QWidget*> { &birthDetails, &frame, &report, &about }) {
        probeLabels(services, *window);
        probeMenus(services, *window);
    }
    if (auto* text = report.findChild<QTextEdit*>(QStringLiteral("RTB")))
        line("shows", QStringLiteral("frmSave/RTB"), text->toPlainText().section(QLatin1Char('\n'), 0, 0));

    // The reminder: a first start, then a start three weeks later, answered Yes.
    const QString reminderFile = settings.filePath(QStringLiteral("reminder.conf"));
    const QDate firstStart(2026, 1, 1);
    CheckForUpdateReminder(services, reminderFile, firstStart);
    services.messageAnswers.enqueue(MessageAnswer::Yes);
    reportOpened(services, QStringLiteral("UpdateReminder/Yes"),
        [&] { CheckForUpdateReminder(services, reminderFile, firstStart.addDays(21)); });
    return 0;
}
