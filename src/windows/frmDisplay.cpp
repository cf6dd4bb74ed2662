#include "frmDisplay.h"

#include "CaptionedFrame.h"
#include "ChevronButton.h"
#include "DisplayStyle.h"
#include "Sphere.h"
#include "TreeDiagram.h"
#include "Twips.h"
#include "modkabbalahAstrology.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>

#include <algorithm>

using namespace display;

namespace {

// The attributes of a reading's sphere shown as captions, in the order they
// are applied; each label is "lbl", "One" or "Two", then the suffix.
struct SphereCaptionField {
    std::string_view suffix;
    std::string SphereView::*value;
};

constexpr std::array<SphereCaptionField, 9> kSphereCaptionFields = { {
    { "SphereSign", &SphereView::sphereSign },
    { "PositionInTreeOfLife", &SphereView::positionInTreeOfLife },
    { "PlanetaryRuler", &SphereView::planetaryRuler },
    { "Archangel", &SphereView::archangel },
    { "LuckyDay", &SphereView::luckyDay },
    { "Color", &SphereView::color },
    { "Wood", &SphereView::wood },
    { "Keyword", &SphereView::keyword },
    { "Metal", &SphereView::metal },
} };

// The reading's own fields shown as captions, in the order they are applied:
// the path panel, then the sun-sign panel.
struct ReadingCaptionField {
    std::string_view labelName;
    std::string Reading::*value;
};

constexpr std::array<ReadingCaptionField, 9> kPathCaptionFields = { {
    { "lblPathName", &Reading::pathName },
    { "lblPathDecs", &Reading::pathDesc },
    { "lblHebrewLetter", &Reading::hebrewLetter },
    { "lblLocation", &Reading::location },
    { "lblTarotCorrespondence", &Reading::tarotCorrespondence },
    { "lblCorrespondingPlanet", &Reading::correspondingPlanet },
    { "lblYetsiraticAttribution", &Reading::yetsiraticAttribution },
    { "lblColor", &Reading::pathColor },
    { "lblElement", &Reading::element },
} };

constexpr std::array<ReadingCaptionField, 3> kSunSignCaptionFields = { {
    { "lblSunSignDesc", &Reading::sunSignDesc },
    { "lblSunSignName", &Reading::sunSignName },
    // The sun-sign panel repeats the reading's path name.
    { "lblLiesPathName", &Reading::pathName },
} };

void setBackground(QWidget* widget, Rgb colour)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, toQColor(colour));
    widget->setPalette(palette);
}

// A single-line label keeps its table box, widened to its text when the text
// is longer: a centred label grows evenly to both sides, a left-aligned one to
// the right. No caption or value is ever cut off.
QRect singleLineGeometry(const QLabel* label, const TwipsRect& box, TextAlign align)
{
    QRect geometry = toPixels(box);
    const int needed = label->sizeHint().width();
    if (needed <= geometry.width())
        return geometry;
    if (align == TextAlign::Centre) {
        const int centre = geometry.center().x();
        geometry.setLeft(centre - needed / 2);
    }
    geometry.setWidth(needed);
    return geometry;
}

} // namespace

frmDisplay::frmDisplay(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmDisplay"));
    setWindowTitle(toQString(kWindowCaption));
    setFixedSize(twipsToPixels(kClientWidth), twipsToPixels(kClientHeight));
    setBackground(this, look::kDarkBlue);

    createGroups();
    createSphereBrowser();
    createPanels();
    createPanelTimers();
    showPanelState();
}

void frmDisplay::createGroups()
{
    const QColor captionColor = toQColor(kFrameCaptionYellow);
    auto* frame1 = new CaptionedFrame(toQString(kFrame1.caption), toQColor(look::kDarkBlue), captionColor, this);
    frame1->setObjectName(toQString(kFrame1.name));
    frame1->setGeometry(toPixels(kFrame1.box));

    m_diagram = new TreeDiagram(frame1);
    m_diagram->setObjectName(toQString(kFrame2.name));
    m_diagram->setGeometry(toPixels(kFrame2.box));
    connect(m_diagram, &TreeDiagram::sphereLabelPointed, this, &frmDisplay::lblClick_MouseMove);

    m_frame3 = new CaptionedFrame(toQString(kFrame3.caption), toQColor(look::kDarkBlue), captionColor, this);
    m_frame3->setObjectName(toQString(kFrame3.name));
    m_frame3->setGeometry(toPixels(kFrame3.box));
}

