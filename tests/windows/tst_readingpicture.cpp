/*
 * Opens the reading window for MARY ANN, 5 March 1980, and drives its picture menu by right click,
 * Shift+F10 and the Menu key to check Copy Picture and Save Picture As. init builds a fresh
 * Fixture, enters the details in the main window and waits for the frmMdi reading window; cleanup
 * tears it all down. openMenu queues a zero-delay timer that acts inside the open menu, and
 * chooseSave uses it to pick the second item. Copied and saved results are checked against
 * treeImage, treeSvg and treePng made from the same reading, and save failures against each
 * writeTargets row's expected reason.
 */
#include "AppContext.h"
#include "RecordingUiServices.h"
#include "TreeDiagram.h"
#include "TreePicture.h"
#include "TreePictureFiles.h"
#include "WindowTestSupport.h"
#include "WriteTargets.h"
#include "frmMain.h"
#include "frmMdi.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

namespace {

// services is declared before context, which takes it by reference, so it is built first and
// destroyed last.
struct Fixture {
    RecordingUiServices services;
    AppContext context { services, [](UiServices&) {} };
};

// How the menu is opened.
enum class Route { RightClick, ShiftF10, MenuKey };

// The reading of MARY ANN, 5 March 1980: Pisces, Netzach to Malkhuth.
Reading maryAnn()
{
    BirthDetails details;
    details.personName = "MARY ANN";
    details.birthDay = 5;
    details.birthMonth = "March";
    details.birthYear = 1980;
    // Dereferenced without a check; these details are expected to give a reading.
    return *ComputeReading(details);
}

bool isWholeXml(const QByteArray& bytes)
{
    QXmlStreamReader reader(bytes);
    bool sawSvg = false;
    // Read to the end so a truncated file shows up as a parse error, not only as a missing svg
    // element.
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("svg"))
            sawSvg = true;
    }
    // True only for a document that has an svg element and parses without any error.
    return sawSvg && !reader.hasError();
}

} // namespace

// Lets Route serve as a QTest data column.
Q_DECLARE_METATYPE(Route)

