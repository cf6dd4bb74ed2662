#include "frmDisplay.h"

#include "CaptionedFrame.h"
#include "ChevronButton.h"
#include "DisplayStyle.h"
#include "KeyboardOrder.h"
#include "Sphere.h"
#include "TreeDiagram.h"
#include "Twips.h"
#include "WidgetColours.h"
#include "modkabbalahAstrology.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

using namespace display;

namespace {

// What single-line labels need across for their texts, measured once a run
// for each text in each font and margin at each device-pixel ratio: most
// texts are the same in every reading window, and laying one out is dear.
// Kept because the reading window's building and filling, over four
// Proceeds, takes 33.8 million instructions with it and 36.0 million
// without (callgrind on bench-windows 3, counting AppContext::showReading).
class SingleLineWidths {
public:
    static int needed(const QLabel* label)
    {
        static std::map<std::tuple<QFont, int, qreal, QString>, int> measured;
        const auto [place, added] = measured.try_emplace(
            std::tuple(label->font(), label->margin(), label->devicePixelRatioF(), label->text()), 0);
        if (added)
            place->second = label->sizeHint().width();
        return place->second;
    }
};

// A single-line label keeps its table box, widened to its text when the text
// is longer: a centred label grows evenly to both sides, a left-aligned one to
// the right. No caption or value is ever cut off.
QRect singleLineGeometry(const QLabel* label, const TwipsRect& box, TextRole role)
{
    QRect geometry = toPixels(box);
    const int needed = SingleLineWidths::needed(label);
    if (needed <= geometry.width())
        return geometry;
    if (textStyle(role).align == TextAlign::Centre) {
        const int centre = geometry.center().x();
        geometry.setLeft(centre - needed / 2);
    }
    geometry.setWidth(needed);
    return geometry;
}

// The top of a panel's highest content, in twips from the panel's top.
constexpr int contentTop(Panel panel)
{
    int top = kClientHeight;
    switch (panel) {
    case Panel::One:
        for (const SphereContentRow& row : kSphereContentRows)
            top = std::min({ top, row.boxOne.top, row.boxTwo.top });
        return std::min(top, kRuleBox.top);
    case Panel::Two:
        for (const ContentFigure& figure : kPathContent)
            top = std::min(top, figure.box.top);
        return std::min(top, kPathRowFirstTop);
    case Panel::Three:
        for (const ContentFigure& figure : kSunSignContent)
            top = std::min(top, figure.box.top);
        return top;
    }
    return 0;
}

// A panel closed at load shows none of its contents, not even the top of a
// first line, so they can wait until the window is on screen: its contents
// layer is hidden (showPanelState), or lies in sight only above them.
constexpr bool closedPanelsShowNoContents()
{
    for (const PanelSetup& setup : kPanelSetups) {
        if (setup.loadHeight > kCollapsedHeight && setup.loadHeight > contentTop(setup.panel))
            return false;
    }
    return true;
}
static_assert(closedPanelsShowNoContents());

// A description box's accessible name: "Netzach description".
QString describedAs(const QString& subject) { return subject + QStringLiteral(" description"); }

} // namespace

frmDisplay::frmDisplay(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmDisplay"));
    setWindowTitle(toQString(kWindowCaption));
    setFixedSize(twipsToPixels(kClientWidth), twipsToPixels(kClientHeight));
    fillBackground(*this, toQColor(kDarkBlue));

    createGroups();
    createSphereBrowser();
    createPanels();
    createPanelTimers();
    setKeyboardOrder();
    showPanelState();
    // A window that is not shown at once gets the rest of its contents at the
    // next turn of the event loop.
    QTimer::singleShot(0, this, [this] {
        if (!isVisible())
            completeAfterFirstPaint();
    });
}

