#pragma once
// Object templates by name ("Diamond"): scene content placed at run time.

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class World;
class Object;

class TemplateRegistry {
public:
    using Builder = std::function<Object&(World&)>;
    explicit TemplateRegistry(World& world) : world_(world) {}
    void add(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }
    bool has(std::string_view name) const { return builders_.find(name) != builders_.end(); }
    // Builds a fresh copy and wakes it; null for an unknown name.
    Object* instantiate(std::string_view name);

private:
    World& world_;
    std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace engine
