#include "../report/PdfProbe.h"
#include "AppContext.h"
#include "ContextProbe.h"
#include "QtInstanceServices.h"
#include "QtUiServices.h"
#include "Startup.h"
#include "TreeDiagram.h"
#include "TreeDiagramProbe.h"
#include "WindowTestSupport.h"
#include "frmDisplay.h"
#include "frmMain.h"
#include "frmMdi.h"
#include "frmSave.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QtTest/QtTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

// The program driven as a person drives it, in real windows on an X server:
// a name typed key by key, a date chosen in the three lists, Proceed, the
// marks read back from a screenshot, the report opened and printed to a PDF
// file through the real printer dialog, Back, Exit. Only the browser is kept
// out: no page is ever handed to it.

using WindowTest::ModalDeadline;
using WindowTest::WhenModal;

namespace {

const QColor kMark(236, 28, 210);
const QColor kGrey(64, 64, 64);

// The program's own services, with every message noted on its way to the
// real message box and every web address noted instead of opened.
class ProgramServices final : public UiServices {
public:
    MessageAnswer showMessage(QWidget* parent, const QString& text, MessageIcon icon, MessageButtons buttons) override
    {
        messages.append(text);
        return m_platform.showMessage(parent, text, icon, buttons);
    }
    QString chooseFile(QWidget* parent, const FileDialogRequest& request) override
    {
        return m_platform.chooseFile(parent, request);
    }
    bool choosePrinter(QWidget* parent, QPrinter& printer, PrintRange preselected) override
    {
        return m_platform.choosePrinter(parent, printer, preselected);
    }
    void openUrl(const QUrl& address) override { addresses.append(address); }

    QStringList messages;
    QList<QUrl> addresses;

private:
    QtUiServices m_platform;
};

template <class Control> Control* controlOf(const QWidget& window, const char* name)
{
    return window.findChild<Control*>(QString::fromLatin1(name));
}

// Chooses an entry of a list with the keyboard, as a person would with the
// list in focus: Home, then Down until the entry shows.
void chooseWithKeys(QComboBox& list, const QString& entry)
{
    const int position = list.findText(entry);
    QVERIFY2(position >= 0, qPrintable(entry));
    QTest::keyClick(&list, Qt::Key_Home);
    for (int step = 0; step < position; ++step)
        QTest::keyClick(&list, Qt::Key_Down);
    QCOMPARE(list.currentText(), entry);
}

int countInSquare(const QImage& image, QPoint centre, int radius, const QColor& colour)
{
    int count = 0;
    for (int y = centre.y() - radius; y <= centre.y() + radius; ++y) {
        for (int x = centre.x() - radius; x <= centre.x() + radius; ++x)
            count += image.pixelColor(x, y) == colour ? 1 : 0;
    }
    return count;
}

// The diagram as it is on the screen: a screenshot of the whole screen, read
// at the places of the diagram's items.
class ScreenDiagram final {
public:
    explicit ScreenDiagram(const TreeDiagram& diagram)
        : m_diagram(diagram)
        , m_screen(*diagram.screen())
    {
        m_shot = m_screen.grabWindow(0).toImage();
    }

    bool isValid() const { return !m_shot.isNull() && m_diagram.devicePixelRatio() == 1.0; }

    QRectF box(const QString& item) const
    {
        const std::optional<TreeDiagramProbe::Item> found = TreeDiagramProbe::item(m_diagram, item);
        return found ? found->box : QRectF();
    }
    QRectF circle(int index) const { return box(TreeDiagramProbe::circleName(index)); }

    QPoint onScreen(const QPointF& inDiagram) const
    {
        return m_diagram.mapToGlobal(inDiagram.toPoint()) - m_screen.geometry().topLeft();
    }
    QColor at(const QPointF& inDiagram) const { return m_shot.pixelColor(onScreen(inDiagram)); }

    // The sphere labels' text lies over the circles' centres: a circle is
    // read low inside it, below the text, and in a small square round its
    // centre, where the pixels between the letters are the circle's own.
    QColor lowIn(int circleIndex) const
    {
        const QRectF box = circle(circleIndex);
        return at(QPointF(box.center().x(), box.top() + 0.82 * box.height()));
    }
    int aroundCentre(int circleIndex, const QColor& colour) const
    {
        return countInSquare(m_shot, onScreen(circle(circleIndex).center()), 4, colour);
    }

    // The share of points in `colour` along a path line, from centre to
    // centre of the circles it joins (marked or not, they bear its colour),
    // on whichever diagonal of its box the line runs. The sign label and the
    // leader lines cross some lines, so not every point is the line's own.
    double shareAlongLine(const QString& line, const QColor& colour) const
    {
        constexpr int kPoints = 41;
        const QRectF bounds = box(line);
        int best = 0;
        for (const QLineF& diagonal :
            { QLineF(bounds.topLeft(), bounds.bottomRight()), QLineF(bounds.bottomLeft(), bounds.topRight()) }) {
            int count = 0;
            for (int point = 0; point < kPoints; ++point)
                count += at(diagonal.pointAt(double(point) / (kPoints - 1))) == colour ? 1 : 0;
            best = std::max(best, count);
        }
        return double(best) / kPoints;
    }

