#pragma once
// A trusted-setup part that keeps the files it was asked to start instead of starting them.

#include "quarn/install/InstallParts.h"

#include <string>
#include <vector>

class RecordingSetupPart : public LTrustedSetupPart {
public:
    bool StartTrustedSetupFile(const wchar_t* path, const wchar_t*, bool, HANDLE* process) override {
        started.push_back(path);
        if (process)
            *process = nullptr;
        return true;
    }
    std::vector<std::wstring> started;
};
