#pragma once
// A scripted player: touches, keys and screenshots at given frames, read from a text file.
// Each line is "FRAME COMMAND ARGS"; '#' starts a comment. Window pixels, origin top left.
//   30 tap 160 634             press there, release two frames later
//   45 drag 700 300 600 300    press, move, release over three frames
//   60 key back                press a key for one frame (back up down left right space shift c h r f m enter)
//   60 key up 120              hold a key for 120 frames
//   90 shot settings.png       write a picture of this frame (in a window)
// A script is a regular file (not a pipe or a device) of at most kMaxBytes; frames and hold lengths go up to limits::kMaxFrames. A UTF-8
// byte-order mark at the start is skipped.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/math.hpp"
#include "platform/engine/input/input.hpp"

namespace app {

class InputScript {
public:
    static constexpr std::size_t kMaxBytes = 4 * 1024 * 1024;

    // Reads a script; on a bad line gives an error naming the file and line.
    static std::optional<InputScript> load(const std::filesystem::path& file, std::string& error);
    static std::optional<InputScript> parse(const std::string& text, const std::string& source, std::string& error);

    // Feeds the events due at `frame` (counted from 0, called once a frame with frames in order).
    void feed(long frame, engine::Input& input);
    // Pictures wanted once `frame` has been drawn (called once a frame, frames in order).
    std::vector<std::filesystem::path> shots_after(long frame);
    // Every picture the script asks for.
    std::vector<std::filesystem::path> all_shots() const;
    // The last frame the script acts on.
    long last_frame() const;

private:
    enum class Kind { Down, Move, Up, KeyDown, KeyUp };
    struct Event {
        long frame;
        Kind kind;
        int touch;
        engine::Vec2 at;
        engine::Key key;
    };
    struct Shot {
        long frame;
        std::filesystem::path file;
    };
    // Both in frame order (lines of one frame in file order), each read from a cursor.
    std::vector<Event> events_;
    std::vector<Shot> shots_;
    std::size_t next_event_ = 0;
    std::size_t next_shot_ = 0;
};

}  // namespace app
