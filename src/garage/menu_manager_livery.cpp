// The livery tab of the customisation screen: stock liveries previewed and bought, an own
// picture, and the owned look put back after previews.
#include <utility>

#include "controls/snd_player.hpp"
#include "drive/keuangan.hpp"
#include "drive/profile_keys.hpp"
#include "garage/livery_picture.hpp"
#include "garage/menu_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/render/image.hpp"
#include "platform/prefs/player_prefs.hpp"
#include "platform/render/resources.hpp"

namespace game {

using platform::PlayerPrefs;

namespace {

// Builds the resource path of a stock livery, so 7 gives "Livery/Livery-7"; preview and restore
// both use it and so load the same picture.
std::string StockPath(int number) { return "Livery/Livery-" + std::to_string(number); }

// True when the list has a material for this vehicle. Callers index straight after it, so it turns
// down a negative number, a list shorter than the vehicle's number and an empty slot.
bool Known(const std::vector<std::shared_ptr<platform::Material>>& list, int vehicle) {
  return vehicle >= 0 && static_cast<std::size_t>(vehicle) < list.size() && list[static_cast<std::size_t>(vehicle)];
}

}  // namespace

// Puts one texture on both materials of a vehicle, and either may be missing. The texture is
// copied for the first and moved for the second, so the two lines can't be swapped as they stand.
// Nothing is stored here.
void MenuManager::WearLivery(int vehicle, std::shared_ptr<platform::Texture> texture) {
  if (Known(vehicleMaterial, vehicle)) vehicleMaterial[static_cast<std::size_t>(vehicle)]->SetMainTexture(texture);
  if (Known(kacaMaterial, vehicle)) kacaMaterial[static_cast<std::size_t>(vehicle)]->SetMainTexture(std::move(texture));
}

// An empty line clears the message and hides its object, which is how the other methods take an
// old message away.
void MenuManager::SayLivery(const std::string& line) {
  if (!LiveryMessage) return;
  LiveryMessage->text = line;
  LiveryMessage->gameObject().SetActive(!line.empty());
}

// Shows a stock livery on the current vehicle without storing anything. LiveryNumber keeps the
// choice, and BeliLivery later sells exactly that number.
void MenuManager::PasangLivery(int nomor) {
  sapi = StockPath(nomor);
  WearLivery(ID, platform::Resources::Of(engine()).LoadTexture(sapi));
  LiveryNumber = nomor;
  SayLivery("");
  // A stored picture outranks the stored number, so the number counts as owned only while no
  // "Gambar" key exists. With nothing stored the number reads as 0, so livery 0 needs no purchase.
  const bool owned = PlayerPrefs::GetInt(ProfileKeys::OfVehicle("Livery", ID), 0) == nomor &&
                     !PlayerPrefs::HasKey(ProfileKeys::OfVehicle("Gambar", ID));
  if (owned) {
    platform::Log::Info("Benar");
    if (LiveryShop) LiveryShop->SetActive(false);
    previewed_ = -1;
  } else {
    if (LiveryShop) LiveryShop->SetActive(true);
    // Remembers which vehicle wears an unpaid look, because ID may have moved on by the time
    // ManagemenLivery takes it off.
    previewed_ = ID;
  }
}

void MenuManager::BeliLivery() {
  Kucing = PlayerPrefs::GetInt("Currency");
  // The livery already worn as the vehicle's own is not sold again.
  if (PlayerPrefs::GetInt(ProfileKeys::OfVehicle("Livery", ID), 0) == LiveryNumber &&
      !PlayerPrefs::HasKey(ProfileKeys::OfVehicle("Gambar", ID))) {
    platform::Log::Info("Livery {} is already the livery of vehicle {}", LiveryNumber, ID);
    if (LiveryShop) LiveryShop->SetActive(false);
    return;
  }
  if (Kucing <= kLiveryPrice) {
    if (Shop) Shop->SetActive(true);
    return;
  }
  PlayerPrefs::SetInt(ProfileKeys::OfVehicle("Livery", ID), LiveryNumber);
  Keuangan::currency = Kucing - kLiveryPrice;
  Keuangan::SaveCurrency();
  // WearOwnedLivery looks for a picture first, so a key left here would hide the livery just
  // bought.
  PlayerPrefs::DeleteKey(ProfileKeys::OfVehicle("Gambar", ID));
  if (LiveryText) LiveryText->text = std::to_string(LiveryNumber);
  previewed_ = -1;
}

// Returns the vehicle to its texture from vehicleLivery and forgets both its bought number and its
// picture. No money is paid back.
void MenuManager::ResetLivery() {
  if (ID >= 0 && static_cast<std::size_t>(ID) < vehicleLivery.size()) WearLivery(ID, vehicleLivery[static_cast<std::size_t>(ID)]);
  PlayerPrefs::SetInt(ProfileKeys::OfVehicle("Livery", ID), 0);
  PlayerPrefs::DeleteKey(ProfileKeys::OfVehicle("Gambar", ID));
  if (LiveryText) LiveryText->text = "0";
  if (LiveryShop) LiveryShop->SetActive(false);
  SayLivery("");
  previewed_ = -1;
  SndPlayer::playClick();
}

void MenuManager::CariGambarBody() {
  SndPlayer::playClick();
  if (!pickPicture) {
    SayLivery("No picture chooser on this device");
    return;
  }
  const Ref<MenuManager> self = this;
  // The vehicle is noted now because the answer may come after the player has browsed on; the
  // callback compares it with ID.
  const int vehicle = ID;
  pickPicture([self, vehicle](std::optional<std::string> path) {
    platform::Log::Info("Image path: {}", path.value_or(""));
    MenuManager* menu = self.get();
    // Cancelled, or the stand moved on to another vehicle meanwhile.
    if (!menu || !path || menu->ID != vehicle) return;
    // The path is stored only once the picture has been read and worn, so a failed choice leaves
    // the earlier stored look in place.
    if (menu->UsePicture(*path)) PlayerPrefs::SetString(ProfileKeys::OfVehicle("Gambar", vehicle), *path);
  });
}

// Reads a picture and puts it on vehicle ID, keeping the last one read for each vehicle. On
// failure it shows the reader's problem and returns false, with the materials and the kept picture
// unchanged.
bool MenuManager::UsePicture(const std::string& path) {
  if (ID < 0) return false;
  // For vehicle 4 an empty list grows to 5 slots. This must come before the reference below is
  // taken, as growing may move the elements.
  if (static_cast<std::size_t>(ID) >= pictures_.size()) pictures_.resize(static_cast<std::size_t>(ID) + 1);
  auto& [read_path, read] = pictures_[static_cast<std::size_t>(ID)];
  // The same path again reuses the kept texture, so a file changed under that path is not read
  // anew.
  if (read && read_path == path) {
    WearLivery(ID, read);
    previewed_ = -1;
    return true;
  }
  LiveryPicture picture = ReadLiveryPicture(path);
  if (!picture.texture) {
    SayLivery(picture.problem);
    return false;
  }
  std::shared_ptr<platform::Texture> texture = std::move(picture.texture);
  // The picture it replaces goes as soon as nothing wears it.
  read_path = path;
  read = texture;
  WearLivery(ID, std::move(texture));
  // Comes after the slot and the materials have been given the new texture; before that the old
  // one would still be held.
  platform::ReturnFreedPictureMemory();
  SayLivery("");
  if (LiveryShop) LiveryShop->SetActive(false);
  previewed_ = -1;
  return true;
}

// Connects the colour picker to the rims once; later presses just click, since painting_ stays
// set. The listener reads ID at each colour change, so it paints whichever vehicle is current
// then.
void MenuManager::StartPaint() {
  SndPlayer::playClick();
  platform::ui::ColorPicker* colours = picker.get();
  if (!colours || painting_) return;
  painting_ = true;
  const Ref<MenuManager> self = this;
  colours->AddListener([self](const platform::Color& colour) {
    MenuManager* menu = self.get();
    if (menu && Known(menu->vehicleRims, menu->ID)) menu->vehicleRims[static_cast<std::size_t>(menu->ID)]->SetColor(colour);
  });
}

// Puts back the stored look in order of rank: own picture, then bought number, then the vehicle's
// texture from vehicleLivery.
void MenuManager::WearOwnedLivery(int vehicle) {
  const std::string picture = PlayerPrefs::GetString(ProfileKeys::OfVehicle("Gambar", vehicle), "");
  if (!picture.empty()) {
    // UsePicture works on ID, so ID is lent to the other vehicle for the call and put back before
    // either way out.
    const int stand = std::exchange(ID, vehicle);
    const bool worn = UsePicture(picture);
    ID = stand;
    // A picture that can no longer be read keeps its key; the vehicle shows its other look.
    if (worn) return;
  }
  const int number = PlayerPrefs::GetInt(ProfileKeys::OfVehicle("Livery", vehicle), 0);
  if (number > 0) {
    WearLivery(vehicle, platform::Resources::Of(engine()).LoadTexture(StockPath(number)));
  } else if (vehicle >= 0 && static_cast<std::size_t>(vehicle) < vehicleLivery.size()) {
    WearLivery(vehicle, vehicleLivery[static_cast<std::size_t>(vehicle)]);
  }
}

// Takes previews off. The materials belong to the menu's lists, not to the object on the stand, so
// a preview outlasts browsing: tried on vehicle 2 before moving to 3, it is first undone on 2,
// then 3 gets its own look.
void MenuManager::ManagemenLivery() {
  if (previewed_ >= 0 && previewed_ != ID) WearOwnedLivery(previewed_);
  previewed_ = -1;
  WearOwnedLivery(ID);
  if (LiveryShop) LiveryShop->SetActive(false);
}

}  // namespace game
