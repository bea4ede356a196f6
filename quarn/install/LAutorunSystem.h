#pragma once
// What the run-at-logon choice needs beyond the Run values: the service's start type, the
// elevated copy for "-setautorun", who the user is, and the read-back of the all-users value.
// Tests put a recording system in its place.

#include <windows.h>

class LAutorunSystem {
public:
    virtual ~LAutorunSystem() = default;
    virtual bool SetServiceStartType(bool automatic);
    // "-setautorun <argument>" in an elevated copy, awaited up to 20,000 ms; true when started.
    virtual bool RunSetAutorunElevated(const wchar_t* argument);
    virtual bool IsAdministrator();
    // Windows Vista or later, a standard user, and the program installed by an administrator:
    // the all-users value and the service need the elevated copy.
    virtual bool NeedsElevation();
    // The all-users value as the registry gives it back, at most 260 characters; false when
    // it is missing.
    virtual bool ReadMachineRunValue(wchar_t* out, size_t capacity);
};

LAutorunSystem& SystemAutorun();
