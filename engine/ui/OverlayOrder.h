#pragma once
// Sort orders of the screens the engine and the promotion layer draw over every scene canvas
// (scene canvases stay below 1000). One table, so each layer's place is decided in one spot:
// an advert is covered by a toast, a toast by a pop-up, and the platform's own screens (share
// panel, sign-in) cover everything.
namespace eng::OverlayOrder {

inline constexpr int kAdvertPanel = 10000;
inline constexpr int kToasts = 10100;
inline constexpr int kPopUps = 10200;    // the game's pop-up canvas (written by the scene generator)
inline constexpr int kNotificationBanner = 10250;  // a delivered reminder, as a phone shows it over the game
inline constexpr int kSharePanel = 10300;
inline constexpr int kSignIn = 10400;

}  // namespace eng::OverlayOrder
