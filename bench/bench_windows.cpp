#include "AppContext.h"
#include "AppIcon.h"
#include "BenchServices.h"
#include "PaintWatch.h"
#include "Reading.h"
#include "ReportPrinting.h"
#include "Startup.h"
#include "WindowDriving.h"
#include "frmDisplay.h"
#include "frmMain.h"
#include "frmMdi.h"
#include "frmSave.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest/QTest>

#include <algorithm>
#include <cmath>
#include <memory>

// The figures measured inside one running program, each against a baseline
// measured in the same process and the same run, taking turns with it:
// Proceed, opening the report window, printing the report to a PDF file, and
// a full open of the first detail panel on its real timer.
//
//   bench-windows [RUNS] [PANEL_RUNS]
//
// The first round of each pair is a cold start (fonts, description texts,
// first layouts); it is shown on its own and left out of the medians.

namespace {

using bench::Clock;
using bench::PaintTiming;
using bench::PaintWatchApplication;

// Wall-clock and processor times of a series of rounds.
struct Series {
    std::vector<double> milliseconds;
    std::vector<double> cpuMilliseconds;

    void add(const PaintTiming& timing)
    {
        milliseconds.push_back(timing.milliseconds);
        cpuMilliseconds.push_back(timing.cpuMilliseconds);
    }
    double median() const { return bench::median(milliseconds); }
    double cpuMedian() const { return bench::median(cpuMilliseconds); }
};

class WindowBenchmarks {
public:
    WindowBenchmarks(PaintWatchApplication& application, int runs, int panelRuns)
        : m_application(application)
        , m_context(m_services.dialogs, [](UiServices&) {})
        , m_runs(runs)
        , m_panelRuns(panelRuns)
    {
    }

