// Every test program runs in places of its own: a HOME, a TMPDIR and a
// working folder made fresh beneath the TMPDIR it was given, removed when it
// ends, and SDL's dummy audio driver, so that no zorpc it starts probes the
// machine's sound server. What a test leaves in them fails it: the suite
// leaves nothing behind in the user's home, temporary or working folder.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

class PrivatePlaces : public ::testing::Environment {
  public:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "zv-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        for (const char* place : {"home", "tmp", "work"}) {
            fs::create_directory(root_ / place);
        }
        setenv("HOME", (root_ / "home").c_str(), 1);
        setenv("TMPDIR", (root_ / "tmp").c_str(), 1);
        for (const char* variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
            unsetenv(variable);  // beneath HOME, then
        }
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        given_working_folder_ = fs::current_path();
        fs::current_path(root_ / "work");
    }

    void TearDown() override {
        fs::current_path(given_working_folder_);
        std::string left;
        std::error_code error;
        for (auto entry = fs::recursive_directory_iterator(root_, error);
             entry != fs::recursive_directory_iterator(); entry.increment(error)) {
            if (entry.depth() > 0 && (!entry->is_directory() || fs::is_empty(entry->path()))) {
                left += "\n  " + fs::relative(entry->path(), root_).string();
            }
        }
        fs::remove_all(root_, error);
        EXPECT_EQ(left, "") << "left behind (home/ is HOME, tmp/ TMPDIR, work/ the working "
                               "folder)";
    }

  private:
    fs::path root_;
    fs::path given_working_folder_;
};

const ::testing::Environment* const places = ::testing::AddGlobalTestEnvironment(new PrivatePlaces);

}  // namespace
