// The ad configuration document as the boot scene reads it: fetched from a file:// address through
// the HTTP client, read as ServerDataAds and applied to MonetizationData by
// ServerIntegrationManager. Properties: no crash; every priority it leaves is a tier number (0..6).

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string_view>

#include "FuzzEngine.h"
#include "ads/MonetizationData.h"
#include "ads/ServerIntegrationManager.h"
#include "platform/core/GameObject.h"
#include "platform/http/FileUrl.h"

namespace {

struct TierCheck {
  bool ok = true;
  void operator()(std::string_view, int& tier) { ok = ok && tier >= 0 && tier <= 6; }
  void operator()(std::string_view, bool&) {}
};

struct Fixture {
  MonetizationData data;  // outlives the engine and its manager
  fuzzing::FuzzEngine host;
  std::filesystem::path document = host.folder.Path() / "ads.json";
  ServerIntegrationManager* manager = nullptr;

  Fixture() {
    std::ofstream(document, std::ios::binary) << "{}";
    // Created with its address set, so its creation step reads a valid document once.
    manager = &host.engine.CreateObject("ServerIntegrationManager")
                   .AddComponent<ServerIntegrationManager>([this](ServerIntegrationManager& m) {
                     m.URL = engine::FileUrl(document);
                     m.MData = &data;
                   });
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static Fixture fixture;
  {
    std::ofstream out(fixture.document, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
  }
  fixture.data = MonetizationData{};
  fixture.manager->GdataInititalizationFromServer();
  TierCheck check;
  fixture.data.Fields(check);
  if (!check.ok) fuzzing::Broken("a priority outside the tier numbers");
  return 0;
}
