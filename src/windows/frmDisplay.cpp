/*
 * Builds and runs the Tree of Life reading window. The constructor builds its widgets in a fixed
 * order: the two groups and the diagram, the sphere browser, the three panels with their header
 * bars, chevron buttons and content layers, and then the timers. It ends by laying everything out
 * from the animation state. Widgets are kept in arrays indexed by indexOf of their enum, so later
 * code reaches them without searching. applyReading writes a reading once, through tables of
 * member pointers, into the labels and text boxes those arrays hold. Diagram pointer events refill
 * the browser. Button clicks and timer ticks go to m_panelAnimation, and showPanelState copies its
 * heights, button visibility and timer states back onto the widgets.
 */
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

#include <tuple>

using namespace display;

namespace {

// Without auto-fill a child widget does not paint its Window role, so the colour set below would
// not show behind it.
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
    // Text that fits keeps the table box unchanged, so a short caption never shrinks its box.
    if (needed <= geometry.width())
        return geometry;
    if (align == TextAlign::Centre) {
        // Example: a box spanning pixels 0 to 99 has centre 49; a needed width of 140 moves the
        // left edge to -21, and setWidth then gives -21 to 118. A left-aligned label keeps left 0
        // and ends at 139.
        const int centre = geometry.center().x();
        geometry.setLeft(centre - needed / 2);
    }
    // setLeft has also changed the width, so the width is set again here, after the left edge is
    // final.
    geometry.setWidth(needed);
    return geometry;
}

} // namespace

// The order of the calls matters. createGroups makes m_frame3, which the browser and the panels
// are parented to. createPanels fills the widget arrays and createPanelTimers fills the timer
// array, and showPanelState dereferences both to lay out the collapsed panels and start or stop
// the timers.
frmDisplay::frmDisplay(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmDisplay"));
    setWindowTitle(toQString(kWindowCaption));
    setFixedSize(twipsToPixels(kClientWidth), twipsToPixels(kClientHeight));
    setBackground(this, kDarkBlue);

    createGroups();
    createSphereBrowser();
    createPanels();
    createPanelTimers();
    showPanelState();
}

void frmDisplay::createGroups()
{
    const QColor captionColor = toQColor(kFrameCaptionYellow);
    // Frame1 is a child of the window, so its box is in window coordinates; the diagram below is
    // placed relative to Frame1.
    auto* frame1 = new CaptionedFrame(toQString(kFrame1.caption), toQColor(kDarkBlue), captionColor, this);
    frame1->setObjectName(toQString(kFrame1.name));
    frame1->setGeometry(toPixels(kFrame1.box));

    m_diagram = new TreeDiagram(frame1);
    m_diagram->setObjectName(toQString(kFrame2.name));
    m_diagram->setGeometry(toPixels(kFrame2.box));
    // The diagram reports the circle index under the pointer, and lblClick_MouseMove turns it into
    // the browser's name and description.
    connect(m_diagram, &TreeDiagram::sphereLabelPointed, this, &frmDisplay::lblClick_MouseMove);

    m_frame3 = new CaptionedFrame(toQString(kFrame3.caption), toQColor(kDarkBlue), captionColor, this);
    m_frame3->setObjectName(toQString(kFrame3.name));
    m_frame3->setGeometry(toPixels(kFrame3.box));
}

void frmDisplay::createSphereBrowser()
{
    // Made before the panels, so an expanded panel lies over the browser.
    m_sphereName = createLabel(m_frame3, kSphereNameFigure);
    // The browser labels are kept as PlacedLabel values, with box and role, so setCaption can
    // refit them to every new text.
    m_sphereDesc = createLabel(m_frame3, kSphereDescFigure);
}

