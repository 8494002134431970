// The file formats, one row each: the command line, Open, Export and the
// file dialogs' filters are built from this table, so a new format is one
// new row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/Puzzle.h"
#include "files/QzlFormat.h"

namespace quill {

// Reads a whole file into the grid (numbered), how it is shown (a format
// without it leaves view as it was), its properties and its clues;
// warnings are things the user should hear of that did not stop the read.
using FormatReader = ReadResult (*)(const std::uint8_t* data, std::size_t size, Grid& g, ViewOptions& view,
                                    PuzzleInfo& info, ClueSet& clues, std::vector<std::string>& warnings);
// The file's bytes; the grid is written blank unless solution is set (a
// format that always keeps the letters says so in its row). Only the
// working file keeps view.
using FormatWriter = std::vector<std::uint8_t> (*)(const Grid& g, const ViewOptions& view, const PuzzleInfo& info,
                                                   const ClueSet& clues, bool solution,
                                                   std::vector<std::string>& warnings);

struct FileFormat {
    std::string_view Name;         // for the dialogs: "ipuz puzzles"
    std::string_view Extension;    // without the dot, lower case
    FormatReader Read = nullptr;   // null: not read
    FormatWriter Write = nullptr;  // null: drawn by the window side (Picture), or not written
    bool Picture = false;          // drawn by the window side's renderer (PDF, SVG, PNG)
    bool Working = false;          // the file Save writes and Open knows by its magic
};

const std::vector<FileFormat>& FileFormats();

// The row of the path's extension (any case), or null.
const FileFormat* FormatOfPath(const std::string& path);

enum class FormatUse { Open, Save, Write, Export, Picture };
// The rows for a use: Open reads; Save is the working file; Write is every
// format written (pictures included), as the command line's export takes;
// Export the same without the working file, as the windows' Export offers;
// Picture only the pictures.
std::vector<const FileFormat*> FormatsFor(FormatUse use);

// ".qzl, .puz or .ipuz" for Open
std::string ExtensionList(FormatUse use);
std::string ExtensionList(const std::vector<const FileFormat*>& formats);
// A file dialog's filter: "All (*.a *.b);;A name (*.a);;B name (*.b)", the
// first entry only when allName is given.
std::string DialogFilter(FormatUse use, std::string_view allName = {});

} // namespace quill
