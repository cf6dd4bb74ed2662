#pragma once

#include <QLabel>
#include <QUrl>

// A label that acts as a link: hand pointer, and clicked() when the left
// button is pressed and released over it, like a button. Text and colours
// stay the caller's; nothing is underlined or coloured here.
//
// A label that looks like a link (Look::Link) is one for everybody: Tab
// reaches it, it draws a dotted frame while it has the focus, Enter and
// Space click it, and screen readers meet it as a link whose description is
// its web address. A caption that merely answers clicks (Look::Caption) keeps
// out of the keyboard order and reads as plain text, as it looks.
class LinkLabel final : public QLabel {
    Q_OBJECT
public:
    enum class Look : unsigned char { Link, Caption };

    explicit LinkLabel(const QString& text, QWidget* parent = nullptr, Look look = Look::Link);

    Look look() const { return m_look; }

    // The page the link leads to, as assistive technology is told it.
    QUrl address() const { return m_address; }
    void setAddress(const QUrl& address) { m_address = address; }

    // What a click does, for the keyboard and for assistive technology.
    void activate();

signals:
    void clicked();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Look m_look;
    QUrl m_address;
    bool m_pressed = false;
};
