/*
 * Maps built-in layers to fixed names by a switch; another value, such as 8, falls past it to an
 * empty view.
 */
#include "platform/core/Layers.h"

namespace engine {

std::string_view LayerName(Layer layer) {
  switch (layer) {
    case Layer::Default: return "Default";
    case Layer::TransparentFX: return "TransparentFX";
    case Layer::IgnoreRaycast: return "Ignore Raycast";
    case Layer::Water: return "Water";
    case Layer::UI: return "UI";
  }
  return {};
}

}  // namespace engine
