// Where the game's files go: the XDG data folder, else ~/.local/share, one folder per product.
#include "platform/engine/prefs/data_folder.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "platform/engine/prefs/preference_store.hpp"

namespace {

// Checks the choice of folder in two steps. The table feeds data_folder_for its environment values
// as arguments, with null for a variable that is not set, so no real variable is touched. The last
// test goes through default_data_dir, which reads the process environment, and there ScopedEnv
// sets the variables and restores them at the end of each scope.
struct DataFolderCase {
    const char* name;
    const char* xdg_data_home;
    const char* home;
    const char* product;
    const char* expected;
};

TEST(PreferenceDataFolder, FollowsTheXdgRules) {
    const DataFolderCase cases[] = {
        {"xdg set", "/data/xdg", "/home/pat", "Drift Garage", "/data/xdg/Drift Garage"},
        {"xdg unset", nullptr, "/home/pat", "Drift Garage", "/home/pat/.local/share/Drift Garage"},
        {"xdg empty", "", "/home/pat", "Drift Garage", "/home/pat/.local/share/Drift Garage"},
        {"relative xdg is ignored", "data/xdg", "/home/pat", "Drift Garage", "/home/pat/.local/share/Drift Garage"},
        {"slash in the product stays one folder", "/data/xdg", "/home/pat", "Drift/Garage", "/data/xdg/Drift_Garage"},
        {"no home at all", nullptr, nullptr, "Drift Garage", ".local/share/Drift Garage"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::data_folder_for(c.product, c.xdg_data_home, c.home), std::filesystem::path(c.expected));
    }
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The text is copied before the variable changes, since getenv's pointer may not stay
        // valid after setenv. An unset variable leaves old_ empty, which the destructor tells
        // apart from one set to an empty string.
        if (const char* old = getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object; the string literals used
    // here do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PreferenceDataFolder, DefaultDataDirReadsTheEnvironment) {
    ScopedEnv home("HOME", "/home/pat");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(engine::PreferenceStore::default_data_dir("Drift Garage"), "/data/xdg/Drift Garage");
    }
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(engine::PreferenceStore::default_data_dir("Drift Garage"), "/home/pat/.local/share/Drift Garage");
}

}  // namespace
