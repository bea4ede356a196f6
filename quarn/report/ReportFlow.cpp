#include "quarn/report/ReportFlow.h"

#include <algorithm>

int ReportPageBreaker::BreakPage() {
    ReportFont font = m_surface.CurrentFont();
    FinishPageContent();
    m_surface.NewPage();
    int y = StartPageContent(NewPageTop());
    m_surface.UseFont(font);
    return y;
}

std::vector<std::vector<ReportLine>>& ReportPageBreaker::BlockLines(int count) {
    if (m_blockLines.size() < size_t(count > 0 ? count : 0))
        m_blockLines.resize(size_t(count));
    return m_blockLines;
}

int FlowReportBlock(ReportSurface& surface, ReportPageBreaker& pages, const ReportBlockCell* cells,
                    int count, int y, int* partTop) {
    std::vector<std::vector<ReportLine>>& lines = pages.BlockLines(count);
    size_t rows = 0;
    for (int i = 0; i < count; ++i) {
        BreakReportText(surface, cells[i].text, cells[i].width, lines[size_t(i)]);
        rows = std::max(rows, lines[size_t(i)].size());
    }
    int lineHeight = std::max(surface.LineHeight(), 1);
    int height = int(rows) * lineHeight;
    int limit = pages.BottomLimit();
    if (y + height > limit && height <= limit - pages.FreshTop())
        y = pages.BreakPage();
    size_t done = 0;
    *partTop = y;
    do {
        int room = (limit - y) / lineHeight;
        if (room <= 0 && done < rows && y > pages.FreshTop()) {
            y = pages.BreakPage();
            continue;
        }
        // A fresh page without room for one line still takes one, so the flow ends.
        size_t take = std::min(rows - done, size_t(std::max(room, 1)));
        if (rows == 0)
            take = 0;
        *partTop = y;
        for (int i = 0; i < count; ++i)
            DrawReportLines(surface, cells[i].text, lines[size_t(i)], done, take, cells[i].x, y,
                            cells[i].width, cells[i].alignment);
        done += take;
        y += int(take) * lineHeight;
        if (done < rows)
            y = pages.BreakPage();
    } while (done < rows && !surface.Failed());
    return y;
}
