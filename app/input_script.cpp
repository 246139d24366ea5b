// Reading an input script and feeding its events frame by frame.
#include "app/input_script.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <map>
#include <sstream>

#include "app/options.hpp"

namespace app {

namespace {

// Scripted touches use their own ids, clear of the mouse (0) and real fingers.
constexpr int kFirstScriptTouch = 1000;
// Some editors put these bytes in front of UTF-8 text. Left in place, they would stick to the
// first word and it would not read as a frame number.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Names match exactly, so a script has to write them in lower case. The map is built on the first
// call and shared after that.
const std::map<std::string, engine::Key>& key_names() {
    static const std::map<std::string, engine::Key> names = {
        {"back", engine::Key::Back},   {"up", engine::Key::Up},       {"down", engine::Key::Down},
        {"left", engine::Key::Left},   {"right", engine::Key::Right}, {"space", engine::Key::Space},
        {"shift", engine::Key::Shift}, {"c", engine::Key::C},         {"h", engine::Key::H},
        {"r", engine::Key::R},         {"f", engine::Key::F},         {"m", engine::Key::M},
        {"enter", engine::Key::Enter},
    };
    return names;
}

// Too large is kept apart from not a number so that parse() can name the limit in its message.
enum class Count { kOk, kNotANumber, kTooLarge };

// A whole word as a count; numbers beyond a long are too large, not "not a number".
Count read_count(const std::string& word, long& out) {
    const char* end = word.data() + word.size();
    const auto [p, ec] = std::from_chars(word.data(), end, out);
    // The number must use up the whole word: "12x" stops at the x and is refused rather than read
    // as 12. On overflow from_chars still moves past all the digits, so a huge number passes this
    // test and is caught by the next one. A minus sign is accepted, so callers check the lower
    // bound themselves.
    if (p != end || word.empty()) return Count::kNotANumber;
    if (ec == std::errc::result_out_of_range || (ec == std::errc{} && out > limits::kMaxFrames))
        return Count::kTooLarge;
    return ec == std::errc{} ? Count::kOk : Count::kNotANumber;
}

}  // namespace

std::optional<InputScript> InputScript::load(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    // A missing file is not reported here: ec takes the error, and open() below fails with the
    // system's own reason.
    if (std::filesystem::is_directory(file, ec)) {
        error = "input script " + file.string() + " is a folder, not a file";
        return std::nullopt;
    }
    // Opened without waiting, so a pipe with nobody writing to it cannot hold up the start; only a regular
    // file is read (a pipe or a device may never end, or end differently each time).
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot read input script " + file.string() + " (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    struct stat info {};
    // Asks the open descriptor rather than the path, so the file that is checked is the one that
    // is read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = "input script " + file.string() + " is not a regular file";
        return std::nullopt;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxBytes) {
        ::close(fd);
        error =
            "input script " + file.string() + " is longer than " + std::to_string(kMaxBytes / (1024 * 1024)) + " MiB";
        return std::nullopt;
    }
    std::string text;
    char piece[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, piece, sizeof piece);
        // A signal interrupted the read before any bytes came; it is simply tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ::close(fd);
            error = "cannot read input script " + file.string() + " (" + std::strerror(errno) + ")";
            return std::nullopt;
        }
        if (got == 0) break;
        text.append(piece, static_cast<std::size_t>(got));
        // A file that grows while it is read is held to the limit too.
        if (text.size() > kMaxBytes) {
            ::close(fd);
            error = "input script " + file.string() + " is longer than " + std::to_string(kMaxBytes / (1024 * 1024)) +
                    " MiB";
            return std::nullopt;
        }
    }
    ::close(fd);
    return parse(text, file.string(), error);
}

