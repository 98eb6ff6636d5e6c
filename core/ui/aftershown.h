#pragma once
// What a window says as it opens (a warning box, a question) comes once the
// window is on the screen. A box shown from inside the window's show event
// runs its own loop before the window has one: the window is neither shown
// nor laid out behind the box, and the box stands over the window below.

#include <functional>

class QWidget;

// Runs the act as soon as the window's show has finished; not at all when the
// window is gone by then.
void AfterShown(QWidget* window, std::function<void()> act);
