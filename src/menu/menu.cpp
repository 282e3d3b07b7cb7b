#include "menu.h"

MenuState Menu;
void ResetMenu() { Menu = MenuState{}; }
void MenuLayout(int, int, int, int, int, int, int) {}
void StandardMenuLayout() {}
bool MenuAdd(const QString&) { return false; }
int MenuItemAt(int, int) { return -1; }
bool ItemContains(int, int, int) { return false; }
bool DrawMenuItem(int, int, Bitmap&, const Bitmap&, const Bitmap::Font&) { return false; }
void DrawMenuScreen(Bitmap&, int, int, int, bool) {}
