/*
 * Holds the throw that Ref's -> and * reach when Get() gives null.
 */
#include "platform/core/Ref.h"

#include <stdexcept>

namespace engine {

void ThrowEmptyRef() { throw std::logic_error("followed a reference to an object that is gone or was never set"); }

}  // namespace engine
