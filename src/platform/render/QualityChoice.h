#pragma once
// Which preset a run draws at: the one asked on the command line, else the one kept in the
// store, else one fitting the device (a software rasteriser gets the preset it holds 60 frames a
// second at on two cores). The choice is kept, so the next run and the settings see it.

#include <optional>
#include <string_view>

#include "platform/render/Quality.h"

namespace engine {

class KeyValueStore;

// A device rasterising on the CPU (Mesa's llvmpipe or softpipe, or another software renderer).
bool IsSoftwareRenderer(std::string_view deviceName);

// The preset for a device of this name with nothing asked or kept.
Quality QualityForDevice(std::string_view deviceName);

Quality ChooseQuality(KeyValueStore& store, std::optional<Quality> asked, std::string_view deviceName);

}  // namespace engine
