#pragma once

#include <span>

class QWidget;

// Makes Tab visit `order` one after the other: each control comes next after
// the one before it. Controls not named keep their places in the chain.
void setKeyboardOrder(std::span<QWidget* const> order);
