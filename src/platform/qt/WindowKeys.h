#pragma once
// Keys the tool windows share.

class QPushButton;
class QWidget;

namespace dorvane {

// Esc closes the window as its close box and its Close button do, once no control inside it
// has taken the key (as a dialog's Esc does).
void CloseOnEscape(QWidget* window);

// Esc presses the window's Cancel button (restoring what the window changed), once no control
// inside it has taken the key.
void PressOnEscape(QWidget* window, QPushButton* button);

// Return and Enter (also the keypad's) press the window's default button, as in a dialog, once
// no control inside it has taken the key.
void PressOnReturn(QWidget* window, QPushButton* button);

} // namespace dorvane
