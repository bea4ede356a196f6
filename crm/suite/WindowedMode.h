#pragma once
// What a mode that shows the program's windows without the desktop needs (the suite launcher,
// the related programs' tray, the file-type finder): COM on the thread for the shell and the
// shortcuts, the common controls and the help address of their Help buttons.

#include "quarn/system/LComApartment.h"

class WindowedModeScope {
public:
    WindowedModeScope();

private:
    LComApartment m_com;
};
