/*
 * Checks which texture the vehicle's body wears as liveries are previewed, bought, reset or
 * replaced by the player's own picture. PasangLivery puts a numbered livery on as a preview,
 * BeliLivery charges for it and stores its number, and leaving the screen, browsing on or playing
 * returns to what is stored. An own picture is kept by its path under a separate key, which buying
 * a stock livery removes. Textures are mostly compared by identity, so a check that the look stays
 * means the very same texture object. Later cases cover the rim colour picker and the game's own
 * picture browser.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include "menu_fixture.hpp"
#include "platform/render/image.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/resources.hpp"
#include "garage/livery_picture.hpp"
#include "platform/services/file_picker.hpp"
#include "platform/ui/color_picker.hpp"
#include "support/png_bytes.hpp"

namespace {

using garage_testing::MenuScene;
using platform::PlayerPrefs;

class Livery : public MenuScene {
 protected:
  void SetUp() override {
    MenuScene::SetUp();
    // The process number keeps test processes that run at the same time out of each other's
    // pictures.
    folder_ = std::filesystem::temp_directory_path() / ("bussim-livery-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    ::unsetenv("XDG_PICTURES_DIR");
    // This switch and the environment variable belong to the whole process, so they are put back
    // after each case, whether it changed them or not.
    platform::FilePicker::UseSystemDialogs(true);
    std::filesystem::remove_all(folder_);
    MenuScene::TearDown();
  }
  // The menu with that money, on the customisation screen.
  void OpenWith(int money) {
    PlayerPrefs::SetInt("Currency", money);
    OpenMenu();
    menu().TombolCustom();
  }
  // What the body of vehicle `id` wears now.
  std::shared_ptr<platform::Texture> Worn(int id = 0) { return menu().vehicleMaterial.at(id)->mainTexture(); }
  // The checks compare pointers, so they rely on loading the same name again giving the same
  // texture object.
  std::shared_ptr<platform::Texture> Stock(int n) {
    return platform::Resources::Of(engine).LoadTexture("Livery/Livery-" + std::to_string(n));
  }
  std::string Picture(const char* name, int width, int height) {
    const std::filesystem::path path = folder_ / name;
    // Four bytes a pixel. The cast comes before the multiplication so that the product is worked
    // out in size_t.
    platform::Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 200)};
    EXPECT_TRUE(platform::WritePng(path, image));
    return path.string();
  }
  std::filesystem::path folder_;
};

// Unlike the body parts, a livery needs more money than its price: 2000 is refused and 2001 leaves
// 1.
TEST_F(Livery, MoreThanThePriceBuysThePreviewedLiveryExactlyThePriceOpensTheShop) {
  OpenWith(2000);
  menu().PasangLivery(5);
  EXPECT_EQ(Worn(), Stock(5));
  EXPECT_TRUE(Shown("LiveryShop"));
  menu().BeliLivery();
  EXPECT_TRUE(Shown("Shop"));
  EXPECT_EQ(PlayerPrefs::GetInt("Livery0"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 2000);

  PlayerPrefs::SetInt("Currency", 2001);
  // The refused livery is still the one previewed, so it is bought without being selected again.
  menu().BeliLivery();
  EXPECT_EQ(PlayerPrefs::GetInt("Livery0"), 5);
  EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 1);
  PlayerPrefs::SetInt("Currency", 5000);
  menu().BeliLivery();  // already its own: not charged again
  EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 5000);
  menu().PasangLivery(5);
  EXPECT_FALSE(Shown("LiveryShop"));
}

TEST_F(Livery, APreviewComesOffOnLeavingTheScreenOnBrowsingAndOnPlay) {
  OpenWith(0);
  const auto factory = Worn();
  ASSERT_TRUE(factory);
  menu().PasangLivery(7);
  menu().TombolGarage();
  EXPECT_EQ(Worn(), factory);

  // The preview is put on vehicle 0 and NextCar moves to vehicle 1, so vehicle 0 must be cleaned
  // up as it is left.
  menu().PasangLivery(7);
  menu().NextCar();
  EXPECT_EQ(Worn(0), factory) << "the vehicle left while previewing";

  // Vehicle 1 is on the stand now. It owns 12 and previews 30, and play must put 12 back.
  PlayerPrefs::SetInt("Livery1", 12);
  menu().PasangLivery(30);
  menu().TombolPlay();
  EXPECT_EQ(Worn(1), Stock(12)) << "the drive wears what the vehicle owns";
}

TEST_F(Livery, AnOwnPictureBecomesTheLiveryAndABadOneKeepsTheLookWithAMessage) {
  OpenWith(0);
  const std::string picture = Picture("mine.png", 1600, 800);
  ASSERT_TRUE(menu().UsePicture(picture));
  const auto worn = Worn();
  // The longer side comes down to 1024 and the 2:1 shape is kept, so 1600 × 800 becomes 1024 ×
  // 512.
  EXPECT_EQ(worn->width(), 1024);
  EXPECT_EQ(worn->height(), 512);

  // Each refusal keeps the look and says why on screen.
  const std::vector<std::uint8_t> png = bus_testing::GreyPng(32, 32);
  const auto write = [&](const char* name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(folder_ / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return folder_ / name;
  };
  // The name ends in .png, so the refusal has to come from the content.
  std::ofstream(folder_ / "notes.png") << "not a picture";
  // A real 8 × 8 PNG is stretched to 17 MB, so it is the file size that is refused and not the
  // pixel count.
  std::filesystem::resize_file(std::filesystem::path(Picture("huge.png", 8, 8)), 17u * 1024u * 1024u);
  const struct {
    std::filesystem::path file;
    const char* message;
  } cases[] = {
      {folder_ / "notes.png", "That file is not a PNG picture"},
      {write("photo.jpg", {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0}), "That file is not a PNG picture"},
      {write("wall.png", bus_testing::ClaimingSize(png, 30000, 30000)), "That picture is too large (over 4096 x 4096 pixels)"},
      {write("cut.png", {png.begin(), png.begin() + static_cast<long>(png.size() / 2)}), "That PNG is damaged or cut short"},
      {folder_ / "huge.png", "That picture is too large (over 16 MB)"},
      {folder_ / "gone.png", "That picture cannot be read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.string());
    EXPECT_FALSE(menu().UsePicture(c.file.string()));
    // The last good picture must survive all the refusals, one after another.
    EXPECT_EQ(Worn(), worn);
    EXPECT_TRUE(Shown("LiveryMessage"));
    EXPECT_EQ(TextOf("LiveryMessage"), c.message);
  }
}

TEST_F(Livery, TheStoredPictureIsWornAgainAtTheMenuStartAndBuyingAStockLiveryDropsIt) {
  // Stored before the menu opens, because the start is what should read it.
  PlayerPrefs::SetString("Gambar0", Picture("stored.png", 64, 32));
  OpenWith(3000);
  EXPECT_EQ(Worn()->width(), 64);
  menu().PasangLivery(9);
  menu().BeliLivery();
  EXPECT_FALSE(PlayerPrefs::HasKey("Gambar0"));
  // Puts the livery on again from the prefs, which shows that the removed picture does not come
  // back.
  menu().ManagemenLivery();
  EXPECT_EQ(Worn(), Stock(9));
}

TEST_F(Livery, AResetGoesBackToTheFactoryLivery) {
  PlayerPrefs::SetInt("Livery0", 4);
  OpenWith(0);
  EXPECT_EQ(Worn(), Stock(4));
  menu().ResetLivery();
  // Number 0 stands for the factory livery, taken from the menu's own list and not loaded as a
  // stock one.
  EXPECT_EQ(Worn(), menu().vehicleLivery.at(0));
  EXPECT_EQ(PlayerPrefs::GetInt("Livery0"), 0);
  EXPECT_EQ(TextOf("LiveryText"), "0");
}

// The bought livery reaches the drive through the shared material.
TEST_F(Livery, ABoughtLiveryIsWornInTheDrive) {
  OpenWith(9000);
  menu().PasangLivery(21);
  menu().BeliLivery();
  menu().TombolPlay();
  for (int i = 0; i < 900 && !Loaded("Play"); ++i) Step();
  ASSERT_TRUE(Loaded("Play"));
  Step(5);
  platform::GameObject* vehicle = engine.FindWithTag("Player");
  ASSERT_NE(vehicle, nullptr);
  platform::Transform* paint = vehicle->transform().Find("AirSus/Paint");
  ASSERT_NE(paint, nullptr);
  // Reads the material on the drive's own paint node, so the purchase is followed across the
  // change of scene.
  EXPECT_EQ(paint->gameObject().GetComponent<platform::MeshRenderer>()->sharedMaterial()->mainTexture(), Stock(21));
}

}  // namespace

namespace {

TEST_F(Livery, ThePickerPaintsTheRimsOfTheVehicleOnTheStandWithOneListenerHoweverOftenStarted) {
  OpenWith(0);
  platform::ui::ColorPicker* picker = menu().picker.get();
  ASSERT_NE(picker, nullptr);
  menu().StartPaint();
  // A second start must not add a second listener.
  menu().StartPaint();
  EXPECT_EQ(picker->listenerCount(), 1u);
  picker->SetHue(0.0f);
  picker->SetSaturationBrightness(1.0f, 1.0f);
  const platform::Color red = menu().vehicleRims.at(0)->color();
  EXPECT_NEAR(red.r, 1.0f, 1e-4f);
  EXPECT_NEAR(red.g, 0.0f, 1e-4f);
  menu().NextCar();
  // Hue runs from 0 to 1, so 0 is red and 2/3 is blue. Saturation and brightness stay at 1 from
  // before, and the same listener now paints vehicle 1.
  picker->SetHue(2.0f / 3.0f);
  EXPECT_NEAR(menu().vehicleRims.at(1)->color().b, 1.0f, 1e-4f);
  EXPECT_NEAR(menu().vehicleRims.at(0)->color().r, 1.0f, 1e-4f) << "the first vehicle keeps its paint";
}

}  // namespace

namespace {

// With no file dialog on the desktop, the own picture is chosen in the game's own browser.
TEST_F(Livery, WithoutAFileDialogTheInGameBrowserOpensOnThePicturesFolderAndAPickedFileIsWorn) {
  platform::FilePicker::UseSystemDialogs(false);
  ::setenv("XDG_PICTURES_DIR", folder_.c_str(), 1);
  // Gives the list a folder, which must come before the picture and be shown in brackets.
  std::filesystem::create_directories(folder_ / "Holiday");
  const std::string picture = Picture("mine.png", 64, 32);
  OpenWith(0);
  ASSERT_TRUE(Press("CariGambarBody"));
  Step();
  EXPECT_TRUE(Shown("PanelPictureBrowser"));
  EXPECT_EQ(TextOf("BarisGambar0"), "[Holiday]");
  EXPECT_EQ(TextOf("BarisGambar1"), "mine.png");
  ASSERT_TRUE(Press("BarisGambar1"));
  Step();
  EXPECT_FALSE(Shown("PanelPictureBrowser"));
  EXPECT_EQ(Worn()->width(), 64);
  // The full path is stored, so the picture can be found again at the next start.
  EXPECT_EQ(PlayerPrefs::GetString("Gambar0"), picture);

  const auto worn = Worn();
  ASSERT_TRUE(Press("CariGambarBody"));
  Step();
  ASSERT_TRUE(Press("BatalGambar"));
  Step();
  EXPECT_FALSE(Shown("PanelPictureBrowser"));
  EXPECT_EQ(Worn(), worn) << "cancelled: the look stays";
}

TEST_F(Livery, ThePictureBrowserListsFoldersThenPngFilesByNameAndNothingHidden) {
  // The files hold just "x", so the listing goes by name and does not open them as pictures. The
  // ending matches in either case, as d.PNG shows.
  for (const char* name : {"b.JPG", "a.png", "c.jpeg", "d.PNG", "notes.txt", ".hidden.png", "song.mp3"}) std::ofstream(folder_ / name) << "x";
  std::filesystem::create_directories(folder_ / "Zoo");
  std::filesystem::create_directories(folder_ / ".cache");
  std::vector<std::string> names;
  for (const platform::PickerEntry& e : game::ListPictures(folder_)) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Zoo", "a.png", "d.PNG"})) << "own pictures are PNG only";
  // A folder that does not exist gives an empty list, not an exception.
  EXPECT_TRUE(game::ListPictures(folder_ / "gone").empty());
}

}  // namespace
