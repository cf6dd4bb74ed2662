/*
 * Checks how LinkLabel behaves in its two looks, as a link and as a caption that answers clicks.
 * Each test builds a LinkWindow with a text box, a link with an address and a caption, then drives
 * it with key events sent straight to a widget, with mouse clicks and Tab on a shown window, or
 * through the accessibility interface. Clicks are counted with a QSignalSpy on clicked. Tests that
 * need focus or mouse delivery call show() first, and the pure key tests skip it.
 */
#include "LinkLabel.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

// A window with a text box that has the keyboard, a link and a caption that
// answers clicks, as the program's windows have them.
struct LinkWindow {
    // The children exist before the constructor runs, because their default member initializers
    // run first.
    LinkWindow()
    {
        window.resize(300, 120);
        textBox->setGeometry(10, 10, 100, 24);
        link->setGeometry(10, 50, 200, 20);
        link->setAddress(QUrl(QStringLiteral("https://www.example.net/page.html")));
        caption->setGeometry(10, 80, 100, 20);
    }

    bool show()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }

    // This member has to stay declared before the child pointers: they are made with &window as
    // their parent in declaration order, and the window deletes them when it is destroyed.
    QWidget window;
    QLineEdit* textBox = new QLineEdit(&window);
    LinkLabel* link = new LinkLabel(QStringLiteral("Visit the page"), &window);
    // The caption uses LinkLabel::Look::Caption and gets no address.
    LinkLabel* caption = new LinkLabel(QStringLiteral("Date"), &window, LinkLabel::Look::Caption);
};

// The press and release are sent straight to the widget with sendEvent, so they arrive whether or
// not the window is shown or the widget has focus. The repeated flag is set on both events.
void pressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers, bool repeated)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), repeated);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, QString(), repeated);
    QApplication::sendEvent(widget, &release);
}

} // namespace

class tst_LinkLabel : public QObject {
    Q_OBJECT

private slots:
    void keysThatOpenTheLink_data();
    void keysThatOpenTheLink();
    void captionTakesNoKeyboard();
    void tabReachesTheLinkButAClickLeavesTheFocus();
    void focusIsDrawn();
    void screenReadersMeetALink();
    void screenReadersMeetACaptionAsText();
};

void tst_LinkLabel::keysThatOpenTheLink_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("repeated");
    QTest::addColumn<int>("clicks");

    // The clicks column is the number of clicked signals expected: Return, keypad Enter and Space
    // give one, while a repeat, a modifier or any other key gives none.
    QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << false << 1;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << false << 1;
    QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers() << false << 1;
    QTest::newRow("Return held down, a repeat") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << true << 0;
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier) << false << 0;
    QTest::newRow("Alt+Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers(Qt::AltModifier) << false << 0;
    QTest::newRow("a letter") << int(Qt::Key_A) << Qt::KeyboardModifiers() << false << 0;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << false << 0;
}

void tst_LinkLabel::keysThatOpenTheLink()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, repeated);
    QFETCH(int, clicks);
    LinkWindow fixture;
    QSignalSpy clicked(fixture.link, &LinkLabel::clicked);

    // The window is never shown here, so these results depend only on the key handling, not on
    // focus.
    pressKey(fixture.link, key, modifiers, repeated);

    QCOMPARE(clicked.size(), clicks);
}

void tst_LinkLabel::captionTakesNoKeyboard()
{
    LinkWindow fixture;
    QSignalSpy clicked(fixture.caption, &LinkLabel::clicked);

    QCOMPARE(fixture.caption->focusPolicy(), Qt::NoFocus);
    QVERIFY(!fixture.caption->testAttribute(Qt::WA_SetCursor));
    // The keys are sent straight to the caption, so the zero count shows that it ignores them even
    // when they reach it, not merely that it cannot take focus.
    pressKey(fixture.caption, Qt::Key_Return, {}, false);
    pressKey(fixture.caption, Qt::Key_Space, {}, false);
    QCOMPARE(clicked.size(), 0);
    // The mouse still clicks it.
    QVERIFY(fixture.show());
    QTest::mouseClick(fixture.caption, Qt::LeftButton);
    QCOMPARE(clicked.size(), 1);
}

