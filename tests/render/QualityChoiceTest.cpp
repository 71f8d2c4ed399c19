// Which preset a run draws at, and that the choice is kept in the store for the next run.

#include "platform/render/QualityChoice.h"

#include <gtest/gtest.h>

#include "app/RunOptions.h"
#include "platform/store/KeyValueStore.h"
#include "platform/system/DebugLog.h"
#include "platform/trace/Trace.h"
#include "support/TempFolder.h"

namespace {

using engine::Quality;

TEST(QualityChoice, SoftwareRenderersAreKnownByTheirDriverNames) {
  for (const char* soft : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Mesa Software Rasterizer", "SWRAST"})
    EXPECT_TRUE(engine::IsSoftwareRenderer(soft)) << soft;
  for (const char* gpu : {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "AMD Radeon RX 6600 (radeonsi, navi23)", ""})
    EXPECT_FALSE(engine::IsSoftwareRenderer(gpu)) << gpu;
}

TEST(QualityChoice, AskedBeatsKeptBeatsTheDevicesAndTheChoiceIsKept) {
  testing_support::TempFolder dir;
  auto trace = engine::Trace::InMemory();
  engine::DebugLog log(*trace, false);
  engine::KeyValueStore store(dir.Path() / "progress.sqlite", *trace, log);

  EXPECT_EQ(engine::ChooseQuality(store, std::nullopt, "llvmpipe (LLVM 15.0.6, 256 bits)"),
            engine::QualityForDevice("llvmpipe"));
  EXPECT_EQ(store.GetString(engine::kQualitySettingKey), engine::QualityName(engine::QualityForDevice("llvmpipe")));
  // Kept: a later run on a graphics card still draws what the store says.
  store.SetString(engine::kQualitySettingKey, "medium");
  EXPECT_EQ(engine::ChooseQuality(store, std::nullopt, "AMD Radeon"), Quality::Medium);
  // Asked on the command line: that, and kept.
  EXPECT_EQ(engine::ChooseQuality(store, Quality::High, "llvmpipe"), Quality::High);
  EXPECT_EQ(store.GetString(engine::kQualitySettingKey), "high");
  // Nonsense in the store: chosen afresh for the device.
  store.SetString(engine::kQualitySettingKey, "ultra");
  EXPECT_EQ(engine::ChooseQuality(store, std::nullopt, "AMD Radeon"), Quality::High);
  EXPECT_EQ(store.GetString(engine::kQualitySettingKey), "high");
}

TEST(QualityChoice, TheCommandLineNamesAPreset) {
  EXPECT_EQ(ParseCommandLine({"--quality", "low"}).quality, Quality::Low);
  EXPECT_EQ(ParseCommandLine({"--quality", "high"}).quality, Quality::High);
  EXPECT_FALSE(ParseCommandLine({}).quality.has_value());
  try {
    ParseCommandLine({"--quality", "ultra"});
    FAIL() << "an unknown preset is refused";
  } catch (const UsageError& e) {
    EXPECT_NE(std::string(e.what()).find("not low, medium or high"), std::string::npos) << e.what();
  }
}

}  // namespace