void frmDisplay::createGroups()
{
    const QColor captionColor = toQColor(kFrameCaptionYellow);
    auto* frame1 = new CaptionedFrame(toQString(kFrame1.caption), toQColor(kDarkBlue), captionColor, this);
    frame1->setObjectName(toQString(kFrame1.name));
    frame1->setGeometry(toPixels(kFrame1.box));

    m_diagram = new TreeDiagram(frame1);
    m_diagram->setObjectName(toQString(kFrame2.name));
    m_diagram->setAccessibleName(frame1->caption());
    m_diagram->setGeometry(toPixels(kFrame2.box));
    connect(m_diagram, &TreeDiagram::sphereLabelPointed, this, &frmDisplay::lblClick_MouseMove);
    connect(m_diagram, &TreeDiagram::copyPictureRequested, this, &frmDisplay::copyPictureRequested);
    connect(m_diagram, &TreeDiagram::savePictureRequested, this, &frmDisplay::savePictureRequested);

    m_frame3 = new CaptionedFrame(toQString(kFrame3.caption), toQColor(kDarkBlue), captionColor, this);
    m_frame3->setObjectName(toQString(kFrame3.name));
    m_frame3->setGeometry(toPixels(kFrame3.box));
}

void frmDisplay::createSphereBrowser()
{
    // Made before the panels, so an expanded panel lies over the browser.
    m_sphereName = createLabel(m_frame3, kSphereNameFigure);
    m_sphereDesc = createLabel(m_frame3, kSphereDescFigure);
}

void frmDisplay::createPanels()
{
    for (const PanelFigure& figure : kPanelFigures) {
        auto* panel = new QWidget(m_frame3);
        panel->setObjectName(toQString(figure.name));
        fillBackground(*panel, toQColor(kDarkBlue));
        // Nothing in a panel moves when it grows or shrinks, so a growing
        // panel repaints only the strip it gains, not all of itself, on every
        // tick of its animation.
        panel->setAttribute(Qt::WA_StaticContents);
        m_panels[indexOf(figure.panel)] = panel;

        auto* header = new QWidget(panel);
        header->setObjectName(toQString(figure.headerName));
        header->setGeometry(toPixels(kHeaderBarBox));
        fillBackground(*header, toQColor(kHeaderBarGrey));
        createLabel(header, ContentFigure { "", figure.caption, figure.captionBox, TextRole::HeaderCaption });

        // The contents lie in a layer of their own, which a collapsed panel
        // hides: its header bar is 15 twips shorter than the panel, and the
        // top of the first line of content would show through that strip.
        auto* content = new QWidget(panel);
        content->setGeometry(0, 0, twipsToPixels(kPanelWidth), twipsToPixels(kClientHeight));
        m_panelContents[indexOf(figure.panel)] = content;
        // The header bar lies above the contents: the layer spans the whole
        // panel, and over the bar it would take the clicks meant for the
        // buttons whenever the panel is open.
        header->raise();

        const PanelSetup& setup = panelSetup(figure.panel);
        for (const PanelButton button : { setup.expandButton, setup.collapseButton }) {
            const auto direction
                = directionOf(button) == PanelDirection::Expand ? ChevronDirection::Down : ChevronDirection::Up;
            auto* picture = new ChevronButton(direction, header);
            picture->setObjectName(toQString(kPanelButtonNames[indexOf(button)]));
            const auto verb = directionOf(button) == PanelDirection::Expand ? QStringLiteral("Open %1")
                                                                            : QStringLiteral("Close %1");
            picture->setAccessibleName(verb.arg(toQString(figure.caption)));
            picture->setGeometry(toPixels(kPanelButtonBox));
            connect(picture, &QAbstractButton::clicked, this, [this, button] { panelButtonClicked(button); });
            m_panelButtons[indexOf(button)] = picture;
        }
    }

    // The contents of a panel that is closed at load are made just after the
    // window's first paint, or when the panel starts to open: out of sight,
    // they need not hold up the window's first appearance.
    for (const PanelFigure& figure : kPanelFigures) {
        if (!m_panelAnimation.isButtonVisible(panelSetup(figure.panel).expandButton))
            createContent(figure.panel);
    }
}

