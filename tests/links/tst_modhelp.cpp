/*
 * Checks that each modHelp opener asks the UI services to open exactly one address: the right site
 * and path, over https, with no query or fragment. The openers are listed in a table and run
 * through row indices. A further test confirms that both base sites are distinct, reserved example
 * hosts. The last test builds a fake install tree in a temporary folder and checks when
 * OpenHelpPage opens the locally installed guide and when it falls back to the web help page.
 */
#include "RecordingUiServices.h"
#include "WebAddresses.h"
#include "modHelp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <array>

namespace {

// Picks which of the two base addresses in WebAddresses a page belongs to.
enum class Site { Maker, Portal };

// One opener under test: the row name, the function, and the site and path it must reach.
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

// Parses the site's base address and keeps only its host, so an opened address is matched by host
// and not by its text.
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
    // Whole top-level names that are reserved too, not only these second-level domains.
    return host.endsWith(QLatin1String(".example")) || host.endsWith(QLatin1String(".test"));
}

} // namespace

class tst_modHelp : public QObject {
    Q_OBJECT

private slots:
    void opensItsPage_data();
    void opensItsPage();
    // Runs the same rows as opensItsPage.
    void opensAgainOnEveryCall_data() { opensItsPage_data(); }
    void opensAgainOnEveryCall();
    void sitesAreTwoReservedHosts();
    void helpOpensTheInstalledGuide_data();
    void helpOpensTheInstalledGuide();
};

void tst_modHelp::opensItsPage_data()
{
    QTest::addColumn<int>("row");
    // Rows are named after the opener and carry its index into kOpeners.
    for (std::size_t row = 0; row < kOpeners.size(); ++row)
        QTest::newRow(kOpeners[row].name) << int(row);
}

void tst_modHelp::opensItsPage()
{
    QFETCH(int, row);
    // Turns the row index back into the opener it names.
    const OpenerRow& opener = kOpeners[std::size_t(row)];
    RecordingUiServices services;

    // Each row gets a fresh recorder, so exactly one address is expected.
    opener.open(services);

    QCOMPARE(services.openedUrls.size(), 1);
    const QUrl opened = services.openedUrls.constFirst();
    // On failure, the URL's parse error is printed.
    QVERIFY2(opened.isValid(), qPrintable(opened.errorString()));
    QCOMPARE(opened.scheme(), QStringLiteral("https"));
    QCOMPARE(opened.host(), hostOf(opener.site));
    QCOMPARE(opened.path(), QString::fromLatin1(opener.path));
    // The address must be exactly site plus path; any query or fragment fails the row.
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
    // Both calls must give the same address.
    QCOMPARE(services.openedUrls.at(1), services.openedUrls.at(0));
}

void tst_modHelp::sitesAreTwoReservedHosts()
{
    const QString maker = hostOf(Site::Maker);
    const QString portal = hostOf(Site::Portal);
    QVERIFY(!maker.isEmpty());
    QVERIFY(!portal.isEmpty());
    // The maker site and the portal must be different hosts.
    QVERIFY2(maker != portal, qPrintable(maker));
    QVERIFY2(isReservedExampleHost(maker), qPrintable(maker));
    QVERIFY2(isReservedExampleHost(portal), qPrintable(portal));
}

namespace {

// What stands where an installed guide would be, in a fake install tree.
enum class GuideInTree { Page, Absent, FolderInItsPlace, LinkToNothing, OtherPrefix };

} // namespace

