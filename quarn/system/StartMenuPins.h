#pragma once
// Pinning a shortcut to the Start menu and taking it off again. Before Windows 8 the shell's
// "startpin" and "startunpin" verbs do it; Windows 8 itself pins nothing (a shortcut in the
// programs folder shows on the start screen anyway); from 8.1 on only the verb that the
// shell's own context menu offers under its pin caption can do it, so nothing is pinned where
// the shell offers no such verb (as under Wine). COM must be initialised on the thread.

// True when the link was pinned, or on Windows 8 where there is nothing to do.
bool PinToStart(const wchar_t* link);
// Before Windows 8: unpins an existing link; later systems have nothing to undo. True when
// the shell took the verb.
bool UnpinFromStart(const wchar_t* link);

// The shell's caption of its "Pin to Start" menu item (shell32 strings 51394, else 51201);
// false when shell32 has neither.
bool GetStartPinCaption(wchar_t* caption, int capacity);
