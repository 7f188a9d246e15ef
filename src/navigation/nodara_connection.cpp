#include "navigation/nodara_connection.hpp"

#include "navigation/lane_side.hpp"
#include "platform/engine/engine.hpp"

namespace game {

void NodaraConnection::SetConnectionData(int a, int b, NodaraConnectionTypes type) {
  nodeIDA = a;
  nodeIDB = b;
  connectionType = type;
}

void NodaraConnection::Awake() {
  if (connectionType == NodaraConnectionTypes::Bidirectional) return;
  gameManager = engine().FindWithTag("GameController");
  if (!gameManager) return;
  const auto* side = gameManager->GetComponent<LaneSideSource>();
  if (!side || side->lajurTraffic() != LajurTraffic::LajurKanan) return;
  if (connectionType == NodaraConnectionTypes::UnidirectionalAToB) {
    connectionType = NodaraConnectionTypes::UnidirectionalBToA;
  } else if (connectionType == NodaraConnectionTypes::UnidirectionalBToA) {
    connectionType = NodaraConnectionTypes::UnidirectionalAToB;
  }
}

}  // namespace game
