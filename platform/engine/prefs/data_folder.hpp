#pragma once
// Where the game keeps its files on a desktop: the XDG data folder for the product.

#include <filesystem>
#include <string_view>

namespace engine {

// $XDG_DATA_HOME/<product> when that variable is an absolute path, else <home>/.local/share/<product>.
// Null or empty arguments count as unset; without any home the folder is relative to the working folder.
std::filesystem::path data_folder_for(std::string_view product_name, const char* xdg_data_home, const char* home);

// Reads XDG_DATA_HOME and HOME (falling back to the account's home folder) from the environment.
std::filesystem::path data_folder_from_environment(std::string_view product_name);

}  // namespace engine
