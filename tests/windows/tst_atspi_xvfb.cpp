#include "Reading.h"
#include "RequiredTool.h"
#include "TreeDiagram.h"
#include "TreeDiagramProbe.h"
#include "frmDisplay.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QProcess>
#include <QtTest/QtTest>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

// The reading window as a screen reader meets it over AT-SPI, on an X server
// (Xvfb) with a D-Bus session and accessibility bus of the test's own. A
// Pisces reading runs in a process of its own (orvalith-show-reading); a
// client of Debian's pyatspi reads its tree; the diagram's spheres must be
// there by name, with the reading's two spheres and path described as
// marked. In this process, with the same bridge active, every move of the
// keyboard's focus inside the diagram must reach the screen reader.

namespace {

constexpr const char* kSessionMark = "ORVALITH_ATSPI_SESSION";
// Debian's interpreter, which has pyatspi; another python3 may come first on
// the path.
constexpr const char* kPython = "/usr/bin/python3";

struct Node {
    int depth;
    QString name;
    QString role;
    QString description;
    QStringList states;
    QRect extents;
};

std::vector<Node> parseTree(const QByteArray& output)
{
    std::vector<Node> nodes;
    for (const QByteArray& line : output.split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        const QJsonObject object = QJsonDocument::fromJson(line).object();
        const QJsonArray box = object.value(QLatin1String("extents")).toArray();
        QStringList states;
        for (const QJsonValue state : object.value(QLatin1String("states")).toArray())
            states << state.toString();
        nodes.push_back({ object.value(QLatin1String("depth")).toInt(), object.value(QLatin1String("name")).toString(),
            object.value(QLatin1String("role")).toString(), object.value(QLatin1String("description")).toString(),
            states,
            box.size() == 4 ? QRect(box[0].toInt(), box[1].toInt(), box[2].toInt(), box[3].toInt()) : QRect() });
    }
    return nodes;
}

// The children of the node at `parent`: the nodes one deeper up to the next
// node at the parent's depth or above.
std::vector<Node> childrenOf(const std::vector<Node>& nodes, std::size_t parent)
{
    std::vector<Node> children;
    for (std::size_t i = parent + 1; i < nodes.size() && nodes[i].depth > nodes[parent].depth; ++i) {
        if (nodes[i].depth == nodes[parent].depth + 1)
            children.push_back(nodes[i]);
    }
    return children;
}

const Node* findNode(const std::vector<Node>& nodes, const QString& name)
{
    for (const Node& node : nodes) {
        if (node.name == name)
            return &node;
    }
    return nullptr;
}

struct FocusEvent {
    QPointer<QObject> object;
    int child;
};
std::vector<FocusEvent> g_focusEvents;

void recordFocus(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::Focus)
        g_focusEvents.push_back({ event->object(), event->child() });
}

std::unique_ptr<frmDisplay> activePiscesWindow()
{
    BirthDetails details;
    details.personName = "READER";
    details.birthDay = 5;
    details.birthMonth = "March";
    details.birthYear = 1990;
    auto window = std::make_unique<frmDisplay>();
    window->applyReading(*ComputeReading(details));
    window->show();
    window->activateWindow();
    return window;
}

} // namespace

class tst_AtSpiXvfb : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void screenReaderReadsSpheresAndMarks();
    void focusMovesInsideDiagramAreAnnounced();
    void chevronHandOverIsAnnounced();
    void cleanup();
};

void tst_AtSpiXvfb::initTestCase()
{
    if (qEnvironmentVariableIsSet("ORVALITH_NO_XVFB"))
        ORVALITH_SKIP_WITHOUT_TOOL("needs an X server (Xvfb)");
    if (!qEnvironmentVariableIsSet(kSessionMark))
        ORVALITH_SKIP_WITHOUT_TOOL("needs dbus-run-session (Debian package dbus-daemon)");
    // Asking starts Qt's bridge, which waits for the accessibility bus; a
    // screen reader's client starts the bus, as one would on a desktop.
    QVERIFY(!QAccessible::isActive());
    const QStringList startClient { QStringLiteral("-c"),
        QStringLiteral("import pyatspi; pyatspi.Registry.getDesktop(0)") };
    if (QProcess::execute(QString::fromLatin1(kPython), startClient) != 0)
        ORVALITH_SKIP_WITHOUT_TOOL(
            "needs pyatspi for /usr/bin/python3 (Debian packages python3-pyatspi, at-spi2-core)");
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 15000);
}

