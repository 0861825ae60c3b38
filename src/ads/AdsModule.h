#pragma once
// The ad manager's entry points for putting a game together.

// Registers the ad manager's component type for scene files (idempotent).
void registerAdsTypes();

// The ad manager's statics back to their launch values: for tests, and what a fresh
// launch sees.
void resetAdsStateForTests();
