// orvalith-autoanswer: the program exactly as shipped, but answering its own
// message boxes, so that tests can run it as a separate process. It also
// writes a line to standard error for each window it shows, so that a test
// can tell what is on screen.
#include "AutoAnsweringUiServices.h"
#include "Program.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <memory>

namespace {

class WindowLogger final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()
            && !watched->objectName().isEmpty()) {
            std::fprintf(stderr, "window shown: %s\n", qPrintable(watched->objectName()));
            std::fflush(stderr);
        }
        return false;
    }
};

UiServices& autoAnswering(UiServices& platformServices)
{
    // Called once the application exists, before any window is made.
    qApp->installEventFilter(new WindowLogger(qApp));
    static std::unique_ptr<AutoAnsweringUiServices> services;
    services = std::make_unique<AutoAnsweringUiServices>(platformServices);
    return *services;
}

} // namespace

int main(int argc, char* argv[]) { return runOrvalith(argc, argv, autoAnswering); }
