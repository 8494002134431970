#include "files/TextExport.h"

namespace quill {

std::string ExportText(const Grid& g, const PuzzleInfo& info, const std::vector<Entry>& withClues,
                       bool solution)
{
    std::string o;
    if (!info.Title.empty())
        o += info.Title + "\n";
    if (!info.Author.empty())
        o += "by " + info.Author + "\n";
    if (!o.empty())
        o += "\n";
    for (int y = 0; y < g.RowCount; ++y) {
        for (int x = 0; x < g.ColCount; ++x) {
            const std::uint8_t a = g.GetA(x, y);
            o += a == 0 ? '#' : (a == Blank || !solution) ? '.' : static_cast<char>(a);
        }
        o += '\n';
    }
    std::vector<Entry> entries = Entries(g);
    TakeClues(entries, withClues);
    for (const bool across : {true, false}) {
        o += across ? "\nAcross\n" : "\nDown\n";
        for (const Entry& e : entries) {
            if (e.Across != across)
                continue;
            const std::string& clue = e.Clue;
            o += std::to_string(e.Number) + ". " + (clue.empty() ? "" : clue + " ") + "("
                 + std::to_string(e.Length) + ")\n";
        }
    }
    if (!info.Notes.empty())
        o += "\nNotes\n" + info.Notes + (info.Notes.back() == '\n' ? "" : "\n");
    if (!info.Copyright.empty())
        o += "\n" + info.Copyright + "\n";
    return o;
}

} // namespace quill
