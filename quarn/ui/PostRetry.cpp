#include "quarn/ui/PostRetry.h"

bool PostMessageRetrying(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    for (int i = 0; i < kPostTries; ++i) {
        if (PostMessageW(window, message, wParam, lParam))
            return true;
        Sleep(i == 0 ? 0 : 10);
    }
    return false;
}