// The reading window's picture menu: Copy Picture and Save Picture As.
class tst_ReadingPicture final : public QObject {
    Q_OBJECT
private slots:
    // Test mode makes QStandardPaths give test locations, so the proposed save folder is not the
    // user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        m_fixture = std::make_unique<Fixture>();
        frmMain& main = m_fixture->context.mainWindow();
        main.show();
        // Entering the details and proceeding opens the reading window that every test here works
        // on.
        WindowTest::proceedWith(
            main, QStringLiteral("MARY ANN"), QStringLiteral("5"), QStringLiteral("March"), QStringLiteral("1980"));
        QVERIFY(WindowTest::shownWindow<frmMdi>());
        // Events are sent only once the window is exposed, so the menu opens over a visible
        // diagram.
        QVERIFY(QTest::qWaitForWindowExposed(WindowTest::shownWindow<frmMdi>()));
        QCoreApplication::processEvents();
    }

    void cleanup()
    {
        // The fixture goes first, then windows still waiting for deferred deletion are deleted, so
        // nothing carries into the next test.
        m_fixture.reset();
        WindowTest::deletePostedWindows();
    }

    void menuItemsHaveTheirNames()
    {
        QStringList names;
        openMenu(Route::RightClick, [&names](QMenu& menu) {
            QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(&menu);
            // The names come from the accessibility tree, as a screen reader would hear them; a
            // null interface gives an empty list and the check fails.
            for (int i = 0; shown && i < shown->childCount(); ++i)
                names << shown->child(i)->text(QAccessible::Name);
            // Escape closes the menu without choosing, which openMenu needs before it returns.
            QTest::keyClick(&menu, Qt::Key_Escape);
        });
        QCOMPARE(names, (QStringList { QStringLiteral("Copy Picture"), QStringLiteral("Save Picture As\u2026") }));
        QCOMPARE(services().fileRequests.size(), 0);
    }

    void copyPicturePutsImageAndSvgOnTheClipboard_data()
    {
        QTest::addColumn<Route>("route");
        QTest::newRow("right click") << Route::RightClick;
        QTest::newRow("Shift+F10") << Route::ShiftF10;
        QTest::newRow("Menu key") << Route::MenuKey;
    }

    void copyPicturePutsImageAndSvgOnTheClipboard()
    {
        QFETCH(Route, route);
        // Cleared so an image left by an earlier row cannot pass for this copy.
        QGuiApplication::clipboard()->clear();
        // Down to the first item, Return chooses it.
        openMenu(route, [](QMenu& menu) {
            QTest::keyClick(&menu, Qt::Key_Down);
            QTest::keyClick(&menu, Qt::Key_Return);
        });
        const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
        QVERIFY(copied && copied->hasImage());
        // Both sides are converted to RGB32 so the pixels are compared, not the stored formats;
        // the copy is made at scale 1.
        const QImage expected = treeImage(readingPicture(maryAnn().highlight), 1).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(qvariant_cast<QImage>(copied->imageData()).convertToFormat(QImage::Format_RGB32), expected);
        const QByteArray svg = copied->data(QStringLiteral("image/svg+xml"));
        QVERIFY(isWholeXml(svg));
        QVERIFY(svg.contains("#ec1cd2")); // RGB(236,28,210), the marks
        // The title as UTF-8: the name of the reading, joined by an en dash.
        QVERIFY(svg.contains("Orvalith reading \xe2\x80\x93 MARY ANN"));
        QCOMPARE(services().fileRequests.size(), 0);
    }

    void saveAsksForANameAfterTheReading()
    {
        // Nothing is queued, so the save dialog is cancelled.
        chooseSave(Route::ShiftF10); // no answer: cancelled
        QCOMPARE(services().fileRequests.size(), 1);
        const FileDialogRequest request = services().fileRequests.constFirst();
        QCOMPARE(request.mode, FileDialogRequest::Mode::Save);
        QCOMPARE(request.title, QStringLiteral("Orvalith"));
        QCOMPARE(request.filter, QStringLiteral("PNG picture (*.png);;SVG picture (*.svg)"));
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // The proposed folder is Documents when it exists, otherwise the home folder.
        const QString folder = QFileInfo(documents).isDir() ? documents : QDir::homePath();
        QCOMPARE(request.proposedName, QDir(folder).filePath(QStringLiteral("Orvalith reading \u2013 MARY ANN.png")));
        // Cancelled: nothing written where it was proposed, nothing said.
        QVERIFY(!QFileInfo::exists(request.proposedName));
        QCOMPARE(services().messages.size(), 0);
    }

    void savedPictureFollowsTheName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("svg");
        QTest::newRow("png") << QStringLiteral("mary.png") << false;
        QTest::newRow("svg") << QStringLiteral("mary.svg") << true;
        QTest::newRow("SVG") << QStringLiteral("MARY.SVG") << true;
        // With no extension the file is written under the name as given and holds a PNG, as the
        // check below reads that exact path.
        QTest::newRow("no extension") << QStringLiteral("mary") << false;
    }

    void savedPictureFollowsTheName()
    {
        QFETCH(QString, name);
        QFETCH(bool, svg);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(name);
        services().fileAnswers.enqueue(path);
        chooseSave(Route::RightClick);
        QCOMPARE(services().messageTexts(), QStringList());
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        checkPicture(written.readAll(), svg);
        // Only the target is in the folder afterwards, hidden files included.
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 1);
    }

    void savedPicturesAreWholeAndOnlyWhereMeant_data()
    {
        QTest::addColumn<bool>("svg");
        QTest::addColumn<writeTargets::Target>("target");
        QTest::addColumn<QString>("reason");
        for (const bool svg : { false, true }) {
            for (const writeTargets::Row& row : writeTargets::kRows) {
                // Input rows are left out; each other row is added once as PNG and once as SVG,
                // giving two rows per target.
                if (!writeTargets::isInputRow(row.target))
                    QTest::addRow("%s, %s", svg ? "SVG" : "PNG", row.tag)
                        << svg << row.target << QString::fromLatin1(row.reason);
            }
        }
    }

    void savedPicturesAreWholeAndOnlyWhereMeant()
    {
        QFETCH(bool, svg);
        QFETCH(writeTargets::Target, target);
        QFETCH(QString, reason);
        const writeTargets::Scene scene(target, svg ? QStringLiteral("tree.svg") : QStringLiteral("tree.png"));
        WRITE_TARGETS_READY(scene);
        services().fileAnswers.enqueue(scene.targetPath());
        chooseSave(Route::MenuKey);
        // An empty reason marks a target that should take the picture.
        if (reason.isEmpty()) {
            QCOMPARE(services().messageTexts(), QStringList());
            // Nothing but the written file may have changed around the target.
            QCOMPARE(scene.changesBesidesTheWrittenFile(), QStringList());
            checkPicture(scene.writtenContent(), svg);
            return;
        }
        QCOMPARE(services().messageTexts(),
            QStringList {
                QStringLiteral("The picture could not be saved to %1.\n%2").arg(scene.targetPath(), reason) });
        QCOMPARE(services().messages.constFirst().icon, MessageIcon::Error);
        // On failure nothing at all changed around the target.
        QCOMPARE(scene.changes(), QStringList());
    }

