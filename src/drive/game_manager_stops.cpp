#include "controls/game_input.hpp"
#include "controls/snd_player.hpp"
#include "drive/game_manager.hpp"
#include "platform/engine/engine.hpp"
#include "stops/kapal_walk.hpp"
#include "stops/stop_stats.hpp"
#include "stops/stop_tags.hpp"
#include "stops/waypoint_manager.hpp"
#include "stops/zone_marker.hpp"

namespace game {

// The context buttons follow the detectors' flags; the last zone copied (ferry over passenger
// over cargo) gives the drive controller its Tanda and Barang.
void GameManager::SyncStops() {
  if (const PickupManager* cargo = pickupManager.get()) {
    Pickup = cargo->Pickup;
    if (Pickup) {
      Barang = cargo->Barang;
      Tanda = cargo->Tanda;
    }
    if (ButtonPickup) ButtonPickup->SetActive(Pickup);
  }
  if (const PenumpangManager* stop = penumpangManager.get()) {
    Penumpang = stop->Penumpang;
    if (Penumpang) {
      Tanda = stop->Tanda;
      Barang = stop->Barang;
      daftarPenumpang = stop->daftarPenumpang;
    }
    if (ButtonBukaPintu) ButtonBukaPintu->SetActive(Penumpang);
  }
  if (const KapalManager* ferry = kapalManager.get()) {
    KapalMaju = ferry->KapalMaju;
    if (KapalMaju) {
      Tanda = ferry->Tanda;
      Barang = ferry->Barang;
      GameObject* boat = ferry->Barang.get();
      waypointMover = boat ? boat->GetComponent<platform::WaypointMover>() : nullptr;
    }
    if (ButtonKapal) ButtonKapal->SetActive(KapalMaju);
  }
}

// Each handler acts on its own detector's record: with two zones overlapping, the drive
// controller's Tanda and Barang belong to whichever was copied last.
void GameManager::AngkutPenumpang() {
  PenumpangManager* stop = penumpangManager.get();
  GameObject* group = stop ? stop->Barang.get() : nullptr;
  if (!stop || !stop->Tanda || !group || !PintuTerbuka()) return;
  SinkZoneMarker(stop->Tanda.get());
  const bool kerbRight = lajurTraffic == LajurTraffic::LajurKanan;
  GameObject* seatPaths = engine().FindWithTag(kTagWaypoint);
  WaypointManager* seats = seatPaths ? seatPaths->GetComponent<WaypointManager>() : nullptr;
  if (seats) seats->DoorSide(kerbRight ? 1.0f : -1.0f);
  std::int64_t boarded = 0;
  for (const Ref<GameObject>& waiting : stop->daftarPenumpang) {
    GameObject* passenger = waiting.get();
    platform::WaypointMover* follower = passenger ? passenger->GetComponent<platform::WaypointMover>() : nullptr;
    if (!follower) continue;
    if (follower->penumpang && seats) {
      const int seat = seats->TakeSeat();
      if (seat == 0) {
        // The bus is full: this one stays at the stop rather than ride standing in a seat taken.
        if (GameObject* shelter = stop->Parent.get()) passenger->transform().SetParent(&shelter->transform(), true);
        continue;
      }
      follower->tempatDuduk = seat;
    }
    follower->SetEnabled(true);
    ++boarded;
  }
  if (kerbRight) {
    rotateKanan = true;
  } else {
    rotateKiri = true;
  }
  if (GameObject* anchor = stop->pickupPoint.get()) group->transform().SetParent(&anchor->transform(), true);
  StopStats::Of(engine()).passengersBoarded += boarded;
  SndPlayer::playClick();
}

void GameManager::PickupBarang() {
  PickupManager* cargo = pickupManager.get();
  GameObject* item = cargo ? cargo->Barang.get() : nullptr;
  GameObject* anchor = cargo ? cargo->pickupPoint.get() : nullptr;
  if (!cargo || !cargo->Tanda || !item || !anchor) return;
  platform::Transform& on = anchor->transform();
  // A second press before the zone's leave callback finds this stop's item already on board:
  // replacing it would destroy the load just taken on.
  if (item->transform().parent() == &on) return;
  Muatan = on.childCount() > 0 ? &on.GetChild(0)->gameObject() : nullptr;
  if (GameObject* old = Muatan.get()) {
    old->transform().SetParent(nullptr, true);
    engine().Destroy(old);
  }
  item->transform().SetParent(&on, true);
  item->transform().SetLocalPosition(platform::Vec3(0.0f));
  item->transform().SetLocalRotation(platform::math::Identity());
  SinkZoneMarker(cargo->Tanda.get());
  ++StopStats::Of(engine()).cargoLoaded;
}

void GameManager::TombolKapalMaju() {
  // Without a ferry recorded there is nothing to start (and no follower to enable).
  KapalManager* ferry = kapalManager.get();
  GameObject* boat = ferry ? ferry->Barang.get() : nullptr;
  platform::WaypointMover* follower = boat ? boat->GetComponent<platform::WaypointMover>() : nullptr;
  GameObject* vehicle = player.get();
  if (!ferry || !ferry->Tanda || !follower || !vehicle) return;
  // Once aboard, the crossing is the ferry's: a second press does nothing.
  if (KapalWalk::Aboard(*vehicle) || follower->isActiveAndEnabled()) return;
  SinkZoneMarker(ferry->Tanda.get());
  follower->SetEnabled(true);
  vehicle->transform().SetParent(&boat->transform(), true);
  KapalWalk::Carry(*vehicle);
  GameInput::ZeroAll();
}

void GameManager::TombolPintuKapal() {
  KapalManager* ferry = kapalManager.get();
  if (!ferry || !ferry->Tanda) return;
  SinkZoneMarker(ferry->Tanda.get());
  if (platform::Animator* door = animPintu.get(); door && door->HasState("Buka")) door->Play("Buka");
}

}  // namespace game