// Each row says what stands where the guide would be, which folder the executable runs from,
// relative to the tree root, and whether the local guide is expected.
void tst_modHelp::helpOpensTheInstalledGuide_data()
{
    QTest::addColumn<int>("inTree");
    QTest::addColumn<QString>("executableFolder"); // inside the tree
    QTest::addColumn<bool>("opensGuide");
    // Only with the guide present as an ordinary file and the executable in usr/bin, with or
    // without a trailing slash, is the local file opened.
    QTest::newRow("installed") << int(GuideInTree::Page) << "usr/bin" << true;
    QTest::newRow("installed, folder given with a slash") << int(GuideInTree::Page) << "usr/bin/" << true;
    // The same tree with the executable elsewhere shows that the guide is looked up relative to
    // the executable's folder.
    QTest::newRow("run from elsewhere in the tree") << int(GuideInTree::Page) << "usr/lib/orvalith" << false;
    QTest::newRow("no guide installed") << int(GuideInTree::Absent) << "usr/bin" << false;
    QTest::newRow("a folder in its place") << int(GuideInTree::FolderInItsPlace) << "usr/bin" << false;
    QTest::newRow("a link to nothing in its place") << int(GuideInTree::LinkToNothing) << "usr/bin" << false;
    QTest::newRow("guide under another prefix") << int(GuideInTree::OtherPrefix) << "usr/bin" << false;
}

void tst_modHelp::helpOpensTheInstalledGuide()
{
    QFETCH(int, inTree);
    QFETCH(QString, executableFolder);
    QFETCH(bool, opensGuide);
    // Removed, with everything in it, when the test returns.
    QTemporaryDir tree;
    QVERIFY(tree.isValid());
    const QDir root(tree.path());
    // Both possible executable folders exist in every row, so only the guide differs between them.
    QVERIFY(root.mkpath(QStringLiteral("usr/bin")) && root.mkpath(QStringLiteral("usr/lib/orvalith")));
    const QString guide = root.filePath(QStringLiteral("usr/share/doc/orvalith/guide/index.html"));
    const QString guideFolder = root.filePath(QStringLiteral("usr/share/doc/orvalith/guide"));
    // Succeeds only if the file could be opened and at least one byte was written.
    const auto writePage = [](const QString& path) {
        QFile page(path);
        return page.open(QIODevice::WriteOnly) && page.write("<!DOCTYPE html>") > 0;
    };
    switch (GuideInTree(inTree)) {
    case GuideInTree::Page:
        QVERIFY(root.mkpath(guideFolder) && writePage(guide));
        break;
    case GuideInTree::Absent:
        QVERIFY(root.mkpath(QStringLiteral("usr/share/doc/orvalith")));
        break;
    case GuideInTree::FolderInItsPlace:
        // mkpath on the guide's own path makes a folder called index.html where the page would be.
        QVERIFY(root.mkpath(guide));
        break;
    case GuideInTree::LinkToNothing:
        // A link to a file that is never created, so it leads nowhere.
        QVERIFY(root.mkpath(guideFolder) && QFile::link(root.filePath(QStringLiteral("gone.html")), guide));
        break;
    case GuideInTree::OtherPrefix:
        // A proper guide, but under usr/local, which an executable in usr/bin must not find.
        QVERIFY(root.mkpath(QStringLiteral("usr/local/share/doc/orvalith/guide")));
        QVERIFY(writePage(root.filePath(QStringLiteral("usr/local/share/doc/orvalith/guide/index.html"))));
        break;
    }
    RecordingUiServices services;

    // The overload that is given the executable's folder instead of working it out.
    modHelp::OpenHelpPage(services, root.filePath(executableFolder));

    // Every row opens exactly one address: either the local guide or the web help page.
    QCOMPARE(services.openedUrls.size(), 1);
    const QUrl opened = services.openedUrls.constFirst();
    if (opensGuide) {
        QCOMPARE(opened.scheme(), QStringLiteral("file"));
        QCOMPARE(opened, QUrl::fromLocalFile(guide));
    } else {
        QCOMPARE(opened.scheme(), QStringLiteral("https"));
        QCOMPARE(opened.host(), hostOf(Site::Maker));
        QCOMPARE(opened.path(), QStringLiteral("/orvalith/orvalith-help.html"));
    }
    // Neither outcome shows a message.
    QVERIFY(services.messages.isEmpty());
}

// No widgets are needed, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(tst_modHelp)
#include "tst_modhelp.moc"
