/*
 * Wraps another UiServices so that message boxes close themselves: showMessage starts a timer,
 * then hands the call to the wrapped services, whose box runs its own modal loop. The timer fires
 * inside that loop, writes the box's title, icon word and text to stderr as one line, then clicks
 * its Escape button or rejects it. Every other call passes straight through.
 */
#include "AutoAnsweringUiServices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

namespace {

// Critical is written as "error"; NoIcon, and any value not listed, as "none".
QString iconName(QMessageBox::Icon icon)
{
    switch (icon) {
    case QMessageBox::Information:
        return QStringLiteral("information");
    case QMessageBox::Critical:
        return QStringLiteral("error");
    case QMessageBox::Warning:
        return QStringLiteral("warning");
    case QMessageBox::Question:
        return QStringLiteral("question");
    case QMessageBox::NoIcon:
        break;
    }
    return QStringLiteral("none");
}

} // namespace

AutoAnsweringUiServices::AutoAnsweringUiServices(UiServices& services)
    : m_services(services)
{
}

MessageAnswer AutoAnsweringUiServices::showMessage(
    QWidget* parent, const QString& text, MessageIcon icon, MessageButtons buttons)
{
    // The box runs its own event loop; this timer answers it from there as
    // soon as it is the active modal window.
    QTimer answerer;
    answerer.setInterval(20);
    // The timer is its own context object, so the connection ends when showMessage returns.
    QObject::connect(&answerer, &QTimer::timeout, &answerer, [&answerer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Stopping first means each box is reported and answered once.
        answerer.stop();
        const QString line = QStringLiteral("auto-answered message box: title=\"%1\" icon=%2 text=\"%3\"\n")
                                 .arg(box->windowTitle(), iconName(box->icon()), box->text());
        std::fputs(line.toLocal8Bit().constData(), stderr);
        // Flushing puts the line on the pipe even if the process ends right after.
        std::fflush(stderr);
        if (QAbstractButton* escape = box->escapeButton())
            escape->click();
        else
            box->reject();
    });
    answerer.start();
    return m_services.showMessage(parent, text, icon, buttons);
}

QString AutoAnsweringUiServices::chooseFile(QWidget* parent, const FileDialogRequest& request)
{
    return m_services.chooseFile(parent, request);
}

bool AutoAnsweringUiServices::choosePrinter(QWidget* parent, QPrinter& printer, PrintRange preselected)
{
    return m_services.choosePrinter(parent, printer, preselected);
}

void AutoAnsweringUiServices::openUrl(const QUrl& address) { m_services.openUrl(address); }
