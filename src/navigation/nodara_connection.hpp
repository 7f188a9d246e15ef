#pragma once

#include <cstdint>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace game {

class GameManager;

/// Direction of travel a road-graph connection allows.
enum class NodaraConnectionTypes : std::int32_t { Bidirectional = 0, UnidirectionalAToB = 1, UnidirectionalBToA = 2 };

/// A child of the road graph's "Connections" object: a road between two nodes.
/// One-way connections are authored for keeping left; on creation they are
/// reversed when the drive keeps right.
class NodaraConnection : public platform::Behaviour {
 public:
  NodaraConnection() = default;
  NodaraConnection(int a, int b, NodaraConnectionTypes type, bool isDisabled = false)
      : nodeIDA(a), nodeIDB(b), disabled(isDisabled), connectionType(type) {}

  /// Sets both ends and the direction (authoring).
  void SetConnectionData(int a, int b, NodaraConnectionTypes type);

  /// Reverses a one-way connection when the drive controller keeps right.
  void Awake() override;

  /// The drive controller, found on creation when the connection is one-way.
  platform::Ref<GameManager> gameManager;
  int nodeIDA = -1;
  int nodeIDB = -1;
  bool disabled = false;
  NodaraConnectionTypes connectionType = NodaraConnectionTypes::Bidirectional;
  int editorSubnodeCounter = 0;
};

}  // namespace game
