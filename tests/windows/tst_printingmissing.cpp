// The report window when the printing module cannot be opened: this test's
// executable is built where no module lies beside it (in the library folder
// a folder up), as in an installation that lost the module.
#include "BirthDetails.h"
#include "Reading.h"
#include "RecordingUiServices.h"
#include "ReportPrinter.h"
#include "frmSave.h"

#include <QFileInfo>
#include <QPushButton>
#include <QTest>

class tst_PrintingMissing : public QObject {
    Q_OBJECT
private slots:
    void printSaysTheModuleIsMissing()
    {
        QVERIFY2(!QFileInfo::exists(printingModulePath()), qPrintable(printingModulePath()));
        const BirthDetails details { "JOHN SMITH", 5, "March", 1980 };
        const std::optional<Reading> reading = ComputeReading(details);
        QVERIFY(reading);
        RecordingUiServices services;
        bool asked = false;
        services.printerAnswer = [&asked](QPrinter&, PrintRange) { return asked = true; };
        frmSave window(services, *reading, details);
        auto* print = window.findChild<QPushButton*>(QStringLiteral("cmdPrint"));
        QVERIFY(print);

        // Pressed twice: the failure is told each time, and nothing else happens.
        for (int press = 1; press <= 2; ++press) {
            print->click();
            QCOMPARE(services.messages.size(), press);
            const RecordingUiServices::Message& message = services.messages.constLast();
            QVERIFY2(message.text.startsWith(QStringLiteral("The report cannot be printed: the printing module")),
                qPrintable(message.text));
            // Qt's reason names the file it looked for.
            QVERIFY2(message.text.contains(QStringLiteral("liborvalith-printing.so")), qPrintable(message.text));
            QCOMPARE(message.icon, MessageIcon::Error);
            QCOMPARE(message.buttons, MessageButtons::Ok);
        }
        QVERIFY(!asked);
        QVERIFY(services.printerRequests.isEmpty());
        QVERIFY(window.isEnabled());
    }
};

QTEST_MAIN(tst_PrintingMissing)
#include "tst_printingmissing.moc"
