/*
 * Ties the application's services to the engine: the constructor registers them for frame steps
 * and attaches them, and the destructor shuts the engine down first, then undoes both steps in
 * reverse.
 */
#include "platform/core/Services.h"

namespace engine {

ServicesConfig ServicesFor(const EngineConfig& engineConfig) {
  ServicesConfig config;
  config.dataDir = engineConfig.dataDir;
  config.cacheDir = engineConfig.cacheDir;
  config.seed = engineConfig.seed;
  return config;
}

Services::Services(Engine& engine, const ServicesConfig& config)
    : cacheDir(config.cacheDir),
      dataDir(config.dataDir),
      store(config.dataDir / config.storeFileName, engine.trace, engine.log),
      urls(engine.log, config.urlLauncher),
      analytics(config.dataDir, engine.clock, engine.trace, engine.log),
      ads(engine, config.dataDir, config.seed, {config.adTag, {}, config.cacheDir}),
      engine_(engine) {
  // Done in the body, once every member is built, because AddSystem hands out this object.
  engine_.AddSystem(*this);
  engine_.AttachServices(*this);
}

Services::~Services() {
  engine_.Shutdown();
  engine_.DetachServices(*this);
  engine_.RemoveSystem(*this);
}

}  // namespace engine
