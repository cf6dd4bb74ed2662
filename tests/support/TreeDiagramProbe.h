#pragma once

#include "DisplayStyle.h"
#include "EngineNames.h"
#include "TreeDiagram.h"
#include "TreeLayout.h"

#include <QColor>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <vector>

// The diagram's painted parts as the tests name them: each under its control
// name (ShpCircle(6), lblClick(6), ln710, Line11, lblPisces, ...) with its
// caption, colour, visibility and box. Places, captions and fixed colours
// come from the tables of TreeLayout.h; what a reading or the pointer changes
// comes from the diagram itself.
namespace TreeDiagramProbe {

enum class ItemKind : unsigned char {
    Circle,
    SphereLabel,
    PathLine,
    PathNameLabel,
    LeaderLine,
    SignLabel,
    HintPicture,
    HintCaption,
};

struct Item {
    QString name;
    ItemKind kind;
    QString caption; // empty for circles, lines and the picture
    QColor color; // fill of a circle, pen of a line, text of a label
    bool visible;
    QRectF box; // in the diagram's logical pixels; a line's bounding box
};

inline QString circleName(int circleIndex) { return QStringLiteral("ShpCircle(%1)").arg(circleIndex); }

inline QString sphereLabelName(int circleIndex) { return QStringLiteral("lblClick(%1)").arg(circleIndex); }

inline QString pathLineName(PathLineId line) { return QString::fromStdString(::pathLineName(line)); }

// "lblPathLabel1" .. "lblPathLabel12", by the row of kPathNameFigures.
inline QString pathNameLabelName(std::size_t index) { return QStringLiteral("lblPathLabel%1").arg(index + 1); }

// "Line1" .. "Line12", by the row of kPathNameFigures.
inline QString leaderLineName(std::size_t index) { return QStringLiteral("Line%1").arg(index + 1); }

inline QString signLabelName(SunSign sign) { return QStringLiteral("lbl") + display::toQString(sunSignName(sign)); }

// The reading window's diagram.
inline TreeDiagram* diagramIn(const QWidget& window)
{
    auto* diagram = window.findChild<TreeDiagram*>();
    if (!diagram)
        qFatal("no diagram in %s", qPrintable(window.objectName()));
    return diagram;
}

inline std::vector<Item> items(const TreeDiagram& diagram)
{
    using display::toQColor;
    using display::toQString;
    const auto bounds = [](const TwipsSegment& segment) {
        const QLineF line = toPixelsF(segment);
        return QRectF(line.p1(), line.p2()).normalized();
    };

    std::vector<Item> all;
    for (const SphereFigure& figure : kSphereFigures) {
        all.push_back({ circleName(static_cast<int>(figure.sphere)), ItemKind::Circle, {},
            diagram.circleFill(figure.sphere), true, toPixelsF(figure.circleBox()) });
    }
    for (const SphereFigure& figure : kSphereFigures) {
        all.push_back({ sphereLabelName(static_cast<int>(figure.sphere)), ItemKind::SphereLabel,
            toQString(figure.caption), toQColor(kSphereLabelCyan), true, toPixelsF(figure.labelBox) });
    }
    for (const PathLineFigure& figure : kPathLineFigures) {
        all.push_back({ TreeDiagramProbe::pathLineName(figure.id), ItemKind::PathLine, {}, diagram.lineColor(figure.id),
            true, bounds(figure.segment) });
    }
    for (std::size_t i = 0; i < kPathNameFigures.size(); ++i) {
        const PathNameFigure& figure = kPathNameFigures[i];
        all.push_back({ pathNameLabelName(i), ItemKind::PathNameLabel, toQString(figure.caption),
            toQColor(kPathLabelGreen), true, toPixelsF(figure.labelBox()) });
        all.push_back(
            { leaderLineName(i), ItemKind::LeaderLine, {}, toQColor(kLeaderLineGreen), true, bounds(figure.leader) });
    }
    for (const SignLabelFigure& figure : kSignLabelFigures) {
        all.push_back({ signLabelName(figure.sign), ItemKind::SignLabel, toQString(sunSignName(figure.sign)),
            toQColor(kSignLabelWhite), diagram.appearance().signLabelVisible[indexOf(figure.sign)],
            toPixelsF(figure.labelBox()) });
    }
    all.push_back({ QStringLiteral("picHint"), ItemKind::HintPicture, {}, toQColor(look::kWhite),
        diagram.appearance().hintVisible, toPixelsF(kHintPictureBox) });
    all.push_back({ QStringLiteral("lblHint"), ItemKind::HintCaption, toQString(kHintCaption), toQColor(kHintYellow),
        diagram.appearance().hintVisible, toPixelsF(kHintCaptionBox) });
    return all;
}

inline std::optional<Item> item(const TreeDiagram& diagram, const QString& name)
{
    for (Item& candidate : items(diagram)) {
        if (candidate.name == name)
            return std::move(candidate);
    }
    return std::nullopt;
}

inline QStringList itemNames(const TreeDiagram& diagram)
{
    QStringList names;
    for (const Item& candidate : items(diagram))
        names.append(candidate.name);
    return names;
}

} // namespace TreeDiagramProbe