void tst_LinkLabel::tabReachesTheLinkButAClickLeavesTheFocus()
{
    LinkWindow fixture;
    QVERIFY(fixture.show());
    fixture.textBox->setFocus();
    QSignalSpy clicked(fixture.link, &LinkLabel::clicked);

    // A mouse click emits clicked but must leave the focus on the text box.
    QTest::mouseClick(fixture.link, Qt::LeftButton);
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(QApplication::focusWidget(), fixture.textBox);

    // Tab order follows creation order here: text box, link, caption.
    QTest::keyClick(fixture.textBox, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), fixture.link);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(clicked.size(), 2);
    // The caption is passed over: Tab goes round to the text box.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), fixture.textBox);
}

void tst_LinkLabel::focusIsDrawn()
{
    LinkWindow fixture;
    // White text on a solid dark background, with the background filled, means any white pixel in
    // the top row can only come from the focus mark.
    QPalette palette = fixture.link->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Window, QColor(0, 0, 64));
    fixture.link->setPalette(palette);
    fixture.link->setAutoFillBackground(true);
    QVERIFY(fixture.show());
    fixture.textBox->setFocus();
    const QImage without = fixture.link->grab().toImage();

    fixture.link->setFocus(Qt::TabFocusReason);
    QVERIFY(fixture.link->hasFocus());
    const QImage with = fixture.link->grab().toImage();

    // The mark runs round the edge in the text's colour; the text is untouched.
    const auto whiteAlongTheTop = [](const QImage& image) {
        int count = 0;
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, 0) == QColor(Qt::white) ? 1 : 0;
        return count;
    };
    QCOMPARE(whiteAlongTheTop(without), 0);
    // For the 200-pixel-wide link this requires at least 66 white pixels in the top row, and the
    // message shows the count that was found.
    QVERIFY2(whiteAlongTheTop(with) >= with.width() / 3, qPrintable(QString::number(whiteAlongTheTop(with))));
    // Cutting 2 pixels from each side leaves only the inner area, which must be identical with and
    // without focus.
    const QRect inside = fixture.link->rect().adjusted(2, 2, -2, -2);
    QCOMPARE(with.copy(inside), without.copy(inside));
}

void tst_LinkLabel::screenReadersMeetALink()
{
    LinkWindow fixture;
    QVERIFY(fixture.show());
    QSignalSpy clicked(fixture.link, &LinkLabel::clicked);

    QAccessibleInterface* link = QAccessible::queryAccessibleInterface(fixture.link);
    QVERIFY(link);
    QCOMPARE(link->role(), QAccessible::Link);
    QCOMPARE(link->text(QAccessible::Name), QStringLiteral("Visit the page"));
    QCOMPARE(link->text(QAccessible::Description), QStringLiteral("https://www.example.net/page.html"));
    QVERIFY(link->state().focusable);
    QVERIFY(link->state().linked);

    // The press action must emit clicked just as a mouse click or Return does.
    QAccessibleActionInterface* actions = link->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicked.size(), 1);

    // A name given by the window wins over the caption.
    fixture.link->setAccessibleName(QStringLiteral("Partner portal"));
    // The same interface is queried again after the name is set, so it reports the new name.
    QCOMPARE(link->text(QAccessible::Name), QStringLiteral("Partner portal"));
}

// The caption reports itself as static text, neither focusable nor linked, unlike the link above.
void tst_LinkLabel::screenReadersMeetACaptionAsText()
{
    LinkWindow fixture;
    QAccessibleInterface* caption = QAccessible::queryAccessibleInterface(fixture.caption);
    QVERIFY(caption);
    QCOMPARE(caption->role(), QAccessible::StaticText);
    QCOMPARE(caption->text(QAccessible::Name), QStringLiteral("Date"));
    QVERIFY(!caption->state().focusable);
    QVERIFY(!caption->state().linked);
}

// The test class is declared in this file, so its moc output is included here.
QTEST_MAIN(tst_LinkLabel)
#include "tst_linklabel.moc"
