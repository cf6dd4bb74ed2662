#pragma once

#include <QAbstractButton>
#include <QPixmap>

class QPainter;

enum class ChevronDirection : unsigned char { Down, Up };

// The round picture with a double chevron on the panels' expand (down) and
// collapse (up) buttons, 24 x 24 logical pixels. It is drawn as vectors, so it
// is sharp at any device-pixel ratio; the up picture is the down picture
// mirrored top to bottom.
void paintChevronPicture(QPainter& painter, const QRectF& box, ChevronDirection direction);
QPixmap chevronPixmap(ChevronDirection direction, qreal devicePixelRatio = 1.0);

// A flat button showing the chevron picture centred, with a hand pointer.
// Tab reaches it (a mouse click does not take the focus, so the pointer
// leaves the picture as it was); with the focus it wears a ring round the
// disc, and Space or Enter presses it.
class ChevronButton final : public QAbstractButton {
    Q_OBJECT
public:
    explicit ChevronButton(ChevronDirection direction, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    ChevronDirection m_direction;
};