    int run()
    {
        bench::timeUntilPainted(
            m_application, { QStringLiteral("frmMain") }, [this] { startOrvalith(m_context, m_services.instances); });
        bench::enterBirthDetails(m_context.mainWindow(), QString::fromStdString(m_birthDetails.personName),
            QString::number(m_birthDetails.birthDay), QString::fromStdString(m_birthDetails.birthMonth),
            QString::number(m_birthDetails.birthYear));
        measureProceed();
        measureReportWindow();
        measureReportPrinting();
        measurePanelOpening();
        return m_services.dialogs.messages.isEmpty() ? 0 : 1;
    }

private:
    // From the click on Proceed until the frame and the reading window are
    // painted, against showing and painting an empty maximized main window.
    void measureProceed()
    {
        QPushButton* proceedButton = m_context.mainWindow().findChild<QPushButton*>(QStringLiteral("cmdProceed"));
        const QRect screenArea = m_context.mainWindow().screen()->availableGeometry();
        Series emptyFrame;
        Series proceed;
        PaintTiming coldProceed {};
        for (int run = 0; run <= m_runs; ++run) {
            QMainWindow frame;
            frame.setObjectName(QStringLiteral("emptyFrame"));
            const PaintTiming empty = bench::timeUntilPainted(m_application, { QStringLiteral("emptyFrame") }, [&] {
                frame.setGeometry(screenArea);
                frame.showMaximized();
            });
            frame.hide();

            const PaintTiming reading
                = bench::timeUntilPainted(m_application, { QStringLiteral("frmMdi"), QStringLiteral("frmDisplay") },
                    [&] { QTest::mouseClick(proceedButton, Qt::LeftButton); });
            if (run == 0) {
                coldProceed = reading;
            } else {
                emptyFrame.add(empty);
                proceed.add(reading);
            }
            // The last reading stays on screen for the report and the panels.
            if (run < m_runs) {
                bench::timeUntilPainted(m_application, { QStringLiteral("frmMain") }, [] { bench::clickBack(); });
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
        }
        const double median = proceed.median();
        const double emptyMedian = emptyFrame.median();
        bench::printFigure("Proceed: frame and reading painted", median, "ms", "empty frame", emptyMedian,
            "< 16.7 ms and <= 2x", bench::verdict(median < 16.7 && median <= 2 * emptyMedian));
        bench::note("%d rounds at %dx%d; slowest %.2f ms; processor time %.2f ms (empty frame %.2f ms)", m_runs,
            screenArea.width(), screenArea.height(), bench::maximum(proceed.milliseconds), proceed.cpuMedian(),
            emptyFrame.cpuMedian());
        bench::note("first Proceed of the run (cold) %.2f ms, processor time %.2f ms", coldProceed.milliseconds,
            coldProceed.cpuMilliseconds);
    }

    // Constructing the report window (the report composed run by run into its
    // view), showing it and its first paint, against an empty dialog of the
    // same size shown and painted. Its goal is the program's promise to
    // answer every click within a frame.
    void measureReportWindow()
    {
        frmMdi* frame = bench::shownFrame();
        Series emptyDialog;
        Series opening;
        std::vector<double> composing;
        PaintTiming coldOpening {};
        QSize size;
        for (int run = 0; run <= m_runs; ++run) {
            std::unique_ptr<frmSave> report;
            double composed = 0;
            const PaintTiming open = bench::timeUntilPainted(m_application, { QStringLiteral("frmSave") }, [&] {
                const Clock::time_point start = Clock::now();
                report = std::make_unique<frmSave>(m_services.dialogs, m_reading, m_birthDetails, frame);
                composed = bench::millisecondsBetween(start, Clock::now());
                report->show();
            });
            size = report->size();
            report.reset();

            QDialog dialog(frame);
            dialog.setObjectName(QStringLiteral("emptyDialog"));
            dialog.setModal(true);
            dialog.setFixedSize(size);
            const PaintTiming empty
                = bench::timeUntilPainted(m_application, { QStringLiteral("emptyDialog") }, [&] { dialog.show(); });
            if (run == 0) {
                coldOpening = open;
                continue;
            }
            opening.add(open);
            composing.push_back(composed);
            emptyDialog.add(empty);
        }
        const double median = opening.median();
        bench::printFigure("Report: window open and painted", median, "ms", "empty dialog", emptyDialog.median(),
            "< 16.7 ms", bench::verdict(median < 16.7));
        bench::note("%d rounds at %dx%d; construction with composition %.2f ms; processor time %.2f ms (empty "
                    "dialog %.2f ms); first (cold) %.2f ms",
            m_runs, size.width(), size.height(), bench::median(composing), opening.cpuMedian(), emptyDialog.cpuMedian(),
            coldOpening.milliseconds);
    }

    // The whole report printed to a PDF file, against Qt's own
    // QTextDocument::print of the same document.
    void measureReportPrinting()
    {
        QTemporaryDir folder;
        frmSave report(m_services.dialogs, m_reading, m_birthDetails);
        const QTextEdit* view = report.findChild<QTextEdit*>(QStringLiteral("RTB"));
        const auto printTo = [&](const QString& fileName, const std::function<void(QPrinter&)>& print) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(folder.filePath(fileName));
            const Clock::time_point start = Clock::now();
            print(printer);
            return bench::millisecondsBetween(start, Clock::now());
        };
        std::vector<double> ours;
        std::vector<double> qtOwn;
        for (int run = 0; run <= m_runs; ++run) {
            const double report = printTo(QStringLiteral("report.pdf"),
                [&](QPrinter& printer) { printSelectionOrDocument(view->textCursor(), printer); });
            const double document = printTo(
                QStringLiteral("document.pdf"), [&](QPrinter& printer) { view->document()->print(&printer); });
            if (run == 0)
                continue;
            ours.push_back(report);
            qtOwn.push_back(document);
        }
        bench::printFigure("Report: printed to PDF", bench::median(ours), "ms", "QTextDocument::print",
            bench::median(qtOwn), "no goal set", bench::Verdict::NoGoal);
        bench::note("%d rounds; %lld characters; PDF of %lld bytes (Qt's own %lld bytes)", m_runs,
            static_cast<long long>(view->toPlainText().size()),
            static_cast<long long>(QFileInfo(folder.filePath(QStringLiteral("report.pdf"))).size()),
            static_cast<long long>(QFileInfo(folder.filePath(QStringLiteral("document.pdf"))).size()));
    }

