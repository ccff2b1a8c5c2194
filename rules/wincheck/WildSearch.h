// The search over the free choices of wild tiles that stand for whole groups
// or pairs: every all-wild group may be any of 55 groups, every all-wild
// pair any of 34 kinds.
//
// Variables of one class are interchangeable (two all-wild groups, two wild
// pairs), so only non-decreasing choices within a class are visited. When
// the number of combinations stays within the limit (one all-wild group
// with an all-wild pair, or two wild pairs of seven pairs) every one is
// scored; beyond it the search improves one variable at a time until no
// choice raises the total, which bounds the time a hand full of wild tiles
// takes.
#pragma once

#include <cstdint>

class CWildSearch {
public:
    static constexpr int kMaxVars = 8;
    // One all-wild group with an all-wild pair: 55 x 34 readings.
    static constexpr std::int64_t kExhaustiveLimit = 1870;
    static constexpr int kMaxRounds = 4;

    // Adds a variable with options 0..domain-1 in class cls.
    void AddVar(int domain, int cls)
    {
        if (m_nVars < kMaxVars) {
            m_Domain[m_nVars] = domain;
            m_Class[m_nVars] = cls;
            m_Choice[m_nVars] = 0;
            ++m_nVars;
        }
    }
    int VarCount() const { return m_nVars; }

    // Combinations visited by the exhaustive search (capped above the limit).
    std::int64_t Combinations() const
    {
        std::int64_t total = 1;
        for (int v = 0; v < m_nVars;) {
            int k = 1;
            while (v + k < m_nVars && m_Class[v + k] == m_Class[v])
                ++k;
            // Multisets of k choices out of the domain: C(domain + k - 1, k).
            std::int64_t c = 1;
            for (int i = 1; i <= k; ++i)
                c = c * (m_Domain[v] + i - 1) / i;
            total *= c;
            if (total > kExhaustiveLimit)
                return kExhaustiveLimit + 1;
            v += k;
        }
        return total;
    }

    // apply(var, option) sets a variable; score() scores the current choice
    // and returns its total. With `improveOnly` the search improves one
    // variable at a time even when every combination would fit the limit.
    template <class Apply, class Score>
    void Run(Apply apply, Score score, bool improveOnly = false)
    {
        if (m_nVars == 0) {
            score();
            return;
        }
        if (!improveOnly && Combinations() <= kExhaustiveLimit)
            Enumerate(0, apply, score);
        else
            Improve(apply, score);
    }

private:
    template <class Apply, class Score>
    void Enumerate(int v, Apply& apply, Score& score)
    {
        if (v == m_nVars) {
            score();
            return;
        }
        const int first = (v > 0 && m_Class[v] == m_Class[v - 1]) ? m_Choice[v - 1] : 0;
        for (int o = first; o < m_Domain[v]; ++o) {
            m_Choice[v] = o;
            apply(v, o);
            Enumerate(v + 1, apply, score);
        }
    }

    template <class Apply, class Score>
    void Improve(Apply& apply, Score& score)
    {
        for (int v = 0; v < m_nVars; ++v) {
            m_Choice[v] = 0;
            apply(v, 0);
        }
        std::int32_t current = score();
        // Seeds for the variables of one class: all alike (equal chows,
        // pungs of one kind), or stepping through the options by one (pungs
        // of neighbouring kinds, the three dragons), by three (a straight)
        // or by seven (one chow in each suit).
        static const int kSteps[] = {0, 1, 3, 7};
        for (int v = 0; v < m_nVars;) {
            int k = 1;
            while (v + k < m_nVars && m_Class[v + k] == m_Class[v])
                ++k;
            if (k > 1) {
                int bestOption = 0;
                int bestStep = 0;
                for (int step : kSteps) {
                    for (int o = 0; o + step * (k - 1) < m_Domain[v]; ++o) {
                        SetClass(v, k, o, step, apply);
                        const std::int32_t total = score();
                        if (total > current) {
                            current = total;
                            bestOption = o;
                            bestStep = step;
                        }
                    }
                }
                SetClass(v, k, bestOption, bestStep, apply);
            }
            v += k;
        }
        // Then one variable at a time while any choice raises the total.
        for (int round = 0; round < kMaxRounds; ++round) {
            bool improved = false;
            for (int v = 0; v < m_nVars; ++v) {
                int bestOption = m_Choice[v];
                std::int32_t bestTotal = current;
                for (int o = 0; o < m_Domain[v]; ++o) {
                    if (o == m_Choice[v])
                        continue;
                    apply(v, o);
                    const std::int32_t total = score();
                    if (total > bestTotal) {
                        bestTotal = total;
                        bestOption = o;
                    }
                }
                m_Choice[v] = bestOption;
                apply(v, bestOption);
                if (bestTotal > current) {
                    current = bestTotal;
                    improved = true;
                }
            }
            if (!improved)
                break;
        }
    }

    template <class Apply>
    void SetClass(int first, int count, int option, int step, Apply& apply)
    {
        for (int v = first; v < first + count; ++v) {
            m_Choice[v] = option + step * (v - first);
            apply(v, m_Choice[v]);
        }
    }

    int m_Domain[kMaxVars] = {};
    int m_Class[kMaxVars] = {};
    int m_Choice[kMaxVars] = {};
    int m_nVars = 0;
};