void frmDisplay::createContent(Panel panel)
{
    QWidget* layer = m_panelContents[indexOf(panel)];
    // New children of a layer on screen stay hidden until shown: the layer
    // (panel three's lies a strip into sight at load, its contents below
    // that) is hidden while they are made, and showing it shows them all.
    const bool onScreen = layer->isVisible();
    if (onScreen)
        layer->hide();
    switch (panel) {
    case Panel::One:
        for (const SphereContentRow& row : kSphereContentRows) {
            for (const auto& [controls, name, box] : { std::tuple { &m_sphereOne, row.nameOne, row.boxOne },
                     std::tuple { &m_sphereTwo, row.nameTwo, row.boxTwo } }) {
                TextSlot slot;
                if (row.role == TextRole::TextBox)
                    slot.textBox = createTextBox(layer, name, box, row.role);
                else
                    slot.label = createLabel(layer, ContentFigure { name, row.caption, box, row.role });
                if (row.control)
                    (*controls)[indexOf(*row.control)] = slot;
            }
        }
        {
            auto* rule = new QWidget(layer);
            rule->setObjectName(toQString(kRuleName));
            rule->setGeometry(toPixels(kRuleBox));
            fillBackground(*rule, toQColor(kRuleWhite));
        }
        break;
    case Panel::Two:
        for (const ContentFigure& figure : kPathContent)
            createContentLabel(layer, figure);
        for (std::size_t row = 0; row < kPathAttributeRows.size(); ++row) {
            const PathAttributeRow& attribute = kPathAttributeRows[row];
            const int top = kPathRowFirstTop + static_cast<int>(row) * kPathRowSpacing;
            createLabel(
                layer, ContentFigure { "", attribute.caption, line(kPathCaptionLeft, top), TextRole::FieldCaption });
            createContentLabel(layer,
                ContentFigure { attribute.name, "", line(kPathValueLeft, top, attribute.valueWidth),
                    TextRole::LeftValue, attribute.control });
        }
        break;
    case Panel::Three:
        for (const ContentFigure& figure : kSunSignContent)
            createContentLabel(layer, figure);
        break;
    }
    if (onScreen)
        layer->show();
    m_later.setMade(panel);
}

void frmDisplay::createRemainingContents()
{
    if (m_later.allMade())
        return;
    for (const PanelFigure& figure : kPanelFigures) {
        if (!m_later.isMade(figure.panel))
            createContent(figure.panel);
    }
    fillReading();
    setKeyboardOrder();
}

void frmDisplay::completeAfterFirstPaint()
{
    createRemainingContents();
    // Tab skips the new boxes of a closed panel.
    showPanelState();
}

void frmDisplay::setKeyboardOrder()
{
    // The diagram, then each panel from the top: its button (one of the pair
    // shows) and its text boxes, in reading order, which are kept for
    // showPanelState to let Tab reach them only while their panel is open.
    std::vector<QWidget*> order { m_diagram };
    for (const PanelFigure& figure : kPanelFigures) {
        const PanelSetup& setup = panelSetup(figure.panel);
        order.push_back(m_panelButtons[indexOf(setup.expandButton)]);
        order.push_back(m_panelButtons[indexOf(setup.collapseButton)]);
        std::vector<QWidget*>& boxes = m_panelTextBoxes[indexOf(figure.panel)];
        std::stable_sort(boxes.begin(), boxes.end(), [](const QWidget* one, const QWidget* two) {
            return std::pair(one->y(), one->x()) < std::pair(two->y(), two->x());
        });
        order.insert(order.end(), boxes.begin(), boxes.end());
    }
    ::setKeyboardOrder(order);
}

void frmDisplay::createPanelTimers()
{
    for (std::size_t i = 0; i < kPanelTimerCount; ++i) {
        const auto which = static_cast<PanelTimer>(i);
        auto* timer = new QTimer(this);
        timer->setObjectName(toQString(kPanelTimerNames[i]));
        timer->setInterval(kPanelTimerIntervalMs);
        // A coarse timer may fire each tick up to 5% late, and the lateness
        // adds up: a full open would take up to 880 ms instead of 840.
        timer->setTimerType(Qt::PreciseTimer);
        connect(timer, &QTimer::timeout, this, [this, which] { panelTimerFired(which); });
        m_panelTimers[i] = timer;
    }
}

