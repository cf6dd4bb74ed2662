#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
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

// Deletes what deleteLater() left for the event loop.
inline void deletePostedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace WindowTest