void tst_AtSpiXvfb::cleanup()
{
    QAccessible::installUpdateHandler(nullptr);
    g_focusEvents.clear();
}

void tst_AtSpiXvfb::screenReaderReadsSpheresAndMarks()
{
    QProcess reading;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    reading.setProcessEnvironment(environment);
    reading.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    reading.start(QStringLiteral(ORVALITH_SHOW_READING_EXE),
        { QStringLiteral("5"), QStringLiteral("March"), QStringLiteral("45") });
    QVERIFY(reading.waitForStarted());
    const auto stopReading = qScopeGuard([&] {
        reading.kill();
        reading.waitForFinished();
    });

    QProcess client;
    client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    client.start(QString::fromLatin1(kPython),
        { QStringLiteral(ORVALITH_ATSPI_TREE_SCRIPT), QString::number(reading.processId()), QStringLiteral("20") });
    QVERIFY(client.waitForFinished(40000));
    QCOMPARE(client.exitCode(), 0);
    const std::vector<Node> nodes = parseTree(client.readAllStandardOutput());
    QVERIFY(nodes.size() > 100);

    std::size_t diagramAt = nodes.size();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].name == QLatin1String("Kabbalah Tree Of Life"))
            diagramAt = i;
    }
    QVERIFY(diagramAt < nodes.size());
    const Node& diagram = nodes[diagramAt];
    QCOMPARE(diagram.role, QStringLiteral("canvas"));
    QVERIFY(diagram.states.contains(QLatin1String("focusable")));
    QCOMPARE(diagram.description,
        QStringLiteral("Marked: Netzach, sphere 7; Malkhuth, sphere 10; Path between Netzach and Malkhuth"));

    const std::vector<Node> parts = childrenOf(nodes, diagramAt);
    QCOMPARE(parts.size(), std::size_t(33));
    const QStringList spheres { "Keter, sphere 1", "Chokmah, sphere 2", "Binah, sphere 3", "Chesed, sphere 4",
        "Gevurah, sphere 5", "Tiphereth, sphere 6", "Netzach, sphere 7", "Hod, sphere 8", "Yesod, sphere 9",
        "Malkhuth, sphere 10", "Daat" };
    QStringList marked;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Node& part = parts[i];
        if (i < 11)
            QCOMPARE(part.name, spheres.at(qsizetype(i)));
        else
            QVERIFY2(part.name.startsWith(QLatin1String("Path between ")), qPrintable(part.name));
        QCOMPARE(part.role, QStringLiteral("image"));
        QVERIFY2(part.states.contains(QLatin1String("showing")), qPrintable(part.name));
        if (part.description == QLatin1String("marked"))
            marked << part.name;
        else
            QCOMPARE(part.description, QString());
    }
    QCOMPARE(marked, (QStringList { "Netzach, sphere 7", "Malkhuth, sphere 10", "Path between Netzach and Malkhuth" }));

    // Netzach's circle, 49 by 41 pixels at (184, 304) in the diagram.
    const Node& netzach = parts[6];
    QCOMPARE(netzach.extents.size(), QSize(49, 41));
    QCOMPARE(netzach.extents.topLeft() - diagram.extents.topLeft(), QPoint(184, 304));

    // The panels' buttons and the description boxes, by what they are.
    const Node* open = findNode(nodes, QStringLiteral("Open Characteristics Of Path And Its Attributes"));
    QVERIFY(open);
    QCOMPARE(open->role, QStringLiteral("push button"));
    QVERIFY(open->states.contains(QLatin1String("showing")));
    const Node* close = findNode(nodes, QStringLiteral("Close Characteristics Of Path And Its Attributes"));
    QVERIFY(close);
    QVERIFY(!close->states.contains(QLatin1String("showing")));
    for (const char* name : { "Netzach description", "Haniel description", "Malkhuth description",
             "Sandalphon description", "Path Of Qoph description", "Pisces description" }) {
        const Node* box = findNode(nodes, QString::fromLatin1(name));
        QVERIFY2(box, name);
        QCOMPARE(box->role, QStringLiteral("text"));
        QVERIFY2(box->states.contains(QLatin1String("read only")), name);
    }
}