frmDisplay::PlacedLabel frmDisplay::createLabel(QWidget* parent, const ContentFigure& figure)
{
    const TextStyle& style = textStyle(figure.role);
    auto* label = new QLabel(toQString(figure.caption), parent);
    label->setObjectName(toQString(figure.name));
    label->setTextFormat(Qt::PlainText);
    label->setFont(displayFont(style.points, style.underline));
    label->setAlignment((style.align == TextAlign::Centre ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    label->setWordWrap(style.wrap == TextWrap::Wrap);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, toQColor(style.color));
    label->setPalette(palette);
    if (style.background == TextBackground::White) {
        fillBackground(*label, toQColor(kWhite));
        label->setMargin(2);
    }

    const bool singleLine = style.wrap == TextWrap::SingleLine;
    label->setGeometry(singleLine ? singleLineGeometry(label, figure.box, figure.role) : toPixels(figure.box));
    return PlacedLabel { label, figure.box, figure.role };
}

void frmDisplay::createContentLabel(QWidget* parent, const ContentFigure& figure)
{
    TextSlot slot;
    if (figure.role == TextRole::Paragraph)
        slot.textBox = createTextBox(parent, figure.name, figure.box, figure.role);
    else
        slot.label = createLabel(parent, figure);
    if (figure.control)
        m_readingControls[indexOf(*figure.control)] = slot;
}

QPlainTextEdit* frmDisplay::createTextBox(QWidget* parent, std::string_view name, const TwipsRect& box, TextRole role)
{
    const TextStyle& style = textStyle(role);
    auto* textBox = new QPlainTextEdit(parent);
    textBox->setObjectName(toQString(name));
    // Kept with its panel, whose contents layer it lies on, for the keyboard.
    for (std::size_t panel = 0; panel < kPanelCount; ++panel) {
        if (m_panelContents[panel] == parent)
            m_panelTextBoxes[panel].push_back(textBox);
    }
    textBox->setReadOnly(true);
    textBox->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    textBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textBox->setFont(displayFont(style.points));
    if (role == TextRole::Paragraph) {
        // A paragraph looks like a label on white: no frame, a two-pixel
        // margin. Where the fonts present are wider than the layout's, its
        // text may outgrow the box: then, and only then, a scroll bar shows.
        fillBackground(*textBox, toQColor(kWhite));
        textBox->setFrameShape(QFrame::NoFrame);
        textBox->document()->setDocumentMargin(kParagraphMargin);
        textBox->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    } else {
        textBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    QPalette palette = textBox->palette();
    palette.setColor(QPalette::Base, toQColor(kWhite));
    palette.setColor(QPalette::Text, toQColor(style.color));
    palette.setColor(QPalette::WindowText, toQColor(style.color));
    textBox->setPalette(palette);
    textBox->setGeometry(toPixels(box));
    return textBox;
}

void frmDisplay::setCaption(const PlacedLabel& placed, const QString& text)
{
    Q_ASSERT(placed.label);
    placed.label->setText(text);
    const TextStyle& style = textStyle(placed.role);
    if (style.wrap == TextWrap::SingleLine)
        placed.label->setGeometry(singleLineGeometry(placed.label, placed.box, placed.role));
}

void frmDisplay::fill(TextSlot& slot, const QString& text)
{
    if (slot.filled)
        return;
    if (slot.textBox)
        slot.textBox->setPlainText(text);
    else if (slot.label.label)
        setCaption(slot.label, text);
    else
        return; // made later, with its panel
    slot.filled = true;
}

void frmDisplay::paintEvent(QPaintEvent* event)
{
    if (!m_later.allMade() && m_later.askOnce())
        QTimer::singleShot(0, this, &frmDisplay::completeAfterFirstPaint);
    QWidget::paintEvent(event);
}

void frmDisplay::applyReading(const Reading& reading)
{
    m_later.keep(reading);
    m_diagram->showReading(reading.highlight);
    fillReading();
}

void frmDisplay::fillReading()
{
    const std::optional<Reading>& reading = m_later.reading();
    if (!reading)
        return;
    for (auto [controls, sphere] :
        { std::pair { &m_sphereOne, &reading->sphereOne }, std::pair { &m_sphereTwo, &reading->sphereTwo } }) {
        for (const SphereControlValue& field : kSphereControlValues)
            fill((*controls)[indexOf(field.control)], toQString(sphere->*field.value));
        for (const SphereDescriptionName& description : kSphereDescriptionNames) {
            if (QPlainTextEdit* box = (*controls)[indexOf(description.box)].textBox)
                box->setAccessibleName(describedAs(toQString(sphere->*description.subject)));
        }
    }
    for (const ReadingControlValue& field : kReadingControlValues)
        fill(m_readingControls[indexOf(field.control)], toQString(*reading.*field.value));
    for (const ReadingDescriptionName& description : kReadingDescriptionNames) {
        if (QPlainTextEdit* box = m_readingControls[indexOf(description.box)].textBox)
            box->setAccessibleName(describedAs(toQString(*reading.*description.subject)));
    }
}

void frmDisplay::lblClick_MouseMove(int index)
{
    const std::optional<SphereId> sphere = sphereByCircleIndex(index);
    if (!sphere)
        return;
    const auto& texts = modkabbalahAstrology::LoadDescriptionTexts();
    setCaption(m_sphereName, toQString(sphereRecord(*sphere).sphereName));
    setCaption(m_sphereDesc, toQString(texts.sphereDesc[static_cast<std::size_t>(index)]));
}

void frmDisplay::panelButtonClicked(PanelButton button)
{
    m_panelAnimation.click(button);
    showPanelState();
}

void frmDisplay::panelTimerFired(PanelTimer timer)
{
    if (m_panelAnimation.tick(timer))
        showPanelState();
}

void frmDisplay::showPanelState()
{
    // A panel that starts to open before the window's first paint brings the
    // contents it shows; they are all made at once, before Tab is set below.
    for (const PanelFigure& figure : kPanelFigures) {
        const bool growing = m_panelAnimation.height(figure.panel) > panelSetup(figure.panel).loadHeight;
        if (growing && !m_later.isMade(figure.panel))
            createRemainingContents();
    }
    for (const PanelFigure& figure : kPanelFigures) {
        const Panel panel = figure.panel;
        const int height = m_panelAnimation.height(panel);
        m_panels[indexOf(panel)]->setGeometry(
            toPixels({ kPanelLeft, m_panelAnimation.top(panel), kPanelWidth, height }));
        m_panelContents[indexOf(panel)]->setVisible(height > kCollapsedHeight);
        // A closed panel's boxes lie out of sight (panel three loads a strip
        // taller than closed, its contents shown but clipped): Tab skips them.
        const bool open = !m_panelAnimation.isButtonVisible(panelSetup(panel).expandButton);
        for (QWidget* box : m_panelTextBoxes[indexOf(panel)])
            box->setFocusPolicy(open ? Qt::StrongFocus : Qt::NoFocus);
    }
    for (const PanelSetup& setup : kPanelSetups) {
        const bool expandShows = m_panelAnimation.isButtonVisible(setup.expandButton);
        ChevronButton* shown = m_panelButtons[indexOf(expandShows ? setup.expandButton : setup.collapseButton)];
        ChevronButton* hidden = m_panelButtons[indexOf(expandShows ? setup.collapseButton : setup.expandButton)];
        // The two buttons of a pair lie in one place: the focus passes from
        // the one that goes to the one that comes, so Space or Enter works again.
        shown->setVisible(true);
        if (hidden->hasFocus())
            shown->setFocus(Qt::OtherFocusReason);
        hidden->setVisible(false);
    }
    for (std::size_t i = 0; i < kPanelTimerCount; ++i) {
        QTimer* timer = m_panelTimers[i];
        const bool enabled = m_panelAnimation.isTimerEnabled(static_cast<PanelTimer>(i));
        // A running timer keeps its rhythm; only a change of state touches it.
        if (enabled && !timer->isActive())
            timer->start();
        else if (!enabled && timer->isActive())
            timer->stop();
    }
}
