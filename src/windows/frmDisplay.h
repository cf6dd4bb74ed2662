#pragma once

#include "DisplayLayout.h"
#include "PanelAnimation.h"
#include "Reading.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <array>
#include <string>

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
// except the browser and the panels, which answer the pointer and clicks.
//
// The panels' animation lives in PanelAnimation; this window forwards button
// clicks and the ticks of its six 30 ms timers to it and then lays the panels
// out and starts or stops the timers from its state (showPanelState).
class frmDisplay final : public QWidget {
    Q_OBJECT
public:
    explicit frmDisplay(QWidget* parent = nullptr);

    // Applies a reading to the freshly loaded window, before it is shown.
    void applyReading(const Reading& reading);

private:
    struct PlacedLabel {
        QLabel* label;
        TwipsRect box;
        display::TextRole role;
    };

    void createGroups();
    void createSphereBrowser();
    void createPanels();
    void createPanelTimers();

    QLabel* createLabel(QWidget* parent, const display::ContentFigure& figure);
    QPlainTextEdit* createTextBox(QWidget* parent, std::string_view name, const TwipsRect& box);

    void setCaption(const QString& labelName, const std::string& text);
    void setCaption(const QString& labelName, const QString& text);
    void setText(const QString& textBoxName, const std::string& text);
    void applySphere(const QString& side, const SphereView& sphere);

    void panelButton_Click(PanelButton button);
    void panelTimer_Timer(PanelTimer timer);
    void lblClick_MouseMove(int index);
    void showPanelState();

    TreeDiagram* m_diagram = nullptr;
    QWidget* m_frame3 = nullptr;
    PanelAnimation m_panelAnimation;
    std::array<QWidget*, kPanelCount> m_panels {};
    std::array<QWidget*, kPanelCount> m_panelContents {};
    std::array<ChevronButton*, kPanelButtonCount> m_panelButtons {};
    std::array<QTimer*, kPanelTimerCount> m_panelTimers {};
    QHash<QString, PlacedLabel> m_labels;
    QHash<QString, QPlainTextEdit*> m_textBoxes;
};