void tst_AtSpiXvfb::focusMovesInsideDiagramAreAnnounced()
{
    const auto window = activePiscesWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    TreeDiagram* diagram = TreeDiagramProbe::diagramIn(*window);
    window->findChild<QWidget*>(QStringLiteral("picDownThree"))->setFocus(Qt::TabFocusReason);
    QAccessible::installUpdateHandler(recordFocus);

    // Tab into the diagram: Qt announces the diagram, then the diagram its
    // current sphere, last, so that the reader ends on the sphere.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(diagram->hasFocus());
    QTRY_VERIFY(!g_focusEvents.empty() && g_focusEvents.back().child == 0);
    QVERIFY(g_focusEvents.size() >= 2);
    QCOMPARE(g_focusEvents.back().object, QPointer<QObject>(diagram));
    QCOMPARE(g_focusEvents[g_focusEvents.size() - 2].child, -1);

    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(diagram);
    QCOMPARE(tree->focusChild(), tree->child(0));
    QVERIFY(tree->child(0)->state().focused);

    g_focusEvents.clear();
    QTest::keyClick(diagram, Qt::Key_Down);
    QCOMPARE(g_focusEvents.size(), std::size_t(1));
    QCOMPARE(g_focusEvents.back().object, QPointer<QObject>(diagram));
    QCOMPARE(g_focusEvents.back().child, 10); // Daat
    QCOMPARE(tree->focusChild(), tree->child(10));
    QVERIFY(tree->child(10)->state().focused);
    QVERIFY(!tree->child(0)->state().focused);

    // Home moves to Keter; Up from Keter leads nowhere and says nothing.
    g_focusEvents.clear();
    QTest::keyClick(diagram, Qt::Key_Home);
    QTest::keyClick(diagram, Qt::Key_Up);
    QCOMPARE(g_focusEvents.size(), std::size_t(1));
    QCOMPARE(g_focusEvents.back().child, 0);
}

void tst_AtSpiXvfb::chevronHandOverIsAnnounced()
{
    // Space on "Open ..." swaps in the "Close ..." button, which takes the
    // focus: the reader says what the key now does.
    const auto window = activePiscesWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto* open = window->findChild<QAbstractButton*>(QStringLiteral("picDownTwo"));
    auto* close = window->findChild<QAbstractButton*>(QStringLiteral("picUpTwo"));
    open->setFocus(Qt::TabFocusReason);
    QAccessible::installUpdateHandler(recordFocus);

    QTest::keyClick(open, Qt::Key_Space);
    QVERIFY(!g_focusEvents.empty());
    QCOMPARE(g_focusEvents.back().object, QPointer<QObject>(close));
    QCOMPARE(g_focusEvents.back().child, -1);
    QCOMPARE(QAccessible::queryAccessibleInterface(close)->text(QAccessible::Name),
        QStringLiteral("Close Characteristics Of Path And Its Attributes"));
}

int main(int argc, char* argv[])
{
    // Runs itself again inside a D-Bus session of its own, which starts the
    // accessibility bus when asked and ends with everything it started. When
    // dbus-run-session is missing, initTestCase says so.
    if (!qEnvironmentVariableIsSet(kSessionMark) && !qEnvironmentVariableIsSet("ORVALITH_NO_XVFB")) {
        setenv(kSessionMark, "1", 1);
        std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        std::vector<char*> arguments { const_cast<char*>("dbus-run-session"), const_cast<char*>("--"), self.data() };
        for (int i = 1; i < argc; ++i)
            arguments.push_back(argv[i]);
        arguments.push_back(nullptr);
        execvp(arguments[0], arguments.data());
        unsetenv(kSessionMark);
    }
    // The bridge that AT-SPI clients read, on without a desktop's switch.
    setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 1);
    QApplication application(argc, argv);
    tst_AtSpiXvfb test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_atspi_xvfb.moc"
