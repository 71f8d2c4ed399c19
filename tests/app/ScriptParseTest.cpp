// The verbs that take no argument: each one read alone as its own command, and refused with an
// argument, naming the file, the line and the reason.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/RunOptions.h"
#include "app/Script.h"

namespace {

using Kind = ScriptCommand::Kind;
using ::testing::HasSubstr;

TEST(ScriptParse, BareVerbsReadAloneAndRefuseAnArgument) {
  const struct {
    const char* verb;
    Kind kind;
  } cases[] = {{"background", Kind::Background},
               {"foreground", Kind::Foreground},
               {"tree", Kind::Tree},
               {"quit", Kind::Quit},
               {"kill", Kind::Kill},
               {"tap", Kind::Tap},
               {"closead", Kind::CloseAd}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.verb);
    const std::vector<ScriptCommand> commands = ParseScript(std::string("wait 1\n") + c.verb + "  # why\n", "t.script");
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[1].kind, c.kind);
    EXPECT_TRUE(commands[1].argument.empty());
    EXPECT_EQ(commands[1].line, 2);
    try {
      ParseScript(std::string(c.verb) + " now\n", "t.script");
      ADD_FAILURE() << "an argument was taken";
    } catch (const UsageError& e) {
      EXPECT_THAT(e.what(), HasSubstr("t.script:1:"));
      EXPECT_THAT(e.what(), HasSubstr("takes no argument"));
    }
  }
}

TEST(ScriptParse, PressKnowsEveryKeyChordMouseAndGamepadButton) {
  for (const char* name : {"e", "5", "f1", "f12", "escape", "tab", "alt+enter", "ctrl+shift+q", "mouse1", "mouse2",
                           "mouse3", "pad_a", "pad_y", "pad_start", "pad_back", "pad_left"}) {
    SCOPED_TRACE(name);
    const std::vector<ScriptCommand> commands = ParseScript(std::string("press ") + name + "\n", "t.script");
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].kind, Kind::Press);
    EXPECT_EQ(commands[0].argument, name);
  }
  for (const char* name : {"f0", "f13", "f1x", "enter+alt", "alt+", "+e", "mouse4", "pad_z", "E", "shift+ctrl"}) {
    SCOPED_TRACE(name);
    try {
      ParseScript(std::string("press ") + name + "\n", "t.script");
      ADD_FAILURE() << "taken";
    } catch (const UsageError& e) {
      EXPECT_THAT(e.what(), HasSubstr("t.script:1:"));
      EXPECT_THAT(e.what(), HasSubstr("unknown key"));
    }
  }
}

TEST(ScriptParse, AVerbThatIsOnlyTheStartOfABareOneIsUnknown) {
  EXPECT_THROW(ParseScript("qui\n", "t.script"), UsageError);
  EXPECT_THROW(ParseScript("quitnow\n", "t.script"), UsageError);
}

}  // namespace
