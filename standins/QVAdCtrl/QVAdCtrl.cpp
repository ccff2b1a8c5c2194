// Stand-in of the platform's advert control "QVAdCtrl.ocx": a banner that
// names the page or text it was last given. Methods 9 to 13 take the
// arguments of the advert table; 1, 2, 4 and 6 exist and do nothing.
#include <windows.h>

#include <string>

#include "standins/QVCtrlKit/StandinExports.h"

namespace {

// {7D3F2A10-5C4B-4E8A-9B21-3A6C0F1E7A03}
const CLSID CLSID_AdvertControl = {0x7d3f2a10, 0x5c4b, 0x4e8a, {0x9b, 0x21, 0x3a, 0x6c, 0x0f, 0x1e, 0x7a, 0x03}};

class AdvertControl final : public kel::StandinControl {
public:
    AdvertControl() : StandinControl(CLSID_AdvertControl) {}

protected:
    HRESULT OnCall(DISPID dispid, WORD, const std::vector<kel::StandinArg>& args, VARIANT*) override
    {
        switch (dispid) {
        case 9:
            // (id, page 1, page 2, text, B, A); the one-argument form shows nothing.
            if (args.size() >= 4)
                Show(!args[3].text.empty() ? args[3].text : args[1].text);
            return S_OK;
        case 10:
        case 11:
        case 12:
            if (args.size() >= 2)
                Show(args[1].text);
            return S_OK;
        case 13:
            if (args.size() == 3)
                Show(args[2].text);
            return S_OK;
        case 1:
        case 2:
        case 4:
        case 6:
        case DISPID_ABOUTBOX:
            return S_OK;
        default:
            return DISP_E_MEMBERNOTFOUND;
        }
    }

    void Paint(HDC dc, const RECT& rc) override
    {
        TRIVERTEX v[2] = {{rc.left, rc.top, 0x2000, 0x5800, 0x9000, 0}, {rc.right, rc.bottom, 0x1000, 0x2800, 0x4800, 0}};
        GRADIENT_RECT g{0, 1};
        ::GradientFill(dc, v, 2, &g, 1, GRADIENT_FILL_RECT_V);
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, RGB(0xFF, 0xE0, 0x80));
        RECT text = rc;
        ::InflateRect(&text, -6, -4);
        const std::string shown = m_strShown.empty() ? std::string("Advert") : m_strShown;
        ::DrawTextA(dc, shown.c_str(), -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    }

private:
    void Show(const std::string& what)
    {
        m_strShown = what;
        Redraw();
    }

    std::string m_strShown;
};

const kel::StandinClass kAdvertClass{&CLSID_AdvertControl, "QVAdCtrl.QVAdCtrlCtrl.1", "QVAdCtrl Control",
                                     [] { return static_cast<kel::StandinControl*>(new AdvertControl); }};

} // namespace

KEL_STANDIN_EXPORTS(kAdvertClass)
