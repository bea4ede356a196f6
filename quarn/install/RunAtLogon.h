#pragma once
// The value "Corvane" of the Windows Run key, per user (HKEY_CURRENT_USER) or for all users
// (HKEY_LOCAL_MACHINE): "\"<exe>\" -logon". Deleting a value deletes its twin "_Corvane" when
// the plain value is missing.

#include "quarn/install/LAutorunSystem.h"

#include <cstddef>

extern const wchar_t kRunKeyPath[];
extern const wchar_t kRunValueName[];

// "\"%s\" -logon" with the executable's path.
void FormatRunValue(const wchar_t* exe, wchar_t* out, size_t capacity);

// With the running executable's path.
LONG WriteUserRunValue();
LONG DeleteUserRunValue();
LONG DeleteMachineRunValue();
bool HasUserRunValue();
bool HasMachineRunValue();

enum class LRunValueWritten { kAllUsers, kThisUserOnly, kNone };
// Writes the all-users value and reads it back; when it reads back otherwise (no rights), the
// per-user value is written instead.
LRunValueWritten WriteMachineRunValue(const wchar_t* exe, LAutorunSystem& system);

// The "-setautorun XY" mode: X "1" starts the service automatically, "0" on demand; Y "1"
// writes the all-users value, "0" deletes it; any other character leaves that part.
void ApplyAutorunSwitch(const wchar_t* argument, LAutorunSystem& system);

// The uninstaller's removal: through the elevated copy ("X0") when the user needs it and it
// started; otherwise the per-user value when there is one, else the all-users value.
void RemoveAutorun(LAutorunSystem& system);
// The all-users value only, through the elevated copy when the user needs it. True when it is
// gone or the copy started.
bool RemoveMachineRunValue(LAutorunSystem& system);
