// Flood fill by scanlines: an explicit stack of seed points and a bitmap of
// the pixels already filled, so the work and memory stay bounded by the
// screen, and an area that already shows the fill colour is still walked
// once and then left.
#include <vector>

#include "platform/Graphics.hpp"

namespace opamp {

void Graphics::paint(int x, int y, int fillAttribute, int borderAttribute) {
    if (!Screen::inside(x, y)) return;
    const int border = borderAttribute & 15;
    if (screen_.at(x, y) == border) return;

    std::vector<bool> done(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
    auto open = [&](int px, int py) {
        return !done[static_cast<std::size_t>(py) * kScreenWidth + px] &&
               screen_.at(px, py) != border;
    };

    // Each pixel is pushed at most once from the row above and once from
    // the row below, so the stack never exceeds twice the screen.
    std::vector<Pen> seeds{{x, y}};
    while (!seeds.empty()) {
        const Pen seed = seeds.back();
        seeds.pop_back();
        if (!open(seed.x, seed.y)) continue;

        int left = seed.x;
        while (left > 0 && open(left - 1, seed.y)) --left;
        int right = seed.x;
        while (right < kScreenWidth - 1 && open(right + 1, seed.y)) ++right;
        for (int px = left; px <= right; ++px) {
            done[static_cast<std::size_t>(seed.y) * kScreenWidth + px] = true;
            plot(px, seed.y, fillAttribute);
        }

        for (int row : {seed.y - 1, seed.y + 1}) {
            if (row < 0 || row >= kScreenHeight) continue;
            bool inRun = false;
            for (int px = left; px <= right; ++px) {
                const bool o = open(px, row);
                if (o && !inRun) seeds.push_back({px, row});
                inRun = o;
            }
        }
    }
}

}  // namespace opamp
