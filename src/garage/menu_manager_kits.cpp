// The body kits: what the vehicle on the stand owns is put back after previews.
#include "garage/body_kit.hpp"
#include "garage/menu_manager.hpp"
#include "garage/t_shop.hpp"
#include "garage/vehicle_camber.hpp"
#include "platform/engine/engine.hpp"

namespace game {

void MenuManager::ManagemenKit() {
  if (T_Shop* shop = engine().FindObjectOfType<T_Shop>(true)) shop->ShowWindow(false);
  GameObject* vehicle = standVehicle();
  if (!vehicle) return;
  for (KitPart* part : vehicle->GetComponents<KitPart>()) part->FitStored();
  if (auto* camber = vehicle->GetComponent<VehicleCamber>()) camber->FitStored();
}

}  // namespace game
