// Asks every window on the screen to repaint itself, erasing first.
#pragma once

// Each window erases and repaints when it next handles its messages: a
// program that ends or changes its window does not wait for another
// program's window that is busy or does not answer.
void RepaintEveryWindow();
