#pragma once
// The game's built-in sounds, made in code. Internal to the audio module.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::detail {

// "shot", "reload", "roar", "bite", "rotor", "engine", "click", and the store guns' reports
// "shotgun", "ak47", "m4", "sniper", in that order; their
// samples are made on first use and are the same on every run.
std::vector<std::shared_ptr<AudioClip>> makeSynthClips();

}  // namespace engine::detail
