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
    // A rebus has one place in the rows: its letters follow, cell by cell.
    if (solution)
        for (int y = 0; y < g.RowCount; ++y)
            for (int x = 0; x < g.ColCount; ++x)
                if (const std::string_view r = g.GetRebus(x, y); !r.empty())
                    o += "Rebus at row " + std::to_string(y + 1) + ", column " + std::to_string(x + 1) + ": "
                         + std::string(r) + "\n";
    std::vector<Entry> entries = Entries(g);
    TakeClues(entries, withClues);
    for (const bool across : {true, false}) {
        o += across ? "\nAcross\n" : "\nDown\n";
        for (const Entry& e : entries) {
            if (e.Across != across)
                continue;
            o += PrintedLine(e, entries) + "\n";
        }
    }
    if (!info.Notes.empty())
        o += "\nNotes\n" + info.Notes + (info.Notes.back() == '\n' ? "" : "\n");
    if (!info.Copyright.empty())
        o += "\n" + info.Copyright + "\n";
    return o;
}

} // namespace quill
