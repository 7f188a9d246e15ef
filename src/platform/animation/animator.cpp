/*
 * Runs the states of an animator's layers and writes the blended result to transforms. Advance
 * moves the clocks, ends or begins cross-fades, samples each playing layer into a pose of channel
 * values and mixes it over the layers below; ApplyPose touches the transforms only after the last
 * layer. Where one side of a cross-fade or layer mix lacks a channel, its rest value stands in,
 * recorded before the channel is first posed. SetController sizes the layer list that the other
 * methods index, so states can be played only after it.
 */
#include "platform/animation/animator.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/log/log.hpp"

namespace platform {
namespace {

// Wraps an offset into one cycle: 1.25 gives 0.25 and -0.25 gives 0.75.
float Fraction(float value) { return std::isfinite(value) ? value - std::floor(value) : 0.0f; }

}  // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  layers_.clear();
  paths_.clear();
  // Rest values are recorded again from whatever pose the transforms hold at the next sampling.
  // Float and bool parameters survive the change of controller.
  rest_.clear();
  if (!controller_) return;
  layers_.resize(controller_->layers.size());
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    const AnimatorLayer& layer = controller_->layers[i];
    layers_[i].weight = i == 0 ? 1.0f : std::clamp(layer.weight, 0.0f, 1.0f);
    // A layer without states keeps state -1, which Advance skips.
    if (layer.states.empty()) continue;
    int start = layer.defaultState.empty() ? 0 : StateIndex(static_cast<int>(i), layer.defaultState);
    if (start < 0) start = 0;
    Start(static_cast<int>(i), start, std::numeric_limits<float>::quiet_NaN(), 0.0f);
  }
}

// A result of 0 or more also proves the layer index valid, so Play and CrossFade index layers_
// without a check of their own.
int Animator::StateIndex(int layer, std::string_view state) const {
  if (!controller_ || layer < 0 || layer >= static_cast<int>(controller_->layers.size())) return -1;
  const auto& states = controller_->layers[static_cast<std::size_t>(layer)].states;
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == state) return static_cast<int>(i);
  }
  return -1;
}

bool Animator::HasState(std::string_view state, int layer) const { return StateIndex(layer, state) >= 0; }

// Both indices must be valid already. The start fraction becomes seconds: 0.5 of a 2 second state
// starts its clock at 1.
void Animator::Start(int layer, int state, float normalizedTime, float fade) {
  LayerRuntime& rt = layers_[static_cast<std::size_t>(layer)];
  const AnimatorState& s = controller_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
  const float offset = std::isnan(normalizedTime) ? Fraction(s.cycleOffset) : std::clamp(normalizedTime, 0.0f, 1.0f);
  if (fade > 0.0f && rt.current.state >= 0) {
    // Only one outgoing state is kept, so a fade begun during another drops the earlier outgoing
    // state.
    rt.previous = rt.current;
    rt.fade = fade;
    rt.fadeTime = 0.0f;
  } else {
    rt.previous = {};
    rt.fade = 0.0f;
  }
  rt.current = {state, offset * s.Length()};
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  const int index = StateIndex(layer, state);
  if (index < 0) {
    Log::Warning("Animator on {} has no state {} on layer {}", name(), state, layer);
    return;
  }
  Start(layer, index, normalizedTime, 0.0f);
  // A zero step poses the transforms now instead of at the next Update.
  Advance(0.0f);
}

void Animator::CrossFade(std::string_view state, float seconds, int layer, float normalizedTime) {
  const int index = StateIndex(layer, state);
  if (index < 0) {
    Log::Warning("Animator on {} has no state {} on layer {}", name(), state, layer);
    return;
  }
  LayerRuntime& rt = layers_[static_cast<std::size_t>(layer)];
  // Once the fade is over, asking for the same state again does not restart it, unless a start
  // fraction is given.
  if (rt.current.state == index && rt.fade == 0.0f && std::isnan(normalizedTime)) return;  // already there
  // Zero, negative or non-finite seconds switch at once, but the new pose lands only with the next
  // Advance.
  Start(layer, index, normalizedTime, std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f);
}

void Animator::SetFloat(std::string_view name, float value) { floats_[std::string(name)] = std::isfinite(value) ? value : 0.0f; }

float Animator::GetFloat(std::string_view name) const {
  auto it = floats_.find(std::string(name));
  return it == floats_.end() ? 0.0f : it->second;
}

void Animator::SetBool(std::string_view name, bool value) { bools_[std::string(name)] = value; }

bool Animator::GetBool(std::string_view name) const {
  auto it = bools_.find(std::string(name));
  return it != bools_.end() && it->second;
}