void frmDisplay::createPanels()
{
    // One pass for each entry of kPanelFigures, each building a panel, its header bar, its content
    // layer and its two chevron buttons.
    for (const PanelFigure& figure : kPanelFigures) {
        auto* panel = new QWidget(m_frame3);
        panel->setObjectName(toQString(figure.name));
        setBackground(panel, kDarkBlue);
        // Nothing in a panel moves when it grows or shrinks, so a growing
        // panel repaints only the strip it gains, not all of itself, on every
        // tick of its animation.
        panel->setAttribute(Qt::WA_StaticContents);
        // Stored under the panel's enum index, the same index showPanelState uses to place it.
        m_panels[indexOf(figure.panel)] = panel;

        auto* header = new QWidget(panel);
        header->setObjectName(toQString(figure.headerName));
        header->setGeometry(toPixels(kHeaderBarBox));
        setBackground(header, kHeaderBarGrey);
        // The header caption has an empty object name and is not stored, since its text never
        // changes.
        createLabel(header, ContentFigure { "", figure.caption, figure.captionBox, TextRole::HeaderCaption });

        // The contents lie in a layer of their own, which a collapsed panel
        // hides: its header bar is 15 twips shorter than the panel, and the
        // top of the first line of content would show through that strip.
        auto* content = new QWidget(panel);
        // The layer is as tall as the whole client area, so it never cuts content off, whatever
        // height the panel reaches; the panel itself clips it to its current height.
        content->setGeometry(0, 0, twipsToPixels(kPanelWidth), twipsToPixels(kClientHeight));
        m_panelContents[indexOf(figure.panel)] = content;
        // The header bar lies above the contents: the layer spans the whole
        // panel, and over the bar it would take the clicks meant for the
        // buttons whenever the panel is open.
        header->raise();

        const PanelSetup& setup = panelSetup(figure.panel);
        // Both buttons share kPanelButtonBox and overlap; showPanelState shows or hides each one
        // as the animation says.
        for (const PanelButton button : { setup.expandButton, setup.collapseButton }) {
            const auto direction
                = directionOf(button) == PanelDirection::Expand ? ChevronDirection::Down : ChevronDirection::Up;
            auto* picture = new ChevronButton(direction, header);
            picture->setObjectName(toQString(kPanelButtonNames[indexOf(button)]));
            picture->setGeometry(toPixels(kPanelButtonBox));
            // The button is captured by value, so each lambda reports its own PanelButton to the
            // animation.
            connect(picture, &QAbstractButton::clicked, this, [this, button] { panelButtonClicked(button); });
            m_panelButtons[indexOf(button)] = picture;
        }
    }

    // Panel One holds the two spheres' details side by side: each row of kSphereContentRows makes
    // one control for the first sphere and one for the second.
    QWidget* sphereOne = m_panelContents[indexOf(Panel::One)];
    for (const SphereContentRow& row : kSphereContentRows) {
        // Each tuple pairs a sphere's control array with that side's name and box, so one body
        // builds both columns.
        for (const auto& [controls, name, box] : { std::tuple { &m_sphereOne, row.nameOne, row.boxOne },
                 std::tuple { &m_sphereTwo, row.nameTwo, row.boxTwo } }) {
            SphereSlot slot;
            // A slot holds either a text box or a label, never both, and applySphere writes to
            // whichever is set.
            if (row.role == TextRole::TextBox)
                slot.textBox = createTextBox(sphereOne, name, box);
            else
                slot.label = createLabel(sphereOne, ContentFigure { name, row.caption, box, row.role });
            // Rows without a control, such as fixed captions, are built but not recorded.
            if (row.control)
                (*controls)[indexOf(*row.control)] = slot;
        }
    }
    auto* rule = new QWidget(sphereOne);
    rule->setObjectName(toQString(kRuleName));
    rule->setGeometry(toPixels(kRuleBox));
    setBackground(rule, kRuleWhite);

    QWidget* path = m_panelContents[indexOf(Panel::Two)];
    for (const ContentFigure& figure : kPathContent)
        createContentLabel(path, figure);
    for (std::size_t row = 0; row < kPathAttributeRows.size(); ++row) {
        const PathAttributeRow& attribute = kPathAttributeRows[row];
        // Rows are evenly spaced: row 2, for example, lies at kPathRowFirstTop plus twice
        // kPathRowSpacing.
        const int top = kPathRowFirstTop + static_cast<int>(row) * kPathRowSpacing;
        // The caption label is not stored; only the value label, whose text comes from the
        // reading, is recorded through createContentLabel.
        createLabel(path, ContentFigure { "", attribute.caption, line(kPathCaptionLeft, top), TextRole::FieldCaption });
        createContentLabel(path,
            ContentFigure { attribute.name, "", line(kPathValueLeft, top, attribute.valueWidth), TextRole::LeftValue,
                attribute.control });
    }

    QWidget* sunSign = m_panelContents[indexOf(Panel::Three)];
    for (const ContentFigure& figure : kSunSignContent)
        createContentLabel(sunSign, figure);
}

void frmDisplay::createPanelTimers()
{
    for (std::size_t i = 0; i < kPanelTimerCount; ++i) {
        // Timers are made in enum order, so array position i always belongs to PanelTimer i.
        const auto which = static_cast<PanelTimer>(i);
        auto* timer = new QTimer(this);
        timer->setObjectName(toQString(kPanelTimerNames[i]));
        timer->setInterval(kPanelTimerIntervalMs);
        // A coarse timer may fire each tick up to 5% late, and the lateness
        // adds up: a full open would take up to 880 ms instead of 840.
        timer->setTimerType(Qt::PreciseTimer);
        // Each lambda captures its PanelTimer by value, so one handler serves all timers.
        connect(timer, &QTimer::timeout, this, [this, which] { panelTimerFired(which); });
        m_panelTimers[i] = timer;
    }
}

