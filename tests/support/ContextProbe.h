#pragma once

#include "AppContext.h"
#include "BirthDetails.h"
#include "WindowTestSupport.h"
#include "frmMain.h"
#include "frmMdi.h"

#include <QApplication>
#include <QDir>
#include <QObject>
#include <QPointer>
#include <QTextEdit>

// What a test needs to know of a run's AppContext, seen from outside it: the
// context keeps no state for tests to read. Header-only, for the tests that
// link the start-up.
namespace ContextProbe {

// Whether the context has ended the run. A running context answers a
// handed-over file that does not exist with the birth-details window and the
// file's refusal, through `services` (whose `messages` the test keeps); an
// ended one shows nothing and says nothing. A context that has not ended is
// left showing that window and message.
template <class Services> bool hasEnded(AppContext& context, const Services& services)
{
    const qsizetype messagesBefore = services.messages.size();
    context.openHandedOverReadingFile({ QDir::temp().filePath(QStringLiteral("orvalith-probe-none.kab")), {} });
    if (services.messages.size() != messagesBefore)
        return false;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            return false;
    }
    return true;
}

// The birth details of the last Proceed the birth-details window accepted:
// those the context keeps and shows the reading of (BirthDetails {} before
// the first). Watches the context's birth-details window, creating it now
// if it does not exist yet.
class AcceptedBirthDetails final {
public:
    explicit AcceptedBirthDetails(AppContext& context)
    {
        QObject::connect(&context.mainWindow(), &frmMain::birthDetailsAccepted, &m_receiver,
            [this](const BirthDetails& details) { m_last = details; });
    }

    const BirthDetails& last() const { return m_last; }

private:
    QObject m_receiver;
    BirthDetails m_last;
};

// The plain text of the report that the frame's Print shows: the context's
// current reading, as the report window composes it. The report window is
// closed once read.
inline QString reportText(frmMdi& frame)
{
    QString text;
    WindowTest::ModalWindowCloser closer([&text](QWidget& modal) {
        if (auto* view = modal.findChild<QTextEdit*>(QStringLiteral("RTB")))
            text = view->toPlainText();
    });
    emit frame.printRequested();
    return text;
}

// The text of a label of the frame's reading window, such as lblSunSignName.
inline QString readingLabel(const frmMdi& frame, const char* name)
{
    const auto* label = frame.findChild<const QWidget*>(QString::fromLatin1(name));
    return label ? label->property("text").toString() : QString();
}

} // namespace ContextProbe
