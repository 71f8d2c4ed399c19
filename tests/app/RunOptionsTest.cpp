// The command line, read in process: what each option sets, and the one-line reason for each
// refusal. One refusal is also run end to end (tests/e2e/E2eExitStatusTest.cpp), which shows that
// any of these leaves with status 2 before anything is written.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "app/RunOptions.h"

namespace {

// Every field, one per line, so a failing row shows which one differs.
std::string Summary(const RunOptions& o) {
  std::ostringstream s;
  auto optional = [&](const char* name, const auto& value) {
    s << name << '=';
    if (value) s << *value;
    else s << "none";
    s << '\n';
  };
  s << "headless=" << o.headless << "\naudio=" << o.audio << "\nhelp=" << o.help << "\nversion=" << o.version
    << "\ndataDir=" << o.dataDir.string() << '\n';
  optional("seed", o.seed);
  optional("quitAfterSeconds", o.quitAfterSeconds);
  s << "traceTarget=" << o.traceTarget << "\nscriptFile=" << o.scriptFile << "\nconfigUrl=" << o.configUrl
    << "\nanalyticsUrl=" << o.analyticsUrl << "\nautoplayLevels=";
  if (o.autoplayLevels) {
    for (int level : *o.autoplayLevels) s << level << ' ';
  } else {
    s << "none";
  }
  s << "\nscreenshotFile=" << o.screenshotFile << '\n';
  optional("screenshotAtSeconds", o.screenshotAtSeconds);
  s << "frameTimesFile=" << o.frameTimesFile << "\nquality=";
  if (o.quality) s << static_cast<int>(*o.quality);
  else s << "none";
  s << "\nrealtime=" << o.realtime << "\nwindowSize=";
  if (o.windowSize) s << o.windowSize->first << 'x' << o.windowSize->second;
  else s << "none";
  s << "\nsettings=";
  for (const auto& [key, value] : o.settings) {
    s << key << '=';
    if (const int* number = std::get_if<int>(&value)) s << "int:" << *number << ' ';
    else s << "text:" << std::get<std::string>(value) << ' ';
  }
  return s.str();
}

TEST(RunOptionsTest, EachOptionSetsItsFieldAndNothingElse) {
  struct Case {
    std::vector<std::string> args;            // after --data-dir /d
    std::function<void(RunOptions&)> expect;  // applied to the options of `--data-dir /d` alone
  };
  const Case cases[] = {
      {{}, [](RunOptions&) {}},
      {{"--headless"}, [](RunOptions& o) { o.headless = true; }},
      {{"--audio"}, [](RunOptions& o) { o.audio = true; }},
      {{"--help"}, [](RunOptions& o) { o.help = true; }},
      {{"-h"}, [](RunOptions& o) { o.help = true; }},
      {{"--version"}, [](RunOptions& o) { o.version = true; }},
      {{"--data-dir", "/other"}, [](RunOptions& o) { o.dataDir = "/other"; }},
      {{"--seed", "18446744073709551615"}, [](RunOptions& o) { o.seed = 18446744073709551615u; }},
      {{"--seed", "0"}, [](RunOptions& o) { o.seed = 0; }},
      {{"--quit-after", "2.5"}, [](RunOptions& o) { o.quitAfterSeconds = 2.5; }},
      {{"--quit-after", "0"}, [](RunOptions& o) { o.quitAfterSeconds = 0; }},
      {{"--trace", "-"}, [](RunOptions& o) { o.traceTarget = "-"; }},
      {{"--script", "a.script"}, [](RunOptions& o) { o.scriptFile = "a.script"; }},
      {{"--config-url", "file:///ads.json"}, [](RunOptions& o) { o.configUrl = "file:///ads.json"; }},
      {{"--analytics-url", "HTTPS://example.test/e"}, [](RunOptions& o) { o.analyticsUrl = "HTTPS://example.test/e"; }},
      {{"--autoplay"}, [](RunOptions& o) { o.autoplayLevels = std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}; }},
      {{"--autoplay", "--headless"},
       [](RunOptions& o) {
         o.autoplayLevels = std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
         o.headless = true;
       }},
      {{"--autoplay", "9,0,9"},
       [](RunOptions& o) {
         o.autoplayLevels = std::vector<int>{9, 0, 9};
       }},
      {{"--screenshot", "x.png"}, [](RunOptions& o) { o.screenshotFile = "x.png"; }},
      {{"--screenshot", "x.png", "--screenshot-at", "3"},
       [](RunOptions& o) {
         o.screenshotFile = "x.png";
         o.screenshotAtSeconds = 3;
       }},
      {{"--window-size", "640x360"},  // the smallest the menus and HUD fit
       [](RunOptions& o) {
         o.windowSize = std::pair{640, 360};
       }},
      {{"--window-size", "7680x4320"},
       [](RunOptions& o) {
         o.windowSize = std::pair{7680, 4320};
       }},
      {{"--realtime"}, [](RunOptions& o) { o.realtime = true; }},
      {{"--quality", "medium"}, [](RunOptions& o) { o.quality = engine::Quality::Medium; }},
      {{"--frame-times", "f.txt"}, [](RunOptions& o) { o.frameTimesFile = "f.txt"; }},
      {{"--seed", "1", "--seed", "2"}, [](RunOptions& o) { o.seed = 2; }},  // the last one counts
      // A value after '=' is the value after a space; short forms.
      {{"--seed=7"}, [](RunOptions& o) { o.seed = 7; }},
      {{"--data-dir=/x=y"}, [](RunOptions& o) { o.dataDir = "/x=y"; }},
      {{"--window-size=800x600"},
       [](RunOptions& o) {
         o.windowSize = std::pair{800, 600};
       }},
      {{"--autoplay=3,4"},
       [](RunOptions& o) {
         o.autoplayLevels = std::vector<int>{3, 4};
       }},
      {{"--analytics-url=https://a.test/e?x=1"}, [](RunOptions& o) { o.analyticsUrl = "https://a.test/e?x=1"; }},
      {{"-V"}, [](RunOptions& o) { o.version = true; }},
      // --set: checked against the setting's row, kept in order, typed as the store keeps it.
      {{"--set", "settings.musicVolume=0", "--set=settings.fieldOfView=100", "--set", "settings.quality=low"},
       [](RunOptions& o) {
         o.settings = {{"settings.musicVolume", 0}, {"settings.fieldOfView", 100}, {"settings.quality", "low"}};
       }},
      {{"--set", "settings.analyticsUrl="},
       [](RunOptions& o) {
         o.settings = {{"settings.analyticsUrl", ""}};
       }},
  };
  RunOptions base;
  base.dataDir = "/d";
  for (const Case& c : cases) {
    std::vector<std::string> args{"--data-dir", "/d"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(::testing::PrintToString(c.args));
    RunOptions expected = base;
    c.expect(expected);
    EXPECT_EQ(Summary(ParseCommandLine(args)), Summary(expected));
  }
}

TEST(RunOptionsTest, WithoutADataFolderTheDefaultOneIsUsed) {
  EXPECT_EQ(ParseCommandLine({}).dataDir, DefaultDataDir());
}

TEST(RunOptionsTest, ABadCommandLineIsRefusedWithAReasonNamingIt) {
  struct Case {
    std::vector<std::string> args;
    std::string named;  // what the reason must mention
  };
  const Case cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"--seed", "abc"}, "abc"},
      {{"--seed", "-1"}, "-1"},
      {{"--seed", "18446744073709551616"}, "18446744073709551616"},
      {{"--seed"}, "--seed"},
      {{"--data-dir"}, "--data-dir"},
      {{"--data-dir", ""}, "--data-dir"},
      // Said of the folder, not later by whichever file in it the game opens first.
      {{"--data-dir", "/tmp/" + std::string(256, 'd') + "/x"}, "--data-dir"},
      {{"--quit-after", "-1"}, "-1"},
      {{"--quit-after", "inf"}, "inf"},
      {{"--quit-after", "nan"}, "nan"},
      {{"--quit-after", "2s"}, "2s"},
      {{"--trace", ""}, "--trace"},
      {{"--script", ""}, "--script"},
      {{"--config-url", ""}, "--config-url"},
      {{"--analytics-url", "ftp://host/e"}, "http://"},
      {{"--analytics-url", "example.test/e"}, "http://"},
      {{"--autoplay", "0,10"}, "0,10"},
      {{"--autoplay", "0,12"}, "0,12"},
      {{"--autoplay", "1,,2"}, "1,,2"},
      {{"--autoplay", "1,"}, "1,"},
      {{"--autoplay", "--script", "a.script"}, "--autoplay"},
      {{"--screenshot", ""}, "--screenshot"},
      {{"--headless", "--screenshot", "x.png"}, "--headless"},
      {{"--screenshot-at", "3"}, "--screenshot FILE"},
      {{"--window-size", "639x360"}, "639x360"},
      {{"--window-size", "640x359"}, "640x359"},
      {{"--window-size", "320x240"}, "320x240"},
      {{"--window-size", "640x480x2"}, "640x480x2"},
      {{"--window-size", "640 480"}, "640 480"},
      {{"--quality", "ultra"}, "ultra"},
      {{"--frame-times", ""}, "--frame-times"},
      {{"--headless=1"}, "--headless"},
      {{"--seed="}, "--seed"},
      {{"--bogus=3"}, "--bogus"},
      {{"--set"}, "--set"},
      {{"--set", "settings.musicVolume"}, "KEY=VALUE"},
      {{"--set", "settings.nothing=1"}, "settings.nothing"},
      {{"--set", "settings.musicVolume=101"}, "0 to 100"},
      {{"--set", "settings.musicVolume=-1"}, "0 to 100"},
      {{"--set", "settings.musicVolume=50%"}, "0 to 100"},
      {{"--set", "settings.musicVolume="}, "0 to 100"},
      {{"--set", "settings.fieldOfView=49"}, "50 to 100"},
      {{"--set", "settings.invertY=2"}, "0 to 1"},
      {{"--set", "settings.quality=ultra"}, "low, medium or high"},
      {{"--set", "settings.analyticsUrl=ftp://host/e"}, "http://"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    try {
      ParseCommandLine(c.args);
      ADD_FAILURE() << "accepted";
    } catch (const UsageError& error) {
      const std::string reason = error.what();
      EXPECT_NE(reason.find(c.named), std::string::npos) << reason;
      EXPECT_EQ(reason.find('\n'), std::string::npos) << "one line: " << reason;
    }
  }
}

TEST(RunOptionsTest, AnAnalyticsAddressIsNotEchoedInItsRefusal) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--analytics-url", "ftp://user:secret@host/e"},
        std::vector<std::string>{"--set", "settings.analyticsUrl=ftp://user:secret@host/e"}}) {
    try {
      ParseCommandLine(args);
      ADD_FAILURE() << "accepted";
    } catch (const UsageError& error) {
      EXPECT_EQ(std::string(error.what()).find("secret"), std::string::npos) << error.what();
    }
  }
}

}  // namespace
