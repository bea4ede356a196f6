#pragma once
// The options page's run-at-logon choice: check box 122 "Run Corvane automatically when you
// login" and the mode combo 123, kept in line with the Run values and the service's start
// type.

#include "quarn/install/LAutorunSystem.h"

class LWindow;

constexpr int kAutorunCheckId = 122;
constexpr int kAutorunModeId = 123;
constexpr int kAutorunModeCount = 5;
// The texts of combo 123, in the order of the modes.
extern const wchar_t* const kAutorunModeTexts[kAutorunModeCount];

// What a mode asks for (all false with the check box cleared).
struct LAutorunWish {
    bool serviceAutomatic = false;
    bool allUsersValue = false;
    bool userValue = false;
};
LAutorunWish AutorunWishFor(bool checked, int mode);

// Fills combo 123 with the mode texts.
void FillAutorunModes(LWindow& page);
// Sets 122 and 123 from the Run values and Service\Enabled.
void LoadAutorunControls(LWindow& page);
// Applies the page's choice; false (after a balloon on 123 and a reload of the controls) keeps
// the options sheet open.
bool ApplyAutorunControls(LWindow& page, LAutorunSystem& system);
