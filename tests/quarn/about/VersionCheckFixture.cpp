#include "VersionCheckFixture.h"

#include "support/DialogDriving.h"

#include <gtest/gtest.h>

const wchar_t* const kVersionCheckTitles[] = {
    L"Updated Version Required", L"Checking for Updates", L"No Version Information",
    L"Version Current",          L"Updated Version Available", L"Follow Vantor Software Releases",
    nullptr};

namespace {
std::wstring WidenHost(const std::string& host) {
    return std::wstring(host.begin(), host.end());
}
} // namespace

std::string OkAnswer(const std::string& body) {
    return "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

VersionCheckFixture::VersionCheckFixture()
    : m_host(WidenHost(server.HostText())),
      m_hosts{m_host.c_str(), m_host.c_str(), L"maker.test"} {
    SetMakerWebHosts(&m_hosts);
}

VersionCheckFixture::~VersionCheckFixture() {
    SetMakerWebHosts(nullptr);
}

size_t VersionCheckFixture::VersionFileRequests() {
    size_t count = 0;
    for (const std::string& line : server.RequestLines())
        count += line.find(kVersionFilePath) != std::string::npos;
    return count;
}

std::wstring VersionCheckFixture::SiteAddress() const {
    return L"http://" + m_host;
}

BoxAnswerer::BoxAnswerer(std::vector<std::pair<std::wstring, Answer>> answers)
    : m_answers(std::move(answers)) {
    Poll();
}

BoxAnswerer::~BoxAnswerer() {
    *m_alive = false;
}

void BoxAnswerer::Poll() {
    std::shared_ptr<bool> alive = m_alive;
    RunSoon(
        [this, alive] {
            if (!*alive)
                return;
            for (int i = 0; kVersionCheckTitles[i]; ++i) {
                const wchar_t* title = kVersionCheckTitles[i];
                // The progress window comes and goes by itself.
                if (wcscmp(title, L"Checking for Updates") == 0)
                    continue;
                HWND box = FindProcessWindow(title);
                // A box answered a moment ago may still be on its way out.
                if (!box || box == m_lastBox)
                    continue;
                m_lastBox = box;
                PumpFor(150);
                if (!*alive)
                    return;
                seen.push_back(title);
                bool answered = false;
                for (auto& [answerTitle, answer] : m_answers) {
                    if (answerTitle == title) {
                        answer(box);
                        answered = true;
                        break;
                    }
                }
                if (!answered) {
                    ADD_FAILURE() << "no answer for the box \"" << testing::PrintToString(title)
                                  << "\"";
                    SendMessageW(box, WM_COMMAND, IDCANCEL, 0);
                }
                break;
            }
            if (*alive)
                Poll();
        },
        50);
}

BoxAnswerer::Answer Click(const wchar_t* caption) {
    std::wstring text = caption;
    return [text](HWND box) { EXPECT_TRUE(ClickButtonWithText(box, text.c_str())) << "button"; };
}

BoxAnswerer::Answer ClickId(int id) {
    return [id](HWND box) {
        HWND button = GetDlgItem(box, id);
        if (button) {
            ClickButton(button);
            return;
        }
        ADD_FAILURE() << "no control " << id;
        SendMessageW(box, WM_COMMAND, IDCANCEL, 0);
    };
}
