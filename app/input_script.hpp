#pragma once
// A scripted player: touches, keys and screenshots at given frames, read from a text file.
// Each line is "FRAME COMMAND ARGS"; '#' starts a comment. Window pixels, origin top left.
//   30 tap 160 634             press there, release two frames later
//   45 drag 700 300 600 300    press, move, release over three frames
//   60 key back                press a key for one frame (back up down left right space shift c h enter)
//   60 key up 120              hold a key for 120 frames
//   90 shot settings.png       write a picture of this frame (in a window)

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/math.hpp"
#include "platform/engine/input/input.hpp"

namespace app {

class InputScript {
public:
    // Reads a script; on a bad line gives an error naming the file and line.
    static std::optional<InputScript> load(const std::filesystem::path& file, std::string& error);
    static std::optional<InputScript> parse(const std::string& text, const std::string& source, std::string& error);

    // Feeds the events due before `frame` (counted from 0).
    void feed(long frame, engine::Input& input) const;
    // Pictures wanted once `frame` has been drawn.
    std::vector<std::filesystem::path> shots_after(long frame) const;
    // The last frame the script acts on.
    long last_frame() const;

private:
    enum class Kind { Down, Move, Up, KeyDown, KeyUp, Shot };
    struct Event {
        long frame;
        Kind kind;
        int touch;
        engine::Vec2 at;
        engine::Key key;
        std::filesystem::path file;
    };
    std::vector<Event> events_;
};

}  // namespace app