void Animator::SetLayerWeight(int layer, float weight) {
  // The first layer is refused because Advance gives it full weight regardless.
  if (layer <= 0 || layer >= static_cast<int>(layers_.size())) return;
  layers_[static_cast<std::size_t>(layer)].weight = std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 0.0f;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return info;
  const Playing& p = layers_[static_cast<std::size_t>(layer)].current;
  if (p.state < 0) return info;
  const AnimatorState& s = controller_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(p.state)];
  info.name = s.name;
  info.length = s.Length();
  // The clock is not wrapped at the end of a cycle, so 3 seconds into a 2 second state reads 1.5.
  info.normalizedTime = info.length > 0.0f ? p.time / info.length : 0.0f;
  return info;
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < static_cast<int>(layers_.size()) && layers_[static_cast<std::size_t>(layer)].fade > 0.0f;
}

void Animator::Update() { Advance(engine().time().deltaTime); }

const Vec4* Animator::Find(const Pose& pose, const Channel& channel) {
  for (const auto& [c, value] : pose) {
    if (c == channel) return &value;
  }
  return nullptr;
}

// The reference points into the pose's vector, so it is valid only until another channel is added.
Vec4& Animator::Slot(Pose& pose, const Channel& channel) {
  for (auto& [c, value] : pose) {
    if (c == channel) return value;
  }
  return pose.emplace_back(channel, Vec4(0.0f)).second;
}

void Animator::Advance(float seconds) {
  if (!controller_) return;
  // Negative seconds count as 0, but a negative `speed` passes through and runs the clocks
  // backwards.
  const float dt = std::isfinite(seconds) ? std::max(seconds, 0.0f) * (std::isfinite(speed) ? speed : 0.0f) : 0.0f;
  Pose& pose = pose_;
  pose.clear();
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    LayerRuntime& rt = layers_[i];
    if (rt.current.state < 0) continue;
    const auto& states = controller_->layers[i].states;
    const auto stateAt = [&](const Playing& p) -> const AnimatorState& { return states[static_cast<std::size_t>(p.state)]; };
    rt.current.time += dt * stateAt(rt.current).speed;
    if (rt.previous.state >= 0) rt.previous.time += dt * stateAt(rt.previous).speed;
    if (rt.fade > 0.0f) {
      // The fade runs on the animator's speed alone, not on that of either state.
      rt.fadeTime += dt;
      if (rt.fadeTime >= rt.fade) {
        rt.fade = 0.0f;
        rt.previous = {};
      }
    }
    // A finished state that leads on cross-fades there by itself.
    const AnimatorState& current = stateAt(rt.current);
    // A state of length 0 leaves on its first step. If `exitTo` names no state, the layer stays
    // here and a clip holds its end.
    if (!current.Loops() && !current.exitTo.empty() && rt.current.time >= current.Length()) {
      const int next = StateIndex(static_cast<int>(i), current.exitTo);
      if (next >= 0) Start(static_cast<int>(i), next, std::numeric_limits<float>::quiet_NaN(), current.exitFade);
    }

    Pose& layerPose = layer_pose_;
    layerPose.clear();
    // After an exit just above, this samples the new state; with a fade its factor is still 0, so
    // the old pose shows for this step.
    SamplePlaying(static_cast<int>(i), rt.current, layerPose);
    if (rt.fade > 0.0f && rt.previous.state >= 0) {
      Pose& before = before_;
      before.clear();
      SamplePlaying(static_cast<int>(i), rt.previous, before);
      // For example, 0.1 seconds into a 0.25 second fade gives 0.4.
      const float f = std::clamp(rt.fadeTime / rt.fade, 0.0f, 1.0f);
      for (auto& [channel, value] : layerPose) {
        const Vec4* was = Find(before, channel);
        const Vec4 from = was ? *was : RestValue(channel);
        value = MixAnimatedValues(channel.property, from, value, f);
      }
      // Channels that only the outgoing state moves ease back to rest; without this they would
      // drop out of the pose when the fade begins.
      for (const auto& [channel, value] : before) {
        if (!Find(layerPose, channel)) {
          const Vec4 mixed = MixAnimatedValues(channel.property, value, RestValue(channel), f);
          layerPose.emplace_back(channel, mixed);
        }
      }
    }
    const float weight = i == 0 ? 1.0f : rt.weight;
    // Channels this layer does not animate keep what the layers below gave them.
    for (const auto& [channel, value] : layerPose) {
      const Vec4* below = Find(pose, channel);
      const Vec4 under = below ? *below : RestValue(channel);
      const Vec4 mixed = MixAnimatedValues(channel.property, under, value, weight);
      Slot(pose, channel) = mixed;
    }
  }
  ApplyPose(pose);
}

