// The menu tells the player once, in a warning, that their progress is not being saved, and why;
// it tells them again only after saving has worked in between.
#include "menu_fixture.hpp"
#include "platform/prefs/memory_profile_backend.hpp"
#include "platform/prefs/profile_store.hpp"

namespace {

using garage_testing::MenuScene;
using platform::PlayerPrefs;
using platform::ProfileAccess;

// A profile whose saving the test turns off and on, as a disk or another copy of the game would.
class SwitchedBackend final : public platform::ProfileBackend {
 public:
  explicit SwitchedBackend(ProfileAccess& access) : access_(access) {}
  std::vector<platform::ProfileEntry> LoadAll() override { return disk_.LoadAll(); }
  bool Put(std::string_view key, const platform::ProfileValue& value) override {
    return access_ == ProfileAccess::ReadWrite && disk_.Put(key, value);
  }
  bool Remove(std::string_view key) override { return access_ == ProfileAccess::ReadWrite && disk_.Remove(key); }
  bool RemoveAll() override { return access_ == ProfileAccess::ReadWrite && disk_.RemoveAll(); }
  bool Checkpoint() override { return true; }
  bool IsPersistent() const override { return true; }
  ProfileAccess Access() const override { return access_; }

 private:
  ProfileAccess& access_;
  platform::MemoryProfileBackend disk_;
};

class SaveNotice : public MenuScene {
 protected:
  void SetUp() override {
    MenuScene::SetUp();
    PlayerPrefs::Install(std::make_unique<platform::ProfileStore>(std::make_unique<SwitchedBackend>(access)));
    PlayerPrefs::SetInt("Currency", 5500);
    PlayerPrefs::SetInt("FirstRun", 3);
    PlayerPrefs::SetInt("Car0", 3);
    OpenMenu();
  }
  std::string Message() { return TextOf("CanvasPopup/WarningSave/Panel/Pesan"); }

  ProfileAccess access = ProfileAccess::ReadWrite;
};

TEST_F(SaveNotice, ShowsOnceWhileProgressIsNotSavedAndAgainAfterSavingWorkedInBetween) {
  Step(10);
  EXPECT_FALSE(Shown("WarningSave")) << "saving works";

  access = ProfileAccess::ReadOnly;
  Step();
  ASSERT_TRUE(Shown("WarningSave"));
  EXPECT_NE(Message().find("read-only or full"), std::string::npos) << Message();
  ASSERT_TRUE(Press("TutupWarningSave"));
  Step(300);
  EXPECT_FALSE(Shown("WarningSave")) << "once";
  EXPECT_EQ(menu().ID, 0);

  // Saved again (the held balance with the next change), then another copy takes the profile.
  access = ProfileAccess::ReadWrite;
  PlayerPrefs::SetInt("CarID", 0);
  Step();
  access = ProfileAccess::InUse;
  Step();
  ASSERT_TRUE(Shown("WarningSave"));
  EXPECT_NE(Message().find("Another copy of the game"), std::string::npos) << Message();
}

}  // namespace
