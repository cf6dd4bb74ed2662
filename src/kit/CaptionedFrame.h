#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// A framed group: an etched border with a caption set into its top edge, on
// a solid background. The reading window's Frame1 and Frame3.
class CaptionedFrame final : public QWidget {
    Q_OBJECT
public:
    CaptionedFrame(
        const QString& caption, const QColor& background, const QColor& captionColor, QWidget* parent = nullptr);

    QString caption() const { return m_caption; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_caption;
    QColor m_background;
    QColor m_captionColor;
};