    // The number of pixels in `colour` inside an item's box.
    int countInBox(const QString& item, const QColor& colour) const
    {
        const QRect area(onScreen(box(item).topLeft()), onScreen(box(item).bottomRight()));
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                count += m_shot.pixelColor(x, y) == colour ? 1 : 0;
        }
        return count;
    }

private:
    const TreeDiagram& m_diagram;
    QScreen& m_screen;
    QImage m_shot;
};

} // namespace

class tst_EndToEnd final : public QObject {
    Q_OBJECT
public:
    explicit tst_EndToEnd(QString outputFolder)
        : m_outputFolder(std::move(outputFolder))
    {
    }

private slots:
    void initTestCase();
    void aReadingFromStartToExit_data();
    void aReadingFromStartToExit();
    void cleanup();

private:
    QString m_outputFolder;
};

void tst_EndToEnd::initTestCase()
{
    QVERIFY2(PdfProbe::toolsAvailable(), "pdftotext and pdfinfo (poppler-utils) are needed to read the printed PDF");
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"),
        qPrintable(QStringLiteral("runs on an X server, not on %1").arg(QGuiApplication::platformName())));
}

void tst_EndToEnd::cleanup() { WindowTest::deletePostedWindows(); }

void tst_EndToEnd::aReadingFromStartToExit_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name"); // as the name box shows it
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("sign");
    QTest::addColumn<int>("circleOne");
    QTest::addColumn<int>("circleTwo");
    QTest::addColumn<QString>("pathLine");

    QTest::newRow("Aries: Chokmah, Tiphereth") << "anna maria"
                                               << "ANNA MARIA"
                                               << "25"
                                               << "March"
                                               << "1975"
                                               << "Aries" << 1 << 5 << "ln26";
    QTest::newRow("Leo: Chesed, Gevurah") << "Miriam"
                                          << "MIRIAM"
                                          << "3"
                                          << "August"
                                          << "1962"
                                          << "Leo" << 3 << 4 << "ln45";
    QTest::newRow("Aquarius: Netzach, Yesod") << "zev ben ari"
                                              << "ZEV BEN ARI"
                                              << "14"
                                              << "February"
                                              << "2001"
                                              << "Aquarius" << 6 << 8 << "ln79";
}

