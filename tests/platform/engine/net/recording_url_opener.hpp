#pragma once
// A URL opener for tests: put into a world's launcher, it remembers the addresses instead of
// opening them.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/world.hpp"
#include "platform/engine/net/url_opener.hpp"

namespace testing_support {

class RecordingUrlOpener {
public:
    explicit RecordingUrlOpener(engine::UrlLauncher& launcher) {
        launcher.set_opener(std::make_unique<Recorder>(opened_));
    }
    explicit RecordingUrlOpener(engine::World& world) : RecordingUrlOpener(world.service<engine::UrlLauncher>()) {}
    const std::vector<std::string>& opened() const { return *opened_; }

private:
    struct Recorder : engine::UrlOpener {
        explicit Recorder(std::shared_ptr<std::vector<std::string>> o) : out(std::move(o)) {}
        bool open(const std::string& url) override {
            out->push_back(url);
            return true;
        }
        std::shared_ptr<std::vector<std::string>> out;
    };
    std::shared_ptr<std::vector<std::string>> opened_ = std::make_shared<std::vector<std::string>>();
};

}  // namespace testing_support
