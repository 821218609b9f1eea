#pragma once

// The sound effect behind QtSoundPlayer lives in a module of its own, loaded at the first
// sound: linking the audio libraries into the program would load them, and the codec
// libraries they pull in, at every start, before the first window.

#include <QString>

namespace jx {

class SoundEffect {
public:
    virtual ~SoundEffect() = default;
    // Stops what is playing and plays the file, asynchronously.
    virtual void play(const QString& localFile) = 0;
};

// The module's one entry point; returns a new effect that the caller owns.
using MakeSoundEffect = SoundEffect* (*)();
inline constexpr const char* MakeSoundEffectSymbol = "jxMakeSoundEffect";

} // namespace jx
