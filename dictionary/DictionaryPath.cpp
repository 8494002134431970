#include "dictionary/DictionaryPath.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace quill {

const std::vector<std::string>& BundledWordLists()
{
    static const std::vector<std::string> lists = {DictionaryFileName, ScoredListFileName};
    return lists;
}

namespace fs = std::filesystem;

namespace {
// An environment variable that names an absolute folder; relative values
// are ignored, as the XDG rules ask.
fs::path AbsoluteFromEnv(const char* name)
{
    const char* v = std::getenv(name);
    if (!v || !*v)
        return {};
    fs::path p(v);
    return p.is_absolute() ? p : fs::path();
}

fs::path UserDataDir()
{
    if (fs::path xdg = AbsoluteFromEnv("XDG_DATA_HOME"); !xdg.empty())
        return xdg;
    if (fs::path home = AbsoluteFromEnv("HOME"); !home.empty())
        return home / ".local" / "share";
    return {};
}
} // namespace

std::string ExecutableDir()
{
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

std::vector<std::string> DictionaryPlaces(const std::string& exeDir, const std::string& fileName)
{
    std::vector<fs::path> places;
    std::error_code ec;
    if (const fs::path cwd = fs::current_path(ec); !ec)
        places.push_back(cwd / fileName);
    if (const fs::path data = UserDataDir(); !data.empty())
        places.push_back(data / "Quillory" / fileName);
    const std::string exe = exeDir.empty() ? ExecutableDir() : exeDir;
    if (!exe.empty())
        places.push_back(fs::absolute(fs::path(exe), ec) / ".." / "share" / "quillory" / fileName);

    std::vector<std::string> out;
    for (const fs::path& p : places) {
        std::string s = p.lexically_normal().string();
        if (std::find(out.begin(), out.end(), s) == out.end())
            out.push_back(std::move(s));
    }
    return out;
}

DictionarySearch FindDictionary(const std::string& exeDir, const std::string& fileName)
{
    DictionarySearch search;
    search.Places = DictionaryPlaces(exeDir, fileName);
    for (const std::string& p : search.Places) {
        std::error_code ec;
        // A folder of that name is no dictionary; a link to a file is.
        if (fs::is_regular_file(p, ec)) {
            search.Found = p;
            break;
        }
    }
    return search;
}

std::string PersonalListPath()
{
    const fs::path data = UserDataDir();
    return data.empty() ? std::string() : (data / "Quillory" / "personal.txt").lexically_normal().string();
}

std::vector<std::string> DefaultListPaths(const std::string& exeDir)
{
    std::vector<std::string> out;
    std::error_code ec;
    if (const std::string personal = PersonalListPath(); !personal.empty() && fs::is_regular_file(personal, ec))
        out.push_back(personal);
    for (const char* name : {ScoredListFileName, DictionaryFileName})
        if (std::string found = FindDictionary(exeDir, name).Found; !found.empty())
            out.push_back(std::move(found));
    return out;
}

std::string DictionaryNotFound(const std::vector<std::string>& places)
{
    std::string text = "No dictionary found. Looked for ";
    text += DictionaryFileName;
    text += " in:";
    for (const std::string& p : places)
        text += "\n  " + p;
    return text;
}

} // namespace quill
