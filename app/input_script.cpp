#include "app/input_script.hpp"

#include <fstream>
#include <map>
#include <sstream>

namespace app {

namespace {

// Scripted touches use their own ids, clear of the mouse (0) and real fingers.
constexpr int kFirstScriptTouch = 1000;

const std::map<std::string, engine::Key>& key_names() {
    static const std::map<std::string, engine::Key> names = {
        {"back", engine::Key::Back},   {"up", engine::Key::Up},       {"down", engine::Key::Down},
        {"left", engine::Key::Left},   {"right", engine::Key::Right}, {"space", engine::Key::Space},
        {"shift", engine::Key::Shift}, {"c", engine::Key::C},         {"h", engine::Key::H},
        {"enter", engine::Key::Enter},
    };
    return names;
}

}  // namespace

std::optional<InputScript> InputScript::load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read input script " + file.string();
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string(), error);
}

std::optional<InputScript> InputScript::parse(const std::string& text, const std::string& source, std::string& error) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    int line_no = 0, touch = kFirstScriptTouch;
    while (std::getline(lines, line)) {
        ++line_no;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        long frame = 0;
        std::string command;
        if (!(words >> frame)) {
            if (words.eof() && line.find_first_not_of(" \t\r") == std::string::npos) continue;
            error = source + " line " + std::to_string(line_no) + ": expected a frame number";
            return std::nullopt;
        }
        auto fail = [&](const std::string& why) {
            error = source + " line " + std::to_string(line_no) + ": " + why;
            return std::nullopt;
        };
        if (frame < 0) return fail("frame numbers start at 0");
        if (!(words >> command)) return fail("expected a command after the frame number");
        auto& ev = script.events_;
        if (command == "tap" || command == "drag") {
            float x1, y1, x2, y2;
            if (!(words >> x1 >> y1)) return fail(command + " needs X Y");
            ++touch;
            ev.push_back({frame, Kind::Down, touch, {x1, y1}, {}, {}});
            if (command == "drag") {
                if (!(words >> x2 >> y2)) return fail("drag needs X1 Y1 X2 Y2");
                ev.push_back({frame + 1, Kind::Move, touch, {x2, y2}, {}, {}});
                ev.push_back({frame + 2, Kind::Up, touch, {x2, y2}, {}, {}});
            } else {
                ev.push_back({frame + 2, Kind::Up, touch, {x1, y1}, {}, {}});
            }
        } else if (command == "key") {
            std::string name;
            words >> name;
            auto it = key_names().find(name);
            if (it == key_names().end()) return fail("unknown key '" + name + "'");
            long held = 1;
            if (!(words >> held)) {
                held = 1;
                words.clear();
            }
            if (held < 1) return fail("a key is held for at least one frame");
            ev.push_back({frame, Kind::KeyDown, 0, {}, it->second, {}});
            ev.push_back({frame + held, Kind::KeyUp, 0, {}, it->second, {}});
        } else if (command == "shot") {
            std::string file;
            if (!(words >> file)) return fail("shot needs a file name");
            ev.push_back({frame, Kind::Shot, 0, {}, {}, file});
        } else {
            return fail("unknown command '" + command + "'");
        }
        std::string extra;
        if (words >> extra) return fail("unexpected '" + extra + "'");
    }
    return script;
}

void InputScript::feed(long frame, engine::Input& input) const {
    for (const Event& e : events_) {
        if (e.frame != frame) continue;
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
            case Kind::Shot:
                break;
        }
    }
}

std::vector<std::filesystem::path> InputScript::shots_after(long frame) const {
    std::vector<std::filesystem::path> out;
    for (const Event& e : events_)
        if (e.kind == Kind::Shot && e.frame == frame) out.push_back(e.file);
    return out;
}

long InputScript::last_frame() const {
    long last = 0;
    for (const Event& e : events_) last = std::max(last, e.frame);
    return last;
}

}  // namespace app
