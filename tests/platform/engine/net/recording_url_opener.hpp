#pragma once
// A URL opener for tests: remembers the addresses instead of opening them, and puts the
// previous opener back when it goes.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/net/url_opener.hpp"

namespace testing_support {

class RecordingUrlOpener {
public:
    RecordingUrlOpener() {
        auto rec = std::make_unique<Recorder>(opened_);
        previous_ = engine::set_url_opener(std::move(rec));
    }
    ~RecordingUrlOpener() { engine::set_url_opener(std::move(previous_)); }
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
    std::unique_ptr<engine::UrlOpener> previous_;
};

}  // namespace testing_support