// The first bad line ends the whole parse: error gets the source, the line number and the reason,
// and no part of the script is returned.
std::optional<InputScript> InputScript::parse(const std::string& text, const std::string& source, std::string& error) {
    InputScript script;
    std::istringstream lines(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text);
    std::string line;
    int line_no = 0, touch = kFirstScriptTouch;
    const std::string too_large = "frames and hold lengths go up to " + std::to_string(limits::kMaxFrames);
    while (std::getline(lines, line)) {
        ++line_no;
        // A # starts a comment wherever it stands, so a screenshot's file name cannot contain one.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        auto fail = [&](const std::string& why) {
            error = source + " line " + std::to_string(line_no) + ": " + why;
            return std::nullopt;
        };
        std::istringstream words(line);
        std::string frame_word, command;
        if (!(words >> frame_word)) continue;  // blank, or only a comment
        long frame = 0;
        if (const Count c = read_count(frame_word, frame); c != Count::kOk)
            return fail(c == Count::kTooLarge ? too_large : "expected a frame number");
        if (frame < 0) return fail("frame numbers start at 0");
        if (!(words >> command)) return fail("expected a command after the frame number");
        auto& ev = script.events_;
        if (command == "tap" || command == "drag") {
            float x1, y1, x2, y2;
            if (!(words >> x1 >> y1)) return fail(command + " needs X Y");
            // Each gesture gets an id of its own, the first being 1001, so taps and drags that
            // overlap in time act as separate fingers.
            ++touch;
            ev.push_back({frame, Kind::Down, touch, {x1, y1}, {}});
            if (command == "drag") {
                if (!(words >> x2 >> y2)) return fail("drag needs X1 Y1 X2 Y2");
                // A drag at frame 10 goes down at 10, jumps to its end point at 11 and lifts at
                // 12. A tap at 10 also lifts at 12, but without moving.
                ev.push_back({frame + 1, Kind::Move, touch, {x2, y2}, {}});
                ev.push_back({frame + 2, Kind::Up, touch, {x2, y2}, {}});
            } else {
                ev.push_back({frame + 2, Kind::Up, touch, {x1, y1}, {}});
            }
        } else if (command == "key") {
            std::string name, held_word;
            words >> name;
            auto it = key_names().find(name);
            if (it == key_names().end()) return fail("unknown key '" + name + "'");
            // The hold length is optional. "30 key up 5" presses at frame 30 and releases at 35;
            // without the 5 the release comes at 31.
            long held = 1;
            if (words >> held_word) {
                const Count c = read_count(held_word, held);
                if (c == Count::kTooLarge) return fail(too_large);
                if (c == Count::kNotANumber) return fail("unexpected '" + held_word + "'");
            }
            if (held < 1) return fail("a key is held for at least one frame");
            ev.push_back({frame, Kind::KeyDown, 0, {}, it->second});
            ev.push_back({frame + held, Kind::KeyUp, 0, {}, it->second});
        } else if (command == "shot") {
            std::string file;
            if (!(words >> file)) return fail("shot needs a file name");
            script.shots_.push_back({frame, file});
        } else {
            return fail("unknown command '" + command + "'");
        }
        std::string extra;
        // Leftover words are an error, so a tap given three numbers is refused instead of losing
        // the third.
        if (words >> extra) return fail("unexpected '" + extra + "'");
    }
    const auto by_frame = [](const auto& a, const auto& b) { return a.frame < b.frame; };
    // Script lines may come in any order, but feed() and shots_after() walk forward by frame. The
    // sort is stable, so events of the same frame keep the order in which they were written.
    std::stable_sort(script.events_.begin(), script.events_.end(), by_frame);
    std::stable_sort(script.shots_.begin(), script.shots_.end(), by_frame);
    return script;
}

// Call with rising frame numbers: next_event_ only moves forward, so each event is sent at most
// once. The frame loop calls this before the world's step with the number of frames already done,
// so events of frame 0 arrive before the first step.
void InputScript::feed(long frame, engine::Input& input) {
    // Frames before this one that were never fed are past.
    while (next_event_ < events_.size() && events_[next_event_].frame < frame) ++next_event_;
    for (; next_event_ < events_.size() && events_[next_event_].frame == frame; ++next_event_) {
        const Event& e = events_[next_event_];
        switch (e.kind) {
            case Kind::Down:
                input.touch_down(e.touch, e.at);
                break;
            case Kind::Move:
                input.touch_move(e.touch, e.at);
                break;
            case Kind::Up:
                input.touch_up(e.touch, e.at);
                break;
            case Kind::KeyDown:
                input.set_key(e.key, true);
                break;
            case Kind::KeyUp:
                input.set_key(e.key, false);
                break;
        }
    }
}

// Keeps its own place in the list, apart from feed(), and also needs rising frame numbers. Shots
// of frames that were passed over are dropped; several for one frame come back together in script
// order.
std::vector<std::filesystem::path> InputScript::shots_after(long frame) {
    std::vector<std::filesystem::path> out;
    while (next_shot_ < shots_.size() && shots_[next_shot_].frame < frame) ++next_shot_;
    for (; next_shot_ < shots_.size() && shots_[next_shot_].frame == frame; ++next_shot_)
        out.push_back(shots_[next_shot_].file);
    return out;
}

// Ignores how far the run has come, so shots already handed out are listed too.
std::vector<std::filesystem::path> InputScript::all_shots() const {
    std::vector<std::filesystem::path> out;
    for (const Shot& s : shots_) out.push_back(s.file);
    return out;
}

// Both lists are sorted by frame, so the last entry of each is its latest. Releases count: "30 key
// up 5" alone gives 35. An empty script gives 0, the same as one whose only entry is a shot at
// frame 0.
long InputScript::last_frame() const {
    long last = 0;
    if (!events_.empty()) last = events_.back().frame;
    if (!shots_.empty()) last = std::max(last, shots_.back().frame);
    return last;
}

}  // namespace app