    // A full open of panel one on its real 30 ms timer, each time in a fresh
    // reading window, as the first open after a Proceed is the costliest: the
    // time from the click until the panel is painted at its full height, and
    // the work of each tick. A tick's work is the processor time of every
    // event handled from that tick of the timer to the next (the tick, the
    // new layout and the repaint it causes). The figure takes, for each tick,
    // the least work over the opens: what the tick itself costs, without what
    // the rest of the machine happened to add to one open or another (page
    // reclaim, a busy neighbour). The single busiest tick seen is shown too.
    void measurePanelOpening()
    {
        QPushButton* proceedButton = m_context.mainWindow().findChild<QPushButton*>(QStringLiteral("cmdProceed"));
        struct Tick {
            double work = 0;
            double wallClock = 0;
            Clock::time_point paintedAt;
            bool grew = false;
        };
        std::vector<double> totals;
        std::vector<std::vector<Tick>> opens;
        for (int run = 0; run < m_panelRuns; ++run) {
            if (run > 0) {
                bench::timeUntilPainted(m_application, { QStringLiteral("frmMain") }, [] { bench::clickBack(); });
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                bench::timeUntilPainted(m_application, { QStringLiteral("frmMdi"), QStringLiteral("frmDisplay") },
                    [&] { QTest::mouseClick(proceedButton, Qt::LeftButton); });
            }
            frmDisplay& display = *bench::shownFrame()->findChild<frmDisplay*>();
            const QTimer* expandTimer = display.findChild<QTimer*>(QStringLiteral("Timer2"));
            const QWidget* panelOne = display.findChild<QWidget*>(QStringLiteral("picSplit"));
            const QList<QTimer*> panelTimers = display.findChildren<QTimer*>(
                QRegularExpression(QStringLiteral("^Timer[2-7]$")), Qt::FindDirectChildrenOnly);

            std::vector<Tick>& ticks = opens.emplace_back();
            int height = panelOne->height();
            const Clock::time_point clicked = Clock::now();
            QTest::mouseClick(display.findChild<QAbstractButton*>(QStringLiteral("picDown")), Qt::LeftButton);
            waitUntilStill(panelTimers, [&](const PaintWatchApplication::OuterEvent& event) {
                if (event.receiver == expandTimer && event.type == QEvent::Timer) {
                    const int grown = panelOne->height();
                    ticks.emplace_back().grew = grown != height;
                    height = grown;
                }
                if (ticks.empty())
                    return;
                ticks.back().work += event.cpuMilliseconds;
                ticks.back().wallClock += bench::millisecondsBetween(event.start, event.end);
                if (event.painted)
                    ticks.back().paintedAt = event.end;
            });
            const auto lastGrowth
                = std::find_if(ticks.rbegin(), ticks.rend(), [](const Tick& tick) { return tick.grew; });
            totals.push_back(
                lastGrowth == ticks.rend() ? 0 : bench::millisecondsBetween(clicked, lastGrowth->paintedAt));
        }

        std::size_t tickCount = opens.front().size();
        for (const std::vector<Tick>& ticks : opens)
            tickCount = std::min(tickCount, ticks.size());
        std::vector<double> leastWork(tickCount, 1e9);
        std::vector<double> allWork;
        std::vector<double> allWallClock;
        const auto growing
            = std::count_if(opens.front().begin(), opens.front().end(), [](const Tick& tick) { return tick.grew; });
        for (const std::vector<Tick>& ticks : opens) {
            for (std::size_t i = 0; i < ticks.size(); ++i) {
                if (i < tickCount)
                    leastWork[i] = std::min(leastWork[i], ticks[i].work);
                allWork.push_back(ticks[i].work);
                allWallClock.push_back(ticks[i].wallClock);
            }
        }

        const double nominal = 28 * kPanelTimerIntervalMs;
        const double total = bench::median(totals);
        bench::printFigure("Panels: panel one fully open", total, "ms", "28 ticks", nominal, "within 2%",
            bench::verdict(std::abs(total - nominal) <= 0.02 * nominal));
        bench::note("%d opens, each in a fresh reading window; %lld ticks grew the panel; slowest open %.2f ms",
            m_panelRuns, static_cast<long long>(growing), bench::maximum(totals));
        const auto busiest = std::max_element(leastWork.begin(), leastWork.end());
        bench::printFigure(
            "Panels: work of the busiest tick", *busiest, "ms", nullptr, 0, "<= 2 ms", bench::verdict(*busiest <= 2.0));
        bench::note("processor time, tick %lld of %zu, the least of %d opens; median tick %.3f ms",
            static_cast<long long>(busiest - leastWork.begin()) + 1, tickCount, m_panelRuns, bench::median(leastWork));
        bench::note("all %zu ticks as measured: busiest %.2f ms of processor time, %.2f ms by the wall clock",
            allWork.size(), bench::maximum(allWork), bench::maximum(allWallClock));
    }

    // Runs the event loop until no panel timer runs, showing `observe` every
    // event handled meanwhile.
    void waitUntilStill(
        const QList<QTimer*>& panelTimers, const std::function<void(const PaintWatchApplication::OuterEvent&)>& observe)
    {
        const auto anyRunning = [&] {
            return std::any_of(
                panelTimers.begin(), panelTimers.end(), [](const QTimer* timer) { return timer->isActive(); });
        };
        if (!anyRunning())
            return;
        QEventLoop loop;
        m_application.onOuterEvent = [&](const PaintWatchApplication::OuterEvent& event) {
            if (observe)
                observe(event);
            if (!anyRunning())
                loop.quit();
        };
        QTimer patience;
        patience.setSingleShot(true);
        QObject::connect(&patience, &QTimer::timeout, [] {
            std::fputs("bench: the panels never came to rest\n", stderr);
            std::exit(1);
        });
        patience.start(10'000);
        loop.exec();
        m_application.onOuterEvent = {};
    }

    PaintWatchApplication& m_application;
    BenchServices m_services;
    AppContext m_context;
    // What the benchmark enters, and the reading the report windows show.
    const BirthDetails m_birthDetails { "ANNA MARIA", 5, "March", 1980 };
    const Reading m_reading = ComputeReading(m_birthDetails).value();
    int m_runs;
    int m_panelRuns;
};

} // namespace

int main(int argc, char* argv[])
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 20;
    const int panelRuns = argc > 2 ? std::atoi(argv[2]) : 7;
    PaintWatchApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("orvalith"));
    QApplication::setWindowIcon(programIcon());
    return WindowBenchmarks(application, runs, panelRuns).run();
}
