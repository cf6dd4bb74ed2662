/*
 * Tests two things. desktopActivation::startupIdTime takes the digits after the last _TIME mark of
 * a startup id as a 32-bit X time, and launchToken reads the launch token from the environment.
 * startupIdTime gives 0 in several cases: an id with no mark, a mark without digits, digits
 * followed by other characters, a number past 4294967295, a Wayland token or an empty id.
 * launchToken prefers XDG_ACTIVATION_TOKEN over DESKTOP_STARTUP_ID and is empty when neither is
 * set.
 */
#include "DesktopActivation.h"

#include <QtTest>

// The launch time an X11 startup id carries: a desktop that prevents focus
// stealing lets the window of a launch take the focus only with it.
class tst_DesktopActivation final : public QObject {
    Q_OBJECT
private slots:
    void startupIdTime_data();
    void startupIdTime();
    void launchTokenComesFromTheDesktopsVariable_data();
    void launchTokenComesFromTheDesktopsVariable();
};

void tst_DesktopActivation::startupIdTime_data()
{
    QTest::addColumn<QByteArray>("startupId");
    QTest::addColumn<quint32>("time");
    QTest::newRow("a launcher's id") << QByteArray("xfce4-panel-1234-host-orvalith-0_TIME87654321")
                                     << quint32(87654321);
    // 4294967295 is the largest value a quint32 holds, and it must come back whole.
    QTest::newRow("the largest X time") << QByteArray("a_TIME4294967295") << quint32(4294967295U);
    QTest::newRow("past the largest X time") << QByteArray("a_TIME4294967296") << quint32(0);
    // With two marks only the last counts, so "_TIME5_TIME9" gives 9, neither 5 nor 59.
    QTest::newRow("the last mark counts") << QByteArray("x_TIME5_TIME9") << quint32(9);
    QTest::newRow("no time") << QByteArray("launcher-42") << quint32(0);
    QTest::newRow("a mark without digits") << QByteArray("launcher_TIME") << quint32(0);
    // Trailing letters void the whole number rather than leaving 12.
    QTest::newRow("digits and more") << QByteArray("launcher_TIME12ab") << quint32(0);
    QTest::newRow("a Wayland token") << QByteArray("3f0b9c1e-55aa-4c55-8f0c-0f6f0a1b2c3d") << quint32(0);
    QTest::newRow("empty") << QByteArray() << quint32(0);
}

void tst_DesktopActivation::startupIdTime()
{
    QFETCH(QByteArray, startupId);
    QFETCH(quint32, time);
    QCOMPARE(desktopActivation::startupIdTime(startupId), time);
}

void tst_DesktopActivation::launchTokenComesFromTheDesktopsVariable_data()
{
    QTest::addColumn<QByteArray>("wayland");
    QTest::addColumn<QByteArray>("x11");
    QTest::addColumn<QByteArray>("token");
    QTest::newRow("Wayland") << QByteArray("wl-token") << QByteArray() << QByteArray("wl-token");
    QTest::newRow("X11") << QByteArray() << QByteArray("x_TIME5") << QByteArray("x_TIME5");
    // XWayland programs see both; the compositor's own is the one to use.
    QTest::newRow("both") << QByteArray("wl-token") << QByteArray("x_TIME5") << QByteArray("wl-token");
    QTest::newRow("neither") << QByteArray() << QByteArray() << QByteArray();
}

void tst_DesktopActivation::launchTokenComesFromTheDesktopsVariable()
{
    QFETCH(QByteArray, wayland);
    QFETCH(QByteArray, x11);
    QFETCH(QByteArray, token);
    // An empty value unsets the variable, so the "neither" row removes both.
    const auto set = [](const char* name, const QByteArray& value) {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    set("XDG_ACTIVATION_TOKEN", wayland);
    set("DESKTOP_STARTUP_ID", x11);
    QCOMPARE(desktopActivation::launchToken(), token);
    // Both variables are removed afterwards so no later row or test inherits them.
    qunsetenv("XDG_ACTIVATION_TOKEN");
    qunsetenv("DESKTOP_STARTUP_ID");
}

QTEST_APPLESS_MAIN(tst_DesktopActivation)
#include "tst_desktopactivation.moc"
