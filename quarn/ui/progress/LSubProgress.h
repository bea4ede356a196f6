#pragma once
// A job context for one step of a longer job: progress is mapped into the step's share of the
// whole (offset + scale x fraction), status lines move down by one, the rest passes through.

#include "quarn/threads/LJobContext.h"

class LSubProgress : public LJobContext {
public:
    LSubProgress(LJobContext& whole, double offset, double scale)
        : m_whole(whole), m_offset(offset), m_scale(scale) {}

    bool IsCancelled() override { return m_whole.IsCancelled(); }
    LWaitResult Sleep(DWORD milliseconds) override { return m_whole.Sleep(milliseconds); }
    LWaitResult Wait(HANDLE handle, DWORD milliseconds) override {
        return m_whole.Wait(handle, milliseconds);
    }
    LWaitResult WaitMany(const LWaitHandles& handles, DWORD milliseconds) override {
        return m_whole.WaitMany(handles, milliseconds);
    }
    void ShowError(const wchar_t* text) override { m_whole.ShowError(text); }
    void SetStatus(const wchar_t* text, int line) override { m_whole.SetStatus(text, line + 1); }
    void SetProgress(double fraction) override {
        m_whole.SetProgress(m_offset + m_scale * fraction);
    }
    // The whole job owns the bar's mode.
    void MarqueeOn() override {}
    void MarqueeOff() override {}

private:
    LJobContext& m_whole;
    double m_offset;
    double m_scale;
};
