// The edit's width measures on a device context: a measurer over a DC
// that has the edit's font selected, and the loan of one to the edit's model
// for the length of one operation.
#pragma once

#include <afxwin.h>

#include <string_view>

#include "odctrls/controls/ODEditModel.h"

namespace kel {

// Widths measured on a DC that has the edit's font selected.
class ODEditDcMeasurer : public ODEditMeasurer
{
public:
    explicit ODEditDcMeasurer(HDC dc) : m_Dc(dc) {}
    int TextWidth(std::string_view text) const override
    {
        SIZE size{};
        if (!text.empty())
            ::GetTextExtentPoint32A(m_Dc, text.data(), static_cast<int>(text.size()), &size);
        return size.cx;
    }

private:
    HDC m_Dc;
};

// Lends a measurer to the model for one operation.
class ODEditMeasurerLoan
{
public:
    ODEditMeasurerLoan(ODEditModel& model, const ODEditMeasurer& measurer) : m_Model(model)
    {
        m_Model.SetMeasurer(&measurer);
    }
    ~ODEditMeasurerLoan() { m_Model.SetMeasurer(nullptr); }
    ODEditMeasurerLoan(const ODEditMeasurerLoan&) = delete;
    ODEditMeasurerLoan& operator=(const ODEditMeasurerLoan&) = delete;

private:
    ODEditModel& m_Model;
};

} // namespace kel
