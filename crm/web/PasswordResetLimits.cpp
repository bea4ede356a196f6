#include "crm/web/PasswordResetLimits.h"

#include <deque>
#include <map>
#include <mutex>
#include <string>

namespace {

// The times of the resets in the last hour, per key; keys without any are dropped, so the
// table holds only what the last hour brought.
class ResetLog {
public:
    static constexpr size_t kSweepSize = 1024;

    int CountRecent(const std::wstring& key, long long now) {
        auto it = m_times.find(key);
        if (it == m_times.end())
            return 0;
        std::deque<long long>& times = it->second;
        while (!times.empty() && now - times.front() >= kResetWindowSeconds)
            times.pop_front();
        if (times.empty()) {
            m_times.erase(it);
            return 0;
        }
        return static_cast<int>(times.size());
    }
    void Add(const std::wstring& key, long long now) {
        // Keys that are never asked again are swept once the table grows.
        if (m_times.size() >= kSweepSize)
            for (auto it = m_times.begin(); it != m_times.end();)
                it = now - it->second.back() >= kResetWindowSeconds ? m_times.erase(it) : ++it;
        m_times[key].push_back(now);
    }
    void Clear() { m_times.clear(); }

private:
    std::map<std::wstring, std::deque<long long>> m_times;
};

std::mutex g_lock;
ResetLog g_addresses;
ResetLog g_clients;

} // namespace

bool TakePasswordReset(const wchar_t* email, uint32_t clientAddress, long long now) {
    std::wstring address(email);
    std::wstring client = std::to_wstring(clientAddress);
    std::lock_guard<std::mutex> lock(g_lock);
    if (g_addresses.CountRecent(address, now) >= kResetsPerAddress ||
        g_clients.CountRecent(client, now) >= kResetsPerClient)
        return false;
    g_addresses.Add(address, now);
    g_clients.Add(client, now);
    return true;
}

void ClearPasswordResetCounts() {
    std::lock_guard<std::mutex> lock(g_lock);
    g_addresses.Clear();
    g_clients.Clear();
}
