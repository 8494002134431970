// Where dic.txt is looked for: the working folder, the user's data folder,
// the installed list beside the program, and the report when none is there.
#include "dictionary/DictionaryPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace quill;

namespace {

// Sets or unsets a variable for the test's life and restores it after.
class EnvVar {
public:
    EnvVar(const char* name, const std::optional<std::string>& value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~EnvVar()
    {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// A scratch tree: work/ (the working folder), home/, data/ (XDG_DATA_HOME)
// and prefix/bin (the program's folder).
class DictionaryPath : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = fs::temp_directory_path()
                / ("quillory-dicpath-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root_);
        for (const char* d : {"work", "home", "data", "prefix/bin"})
            fs::create_directories(root_ / d);
        oldCwd_ = fs::current_path();
        fs::current_path(root_ / "work");
    }
    void TearDown() override
    {
        fs::current_path(oldCwd_);
        fs::remove_all(root_);
    }
    std::string At(const std::string& rel) const { return (root_ / rel).string(); }
    void Touch(const std::string& rel) const
    {
        fs::create_directories((root_ / rel).parent_path());
        std::ofstream(root_ / rel) << "CAT / an animal\n";
    }
    std::string Exe() const { return At("prefix/bin"); }

    fs::path root_, oldCwd_;
};

} // namespace

TEST_F(DictionaryPath, FirstPlaceHoldingAFileWins)
{
    const std::string work = "work/dic.txt", user = "data/Quillory/dic.txt", installed = "prefix/share/quillory/dic.txt";
    const struct {
        std::vector<std::string> files;  // made before the search; a trailing '/' makes a folder
        std::string found;               // empty: none
    } cases[] = {
        {{}, ""},
        {{installed}, installed},
        {{user, installed}, user},
        {{work, user, installed}, work},
        {{work}, work},
        // A folder of that name is passed over.
        {{"work/dic.txt/", installed}, installed},
        {{"data/Quillory/dic.txt/"}, ""},
    };
    const EnvVar xdg("XDG_DATA_HOME", At("data"));
    const EnvVar home("HOME", At("home"));
    for (const auto& c : cases) {
        fs::remove_all(root_ / "work/dic.txt");
        fs::remove_all(root_ / "data/Quillory");
        fs::remove_all(root_ / "prefix/share");
        for (const std::string& f : c.files) {
            if (f.back() == '/')
                fs::create_directories(root_ / f);
            else
                Touch(f);
        }
        const DictionarySearch s = FindDictionary(Exe());
        const std::vector<std::string> places = {At(work), At(user), At(installed)};
        EXPECT_EQ(s.Places, places);
        EXPECT_EQ(s.Found, c.found.empty() ? std::string() : At(c.found)) << c.files.size();
    }
}

TEST_F(DictionaryPath, UserDataFolderFollowsXdgThenHome)
{
    const struct {
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        std::optional<std::string> expected;  // the second place; none: only two places
    } cases[] = {
        {At("data"), At("home"), At("data/Quillory/dic.txt")},
        {std::nullopt, At("home"), At("home/.local/share/Quillory/dic.txt")},
        {"", At("home"), At("home/.local/share/Quillory/dic.txt")},
        // Relative values are not used, as the XDG rules say.
        {"data", At("home"), At("home/.local/share/Quillory/dic.txt")},
        {At("data") + "/", std::nullopt, At("data/Quillory/dic.txt")},
        {std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const EnvVar xdg("XDG_DATA_HOME", c.xdg);
        const EnvVar home("HOME", c.home);
        const std::vector<std::string> places = DictionaryPlaces(Exe());
        std::vector<std::string> expected = {At("work/dic.txt")};
        if (c.expected)
            expected.push_back(*c.expected);
        expected.push_back(At("prefix/share/quillory/dic.txt"));
        EXPECT_EQ(places, expected) << c.xdg.value_or("(unset)") << " " << c.home.value_or("(unset)");
    }
}

TEST_F(DictionaryPath, PlacesAreAbsoluteNormalAndDistinct)
{
    const EnvVar xdg("XDG_DATA_HOME", At("data"));
    const std::vector<std::string> viaDots = DictionaryPlaces(At("prefix/bin/../bin/"));
    EXPECT_EQ(viaDots.back(), At("prefix/share/quillory/dic.txt"));
    {
        // The working folder is also the data folder's: it is named once.
        const EnvVar same("XDG_DATA_HOME", root_.string());
        fs::create_directories(root_ / "Quillory");
        fs::current_path(root_ / "Quillory");
        const std::vector<std::string> places = DictionaryPlaces(Exe());
        ASSERT_EQ(places.size(), 2u);
        EXPECT_EQ(places[0], At("Quillory/dic.txt"));
    }
    // Without a folder given, the program's own: the test binary's.
    const std::vector<std::string> own = DictionaryPlaces();
    const fs::path self = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(own.back(), (self.parent_path().parent_path() / "share/quillory/dic.txt").lexically_normal().string());
    for (const std::string& p : own)
        EXPECT_TRUE(fs::path(p).is_absolute()) << p;
}

TEST_F(DictionaryPath, NotFoundNamesEveryPlace)
{
    const std::vector<std::string> places = {"/a/dic.txt", "/b/Quillory/dic.txt", "/c/share/quillory/dic.txt"};
    const std::string text = DictionaryNotFound(places);
    EXPECT_EQ(text.substr(0, text.find('\n')), "No dictionary found. Looked for dic.txt in:");
    std::size_t at = 0;
    for (const std::string& p : places) {
        const std::size_t next = text.find("\n  " + p, at);
        ASSERT_NE(next, std::string::npos) << p;
        at = next + 1;  // and in order
    }
}
