// Resolving the per-user data folder.
#include "platform/engine/prefs/data_folder.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace engine {

namespace {

// A slash in the product name would silently nest folders; keep the name one folder.
std::string folder_name(std::string_view product_name) {
    std::string name(product_name);
    for (char& c : name)
        if (c == '/') c = '_';
    return name;
}

bool is_set(const char* value) {
    return value != nullptr && value[0] != '\0';
}

}  // namespace

std::filesystem::path data_folder_for(std::string_view product_name, const char* xdg_data_home, const char* home) {
    // The XDG rules say a relative value is invalid and must be ignored.
    if (is_set(xdg_data_home) && xdg_data_home[0] == '/')
        return std::filesystem::path(xdg_data_home) / folder_name(product_name);
    const std::filesystem::path base = is_set(home) ? std::filesystem::path(home) : std::filesystem::path();
    return base / ".local" / "share" / folder_name(product_name);
}

std::filesystem::path data_folder_from_environment(std::string_view product_name) {
    const char* home = std::getenv("HOME");
    std::string account_home;
    if (!is_set(home)) {
        passwd entry{};
        passwd* found = nullptr;
        std::vector<char> buffer(16384);
        if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
            account_home = found->pw_dir;
        home = account_home.c_str();
    }
    return data_folder_for(product_name, std::getenv("XDG_DATA_HOME"), home);
}

}  // namespace engine
