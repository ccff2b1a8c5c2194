// One skin setting as a control holds it: the value, and whether the
// program set it. A theme reload overwrites only the values the program
// left alone.
#pragma once

template <class T>
class ODThemed
{
public:
    ODThemed() = default;
    explicit ODThemed(const T& value) : m_Value(value) {}

    const T& Get() const { return m_Value; }
    bool IsSet() const { return m_bSet; }

    // Stores the program's value and marks it; returns the previous value.
    T Set(const T& value)
    {
        T previous = m_Value;
        m_Value = value;
        m_bSet = true;
        return previous;
    }
    // Takes the skin's value unless the program set one.
    void Follow(const T& shared)
    {
        if (!m_bSet)
            m_Value = shared;
    }

private:
    T m_Value{};
    bool m_bSet = false;
};