// Builds a label from the style its role selects and returns it with its table box and role, which
// setCaption needs later.
frmDisplay::PlacedLabel frmDisplay::createLabel(QWidget* parent, const ContentFigure& figure)
{
    const TextStyle& style = textStyle(figure.role);
    auto* label = new QLabel(toQString(figure.caption), parent);
    label->setObjectName(toQString(figure.name));
    // Plain text, so reading texts are shown as they are and never read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setFont(displayFont(style.points, style.underline));
    label->setAlignment((style.align == TextAlign::Centre ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    label->setWordWrap(style.wrap == TextWrap::Wrap);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, toQColor(style.color));
    label->setPalette(palette);
    if (style.background == TextBackground::White) {
        setBackground(label, kWhite);
        // The margin keeps the text 2 pixels inside the white background.
        label->setMargin(2);
    }

    const bool singleLine = style.wrap == TextWrap::SingleLine;
    // Only single-line labels are widened to their text; wrapping labels keep their box exactly.
    label->setGeometry(singleLine ? singleLineGeometry(label, figure.box, style.align) : toPixels(figure.box));
    return PlacedLabel { label, figure.box, figure.role };
}

void frmDisplay::createContentLabel(QWidget* parent, const ContentFigure& figure)
{
    const PlacedLabel placed = createLabel(parent, figure);
    // Only figures that name a reading control are recorded; applyReading fills exactly those.
    if (figure.control)
        m_readingLabels[indexOf(*figure.control)] = placed;
}

QPlainTextEdit* frmDisplay::createTextBox(QWidget* parent, std::string_view name, const TwipsRect& box)
{
    const TextStyle& style = textStyle(TextRole::TextBox);
    auto* textBox = new QPlainTextEdit(parent);
    textBox->setObjectName(toQString(name));
    textBox->setReadOnly(true);
    textBox->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // With the vertical scroll bar always present, the width the text wraps at does not change
    // when the text grows longer than the box.
    textBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    textBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textBox->setFont(displayFont(style.points));
    QPalette palette = textBox->palette();
    palette.setColor(QPalette::Base, toQColor(kWhite));
    palette.setColor(QPalette::Text, toQColor(style.color));
    textBox->setPalette(palette);
    textBox->setGeometry(toPixels(box));
    return textBox;
}

// Sets a stored label's text and, for single-line styles, refits it starting from the original
// box, so a shorter text also shrinks the label back.
void frmDisplay::setCaption(const PlacedLabel& placed, const QString& text)
{
    // Checked only in debug builds: a control that was never recorded leaves no label here.
    Q_ASSERT(placed.label);
    placed.label->setText(text);
    const TextStyle& style = textStyle(placed.role);
    if (style.wrap == TextWrap::SingleLine)
        placed.label->setGeometry(singleLineGeometry(placed.label, placed.box, style.align));
}

// Marks the diagram, fills both spheres' details, then writes each reading field named in
// kReadingControlValues into its recorded label.
void frmDisplay::applyReading(const Reading& reading)
{
    const TreeHighlight& highlight = reading.highlight;
    const QColor mark = toQColor(HighlightColor);
    m_diagram->showSignLabel(highlight.signLabel);
    m_diagram->setCircleFill(highlight.circleOne, mark);
    m_diagram->setLineColor(highlight.pathLine, mark);
    applySphere(m_sphereOne, reading.sphereOne);
    m_diagram->setCircleFill(highlight.circleTwo, mark);
    applySphere(m_sphereTwo, reading.sphereTwo);
    for (const ReadingControlValue& field : kReadingControlValues)
        setCaption(m_readingLabels[indexOf(field.control)], toQString(reading.*field.value));
}

// Writes each sphere field named in kSphereControlValues into that sphere's slot, as plain text in
// a text box or as a refitted label caption.
void frmDisplay::applySphere(const SphereControls& controls, const SphereView& sphere)
{
    for (const SphereControlValue& field : kSphereControlValues) {
        const SphereSlot& slot = controls[indexOf(field.control)];
        const QString text = toQString(sphere.*field.value);
        if (slot.textBox)
            slot.textBox->setPlainText(text);
        else
            setCaption(slot.label, text);
    }
}

void frmDisplay::lblClick_MouseMove(int index)
{
    // Circle indexes with no sphere are ignored, and the browser keeps its last texts.
    const std::optional<SphereId> sphere = sphereByCircleIndex(index);
    if (!sphere)
        return;
    const auto& texts = modkabbalahAstrology::LoadDescriptionTexts();
    setCaption(m_sphereName, toQString(sphereRecord(*sphere).sphereName));
    // The description table is indexed by the same circle index the diagram reported.
    setCaption(m_sphereDesc, toQString(texts.sphereDesc[static_cast<std::size_t>(index)]));
}

void frmDisplay::panelButtonClicked(PanelButton button)
{
    // Every click changes the state as the animation decides, so the layout is always refreshed.
    m_panelAnimation.click(button);
    showPanelState();
}

void frmDisplay::panelTimerFired(PanelTimer timer)
{
    // A tick that changes nothing is dropped without touching any widget.
    if (m_panelAnimation.tick(timer))
        showPanelState();
}

// Places each panel at the animation's top and height, hides its contents while it is collapsed,
// and syncs button visibility and timer activity with the animation.
void frmDisplay::showPanelState()
{
    for (const PanelFigure& figure : kPanelFigures) {
        const Panel panel = figure.panel;
        const int height = m_panelAnimation.height(panel);
        m_panels[indexOf(panel)]->setGeometry(
            toPixels({ kPanelLeft, m_panelAnimation.top(panel), kPanelWidth, height }));
        // At exactly kCollapsedHeight only the header bar shows; the contents appear once the
        // panel is taller than that.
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
