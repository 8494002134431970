#include "filler/FillReport.h"

#include <cstdio>

#include "filler/FillMethods.h"
#include "filler/Slots.h"

namespace quill {

using namespace slots;

std::string MethodName(std::int32_t method)
{
    if (const FillMethod* m = FindFillMethod(method))
        return m->Shown;
    return "Method " + std::to_string(method);
}

namespace {

// Starts of entries of two or more letters.
template <class D>
bool StartsEntry(const Grid& g, int x, int y)
{
    return IsLetter(g, x, y) && !IsLetter(g, x - D::dx, y - D::dy) && IsLetter(g, x + D::dx, y + D::dy);
}

template <class D>
bool InEntry(const Grid& g, int x, int y)
{
    return IsLetter(g, x, y) && (IsLetter(g, x - D::dx, y - D::dy) || IsLetter(g, x + D::dx, y + D::dy));
}

template <class D>
void AddAnswers(const Grid& g, std::vector<std::string>& out)
{
    for (int y = 0; y < g.RowCount; ++y)
        for (int x = 0; x < g.ColCount; ++x) {
            if (!StartsEntry<D>(g, x, y))
                continue;
            std::string a;
            for (int i = 0; IsLetter(g, x + i * D::dx, y + i * D::dy); ++i) {
                const std::string_view rebus = g.GetRebus(x + i * D::dx, y + i * D::dy);
                if (rebus.empty())
                    a += static_cast<char>(g.GetA(x + i * D::dx, y + i * D::dy));
                else
                    a += rebus;
            }
            out.push_back(std::move(a));
        }
}

} // namespace

std::vector<std::string> EntryAnswers(const Grid& g)
{
    std::vector<std::string> out;
    AddAnswers<Across>(g, out);
    AddAnswers<Down>(g, out);
    return out;
}

FillSummary Summarise(const FillResult& result, const Grid& filled, double seconds, const WordLists* lists)
{
    FillSummary s;
    s.Method = result.Method;
    s.Seconds = seconds;
    const std::vector<std::string> answers = EntryAnswers(filled);
    s.Words = static_cast<int>(answers.size());
    if (lists && lists->ListCount() > 0)
        s.Quality = MeasureFill(answers, *lists);
    return s;
}

std::string DescribeFill(const FillSummary& s)
{
    char time[32];
    if (s.Seconds < 0.1)
        std::snprintf(time, sizeof time, "under 0.1 seconds");
    else
        std::snprintf(time, sizeof time, "%.1f seconds", s.Seconds);
    std::string text = MethodName(s.Method) + " filled " + std::to_string(s.Words)
        + (s.Words == 1 ? " word" : " words") + " in " + time + ".";
    if (s.Quality && s.Quality->Words > 0)
        text += "\nWord quality: " + s.Quality->ScoreText() + ".";
    return text;
}

int CountFixed(const Grid& g)
{
    int n = 0;
    for (int x = 0; x < g.ColCount; ++x)
        for (int y = 0; y < g.RowCount; ++y)
            n += g.IsFixed(x, y);
    return n;
}

void ClearFixedMarks(Grid& g)
{
    g.Fixed.Clear();
    g.FloatFixed.Clear();
}

double CheckedShare(const Grid& g)
{
    int letters = 0, checked = 0;
    for (int x = 0; x < g.ColCount; ++x)
        for (int y = 0; y < g.RowCount; ++y) {
            if (!IsLetter(g, x, y))
                continue;
            ++letters;
            checked += InEntry<Across>(g, x, y) && InEntry<Down>(g, x, y);
        }
    return letters ? static_cast<double>(checked) / letters : 0;
}

bool IsDense(const Grid& g) { return CheckedShare(g) >= 0.9; }

} // namespace quill
