// When the shop's hidden page browser takes the place of the home page:
// it holds the top-level frame of its first completed navigation and swaps
// when that frame's document is complete, so child frames and redirects
// inside the page never swap early.
#pragma once

namespace kel {

class ShopPageSwap {
public:
    // NavigateComplete2 of `frame` (compared by identity only).
    void OnNavigateComplete(const void* frame)
    {
        if (m_pFirstFrame == nullptr)
            m_pFirstFrame = frame;
    }
    // DocumentComplete of `frame`: true when the page browser is to be shown.
    bool OnDocumentComplete(const void* frame)
    {
        if (m_pFirstFrame == nullptr || frame != m_pFirstFrame)
            return false;
        m_pFirstFrame = nullptr;
        return true;
    }
    const void* HeldFrame() const { return m_pFirstFrame; }

private:
    const void* m_pFirstFrame = nullptr;
};

} // namespace kel
