#include "modRTB.h"

#include "UiServices.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyleHints>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>

#include <optional>
#include <vector>

namespace {

// Web addresses as a reader recognises them: a scheme the browser opens, or a
// bare "www." host, up to the next blank.
const QRegularExpression& addressPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(\b(?:(?:https?|ftp)://|mailto:|www\.)[^\s<>"]+)"), QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

const QRegularExpression& bareSchemePattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(?:(?:https?|ftp)://|mailto:|www\.)$)"), QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// Punctuation that closes a sentence after an address belongs to the
// sentence, not to the address; a closing parenthesis stays when the address
// opened one itself.
qsizetype lengthWithoutTrailingPunctuation(QStringView address)
{
    qsizetype length = address.size();
    while (length > 0) {
        const QChar last = address[length - 1];
        const QStringView kept = address.first(length);
        const bool unmatchedParenthesis = last == u')' && kept.count(u'(') < kept.count(u')');
        if (!QStringView(u".,;:!?'").contains(last) && !unmatchedParenthesis)
            break;
        --length;
    }
    return length;
}

struct AddressInText {
    int start;
    int length;
};

std::vector<AddressInText> addressesIn(const QString& text)
{
    std::vector<AddressInText> found;
    auto matches = addressPattern().globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const QStringView address = QStringView(text).sliced(match.capturedStart(), match.capturedLength());
        const QString trimmed = address.first(lengthWithoutTrailingPunctuation(address)).toString();
        if (!bareSchemePattern().match(trimmed).hasMatch())
            found.push_back({ int(match.capturedStart()), int(trimmed.size()) });
    }
    return found;
}

// Underlines the addresses of each paragraph as the view lays it out; the
// highlighter machinery redoes a paragraph whenever its text changes.
class AddressHighlighter final : public QSyntaxHighlighter {
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    void highlightBlock(const QString& text) override
    {
        QTextCharFormat link;
        link.setFontUnderline(true);
        for (const AddressInText& address : addressesIn(text))
            setFormat(address.start, address.length, link);
    }
};

class LinkHandler;

// The one attached handler; QPointer empties itself when the owner destroys
// the handler without a detach.
QPointer<LinkHandler> attachedHandler;

class LinkHandler final : public QObject {
public:
    LinkHandler(QTextEdit& view, QWidget& owner, UiServices& services)
        : QObject(&owner)
        , m_view(&view)
        , m_viewport(view.viewport())
        , m_services(services)
        , m_highlighter(new AddressHighlighter(view.document()))
    {
        setObjectName(QStringLiteral("modRTBLinkHandler"));
        m_highlighter->setObjectName(QStringLiteral("modRTBAddressHighlighter"));
        m_highlighter->rehighlight(); // at once, not on the next pass of the event loop
        view.viewport()->installEventFilter(this);
    }

    ~LinkHandler() override
    {
        // Deleting the highlighter takes its underlines off the view.
        delete m_highlighter.data();
        if (!m_view)
            return;
        m_view->viewport()->removeEventFilter(this);
        if (m_pointerOverLink)
            m_view->viewport()->setCursor(textPointer());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Compared by address only: while the view is being destroyed its
        // viewport still passes events through here, and the view must not be
        // touched then.
        if (watched != m_viewport)
            return false;
        if (event->type() == QEvent::MouseButtonPress && m_view)
            handlePress(*static_cast<QMouseEvent*>(event));
        else if (event->type() == QEvent::MouseMove && m_view)
            updatePointer(static_cast<QMouseEvent*>(event)->position());
        return false; // every event goes on to the view untouched
    }

private:
    struct Press {
        quint64 timestamp;
        QPoint position;
    };

    // The address whose character lies under a point of the viewport; the
    // blank beside a short line or below the text is no address.
    std::optional<QString> addressAt(const QPointF& viewportPoint) const
    {
        const QScrollBar& horizontal = *m_view->horizontalScrollBar();
        const qreal horizontalOffset
            = m_view->isRightToLeft() ? horizontal.maximum() - horizontal.value() : horizontal.value();
        const QPointF contentsPoint(
            viewportPoint.x() + horizontalOffset, viewportPoint.y() + m_view->verticalScrollBar()->value());
        const QTextDocument& document = *m_view->document();
        const int position = document.documentLayout()->hitTest(contentsPoint, Qt::ExactHit);
        if (position < 0)
            return std::nullopt;
        const QTextBlock block = document.findBlock(position);
        const int offset = position - block.position();
        const QString text = block.text();
        for (const AddressInText& address : addressesIn(text)) {
            if (address.start <= offset && offset < address.start + address.length)
                return text.mid(address.start, address.length);
        }
        return std::nullopt;
    }

    void handlePress(const QMouseEvent& event)
    {
        if (event.button() != Qt::LeftButton) {
            m_previousLeftPress.reset();
            return;
        }
        const Press press { event.timestamp(), event.position().toPoint() };
        const bool secondOfDoubleClick = m_previousLeftPress && isDoubleClick(*m_previousLeftPress, press);
        // The press after a double click starts a new click, as the platform counts them.
        m_previousLeftPress = secondOfDoubleClick ? std::nullopt : std::optional<Press>(press);
        if (secondOfDoubleClick)
            return;
        const std::optional<QString> address = addressAt(event.position());
        if (!address || address->size() > modRTB::kLinkTextLimit)
            return;
        m_services.openUrl(QUrl::fromUserInput(*address));
    }

    static bool isDoubleClick(const Press& first, const Press& second)
    {
        const QStyleHints* hints = QGuiApplication::styleHints();
        return second.timestamp - first.timestamp < quint64(hints->mouseDoubleClickInterval())
            && (second.position - first.position).manhattanLength() <= hints->mouseDoubleClickDistance();
    }

    void updatePointer(const QPointF& position)
    {
        const bool overLink = addressAt(position).has_value();
        if (overLink == m_pointerOverLink)
            return;
        m_pointerOverLink = overLink;
        m_view->viewport()->setCursor(overLink ? QCursor(Qt::PointingHandCursor) : textPointer());
    }

    QCursor textPointer() const
    {
        const bool text = m_view->textInteractionFlags() & (Qt::TextEditable | Qt::TextSelectableByMouse);
        return text ? QCursor(Qt::IBeamCursor) : QCursor(Qt::ArrowCursor);
    }

    QPointer<QTextEdit> m_view;
    const QObject* m_viewport;
    UiServices& m_services;
    // Parented to the document, which it must not outlive.
    QPointer<AddressHighlighter> m_highlighter;
    std::optional<Press> m_previousLeftPress;
    bool m_pointerOverLink = false;
};

} // namespace

namespace modRTB {

bool EnableLinkDetection(QTextEdit& view, QWidget& owner, UiServices& services)
{
    if (attachedHandler)
        return false;
    attachedHandler = new LinkHandler(view, owner, services);
    return true;
}

void DisableLinkDetection() { delete attachedHandler.data(); }

} // namespace modRTB
