#pragma once

#include <QPushButton>

// A push button whose caption wraps onto as many centred lines as its fixed
// box needs, for captions longer than the button is wide. QPushButton draws
// its text on one line only.
class WrappingPushButton final : public QPushButton {
    Q_OBJECT
public:
    explicit WrappingPushButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