void frmDisplay::createSphereBrowser()
{
    // Made before the panels, so an expanded panel lies over the browser.
    createLabel(m_frame3, kSphereNameFigure);
    createLabel(m_frame3, kSphereDescFigure);
}

void frmDisplay::createPanels()
{
    for (const PanelFigure& figure : kPanelFigures) {
        auto* panel = new QWidget(m_frame3);
        panel->setObjectName(toQString(figure.name));
        setBackground(panel, look::kDarkBlue);
        // Nothing in a panel moves when it grows or shrinks, so a growing
        // panel repaints only the strip it gains, not all of itself, on every
        // tick of its animation.
        panel->setAttribute(Qt::WA_StaticContents);
        m_panels[indexOf(figure.panel)] = panel;

        auto* header = new QWidget(panel);
        header->setObjectName(toQString(figure.headerName));
        header->setGeometry(toPixels(kHeaderBarBox));
        setBackground(header, kHeaderBarGrey);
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
            picture->setGeometry(toPixels(kPanelButtonBox));
            connect(picture, &QAbstractButton::clicked, this, [this, button] { panelButton_Click(button); });
            m_panelButtons[indexOf(button)] = picture;
        }
    }

    QWidget* sphereOne = m_panelContents[indexOf(Panel::One)];
    for (const SphereContentRow& row : kSphereContentRows) {
        for (const auto& [name, box] :
            { std::pair { row.nameOne, row.boxOne }, std::pair { row.nameTwo, row.boxTwo } }) {
            if (row.role == TextRole::TextBox)
                createTextBox(sphereOne, name, box);
            else
                createLabel(sphereOne, ContentFigure { name, row.caption, box, row.role });
        }
    }
    auto* rule = new QWidget(sphereOne);
    rule->setObjectName(toQString(kRuleName));
    rule->setGeometry(toPixels(kRuleBox));
    setBackground(rule, kRuleWhite);

    QWidget* path = m_panelContents[indexOf(Panel::Two)];
    for (const ContentFigure& figure : kPathContent)
        createLabel(path, figure);
    for (std::size_t row = 0; row < kPathAttributeRows.size(); ++row) {
        const PathAttributeRow& attribute = kPathAttributeRows[row];
        const int top = kPathRowFirstTop + static_cast<int>(row) * kPathRowSpacing;
        createLabel(path, ContentFigure { "", attribute.caption, line(kPathCaptionLeft, top), TextRole::FieldCaption });
        createLabel(path,
            ContentFigure { attribute.name, "", line(kPathValueLeft, top, attribute.valueWidth), TextRole::LeftValue });
    }

    QWidget* sunSign = m_panelContents[indexOf(Panel::Three)];
    for (const ContentFigure& figure : kSunSignContent)
        createLabel(sunSign, figure);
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
        connect(timer, &QTimer::timeout, this, [this, which] { panelTimer_Timer(which); });
        m_panelTimers[i] = timer;
    }
}

