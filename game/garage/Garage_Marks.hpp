#pragma once
// What the garage's own handlers leave unmarked, shown from the store every frame: the steps
// bought of each performance upgrade, and for the current car which drive types and driving aids
// are owned (their price tags hide) and which drive type is selected and which aids are on.

#include <array>
#include <vector>

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/math.hpp"
#include "platform/engine/core/ref.hpp"

namespace engine {
class Object;
class RawImage;
}  // namespace engine

namespace game {

class Garage_Marks : public engine::Component {
public:
    // Ten cells per upgrade: engine, top speed, brakes; the first n light up after n steps.
    std::array<std::vector<engine::Ref<engine::RawImage>>, 3> Step_Cells;
    // All-wheel, front-wheel, rear-wheel drive: the selected one's highlight, price tags of those
    // not owned (front-wheel drive is free and has none).
    std::array<engine::Ref<engine::Object>, 3> Drive_Selected;
    std::array<engine::Ref<engine::Object>, 3> Drive_Price;
    // Anti-lock, traction and stability control: a lamp lit while on, price tags while not owned.
    std::array<engine::Ref<engine::RawImage>, 3> Aid_Lamp;
    std::array<engine::Ref<engine::Object>, 3> Aid_Price;

    static constexpr engine::Color kLit{1, 0.62f, 0.1f, 1}, kUnlit{0.25f, 0.27f, 0.33f, 1};
    static constexpr engine::Color kOn{0.2f, 0.9f, 0.35f, 1}, kOff{0.35f, 0.36f, 0.4f, 1};

    void update() override;
};

}  // namespace game
