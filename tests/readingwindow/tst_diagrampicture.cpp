#include "ReadingWindowFixture.h"
#include "TreeDiagram.h"
#include "TreeDiagramProbe.h"
#include "TreePicture.h"
#include "TreePictureFiles.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QtTest/QtTest>

// The picture Copy Picture and Save Picture As pass on is the diagram as the
// window shows it once the hint is gone and the keyboard's ring is not there.
class tst_DiagramPicture final : public QObject {
    Q_OBJECT
private slots:
    void pictureIsTheDiagramAsShown_data()
    {
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("signLabel");
        QTest::newRow("Pisces") << 5 << QStringLiteral("March") << QStringLiteral("lblPisces");
        QTest::newRow("Aries") << 10 << QStringLiteral("April") << QStringLiteral("lblAries");
        QTest::newRow("Leo") << 1 << QStringLiteral("August") << QStringLiteral("lblLeo");
        QTest::newRow("Capricorn") << 1 << QStringLiteral("January") << QStringLiteral("lblCapricorn");
    }

    void pictureIsTheDiagramAsShown()
    {
        QFETCH(int, day);
        QFETCH(QString, month);
        QFETCH(QString, signLabel);
        BirthDetails details;
        details.personName = "ZEPHYRINE";
        details.birthDay = static_cast<std::int16_t>(day);
        details.birthMonth = month.toStdString();
        details.birthYear = 1990;
        const std::optional<Reading> reading = ComputeReading(details);
        QVERIFY(reading);
        const auto window = readingWindowFor(day, qPrintable(month));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        TreeDiagram* diagram = TreeDiagramProbe::diagramIn(*window);
        // The window's first control takes the focus as it opens; the picture
        // is compared without it.
        diagram->clearFocus();
        QVERIFY(!diagram->appearance().focusRing);

        // The pointer over Keter's label takes the hint away.
        const auto keterLabel = TreeDiagramProbe::item(*diagram, TreeDiagramProbe::sphereLabelName(0));
        QVERIFY(keterLabel);
        const QPointF at = keterLabel->box.center();
        QMouseEvent move(QEvent::MouseMove, at, diagram->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(diagram, &move);
        QVERIFY(!diagram->appearance().hintVisible);
        QVERIFY(TreeDiagramProbe::item(*diagram, signLabel)->visible);

        const QImage shown = diagram->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage picture = treeImage(readingPicture(reading->highlight), 1).convertToFormat(QImage::Format_RGB32);
        // Frame2 is 5680 x 7455 twips: 378.7 x 497 pixels, the last column partly.
        QCOMPARE(picture.size(), QSize(379, 497));
        QCOMPARE(shown.size(), picture.size());
        QVERIFY(shown == picture);
        // And the picture is not the window as loaded: the hint is in that.
        TreeAppearance withHint = readingPicture(reading->highlight);
        withHint.hintVisible = true;
        QVERIFY(treeImage(withHint, 1).convertToFormat(QImage::Format_RGB32) != picture);
    }
};

QTEST_MAIN(tst_DiagramPicture)
#include "tst_diagrampicture.moc"
