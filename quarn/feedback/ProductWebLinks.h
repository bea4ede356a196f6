#pragma once
// The frame's product pages with the installation's query.

#include "quarn/ui/frame/FrameParts.h"

class LProductWebLinks : public LFrameWebLinks {
public:
    void OpenProductWebPage(const wchar_t* page) override;
};
