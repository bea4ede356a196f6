#pragma once
// The frame's web links: the product pages with the installation's query, and the newsletter
// page with its own.

#include "quarn/about/LProductInfo.h"

class LProductWebLinks : public LNewsletterWebLinks {
public:
    void OpenProductWebPage(const wchar_t* page) override;
};
