#pragma once

#include "WebAddresses.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <functional>

// Helpers shared by the window tests.
namespace WindowTest {

// What runEventLoop returns when the program was still running at the end.
inline constexpr int kStillRunning = 42;

// Runs the application's event loop, starting with `action`, until the
// program ends it or `patienceMs` have passed. Returns the loop's exit code:
// 0 when the program quit, kStillRunning when it was still running.
inline int runEventLoop(const std::function<void()>& action, int patienceMs)
{
    QTimer patience;
    patience.setSingleShot(true);
    QObject::connect(&patience, &QTimer::timeout, [] { QCoreApplication::exit(kStillRunning); });
    patience.start(patienceMs);
    QTimer::singleShot(0, &patience, action);
    return QCoreApplication::exec();
}

// Closes every modal window as soon as it is the active one, after noting
// what it was, so that a window opened with exec() never waits for a person,
// even when an assertion fails on the way.
class ModalWindowCloser final {
public:
    struct Seen {
        QString objectName;
        Qt::WindowModality modality;
        QPointer<QWidget> parent;
    };

    // `inspect`, when given, sees each modal window before it is closed.
    explicit ModalWindowCloser(std::function<void(QWidget&)> inspect = {})
        : m_inspect(std::move(inspect))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            seen.append({ modal->objectName(), modal->windowModality(), modal->parentWidget() });
            if (m_inspect)
                m_inspect(*modal);
            modal->close();
        });
        m_timer.start();
    }

    QList<Seen> seen;

private:
    std::function<void(QWidget&)> m_inspect;
    QTimer m_timer;
};

// Runs `step` once on the first modal window of class Window to become the
// active one, from inside that window's own event loop. When a check of the
// step fails, the window is closed at once, so that nothing is left waiting.
template <class Window> class WhenModal final {
public:
    explicit WhenModal(std::function<void(Window&)> step)
        : m_step(std::move(step))
    {
        m_poll.setInterval(20);
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
            if (!window)
                return;
            m_poll.stop();
            QPointer<Window> guard(window);
            m_step(*window);
            m_ran = true;
            if (QTest::currentTestFailed() && guard)
                guard->close();
        });
        m_poll.start();
    }

    bool ran() const { return m_ran; }

private:
    std::function<void(Window&)> m_step;
    QTimer m_poll;
    bool m_ran = false;
};

// The last resort: once `patienceMs` have passed, every modal window that
// is still open is closed, over and over, whatever step was meant to answer
// it.
class ModalDeadline final {
public:
    explicit ModalDeadline(int patienceMs)
    {
        m_closer.setInterval(20);
        QObject::connect(&m_closer, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                m_closedWindows.append(QString::fromLatin1(modal->metaObject()->className()));
                modal->close();
            }
        });
        m_deadline.setSingleShot(true);
        QObject::connect(&m_deadline, &QTimer::timeout, &m_closer, qOverload<>(&QTimer::start));
        m_deadline.start(patienceMs);
    }

    // The modal windows the deadline had to close; empty when none waited.
    QStringList closedWindows() const { return m_closedWindows; }

private:
    QTimer m_deadline;
    QTimer m_closer;
    QStringList m_closedWindows;
};

// Closes the window for "close box"; otherwise clicks the button of that
// name, or triggers the menu item of that name.
inline void pullTrigger(QWidget& window, const QString& trigger)
{
    if (trigger == QLatin1String("close box"))
        window.close();
    else if (auto* button = window.findChild<QAbstractButton*>(trigger))
        button->click();
    else if (auto* action = window.findChild<QAction*>(trigger))
        action->trigger();
    else
        QFAIL(qPrintable(QStringLiteral("no button or menu item named ") + trigger));
}

// Clicks the link label of that name, or triggers the menu item of that name.
inline void activateLink(QWidget& window, const QString& name)
{
    if (auto* label = window.findChild<QLabel*>(name))
        QTest::mouseClick(label, Qt::LeftButton);
    else if (auto* action = window.findChild<QAction*>(name))
        action->trigger();
    else
        QFAIL(qPrintable(QStringLiteral("no link or menu item named ") + name));
}

// Rows (trigger, page) for the Help, Donate and Make Money Online menus that
// the birth-details window and the frame share.
inline void addSharedMenuLinkRows()
{
    const auto url = [](const char* address) { return QUrl(QString::fromLatin1(address)); };
    QTest::newRow("Online Help") << "mnuOnline" << url(WebAddresses::kHelpPage);
    QTest::newRow("Visit Us Online") << "mnuVisit" << url(WebAddresses::kHomePage);
    QTest::newRow("Check for Software Update") << "mnuUpdate" << url(WebAddresses::kDownloadPage);
    QTest::newRow("Donate") << "mnuDonate" << url(WebAddresses::kDonatePage);
    QTest::newRow("Make Money Online") << "mkmoney" << url(WebAddresses::kBrandedPage);
}

// The shown top-level window of class `Window`, or null. A window closed by
// Back or Exit but not yet deleted is hidden, so this finds the one on screen:
// shownWindow<frmMdi>() is the frame of the reading being shown.
template <typename Window> Window* shownWindow()
{
    Window* shown = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<Window*>(widget);
        if (window && window->isVisible()) {
            if (shown) // only one reading is ever on screen
                QTest::qFail("more than one window of this class is shown", __FILE__, __LINE__);
            shown = window;
        }
    }
    return shown;
}

// Types the birth details into the birth-details window, as the user
// leaves them there, and presses Proceed.
inline void proceedWith(
    QWidget& birthDetailsWindow, const QString& name, const QString& day, const QString& month, const QString& year)
{
    birthDetailsWindow.findChild<QLineEdit*>(QStringLiteral("txtName"))->setText(name);
    birthDetailsWindow.findChild<QComboBox*>(QStringLiteral("cboDate"))->setCurrentText(day);
    birthDetailsWindow.findChild<QComboBox*>(QStringLiteral("cboMonth"))->setCurrentText(month);
    birthDetailsWindow.findChild<QComboBox*>(QStringLiteral("cboYear"))->setCurrentText(year);
    birthDetailsWindow.findChild<QPushButton*>(QStringLiteral("cmdProceed"))->click();
}

// Deletes what deleteLater() left for the event loop.
inline void deletePostedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace WindowTest
