#include "files/FileFormats.h"

#include <cctype>

#include "files/IpuzFormat.h"
#include "files/PuzFormat.h"
#include "files/TextExport.h"

namespace quill {

namespace {

// The grid's entries, numbered afresh, with the clues of the set.
std::vector<Entry> CluedEntries(const Grid& g, const ClueSet& clues)
{
    std::vector<Entry> entries = Entries(g);
    clues.Give(entries);
    return entries;
}

// The clues, labels and links of an imported file, matched by start and
// direction, then kept by cells and answer.
void KeepImportedClues(const Grid& g, const std::vector<Entry>& entries, ClueSet& clues)
{
    std::vector<Entry> own = Entries(g);
    TakeClues(own, entries);
    clues = ClueSet::Of(own);
}

ReadResult ReadQzlFile(const std::uint8_t* data, std::size_t size, Grid& g, ViewOptions& view, PuzzleInfo& info,
                       ClueSet& clues, std::vector<std::string>&)
{
    ReadResult r = ReadCrossword(g, data, size, {}, &info, &clues, &view);
    if (r.ok())
        g.Number();
    return r;
}

ReadResult ReadPuzFile(const std::uint8_t* data, std::size_t size, Grid& g, ViewOptions&, PuzzleInfo& info,
                       ClueSet& clues, std::vector<std::string>& warnings)
{
    std::vector<Entry> entries;
    ReadResult r = ReadPuz(data, size, g, info, entries, warnings);
    if (r.ok()) {
        g.Number();
        KeepImportedClues(g, entries, clues);
    }
    return r;
}

ReadResult ReadIpuzFile(const std::uint8_t* data, std::size_t size, Grid& g, ViewOptions&, PuzzleInfo& info,
                       ClueSet& clues, std::vector<std::string>& warnings)
{
    std::vector<Entry> entries;
    ReadResult r = ReadIpuz(std::string(reinterpret_cast<const char*>(data), size), g, info, entries, warnings);
    if (r.ok()) {
        g.Number();
        KeepImportedClues(g, entries, clues);
    }
    return r;
}

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// .qzl keeps the letters whatever solution says: it is the working file.
std::vector<std::uint8_t> WriteQzlFile(const Grid& g, const ViewOptions& view, const PuzzleInfo& info, const ClueSet& clues,
                                       bool, std::vector<std::string>&)
{
    return WriteCrossword(g, view, &info, &clues);
}

std::vector<std::uint8_t> WritePuzFile(const Grid& g, const ViewOptions&, const PuzzleInfo& info, const ClueSet& clues,
                                       bool solution, std::vector<std::string>& warnings)
{
    return WritePuz(g, info, CluedEntries(g, clues), solution, &warnings);
}

std::vector<std::uint8_t> WriteIpuzFile(const Grid& g, const ViewOptions&, const PuzzleInfo& info, const ClueSet& clues,
                                       bool solution, std::vector<std::string>&)
{
    return Bytes(WriteIpuz(g, info, CluedEntries(g, clues), solution));
}

std::vector<std::uint8_t> WriteTextFile(const Grid& g, const ViewOptions&, const PuzzleInfo& info, const ClueSet& clues,
                                       bool solution, std::vector<std::string>&)
{
    return Bytes(ExportText(g, info, CluedEntries(g, clues), solution));
}

bool Wanted(const FileFormat& f, FormatUse use)
{
    switch (use) {
    case FormatUse::Open:
        return f.Read != nullptr;
    case FormatUse::Save:
        return f.Working;
    case FormatUse::Write:
        return f.Write != nullptr || f.Picture;
    case FormatUse::Export:
        return (f.Write != nullptr || f.Picture) && !f.Working;
    case FormatUse::Picture:
        return f.Picture;
    }
    return false;
}

} // namespace

const std::vector<FileFormat>& FileFormats()
{
    // In the order the user meets them: the working file, then the solving
    // apps' formats, plain text, and the pictures.
    static const std::vector<FileFormat> formats = {
        {"Quillory crosswords", "qzl", ReadQzlFile, WriteQzlFile, false, true},
        {"Across Lite puzzles", "puz", ReadPuzFile, WritePuzFile},
        {"ipuz puzzles", "ipuz", ReadIpuzFile, WriteIpuzFile},
        {"Plain text", "txt", nullptr, WriteTextFile},
        {"PDF", "pdf", nullptr, nullptr, true},
        {"SVG picture", "svg", nullptr, nullptr, true},
        {"PNG image", "png", nullptr, nullptr, true},
    };
    return formats;
}

const FileFormat* FormatOfPath(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return nullptr;
    std::string ext = path.substr(dot + 1);
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const FileFormat& f : FileFormats())
        if (f.Extension == ext)
            return &f;
    return nullptr;
}

std::vector<const FileFormat*> FormatsFor(FormatUse use)
{
    std::vector<const FileFormat*> out;
    for (const FileFormat& f : FileFormats())
        if (Wanted(f, use))
            out.push_back(&f);
    return out;
}

std::string ExtensionList(FormatUse use) { return ExtensionList(FormatsFor(use)); }

std::string ExtensionList(const std::vector<const FileFormat*>& formats)
{
    std::string list;
    for (std::size_t i = 0; i < formats.size(); ++i) {
        if (i > 0)
            list += i + 1 == formats.size() ? " or " : ", ";
        list += "." + std::string(formats[i]->Extension);
    }
    return list;
}

std::string DialogFilter(FormatUse use, std::string_view allName)
{
    const std::vector<const FileFormat*> formats = FormatsFor(use);
    std::string filter;
    if (!allName.empty()) {
        filter = std::string(allName) + " (";
        for (std::size_t i = 0; i < formats.size(); ++i)
            filter += (i > 0 ? " *." : "*.") + std::string(formats[i]->Extension);
        filter += ")";
    }
    for (const FileFormat* f : formats)
        filter += (filter.empty() ? "" : ";;") + std::string(f->Name) + " (*." + std::string(f->Extension) + ")";
    return filter;
}

} // namespace quill
