#pragma once

#include <QLabel>

// A label that acts as a link: hand pointer, and clicked() when the left
// button is pressed and released over it, like a button. Text and colours
// stay the caller's; nothing is underlined or coloured here.
class LinkLabel final : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_pressed = false;
};
