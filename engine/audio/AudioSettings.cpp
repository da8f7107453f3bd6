/*
 * Forwards the voice cap and the voice count to the voice registry, stamped with the engine's
 * unscaled time.
 */
#include "engine/audio/AudioSettings.h"

#include "engine/audio/VoiceRegistry.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {

// Without a current engine the time is 0, so no engine is required here.
double Now() {
    const Engine* e = Engine::CurrentOrNull();
    return e ? e->UnscaledTimeExact() : 0.0;
}

}  // namespace

int AudioSettings::MaxVoices() { return detail::VoiceRegistry::MaxVoices(); }
void AudioSettings::SetMaxVoices(int count) { detail::VoiceRegistry::SetMaxVoices(count, Now()); }
int AudioSettings::PlayingVoices() { return detail::VoiceRegistry::Count(Now()); }

}  // namespace engine
