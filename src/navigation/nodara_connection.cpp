/*
 * Stores a road's two node ids and its direction, and turns a one-way road round on creation if
 * the drive controller's traffic setting calls for it.
 */
#include "navigation/nodara_connection.hpp"

#include "drive/game_manager.hpp"
#include "drive/lajur_traffic.hpp"
#include "platform/engine/engine.hpp"

namespace game {

void NodaraConnection::SetConnectionData(int a, int b, NodaraConnectionTypes type) {
  nodeIDA = a;
  nodeIDB = b;
  connectionType = type;
}

void NodaraConnection::Awake() {
  if (connectionType == NodaraConnectionTypes::Bidirectional) return;
  platform::GameObject* controller = engine().FindWithTag("GameController");
  gameManager = controller ? controller->GetComponent<GameManager>() : nullptr;
  if (!gameManager || gameManager->lajurTraffic != LajurTraffic::LajurKanan) return;
  // Only the type is swapped, the node ids keep their places; a second call would swap it back.
  if (connectionType == NodaraConnectionTypes::UnidirectionalAToB) {
    connectionType = NodaraConnectionTypes::UnidirectionalBToA;
  } else if (connectionType == NodaraConnectionTypes::UnidirectionalBToA) {
    connectionType = NodaraConnectionTypes::UnidirectionalAToB;
  }
}

}  // namespace game