void Animator::SamplePlaying(int layer, const Playing& playing, Pose& pose) {
  const AnimatorState& s = controller_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(playing.state)];
  if (s.blend.empty()) {
    if (s.clip) SampleClip(*s.clip, playing.time, pose);
    return;
  }
  // One-dimensional blend: the two points around the parameter, by distance.
  auto points = s.blend;
  // Sorting a copy lets the points come in any order and leaves the shared controller untouched.
  std::stable_sort(points.begin(), points.end(), [](const BlendPoint& a, const BlendPoint& b) { return a.threshold < b.threshold; });
  const float x = GetFloat(s.parameter);
  // Stops at the first threshold not below x: for thresholds -1, 0, 1 and x = 0.25, hi is 2 and t
  // below is 0.25.
  std::size_t hi = 0;
  while (hi < points.size() && points[hi].threshold < x) ++hi;
  Pose a, b;
  // At or below the first threshold, or above the last, the end point plays alone.
  if (hi == 0 || hi == points.size()) {
    const BlendPoint& only = points[hi == 0 ? 0 : points.size() - 1];
    if (only.clip) SampleClip(*only.clip, playing.time, pose);
    return;
  }
  const BlendPoint& p0 = points[hi - 1];
  const BlendPoint& p1 = points[hi];
  const float span = p1.threshold - p0.threshold;
  const float t = span > 0.0f ? (x - p0.threshold) / span : 1.0f;
  // Both clips are read at the same second, not the same fraction, so a shorter looping clip wraps
  // sooner.
  if (p0.clip) SampleClip(*p0.clip, playing.time, a);
  if (p1.clip) SampleClip(*p1.clip, playing.time, b);
  for (const auto& [channel, value] : a) {
    const Vec4* other = Find(b, channel);
    Slot(pose, channel) = other ? MixAnimatedValues(channel.property, value, *other, t) : value;
  }
  // A channel found in only one of the two clips is taken in full, not mixed with its rest value.
  for (const auto& [channel, value] : b) {
    if (!Find(pose, channel)) pose.emplace_back(channel, value);
  }
}

void Animator::SampleClip(const AnimationClip& clip, float time, Pose& pose) {
  const float length = clip.Duration();
  float t = time;
  // Looping wraps, so 5 seconds into a 2 second clip reads at 1; otherwise the last moment is
  // held. Negative times read the start.
  if (length > 0.0f) t = clip.loop ? std::fmod(std::max(time, 0.0f), length) : std::clamp(time, 0.0f, length);
  for (const TransformCurve& curve : clip.curves) {
    if (curve.times.empty()) continue;
    Transform* target = Resolve(curve.path);
    if (!target) continue;
    const Channel channel{target, curve.property};
    RestValue(channel);  // remember the unanimated value before the first pose lands
    Slot(pose, channel) = curve.Sample(t);
  }
}

// Finds a curve's target, with the empty path meaning the animator's own object. Failed lookups
// are not cached, so a child added later is still found.
Transform* Animator::Resolve(const std::string& path) {
  if (path.empty()) return &transform();
  auto it = paths_.find(path);
  if (it != paths_.end()) {
    // Children can be destroyed or moved; the cached one must still be alive and below us.
    if (GameObject* o = it->second.get(); o && o->transform().IsChildOf(transform())) return &o->transform();
    paths_.erase(it);
  }
  Transform* found = transform().Find(path);
  if (found) paths_[path] = &found->gameObject();
  return found;
}

Vec4 Animator::CurrentValue(const Channel& channel) const {
  const Transform& t = *channel.target;
  switch (channel.property) {
    case AnimatedProperty::kLocalPosition: return Vec4(t.localPosition(), 0.0f);
    case AnimatedProperty::kLocalScale: return Vec4(t.localScale(), 0.0f);
    case AnimatedProperty::kLocalRotation: {
      const Quat q = t.localRotation();
      return Vec4(q.x, q.y, q.z, q.w);
    }
  }
  return Vec4(0.0f);
}

// The first call for a channel records its current value, so it must come before ApplyPose moves
// that channel; later calls return the recorded one.
Vec4 Animator::RestValue(const Channel& channel) {
  if (const Vec4* rest = Find(rest_, channel)) return *rest;
  return rest_.emplace_back(channel, CurrentValue(channel)).second;
}

void Animator::ApplyPose(const Pose& pose) {
  for (const auto& [channel, value] : pose) {
    Transform& t = *channel.target;
    switch (channel.property) {
      case AnimatedProperty::kLocalPosition: t.SetLocalPosition(Vec3(value)); break;
      case AnimatedProperty::kLocalScale: t.SetLocalScale(Vec3(value)); break;
      // The pose stores x, y, z, w but the Quat constructor takes w first. Mixing can change the
      // length, hence the normalize.
      case AnimatedProperty::kLocalRotation: t.SetLocalRotation(glm::normalize(Quat(value.w, value.x, value.y, value.z))); break;
    }
  }
}

}  // namespace platform
