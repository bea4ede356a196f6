#pragma once
// A report surface with simple metrics that records what is drawn, page by page: every
// character is 5 units wide, every line 10 high, one inch 72 units.

#include "quarn/report/ReportSurface.h"

#include <string>
#include <vector>

struct DrawnText {
    int page;
    int x;
    int y;
    ReportFont font;
    std::wstring text;
};

struct DrawnRule {
    int page;
    int x1, y1, x2, y2;
};

class RecordingSurface : public ReportSurface {
public:
    RecordingSurface(int width = 595, int height = 842) : m_width(width), m_height(height) {}

    int PageWidth() const override { return m_width; }
    int PageHeight() const override { return m_height; }
    int LengthX(double inches) const override { return int(inches * 72 + 0.5); }
    int LengthY(double inches) const override { return int(inches * 72 + 0.5); }
    void UseFont(ReportFont font) override { m_font = font; }
    int TextWidth(const wchar_t*, size_t length) override { return int(length) * 5; }
    int LineHeight() override { return 10; }
    size_t FitLine(const wchar_t* text, size_t length, int width) override {
        return BackUpToBlank(text, length, width > 0 ? size_t(width / 5) : 0);
    }
    void DrawTextLine(const wchar_t* text, size_t length, int x, int y) override {
        texts.push_back({pages, x, y, m_font, std::wstring(text, length)});
    }
    void DrawRule(int x1, int y1, int x2, int y2) override {
        rules.push_back({pages, x1, y1, x2, y2});
    }
    void DrawPicture(HBITMAP, int x, int y, int width, int height) override {
        pictures.push_back({pages, x, y, x + width, y + height});
    }
    void BeginPage() override {
        ++pages;
        open = true;
    }
    void FinishPage() override { open = false; }
    bool Failed() const override { return false; }

    // The first drawn text that starts with the prefix, or null.
    const DrawnText* Find(const std::wstring& prefix) const {
        for (const DrawnText& t : texts)
            if (t.text.compare(0, prefix.size(), prefix) == 0)
                return &t;
        return nullptr;
    }

    std::vector<DrawnText> texts;
    std::vector<DrawnRule> rules;
    std::vector<DrawnRule> pictures;
    int pages = 0;
    bool open = false;

private:
    int m_width;
    int m_height;
};
