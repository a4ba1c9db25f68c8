#pragma once
#include "engine/audio/audio.h"
#include "engine/core/object.h"

namespace engine {

// An audio channel that lives on a scene object.
class AudioSource : public Component {
public:
    AudioChannel channel;
};

}  // namespace engine
