// Finding what of the interface changed between two frames.
#include "platform/engine/ui/interface_layer.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct Digest {
    std::uint64_t h = 1469598103934665603ull;
    void mix(const void* data, std::size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
};

}  // namespace

PixelRect PixelRect::united(const PixelRect& o) const {
    if (o.empty()) return *this;
    if (empty()) return o;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelRect PixelRect::clipped(int width, int height) const {
    PixelRect r{std::max(x0, 0), std::max(y0, 0), std::min(x1, width), std::min(y1, height)};
    return r.empty() ? PixelRect{} : r;
}

std::uint64_t item_digest(const UiDrawItem& it) {
    Digest d;
    const int kind = static_cast<int>(it.kind), align = static_cast<int>(it.align);
    const std::uint64_t picture = it.texture ? it.texture->id.value() : 0;
    d.mix(&kind, sizeof kind);
    d.mix(&picture, sizeof picture);
    const float values[] = {it.to_window.a, it.to_window.b, it.to_window.c, it.to_window.d, it.to_window.tx,
                            it.to_window.ty, it.min.x,      it.min.y,       it.max.x,       it.max.y,
                            it.uv_min.x,     it.uv_min.y,   it.uv_max.x,    it.uv_max.y,    it.color.r,
                            it.color.g,      it.color.b,    it.color.a,     it.font_size};
    d.mix(values, sizeof values);
    if (it.kind == UiDrawItem::Kind::Text) {
        d.mix(&align, sizeof align);
        const char bold = it.bold ? 1 : 0;
        d.mix(&bold, 1);
        const std::size_t length = it.text.size();
        d.mix(&length, sizeof length);
        d.mix(it.text.data(), it.text.size());
    }
    return d.h;
}

PixelRect item_bounds(const UiDrawItem& it) {
    const Vec2 corners[4] = {it.to_window.apply(it.min), it.to_window.apply({it.max.x, it.min.y}),
                             it.to_window.apply(it.max), it.to_window.apply({it.min.x, it.max.y})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    // Far off the window (a widget slid away) counts as nothing rather than overflowing an int.
    constexpr float kFar = 1e6f;
    x0 = std::clamp(x0, -kFar, kFar), x1 = std::clamp(x1, -kFar, kFar);
    y0 = std::clamp(y0, -kFar, kFar), y1 = std::clamp(y1, -kFar, kFar);
    return {static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1,
            static_cast<int>(std::ceil(x1)) + 1, static_cast<int>(std::ceil(y1)) + 1};
}

PixelRect InterfaceLayer::update(const std::vector<UiDrawItem>& items, Vec2 window, const Bounds& bounds) {
    const int width = static_cast<int>(window.x), height = static_cast<int>(window.y);
    std::vector<std::uint64_t> digests(items.size());
    std::vector<PixelRect> boxes(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        digests[i] = item_digest(items[i]);
        boxes[i] = (bounds ? bounds(items[i]) : item_bounds(items[i])).clipped(width, height);
    }
    std::vector<PixelRect> changed;
    const bool whole = !valid_ || width != width_ || height != height_;
    if (whole) {
        changed.push_back(PixelRect{0, 0, width, height}.clipped(width, height));
        ++full_redraws_;
    } else if (items.size() == digests_.size()) {
        // The same widgets: a pixel that none of the changed ones covers, before or after, is painted by
        // the same items in the same order, so it stays.
        for (std::size_t i = 0; i < items.size(); ++i)
            if (digests[i] != digests_[i] || boxes[i] != boxes_[i]) {
                changed.push_back(boxes_[i]);
                changed.push_back(boxes[i]);
            }
    } else {
        // Widgets came or went: the items alike at the start and at the end of both lists paint alike, and
        // in the same order; every pixel outside the ones between is painted by those alone.
        std::size_t front = 0;
        const std::size_t shorter = std::min(items.size(), digests_.size());
        while (front < shorter && digests[front] == digests_[front] && boxes[front] == boxes_[front]) ++front;
        std::size_t back = 0;
        while (back < shorter - front && digests[items.size() - 1 - back] == digests_[digests_.size() - 1 - back] &&
               boxes[items.size() - 1 - back] == boxes_[boxes_.size() - 1 - back])
            ++back;
        for (std::size_t i = front; i + back < boxes_.size(); ++i) changed.push_back(boxes_[i]);
        for (std::size_t i = front; i + back < boxes.size(); ++i) changed.push_back(boxes[i]);
    }
    PixelRect region;
    for (const PixelRect& r : changed) region = region.united(r);
    valid_ = true;
    width_ = width;
    height_ = height;
    regions_.clear();
    if (!region.empty()) {
        ++redraws_;
        regions_ = whole ? std::vector<PixelRect>{region} : squares(changed, width, height);
        // A run of squares is painted only over the changes in it: the pixels of its squares that no change
        // covers stay as they are (a widget pulsing in place repaints its own box, not its squares' rim).
        for (PixelRect& run : regions_) {
            PixelRect inside;
            for (const PixelRect& c : changed)
                inside = inside.united(PixelRect{std::max(c.x0, run.x0), std::max(c.y0, run.y0), std::min(c.x1, run.x1),
                                                 std::min(c.y1, run.y1)});
            run = inside;
        }
        std::erase_if(regions_, [](const PixelRect& r) { return r.empty(); });
        covered_ = squares(boxes, width, height);
    }
    digests_ = std::move(digests);
    boxes_ = std::move(boxes);
    last_ = region;
    return region;
}

std::vector<PixelRect> InterfaceLayer::squares(const std::vector<PixelRect>& boxes, int width, int height) {
    std::vector<PixelRect> out;
    const int columns = (width + kTile - 1) / kTile, rows = (height + kTile - 1) / kTile;
    if (columns <= 0 || rows <= 0) return out;
    const auto at = [columns](int r, int c) {
        return static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(c);
    };
    std::vector<char> used(at(rows, 0), 0);
    for (const PixelRect& b : boxes) {
        if (b.empty()) continue;
        for (int r = b.y0 / kTile; r <= (b.y1 - 1) / kTile; ++r)
            for (int c = b.x0 / kTile; c <= (b.x1 - 1) / kTile; ++c) used[at(r, c)] = 1;
    }
    // Squares side by side in a row join into one run; a run just like the one above it joins that.
    std::vector<std::size_t> above;  // the runs of the row above, as indices into `out`
    for (int r = 0; r < rows; ++r) {
        std::vector<std::size_t> row;
        for (int c = 0; c < columns;) {
            if (!used[at(r, c)]) {
                ++c;
                continue;
            }
            const int start = c;
            while (c < columns && used[at(r, c)]) ++c;
            const PixelRect run = PixelRect{start * kTile, r * kTile, c * kTile, (r + 1) * kTile}.clipped(width, height);
            std::size_t joined = out.size();
            for (std::size_t i : above)
                if (out[i].x0 == run.x0 && out[i].x1 == run.x1) joined = i;
            if (joined < out.size())
                out[joined].y1 = run.y1;
            else
                out.push_back(run);
            row.push_back(joined);
        }
        above = std::move(row);
    }
    return out;
}

}  // namespace engine
