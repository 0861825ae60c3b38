#pragma once
// The shapes an ad comes in and where on the screen a banner sits.

namespace ads {

enum class AdFormat { Banner, Interstitial, RewardedVideo };

// A banner's size in canvas units at the 1280x720 reference layout.
struct AdSize {
    int width = 320;
    int height = 50;

    static constexpr AdSize banner() { return {320, 50}; }
    static constexpr AdSize mediumRectangle() { return {300, 250}; }

    constexpr bool operator==(const AdSize&) const = default;
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

}  // namespace ads
