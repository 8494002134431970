// Where the dictionary is looked for when none is named: dic.txt in the
// working folder, then in the user's data folder, then the one installed
// beside the program (<prefix>/bin/quillory reads <prefix>/share/quillory).
#pragma once

#include <string>
#include <vector>

namespace quill {

inline constexpr const char* DictionaryFileName = "dic.txt";
// The bundled scored list Smart prefers its words from, looked for in the
// same places as dic.txt.
inline constexpr const char* ScoredListFileName = "scored.txt";

// The word lists that ship with the program, by file name: each is in the
// source folder and is installed beside dic.txt.
const std::vector<std::string>& BundledWordLists();

// The folder of the running program; empty when the system does not say.
std::string ExecutableDir();

// The places to look, in order, as absolute paths without repeats. An
// empty exeDir stands for ExecutableDir(); tests pass a folder of their own.
std::vector<std::string> DictionaryPlaces(const std::string& exeDir = {},
                                          const std::string& fileName = DictionaryFileName);

struct DictionarySearch {
    std::vector<std::string> Places;  // every place looked at, in order
    std::string Found;                // the first that holds a file; empty when none
};
DictionarySearch FindDictionary(const std::string& exeDir = {},
                                const std::string& fileName = DictionaryFileName);

// The personal list, $XDG_DATA_HOME/Quillory/personal.txt (or under
// ~/.local/share); empty when neither variable names a folder.
std::string PersonalListPath();

// The lists used when none are chosen, in order: the personal list, the
// bundled scored list and dic.txt, each where it exists.
std::vector<std::string> DefaultListPaths(const std::string& exeDir = {});

// The report when no place holds the dictionary: names each of them.
std::string DictionaryNotFound(const std::vector<std::string>& places);

} // namespace quill
