#pragma once
// The desktop start and teardown: COM and the common controls, the split variable and the
// splash, the main window and its message loop, then the object tree in order and the exit
// rating.

void GuiMain();