QLabel* frmDisplay::createLabel(QWidget* parent, const ContentFigure& figure)
{
    const TextStyle& style = textStyle(figure.role);
    auto* label = new QLabel(toQString(figure.caption), parent);
    label->setObjectName(toQString(figure.name));
    label->setTextFormat(Qt::PlainText);
    label->setFont(displayFont(style.points, style.underlined ? Underline::Yes : Underline::No));
    label->setAlignment((style.align == TextAlign::Centre ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    label->setWordWrap(style.wrap == TextWrap::Wrap);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, toQColor(style.color));
    label->setPalette(palette);
    if (style.background == TextBackground::White) {
        setBackground(label, { 255, 255, 255 });
        label->setMargin(2);
    }

    const bool singleLine = style.wrap == TextWrap::SingleLine;
    label->setGeometry(singleLine ? singleLineGeometry(label, figure.box, style.align) : toPixels(figure.box));
    if (!figure.name.empty())
        m_labels.insert(label->objectName(), PlacedLabel { label, figure.box, figure.role });
    return label;
}

QPlainTextEdit* frmDisplay::createTextBox(QWidget* parent, std::string_view name, const TwipsRect& box)
{
    const TextStyle& style = textStyle(TextRole::TextBox);
    auto* textBox = new QPlainTextEdit(parent);
    textBox->setObjectName(toQString(name));
    textBox->setReadOnly(true);
    textBox->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    textBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    textBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textBox->setFont(displayFont(style.points));
    QPalette palette = textBox->palette();
    palette.setColor(QPalette::Base, QColor(255, 255, 255));
    palette.setColor(QPalette::Text, toQColor(style.color));
    textBox->setPalette(palette);
    textBox->setGeometry(toPixels(box));
    m_textBoxes.insert(textBox->objectName(), textBox);
    return textBox;
}

void frmDisplay::setCaption(const QString& labelName, const QString& text)
{
    const auto placed = m_labels.constFind(labelName);
    Q_ASSERT(placed != m_labels.constEnd());
    QLabel* label = placed->label;
    label->setText(text);
    const TextStyle& style = textStyle(placed->role);
    if (style.wrap == TextWrap::SingleLine)
        label->setGeometry(singleLineGeometry(label, placed->box, style.align));
}

void frmDisplay::setCaption(const QString& labelName, const std::string& text)
{
    setCaption(labelName, QString::fromStdString(text));
}

void frmDisplay::setText(const QString& textBoxName, const std::string& text)
{
    QPlainTextEdit* textBox = m_textBoxes.value(textBoxName);
    Q_ASSERT(textBox);
    textBox->setPlainText(QString::fromStdString(text));
}

void frmDisplay::applyReading(const Reading& reading)
{
    const TreeHighlight& highlight = reading.highlight;
    const QColor mark = toQColor(HighlightColor);
    m_diagram->showSignLabel(highlight.signLabel);
    m_diagram->setCircleFill(highlight.circleOne, mark);
    m_diagram->setLineColor(highlight.pathLine, mark);
    applySphere(QStringLiteral("One"), reading.sphereOne);
    m_diagram->setCircleFill(highlight.circleTwo, mark);
    applySphere(QStringLiteral("Two"), reading.sphereTwo);
    for (const ReadingCaptionField& field : kPathCaptionFields)
        setCaption(toQString(field.labelName), reading.*field.value);
    for (const ReadingCaptionField& field : kSunSignCaptionFields)
        setCaption(toQString(field.labelName), reading.*field.value);
}

void frmDisplay::applySphere(const QString& side, const SphereView& sphere)
{
    setCaption(QStringLiteral("lbl%1SphereHead").arg(side), sphere.sphereName);
    setText(QStringLiteral("txt%1SphereDesc").arg(side), sphere.sphereDesc);
    setText(QStringLiteral("txt%1AngelDesc").arg(side), sphere.angelDesc);
    for (const SphereCaptionField& field : kSphereCaptionFields)
        setCaption(QStringLiteral("lbl") + side + toQString(field.suffix), sphere.*field.value);
}

void frmDisplay::lblClick_MouseMove(int index)
{
    const std::optional<SphereId> sphere = sphereByCircleIndex(index);
    if (!sphere)
        return;
    const auto& texts = modkabbalahAstrology::LoadDescriptionTexts();
    setCaption(toQString(kSphereNameFigure.name), toQString(sphereRecord(*sphere).sphereName));
    setCaption(toQString(kSphereDescFigure.name), toQString(texts.sphereDesc[static_cast<std::size_t>(index)]));
}

void frmDisplay::panelButton_Click(PanelButton button)
{
    m_panelAnimation.click(button);
    showPanelState();
}

void frmDisplay::panelTimer_Timer(PanelTimer timer)
{
    if (m_panelAnimation.tick(timer))
        showPanelState();
}

void frmDisplay::showPanelState()
{
    for (const PanelFigure& figure : kPanelFigures) {
        const Panel panel = figure.panel;
        const int height = m_panelAnimation.height(panel);
        m_panels[indexOf(panel)]->setGeometry(
            toPixels({ kPanelLeft, m_panelAnimation.top(panel), kPanelWidth, height }));
        m_panelContents[indexOf(panel)]->setVisible(height > kCollapsedHeight);
    }
    for (std::size_t i = 0; i < kPanelButtonCount; ++i)
        m_panelButtons[i]->setVisible(m_panelAnimation.isButtonVisible(static_cast<PanelButton>(i)));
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
