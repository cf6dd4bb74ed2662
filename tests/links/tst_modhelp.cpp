#include "RecordingUiServices.h"
#include "WebAddresses.h"
#include "modHelp.h"

#include <QTest>

#include <array>

namespace {

enum class Site { Maker, Portal };

struct OpenerRow {
    const char* name;
    void (*open)(UiServices&);
    Site site;
    const char* path; // "/" for the site's root
};

// Which page each opener must reach: the site and the path on it.
constexpr std::array<OpenerRow, 6> kOpeners { {
    { "OpenHelpPage", &modHelp::OpenHelpPage, Site::Maker, "/orvalith/orvalith-help.html" },
    { "OpenDownloadPage", &modHelp::OpenDownloadPage, Site::Maker, "/orvalith/download-orvalith.html" },
    { "OpenDonatePage", &modHelp::OpenDonatePage, Site::Maker, "/donate.html" },
    { "OpenBrandedPage", &modHelp::OpenBrandedPage, Site::Maker, "/fully-branded.html" },
    { "OpenHomePage", &modHelp::OpenHomePage, Site::Maker, "/" },
    { "OpenPortalPage", &modHelp::OpenPortalPage, Site::Portal, "/" },
} };

QString hostOf(Site site)
{
    return QUrl(QString::fromLatin1(site == Site::Maker ? WebAddresses::kMakerSite : WebAddresses::kPortalSite)).host();
}

// Second-level names that RFC 2606 keeps for examples and never delegates.
bool isReservedExampleHost(const QString& host)
{
    for (const char* domain : { "example.com", "example.net", "example.org" }) {
        const QString reserved = QString::fromLatin1(domain);
        if (host == reserved || host.endsWith(QLatin1Char('.') + reserved))
            return true;
    }
    return host.endsWith(QLatin1String(".example")) || host.endsWith(QLatin1String(".test"));
}

} // namespace

class tst_modHelp : public QObject {
    Q_OBJECT

private slots:
    void opensItsPage_data();
    void opensItsPage();
    void opensAgainOnEveryCall_data() { opensItsPage_data(); }
    void opensAgainOnEveryCall();
    void sitesAreTwoReservedHosts();
};

void tst_modHelp::opensItsPage_data()
{
    QTest::addColumn<int>("row");
    for (std::size_t row = 0; row < kOpeners.size(); ++row)
        QTest::newRow(kOpeners[row].name) << int(row);
}

void tst_modHelp::opensItsPage()
{
    QFETCH(int, row);
    const OpenerRow& opener = kOpeners[std::size_t(row)];
    RecordingUiServices services;

    opener.open(services);

    QCOMPARE(services.openedUrls.size(), 1);
    const QUrl opened = services.openedUrls.constFirst();
    QVERIFY2(opened.isValid(), qPrintable(opened.errorString()));
    QCOMPARE(opened.scheme(), QStringLiteral("https"));
    QCOMPARE(opened.host(), hostOf(opener.site));
    QCOMPARE(opened.path(), QString::fromLatin1(opener.path));
    QVERIFY(!opened.hasQuery());
    QVERIFY(!opened.hasFragment());
    QVERIFY(services.messages.isEmpty());
}

void tst_modHelp::opensAgainOnEveryCall()
{
    QFETCH(int, row);
    const OpenerRow& opener = kOpeners[std::size_t(row)];
    RecordingUiServices services;

    opener.open(services);
    opener.open(services);

    // The second call is not swallowed as a repeat: the browser decides
    // whether it becomes a new window or tab.
    QCOMPARE(services.openedUrls.size(), 2);
    QCOMPARE(services.openedUrls.at(1), services.openedUrls.at(0));
}

void tst_modHelp::sitesAreTwoReservedHosts()
{
    const QString maker = hostOf(Site::Maker);
    const QString portal = hostOf(Site::Portal);
    QVERIFY(!maker.isEmpty());
    QVERIFY(!portal.isEmpty());
    QVERIFY2(maker != portal, qPrintable(maker));
    QVERIFY2(isReservedExampleHost(maker), qPrintable(maker));
    QVERIFY2(isReservedExampleHost(portal), qPrintable(portal));
}

QTEST_GUILESS_MAIN(tst_modHelp)
#include "tst_modhelp.moc"
