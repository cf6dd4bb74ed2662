#pragma once

#include "DisplayLayout.h"
#include "LaterPanelContents.h"
#include "PanelAnimation.h"
#include "Reading.h"

#include <QWidget>

#include <array>
#include <string_view>
#include <utility>
#include <vector>

class ChevronButton;
class QLabel;
class QPlainTextEdit;
class QTimer;
class TreeDiagram;

// The Tree of Life reading window: a borderless child of the frame. The left
// group (Frame1) holds the diagram (Frame2, a TreeDiagram); the right group
// (Frame3) holds the sphere browser and, stacked over it, the three detail
// panels. A new window is made for every reading: it loads unmarked and
// collapsed, applyReading fills it once, and nothing of it changes afterwards
// except the browser and the panels, which answer the pointer, the keyboard
// and clicks.
//
// The panels' animation lives in PanelAnimation; this window forwards button
// clicks and the ticks of its six 30 ms timers to it and then lays the panels
// out and starts or stops the timers from its state (showPanelState).
//
// The controls a reading or the pointer fills are kept by their typed place
// in the layout tables (SphereControl, ReadingControl) and never looked up by
// name; the object names are for those who look at the window from outside,
// such as tests and accessibility tools.
//
// The keyboard reaches the diagram, then each panel's button and the text
// boxes it holds, top to bottom. A description scrolls where its text is
// longer than its box; each has an accessible name after what it describes.
class frmDisplay final : public QWidget {
    Q_OBJECT
public:
    explicit frmDisplay(QWidget* parent = nullptr);

    // Applies a reading to the freshly loaded window, before it is shown.
    void applyReading(const Reading& reading);

signals:
    // Copy Picture or Save Picture As on the diagram's menu; the picture is
    // the reading's, made by whoever holds it.
    void copyPictureRequested();
    void savePictureRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // A label whose text changes, with what its single-line widening needs.
    struct PlacedLabel {
        QLabel* label = nullptr;
        TwipsRect box {};
        display::TextRole role {};
    };

    // A control a reading fills: a label, or a text box for a description.
    struct TextSlot {
        PlacedLabel label;
        QPlainTextEdit* textBox = nullptr;
        bool filled = false; // a window shows one reading, once
    };
    using SphereControls = std::array<TextSlot, display::kSphereControlCount>;

    void createGroups();
    void createSphereBrowser();
    void createPanels();
    void createContent(Panel panel);
    void createRemainingContents();
    void completeAfterFirstPaint();
    void createPanelTimers();
    void setKeyboardOrder();

    PlacedLabel createLabel(QWidget* parent, const display::ContentFigure& figure);
    // A label, or a box for a paragraph, of panel two or three; keeps it
    // when a reading fills it.
    void createContentLabel(QWidget* parent, const display::ContentFigure& figure);
    QPlainTextEdit* createTextBox(QWidget* parent, std::string_view name, const TwipsRect& box, display::TextRole role);

    static void setCaption(const PlacedLabel& placed, const QString& text);
    // Fill a control, or keep what it gets until its panel's contents exist.
    // Fills every control of the reading made so far, and names its
    // description boxes; the controls made later are filled as they come.
    void fillReading();
    void fill(TextSlot& slot, const QString& text);

    void panelButtonClicked(PanelButton button);
    void panelTimerFired(PanelTimer timer);
    void lblClick_MouseMove(int index);
    void showPanelState();

    TreeDiagram* m_diagram = nullptr;
    QWidget* m_frame3 = nullptr;
    PanelAnimation m_panelAnimation;
    std::array<QWidget*, kPanelCount> m_panels {};
    std::array<QWidget*, kPanelCount> m_panelContents {};
    std::array<ChevronButton*, kPanelButtonCount> m_panelButtons {};
    // The text boxes of each panel, which Tab reaches only while it is open.
    std::array<std::vector<QWidget*>, kPanelCount> m_panelTextBoxes {};
    std::array<QTimer*, kPanelTimerCount> m_panelTimers {};
    PlacedLabel m_sphereName;
    PlacedLabel m_sphereDesc;
    SphereControls m_sphereOne {};
    SphereControls m_sphereTwo {};
    std::array<TextSlot, display::kReadingControlCount> m_readingControls {};
    LaterPanelContents m_later;
};