void tst_EndToEnd::aReadingFromStartToExit()
{
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(QString, day);
    QFETCH(QString, month);
    QFETCH(QString, year);
    QFETCH(QString, sign);
    QFETCH(int, circleOne);
    QFETCH(int, circleTwo);
    QFETCH(QString, pathLine);

    ModalDeadline deadline(60000);
    ProgramServices services;
    QtInstanceServices instances;
    AppContext context(services);

    // Start: the birth-details window, with the name box in focus.
    QVERIFY(startOrvalith(context, instances) == StartupOutcome::ShowingBirthDetails);
    frmMain& birthDetails = context.mainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&birthDetails));
    auto* nameBox = controlOf<QLineEdit>(birthDetails, "txtName");
    auto* days = controlOf<QComboBox>(birthDetails, "cboDate");
    auto* months = controlOf<QComboBox>(birthDetails, "cboMonth");
    auto* years = controlOf<QComboBox>(birthDetails, "cboYear");
    auto* proceed = controlOf<QPushButton>(birthDetails, "cmdProceed");
    auto* exitButton = controlOf<QPushButton>(birthDetails, "cmdExit");
    QVERIFY(nameBox && days && months && years && proceed && exitButton);

    QTest::keyClicks(nameBox, typed);
    QCOMPARE(nameBox->text(), name);
    chooseWithKeys(*days, day);
    chooseWithKeys(*months, month);
    chooseWithKeys(*years, year);
    QTest::mouseClick(proceed, Qt::LeftButton);

    // The reading, in the frame, marked on the diagram.
    QPointer<frmMdi> frame = WindowTest::shownWindow<frmMdi>();
    QVERIFY(frame);
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    QVERIFY(!birthDetails.isVisible());
    const TreeDiagram& diagram = *TreeDiagramProbe::diagramIn(*frame->findChild<frmDisplay*>());
    QTRY_VERIFY_WITH_TIMEOUT(ScreenDiagram(diagram).lowIn(circleOne) == kMark, 10000);
    const ScreenDiagram screen(diagram);
    QVERIFY(screen.isValid());
    for (const int marked : { circleOne, circleTwo }) {
        QCOMPARE(screen.lowIn(marked), kMark);
        QVERIFY2(screen.aroundCentre(marked, kMark) >= 20, qPrintable(QString::number(marked)));
        QCOMPARE(screen.aroundCentre(marked, kGrey), 0);
    }
    QVERIFY2(screen.shareAlongLine(pathLine, kMark) >= 0.6, qPrintable(pathLine));
    QVERIFY2(screen.countInBox(QStringLiteral("lbl") + sign, Qt::white) >= 5, qPrintable(sign));
    // Keter is never marked.
    QCOMPARE(screen.lowIn(0), kGrey);
    QCOMPARE(screen.aroundCentre(0, kMark), 0);

    // The report, printed to a file through the printer dialog.
    const QString pdfPath = QDir(m_outputFolder).filePath(name + QStringLiteral(".pdf"));
    QString reportText;
    WhenModal<QPrintDialog> printerDialog([&](QPrintDialog& dialog) {
        auto* printers = controlOf<QComboBox>(dialog, "printers");
        auto* fileName = controlOf<QLineEdit>(dialog, "filename");
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        QVERIFY(printers && fileName && buttons);
        const int toFile = printers->findText(QStringLiteral("Print to File (PDF)"));
        QVERIFY(toFile >= 0);
        printers->setCurrentIndex(toFile);
        QVERIFY(fileName->isEnabled());
        fileName->selectAll();
        QTest::keyClicks(fileName, pdfPath);
        QCOMPARE(fileName->text(), pdfPath);
        QPushButton* print = buttons->button(QDialogButtonBox::Ok);
        QVERIFY(print);
        QTest::mouseClick(print, Qt::LeftButton);
    });
    WhenModal<frmSave> report([&](frmSave& window) {
        auto* view = controlOf<QTextEdit>(window, "RTB");
        auto* print = controlOf<QPushButton>(window, "cmdPrint");
        QVERIFY(view && print);
        reportText = view->toPlainText();
        // Returns once the printer dialog has closed and the report is printed.
        QTest::mouseClick(print, Qt::LeftButton);
        QVERIFY(printerDialog.ran());
        window.close();
    });
    auto* framePrint = controlOf<QPushButton>(*frame, "cmdPrint");
    auto* back = controlOf<QPushButton>(*frame, "cmdBack");
    QVERIFY(framePrint && back);
    QTest::mouseClick(framePrint, Qt::LeftButton);
    QVERIFY(report.ran());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY2(QFile::exists(pdfPath), qPrintable(pdfPath));
    const QString printed = PdfProbe::text(pdfPath);
    QVERIFY2(printed.contains(QStringLiteral("Name :- ") + name), qPrintable(printed.left(300)));
    QVERIFY(printed.contains(QStringLiteral("Date Of Birth :- %1/%2/%3").arg(month, day, year)));
    QCOMPARE(printed, reportText.simplified());

    // Back: the birth-details window as it was left; the frame is gone.
    QTest::mouseClick(back, Qt::LeftButton);
    WindowTest::deletePostedWindows();
    QVERIFY(!frame);
    QVERIFY(!WindowTest::shownWindow<frmMdi>());
    QVERIFY(QTest::qWaitForWindowExposed(&birthDetails));
    QCOMPARE(nameBox->text(), name);
    QCOMPARE(days->currentText(), day);
    QCOMPARE(months->currentText(), month);
    QCOMPARE(years->currentText(), year);

    // Exit ends the program.
    const int ending = WindowTest::runEventLoop([&] { QTest::mouseClick(exitButton, Qt::LeftButton); }, 30000);
    QCOMPARE(ending, 0);
    QVERIFY(ContextProbe::hasEnded(context, services));
    for (QWidget* window : QApplication::topLevelWidgets())
        QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));

    QCOMPARE(services.messages, QStringList());
    QCOMPARE(services.addresses, QList<QUrl>());
    QCOMPARE(deadline.closedWindows(), QStringList());
}

// Skips where there is no X server to run on; otherwise the settings, the
// instance lock and the printed files live in a folder of this run, never
// in the person's own.
int main(int argc, char* argv[])
{
    constexpr int kSkipped = 77; // what CTest counts as a skipped test
    if (qEnvironmentVariableIsSet("ORVALITH_NO_XVFB")) {
        std::puts("SKIP: the end-to-end test drives real windows on an X server; Xvfb is not installed");
        return kSkipped;
    }
    QTemporaryDir sandbox;
    if (!sandbox.isValid())
        return 1;
    const QDir folder(sandbox.path());
    for (const char* name : { "home", "config", "runtime", "printed" })
        folder.mkpath(QString::fromLatin1(name));
    QFile::setPermissions(folder.filePath(QStringLiteral("runtime")),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("HOME", QFile::encodeName(folder.filePath(QStringLiteral("home"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath(QStringLiteral("config"))));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder.filePath(QStringLiteral("runtime"))));

    QApplication application(argc, argv);
    tst_EndToEnd test(folder.filePath(QStringLiteral("printed")));
    return QTest::qExec(&test, argc, argv);
}

#include "tst_endtoend_xvfb.moc"