private:
    RecordingUiServices& services() { return m_fixture->services; }
    TreeDiagram* diagram() { return WindowTest::shownWindow<frmMdi>()->findChild<TreeDiagram*>(); }

    // Opens the diagram's menu by a route; `inMenu` runs while it is open.
    void openMenu(Route route, const std::function<void(QMenu&)>& inMenu)
    {
        bool seen = false;
        // A zero-delay timer can only fire once the event loop runs, which here is inside the
        // menu's own loop during the event or key click below; if no menu is up by then, seen
        // stays false.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            seen = true;
            inMenu(*menu);
        });
        TreeDiagram* tree = diagram();
        if (route == Route::RightClick) {
            // A point inside the diagram; the event carries both the local point and its global
            // position.
            const QPoint at(190, 250);
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, tree->mapToGlobal(at));
            QApplication::sendEvent(tree, &event);
        } else {
            // The keyboard routes reach the diagram only when it has focus, so focus is set and
            // checked first.
            tree->setFocus(Qt::TabFocusReason);
            QVERIFY(tree->hasFocus());
            if (route == Route::ShiftF10)
                QTest::keyClick(tree, Qt::Key_F10, Qt::ShiftModifier);
            else
                QTest::keyClick(tree, Qt::Key_Menu);
        }
        // Fails when no menu opened, or when it opened in a way that never let the timer run while
        // it was up.
        QVERIFY(seen);
        // inMenu must close the menu, by choosing an item or Escape, or this fails.
        QVERIFY(!QApplication::activePopupWidget());
    }

    void chooseSave(Route route)
    {
        openMenu(route, [](QMenu& menu) {
            // The first Down reaches Copy Picture, the second Save Picture As.
            QTest::keyClick(&menu, Qt::Key_Down);
            QTest::keyClick(&menu, Qt::Key_Down);
            QTest::keyClick(&menu, Qt::Key_Return);
        });
    }

    static void checkPicture(const QByteArray& bytes, bool svg)
    {
        // Built from the same reading the window shows, so saved bytes can be compared exactly.
        const TreeAppearance picture = readingPicture(maryAnn().highlight);
        if (svg) {
            QVERIFY(isWholeXml(bytes));
            QVERIFY(bytes.contains("#ec1cd2"));
            // The SVG must match treeSvg byte for byte, with the same title and description.
            QCOMPARE(bytes,
                treeSvg(
                    picture, QStringLiteral("Orvalith reading \u2013 MARY ANN"), treePictureDescription(maryAnn())));
            return;
        }
        // The eight-byte PNG signature, checked before decoding the image.
        QVERIFY(bytes.startsWith("\x89PNG\r\n\x1a\n"));
        // Two device pixels to each of Frame2's 379 x 497.
        QCOMPARE(QImage::fromData(bytes, "PNG").size(), QSize(758, 994));
        // The file must match treePng at scale 2 byte for byte, not just in size.
        QCOMPARE(bytes, treePng(picture, 2));
    }

    // Replaced in each init and reset in cleanup, so every test starts with fresh services and
    // windows.
    std::unique_ptr<Fixture> m_fixture;
};

QTEST_MAIN(tst_ReadingPicture)
#include "tst_readingpicture.moc"
